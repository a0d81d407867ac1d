#pragma once
// Glyphs 8 pixels wide painted into a plane of palette indices. A glyph that
// lies wholly on the plane is painted one pixel row per 8-byte store, from a
// table of the 256 row patterns; one that crosses an edge is painted pixel by
// pixel, keeping only the pixels that fall on the plane.

#include <cstdint>

namespace pc {

// Palette indices, row-major, Width x Height: the graphics framebuffer, or a
// picture being composed.
struct PixelPlane {
  std::uint8_t* Pixels = nullptr;
  int Width = 0, Height = 0;
};

// A cell: the glyph's pixels in `ink`, the others in `paper`. `rows` holds
// `height` bytes, the leftmost pixel in the high bit.
void PaintGlyphCell(PixelPlane plane, int x, int y, const std::uint8_t* rows, int height,
                    std::uint8_t ink, std::uint8_t paper = 0);

// Graphics text: only the glyph's own pixels are set, in `ink`; the others
// keep what was there.
void DrawGlyphPixels(PixelPlane plane, int x, int y, const std::uint8_t* rows, int height,
                     std::uint8_t ink);

}  // namespace pc
