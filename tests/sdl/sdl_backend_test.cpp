// The window backend on SDL's dummy video driver: keys from synthetic events,
// waits, the end requests, Print Screen and the picture as the window shows it.

#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "main/windowed.h"
#include "platform/png_file.h"
#include "platform/sdl/sdl_frame.h"
#include "platform/sdl/sdl_layout.h"
#include "support/run_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void PushText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
  SDL_PushEvent(&event);
}

void PushKeyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    Window = pc::SdlBackend::Open(pop::WindowWordsOf(pop::Program::Popgraph, pop::Language::French),
                                  error);
    ASSERT_TRUE(Window) << error;
    Machine.Io = Window.get();
    pc::SetTextMode(Machine);
  }

  // Sets the window's drawable size and lets the backend see the change.
  void Resize(int width, int height) {
    SDL_SetWindowSize(Window->NativeWindow(), width, height);
    pc::KeyPressed(Machine);
  }

  std::unique_ptr<pc::SdlBackend> Window;
  pc::Machine Machine;
};

std::uint32_t At(const pc::Picture& picture, int x, int y) {
  return picture.Rgb[static_cast<std::size_t>(y) * picture.Width + x];
}

TEST_F(SdlWindow, KeysArriveOnceEachInTheOrderTyped) {
  std::vector<int> expected;
  PushText("\xC3\xA9");  // é
  expected.push_back(130);
  PushKeyDown(SDL_SCANCODE_UP, SDLK_UP);
  expected.insert(expected.end(), {0, 72});
  // Far more keys than the program reads at once, text and key-downs mixed.
  for (int i = 0; i < 300; ++i) {
    const char text[2] = {static_cast<char>('a' + i % 26), 0};
    PushText(text);
    expected.push_back('a' + i % 26);
    if (i % 7 == 0) {
      PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);
      expected.push_back(13);
    }
  }
  std::vector<int> read;
  while (read.size() < expected.size()) read.push_back(pc::ReadKey(Machine).value_or(-1));
  EXPECT_EQ(read, expected);
  EXPECT_FALSE(pc::KeyPressed(Machine));
}

TEST_F(SdlWindow, KeyWaitingLooksAtNewEventsWithoutTakingTheKey) {
  EXPECT_FALSE(pc::KeyPressed(Machine));
  PushText("x");
  EXPECT_TRUE(pc::KeyPressed(Machine));
  EXPECT_TRUE(pc::KeyPressed(Machine));
  EXPECT_EQ(pc::ReadKey(Machine), 'x');
  EXPECT_FALSE(pc::KeyPressed(Machine));
}

TEST_F(SdlWindow, WaitsTakeTheirTimeAndKeysPressedMeanwhileQueue) {
  auto start = Clock::now();
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PushText("k");
  });
  Window->Wait(Machine, 150);
  const double waited = MsSince(start);
  typist.join();
  EXPECT_GE(waited, 150.0);
  EXPECT_LT(waited, 1000.0);
  EXPECT_TRUE(pc::KeyPressed(Machine));
  EXPECT_EQ(pc::ReadKey(Machine), 'k');

  start = Clock::now();
  Window->Wait(Machine, 1);
  EXPECT_LT(MsSince(start), 100.0);
}

TEST_F(SdlWindow, ScreenCopyKeysSaveBothPicturesAndAreNoKeys) {
  poptest::ScopedRunDir dir(false);
  Window->ScreenCopyDirectory = dir.Path().string();
  const std::string title = Window->CurrentTitle();
  EXPECT_EQ(
      title,
      "popgraph \u2014 Alt+Entr\u00e9e : plein \u00e9cran \u00b7 Ctrl+F12 : copie d'\u00e9cran");
  pc::WriteText(Machine, "ABC");
  pc::SetCursorShape(Machine, 0x20, 0);
  PushKeyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN);
  PushText("z");
  EXPECT_EQ(pc::ReadKey(Machine), 'z');
  pc::Picture saved;
  ASSERT_TRUE(pc::ReadPng((dir.Path() / "ecran01.png").string(), saved));
  const pc::Picture shown = pc::RenderScreen(Machine);
  EXPECT_EQ(saved.Width, shown.Width);
  EXPECT_EQ(saved.Height, shown.Height);
  EXPECT_TRUE(saved.Rgb == shown.Rgb);
  // Beside it, the 4:3 picture as a 1280 x 960 window shows it.
  pc::Picture wide;
  ASSERT_TRUE(pc::ReadPng((dir.Path() / "ecran01-4x3.png").string(), wide));
  Resize(1280, 960);
  const pc::Picture window = Window->WindowPixels(Machine);
  EXPECT_EQ(wide.Width, 1280);
  EXPECT_EQ(wide.Height, 960);
  EXPECT_TRUE(wide.Rgb == window.Rgb);
  EXPECT_EQ(Window->CurrentTitle(),
            "popgraph \u2014 ecran01.png enregistr\u00e9 (et ecran01-4x3.png)");

  // Ctrl+F12 in graphics, and the copy a program asks for: the next numbers.
  pc::StartGraphics(Machine, pc::GraphicsMode::Vga640x480);
  PushKeyDown(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL);
  EXPECT_FALSE(pc::KeyPressed(Machine));
  ASSERT_TRUE(pc::ReadPng((dir.Path() / "ecran02.png").string(), saved));
  EXPECT_EQ(saved.Height, 480);
  ASSERT_TRUE(pc::ReadPng((dir.Path() / "ecran02-4x3.png").string(), wide));
  EXPECT_EQ(wide.Height, 960);
  EXPECT_EQ(Window->SaveScreenCopy(Machine, dir.Path().string()), "ecran03.png");
  EXPECT_EQ(Window->CurrentTitle(),
            "popgraph \u2014 ecran03.png enregistr\u00e9 (et ecran03-4x3.png)");
}

// The window of a program in English: its title and the notice of a copy.
TEST(SdlWindowInEnglish, TitleAndScreenCopyNotice) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  const std::unique_ptr<pc::SdlBackend> window = pc::SdlBackend::Open(
      pop::WindowWordsOf(pop::Program::Popprint, pop::Language::English), error);
  ASSERT_TRUE(window) << error;
  pc::Machine machine;
  machine.Io = window.get();
  pc::SetTextMode(machine);
  poptest::ScopedRunDir dir(false);
  EXPECT_EQ(window->CurrentTitle(),
            "popprint \u2014 Alt+Enter: full screen \u00b7 Ctrl+F12: screen copy");
  EXPECT_EQ(window->SaveScreenCopy(machine, dir.Path().string()), "ecran01.png");
  EXPECT_EQ(window->CurrentTitle(), "popprint \u2014 ecran01.png saved (and ecran01-4x3.png)");
}

// Both pictures of a copy are new files: when either name of a pair is
// taken (by a file or a link), the copy takes the next number, and nothing
// is written through a link.
TEST_F(SdlWindow, ScreenCopyPairsTakeTheNextNumberWhenEitherNameIsTaken) {
  namespace fs = std::filesystem;
  poptest::ScopedRunDir dir(false);
  fs::create_directory(dir.Path() / "outside");
  fs::create_symlink("outside/new.png", dir.Path() / "ecran01.png");
  dir.WriteFile("ecran02-4x3.png", "a wide copy of another session");
  fs::create_symlink("outside/wide.png", dir.Path() / "ecran03-4x3.png");
  EXPECT_EQ(Window->SaveScreenCopy(Machine, dir.Path().string()), "ecran04.png");
  EXPECT_EQ(Window->CurrentTitle(),
            "popgraph \u2014 ecran04.png enregistr\u00e9 (et ecran04-4x3.png)");
  pc::Picture wide;
  ASSERT_TRUE(pc::ReadPng((dir.Path() / "ecran04-4x3.png").string(), wide));
  EXPECT_EQ(wide.Width, 1280);
  EXPECT_TRUE(fs::is_empty(dir.Path() / "outside"));
  EXPECT_FALSE(fs::exists(dir.Path() / "ecran01-4x3.png"));
  EXPECT_FALSE(fs::exists(dir.Path() / "ecran02.png"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "ecran03.png")));
  EXPECT_EQ(dir.ReadFile("ecran02-4x3.png"), "a wide copy of another session");
}

TEST_F(SdlWindow, AltEnterTogglesFullScreenAndIsNoKey) {
  const auto fullScreen = [&] {
    return (SDL_GetWindowFlags(Window->NativeWindow()) & SDL_WINDOW_FULLSCREEN) != 0;
  };
  ASSERT_FALSE(fullScreen());
  PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(pc::KeyPressed(Machine));
  EXPECT_TRUE(fullScreen());
  PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(pc::KeyPressed(Machine));
  EXPECT_FALSE(fullScreen());
}

TEST_F(SdlWindow, EveryEndRequestEndsTheProgramFromTheNextCall) {
  const struct {
    const char* Name;
    std::function<void()> Request;
  } cases[] = {
      {"window closed", [] { PushQuit(); }},
      {"Alt+F4", [] { PushKeyDown(SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT); }},
      {"SIGTERM", [] { kill(getpid(), SIGTERM); }},
      {"SIGINT", [] { kill(getpid(), SIGINT); }},
      {"SIGHUP (the terminal closed)", [] { kill(getpid(), SIGHUP); }},
  };
  for (const auto& c : cases) {
    std::string error;
    Window.reset();
    Window = pc::SdlBackend::Open(pop::WindowWordsOf(pop::Program::Popgraph, pop::Language::French),
                                  error);
    ASSERT_TRUE(Window) << error;
    Machine = pc::Machine{};
    Machine.Io = Window.get();

    // The request arrives while the program waits for a key.
    const auto start = Clock::now();
    std::thread requester([&c] {
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      c.Request();
    });
    EXPECT_EQ(pc::ReadKey(Machine), std::nullopt) << c.Name << ": a key was read";
    requester.join();
    EXPECT_LT(MsSince(start), 1000.0) << c.Name;
    // Every later read gives the end too, also one that would not block, and
    // a wait ends at once.
    EXPECT_TRUE(pc::KeyPressed(Machine)) << c.Name;
    EXPECT_EQ(pc::ReadKey(Machine), std::nullopt) << c.Name;
    const auto waited = Clock::now();
    EXPECT_EQ(pc::Delay(Machine, 10000), pop::Next::End) << c.Name;
    EXPECT_LT(MsSince(waited), 1000.0) << c.Name;
  }
}

TEST_F(SdlWindow, GraphicsFillTheLargestFourThirdsArea) {
  ASSERT_TRUE(Window->CanStartGraphics(Machine, pc::GraphicsMode::Vga640x480));
  pc::StartGraphics(Machine, pc::GraphicsMode::Vga640x480);
  pc::FillRectangle(Machine, 100, 100, 199, 149, 9);
  pc::FillRectangle(Machine, 0, 0, 639, 0, 15);  // a white top edge
  const struct {
    const char* Name;
    int Width, Height;
    pc::sdl::Area Area;
  } cases[] = {
      {"twice, bars above and below", 1280, 1000, {0, 20, 1280, 960}},
      {"full HD: 2.25 times, bars left and right", 1920, 1080, {240, 0, 1440, 1080}},
      {"laptop: 1.6 times", 1366, 768, {171, 0, 1024, 768}},
  };
  for (const auto& c : cases) {
    Resize(c.Width, c.Height);
    const pc::Picture shown = Window->WindowPixels(Machine);
    ASSERT_EQ(shown.Width, c.Width) << c.Name;
    ASSERT_EQ(shown.Height, c.Height) << c.Name;
    // The window pixel at the middle of picture pixel (x, y).
    const auto middle = [&](int x, int y) {
      return At(shown, c.Area.X + (2 * x + 1) * c.Area.Width / 1280,
                c.Area.Y + (2 * y + 1) * c.Area.Height / 960);
    };
    EXPECT_EQ(middle(100, 100), 0x5555FFu) << c.Name;
    EXPECT_EQ(middle(199, 149), 0x5555FFu) << c.Name;
    EXPECT_EQ(middle(200, 100), 0x000000u) << c.Name;
    EXPECT_EQ(middle(99, 149), 0x000000u) << c.Name;
    // The white edge shows where the picture starts; black bars beyond it.
    EXPECT_EQ(At(shown, c.Area.X, c.Area.Y), 0xFFFFFFu) << c.Name;
    EXPECT_EQ(At(shown, c.Area.X + c.Area.Width - 1, c.Area.Y), 0xFFFFFFu) << c.Name;
    if (c.Area.X > 0) {
      EXPECT_EQ(At(shown, c.Area.X - 1, c.Area.Y), 0x000000u) << c.Name;
    }
    if (c.Area.Y > 0) {
      EXPECT_EQ(At(shown, c.Area.X, c.Area.Y - 1), 0x000000u) << c.Name;
    }
    EXPECT_EQ(At(shown, c.Width - 1, c.Height - 1), 0x000000u) << c.Name;
  }
}

TEST_F(SdlWindow, TextModeFillsTheSameAreaAsGraphics) {
  // The 400 rows of the console take the 480 rows of the 4:3 area, as on
  // the PC's monitor: no bars above and below the text.
  Resize(640, 480);
  // Red corner cells, set directly (writing the last cell would scroll).
  Machine.Text.At(1, 1) = pc::Cell{0, pc::MakeAttr(7, 4)};
  Machine.Text.At(80, 25) = pc::Cell{0, pc::MakeAttr(7, 4)};
  ++Machine.Changes;
  pc::GotoCell(Machine, 40, 12);  // the blinking cursor out of the way
  const pc::Picture shown = Window->WindowPixels(Machine);
  ASSERT_EQ(shown.Height, 480);
  EXPECT_EQ(At(shown, 1, 1), 0xAA0000u);
  EXPECT_EQ(At(shown, 4, 17), 0xAA0000u);  // the cell is 16 x 1.2 rows high
  EXPECT_EQ(At(shown, 639, 479), 0xAA0000u);
  EXPECT_EQ(At(shown, 635, 462), 0xAA0000u);
  EXPECT_EQ(At(shown, 20, 10), 0x000000u);
  EXPECT_EQ(At(shown, 4, 22), 0x000000u);
}

TEST_F(SdlWindow, TheShownCursorBlinksInTextModeOnly) {
  Resize(640, 480);
  pc::GotoCell(Machine, 10, 5);
  ASSERT_TRUE(pc::CursorShown(Machine));
  // Cell (10, 5) starts at x 72, row 64 of 400; its scan line 13 lies on
  // row 77, that is row 93 of the 480 shown.
  const auto litAt = [&](int ms) {
    Window->BlinkTime = std::chrono::milliseconds(ms);
    const pc::Picture shown = Window->WindowPixels(Machine);
    return (At(shown, 76, 93) & 0xFF) > 0x80;
  };
  // Lit for 267 ms, dark for 267, and so on.
  for (const int ms : {0, 266, 534, 800, 1068}) EXPECT_TRUE(litAt(ms)) << ms << " ms";
  for (const int ms : {267, 533, 801, 1067}) EXPECT_FALSE(litAt(ms)) << ms << " ms";

  pc::SetCursorShape(Machine, 0x20, 0);  // hidden
  EXPECT_FALSE(litAt(0));
  pc::SetCursorShape(Machine, 13, 14);
  EXPECT_TRUE(litAt(0));
  pc::StartGraphics(Machine, pc::GraphicsMode::Vga640x480);
  EXPECT_FALSE(litAt(0));
}

// The frame composed for the window is the screen as RenderScreen gives it
// (the pixels of screen copies and golden pictures), with the cursor added
// only when lit, in text mode, and not hidden.
TEST(SdlFrame, TheComposedFrameIsTheRenderedScreenWithTheCursor) {
  const auto colours = [](const pc::Frame& frame) {
    std::vector<std::uint32_t> rgb;
    for (const std::uint8_t index : frame.Pixels) rgb.push_back(frame.Palette[index]);
    return rgb;
  };
  pc::Machine machine;
  pc::SetTextMode(machine);
  pc::SetTextBackground(machine, 1);
  pc::SetTextColour(machine, 14);
  pc::WriteText(machine, "Population \x82 1990 \xDB\xB0");
  machine.Text.At(80, 25) = pc::Cell{'Z', pc::MakeAttr(12, 4)};
  machine.Text.At(40, 12) = pc::Cell{0, pc::MakeAttr(15, 2)};
  pc::GotoCell(machine, 3, 1);  // on the "p", yellow on blue
  pc::Frame frame;
  pc::sdl::ComposeFrame(machine, false, frame);
  const pc::Picture rendered = pc::RenderScreen(machine);
  ASSERT_EQ(frame.Width, rendered.Width);
  ASSERT_EQ(frame.Height, rendered.Height);
  EXPECT_TRUE(colours(frame) == rendered.Rgb);

  // Lit: the cursor's scan lines 13 and 14 of cell (3, 1) in the cell's
  // colour (14, yellow), and nothing else changed.
  pc::sdl::ComposeFrame(machine, true, frame);
  std::vector<std::uint32_t> expected = rendered.Rgb;
  for (int line = 13; line <= 14; ++line) {
    for (int x = 16; x < 24; ++x) expected[static_cast<std::size_t>(line) * 640 + x] = 0xFFFF55;
  }
  EXPECT_TRUE(colours(frame) == expected);
  pc::SetCursorShape(machine, 0x20, 0);
  pc::sdl::ComposeFrame(machine, true, frame);
  EXPECT_TRUE(colours(frame) == rendered.Rgb);

  for (const pc::GraphicsMode mode : {pc::GraphicsMode::Vga640x480, pc::GraphicsMode::Cga320x200}) {
    pc::SetCursorShape(machine, 13, 14);
    ASSERT_TRUE(pc::StartGraphics(machine, mode));
    pc::FillRectangle(machine, 10, 10, 60, 40, 2);
    pc::SetDrawColour(machine, 13);
    pc::DrawLine(machine, 0, 199, 319, 0);
    pc::WriteText(machine, "ABC");
    pc::sdl::ComposeFrame(machine, true, frame);
    const pc::Picture screen = pc::RenderScreen(machine);
    ASSERT_EQ(frame.Width, screen.Width);
    ASSERT_EQ(frame.Height, screen.Height);
    EXPECT_TRUE(colours(frame) == screen.Rgb) << frame.Width;
    pc::SetTextMode(machine);
  }
}

}  // namespace
