#pragma once
// Lengths and offsets on the graphics screen computed from real values.

#include <cmath>

#include "common/number_format.h"

namespace pop {

// A real length in pixels as a whole number, an exact half to the even
// neighbour. A NaN (a count over a zero total) gives no length; an absurdly
// large value is kept far outside the screen, so that the coordinates stay
// representable and only have to land off the screen.
inline int PixelLength(double length) {
  if (std::isnan(length)) return 0;
  constexpr double kFarOff = 1.0e5;
  if (length > kFarOff) return static_cast<int>(kFarOff);
  if (length < -kFarOff) return -static_cast<int>(kFarOff);
  return static_cast<int>(RoundHalfEven(length));
}

}  // namespace pop
