#pragma once
// Glyphs 8 pixels wide painted into the graphics framebuffer. A glyph that lies
// wholly on the screen is painted one pixel row per 8-byte store, from a table
// of the 256 row patterns; one that crosses an edge is painted pixel by pixel,
// keeping only the pixels that fall on the screen.

#include <cstdint>

#include "platform/machine.h"

namespace pc {

// A console cell: the glyph's pixels in `ink`, the others black. `rows` holds
// `height` bytes, the leftmost pixel in the high bit.
void PaintGlyphCell(Graphics& screen, int x, int y, const std::uint8_t* rows, int height,
                    std::uint8_t ink);

// Graphics text: only the glyph's own pixels are set, in `ink`; the others
// keep what was there.
void DrawGlyphPixels(Graphics& screen, int x, int y, const std::uint8_t* rows, int height,
                     std::uint8_t ink);

}  // namespace pc
