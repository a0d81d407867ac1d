#include "common/decimal_digits.h"
#include "common/printf_digits.h"

namespace pop {

char* WriteFixedDigits(char* first, char* last, double value, int decimals) {
  return PrintfFixedDigits(first, last, value, decimals);
}

char* WriteShortestDigits(char* first, char* last, double value) {
  return PrintfShortestDigits(first, last, value);
}

}  // namespace pop
