#include "common/number_format.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "common/decimal_digits.h"

namespace pop {
namespace {

__extension__ typedef unsigned __int128 Uint128;  // GCC and Clang, on every target

constexpr int kMaxDecimals = 340;

// Everyday numbers, whose magnitude times 10^decimals lies below 10^18, are
// rounded exactly in integers. The value is m x 2^e with m an integer of at
// most 53 bits, so value x 10^decimals is the 128-bit product m x 10^decimals
// shifted by e; the bits shifted out decide the rounding: at least one half
// (an exact half included) rounds the magnitude up, away from zero.
constexpr int kMaxExactDecimals = 17;
constexpr double kPowersOfTen[kMaxExactDecimals + 2] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                        1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                        1e14, 1e15, 1e16, 1e17, 1e18};

bool FitsExactRounding(double value, int decimals) {
  return decimals <= kMaxExactDecimals && std::fabs(value) < kPowersOfTen[18 - decimals];
}

// The magnitude of value x 10^decimals rounded to an integer, half up.
std::uint64_t RoundedMagnitude(double value, int decimals) {
  const double magnitude = std::fabs(value);
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int exponentField = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;  // of the last mantissa bit of a subnormal
  if (exponentField != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = exponentField - 1075;
  }
  const Uint128 product =
      static_cast<Uint128>(mantissa) * static_cast<std::uint64_t>(kPowersOfTen[decimals]);
  if (exponent >= 0) return static_cast<std::uint64_t>(product << exponent);  // an integer
  if (exponent <= -128) return 0;  // the product is below 2^117, under half of 2^-exponent
  const int shift = -exponent;
  const Uint128 whole = product >> shift;
  const Uint128 fraction = product - (whole << shift);
  const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
  return static_cast<std::uint64_t>(whole) + (fraction >= half ? 1 : 0);
}

// Appends `text` right-aligned in at least `width` characters.
void AppendPadded(std::string& out, std::string_view text, int width) {
  if (width > static_cast<int>(text.size())) {
    out.append(static_cast<std::size_t>(width) - text.size(), ' ');
  }
  out.append(text);
}

// '-' for a negative value, then the digits of `scaled` with a point before
// the last `decimals` of them ("0.0042" for 42 and 4 places), right-aligned in
// at least `width` characters: built in place, then appended once.
void AppendFixedPoint(std::string& result, bool negative, std::uint64_t scaled, int decimals,
                      int width) {
  char digits[24];
  char* const end = std::to_chars(digits, digits + sizeof digits, scaled).ptr;
  const int count = static_cast<int>(end - digits);
  char text[48];  // '-', "0." and 17 zeros, or 20 digits and the point
  char* out = text;
  if (negative) *out++ = '-';
  if (count <= decimals) {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, decimals - count, '0');
    out = std::copy(digits, end, out);
  } else {
    out = std::copy(digits, end - decimals, out);
    if (decimals > 0) {
      *out++ = '.';
      out = std::copy(end - decimals, end, out);
    }
  }
  AppendPadded(result, std::string_view(text, static_cast<std::size_t>(out - text)), width);
}

// The rest (huge magnitudes, many decimals) through the C library, which
// writes the exact binary value rounded to nearest; only an exact half needs
// help. A value lies exactly half-way between two numbers of `decimals`
// places when 2 x value x 10^decimals is an odd integer; with value = m x 2^e
// (m odd), that is when e = -(decimals + 1): value x 2^(decimals+1) is odd.
std::string Printed(double value, int decimals) {
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

bool IsExactHalf(double value, int decimals) {
  const double scaled = std::ldexp(value, decimals + 1);
  return std::isfinite(scaled) && std::fabs(std::fmod(scaled, 2.0)) == 1.0;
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

std::string PrintedRoundingHalvesAway(double value, int decimals) {
  if (!IsExactHalf(value, decimals)) return Printed(value, decimals);
  // The exact value has decimals + 1 places and ends in 5: drop the 5 (and the
  // point when there are no decimals), then round away from zero.
  std::string text = Printed(value, decimals + 1);
  text.resize(text.size() - (decimals == 0 ? 2 : 1));
  IncrementMagnitude(text);
  return text;
}

}  // namespace

void AppendReal(std::string& out, double value, int width, int decimals) {
  if (std::isnan(value)) return AppendPadded(out, "NaN", width);
  if (std::isinf(value)) return AppendPadded(out, value < 0 ? "-Inf" : "Inf", width);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  if (value == 0) value = 0.0;  // a zero is written without '-', even -0.0
  if (FitsExactRounding(value, decimals)) {
    return AppendFixedPoint(out, value < 0, RoundedMagnitude(value, decimals), decimals, width);
  }
  AppendPadded(out, PrintedRoundingHalvesAway(value, decimals), width);
}

std::string FormatReal(double value, int width, int decimals) {
  std::string text;
  AppendReal(text, value, width, decimals);
  return text;
}

void AppendInteger(std::string& out, long long value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string FormatInteger(long long value) {
  std::string text;
  AppendInteger(text, value);
  return text;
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
  return std::string(text, WriteShortestDigits(text, text + sizeof text, value));
}

std::string FormatPlainFullPrecision(double value) {
  const std::string text = FormatFullPrecision(value);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  const std::size_t start = text[0] == '-' ? 1 : 0;
  std::string digits = text.substr(start, e - start);
  const int exponent = std::atoi(text.c_str() + e + 1);
  const std::size_t point = digits.find('.');
  long long before = static_cast<long long>(digits.size());  // digits before the point
  if (point != std::string::npos) {
    digits.erase(point, 1);
    before = static_cast<long long>(point);
  }
  before += exponent;
  const long long count = static_cast<long long>(digits.size());
  std::string plain;
  if (before <= 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-before), '0') + digits;
  } else if (before >= count) {
    plain = digits + std::string(static_cast<std::size_t>(before - count), '0');
  } else {
    plain = digits.substr(0, static_cast<std::size_t>(before)) + "." +
            digits.substr(static_cast<std::size_t>(before));
  }
  return text.substr(0, start) + plain;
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
