#pragma once
// What the window's keyboard events mean to the PC: printable characters come
// from text input (so any layout, dead keys included, gives the character
// typed), the other keys from key-down events as the PC's key codes.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string_view>

namespace pc::sdl {

enum class KeyAction : std::uint8_t {
  None,              // nothing for the program (a printable key: its text follows)
  Codes,             // Codes[0..Count-1] go to the key queue
  ToggleFullScreen,  // Alt+Enter
  ScreenCopy,        // Print Screen, Ctrl+F12
  Close,             // Alt+F4, where no window manager takes it
};

struct KeyMeaning {
  KeyAction Action = KeyAction::None;
  std::uint8_t Codes[2] = {0, 0};
  int Count = 0;
};

// The meaning of one key-down event.
KeyMeaning TranslateKeyDown(const SDL_Keysym& key);

// Appends the code page 437 codes of the printable characters of a text input
// event; characters without a code and control characters are dropped.
void AppendTextInput(std::string_view utf8, std::deque<std::uint8_t>& queue);

}  // namespace pc::sdl
