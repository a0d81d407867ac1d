// The screen's text for a screen reader: the rows the picture shows, in
// UTF-8, without the blanks and the rules that only lay the screen out.

#include <gtest/gtest.h>

#include <string>

#include "common/cp437.h"
#include "platform/frame.h"
#include "platform/headless.h"
#include "platform/machine.h"

namespace {

struct ReaderTextTest : ::testing::Test {
  pc::HeadlessBackend Keys;
  pc::Machine M;
  ReaderTextTest() {
    M.Io = &Keys;
    pc::SetTextMode(M);
  }
  // Writes UTF-8 text at an absolute cell.
  void Put(int column, int row, const std::string& utf8) {
    pc::GotoCell(M, column, row);
    pc::WriteText(M, pop::Cp437(utf8));
  }
};

TEST_F(ReaderTextTest, AnEmptyScreenHasNoText) {
  EXPECT_EQ(pc::ScreenReaderText(M), "");
  ASSERT_TRUE(pc::StartGraphics(M, pc::GraphicsMode::Vga640x480));
  EXPECT_EQ(pc::ScreenReaderText(M), "");
}

// Rows in reading order, blanks at their ends and between words made one,
// the empty rows at the top and the bottom left out and a run of them
// between two rows of text made one empty line; code page 437 in UTF-8.
TEST_F(ReaderTextTest, TheRowsOfTextInReadingOrder) {
  Put(10, 3, "PAYS : MONDE (1990)      PYR=Propor.   ");
  Put(1, 4, "Fécondité");
  Put(70, 4, "fin");
  Put(5, 8, "Espérance de vie : 64.0");
  Put(1, 9, "   ");
  Put(3, 25, "Appuyez sur une touche");
  EXPECT_EQ(pc::ScreenReaderText(M),
            "PAYS : MONDE (1990) PYR=Propor.\n"
            "Fécondité fin\n"
            "\n"
            "Espérance de vie : 64.0\n"
            "\n"
            "Appuyez sur une touche");
}

// Rules, frames and fillers are left out; signs that belong to the words
// stay, and so does a pair of one sign.
TEST_F(ReaderTextTest, RulesAndFillersAreLeftOut) {
  struct Case {
    const char* Row;
    const char* Read;
  };
  const Case cases[] = {
      {"************* POPULOKINETOSCOPE *************", "POPULOKINETOSCOPE"},
      {"**********Projection sans migrations*********", "Projection sans migrations"},
      {"FIN........................", "FIN"},
      {"■■■■■■■■■■■■■■■■■■■■", ""},
      {"«                              »", ""},
      {"«  Programme de projections  »", "« Programme de projections »"},
      {"continuer ...", "continuer"},
      {"Durée (en années) ? 50", "Durée (en années) ? 50"},
      {"<20ans(%):38.0   >65ans(%): 6.5", "<20ans(%):38.0 >65ans(%): 6.5"},
      {"TX=-0.25 .. 2,1", "TX=-0.25 .. 2,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Row);
    pc::SetTextMode(M);
    Put(1, 1, "A");
    Put(5, 12, c.Row);
    std::string expected = "A";
    if (*c.Read != '\0') {
      expected += "\n\n";
      expected += c.Read;
    }
    EXPECT_EQ(pc::ScreenReaderText(M), expected);
  }
}

// The graphics screens: the console's text written over the picture is read,
// what is drawn as pixels is not; the 320 x 200 screen shows 40 columns, and
// the hidden cells' echo reads where it is shown.
TEST_F(ReaderTextTest, GraphicsScreensReadTheirTextAsShown) {
  ASSERT_TRUE(pc::StartGraphics(M, pc::GraphicsMode::Vga640x480));
  Put(1, 7, "ANNEE : 2005        POPULATION (millions):  6376.011");
  pc::DrawText(M, 200, 300, "PYRAMIDE DES AGES");
  pc::FillRectangle(M, 0, 320, 300, 400, 9);
  Put(50, 25, "TGF=100.2");
  EXPECT_EQ(pc::ScreenReaderText(M), "ANNEE : 2005 POPULATION (millions): 6376.011\n\nTGF=100.2");

  ASSERT_TRUE(pc::StartGraphics(M, pc::GraphicsMode::Cga320x200));
  Put(1, 2, "Fertility? ");
  Put(35, 2, "12345678");  // columns 41 and 42 are past the right edge
  EXPECT_EQ(pc::ScreenReaderText(M), "Fertility? 123456");
  pc::ShowOverlay(
      M,
      pc::CellOverlay{
          .Shown = true, .Row = 2, .SourceColumn = 41, .TargetColumn = 39, .Count = 2, .Ink = 2});
  EXPECT_EQ(pc::ScreenReaderText(M), "Fertility? 123478");
}

}  // namespace
