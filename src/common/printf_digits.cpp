#include "common/printf_digits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pop {
namespace {

char* Copy(const std::string& text, char* first, char* last) {
  if (text.size() > static_cast<std::size_t>(last - first)) return last;
  std::memcpy(first, text.data(), text.size());
  return first + text.size();
}

// The significant digits and the decimal exponent of `value` (not zero) with
// `digits` significant digits, correctly rounded: 2.675 with 3 gives "268"
// and 0 (2.68e0).
void Scientific(double value, int digits, std::string& mantissa, int& exponent) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, std::fabs(value));
  const char* e = std::strchr(text, 'e');
  mantissa.clear();
  for (const char* p = text; p < e; ++p) {
    if (*p != '.') mantissa.push_back(*p);
  }
  exponent = std::atoi(e + 1);
}

// The decimal one unit above in the last digit: "999" and 2 give "100" and 3.
void StepUp(std::string& mantissa, int& exponent) {
  for (std::size_t i = mantissa.size(); i-- > 0;) {
    if (mantissa[i] < '9') {
      ++mantissa[i];
      return;
    }
    mantissa[i] = '0';
  }
  mantissa.insert(mantissa.begin(), '1');
  mantissa.pop_back();
  ++exponent;
}

bool ReadsBackAs(double value, const std::string& mantissa, int exponent) {
  std::string text =
      mantissa.substr(0, 1) + "." + mantissa.substr(1) + "e" + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr) == std::fabs(value);
}

// Without an exponent: the digits around the point. A whole number of more
// digits than the shortest ones is written with its exact digits, which are
// as many and nearer ("1152921504606846976", not "1152921504606847000").
std::string PlainForm(double value, const std::string& digits, int exponent) {
  const int count = static_cast<int>(digits.size());
  if (exponent >= count - 1) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", std::fabs(value));
    return text;
  }
  if (exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

std::string ExponentForm(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + tail;
}

}  // namespace

char* PrintfShortestDigits(char* first, char* last, double value) {
  if (std::isnan(value)) return Copy("nan", first, last);
  if (std::isinf(value)) return Copy(value < 0 ? "-inf" : "inf", first, last);
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return Copy(sign + "0", first, last);
  std::string digits;
  int exponent = 0;
  for (int count = 1; count <= 17; ++count) {
    Scientific(value, count, digits, exponent);
    if (ReadsBackAs(value, digits, exponent)) break;
    // Just above a power of two the gap to the next double is twice the gap
    // below: the decimal above the nearest one may read back when the nearest
    // (below) does not.
    std::string above = digits;
    int aboveExponent = exponent;
    StepUp(above, aboveExponent);
    if (ReadsBackAs(value, above, aboveExponent)) {
      digits = above;
      exponent = aboveExponent;
      break;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const std::string plain = PlainForm(value, digits, exponent);
  const std::string withExponent = ExponentForm(digits, exponent);
  return Copy(sign + (plain.size() <= withExponent.size() ? plain : withExponent), first, last);
}

}  // namespace pop
