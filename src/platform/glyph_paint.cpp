#include "platform/glyph_paint.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace pc {
namespace {

// For each row pattern, 8 bytes in screen order: 0xFF under a set bit, 0 under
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

bool WhollyOnScreen(const Graphics& screen, int x, int y, int height) {
  return x >= 0 && y >= 0 && x <= screen.Width - 8 && y <= screen.Height - height;
}

// The edge case: each pixel of the glyph that falls on the screen, in turn.
void PaintClipped(Graphics& screen, int x, int y, const std::uint8_t* rows, int height,
                  std::uint8_t ink, bool opaque) {
  const long long left = x, top = y;
  const long long firstRow = std::max(0LL, -top);
  const long long endRow = std::min<long long>(height, screen.Height - top);
  const long long firstColumn = std::max(0LL, -left);
  const long long endColumn = std::min<long long>(8, screen.Width - left);
  for (long long dy = firstRow; dy < endRow; ++dy) {
    std::uint8_t* line = screen.Pixels.data() + static_cast<std::size_t>(top + dy) *
                                                    static_cast<std::size_t>(screen.Width);
    for (long long dx = firstColumn; dx < endColumn; ++dx) {
      const bool set = (rows[dy] & (0x80 >> dx)) != 0;
      if (set || opaque) line[left + dx] = set ? ink : 0;
    }
  }
}

std::uint8_t* RowStart(Graphics& screen, int x, int y) {
  return screen.Pixels.data() +
         static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.Width) +
         static_cast<std::size_t>(x);
}

// Rows of an opaque glyph wholly on the screen, one 8-byte store each.
void PaintRows(std::uint8_t* line, std::size_t stride, const std::uint8_t* rows, int height,
               std::uint8_t ink) {
  const std::uint64_t inkBytes = std::uint64_t{0x0101010101010101} * ink;
  for (int dy = 0; dy < height; ++dy, line += stride) {
    const std::uint64_t row = kRowMasks[rows[dy]] & inkBytes;
    std::memcpy(line, &row, sizeof row);
  }
}

template <int Height>
void PaintRows(std::uint8_t* line, std::size_t stride, const std::uint8_t* rows, std::uint8_t ink) {
  PaintRows(line, stride, rows, Height, ink);
}

}  // namespace

void PaintGlyphCell(Graphics& screen, int x, int y, const std::uint8_t* rows, int height,
                    std::uint8_t ink) {
  if (!WhollyOnScreen(screen, x, y, height)) {
    PaintClipped(screen, x, y, rows, height, ink, true);
    return;
  }
  std::uint8_t* line = RowStart(screen, x, y);
  const auto stride = static_cast<std::size_t>(screen.Width);
  // The two cell heights get loops of a fixed length, which unroll.
  if (height == 16) {
    PaintRows<16>(line, stride, rows, ink);
  } else if (height == 8) {
    PaintRows<8>(line, stride, rows, ink);
  } else {
    PaintRows(line, stride, rows, height, ink);
  }
}

void DrawGlyphPixels(Graphics& screen, int x, int y, const std::uint8_t* rows, int height,
                     std::uint8_t ink) {
  if (!WhollyOnScreen(screen, x, y, height)) {
    PaintClipped(screen, x, y, rows, height, ink, false);
    return;
  }
  const std::uint64_t inkBytes = std::uint64_t{0x0101010101010101} * ink;
  const std::size_t stride = static_cast<std::size_t>(screen.Width);
  std::uint8_t* line = RowStart(screen, x, y);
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
