#pragma once
// The graphics framebuffer's own pixel work, shared by the console (which
// draws its cells into it) and the graphics calls: palette indices of colour
// numbers, single pixels, filled rectangles and the pixel place of a cell.

#include <cstdint>

#include "platform/glyph_paint.h"
#include "platform/machine.h"

namespace pc {

inline PixelPlane PlaneOf(Graphics& screen) {
  return PixelPlane{screen.Pixels.data(), screen.Width, screen.Height};
}

// Palette index that a colour number draws with in the current mode.
inline std::uint8_t PaletteIndex(const Graphics& screen, int colour) {
  return static_cast<std::uint8_t>(screen.Mode == GraphicsMode::Cga320x200 ? (colour & 3)
                                                                           : (colour & 15));
}

// Top-left pixel of a console cell (absolute column and row, 1-based).
inline int CellX(const Graphics& screen, int column) {
  return (column - 1) * screen.CellWidth;
}
inline int CellY(const Graphics& screen, int row) {
  return (row - 1) * screen.CellHeight;
}

// Every drawing into the framebuffer says here which pixels it sets, from
// (left, top) to (right, bottom): the cells it covers lose their painted
// mark, and the watched area counts it.
void DrawnOver(Graphics& screen, int left, int top, int right, int bottom);
// A mode change: the screen as it starts, the watch's count going on.
void ResetGraphics(Graphics& screen);
// The painted mark of a console cell (absolute column and row, 1-based).
inline bool& PaintedMark(Graphics& screen, int column, int row) {
  return screen.Painted[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))];
}

// One pixel; nothing outside the screen.
void SetPixelIndex(Graphics& screen, int x, int y, std::uint8_t index);
// The rectangle with corners (x1, y1) and (x2, y2), in either order, clipped
// to the screen.
void FillPixels(Graphics& screen, int x1, int y1, int x2, int y2, std::uint8_t index);

}  // namespace pc
