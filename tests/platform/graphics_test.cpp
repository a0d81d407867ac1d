// The graphics screens: start and leave, lines of both widths, rectangles,
// filled rectangles, clipping, 8 x 8 text, and console text drawn into the
// character cells of both screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/font.h"
#include "platform/frame.h"
#include "platform/headless.h"
#include "platform/machine.h"

namespace {

using Points = std::set<std::pair<int, int>>;

struct GraphicsTest : ::testing::Test {
  pc::HeadlessBackend Keys;
  pc::Machine M;
  GraphicsTest() {
    M.Io = &Keys;
    pc::SetTextMode(M);
  }
  void Start(pc::GraphicsMode mode = pc::GraphicsMode::Vga640x480) {
    ASSERT_TRUE(pc::StartGraphics(M, mode));
  }
  // Every pixel that is not black.
  Points Lit() const {
    Points points;
    for (int y = 0; y < M.Screen.Height; ++y)
      for (int x = 0; x < M.Screen.Width; ++x)
        if (pc::GetPixel(M, x, y) != 0) points.insert({x, y});
    return points;
  }
  static Points Box(int x1, int y1, int x2, int y2) {
    Points points;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) points.insert({x, y});
    return points;
  }
};

TEST_F(GraphicsTest, StartSetsTheScreenOfEachMode) {
  const struct {
    pc::GraphicsMode Mode;
    int Width, Height, Colour, CellHeight;
  } cases[] = {{pc::GraphicsMode::Vga640x480, 640, 480, 15, 16},
               {pc::GraphicsMode::Cga320x200, 320, 200, 3, 8}};
  for (const auto& c : cases) {
    pc::SetTextMode(M);
    pc::WriteText(M, "text");
    pc::SetLineWidth(M, 3);
    ASSERT_TRUE(pc::StartGraphics(M, c.Mode));
    EXPECT_TRUE(pc::InGraphics(M));
    EXPECT_EQ(M.Screen.Width, c.Width);
    EXPECT_EQ(M.Screen.Height, c.Height);
    EXPECT_EQ(M.Screen.Colour, c.Colour);
    EXPECT_EQ(M.Screen.LineWidth, 1);
    EXPECT_EQ(M.Screen.CellHeight, c.CellHeight);
    EXPECT_TRUE(Lit().empty());
    EXPECT_EQ(M.Text.At(1, 1).Char, ' ') << "the console cells are blanked";
    EXPECT_EQ(pc::CursorColumn(M), 1);
    EXPECT_EQ(pc::CursorRow(M), 1);
    pc::LeaveGraphics(M);
    EXPECT_FALSE(pc::InGraphics(M));
  }
}

TEST_F(GraphicsTest, AFailedStartLeavesTheTextScreen) {
  pc::WriteText(M, "kept");
  Keys.SetGraphicsFails(true);
  EXPECT_FALSE(pc::StartGraphics(M, pc::GraphicsMode::Vga640x480));
  EXPECT_FALSE(pc::InGraphics(M));
  EXPECT_EQ(M.Text.At(1, 1).Char, 'k');
  EXPECT_FALSE(pc::StartGraphics(M, pc::GraphicsMode::Text));
}

TEST_F(GraphicsTest, ThinLinesAreSolidWithTheirEndsIncluded) {
  Start();
  const struct {
    int X1, Y1, X2, Y2;
    Points Expected;
  } cases[] = {
      {10, 10, 15, 10, Box(10, 10, 15, 10)},
      {15, 10, 10, 10, Box(10, 10, 15, 10)},
      {7, 3, 7, 9, Box(7, 3, 7, 9)},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {5, 5, 5, 5, {{5, 5}}},
  };
  for (const auto& c : cases) {
    std::fill(M.Screen.Pixels.begin(), M.Screen.Pixels.end(), 0);
    pc::DrawLine(M, c.X1, c.Y1, c.X2, c.Y2);
    EXPECT_EQ(Lit(), c.Expected) << c.X1 << "," << c.Y1 << " - " << c.X2 << "," << c.Y2;
  }
}

TEST_F(GraphicsTest, SlantedLinesHaveOnePixelPerStepOfTheirMainDirection) {
  Start();
  for (auto [x1, y1, x2, y2] :
       {std::tuple{0, 0, 17, 5}, {30, 40, 3, 29}, {100, 0, 95, 60}, {5, 70, 9, 10}}) {
    std::fill(M.Screen.Pixels.begin(), M.Screen.Pixels.end(), 0);
    pc::DrawLine(M, x1, y1, x2, y2);
    const Points lit = Lit();
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    EXPECT_EQ(static_cast<int>(lit.size()), std::max(dx, dy) + 1);
    EXPECT_TRUE(lit.count({x1, y1}) && lit.count({x2, y2}));
    // One pixel in each column (or row) spanned, each next to the previous.
    std::set<int> steps;
    for (auto [x, y] : lit) steps.insert(dx >= dy ? x : y);
    EXPECT_EQ(static_cast<int>(steps.size()), std::max(dx, dy) + 1);
    for (auto [x, y] : lit) {
      bool neighbour = lit.size() == 1;
      for (auto [u, v] : lit)
        if ((u != x || v != y) && std::abs(u - x) <= 1 && std::abs(v - y) <= 1) neighbour = true;
      EXPECT_TRUE(neighbour) << x << "," << y;
    }
  }
}

TEST_F(GraphicsTest, WideLinesAddTheNeighboursAcrossTheirMainDirection) {
  Start();
  pc::SetLineWidth(M, 3);
  pc::DrawLine(M, 10, 10, 20, 10);
  EXPECT_EQ(Lit(), Box(10, 9, 20, 11));
  std::fill(M.Screen.Pixels.begin(), M.Screen.Pixels.end(), 0);
  pc::DrawLine(M, 30, 5, 30, 12);
  EXPECT_EQ(Lit(), Box(29, 5, 31, 12));
  std::fill(M.Screen.Pixels.begin(), M.Screen.Pixels.end(), 0);
  pc::DrawLine(M, 50, 50, 52, 56);  // mainly vertical: left and right neighbours
  for (auto [x, y] : Lit()) {
    EXPECT_TRUE(y >= 50 && y <= 56) << x << "," << y;
  }
  EXPECT_EQ(Lit().size(), 21u);
  pc::SetLineWidth(M, 2);  // not a width of this screen: ignored
  EXPECT_EQ(M.Screen.LineWidth, 3);
}

TEST_F(GraphicsTest, RectanglesAreOutlinesAndFilledRectanglesTakeCornersInEitherOrder) {
  Start();
  pc::SetDrawColour(M, 12);
  pc::DrawRectangle(M, 40, 30, 10, 20);
  Points outline = Box(10, 20, 40, 30);
  for (const auto& p : Box(11, 21, 39, 29)) outline.erase(p);
  EXPECT_EQ(Lit(), outline);
  EXPECT_EQ(pc::GetPixel(M, 10, 20), 12);

  for (auto [x1, y1, x2, y2] : {std::tuple{5, 6, 9, 8}, {9, 8, 5, 6}, {5, 8, 9, 6}, {9, 6, 5, 8}}) {
    std::fill(M.Screen.Pixels.begin(), M.Screen.Pixels.end(), 0);
    pc::FillRectangle(M, x1, y1, x2, y2, 4);
    EXPECT_EQ(Lit(), Box(5, 6, 9, 8));
    EXPECT_EQ(pc::GetPixel(M, 7, 7), 4);
  }
}

TEST_F(GraphicsTest, FilledRectanglesOfEveryWidthSetTheirPixelsAndNoOthers) {
  // Narrow rectangles are filled otherwise than wide ones: every width from 1
  // to 20, at odd places, on both screens, the right edge included.
  for (const pc::GraphicsMode mode : {pc::GraphicsMode::Vga640x480, pc::GraphicsMode::Cga320x200}) {
    Start(mode);
    const int width = M.Screen.Width;
    for (int w = 1; w <= 20; ++w) {
      for (const int left : {0, 3, 13, width - w}) {
        SCOPED_TRACE("width " + std::to_string(w) + " from " + std::to_string(left));
        std::fill(M.Screen.Pixels.begin(), M.Screen.Pixels.end(), 0);
        pc::FillRectangle(M, left, 5, left + w - 1, 7, 2);
        // As many lit pixels as the rectangle has, and all of them in it.
        EXPECT_EQ(std::count(M.Screen.Pixels.begin(), M.Screen.Pixels.end(), 2), 3 * w);
        for (int y = 5; y <= 7; ++y) {
          for (int x = left; x < left + w; ++x) EXPECT_EQ(pc::GetPixel(M, x, y), 2);
        }
      }
    }
  }
}

TEST_F(GraphicsTest, DrawingIsClippedAtTheScreenEdgesOnly) {
  Start();
  pc::DrawLine(M, -20, 5, 700, 5);
  EXPECT_EQ(Lit(), Box(0, 5, 639, 5));
  std::fill(M.Screen.Pixels.begin(), M.Screen.Pixels.end(), 0);
  pc::FillRectangle(M, -10, 470, 3, 900, 9);
  EXPECT_EQ(Lit(), Box(0, 470, 3, 479));
  std::fill(M.Screen.Pixels.begin(), M.Screen.Pixels.end(), 0);
  pc::SetLineWidth(M, 3);
  pc::DrawLine(M, 0, 0, 5, 0);  // the neighbours above the top row fall off
  EXPECT_EQ(Lit(), Box(0, 0, 5, 1));
  std::fill(M.Screen.Pixels.begin(), M.Screen.Pixels.end(), 0);
  pc::DrawRectangle(M, -50, -50, -10, -10);
  pc::FillRectangle(M, 700, 500, 800, 600, 3);
  pc::PutPixel(M, -1, 0, 3);
  pc::DrawText(M, 636, 476, "AB");
  EXPECT_EQ(pc::GetPixel(M, -1, 0), 0);
  for (const auto& [x, y] : Lit()) EXPECT_TRUE(x >= 636 && y >= 476);
}

TEST_F(GraphicsTest, TheFourColourScreenDrawsWithTheLowTwoBits) {
  Start(pc::GraphicsMode::Cga320x200);
  for (auto [colour, index] : {std::pair{1, 1}, {14, 2}, {15, 3}, {3, 3}, {4, 0}, {2, 2}}) {
    pc::SetDrawColour(M, colour);
    pc::DrawLine(M, 0, 0, 0, 0);
    EXPECT_EQ(pc::GetPixel(M, 0, 0), index) << colour;
    pc::FillRectangle(M, 1, 1, 1, 1, colour);
    EXPECT_EQ(pc::GetPixel(M, 1, 1), index) << colour;
  }
}

TEST_F(GraphicsTest, TextIsDrawnInThe8x8FontOverWhatIsThere) {
  Start();
  pc::FillRectangle(M, 0, 0, 40, 20, 1);
  pc::SetDrawColour(M, 14);
  pc::DrawText(M, 3, 4, "Ae");
  for (int i = 0; i < 2; ++i) {
    const std::uint8_t* glyph = pc::Glyph8x8(static_cast<std::uint8_t>("Ae"[i]));
    for (int dy = 0; dy < 8; ++dy)
      for (int dx = 0; dx < 8; ++dx) {
        const bool set = glyph[dy] & (0x80 >> dx);
        ASSERT_EQ(pc::GetPixel(M, 3 + 8 * i + dx, 4 + dy), set ? 14 : 1)
            << i << " " << dx << "," << dy;
      }
  }
  EXPECT_EQ(pc::GetPixel(M, 19, 4), 1);
}

// Checks that a console cell shows `code` in palette index `ink` on black.
void ExpectCell(const pc::Machine& m, int column, int row, std::uint8_t code, int ink) {
  const int h = m.Screen.CellHeight;
  const std::uint8_t* glyph = h == 8 ? pc::Glyph8x8(code) : pc::Glyph8x16(code);
  int inked = 0;
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < 8; ++dx) {
      const bool set = glyph[dy] & (0x80 >> dx);
      inked += set;
      ASSERT_EQ(pc::GetPixel(m, (column - 1) * 8 + dx, (row - 1) * h + dy), set ? ink : 0)
          << "cell " << column << "," << row << " pixel " << dx << "," << dy;
    }
  ASSERT_GT(inked, 0) << "glyph " << int(code) << " is empty";
}

TEST_F(GraphicsTest, ConsoleTextGoesIntoTheCellsOfThe640x480Screen) {
  Start();
  pc::FillRectangle(M, 0, 0, 639, 479, 5);
  pc::SetTextColour(M, 14);
  pc::SetTextBackground(M, 1);  // not drawn: the cell is black
  pc::GotoCell(M, 3, 2);
  pc::WriteText(M, "A\x82");
  ExpectCell(M, 3, 2, 'A', 14);
  ExpectCell(M, 4, 2, 0x82, 14);
  EXPECT_EQ(pc::GetPixel(M, 15, 16), 5) << "the cell to the left is untouched";
  EXPECT_EQ(M.Text.At(3, 2).Char, 'A') << "the cell grid is kept";
  EXPECT_EQ(M.Text.At(3, 2).Attr, pc::MakeAttr(14, 1));
  // The bottom-right cell: writing there wraps on the last row, so the whole
  // screen scrolls and the character ends up one row higher.
  pc::GotoCell(M, 80, 25);
  pc::WriteChar(M, 'z');
  ExpectCell(M, 80, 24, 'z', 14);
  ExpectCell(M, 3, 1, 'A', 14);
  EXPECT_EQ(pc::GetPixel(M, 635, 390), 0);
}

TEST_F(GraphicsTest, ConsoleTextGoesIntoThe8x8CellsOfThe320x200ScreenUpToColumn40) {
  Start(pc::GraphicsMode::Cga320x200);
  const struct { int Colour, Index; } cases[] = {{1, 1}, {14, 2}, {15, 3}, {13, 1}};
  for (const auto& c : cases) {
    pc::SetTextColour(M, c.Colour);
    pc::GotoCell(M, 40, 25);
    pc::WriteChar(M, 'W');
    ExpectCell(M, 40, 25, 'W', c.Index);
  }
  pc::GotoCell(M, 41, 3);
  pc::WriteText(M, "hidden");
  EXPECT_EQ(M.Text.At(41, 3).Char, 'h');
  for (int y = 16; y < 24; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(pc::GetPixel(M, x, y), 0);
  // A write that wraps past column 80 comes back at column 1 of the next row.
  pc::GotoCell(M, 80, 4);
  pc::WriteText(M, "ab");
  EXPECT_EQ(M.Text.At(1, 5).Char, 'b');
  ExpectCell(M, 1, 5, 'b', 1);
}

TEST_F(GraphicsTest, AConsoleScrollMovesTheWindowsPixels) {
  Start();
  pc::FillRectangle(M, 0, 0, 639, 479, 6);
  pc::SetWindow(M, 2, 2, 3, 3);
  pc::SetTextColour(M, 11);
  pc::GotoCell(M, 1, 2);
  pc::WriteChar(M, 'Q');
  pc::NewLine(M);  // on the window's last row: scroll
  ExpectCell(M, 2, 2, 'Q', 11);
  for (int y = 32; y < 48; ++y)
    for (int x = 8; x < 24; ++x) ASSERT_EQ(pc::GetPixel(M, x, y), 0) << "new row is black";
  EXPECT_EQ(pc::GetPixel(M, 7, 20), 6) << "left of the window";
  EXPECT_EQ(pc::GetPixel(M, 24, 20), 6) << "right of the window";
  EXPECT_EQ(pc::GetPixel(M, 10, 48), 6) << "below the window";
  EXPECT_EQ(pc::GetPixel(M, 10, 15), 6) << "above the window";
  EXPECT_EQ(M.Text.At(2, 2).Char, 'Q');
  pc::ClearWindow(M);
  for (int y = 16; y < 48; ++y)
    for (int x = 8; x < 24; ++x) ASSERT_EQ(pc::GetPixel(M, x, y), 0);
  EXPECT_EQ(pc::GetPixel(M, 24, 20), 6);
}

TEST_F(GraphicsTest, EveryVisibleChangeIsCounted) {
  Start();
  const std::vector<std::pair<const char*, void (*)(pc::Machine&)>> steps = {
      {"WriteChar", [](pc::Machine& m) { pc::WriteChar(m, 'a'); }},
      {"NewLine", [](pc::Machine& m) { pc::NewLine(m); }},
      {"ClearWindow", [](pc::Machine& m) { pc::ClearWindow(m); }},
      {"PutPixel", [](pc::Machine& m) { pc::PutPixel(m, 1, 1, 2); }},
      {"DrawLine", [](pc::Machine& m) { pc::DrawLine(m, 0, 0, 9, 9); }},
      {"DrawRectangle", [](pc::Machine& m) { pc::DrawRectangle(m, 0, 0, 9, 9); }},
      {"FillRectangle", [](pc::Machine& m) { pc::FillRectangle(m, 0, 0, 9, 9, 3); }},
      {"DrawText", [](pc::Machine& m) { pc::DrawText(m, 0, 0, "x"); }},
      {"SetCursorShape", [](pc::Machine& m) { pc::SetCursorShape(m, 0x20, 0); }},
      {"LeaveGraphics", [](pc::Machine& m) { pc::LeaveGraphics(m); }},
      {"SetTextMode", [](pc::Machine& m) { pc::SetTextMode(m); }},
  };
  for (const auto& [name, step] : steps) {
    const auto before = M.Changes;
    step(M);
    EXPECT_GT(M.Changes, before) << name;
  }
}

}  // namespace

namespace {

// Cells past the right edge of the 320 x 200 screen shown again over its last
// columns, and when the picture shows those columns' own cells again.
TEST_F(GraphicsTest, AnOverlayShowsCellsUntilTheConsoleCoversIt) {
  const auto mark = [this](int row) {
    pc::GotoCell(M, 71, row);
    pc::WriteText(M, "ERREUR");
    pc::ShowOverlay(M, pc::CellOverlay{true, row, 71, 35, 6, 2});
  };
  // The picture's pixels of the cells 35..40 of a row.
  const auto lastColumns = [this](int row) {
    pc::Frame frame;
    pc::ComposeScreen(M, frame);
    std::vector<std::uint8_t> pixels;
    for (int y = (row - 1) * 8; y < row * 8; ++y)
      for (int x = 34 * 8; x < 320; ++x) pixels.push_back(frame.Pixels[y * 320 + x]);
    return pixels;
  };
  Start(pc::GraphicsMode::Cga320x200);
  const std::vector<std::uint8_t> blank = lastColumns(3);
  mark(3);
  const std::vector<std::uint8_t> shown = lastColumns(3);
  ASSERT_NE(shown, blank);
  EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), 2);  // magenta
  EXPECT_EQ(M.Text.At(35, 3).Char, ' ');                        // the cells do not change
  EXPECT_EQ(pc::GetPixel(M, 34 * 8 + 1, 16 + 1), 0);            // nor the framebuffer
  // 'E' in cell 35 in the 8 x 8 font
  const std::vector<std::uint8_t> e = lastColumns(3);
  for (int dy = 0; dy < 8; ++dy)
    for (int dx = 0; dx < 8; ++dx)
      EXPECT_EQ(e[static_cast<std::size_t>(dy * 48 + dx)] != 0,
                (pc::Glyph8x8('E')[dy] & (0x80 >> dx)) != 0);

  struct Case {
    const char* name;
    void (*act)(pc::Machine&);
    bool stays;
  };
  const Case cases[] = {
      {"a blank written there",
       [](pc::Machine& m) {
         pc::GotoCell(m, 36, 3);
         pc::WriteChar(m, ' ');
       },
       true},
      {"output on another row",
       [](pc::Machine& m) {
         pc::GotoCell(m, 35, 4);
         pc::WriteText(m, "123456");
       },
       true},
      {"a character typed there",
       [](pc::Machine& m) {
         pc::GotoCell(m, 38, 3);
         pc::WriteChar(m, '7');
       },
       false},
      {"the shown cells blanked",
       [](pc::Machine& m) {
         pc::GotoCell(m, 72, 3);
         pc::WriteChar(m, 0);
       },
       false},
      {"dropped", [](pc::Machine& m) { pc::DropOverlay(m); }, false},
      {"the window cleared", [](pc::Machine& m) { pc::ClearWindow(m); }, false},
      {"the window scrolled",
       [](pc::Machine& m) {
         pc::SetWindow(m, 1, 10, 80, 12);
         pc::GotoCell(m, 1, 3);
         pc::NewLine(m);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::SetWindow(M, 1, 1, 80, 25);
    pc::GotoCell(M, 35, 3);
    pc::WriteText(M, "      ");
    mark(3);
    c.act(M);
    pc::Machine own = M;
    own.Screen.Overlay.Shown = false;  // what the cells themselves show
    pc::Frame picture, cells;
    pc::ComposeScreen(M, picture);
    pc::ComposeScreen(own, cells);
    EXPECT_EQ(M.Screen.Overlay.Shown, c.stays);
    if (c.stays) {
      EXPECT_EQ(lastColumns(3)[0], shown[0]);
      EXPECT_NE(picture.Pixels, cells.Pixels);
    } else {
      EXPECT_EQ(picture.Pixels, cells.Pixels);
    }
  }

  // Graphics drawn under the target cells before the overlay are painted
  // over by their own (blank) cells when it ends, as any cell repaint does.
  pc::FillRectangle(M, 34 * 8, 16, 319, 23, 1);
  mark(3);
  pc::DropOverlay(M);
  EXPECT_EQ(pc::GetPixel(M, 34 * 8 + 3, 18), 0);

  // Nothing is shown on the text screen, and a mode change ends it.
  mark(3);
  Start(pc::GraphicsMode::Cga320x200);
  EXPECT_FALSE(M.Screen.Overlay.Shown);
  pc::SetTextMode(M);
  pc::ShowOverlay(M, pc::CellOverlay{true, 3, 71, 35, 6, 2});
  EXPECT_FALSE(M.Screen.Overlay.Shown);
}

}  // namespace
