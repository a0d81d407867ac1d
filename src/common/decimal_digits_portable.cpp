#include "common/decimal_digits.h"
#include "common/printf_digits.h"

namespace pop {

char* WriteShortestDigits(char* first, char* last, double value) {
  return PrintfShortestDigits(first, last, value);
}

}  // namespace pop
