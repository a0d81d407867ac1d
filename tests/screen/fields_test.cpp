#include "screen/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "screen_fixture.h"

namespace screentest {
namespace {

using pc::MakeAttr;

TEST(ParseRealTest, AcceptsTheNumberSyntaxOnly) {
  struct Case {
    std::string text;
    int status;
    double value;
  };
  const Case cases[] = {
      {"12,5", 0, 12.5},
      {"12.5", 0, 12.5},
      {"  7", 0, 7},
      {"7 ", 1, 0},
      {"   ", 1, 0},
      {"", 0, 0},
      {"2E1", 0, 20},
      {"5e-1", 0, 0.5},
      {"-1.5e+2", 0, -150},
      {"+.5", 0, 0.5},
      {"3.", 0, 3},
      {".", 0, 0},
      {"-", 1, 0},
      {"+", 1, 0},
      {"e5", 1, 0},
      {"1e", 1, 0},
      {"1e+", 1, 0},
      {"1.2.3", 1, 0},
      {"1,2,3", 1, 0},
      {"\t7", 1, 0},  // only code 32 counts as a leading blank
      {"- 7", 1, 0},
      {"7x", 1, 0},
      {"1e400", 1, 0},
      {"-1e400", 1, 0},
      {"1.7976931348623159e308", 1, 0},
      {"123456789012345678901234567890", 0, 1.2345678901234568e29},
      {"1e-400", 0, 0},  // too small to hold is zero, not an error
      {"0e99999", 0, 0},
      {"0.000001e-320", 0, 0},
      // Only the first 79 characters count.
      {std::string(78, ' ') + "7x", 0, 7},
      {std::string(79, ' ') + "7", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.text + "]");
    double value = -99;
    int status = -1;
    pop::ParseReal(c.text, value, status);
    EXPECT_EQ(status, c.status);
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

TEST(ParseIntegerTest, SixteenBitsWithoutAPointOrComma) {
  struct Case {
    std::string text;
    int status;
    int value;  // -99 is the value left unchanged
  };
  const Case cases[] = {
      {"12", 0, 12},
      {"  7", 0, 7},
      {"7 ", 1, -99},
      {"   ", 1, -99},
      {"", 0, 0},
      {"12,5", 1, -99},
      {"12.5", 1, -99},
      {"1.", 1, -99},
      {"2E1", 0, 20},
      {"5e-1", 0, 0},
      {"-5e-1", 0, 0},
      {"-15e-1", 0, -1},  // truncated toward zero
      {"32767", 0, 32767},
      {"-32768", 0, -32768},
      {"32768", 1, -99},
      {"-32769", 1, -99},
      {"1e400", 1, -99},
      {"+40", 0, 40},
      {std::string(78, ' ') + "5,", 0, 5},  // the comma lies beyond the 79th character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.text + "]");
    std::int16_t value = -99;
    int status = -1;
    pop::ParseInteger(c.text, value, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(value, c.value);
  }
}

TEST(IsLowerLetterTest, OnlyAToZ) {
  EXPECT_TRUE(pop::IsLowerLetter('a'));
  EXPECT_TRUE(pop::IsLowerLetter('z'));
  EXPECT_FALSE(pop::IsLowerLetter('A'));
  EXPECT_FALSE(pop::IsLowerLetter('`'));
  EXPECT_FALSE(pop::IsLowerLetter('{'));
  EXPECT_FALSE(pop::IsLowerLetter(0x82));  // é
}

class FieldTest : public ScreenTest {
 protected:
  // Writes a prompt as the dialogues do: the field then reads at the cursor.
  void Prompt(int column, int row, const std::string& text) {
    pop::WriteAt(kit, column, row, text);
  }
  bool Marked(int column, int row) const { return Chars(column, row, 6) == "ERREUR"; }
  bool ErrorColumnsBlank(int column, int row) const {
    for (int c = column; c < column + 9; ++c) {
      const std::uint8_t ch = machine.Text.At(c, row).Char;
      if (ch != 0 && ch != ' ') return false;
    }
    return true;
  }
};

TEST_F(FieldTest, ReadIntegerMarksARejectedAnswerAndClearsItAfterAnAcceptedOne) {
  Prompt(1, 11, "- DUREE : ");
  keys.PushKeys("12,5\r");
  EXPECT_EQ(pop::ReadInteger(kit, 1, 11), std::nullopt);
  EXPECT_TRUE(Marked(71, 11));
  EXPECT_EQ(pc::CursorColumn(machine), 1);
  EXPECT_EQ(pc::CursorRow(machine), 11);

  Prompt(1, 11, "- DUREE : ");
  keys.PushKeys("40\r");
  EXPECT_EQ(pop::ReadInteger(kit, 1, 11), std::optional<std::int16_t>(40));
  EXPECT_EQ(Chars(1, 11, 12), "- DUREE : 40");
  EXPECT_TRUE(ErrorColumnsBlank(70, 11));
}

TEST_F(FieldTest, ReadIntegerEmptyLineIsZero) {
  keys.PushKeys("\r");
  EXPECT_EQ(pop::ReadInteger(kit, 1, 11), std::optional<std::int16_t>(0));
}

TEST_F(FieldTest, LetterChoices) {
  struct Case {
    const char* name;
    std::string keys;
    int status;
    char letter;       // the answer when accepted
    std::string echo;  // what stands after the prompt
  };
  const Case cases[] = {
      {"lower case is taken as upper", "c\r", 0, 'C', "c"},
      {"the other letter", "V\r", 0, 'V', "V"},
      {"Enter alone: default, no echo", "\r", 0, 'C', std::string(1, '\0')},
      {"the rest of the line is dropped", "vxyz\r", 0, 'V', "vxyz"},
      {"the first key decides", "xc\r", 1, '?', ""},
      {"a wrong letter", "a\r", 1, '?', ""},
      {"an arrow arrives folded and is wrong", std::string("\0\x48\r", 3), 1, '?', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pop::SetColours(kit, 15, 0, true);
    pop::ShowError(kit, 1, 13);  // an earlier mark, to be cleared by an accepted answer
    Prompt(1, 13, "- MORTALITE : ");
    keys.PushKeys(c.keys);
    const std::optional<char> letter = pop::ReadLetterChoice(
        kit, {.Column = 1, .Row = 13, .ErrorColumn = 70, .Other = 'V', .Default = 'C'});
    EXPECT_TRUE(keys.QueueEmpty());
    EXPECT_EQ(letter.has_value(), c.status == 0);
    if (letter) {
      EXPECT_EQ(*letter, c.letter);
    }
    if (c.status == 0) {
      EXPECT_EQ(Chars(15, 13, static_cast<int>(c.echo.size())), c.echo);
      EXPECT_TRUE(ErrorColumnsBlank(70, 13));
      if (c.keys == "\r") {
        EXPECT_EQ(pc::CursorColumn(machine), 15);
        EXPECT_EQ(pc::CursorRow(machine), 13);
      }
    } else {
      EXPECT_TRUE(Marked(71, 13));
      EXPECT_EQ(machine.Text.At(1, 13).Char, 0);  // the prompt was blanked again
      EXPECT_EQ(pc::CursorColumn(machine), 1);
    }
  }
}

// A field of three letters takes each of them in either case and Enter as
// its default; any other key, an extended one too, is marked "ERREUR".
TEST_F(FieldTest, LetterChoiceWithAThirdLetter) {
  struct Case {
    const char* name;
    std::string keys;
    std::optional<char> letter;  // nullopt: refused
  };
  const Case cases[] = {
      {"the third letter", "O\r", 'O'},
      {"the third letter in lower case", "o\r", 'O'},
      {"the other letter", "v\r", 'V'},
      {"Enter alone: the default", "\r", 'C'},
      {"a letter of none of the three", "u\r", std::nullopt},
      {"an arrow arrives folded and is wrong", std::string("\0\x48\r", 3), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pop::ShowError(kit, 1, 13);  // an earlier mark, to be cleared by an accepted answer
    Prompt(1, 13, "- MORTALITE : ");
    keys.PushKeys(c.keys);
    EXPECT_EQ(pop::ReadLetterChoice(kit, {.Column = 1,
                                          .Row = 13,
                                          .ErrorColumn = 70,
                                          .Other = 'V',
                                          .Default = 'C',
                                          .Third = 'O'}),
              c.letter);
    EXPECT_TRUE(keys.QueueEmpty());
    if (c.letter) {
      EXPECT_TRUE(ErrorColumnsBlank(70, 13));
    } else {
      EXPECT_TRUE(Marked(71, 13));
    }
  }
}

TEST_F(FieldTest, LetterChoiceHonoursItsErrorColumn) {
  pop::ShowError(kit, 1, 1);  // mark in 71..76
  pop::WriteAt(kit, 45, 1, "ERREUR");
  Prompt(1, 1, "Accelerer ? ");
  keys.PushKeys("\r");
  EXPECT_EQ(pop::ReadLetterChoice(
                kit, {.Column = 1, .Row = 1, .ErrorColumn = 45, .Other = 'A', .Default = 'R'}),
            std::optional<char>('R'));
  EXPECT_TRUE(ErrorColumnsBlank(45, 1));
  EXPECT_TRUE(Marked(71, 1));  // only the nine cells from the error column
}

TEST_F(FieldTest, RealFieldsAndWhatAnEmptyAnswerMeans) {
  using pop::EmptyAnswer;
  struct Case {
    const char* name;
    std::string line;
    double lo, hi;
    EmptyAnswer empty;
    std::optional<double> answer;  // nullopt: refused
  };
  const Case cases[] = {
      {"low bound", "20", 20, 99, EmptyAnswer::TakesTheDefault, 20},
      {"high bound", "99", 20, 99, EmptyAnswer::TakesTheDefault, 99},
      {"decimal comma", "70,5", 20, 99, EmptyAnswer::TakesTheDefault, 70.5},
      {"below", "19.99", 20, 99, EmptyAnswer::TakesTheDefault, std::nullopt},
      {"above", "99.01", 20, 99, EmptyAnswer::TakesTheDefault, std::nullopt},
      {"malformed", "abc", 20, 99, EmptyAnswer::TakesTheDefault, std::nullopt},
      {"empty: the default, even out of range", "", 20, 99, EmptyAnswer::TakesTheDefault, 5},
      {"negative bounds", "-2", -2, 4, EmptyAnswer::TakesTheDefault, -2},
      {"required and empty", "", 20, 99, EmptyAnswer::IsRefused, std::nullopt},
      {"required and given", "25", 20, 99, EmptyAnswer::IsRefused, 25},
      {"crisis field: empty is 0", "", 0, 100, EmptyAnswer::ReadsAsZero, 0},
      {"empty is 0, then out of range", "", 20, 99, EmptyAnswer::ReadsAsZero, std::nullopt},
      {"above, empty as zero", "100.5", 0, 100, EmptyAnswer::ReadsAsZero, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pop::ShowError(kit, 3, 14);
    Prompt(3, 14, "- ESPERANCE : ");
    keys.PushKeys(c.line + "\r");
    const std::optional<double> answer = pop::ReadReal(
        kit, {.Column = 3, .Row = 14, .Lo = c.lo, .Hi = c.hi, .Empty = c.empty, .Default = 5});
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Marked(73, 14), !c.answer);
    EXPECT_EQ(machine.Text.At(3, 14).Char, !c.answer ? 0 : '-');
    if (c.answer) {
      EXPECT_TRUE(ErrorColumnsBlank(70, 14));
    }
  }
}

// An accepted answer that reaches the columns of the mark (70 to 78) stays as
// it was echoed; the mark of the wrong try before it is removed all the same.
TEST_F(FieldTest, AcceptedAnswerStaysWholeWhereTheMarkWas) {
  enum class Field { Integer, Real, RealRequired };
  struct Case {
    const char* name;
    Field field;
    int windowRight, windowBottom;  // the window from (1, 1)
    int column, row;                // prompt cell, given to the field
    int promptLength;
    std::string answer;
  };
  const Case cases[] = {
      {"integer up to 70", Field::Integer, 80, 25, 1, 11, 66, "1000"},
      {"integer ending before 70", Field::Integer, 80, 25, 1, 11, 66, "40"},
      {"integer past 78", Field::Integer, 80, 25, 1, 11, 66, "0000000000050"},
      {"real over 70", Field::Real, 80, 25, 3, 18, 66, "2,55"},
      {"real wrapping onto the next row", Field::Real, 80, 25, 3, 18, 66, "2.1000000000000000000"},
      {"required real", Field::RealRequired, 80, 25, 3, 20, 61, "2.12345"},
      {"integer in a window of 6 rows", Field::Integer, 80, 6, 1, 4, 35,
       "0000000000000000000000000000000000050"},
      {"integer in a window of 60 columns", Field::Integer, 60, 12, 1, 4, 35,
       "0000000000000000000000000000000000050"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::SetTextMode(machine);
    pc::SetWindow(machine, 1, 1, c.windowRight, c.windowBottom);
    const std::string prompt(static_cast<size_t>(c.promptLength), '-');
    // Whether the field accepted its answer.
    const auto read = [&] {
      if (c.field == Field::Integer) return pop::ReadInteger(kit, c.column, c.row).has_value();
      return pop::ReadReal(kit, {.Column = c.column,
                                 .Row = c.row,
                                 .Lo = 0,
                                 .Hi = 10,
                                 .Empty = c.field == Field::Real ? pop::EmptyAnswer::TakesTheDefault
                                                                 : pop::EmptyAnswer::IsRefused,
                                 .Default = 0})
          .has_value();
    };
    Prompt(c.column, c.row, prompt);
    keys.PushKeys("x\r");
    ASSERT_FALSE(read());
    Prompt(c.column, c.row, prompt);
    keys.PushKeys(c.answer + "\r");
    ASSERT_TRUE(read());

    // The answer from the cell after the prompt, wrapping at the window's edge.
    std::string shown;
    int column = c.column + c.promptLength, row = c.row;
    for (size_t i = 0; i < c.answer.size(); ++i) {
      shown += static_cast<char>(machine.Text.At(column, row).Char);
      if (++column > c.windowRight) {
        column = 1;
        ++row;
      }
    }
    EXPECT_EQ(shown, c.answer);
    for (int r = 1; r <= c.windowBottom; ++r) {
      EXPECT_EQ(Chars(1, r, 80).find("ERREUR"), std::string::npos) << "row " << r;
    }
    // what follows the answer on its row, up to column 78, is blank
    if (row == c.row) {
      for (int col = column; col <= 78; ++col) {
        const std::uint8_t ch = machine.Text.At(col, row).Char;
        EXPECT_TRUE(ch == 0 || ch == ' ') << "column " << col;
      }
    }
  }
}

TEST_F(FieldTest, MarkIsLightRedAndColoursComeBack) {
  pop::SetColours(kit, 15, 1, false);
  Prompt(1, 17, "- OBJECTIF : ");
  keys.PushKeys("x\r");
  EXPECT_EQ(pop::ReadLetterChoice(
                kit, {.Column = 1, .Row = 17, .ErrorColumn = 70, .Other = 'T', .Default = 'F'}),
            std::nullopt);
  EXPECT_TRUE(AllAttr(1, 17, 76, MakeAttr(12, 0)));
  EXPECT_EQ(machine.Text.Attr, MakeAttr(15, 1));
}

}  // namespace
}  // namespace screentest
