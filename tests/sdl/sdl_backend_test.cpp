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
    Window = pc::SdlBackend::Open("popgraph", error);
    ASSERT_TRUE(Window) << error;
    Machine.Io = Window.get();
    pc::SetTextMode(Machine);
  }

  // Sets the window's drawable size and lets the backend see the change.
  void Resize(int width, int height) {
    SDL_SetWindowSize(Window->NativeWindow(), width, height);
    Window->KeyWaiting(Machine);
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
  while (read.size() < expected.size()) read.push_back(Window->ReadKey(Machine));
  EXPECT_EQ(read, expected);
  EXPECT_FALSE(Window->KeyWaiting(Machine));
}

TEST_F(SdlWindow, KeyWaitingLooksAtNewEventsWithoutTakingTheKey) {
  EXPECT_FALSE(Window->KeyWaiting(Machine));
  PushText("x");
  EXPECT_TRUE(Window->KeyWaiting(Machine));
  EXPECT_TRUE(Window->KeyWaiting(Machine));
  EXPECT_EQ(Window->ReadKey(Machine), 'x');
  EXPECT_FALSE(Window->KeyWaiting(Machine));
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
  EXPECT_TRUE(Window->KeyWaiting(Machine));
  EXPECT_EQ(Window->ReadKey(Machine), 'k');

  start = Clock::now();
  Window->Wait(Machine, 1);
  EXPECT_LT(MsSince(start), 100.0);
}

TEST_F(SdlWindow, PrintScreenSavesTheCurrentPictureAndIsNoKey) {
  poptest::ScopedRunDir dir(false);
  Window->ScreenCopyDirectory = dir.Path().string();
  pc::WriteText(Machine, "ABC");
  PushKeyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN);
  PushText("z");
  EXPECT_EQ(Window->ReadKey(Machine), 'z');
  pc::Picture saved;
  ASSERT_TRUE(pc::ReadPng((dir.Path() / "ecran01.png").string(), saved));
  const pc::Picture shown = pc::RenderScreen(Machine);
  EXPECT_EQ(saved.Width, shown.Width);
  EXPECT_EQ(saved.Height, shown.Height);
  EXPECT_TRUE(saved.Rgb == shown.Rgb);

  pc::StartGraphics(Machine, pc::GraphicsMode::Vga640x480);
  PushKeyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN);
  EXPECT_FALSE(Window->KeyWaiting(Machine));
  ASSERT_TRUE(pc::ReadPng((dir.Path() / "ecran02.png").string(), saved));
  EXPECT_EQ(saved.Height, 480);
}

TEST_F(SdlWindow, AltEnterTogglesFullScreenAndIsNoKey) {
  const auto fullScreen = [&] {
    return (SDL_GetWindowFlags(Window->NativeWindow()) & SDL_WINDOW_FULLSCREEN) != 0;
  };
  ASSERT_FALSE(fullScreen());
  PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(Window->KeyWaiting(Machine));
  EXPECT_TRUE(fullScreen());
  PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(Window->KeyWaiting(Machine));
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
    Window = pc::SdlBackend::Open("popgraph", error);
    ASSERT_TRUE(Window) << error;
    Machine.Io = Window.get();

    // The request arrives while the program waits for a key.
    const auto start = Clock::now();
    std::thread requester([&c] {
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      c.Request();
    });
    try {
      Window->ReadKey(Machine);
      ADD_FAILURE() << c.Name << ": ReadKey returned";
    } catch (const pop::ProgramEnd& end) {
      EXPECT_EQ(end.Status, 0) << c.Name;
    }
    requester.join();
    EXPECT_LT(MsSince(start), 1000.0) << c.Name;
    // Every later call ends the program too, also one that would not block.
    EXPECT_THROW(Window->KeyWaiting(Machine), pop::ProgramEnd) << c.Name;
    EXPECT_THROW(Window->Wait(Machine, 10000), pop::ProgramEnd) << c.Name;
  }
}

TEST_F(SdlWindow, GraphicsFillTheFourThirdsAreaWithWholePixels) {
  ASSERT_TRUE(Window->CanStartGraphics(Machine, pc::GraphicsMode::Vga640x480));
  pc::StartGraphics(Machine, pc::GraphicsMode::Vga640x480);
  pc::FillRectangle(Machine, 100, 100, 199, 149, 9);
  Resize(1300, 1000);  // room for twice the picture, centred at (10, 20)
  const pc::Picture shown = Window->WindowPixels(Machine);
  ASSERT_EQ(shown.Width, 1300);
  ASSERT_EQ(shown.Height, 1000);
  EXPECT_EQ(At(shown, 10 + 2 * 100, 20 + 2 * 100), 0x5555FFu);          // first pixel of the block
  EXPECT_EQ(At(shown, 10 + 2 * 199 + 1, 20 + 2 * 149 + 1), 0x5555FFu);  // last one
  EXPECT_EQ(At(shown, 10 + 2 * 200, 20 + 2 * 100), 0x000000u);
  EXPECT_EQ(At(shown, 10 + 2 * 99 + 1, 20 + 2 * 100), 0x000000u);

  // A white screen edge shows where the picture ends: black bars beyond it.
  pc::FillRectangle(Machine, 0, 0, 639, 0, 15);
  const pc::Picture edged = Window->WindowPixels(Machine);
  EXPECT_EQ(At(edged, 10, 20), 0xFFFFFFu);
  EXPECT_EQ(At(edged, 1289, 21), 0xFFFFFFu);
  EXPECT_EQ(At(edged, 9, 20), 0x000000u);
  EXPECT_EQ(At(edged, 10, 19), 0x000000u);
  EXPECT_EQ(At(edged, 1290, 20), 0x000000u);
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
  const auto cursorLit = [&] {
    const pc::Picture shown = Window->WindowPixels(Machine);
    return (At(shown, 76, 93) & 0xFF) > 0x80;
  };
  const auto countLit = [&](int samples) {
    int lit = 0;
    for (int i = 0; i < samples; ++i) {
      lit += cursorLit() ? 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return lit;
  };
  const int lit = countLit(40);  // one second: the cursor goes on and off
  EXPECT_GT(lit, 5);
  EXPECT_LT(lit, 35);

  pc::SetCursorShape(Machine, 0x20, 0);  // hidden
  EXPECT_EQ(countLit(16), 0);
  pc::SetCursorShape(Machine, 13, 14);
  pc::StartGraphics(Machine, pc::GraphicsMode::Vga640x480);
  EXPECT_EQ(countLit(16), 0);
}

}  // namespace
