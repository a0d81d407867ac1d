#include "common/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct RealCase {
  double Value;
  int Width;
  int Decimals;
  const char* Expected;
};

// Shown in test names and failure messages instead of the raw bytes.
void PrintTo(const RealCase& c, std::ostream* out) {
  *out << c.Value << " in " << c.Width << "." << c.Decimals;
}

class FormatRealTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(FormatRealTest, WritesTheRoundedNumber) {
  const RealCase& c = GetParam();
  EXPECT_EQ(pop::FormatReal(c.Value, c.Width, c.Decimals), c.Expected)
      << "value " << c.Value << " width " << c.Width << " decimals " << c.Decimals;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatRealTest,
                         ::testing::Values(
                             // exact halves go away from zero (the C library would give "2")
                             RealCase{2.5, 1, 0, "3"}, RealCase{3.5, 1, 0, "4"},
                             RealCase{-2.5, 1, 0, "-3"}, RealCase{0.5, 1, 0, "1"},
                             RealCase{-0.5, 1, 0, "-1"}, RealCase{0.125, 1, 2, "0.13"},
                             RealCase{-0.125, 1, 2, "-0.13"}, RealCase{9.5, 1, 0, "10"},
                             RealCase{-99.995, 1, 2, "-100.00"}, RealCase{0.375, 1, 2, "0.38"},
                             RealCase{1.0625, 1, 3, "1.063"},
                             // decided on the binary value, not the decimal literal
                             RealCase{2.675, 1, 2, "2.67"}, RealCase{1.005, 1, 2, "1.00"},
                             RealCase{1.015, 1, 2, "1.01"}, RealCase{0.1, 1, 1, "0.1"},
                             RealCase{0.15, 1, 1, "0.1"},
                             // ordinary rounding and the sign of a negative that rounds to zero
                             RealCase{-0.001, 1, 2, "-0.00"}, RealCase{-0.5, 4, 2, "-0.50"},
                             RealCase{-0.0, 1, 2, "0.00"}, RealCase{0.0, 5, 1, "  0.0"},
                             RealCase{1.23456, 1, 4, "1.2346"}, RealCase{123.0, 8, 2, "  123.00"},
                             // widened when longer than the width
                             RealCase{12345.678, 3, 1, "12345.7"}, RealCase{-5.0, 0, 0, "-5"},
                             RealCase{1e20, 5, 1, "100000000000000000000.0"},
                             // negative decimals are taken as none
                             RealCase{7.5, 3, -1, "  8"},
                             // not numbers: written as a word, never a crash
                             RealCase{std::numeric_limits<double>::quiet_NaN(), 5, 2, "  NaN"},
                             RealCase{std::numeric_limits<double>::infinity(), 1, 2, "Inf"},
                             RealCase{-std::numeric_limits<double>::infinity(), 6, 2, "  -Inf"}));

TEST(FormatRealTest, HugeAndTinyValuesAreWrittenInFull) {
  EXPECT_EQ(pop::FormatReal(std::numeric_limits<double>::max(), 1, 0).size(), 309u);
  EXPECT_EQ(pop::FormatReal(std::numeric_limits<double>::denorm_min(), 1, 3), "0.000");
  EXPECT_EQ(pop::FormatReal(-std::numeric_limits<double>::denorm_min(), 1, 3), "-0.000");
}

TEST(FormatIntegerTest, WritesDecimal) {
  EXPECT_EQ(pop::FormatInteger(0), "0");
  EXPECT_EQ(pop::FormatInteger(-42), "-42");
  EXPECT_EQ(pop::FormatInteger(1234567890123LL), "1234567890123");
}

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double Value;
    long long Expected;
  };
  for (const Case& c :
       {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.5, 0}, Case{1.5, 2},
        Case{2.4999, 2}, Case{2.5001, 3}, Case{-0.7, -1}, Case{317.5, 318}, Case{0.0, 0}}) {
    EXPECT_EQ(pop::RoundHalfEven(c.Value), c.Expected) << c.Value;
  }
  EXPECT_EQ(pop::RoundHalfEven(std::nan("")), 0);
  EXPECT_EQ(pop::RoundHalfEven(1e300), std::numeric_limits<long long>::max());
  EXPECT_EQ(pop::RoundHalfEven(-1e300), std::numeric_limits<long long>::min());
}

TEST(ParseDecimalTest, ReadsAsFromCharsDoes) {
  // The standard library's reading is the reference; the browser build has
  // none for reals, so the two must agree on every edge: rounding, the
  // subnormals, overflow and complete underflow.
  for (const char* text :
       {"0.0", "2.675", "-12.5", "0.1e1", "1.0E+3", "1.7976931348623157e308",
        "1.7976931348623159e308", "1.0e400", "1.0e-310", "4.9e-324", "2.5e-324", "2.4e-324",
        "1.0e-400", "0.0e99999", "1.0e-99999", "123456789012345678901234567890.5"}) {
    const std::string_view view(text);
    double expected = -1, actual = -1;
    const auto reference = std::from_chars(view.data(), view.data() + view.size(), expected);
    const std::errc error = pop::ParseDecimal(view, actual);
    EXPECT_EQ(error, reference.ec) << text;
    if (reference.ec == std::errc()) {
      EXPECT_EQ(actual, expected) << text;
    }
  }
}

TEST(ParseDecimalTest, RefusesWhatIsNotADecimalNumber) {
  for (const char* text : {"", "+1.0", " 1.0", "1.0 ", "0x1p3", "inf", "nan", "1.0e", "1,5", "."}) {
    double value = -1;
    EXPECT_EQ(pop::ParseDecimal(text, value), std::errc::invalid_argument) << '"' << text << '"';
    EXPECT_EQ(value, -1) << text;
  }
}

}  // namespace
