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

// The glyph a console cell shows in cells `height` pixels high (8: the 8 x 8
// font, else the 8 x 16 one); code 0 shows blank.
inline const std::uint8_t* CellGlyph(std::uint8_t code, int height) {
  static constexpr std::uint8_t kBlankRows[16] = {};
  if (code == 0) return kBlankRows;
  return height == 8 ? Glyph8x8(code) : Glyph8x16(code);
}

}  // namespace pc
