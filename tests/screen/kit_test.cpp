#include "screen/kit.h"

#include <gtest/gtest.h>

#include <string>

#include "screen_fixture.h"

namespace screentest {
namespace {

using pc::MakeAttr;
using KitTest = ScreenTest;

TEST_F(KitTest, StartUpIsWhiteOnBlackWithTheCursorShapeKept) {
  pc::Machine other;
  RecordingBackend otherKeys;
  other.Io = &otherKeys;
  pc::SetTextMode(other);
  pc::SetTextColour(other, 4);
  pc::WriteText(other, "old");
  pc::SetCursorShape(other, 6, 7);
  pop::Kit fresh;
  pop::StartKit(fresh, other, pop::KitWordsOf(pop::TextsOf(pop::Language::French)));

  EXPECT_EQ(fresh.Foreground, 15);
  EXPECT_EQ(fresh.Background, 0);
  EXPECT_EQ(other.Text.Attr, MakeAttr(15, 0));
  EXPECT_EQ(other.Text.At(1, 1).Char, ' ');
  EXPECT_TRUE(fresh.CursorVisible);
  EXPECT_TRUE(pc::CursorShown(other));

  pop::HideCursor(fresh);
  EXPECT_FALSE(pc::CursorShown(other));
  EXPECT_FALSE(fresh.CursorVisible);
  pop::ShowCursor(fresh);
  EXPECT_EQ(other.Text.CursorStartLine, 6);
  EXPECT_EQ(other.Text.CursorEndLine, 7);
}

TEST_F(KitTest, SecondPushOverwritesTheSavedPair) {
  pop::SetColours(kit, 7, 1, false);
  pop::PushColours(kit, 2, 3, false);
  pop::PushColours(kit, 4, 5, false);
  pop::PopColours(kit, false);
  EXPECT_EQ(kit.Foreground, 2);
  EXPECT_EQ(kit.Background, 3);
  EXPECT_EQ(machine.Text.Attr, MakeAttr(2, 3));
  // The saved pair is kept by a pop.
  pop::SetColours(kit, 9, 0, false);
  pop::PopColours(kit, false);
  EXPECT_EQ(machine.Text.Attr, MakeAttr(2, 3));
}

TEST_F(KitTest, SetColoursWithClearFillsTheWindowAndHomesTheCursor) {
  pop::WriteAt(kit, 10, 10, "x");
  pop::SetColours(kit, 14, 1, true);
  EXPECT_TRUE(ScreenEmpty(MakeAttr(14, 1)));
  EXPECT_EQ(pc::CursorColumn(machine), 1);
  EXPECT_EQ(pc::CursorRow(machine), 1);
}

TEST_F(KitTest, ReverseColoursDropsTheBrightBitOfTheNewBackground) {
  pop::SetColours(kit, 14, 10, false);
  EXPECT_EQ(machine.Text.Attr, MakeAttr(14, 2));
  pop::ReverseColours(kit);
  EXPECT_EQ(machine.Text.Attr, MakeAttr(10, 6));  // LightGreen on Brown
  EXPECT_EQ(kit.Foreground, 14);
  EXPECT_EQ(kit.Background, 10);
  pop::NormalColours(kit);
  EXPECT_EQ(machine.Text.Attr, MakeAttr(14, 2));
}

TEST_F(KitTest, WriteReversedAtRestoresTheNormalColours) {
  pop::SetColours(kit, 3, 0, false);
  pop::WriteReversedAt(kit, 5, 2, "ab");
  pop::WriteText(kit, "c");
  EXPECT_EQ(Chars(5, 2, 3), "abc");
  EXPECT_EQ(Attr(5, 2), MakeAttr(0, 3));
  EXPECT_EQ(Attr(6, 2), MakeAttr(0, 3));
  EXPECT_EQ(Attr(7, 2), MakeAttr(3, 0));
}

TEST_F(KitTest, TextsAreCutTo79Characters) {
  pop::WriteAt(kit, 1, 3, std::string(100, 'x'));
  EXPECT_EQ(Chars(1, 3, 79), std::string(79, 'x'));
  EXPECT_EQ(Chars(80, 3, 1), " ");
  EXPECT_EQ(Chars(1, 4, 1), " ");
  EXPECT_EQ(pc::CursorColumn(machine), 80);
  EXPECT_EQ(pc::CursorRow(machine), 3);
}

TEST_F(KitTest, WriteCentredTruncatesTheStartColumn) {
  struct Case {
    int left, right;
    std::string text;
    int start;
  };
  const Case cases[] = {
      {1, 10, "abcd", 3},  // 4.5 - 2 = 2.5 -> 2
      {1, 10, "abc", 4},   // 4.5 - 1.5 = 3
      {1, 80, std::string(43, 'p'), 19},
      {11, 20, "abcd", 13},
      {1, 80, std::string(79, 'w'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pop::SetColours(kit, 15, 0, true);
    pop::WriteCentred(kit, c.left, c.right, 7, c.text, false);
    EXPECT_EQ(Chars(c.start, 7, static_cast<int>(c.text.size())), c.text);
    if (c.start > 1) {
      EXPECT_EQ(Chars(c.start - 1, 7, 1), " ");
    }
    EXPECT_TRUE(AllAttr(c.start, 7, static_cast<int>(c.text.size()), MakeAttr(15, 0)));
  }
}

TEST_F(KitTest, WriteCentredOfATextWiderThanItsSpanLandsAtTheCursor) {
  // 10 + trunc(5 - 15) = 0: not a cell of the window, so the move is ignored.
  pop::GotoCell(kit, 5, 9);
  pop::WriteCentred(kit, 10, 20, 2, std::string(30, 'z'), false);
  EXPECT_EQ(Chars(5, 9, 30), std::string(30, 'z'));
  EXPECT_EQ(Chars(1, 2, 80), std::string(80, ' '));
}

TEST_F(KitTest, RunsOfOneCharacter) {
  pop::GotoCell(kit, 3, 3);
  pop::WriteRun(kit, 10, 10, 0, '*');
  pop::WriteColumnRun(kit, 20, 20, 0, '*');
  pop::ClearRun(kit, 30, 20, 0);
  EXPECT_TRUE(ScreenEmpty(MakeAttr(15, 0)));

  pop::WriteRun(kit, 78, 2, 5, '*');  // wraps like any other output
  EXPECT_EQ(Chars(78, 2, 3), "***");
  EXPECT_EQ(Chars(1, 3, 3), "** ");

  // The cursor is moved to every cell, so a run in column 80 never wraps.
  pop::WriteColumnRun(kit, 80, 5, 3, 175);
  for (int row = 5; row <= 7; ++row) EXPECT_EQ(machine.Text.At(80, row).Char, 175);
  EXPECT_EQ(Chars(1, 6, 1), " ");
  EXPECT_EQ(Chars(1, 7, 1), " ");

  pop::WriteAt(kit, 1, 12, "abcdef");
  pop::ClearRun(kit, 2, 12, 3);
  EXPECT_EQ(Chars(1, 12, 6), "a   ef");
}

TEST_F(KitTest, NewLinesMoveDownRows) {
  pop::GotoCell(kit, 10, 3);
  pop::NewLines(kit, 0);
  EXPECT_EQ(pc::CursorRow(machine), 3);
  pop::NewLines(kit, 2);
  EXPECT_EQ(pc::CursorRow(machine), 5);
  EXPECT_EQ(pc::CursorColumn(machine), 1);
}

TEST_F(KitTest, ShowErrorAtColumnOneBlanksTheLineAndMarksIt) {
  pop::SetColours(kit, 14, 1, false);
  pop::WriteAt(kit, 1, 11, std::string(79, 'x'));
  pop::ShowError(kit, 1, 11);

  for (int c = 1; c <= 70; ++c) EXPECT_EQ(machine.Text.At(c, 11).Char, 0) << c;
  EXPECT_EQ(Chars(71, 11, 6), "ERREUR");
  EXPECT_TRUE(AllAttr(1, 11, 76, MakeAttr(12, 0)));
  EXPECT_EQ(Chars(77, 11, 3), "xxx");
  EXPECT_EQ(Attr(77, 11), MakeAttr(14, 1));
  EXPECT_EQ(pc::CursorColumn(machine), 1);
  EXPECT_EQ(pc::CursorRow(machine), 11);
  EXPECT_EQ(kit.Foreground, 14);
  EXPECT_EQ(kit.Background, 1);
  EXPECT_EQ(machine.Text.Attr, MakeAttr(14, 1));
}

TEST_F(KitTest, ShowErrorBlanksContinueOnTheNextRowOfTheWindow) {
  pop::ShowError(kit, 20, 11);  // 61 cells on row 11, 9 on row 12
  EXPECT_EQ(machine.Text.At(80, 11).Char, 0);
  EXPECT_EQ(Attr(80, 11), MakeAttr(12, 0));
  EXPECT_EQ(machine.Text.At(9, 12).Char, 0);
  EXPECT_EQ(Attr(9, 12), MakeAttr(12, 0));
  EXPECT_EQ(Chars(10, 12, 6), "ERREUR");
  EXPECT_EQ(pc::CursorColumn(machine), 20);
  EXPECT_EQ(pc::CursorRow(machine), 11);
}

TEST_F(KitTest, ShowErrorOutsideTheWindowMarksAtTheCursor) {
  pc::SetWindow(machine, 1, 1, 40, 10);
  pop::GotoCell(kit, 2, 2);
  pop::ShowError(kit, 50, 3);
  // 39 cells on row 2 (columns 2..40), 31 on row 3, then the mark.
  EXPECT_EQ(Attr(2, 2), MakeAttr(12, 0));
  EXPECT_EQ(Attr(40, 2), MakeAttr(12, 0));
  EXPECT_EQ(Attr(41, 2), MakeAttr(15, 0));
  EXPECT_EQ(Chars(32, 3, 6), "ERREUR");
  // The move back to (50, 3) is ignored too.
  EXPECT_EQ(pc::CursorColumn(machine), 38);
  EXPECT_EQ(pc::CursorRow(machine), 3);
}

TEST_F(KitTest, ClearErrorBlanksNineCellsInTheCurrentColours) {
  pop::ShowError(kit, 1, 11);
  pop::SetColours(kit, 15, 1, false);
  pop::WriteAt(kit, 79, 11, "y");
  pop::ClearError(kit, 70, 11);
  for (int c = 70; c <= 78; ++c) EXPECT_EQ(machine.Text.At(c, 11).Char, 0) << c;
  EXPECT_TRUE(AllAttr(70, 11, 9, MakeAttr(15, 1)));
  EXPECT_EQ(Chars(79, 11, 1), "y");
}

// A mark past the right edge of the 320 x 200 screen is echoed in its last
// columns, in magenta, and only where it lies wholly past the edge on one
// row and those columns are blank; ClearError ends the echo.
TEST_F(KitTest, AHiddenErrorMarkIsEchoedInTheLastVisibleColumns) {
  ASSERT_TRUE(pc::StartGraphics(machine, pc::GraphicsMode::Cga320x200));
  pop::ShowError(kit, 1, 11);
  const pc::CellOverlay& shown = machine.Screen.Overlay;
  ASSERT_TRUE(shown.Shown);
  EXPECT_EQ(shown.Row, 11);
  EXPECT_EQ(shown.SourceColumn, 71);
  EXPECT_EQ(shown.TargetColumn, 35);
  EXPECT_EQ(shown.Count, 6);
  EXPECT_EQ(shown.Ink, 2);
  pop::ClearError(kit, 70, 11);
  EXPECT_FALSE(machine.Screen.Overlay.Shown);

  struct Case {
    const char* Name;
    int Column, Row, Count;
    bool Shown;
  };
  const Case cases[] = {
      {"wholly hidden", 71, 5, 6, true},
      {"partly visible", 38, 5, 6, false},
      {"past the window's edge", 78, 5, 6, false},
      {"more cells than the screen shows", 41, 5, 41, false},
      {"the last columns not blank", 71, 6, 6, false},
      {"a row past the window", 71, 26, 6, false},
  };
  pop::WriteAt(kit, 40, 6, "x");
  for (const Case& c : cases) {
    pop::EchoHiddenCells(kit, c.Column, c.Row, c.Count);
    EXPECT_EQ(machine.Screen.Overlay.Shown, c.Shown) << c.Name;
  }
  pop::DropCellEcho(kit);
  EXPECT_FALSE(machine.Screen.Overlay.Shown);

  // The 640 x 480 screen shows all 80 columns.
  ASSERT_TRUE(pc::StartGraphics(machine, pc::GraphicsMode::Vga640x480));
  pop::ShowError(kit, 1, 11);
  EXPECT_FALSE(machine.Screen.Overlay.Shown);
}

TEST_F(KitTest, ReadKeyCodeFoldsSixExtendedKeys) {
  struct Case {
    bool extended;
    std::uint8_t code;
    std::uint8_t folded;
  };
  const Case cases[] = {
      {true, 71, pop::KeyHome},
      {true, 72, pop::KeyUp},
      {true, 75, pop::KeyLeft},
      {true, 77, pop::KeyRight},
      {true, 79, pop::KeyEnd},
      {true, 80, pop::KeyDown},
      {true, 59, 0},  // F1
      {true, 73, 0},  // PgUp
      {false, 13, 13},
      {false, 'a', 'a'},
      {false, 161, 161},
  };
  for (const Case& c : cases) {
    if (c.extended) {
      keys.PushExtended(c.code);
    } else {
      keys.PushKey(c.code);
    }
  }
  for (const Case& c : cases) EXPECT_EQ(pop::ReadKeyCode(kit), c.folded) << int(c.code);
  EXPECT_TRUE(keys.QueueEmpty());
}

TEST_F(KitTest, PressAnyKeyShowsItsLineReversedAndHidesTheCursor) {
  keys.PushKey('x');
  pop::PressAnyKey(kit);
  EXPECT_EQ(Chars(19, 25, 43), " Appuyez sur une touche pour continuer ... ");
  EXPECT_TRUE(AllAttr(19, 25, 43, MakeAttr(0, 7)));  // Black on LightGray
  EXPECT_EQ(Chars(18, 25, 1), " ");
  EXPECT_EQ(Attr(18, 25), MakeAttr(15, 0));
  EXPECT_EQ(Attr(62, 25), MakeAttr(15, 0));
  EXPECT_FALSE(pc::CursorShown(machine));
  EXPECT_FALSE(kit.CursorVisible);
  EXPECT_EQ(machine.Text.Attr, MakeAttr(15, 0));
  EXPECT_TRUE(keys.QueueEmpty());
}

// The platform is told of a wait for any key for those reads only: not for
// the reads of an answer, nor once the key is taken. An extended key read
// as any key is taken whole, both codes under the wait.
TEST_F(KitTest, OnlyTheWaitsForAnyKeyAwaitAnyKey) {
  keys.PushKeys("x");
  keys.PushKeys(std::string{'\0', 'H'});
  keys.PushKeys("o\r");
  pop::PressAnyKey(kit);
  EXPECT_EQ(pop::ReadAnyKeyCode(kit), pop::KeyUp);
  EXPECT_FALSE(machine.AnyKeyAwaited);
  EXPECT_EQ(pop::AskYesNo(kit, {.Column = 1,
                                .Row = 5,
                                .Colour = 15,
                                .Prompt = "Oui ou non ?",
                                .Enter = pop::EnterAnswers::Nothing}),
            pop::Answer::Yes);
  EXPECT_EQ(pop::ReadKeyCode(kit), pop::KeyEnter);
  EXPECT_EQ(keys.AnyKeySeen, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_FALSE(machine.AnyKeyAwaited);
}

TEST_F(KitTest, PressAnyKeyLeavesTheSecondCodeOfAnExtendedKey) {
  keys.PushExtended(72);  // Up
  pop::PressAnyKey(kit);
  EXPECT_EQ(pop::ReadKeyCode(kit), 'H');
}

TEST_F(KitTest, AskYesNoAnswers) {
  struct Case {
    const char* name;
    std::string keys;  // raw key codes; "\0" followed by a scan code is an extended key
    bool defaultAllowed, defaultYes;
    bool answer;
  };
  const Case cases[] = {
      {"Enter, default yes", "\r", true, true, true},
      {"Enter, default no", "\r", true, false, false},
      {"Enter without default is ignored", std::string("\r\ro"), false, false, true},
      {"lower o", "o", false, false, true},
      {"upper O", "O", true, false, true},
      {"lower n", "n", true, true, false},
      {"upper N", "N", false, false, false},
      {"other keys ignored", "xY1 N", false, true, false},
      {"an extended key is ignored whole (End is 0, 79)", std::string("\0\x4Fn", 3), false, false,
       false},
      {"Up then yes", std::string("\0\x48o", 3), false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pop::SetColours(kit, 15, 0, true);
    pop::WriteAt(kit, 1, 5, "keep");
    keys.PushKeys(c.keys);
    const std::size_t readsBefore = keys.Seen.size();
    const pop::EnterAnswers enter = !c.defaultAllowed ? pop::EnterAnswers::Nothing
                                    : c.defaultYes    ? pop::EnterAnswers::Yes
                                                      : pop::EnterAnswers::No;
    const bool answer =
        pop::Answer::Yes ==
        pop::AskYesNo(
            kit, {.Column = 5, .Row = 5, .Colour = 13, .Prompt = "On termine ? ", .Enter = enter});
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(keys.QueueEmpty());
    // The prompt is on the screen while waiting, the cursor after it, no echo.
    const pc::Console& waiting = keys.Seen[readsBefore];
    EXPECT_EQ(Chars(waiting, 5, 5, 13), "On termine ? ");
    EXPECT_EQ(Chars(waiting, 18, 5, 1), " ");
    EXPECT_EQ(waiting.CursorColumn, 18);
    EXPECT_EQ(waiting.CursorRow, 5);
    // Then it is erased with blanks; the rest of the row stays.
    EXPECT_EQ(Chars(1, 5, 20), "keep" + std::string(16, ' '));
  }
}

TEST_F(KitTest, WriteColouredAtUsesTheColourOnlyOnAMonochromeDisplay) {
  struct Case {
    bool monochrome;
    std::uint8_t colour;
    std::uint8_t attr;
  };
  const Case cases[] = {
      {false, 13, MakeAttr(15, 1)},
      {true, 13, MakeAttr(13, 1)},
      {true, 1, MakeAttr(15, 1)},  // the colour of the background is never used
  };
  for (const Case& c : cases) {
    machine.Text.Monochrome = c.monochrome;
    EXPECT_EQ(pop::IsMonochrome(kit), c.monochrome);
    pop::SetColours(kit, 15, 1, true);
    pop::WriteColouredAt(kit, 3, 3, c.colour, "Texte");
    pop::WriteText(kit, "!");
    EXPECT_EQ(Chars(3, 3, 6), "Texte!");
    EXPECT_TRUE(AllAttr(3, 3, 5, c.attr));
    EXPECT_EQ(Attr(8, 3), MakeAttr(15, 1));  // the console is back at Foreground
  }
}

TEST(RangeTest, BothBoundsAreIncluded) {
  struct Case {
    int lo, hi, value;
    bool inside;
  };
  const Case cases[] = {{0, 50, 50, true},
                        {0, 50, 0, true},
                        {0, 50, 51, false},
                        {0, 50, -1, false},
                        {-32768, 32767, -32768, true},
                        {5, 4, 5, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(pop::InRange(c.lo, c.hi, c.value), c.inside) << c.value;
  }
  EXPECT_TRUE(pop::InRangeReal(20, 99, 20));
  EXPECT_TRUE(pop::InRangeReal(20, 99, 99));
  EXPECT_FALSE(pop::InRangeReal(20, 99, 19.99));
  EXPECT_FALSE(pop::InRangeReal(20, 99, 99.01));
}

// The answer letters are the language's: Y/N in English, where O does
// nothing, and O/N in French, where Y does nothing.
TEST_F(KitTest, AskYesNoTakesTheLanguagesLetters) {
  struct Case {
    pop::Language Language;
    std::string Keys;
    bool Answer;
  };
  const Case cases[] = {
      {pop::Language::English, "y", true},     {pop::Language::English, "Y", true},
      {pop::Language::English, "oOn", false},  {pop::Language::English, "oy", true},
      {pop::Language::English, "\r\ry", true}, {pop::Language::French, "yYo", true},
      {pop::Language::French, "yN", false},    {pop::Language::French, "O", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    pop::StartKit(kit, machine, pop::KitWordsOf(pop::TextsOf(c.Language)));
    keys.PushKeys(c.Keys);
    EXPECT_EQ(pop::AskYesNo(kit, {.Column = 5,
                                  .Row = 5,
                                  .Colour = 13,
                                  .Prompt = "? ",
                                  .Enter = pop::EnterAnswers::Nothing}),
              c.Answer ? pop::Answer::Yes : pop::Answer::No);
    EXPECT_TRUE(keys.QueueEmpty());
  }
}

}  // namespace
}  // namespace screentest
