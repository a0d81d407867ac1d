#include <charconv>

#include "common/decimal_digits.h"

namespace pop {

char* WriteFixedDigits(char* first, char* last, double value, int decimals) {
  const auto result = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? result.ptr : last;
}

char* WriteShortestDigits(char* first, char* last, double value) {
  const auto result = std::to_chars(first, last, value);
  return result.ec == std::errc() ? result.ptr : last;
}

}  // namespace pop
