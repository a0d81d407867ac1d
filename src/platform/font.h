#pragma once
// The two bitmap fonts, embedded at build time from assets/fonts/: 8 x 16 for
// the text console's cells in the 640 x 480 screen and in text mode, 8 x 8 for
// graphics text and the 320 x 200 screen's cells. A glyph row is one byte, the
// leftmost pixel in the high bit; codes without a glyph are blank.

#include <cstdint>

namespace pc {

extern const std::uint8_t kFont8x16[256][16];
extern const std::uint8_t kFont8x8[256][8];

inline const std::uint8_t* Glyph8x16(std::uint8_t code) {
  return kFont8x16[code];
}
inline const std::uint8_t* Glyph8x8(std::uint8_t code) {
  return kFont8x8[code];
}

}  // namespace pc
