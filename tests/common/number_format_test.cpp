#include "common/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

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

// The plain way to write a number, kept as the reference the fast formatter is
// compared with: the C library's correctly rounded digits, and for an exact
// half (recognised on the printed digits) the longer exact expansion rounded
// away from zero by hand.
std::string PlainFixed(double value, int decimals) {
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

void PlainIncrementMagnitude(std::string& text) {
  const std::size_t first = (!text.empty() && text[0] == '-') ? 1 : 0;
  for (std::size_t i = text.size(); i-- > first;) {
    if (text[i] == '.') continue;
    if (text[i] < '9') {
      ++text[i];
      return;
    }
    text[i] = '0';
  }
  text.insert(first, 1, '1');
}

bool PlainIsExactHalf(double value, int decimals, std::string& longer) {
  const double scaled = std::ldexp(value, decimals + 1);
  if (!std::isfinite(scaled) || scaled != std::trunc(scaled)) return false;
  longer = PlainFixed(value, decimals + 1);
  return !longer.empty() && longer.back() == '5';
}

std::string PlainPad(std::string text, int width) {
  if (width > static_cast<int>(text.size())) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::string PlainFormatReal(double value, int width, int decimals) {
  if (std::isnan(value)) return PlainPad("NaN", width);
  if (std::isinf(value)) return PlainPad(value < 0 ? "-Inf" : "Inf", width);
  decimals = std::clamp(decimals, 0, 340);
  if (value == 0) value = 0.0;
  std::string longer;
  std::string text;
  if (PlainIsExactHalf(value, decimals, longer)) {
    longer.pop_back();
    if (decimals == 0) longer.pop_back();
    text = std::move(longer);
    PlainIncrementMagnitude(text);
  } else {
    text = PlainFixed(value, decimals);
  }
  return PlainPad(std::move(text), width);
}

// Values of every kind a run or a fuzzer can produce: any bit pattern
// (subnormals, huge numbers, NaN, infinities), decimal literals such as 2.675
// that are not halves in binary, exact binary halves at some number of places
// and their neighbours, everyday magnitudes, powers of ten, carries such as
// 9.995.
std::vector<double> SampleValues(std::mt19937_64& random) {
  std::vector<double> values;
  std::uniform_int_distribution<int> sign(0, 1);
  auto signed_ = [&](double v) { return sign(random) != 0 ? -v : v; };
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  std::uniform_int_distribution<long long> digits(0, 99999999);
  std::uniform_int_distribution<int> places(0, 8);
  for (int i = 0; i < 4000; ++i) {
    values.push_back(signed_(static_cast<double>(digits(random)) / std::pow(10.0, places(random))));
  }
  std::uniform_int_distribution<long long> odd(0, (1LL << 40));
  std::uniform_int_distribution<int> halfPlaces(1, 12);
  for (int i = 0; i < 4000; ++i) {
    const double half = std::ldexp(static_cast<double>(2 * odd(random) + 1), -halfPlaces(random));
    values.push_back(signed_(half));
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1e300));
  }
  std::uniform_real_distribution<double> mantissa(0.0, 10.0);
  std::uniform_int_distribution<int> exponent(-20, 22);
  for (int i = 0; i < 4000; ++i) {
    values.push_back(signed_(mantissa(random) * std::pow(10.0, exponent(random))));
  }
  for (int k = 0; k <= 20; ++k) {  // around every power of ten, where the digits grow
    const double power = std::pow(10.0, k);
    for (const double v : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300),
                           power - 0.5, 1.0 / power}) {
      values.push_back(signed_(v));
    }
  }
  for (const double v :
       {0.0, -0.0, 9.995, 99.995, 999.5, 0.05, 0.45, 2.675, 1e15 + 0.5, std::ldexp(1.0, 52) + 0.5,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min()}) {
    values.push_back(v);
    values.push_back(-v);
  }
  return values;
}

TEST(FormatRealTest, AgreesWithThePlainFormatterOverManyValuesAndFormats) {
  std::mt19937_64 random(20261224);
  std::uniform_int_distribution<int> width(0, 30);
  std::uniform_int_distribution<int> longDecimals(19, 340);
  int compared = 0, mismatches = 0;
  for (const double value : SampleValues(random)) {
    std::vector<int> formats = {-1, longDecimals(random)};
    for (int d = 0; d <= 18; ++d) formats.push_back(d);
    for (const int decimals : formats) {
      const int w = width(random);
      const std::string expected = PlainFormatReal(value, w, decimals);
      const std::string actual = pop::FormatReal(value, w, decimals);
      ++compared;
      if (actual != expected && ++mismatches <= 10) {
        ADD_FAILURE() << "value " << PlainFixed(value, 60) << " (" << std::hexfloat << value
                      << std::defaultfloat << ") width " << w << " decimals " << decimals << ": \""
                      << actual << "\", plain \"" << expected << "\"";
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << compared << " numbers";
}

TEST(FormatIntegerTest, WritesDecimal) {
  EXPECT_EQ(pop::FormatInteger(0), "0");
  EXPECT_EQ(pop::FormatInteger(-42), "-42");
  EXPECT_EQ(pop::FormatInteger(1234567890123LL), "1234567890123");
}

// The appending forms add to what the buffer holds, on every path (the exact
// one, the C library's, the padded words).
TEST(FormatIntegerTest, AppendingFormsAddToTheBufferAsTheStringFormsWrite) {
  std::string line = "x=";
  pop::AppendReal(line, 2.675, 6, 2);
  pop::AppendReal(line, 1e300, 1, 0);
  pop::AppendReal(line, std::nan(""), 4, 1);
  pop::AppendInteger(line, -32768);
  EXPECT_EQ(line,
            "x=" + pop::FormatReal(2.675, 6, 2) + pop::FormatReal(1e300, 1, 0) + " NaN-32768");
  EXPECT_EQ(line.substr(0, 8), "x=  2.67");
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
