#pragma once
// The shortest digits of a real: what number_format writes full-precision
// numbers with. One of two implementations is linked: the C++ library's
// conversions (decimal_digits_charconv.cpp) where it has them for reals, else
// the same digits from the C library (decimal_digits_portable.cpp, through
// printf_digits.h).

namespace pop {

// The shortest text that reads back as `value`, plain or with an exponent
// whichever is shorter (plain on a tie): "2.675", "300", "1e-07". Writes at
// [first, last) and returns the end; returns `last` when it does not fit.
char* WriteShortestDigits(char* first, char* last, double value);

}  // namespace pop
