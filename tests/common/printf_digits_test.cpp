// The shortest digits the browser build writes full-precision numbers with
// (from printf) against the C++ library's, which the desktop build uses: they
// must be the same text.

#include "common/printf_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Shortest(double value) {
  char text[64];
  return std::string(text, pop::PrintfShortestDigits(text, text + sizeof text, value));
}

std::string ReferenceShortest(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Values where the texts are easiest to get wrong: halves, powers of ten
// where the plain and the exponent forms change places, powers of two (the
// gap to the next double doubles there), the extremes.
std::vector<double> EdgeValues() {
  std::vector<double> values = {0.0,
                                -0.0,
                                2.675,
                                2.5,
                                -0.125,
                                0.1,
                                1.0 / 3,
                                300.0,
                                123456.0,
                                1e-7,
                                1e-5,
                                1e15,
                                1e16,
                                1e20,
                                1e21,
                                1e22,
                                1e23,
                                9.999999999999999e22,
                                5e-324,
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::lowest()};
  for (int e = -1074; e <= 1023; e += 7) values.push_back(std::ldexp(1.0, e));
  for (int e = -30; e <= 30; ++e) values.push_back(std::pow(10.0, e));
  return values;
}

std::vector<double> RandomValues(int count) {
  std::mt19937_64 random(20261224);
  std::vector<double> values;
  while (static_cast<int>(values.size()) < count) {
    const std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  // Values of the size the programs write.
  std::uniform_real_distribution<double> ordinary(-1e7, 1e7);
  for (int i = 0; i < count; ++i) values.push_back(ordinary(random));
  return values;
}

TEST(PrintfDigits, ShortestDigitsAreTheCppLibrarys) {
  for (const double value : EdgeValues()) {
    ASSERT_EQ(Shortest(value), ReferenceShortest(value)) << value;
  }
  for (const double value : RandomValues(100000)) {
    ASSERT_EQ(Shortest(value), ReferenceShortest(value)) << value;
  }
  EXPECT_EQ(Shortest(std::nan("")), "nan");
  EXPECT_EQ(Shortest(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(PrintfDigits, ATextThatDoesNotFitIsRefused) {
  char text[4];
  EXPECT_EQ(pop::PrintfShortestDigits(text, text + sizeof text, 1.125), text + sizeof text);
  EXPECT_EQ(pop::PrintfShortestDigits(text, text + sizeof text, 1.5), text + 3);
}

}  // namespace
