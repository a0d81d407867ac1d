#include <charconv>

#include "common/decimal_digits.h"

namespace pop {

char* WriteShortestDigits(char* first, char* last, double value) {
  const auto result = std::to_chars(first, last, value);
  return result.ec == std::errc() ? result.ptr : last;
}

}  // namespace pop
