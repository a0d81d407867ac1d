// Glyph rows painted into a plane of palette indices, eight pixels at a time.

#include "platform/glyph_paint.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace pc {
namespace {

// For each row pattern, 8 bytes in pixel order: 0xFF under a set bit, 0 under
// a clear one (the high bit is the leftmost pixel, the lowest address).
constexpr std::array<std::uint64_t, 256> MakeRowMasks() {
  std::array<std::uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    std::uint64_t mask = 0;
    for (int dx = 0; dx < 8; ++dx) {
      if ((bits & (0x80 >> dx)) == 0) continue;
      const int byte = std::endian::native == std::endian::little ? dx : 7 - dx;
      mask |= std::uint64_t{0xFF} << (8 * byte);
    }
    masks[static_cast<std::size_t>(bits)] = mask;
  }
  return masks;
}
constexpr std::array<std::uint64_t, 256> kRowMasks = MakeRowMasks();

constexpr std::uint64_t Repeated(std::uint8_t value) {
  return std::uint64_t{0x0101010101010101} * value;
}

bool WhollyOnPlane(const PixelPlane& plane, int x, int y, int height) {
  return x >= 0 && y >= 0 && x <= plane.Width - 8 && y <= plane.Height - height;
}

// The edge case: each pixel of the glyph that falls on the plane, in turn.
void PaintClipped(PixelPlane plane, int x, int y, const std::uint8_t* rows, int height,
                  std::uint8_t ink, std::uint8_t paper, bool opaque) {
  const long long left = x, top = y;
  const long long firstRow = std::max(0LL, -top);
  const long long endRow = std::min<long long>(height, plane.Height - top);
  const long long firstColumn = std::max(0LL, -left);
  const long long endColumn = std::min<long long>(8, plane.Width - left);
  for (long long dy = firstRow; dy < endRow; ++dy) {
    std::uint8_t* line =
        plane.Pixels + static_cast<std::size_t>(top + dy) * static_cast<std::size_t>(plane.Width);
    for (long long dx = firstColumn; dx < endColumn; ++dx) {
      const bool set = (rows[dy] & (0x80 >> dx)) != 0;
      if (set || opaque) line[left + dx] = set ? ink : paper;
    }
  }
}

std::uint8_t* RowStart(PixelPlane plane, int x, int y) {
  return plane.Pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(plane.Width) +
         static_cast<std::size_t>(x);
}

// Rows of an opaque glyph wholly on the plane, one 8-byte store each.
void PaintRows(std::uint8_t* line, std::size_t stride, const std::uint8_t* rows, int height,
               std::uint8_t ink, std::uint8_t paper) {
  const std::uint64_t inkBytes = Repeated(ink);
  const std::uint64_t paperBytes = Repeated(paper);
  for (int dy = 0; dy < height; ++dy, line += stride) {
    const std::uint64_t mask = kRowMasks[rows[dy]];
    const std::uint64_t row = (mask & inkBytes) | (~mask & paperBytes);
    std::memcpy(line, &row, sizeof row);
  }
}

template <int Height>
void PaintRows(std::uint8_t* line, std::size_t stride, const std::uint8_t* rows, std::uint8_t ink,
               std::uint8_t paper) {
  PaintRows(line, stride, rows, Height, ink, paper);
}

}  // namespace

void PaintGlyphCell(PixelPlane plane, int x, int y, const std::uint8_t* rows, int height,
                    std::uint8_t ink, std::uint8_t paper) {
  if (!WhollyOnPlane(plane, x, y, height)) {
    PaintClipped(plane, x, y, rows, height, ink, paper, true);
    return;
  }
  std::uint8_t* line = RowStart(plane, x, y);
  const auto stride = static_cast<std::size_t>(plane.Width);
  // The two cell heights get loops of a fixed length, which unroll.
  if (height == 16) {
    PaintRows<16>(line, stride, rows, ink, paper);
  } else if (height == 8) {
    PaintRows<8>(line, stride, rows, ink, paper);
  } else {
    PaintRows(line, stride, rows, height, ink, paper);
  }
}

void DrawGlyphPixels(PixelPlane plane, int x, int y, const std::uint8_t* rows, int height,
                     std::uint8_t ink) {
  if (!WhollyOnPlane(plane, x, y, height)) {
    PaintClipped(plane, x, y, rows, height, ink, 0, false);
    return;
  }
  const std::uint64_t inkBytes = Repeated(ink);
  const std::size_t stride = static_cast<std::size_t>(plane.Width);
  std::uint8_t* line = RowStart(plane, x, y);
  for (int dy = 0; dy < height; ++dy, line += stride) {
    const std::uint64_t mask = kRowMasks[rows[dy]];
    if (mask == 0) continue;
    std::uint64_t old;
    std::memcpy(&old, line, sizeof old);
    const std::uint64_t row = (old & ~mask) | (inkBytes & mask);
    std::memcpy(line, &row, sizeof row);
  }
}

}  // namespace pc
