// The texts of the screens made when compiled: the same code page 437 bytes
// as the conversion made at run time, and no more.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/cp437.h"

namespace {

struct Case {
  pop::ScreenText Made;  // when compiled
  std::string_view Utf8;
  std::string_view Bytes;  // expected, code page 437
};

// Accented letters of both languages, the guillemets, a box-drawing rule and
// a Greek letter, at the start, in the middle and at the end of a text.
const Case kCases[] = {
    {"", "", ""},
    {"FIN", "FIN", "FIN"},
    {"é", "é", "\x82"},
    {"Fécondité", "Fécondité",
     "F\x82"
     "condit\x82"},
    {"Amérique ", "Amérique ", "Am\x82rique "},
    {"«x»", "«x»", "\xAEx\xAF"},
    {"ÉTÉ àçôû", "ÉTÉ àçôû", "\x90T\x90 \x85\x87\x93\x96"},
    {"──┼", "──┼", "\xC4\xC4\xC5"},
    {"α = 0", "α = 0", "\xE0 = 0"},
};

TEST(ScreenText, HoldsTheBytesOfTheRunTimeConversion) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.Utf8));
    EXPECT_EQ(c.Made.View(), c.Bytes);
    EXPECT_EQ(c.Made.View(), pop::Cp437(c.Utf8));
    EXPECT_EQ(c.Made.Size, c.Bytes.size());
    EXPECT_EQ(c.Made.empty(), c.Bytes.empty());
  }
}

TEST(ScreenText, JoinsStringsOnEitherSide) {
  const pop::ScreenText label = "Année ";
  EXPECT_EQ(label + std::string("2020"),
            "Ann\x82"
            "e 2020");
  EXPECT_EQ(std::string("> ") + label,
            "> Ann\x82"
            "e ");
  std::string line = "x";
  line += label;
  EXPECT_EQ(line,
            "xAnn\x82"
            "e ");
}

// A full row of 80 cells fits; the bytes are those of the row.
TEST(ScreenText, AFullRowFits) {
  constexpr pop::ScreenText row =
      "éééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééé";
  static_assert(row.Size == pop::ScreenText::Capacity);
  EXPECT_EQ(row.View(), std::string(80, '\x82'));
}

}  // namespace
