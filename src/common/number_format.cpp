#include "common/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace pop {
namespace {

// Room for the longest fixed-point text FormatReal can write: '-', 309 digits
// before the point, the point and 341 decimals (one more than the most it
// keeps, for the exact halves).
constexpr int kMaxDecimals = 340;
constexpr std::size_t kBufferSize = 1 + 309 + 1 + (kMaxDecimals + 1) + 8;

// A value lies exactly half-way between two numbers of `decimals` places when
// 2 x value x 10^decimals is an odd integer. With value = m x 2^e (m odd) and
// 10^decimals = 2^decimals x 5^decimals, that is when e = -(decimals + 1):
// value x 2^(decimals+1) is an odd integer.
bool IsExactHalf(double value, int decimals) {
  const double scaled = std::ldexp(value, decimals + 1);
  return std::isfinite(scaled) && std::fabs(std::fmod(scaled, 2.0)) == 1.0;
}

// Adds one unit in the last place to the digits in [first, end) ("-12.34"
// becomes "-12.35"; "9.99" becomes "10.00", one character longer, which the
// buffer has room for). Returns the new end.
char* IncrementMagnitude(char* first, char* end) {
  char* const digits = first + (*first == '-' ? 1 : 0);
  for (char* p = end; p-- > digits;) {
    if (*p == '.') continue;
    if (*p < '9') {
      ++*p;
      return end;
    }
    *p = '0';
  }
  std::memmove(digits + 1, digits, static_cast<std::size_t>(end - digits));
  *digits = '1';
  return end + 1;
}

std::string Padded(const char* text, std::size_t size, int width) {
  const std::size_t pad =
      width > static_cast<int>(size) ? static_cast<std::size_t>(width) - size : 0;
  std::string out(pad, ' ');
  out.append(text, size);
  return out;
}

}  // namespace

std::string FormatReal(double value, int width, int decimals) {
  if (std::isnan(value)) return Padded("NaN", 3, width);
  if (std::isinf(value)) return value < 0 ? Padded("-Inf", 4, width) : Padded("Inf", 3, width);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  if (value == 0) value = 0.0;  // a zero is written without '-', even -0.0

  char buffer[kBufferSize];
  char* const last = buffer + sizeof buffer - 1;  // keeps a place for the carry
  if (IsExactHalf(value, decimals)) {
    // The exact value has decimals + 1 places and ends in 5: write it in full,
    // drop the 5 (and the point when there are no decimals), then round away
    // from zero.
    char* end = std::to_chars(buffer, last, value, std::chars_format::fixed, decimals + 1).ptr;
    end -= decimals == 0 ? 2 : 1;
    end = IncrementMagnitude(buffer, end);
    return Padded(buffer, static_cast<std::size_t>(end - buffer), width);
  }
  // Not a half: the nearest number of `decimals` places is the rounded one.
  char* const end = std::to_chars(buffer, last, value, std::chars_format::fixed, decimals).ptr;
  return Padded(buffer, static_cast<std::size_t>(end - buffer), width);
}

std::string FormatInteger(long long value) {
  return std::to_string(value);
}

long long RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9.2e18;
  if (value >= kLimit) return std::numeric_limits<long long>::max();
  if (value <= -kLimit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(std::nearbyint(value));  // the default mode: half to even
}

std::string FormatFullPrecision(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace pop
