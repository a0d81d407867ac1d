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
#include <string_view>
#include <system_error>

namespace pop {

// value rounded to `decimals` places (half away from zero), fixed-point, right-
// aligned in at least `width` characters; a longer number is written in full.
// A negative value keeps its '-' even when it rounds to zero ("-0.00").
std::string FormatReal(double value, int width, int decimals);
// The same text appended to `out`: no string is made for the number, and a
// buffer kept from one period to the next is not allocated again.
void AppendReal(std::string& out, double value, int width, int decimals);

// The shortest decimal text that reads back as exactly `value` ('.' as the
// point, an exponent only where it is shorter: 1e-07), for tables that keep
// the full precision. Not a number and infinities are written nan, inf, -inf.
std::string FormatFullPrecision(double value);
// The same digits always in plain decimal notation, never with an exponent:
// 0.0000001, 100000.
std::string FormatPlainFullPrecision(double value);

// An integer in decimal, '-' when negative, no padding.
std::string FormatInteger(long long value);
void AppendInteger(std::string& out, long long value);

// Nearest integer, an exact half to the even neighbour.
long long RoundHalfEven(double value);

// The whole text as a decimal number in the C notation ("12.5", "-0.5e-3"):
// the nearest double, as std::from_chars reads it. result_out_of_range when
// it is too large for a double or too small to be anything but zero (the
// smallest subnormals still read); invalid_argument when the text is not
// such a number (no blank, no '+' sign in front, no hexadecimal, no inf/nan).
std::errc ParseDecimal(std::string_view text, double& value);

}  // namespace pop
