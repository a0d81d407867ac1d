#include "common/number_format.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace pop {
namespace {

// The fixed-point digits of `value` with `decimals` places as the C library
// writes them: exact, rounded to nearest (only an exact half is ambiguous).
std::string Fixed(double value, int decimals) {
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

// Adds one unit in the last place to a digit string such as "-12.34" (the
// magnitude grows: "-12.35"; "9.99" becomes "10.00").
void IncrementMagnitude(std::string& text) {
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

// A value lies exactly half-way between two numbers of `decimals` places only
// if it is m / 2^(decimals+1) with its last written digit a 5; its exact
// expansion then has decimals+1 places, so that printing is exact.
bool IsExactHalf(double value, int decimals, std::string& longer) {
  const double scaled = std::ldexp(value, decimals + 1);
  if (!std::isfinite(scaled) || scaled != std::trunc(scaled)) return false;
  longer = Fixed(value, decimals + 1);
  return !longer.empty() && longer.back() == '5';
}

std::string Pad(std::string text, int width) {
  if (width > static_cast<int>(text.size())) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::string FormatReal(double value, int width, int decimals) {
  if (std::isnan(value)) return Pad("NaN", width);
  if (std::isinf(value)) return Pad(value < 0 ? "-Inf" : "Inf", width);
  decimals = std::clamp(decimals, 0, 340);
  if (value == 0) value = 0.0;  // a zero is written without '-', even -0.0

  std::string longer;
  std::string text;
  if (IsExactHalf(value, decimals, longer)) {
    // Drop the final 5 (and the point when there are no decimals), then round
    // away from zero.
    longer.pop_back();
    if (decimals == 0) longer.pop_back();
    text = std::move(longer);
    IncrementMagnitude(text);
  } else {
    text = Fixed(value, decimals);
  }
  return Pad(std::move(text), width);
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

std::errc ParseDecimal(std::string_view text, double& value) {
  if (text.empty() || text.front() == '+') return std::errc::invalid_argument;
  for (const char c : text) {
    const bool allowed =
        (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!allowed) return std::errc::invalid_argument;
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::errc::invalid_argument;
  // strtod also flags a subnormal result; only an overflow or a result that
  // underflowed to zero are out of range.
  if (errno == ERANGE && (read == 0 || std::isinf(read))) return std::errc::result_out_of_range;
  value = read;
  return std::errc();
}

}  // namespace pop
