#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/end_request.h"
#include "common/errors.h"
#include "platform/png_file.h"
#include "platform/print_queue.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_layout.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/signals.h"

namespace pc {
namespace {

// The longest a wait sleeps without looking at the end request (60 Hz).
constexpr int kSliceMs = 16;
// How long the title tells which screen copy was written.
constexpr auto kNoticeTime = std::chrono::seconds(4);
// How long after the start the window's frame, once the window manager has
// told its size, may still make the window smaller to fit the desktop.
constexpr auto kFitTime = std::chrono::seconds(3);

// Whether the environment names a display: an X server or a Wayland
// compositor.
bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = SDL_getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// How long a named display that does not answer is tried again.
constexpr auto kDisplayPatience = std::chrono::seconds(3);

// One try of SDL's video system: true when it runs on a driver that shows
// something (or on the one asked for by name).
bool TryVideo(const WindowWords& words, std::string& error) {
  // The display libraries SDL tries in turn write their own complaints on
  // standard error when they find no display; what failed is reported once,
  // from SDL's own error.
  const int savedStderr = dup(STDERR_FILENO);
  const int quiet = open("/dev/null", O_WRONLY);
  if (savedStderr >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
  const int started = SDL_Init(SDL_INIT_VIDEO);
  if (savedStderr >= 0) {
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
  }
  if (quiet >= 0) close(quiet);
  if (started != 0) {
    error = words.NoVideo + " (" + SDL_GetError() + ")";
    return false;
  }
  // With no display at all, SDL falls back to a video driver that draws
  // nowhere: the program would wait for keys in a window nobody can see.
  // Such a driver is taken only when asked for by name (as the tests do).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible = driver != nullptr &&
                         (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (invisible && (asked == nullptr || SDL_strcasecmp(asked, driver) != 0)) {
    SDL_Quit();
    error = words.NoDisplay;
    return false;
  }
  return true;
}

// Starts SDL's video system on a display that shows the window.
//
// An X server with no client left resets itself, and while it does it drops
// or refuses new connections; a window manager or desktop always keeps a
// client, but a bare server (a virtual one, or one where programs are
// started one after another) meets this each time its last client ends. SDL
// then cannot reach the server and falls back to a driver that draws
// nowhere. So a display that the environment names but that does not answer
// is tried again, more slowly each time, for a few seconds before it counts
// as absent; with no display named at all, the answer is immediate.
bool StartVideo(const WindowWords& words, std::string& error) {
  // The hints go through the environment, which SDL reads for them and which
  // takes them at the same rank (a variable the user set still wins): SDL's
  // own store of hints fails badly when it has no memory left.
  setenv(SDL_HINT_NO_SIGNAL_HANDLERS, "1", 0);
  // The picture is scaled here and copied to the window as it is: a 3D
  // driver would only slow the start down.
  setenv(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", 0);
  sdl::TakeXErrors();
  const auto deadline = std::chrono::steady_clock::now() + kDisplayPatience;
  int pauseMs = 5;
  for (;;) {
    if (TryVideo(words, error)) return true;
    if (!DisplayNamed() || std::chrono::steady_clock::now() >= deadline) return false;
    SDL_Delay(static_cast<Uint32>(pauseMs));
    pauseMs = std::min(pauseMs * 2, 200);
  }
}

}  // namespace

void InstallEndSignals() {
  InstallProgramSignals();
}

std::unique_ptr<SdlBackend> SdlBackend::Open(const WindowWords& words, std::string& error) {
  // The end signals are taken from the start: a SIGTERM that comes while the
  // window opens ends the program at its first call, as any other.
  pop::ClearEndRequest();  // a new window starts without an end request
  InstallEndSignals();
  if (!StartVideo(words, error)) return nullptr;
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->Words = words;

  // The largest 4:3 window that the usable part of the desktop holds (its
  // frame is taken off once the window manager tells its size).
  sdl::Area size{0, 0, 640, 480};
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    backend->Usable = sdl::Area{usable.x, usable.y, usable.w, usable.h};
    size = sdl::LargestFourThirds(usable.w, usable.h);
    size.Width = std::max(size.Width, 320);
    size.Height = std::max(size.Height, 240);
    backend->FitPending = true;
  }
  backend->Title = WindowTitle(words);
  backend->Window = SDL_CreateWindow(
      backend->Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.Width,
      size.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (backend->Window == nullptr) {
    error = words.NoWindow + " (" + SDL_GetError() + ")";
    return nullptr;
  }
  // Titled before it is shown, so that the desktop never sees another title.
  sdl::SetWindowTitle(backend->Window, backend->Title);
  SDL_SetWindowMinimumSize(backend->Window, 320, 240);
  SDL_ShowWindow(backend->Window);
  SDL_Surface* surface = SDL_GetWindowSurface(backend->Window);
  if (surface == nullptr) {
    error = words.NoDrawing + " (" + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(backend->Window);
  SDL_StartTextInput();
  backend->KeepWindowSettings();
  // The X server's own key events tell whether Alt was down at a key press.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return backend;
}

std::string WindowTitle(const WindowWords& words) {
  return words.Program + " \u2014 " + words.Keys;
}

void SdlBackend::FitToDesktop() {
  if (!FitPending) return;
  if (Clock::now() - Start > kFitTime ||
      (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) != 0) {
    FitPending = false;
    return;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(Window, &top, &left, &bottom, &right) != 0) return;
  if (top + left + bottom + right == 0) return;  // not told yet, or no frame
  FitPending = false;
  const sdl::Area fit =
      sdl::LargestFourThirds(Usable.Width - left - right, Usable.Height - top - bottom);
  int width = 0, height = 0;
  SDL_GetWindowSize(Window, &width, &height);
  if (fit.Width >= 320 && (fit.Width < width || fit.Height < height)) {
    SDL_SetWindowSize(Window, fit.Width, fit.Height);
    SDL_SetWindowPosition(Window, Usable.X + left + (Usable.Width - left - right - fit.Width) / 2,
                          Usable.Y + top + (Usable.Height - top - bottom - fit.Height) / 2);
    ForgetPresented(Last);
  }
}

void SdlBackend::KeepWindowSettings() {
  if (sdl::KeepTitle(Window)) SDL_SetWindowMinimumSize(Window, 320, 240);
}

void SdlBackend::ShowNotice(const std::string& text) {
  sdl::SetWindowTitle(Window, ProgramTitle() + " \u2014 " + text);
  NoticeUntil = Clock::now() + kNoticeTime;
}

void SdlBackend::EndNotice() {
  if (NoticeUntil && Clock::now() >= *NoticeUntil) {
    sdl::SetWindowTitle(Window, Title);
    NoticeUntil.reset();
  }
}

std::string SdlBackend::CurrentTitle() const {
  return SDL_GetWindowTitle(Window);
}

std::string SdlBackend::ProgramTitle() const {
  return Words.Program;
}

SdlBackend::~SdlBackend() {
  if (Window != nullptr) {
    sdl::ForgiveSendsToClosedWindow();
    SDL_DestroyWindow(Window);
  }
  SDL_Quit();
}

std::chrono::milliseconds SdlBackend::SinceOpen() const {
  if (BlinkTime) return *BlinkTime;
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Start);
}

bool SdlBackend::CursorPhaseOn() const {
  return sdl::CursorLit(SinceOpen());
}

int SdlBackend::MsToNextBlink(const Machine& machine) const {
  if (InGraphics(machine) || !CursorShown(machine)) return kSliceMs;
  return std::clamp(static_cast<int>(sdl::UntilBlink(SinceOpen()).count()), 1, kSliceMs);
}

double SdlBackend::NowMs() const {
  return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

bool SdlBackend::NeedsPresent(const Machine& machine) const {
  return pc::NeedsPresent(Last, machine, sdl::CursorDrawn(machine, CursorPhaseOn()));
}

bool SdlBackend::Draw(Machine& machine, bool& cursor) {
  const bool lit = CursorPhaseOn();
  cursor = sdl::CursorDrawn(machine, lit);
  sdl::ComposeFrame(machine, lit, Next);
  if (!Blit(Next)) return false;
  std::swap(Shown, Next);
  return true;
}

bool SdlBackend::Blit(const Frame& frame) {
  if (frame.Width <= 0 || frame.Height <= 0 ||
      frame.Pixels.size() != static_cast<std::size_t>(frame.Width) * frame.Height) {
    return false;
  }
  // The window's own pixels (valid until the window's size changes).
  SDL_Surface* surface = SDL_GetWindowSurface(Window);
  if (surface == nullptr) return false;
  KeepWindowSettings();
  const sdl::Area area = sdl::PictureArea(surface->w, surface->h);
  if (area.Width <= 0 || area.Height <= 0) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  sdl::Prepare(Scale, frame.Width, frame.Height, area.Width, area.Height);

  const Uint32 format = surface->format->format;
  const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  // Only the rows that changed since the last frame are drawn again, unless
  // the window itself changed.
  WholeUpdate = !Last.Valid || !direct || surface->w != ShownWidth || surface->h != ShownHeight ||
                frame.Width != Shown.Width || frame.Height != Shown.Height ||
                frame.Palette != Shown.Palette;
  Updates.clear();
  if (WholeUpdate) {
    // Black bars around the picture.
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const SDL_Rect bars[] = {
        {0, 0, surface->w, area.Y},
        {0, area.Y + area.Height, surface->w, surface->h - area.Y - area.Height},
        {0, area.Y, area.X, area.Height},
        {area.X + area.Width, area.Y, surface->w - area.X - area.Width, area.Height},
    };
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
    }
  }

  if (direct) {
    // 0xRRGGBB pixels as they are: scaled straight into the window.
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / static_cast<int>(sizeof(std::uint32_t));
    std::uint32_t* target = pixels + static_cast<std::size_t>(area.Y) * pitch + area.X;
    const std::uint32_t alpha = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0;
    const auto drawRows = [&](int first, int end) {
      const sdl::RowSpan span = sdl::DrawRows(Scale, frame, target, pitch, alpha, first, end);
      if (span.End <= span.First) return;
      Updates.push_back(SDL_Rect{area.X, area.Y + span.First, area.Width, span.End - span.First});
    };
    if (WholeUpdate) {
      drawRows(0, frame.Height);
    } else {
      const auto width = static_cast<std::size_t>(frame.Width);
      const auto rowChanged = [&](int row) {
        const std::size_t offset = static_cast<std::size_t>(row) * width;
        return std::memcmp(frame.Pixels.data() + offset, Shown.Pixels.data() + offset, width) != 0;
      };
      for (int row = 0; row < frame.Height;) {
        if (!rowChanged(row)) {
          ++row;
          continue;
        }
        int end = row + 1;
        while (end < frame.Height && rowChanged(end)) ++end;
        drawRows(row, end);
        row = end;
      }
    }
  } else {
    Converted.resize(static_cast<std::size_t>(area.Width) * area.Height);
    sdl::DrawRows(Scale, frame, Converted.data(), area.Width, 0);
    auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<std::size_t>(area.Y) * surface->pitch +
                   static_cast<std::size_t>(area.X) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(area.Width, area.Height, SDL_PIXELFORMAT_RGB888, Converted.data(),
                      area.Width * static_cast<int>(sizeof(std::uint32_t)), format, target,
                      surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  ShownWidth = surface->w;
  ShownHeight = surface->h;
  return true;
}

void SdlBackend::ShowDrawn(const Machine& machine, bool cursor) {
  if (WholeUpdate) {
    SDL_UpdateWindowSurface(Window);
  } else if (!Updates.empty()) {
    SDL_UpdateWindowSurfaceRects(Window, Updates.data(), static_cast<int>(Updates.size()));
  }
  NotePresented(Last, machine, cursor, NowMs());
}

Picture SdlBackend::WindowPixels(Machine& machine) {
  Picture pixels;
  bool cursor = false;
  if (!Draw(machine, cursor)) return pixels;
  SDL_Surface* surface = SDL_GetWindowSurface(Window);
  pixels.Width = surface->w;
  pixels.Height = surface->h;
  pixels.Rgb.assign(static_cast<std::size_t>(pixels.Width) * pixels.Height, 0);
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_RGB888, pixels.Rgb.data(),
                    pixels.Width * static_cast<int>(sizeof(std::uint32_t)));
  for (std::uint32_t& pixel : pixels.Rgb) pixel &= 0xFFFFFF;
  ShowDrawn(machine, cursor);
  return pixels;
}

void SdlBackend::Present(Machine& machine) {
  const double started = NowMs();
  bool cursor = false;
  if (!Draw(machine, cursor)) return;
  ShowDrawn(machine, cursor);
  const double ms = Last.AtMs - started;
  LongestMs = std::max(LongestMs, ms);
}

void SdlBackend::ToggleFullScreen() {
  ForgetPresented(Last);
  FitPending = false;
  if (OwnFullScreen) {
    SDL_SetWindowSize(Window, WindowedPlace.Width, WindowedPlace.Height);
    SDL_SetWindowPosition(Window, WindowedPlace.X, WindowedPlace.Y);
    OwnFullScreen = false;
    return;
  }
  const bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full && sdl::WithoutWindowManager(Window)) {
    // With no window manager, asking for full screen changes nothing but
    // SDL's idea of the window's size: the window covers its screen itself.
    SDL_Rect screen{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(Window));
    if (SDL_GetDisplayBounds(display, &screen) != 0) return;
    SDL_GetWindowPosition(Window, &WindowedPlace.X, &WindowedPlace.Y);
    SDL_GetWindowSize(Window, &WindowedPlace.Width, &WindowedPlace.Height);
    SDL_SetWindowPosition(Window, screen.x, screen.y);
    SDL_SetWindowSize(Window, screen.w, screen.h);
    OwnFullScreen = true;
    return;
  }
  SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlBackend::Handle(Machine& machine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      PushEnd(machine);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) PushEnd(machine);
      ForgetPresented(Last);
      FitToDesktop();
      break;
    case SDL_SYSWMEVENT:
      if (const auto alt = sdl::AltDownAtKeyPress(event)) AltAtPress = *alt;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      ForgetPresented(Last);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      if (machine.PointerListening) QueuePointer(machine, event);
      break;
    case SDL_TEXTINPUT: {
      std::deque<std::uint8_t> codes;
      sdl::AppendTextInput(event.text.text, codes);
      for (const std::uint8_t code : codes) PushKey(machine, code);
    } break;
    case SDL_KEYDOWN: {
      // Alt held by the server's count too: a press of Alt can reach the
      // window after the key it goes with, or be lost while the window has
      // no focus, and Alt+Enter must never be taken for Enter.
      SDL_Keysym key = event.key.keysym;
      if (AltAtPress && *AltAtPress) key.mod = static_cast<Uint16>(key.mod | KMOD_LALT);
      AltAtPress.reset();
      const sdl::KeyMeaning meaning = sdl::TranslateKeyDown(key);
      switch (meaning.Action) {
        case sdl::KeyAction::Codes:
          for (int i = 0; i < meaning.Count; ++i) PushKey(machine, meaning.Codes[i]);
          break;
        case sdl::KeyAction::ToggleFullScreen:
          if (event.key.repeat == 0) ToggleFullScreen();
          break;
        case sdl::KeyAction::ScreenCopy:
          if (event.key.repeat == 0) SaveScreenCopy(machine, ScreenCopyDirectory);
          break;
        case sdl::KeyAction::Close:
          PushEnd(machine);
          break;
        case sdl::KeyAction::None:
          break;
      }
      break;
    }
    default:
      break;
  }
}

void SdlBackend::Pump(Machine& machine, int timeoutMs, bool rateLimited) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(machine, event);
  EndNotice();
  const auto presentIfNeeded = [&] {
    if (!NeedsPresent(machine)) return;
    if (rateLimited && PresentedWithin(Last, NowMs(), kSliceMs)) return;
    Present(machine);
  };
  presentIfNeeded();
  if (timeoutMs > 0 && !InputEnded(machine)) {
    if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) {
      Handle(machine, event);
      while (SDL_PollEvent(&event) != 0) Handle(machine, event);
    }
    presentIfNeeded();
  }
}

void SdlBackend::QueuePointer(Machine& machine, const SDL_Event& event) {
  SDL_Surface* surface = SDL_GetWindowSurface(Window);
  if (surface == nullptr) return;
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(Window, &windowWidth, &windowHeight);
  const double pointsToPixels =
      windowWidth > 0 ? static_cast<double>(surface->w) / windowWidth : 1.0;
  PointerEvent pointer;
  if (sdl::PointerFromEvent(machine, event, sdl::PictureArea(surface->w, surface->h),
                            pointsToPixels, pointer)) {
    PushPointer(machine, pointer);
  }
}

void SdlBackend::GatherInput(Machine& machine, InputWait wait) {
  if (wait == InputWait::Poll) {
    Pump(machine, 0, true);
    return;
  }
  const std::size_t before = machine.Input.size();
  while (machine.Input.size() == before && !InputEnded(machine)) {
    Pump(machine, MsToNextBlink(machine), false);
  }
}

void SdlBackend::Wait(Machine& machine, int milliseconds) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  Pump(machine, 0, false);
  while (!InputEnded(machine)) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) break;
    const auto leftMs = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    Pump(machine, static_cast<int>(std::min<long long>(leftMs, MsToNextBlink(machine))), false);
  }
}

bool SdlBackend::CanStartGraphics(Machine& machine, GraphicsMode mode) {
  (void)machine;
  (void)mode;
  return Window != nullptr;
}

PrintResult SdlBackend::PrintReport(Machine& machine, const std::string& path) {
  PrintJob job;
  PrintResult result = StartPrintJob(path, job);
  if (result.What != PrintResult::Outcome::Sent) return result;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kPrintWaitMs);
  while (!PrintJobSettled(job, result, deadline)) {
    try {
      Pump(machine, 20, false);
    } catch (...) {
      StopPrintJob(job);
      throw;
    }
    if (InputEnded(machine)) {
      // The program ends: the command is not waited for.
      StopPrintJob(job);
      break;
    }
  }
  return result;
}

std::string SdlBackend::SaveScreenCopy(Machine& machine, const std::string& folder) {
  // Beside the screen, the same as a 4:3 picture of sharp pixels, as the
  // window shows it, which any viewer shows unsquashed.
  Frame frame;
  sdl::ComposeFrame(machine, false, frame);
  sdl::Scaler scaler;
  sdl::Prepare(scaler, frame.Width, frame.Height, kCopyWidth, kCopyHeight);
  Picture picture;
  picture.Width = kCopyWidth;
  picture.Height = kCopyHeight;
  picture.Rgb.resize(static_cast<std::size_t>(kCopyWidth) * kCopyHeight);
  sdl::DrawRows(scaler, frame, picture.Rgb.data(), kCopyWidth, 0);
  const ScreenCopyNames names = WriteScreenCopies(machine, folder, &picture);
  if (names.Screen.empty()) return names.Screen;
  ShowNotice(names.Screen + Words.Saved +
             (names.Wide.empty() ? std::string() : " (" + Words.AlsoSaved + names.Wide + ")"));
  return names.Screen;
}

void SdlBackend::ReportBlockWritten(Machine&, const std::string&) {}

void SdlBackend::HoldLastScreen(Machine& machine) {
  // Keys typed before do not count; a closed window ends the wait as a key.
  Pump(machine, 0, false);
  std::erase_if(machine.Input, [](const InputEvent& e) { return e.Type == InputEvent::Kind::Key; });
  pc::ReadKey(machine);
}

}  // namespace pc
