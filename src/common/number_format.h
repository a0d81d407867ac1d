#pragma once
// The one place where reals become digits or pixels.
//
// Two roundings are used and must not be mixed up:
// - written numbers (screens, report): d decimals, an exact half away from
//   zero, decided on the exact binary value (2.675 is 2.67499999... and is
//   written 2.67; 2.5 is written 3);
// - pixel positions and the animation delay: nearest integer, an exact half
//   to the even neighbour (2.5 -> 2, 3.5 -> 4).

#include <string>

namespace pop {

// value rounded to `decimals` places (half away from zero), fixed-point, right-
// aligned in at least `width` characters; a longer number is written in full.
// A negative value keeps its '-' even when it rounds to zero ("-0.00").
std::string FormatReal(double value, int width, int decimals);

// The fewest significant digits that read back as exactly `value`, for tables
// that keep the full precision: '.' as the point, plain decimals (300,
// 100000, 0.30000000000000004) but for magnitudes below 1e-5 or from 1e17 on
// (1e-07). Not a number and infinities are written nan, inf, -inf.
std::string FormatFullPrecision(double value);

// An integer in decimal, '-' when negative, no padding.
std::string FormatInteger(long long value);

// Nearest integer, an exact half to the even neighbour.
long long RoundHalfEven(double value);

}  // namespace pop
