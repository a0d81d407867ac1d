#pragma once
// The digits of decimal_digits.h made with the C library's printf and strtod
// (exact on the binary value, as the C library here is), for a C++ library
// without the real conversions of <charconv>. Built everywhere, so that the
// tests compare them with the C++ library's.

namespace pop {

char* PrintfShortestDigits(char* first, char* last, double value);

}  // namespace pop
