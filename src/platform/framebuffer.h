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

// Counts a drawing over the pixels from (left, top) to (right, bottom) when
// they meet the watched area (WatchArea).
inline void Touch(Graphics& g, int left, int top, int right, int bottom) {
  DrawWatch& w = g.Watch;
  if (left <= w.Right && right >= w.Left && top <= w.Bottom && bottom >= w.Top) ++w.Draws;
}

// A mode change: the screen starts afresh; the watch ends, and counts it.
void ResetGraphics(Graphics& screen);

// One pixel; nothing outside the screen.
void SetPixelIndex(Graphics& screen, int x, int y, std::uint8_t index);
// The rectangle with corners (x1, y1) and (x2, y2), in either order, clipped
// to the screen.
void FillPixels(Graphics& screen, int x1, int y1, int x2, int y2, std::uint8_t index);

}  // namespace pc
