#pragma once
// The window that is the PC's screen: an SDL2 window showing the console or
// the graphics screen, the keyboard from its events, the clock from the
// system. Every Backend call keeps the window answering: it handles the
// pending events and presents the picture again when it changed.
//
// Closing the window or Alt+F4 end the machine's input stream, as a SIGINT /
// SIGTERM / SIGHUP does, so that the program ends as when the user chooses
// to stop; a wait or a print command's run is then cut short. Print Screen and Ctrl+F12 (which
// desktops leave to the program) write the current picture as ecranNN.png in the current directory,
// and beside it ecranNN-4x3.png as the window shows it; the title tells which file was written for
// a few seconds. Alt+Enter toggles full screen. None of these keys is passed to the program.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/sdl/sdl_frame.h"
#include "platform/sdl/sdl_layout.h"

struct SDL_Window;
struct SDL_Rect;
union SDL_Event;

namespace pc {

// The window's own texts (UTF-8), in the program's language.
struct WindowWords {
  std::string Program;    // the program's name, which the title begins with
  std::string Keys;       // the title's reminder of the window's keys, after the name
  std::string Saved;      // after a screen copy's name, in the title
  std::string AlsoSaved;  // before the name of its 4:3 copy, in brackets
  // Why the window did not open (SDL's own reason follows the first, third
  // and fourth, in brackets).
  std::string NoVideo, NoDisplay, NoWindow, NoDrawing;
};

class SdlBackend : public Backend {
 public:
  // Opens the window of a program, titled with its name and keys; on failure
  // returns null and sets `error` to what failed.
  static std::unique_ptr<SdlBackend> Open(const WindowWords& words, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // The window's keys, clicks and wheel turns (while a list menu listens)
  // and its closing, into the machine's input stream.
  void GatherInput(Machine& machine, InputWait wait) override;
  void Wait(Machine& machine, int milliseconds) override;
  bool CanStartGraphics(Machine& machine, GraphicsMode mode) override;
  // The print queue; the window keeps answering while the command runs.
  PrintResult PrintReport(Machine& machine, const std::string& path) override;
  std::string SaveScreenCopy(Machine& machine, const std::string& folder) override;
  void ReportBlockWritten(Machine& machine, const std::string& path) override;  // nothing
  // Until a key or the window's closing (or an end signal).
  void HoldLastScreen(Machine& machine) override;

  // Draws the picture now, whether it changed or not.
  void Present(Machine& machine);
  // Draws the picture and returns the window's pixels as shown (0xRRGGBB).
  Picture WindowPixels(Machine& machine);
  SDL_Window* NativeWindow() const { return Window; }
  // The title now: the program and its window keys, or for a few seconds
  // after a screen copy the file written.
  std::string CurrentTitle() const;

  // The size of the 4:3 screen copy written beside the one at the screen's
  // own size.
  static constexpr int kCopyWidth = 1280, kCopyHeight = 960;

  // The longest time a frame took to present so far.
  double LongestFrameMs() const { return LongestMs; }
  std::string ScreenCopyDirectory = ".";
  // When set, the time since the window opened that the cursor's blinking
  // follows, instead of the clock (for tests).
  std::optional<std::chrono::milliseconds> BlinkTime;

 private:
  SdlBackend() = default;
  using Clock = std::chrono::steady_clock;

  // Handles every pending event; with a positive timeout first waits that
  // long for one when nothing is pending. Presents when needed afterwards.
  void Pump(Machine& machine, int timeoutMs, bool rateLimited);
  void Handle(Machine& machine, const SDL_Event& event);
  // A click or wheel turn, in console cells through the current layout.
  void QueuePointer(Machine& machine, const SDL_Event& event);
  std::chrono::milliseconds SinceOpen() const;
  // The clock's time since the window opened, in milliseconds.
  double NowMs() const;
  // Makes the first window smaller once its frame is known, if the frame
  // would not fit on the desktop with it.
  void FitToDesktop();
  // Gives the window its title and minimum size again when SDL has put
  // another X window behind it.
  void KeepWindowSettings();
  // Shows `text` in the title for a few seconds.
  void ShowNotice(const std::string& text);
  void EndNotice();
  std::string ProgramTitle() const;
  bool CursorPhaseOn() const;
  bool NeedsPresent(const Machine& machine) const;
  int MsToNextBlink(const Machine& machine) const;
  void ToggleFullScreen();
  // Composes the frame shown now into Next and blits it; false when the
  // window cannot be drawn in.
  bool Draw(Machine& machine, bool& cursor);
  // Draws into the window's pixels (not yet shown) the rows of `frame` that
  // differ from Shown, or all of them when the window changed.
  bool Blit(const Frame& frame);
  // Shows what Blit changed, and notes what the window now shows.
  void ShowDrawn(const Machine& machine, bool cursor);

  SDL_Window* Window = nullptr;
  Frame Shown;  // the frame last drawn, cursor included
  Frame Next;   // the frame being drawn
  sdl::Scaler Scale;
  std::vector<std::uint32_t> Converted;  // the scaled picture, when the window's pixels differ
  int ShownWidth = 0, ShownHeight = 0;
  bool WholeUpdate = true;        // the last drawing changed the whole window
  std::vector<SDL_Rect> Updates;  // else the bands it changed

  WindowWords Words;
  std::string Title;
  std::optional<Clock::time_point> NoticeUntil;  // the title tells of a screen copy
  sdl::Area Usable;                              // the desktop's usable part at the start
  bool FitPending = false;
  bool OwnFullScreen = false;      // full screen made by moving the window (no window manager)
  sdl::Area WindowedPlace;         // where the window was before that
  std::optional<bool> AltAtPress;  // Alt down at the last X key press

  Clock::time_point Start = Clock::now();
  Presented Last;  // forgotten when the window is resized or exposed: draw again
  double LongestMs = 0;
};

// The window's title: the program and its two window keys.
std::string WindowTitle(const WindowWords& words);

// The program's signals (platform/signals.h): SIGINT, SIGTERM and SIGHUP
// request the end of the program, which ends the machine's input stream.
void InstallEndSignals();

}  // namespace pc
