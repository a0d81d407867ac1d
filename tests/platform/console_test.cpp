// The text console: window-relative addressing, wrapping and scrolling inside
// the window, attributes and line input.

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/machine.h"

namespace {

struct ConsoleTest : ::testing::Test {
  pc::HeadlessBackend Keys;
  pc::Machine M;
  ConsoleTest() {
    M.Io = &Keys;
    pc::SetTextMode(M);
  }
  // Characters of an absolute row, columns from..to.
  std::string Row(int row, int from = 1, int to = pc::kTextColumns) const {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(M.Text.At(c, row).Char));
    return s;
  }
  // Fills the whole screen with a marker so that writes outside a window show.
  void Mark(char marker = 'x') {
    for (auto& cell : M.Text.Cells) cell.Char = static_cast<std::uint8_t>(marker);
  }
};

TEST_F(ConsoleTest, MovesAreRelativeToTheWindowAndMovesOutsideItAreIgnored) {
  pc::SetWindow(M, 10, 5, 20, 8);  // 11 columns, 4 rows
  EXPECT_EQ(pc::CursorColumn(M), 1);
  EXPECT_EQ(pc::CursorRow(M), 1);
  pc::GotoCell(M, 3, 2);
  EXPECT_EQ(M.Text.CursorColumn, 12);
  EXPECT_EQ(M.Text.CursorRow, 6);
  pc::WriteText(M, "AB");
  EXPECT_EQ(Row(6, 12, 13), "AB");

  // Each of these lies outside the window: the cursor stays where it is and
  // the next write lands there.
  for (auto [column, row] : {std::pair{12, 1}, {0, 1}, {1, 0}, {1, 5}, {-3, 2}, {11, 5}}) {
    pc::GotoCell(M, column, row);
    EXPECT_EQ(pc::CursorColumn(M), 5) << column << "," << row;
    EXPECT_EQ(pc::CursorRow(M), 2) << column << "," << row;
  }
  pc::WriteChar(M, 'C');
  EXPECT_EQ(Row(6, 12, 14), "ABC");
  pc::GotoCell(M, 11, 4);  // the window's bottom-right cell is inside
  EXPECT_EQ(M.Text.CursorColumn, 20);
  EXPECT_EQ(M.Text.CursorRow, 8);
}

TEST_F(ConsoleTest, InvalidWindowsAreIgnored) {
  pc::SetWindow(M, 5, 5, 10, 10);
  for (auto [l, t, r, b] :
       {std::tuple{0, 1, 10, 10}, {1, 1, 81, 25}, {1, 1, 80, 26}, {10, 1, 9, 5}, {1, 6, 80, 5}}) {
    pc::SetWindow(M, l, t, r, b);
    EXPECT_EQ(M.Text.WindowLeft, 5);
    EXPECT_EQ(M.Text.WindowTop, 5);
    EXPECT_EQ(M.Text.WindowRight, 10);
    EXPECT_EQ(M.Text.WindowBottom, 10);
  }
}

TEST_F(ConsoleTest, WritingWrapsAtTheWindowsRightEdge) {
  Mark();
  pc::SetWindow(M, 10, 5, 12, 8);
  pc::WriteText(M, "ABCD");
  EXPECT_EQ(Row(5, 9, 13), "xABCx");
  EXPECT_EQ(Row(6, 9, 13), "xDxxx");
  EXPECT_EQ(pc::CursorColumn(M), 2);
  EXPECT_EQ(pc::CursorRow(M), 2);
}

TEST_F(ConsoleTest, AWrapOnTheLastRowScrollsOnlyTheWindow) {
  Mark();
  pc::SetWindow(M, 2, 2, 4, 3);
  pc::SetTextBackground(M, 1);
  pc::WriteText(M, "ABCDEF");  // ABC, wrap, DEF, wrap on the last row: scroll
  EXPECT_EQ(Row(1, 1, 5), "xxxxx");
  EXPECT_EQ(Row(2, 1, 5), "xDEFx");
  EXPECT_EQ(Row(3, 1, 5), "x   x");
  EXPECT_EQ(Row(4, 1, 5), "xxxxx");
  EXPECT_EQ(M.Text.At(2, 3).Attr, pc::MakeAttr(7, 1)) << "the new row takes the current attribute";
  EXPECT_EQ(pc::CursorColumn(M), 1);
  EXPECT_EQ(pc::CursorRow(M), 2);
  pc::WriteChar(M, 'G');
  EXPECT_EQ(Row(3, 1, 5), "xG  x");
}

TEST_F(ConsoleTest, ALineEndMovesToTheNextRowAndScrollsOnTheLastOne) {
  Mark();
  pc::SetWindow(M, 1, 1, 80, 2);
  pc::GotoCell(M, 5, 1);
  pc::NewLine(M);
  EXPECT_EQ(pc::CursorColumn(M), 1);
  EXPECT_EQ(pc::CursorRow(M), 2);
  pc::WriteText(M, "hi");
  pc::NewLine(M);
  EXPECT_EQ(Row(1, 1, 3), "hix");
  EXPECT_EQ(Row(2, 1, 3), "   ");
  EXPECT_EQ(Row(3, 1, 3), "xxx") << "rows below the window do not move";
  EXPECT_EQ(pc::CursorRow(M), 2);
}

TEST_F(ConsoleTest, BackgroundsLoseTheirBrightBit) {
  const struct {
    int Foreground, Background, ShownForeground, ShownBackground;
  } cases[] = {{14, 10, 14, 2}, {15, 9, 15, 1}, {0, 15, 0, 7}, {7, 8, 7, 0}, {12, 4, 12, 4}};
  for (const auto& c : cases) {
    pc::SetTextColour(M, c.Foreground);
    pc::SetTextBackground(M, c.Background);
    pc::GotoCell(M, 1, 1);
    pc::WriteChar(M, 'Z');
    EXPECT_EQ(M.Text.At(1, 1).Attr, pc::MakeAttr(c.ShownForeground, c.ShownBackground))
        << c.Foreground << " on " << c.Background;
  }
}

TEST_F(ConsoleTest, ClearWindowClearsOnlyTheWindowInTheCurrentAttribute) {
  Mark();
  pc::SetWindow(M, 3, 3, 5, 4);
  pc::SetTextBackground(M, 4);
  pc::GotoCell(M, 2, 2);
  pc::ClearWindow(M);
  EXPECT_EQ(Row(2, 1, 6), "xxxxxx");
  EXPECT_EQ(Row(3, 1, 6), "xx   x");
  EXPECT_EQ(Row(4, 1, 6), "xx   x");
  EXPECT_EQ(Row(5, 1, 6), "xxxxxx");
  EXPECT_EQ(M.Text.At(3, 3).Attr, pc::MakeAttr(7, 4));
  EXPECT_EQ(M.Text.CursorColumn, 3);
  EXPECT_EQ(M.Text.CursorRow, 3);
}

TEST_F(ConsoleTest, SetTextModeResetsWindowAttributeAndCursorAndLeavesGraphics) {
  M.Text.StartupAttr = pc::MakeAttr(7, 0);
  ASSERT_TRUE(pc::StartGraphics(M, pc::GraphicsMode::Vga640x480));
  pc::SetWindow(M, 5, 5, 10, 10);
  pc::SetTextColour(M, 14);
  pc::SetTextBackground(M, 2);
  pc::WriteText(M, "abc");
  pc::SetTextMode(M);
  EXPECT_FALSE(pc::InGraphics(M));
  EXPECT_TRUE(M.Screen.Pixels.empty());
  EXPECT_EQ(M.Text.WindowLeft, 1);
  EXPECT_EQ(M.Text.WindowTop, 1);
  EXPECT_EQ(M.Text.WindowRight, 80);
  EXPECT_EQ(M.Text.WindowBottom, 25);
  EXPECT_EQ(M.Text.Attr, pc::MakeAttr(7, 0));
  EXPECT_EQ(pc::CursorColumn(M), 1);
  EXPECT_EQ(pc::CursorRow(M), 1);
  for (const auto& cell : M.Text.Cells) {
    ASSERT_EQ(cell.Char, ' ');
    ASSERT_EQ(cell.Attr, pc::MakeAttr(7, 0));
  }
}

TEST_F(ConsoleTest, CodeZeroIsStoredAndShownBlank) {
  pc::WriteChar(M, 0);
  EXPECT_EQ(M.Text.At(1, 1).Char, 0);
  EXPECT_EQ(pc::CursorColumn(M), 2);
  EXPECT_EQ(pc::ScreenText(M).substr(0, 3), "   ");
}

TEST_F(ConsoleTest, CursorIsHiddenWhenBit5OfTheStartLineIsSet) {
  for (auto [start, end, shown] : {std::tuple{6, 7, true},
                                   {0x20, 0, false},
                                   {0x26, 7, false},
                                   {13, 14, true},
                                   {0x1F, 0x1F, true}}) {
    pc::SetCursorShape(M, static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(end));
    EXPECT_EQ(pc::CursorShown(M), shown) << start;
  }
}

// ---- Line input ---------------------------------------------------------

struct LineCase {
  const char* Name;
  std::string Keys;   // code page 437 key codes, Enter included
  std::string Line;   // returned text
  std::string Shown;  // row 1, columns 1..8 afterwards
};

TEST_F(ConsoleTest, LineInputEditsAndEchoes) {
  const LineCase cases[] = {
      {"plain", "abc\r", "abc", "abc     "},
      {"backspace", "ab\bc\r", "ac", "ac      "},
      {"backspace on an empty line", "\b\ba\r", "a", "a       "},
      {"escape erases the line",
       "abc\x1b"
       "de\r",
       "de", "de      "},
      {"control codes ignored", "a\x01\x07\t\nb\r", "ab", "ab      "},
      {"127 ignored",
       "a\x7f"
       "b\r",
       "ab", "ab      "},
      {"extended key ignored with its scan code", std::string("a\0Hb\r", 5), "ab", "ab      "},
      {"code page 437 letters taken", "\x82t\x82\r", "\x82t\x82", "\x82t\x82     "},
  };
  for (const auto& c : cases) {
    pc::SetTextMode(M);
    Keys.PushKeys(c.Keys);
    EXPECT_EQ(pc::ReadLine(M), c.Line) << c.Name;
    std::string shown;
    for (int col = 1; col <= 8; ++col) shown.push_back(static_cast<char>(M.Text.At(col, 1).Char));
    EXPECT_EQ(shown, c.Shown) << c.Name;
    EXPECT_EQ(pc::CursorColumn(M), 1) << c.Name;
    EXPECT_EQ(pc::CursorRow(M), 2) << c.Name;
    EXPECT_TRUE(Keys.QueueEmpty()) << c.Name;
  }
}

TEST_F(ConsoleTest, LineInputTakesAtMost126Characters) {
  Keys.PushKeys(std::string(130, 'q') + "\b" + "z\r");
  const std::string line = pc::ReadLine(M).value_or("(ended)");
  EXPECT_EQ(line, std::string(125, 'q') + "z");
  // 126 echoed characters fill row 1 and 46 cells of row 2; Enter then moves
  // to row 3.
  EXPECT_EQ(M.Text.At(46, 2).Char, 'z');
  EXPECT_EQ(M.Text.At(47, 2).Char, ' ');
  EXPECT_EQ(pc::CursorRow(M), 3);
}

TEST_F(ConsoleTest, LineInputEchoesInTheCurrentColoursAndErasesAcrossAWrap) {
  pc::SetWindow(M, 1, 1, 3, 5);
  pc::SetTextColour(M, 14);
  pc::SetTextBackground(M, 1);
  Keys.PushKeys("abcd\b\b\r");
  EXPECT_EQ(pc::ReadLine(M), "ab");
  EXPECT_EQ(M.Text.At(1, 1).Char, 'a');
  EXPECT_EQ(M.Text.At(1, 1).Attr, pc::MakeAttr(14, 1));
  EXPECT_EQ(M.Text.At(3, 1).Char, ' ');
  EXPECT_EQ(M.Text.At(1, 2).Char, ' ');
  // After erasing back to column 3 of row 1, Enter goes to row 2.
  EXPECT_EQ(pc::CursorRow(M), 2);
  EXPECT_EQ(pc::CursorColumn(M), 1);
}

TEST_F(ConsoleTest, LineInputWithoutEnterRunsOutOfKeys) {
  Keys.PushKeys("abc");
  EXPECT_THROW(pc::ReadLine(M), pc::ScriptExhausted);
}

}  // namespace

// Cells written again on a graphics screen: one machine paints only the
// cells that change, the other paints every cell written. After each step
// (the same cells written again, or after a drawing over them, a scroll, a
// clear, another colour, a new mode) both framebuffers are the same.
TEST(ConsoleRepaint, CellsWrittenAgainShowWhatPaintingThemWholeShows) {
  enum class Before {
    Nothing,
    Fill,
    Line,
    Pixel,
    Text,
    Scroll,
    FillThenScroll,
    Clear,
    Colour,
    Background,
    Mode
  };
  for (const pc::GraphicsMode mode : {pc::GraphicsMode::Vga640x480, pc::GraphicsMode::Cga320x200}) {
    pc::HeadlessBackend io[2];
    pc::Machine parts, whole;
    parts.Io = &io[0];
    whole.Io = &io[1];
    whole.PaintsWhole = true;
    const auto both = [&](auto&& step) {
      step(parts);
      step(whole);
    };
    both([&](pc::Machine& m) {
      pc::SetTextMode(m);
      pc::StartGraphics(m, mode);
      pc::SetWindow(m, 1, 1, 40, 6);
    });
    int step = 0;
    for (const Before before :
         {Before::Nothing, Before::Nothing, Before::Fill, Before::Line, Before::Pixel, Before::Text,
          Before::Scroll, Before::Nothing, Before::FillThenScroll, Before::Clear, Before::Colour,
          Before::Background, Before::Mode, Before::Nothing}) {
      ++step;
      both([&](pc::Machine& m) {
        switch (before) {
          case Before::Nothing:
            break;
          case Before::Fill:
            pc::FillRectangle(m, 10, 3, 60, 20, 5);
            break;
          case Before::Line:
            pc::SetDrawColour(m, 6);
            pc::DrawLine(m, 0, 0, 200, 40);
            break;
          case Before::Pixel:
            pc::PutPixel(m, 33, 17, 7);
            break;
          case Before::Text:
            pc::SetDrawColour(m, 3);
            pc::DrawText(m, 13, 11, "ECRIT");
            break;
          case Before::Scroll:
            pc::GotoCell(m, 1, 6);
            pc::NewLine(m);
            break;
          case Before::FillThenScroll:  // the drawn-over row moves up
            pc::FillRectangle(m, 0, 2 * m.Screen.CellHeight, 100, 3 * m.Screen.CellHeight - 1, 4);
            pc::GotoCell(m, 1, 6);
            pc::NewLine(m);
            break;
          case Before::Clear:
            pc::ClearWindow(m);
            break;
          case Before::Colour:
            pc::SetTextColour(m, 12);
            break;
          case Before::Background:
            pc::SetTextBackground(m, 1);
            break;
          case Before::Mode:
            pc::LeaveGraphics(m);
            pc::StartGraphics(m, mode);
            break;
        }
        // Rows 2 to 5 hold the same line at every step.
        for (int row = 2; row <= 5; ++row) {
          pc::GotoCell(m, 1, row);
          pc::WriteText(m, "PERIODE : 1990-1994");
        }
      });
      ASSERT_EQ(parts.Screen.Pixels, whole.Screen.Pixels) << "step " << step;
    }
  }
}
