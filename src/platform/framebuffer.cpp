// Single pixels, filled rectangles and mode changes of the graphics framebuffer.

#include "platform/framebuffer.h"

#include <algorithm>
#include <cstring>

namespace pc {

void DrawnOver(Graphics& g, int left, int top, int right, int bottom) {
  DrawWatch& w = g.Watch;
  if (left <= w.Right && right >= w.Left && top <= w.Bottom && bottom >= w.Top) ++w.Draws;
  if (right < 0 || bottom < 0) return;
  // Cells are 8 pixels wide and 8 or 16 high.
  const int rowShift = g.CellHeight == 16 ? 4 : 3;
  const int firstColumn = (std::max(left, 0) >> 3) + 1;
  const int lastColumn = std::min((right >> 3) + 1, kTextColumns);
  const int firstRow = (std::max(top, 0) >> rowShift) + 1;
  const int lastRow = std::min((bottom >> rowShift) + 1, kTextRows);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      PaintedMark(g, column, row) = false;
    }
  }
}

void ResetGraphics(Graphics& g) {
  const std::uint64_t draws = g.Watch.Draws + 1;
  g = Graphics{};
  g.Watch.Draws = draws;
}

void SetPixelIndex(Graphics& g, int x, int y, std::uint8_t index) {
  if (x < 0 || y < 0 || x >= g.Width || y >= g.Height) return;
  DrawnOver(g, x, y, x, y);
  g.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Width) +
           static_cast<std::size_t>(x)] = index;
}

void FillPixels(Graphics& g, int x1, int y1, int x2, int y2, std::uint8_t index) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), g.Width - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), g.Height - 1);
  if (left > right || top > bottom) return;  // wholly off the screen
  DrawnOver(g, left, top, right, bottom);
  const auto count = static_cast<std::size_t>(right - left + 1);
  std::uint8_t* line = g.Pixels.data() + static_cast<std::size_t>(top) * g.Width + left;
  const auto stride = static_cast<std::size_t>(g.Width);
  if (count == 1) {
    // A column, as a vertical line draws: no call per pixel.
    for (int y = top; y <= bottom; ++y, line += stride) *line = index;
    return;
  }
  if (count < 16) {
    // A few pixels a row, as the ends of the bars change: two stores a row
    // that overlap in the middle, no call.
    const std::uint64_t bytes = std::uint64_t{0x0101010101010101} * index;
    if (count >= 8) {
      for (int y = top; y <= bottom; ++y, line += stride) {
        std::memcpy(line, &bytes, 8);
        std::memcpy(line + count - 8, &bytes, 8);
      }
    } else if (count >= 4) {
      const auto four = static_cast<std::uint32_t>(bytes);
      for (int y = top; y <= bottom; ++y, line += stride) {
        std::memcpy(line, &four, 4);
        std::memcpy(line + count - 4, &four, 4);
      }
    } else {
      const auto two = static_cast<std::uint16_t>(bytes);
      for (int y = top; y <= bottom; ++y, line += stride) {
        std::memcpy(line, &two, 2);
        std::memcpy(line + count - 2, &two, 2);
      }
    }
    return;
  }
  for (int y = top; y <= bottom; ++y, line += stride) std::memset(line, index, count);
}

}  // namespace pc
