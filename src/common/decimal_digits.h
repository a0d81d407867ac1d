#pragma once
// The digits of a real, exact on its binary value: what number_format builds
// its texts from. One of two implementations is linked: the C++ library's
// conversions (decimal_digits_charconv.cpp) where it has them for reals, else
// the same digits from the C library (decimal_digits_portable.cpp, through
// printf_digits.h).

namespace pop {

// A finite `value` in fixed notation with `decimals` places: the exact value
// rounded to the nearest, a tie to the even digit. Writes at [first, last) and
// returns the end; returns `last` when the text does not fit.
char* WriteFixedDigits(char* first, char* last, double value, int decimals);

// The shortest text that reads back as `value`, plain or with an exponent
// whichever is shorter (plain on a tie): "2.675", "300", "1e-07".
char* WriteShortestDigits(char* first, char* last, double value);

}  // namespace pop
