#pragma once
// What the window learns from the X server itself, where SDL runs on one.

#include <SDL.h>

#include <optional>
#include <string>

namespace pc::sdl {

// True when the window is on an X server where no window manager runs: full
// screen is then the window's own move and resize, as nobody else would do
// it.
bool WithoutWindowManager(SDL_Window* window);

// For a system event that is an X key press: whether an Alt key was down
// then, by the server's own state (which a press made while the window had
// lost the focus, as it does for a moment when it changes size, still
// counts).
std::optional<bool> AltDownAtKeyPress(const SDL_Event& event);

// Sets the window's title (UTF-8). On X, the title SDL sets follows the C
// library's locale, which the programs leave at "C": the accented letters
// would then reach the window manager as bytes of an unknown encoding. The
// title is given here as UTF-8, as desktops read it, and in Latin-1 for the
// older property.
void SetWindowTitle(SDL_Window* window, const std::string& utf8);

// Titles the window again, as SetWindowTitle last did, when the X window
// behind it is no longer the one titled (the properties set on X belong to
// one X window, and SDL may put another one behind the same window, which
// then shows only SDL's own title). True when it titled it again.
bool KeepTitle(SDL_Window* window);

// Takes Xlib's error handler, before SDL starts (SDL keeps the handler it
// finds, calls it for every X error, and puts it back at SDL_Quit): every
// X error goes on to the handler that was there (which ends the program),
// except the one that ForgiveSendsToClosedWindow forgives.
void TakeXErrors();

// Called before the window is destroyed at the end: from then on, the X
// server's refusal of an event sent to a window that no longer exists
// (BadWindow for SendEvent) is ignored instead of ending the program. SDL's
// event wait sends itself a wake-up event, on a second connection of its
// own, to the window whenever an event arrives during the wait; when the
// program ends at once after that event (a key, a close request), the server
// can take the window's destruction first, and Xlib, reading the refusal at
// SDL_Quit, would end the process with status 1.
void ForgiveSendsToClosedWindow();

}  // namespace pc::sdl
