// The mouse in the window: window pixels to console cells through the layout,
// SDL's click and wheel events to pointer events, and a list menu chosen with
// them on SDL's dummy video driver.

#include "platform/sdl/sdl_pointer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "main/session.h"
#include "main/windowed.h"
#include "platform/sdl/sdl_backend.h"
#include "screen/kit.h"
#include "screen/list_menu.h"

namespace {

TEST(SdlPointer, WindowPixelsLandOnTheCellsOfThePicture) {
  pc::Machine text;
  pc::SetTextMode(text);
  pc::Machine cga;
  pc::SetTextMode(cga);
  ASSERT_TRUE(pc::StartGraphics(cga, pc::GraphicsMode::Cga320x200));
  // A 4:3 area with bars on both sides, and one that fills the window.
  const pc::sdl::Area wide{240, 0, 1440, 1080};
  const pc::sdl::Area exact{0, 0, 640, 480};
  struct Case {
    const pc::Machine* M;
    pc::sdl::Area Area;
    int X, Y;
    bool Inside;
    int Column, Row;
  };
  const Case cases[] = {
      {&text, wide, 240, 0, true, 1, 1},
      {&text, wide, 239, 500, false, 0, 0},   // on the left bar
      {&text, wide, 1680, 500, false, 0, 0},  // on the right bar
      {&text, wide, 1679, 1079, true, 80, 25},
      // 640 x 400 in 1440 x 1080: a cell is 18 x 43.2 window pixels
      {&text, wide, 240 + 18 * 9 + 1, 44, true, 10, 2},
      {&text, wide, 240 + 18 * 9 - 1, 43, true, 9, 1},
      {&text, exact, 639, 479, true, 80, 25},
      {&text, exact, 100, 480, false, 0, 0},
      // 320 x 200 in 640 x 480: 40 cells of 16 x 19.2 window pixels
      {&cga, exact, 639, 0, true, 40, 1},
      {&cga, exact, 16, 20, true, 2, 2},
  };
  for (const Case& c : cases) {
    int column = 0, row = 0;
    EXPECT_EQ(pc::sdl::CellAtWindowPixel(*c.M, c.Area, c.X, c.Y, column, row), c.Inside)
        << c.X << "," << c.Y;
    if (c.Inside) {
      EXPECT_EQ(column, c.Column) << c.X << "," << c.Y;
      EXPECT_EQ(row, c.Row) << c.X << "," << c.Y;
    }
  }
}

SDL_Event Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = button;
  event.button.state = SDL_PRESSED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = y;
  event.wheel.direction = direction;
  return event;
}

TEST(SdlPointer, ClicksAndWheelTurnsBecomePointerEvents) {
  pc::Machine m;
  pc::SetTextMode(m);
  const pc::sdl::Area area{0, 0, 1280, 800};  // twice 640 x 400
  pc::PointerEvent pointer;
  ASSERT_TRUE(pc::sdl::PointerFromEvent(m, Click(33, 40), area, 1.0, pointer));
  EXPECT_EQ(pointer.Type, pc::PointerEvent::Kind::Click);
  EXPECT_EQ(pointer.Column, 3);
  EXPECT_EQ(pointer.Row, 2);
  // window points of a high-density display count twice
  ASSERT_TRUE(pc::sdl::PointerFromEvent(m, Click(33, 40), area, 2.0, pointer));
  EXPECT_EQ(pointer.Column, 5);
  EXPECT_EQ(pointer.Row, 3);
  EXPECT_FALSE(pc::sdl::PointerFromEvent(m, Click(33, 40, SDL_BUTTON_RIGHT), area, 1.0, pointer));
  EXPECT_FALSE(pc::sdl::PointerFromEvent(m, Click(1300, 40), area, 1.0, pointer));

  ASSERT_TRUE(pc::sdl::PointerFromEvent(m, Wheel(1), area, 1.0, pointer));  // away: up
  EXPECT_EQ(pointer.Type, pc::PointerEvent::Kind::Wheel);
  EXPECT_EQ(pointer.Steps, -1);
  ASSERT_TRUE(pc::sdl::PointerFromEvent(m, Wheel(-2), area, 1.0, pointer));
  EXPECT_EQ(pointer.Steps, 2);
  ASSERT_TRUE(pc::sdl::PointerFromEvent(m, Wheel(-2, SDL_MOUSEWHEEL_FLIPPED), area, 1.0, pointer));
  EXPECT_EQ(pointer.Steps, -2);
  EXPECT_FALSE(pc::sdl::PointerFromEvent(m, Wheel(0), area, 1.0, pointer));
}

// A list menu in the window: a click on a label, the wheel, and clicks while
// no menu is open, which are dropped.
TEST(SdlPointer, ListMenuInTheWindow) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<pc::SdlBackend> window = pc::SdlBackend::Open(
      pop::WindowWordsOf(pop::Program::Popgraph, pop::Language::French), error);
  ASSERT_TRUE(window) << error;
  pc::Machine m;
  m.Io = window.get();
  pc::SetTextMode(m);
  SDL_SetWindowSize(window->NativeWindow(), 1280, 800);
  pc::KeyPressed(m);
  pop::Kit kit;
  pop::StartKit(kit, m, pop::KitWordsOf(pop::TextsOf(pop::Language::French)));

  pop::EntryGrid grid;
  pop::SetEntry(grid, 1, 1, "Un", 1, 25, 11);
  pop::SetEntry(grid, 2, 1, "Deux", 2, 25, 12);
  pop::SetEntry(grid, 3, 1, "Trois", 3, 25, 13);
  // Where the window shows the text screen's cells, as it lays the picture out.
  SDL_Surface* surface = SDL_GetWindowSurface(window->NativeWindow());
  ASSERT_NE(surface, nullptr);
  const pc::sdl::Area area = pc::sdl::PictureArea(surface->w, surface->h);
  const auto at = [area](int column, int row) {
    return Click(area.X + ((column - 1) * 8 + 4) * area.Width / 640,
                 area.Y + ((row - 1) * 16 + 8) * area.Height / 400);
  };

  // No menu: the click is dropped, the key is read.
  SDL_Event event = at(26, 13);
  SDL_PushEvent(&event);
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.keysym.scancode = SDL_SCANCODE_RETURN;
  enter.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&enter);
  EXPECT_EQ(pc::ReadKey(m), 13);
  EXPECT_TRUE(m.Input.empty());

  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    int row;
  };
  const Case cases[] = {
      {"a click on the third label", {at(26, 13)}, 3},
      {"a click off the labels, then one on the second", {at(10, 13), at(25, 12)}, 2},
      {"the wheel down twice, then Enter", {Wheel(-2), enter}, 3},
      {"the wheel up from the first row, then Enter", {Wheel(1), enter}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (SDL_Event e : c.events) SDL_PushEvent(&e);
    const pop::MenuPick pick = pop::ListMenu(kit, grid,
                                             {.Title = {.Column = 28, .Text = "MENU"},
                                              .Subtitle = {.Column = 20, .Text = ""},
                                              .LastCellEnds = false,
                                              .Colours = {.Background = 0, .Item = 3, .Title = 14},
                                              .Rows = 3,
                                              .Columns = 1,
                                              .InertRow = 0,
                                              .InertColumn = 0});
    EXPECT_EQ(pick.Row, c.row);
    EXPECT_EQ(pick.Column, 1);
    EXPECT_FALSE(m.PointerListening);
  }
}

}  // namespace
