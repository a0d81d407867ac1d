// The fast glyph painters against the plain pixel-by-pixel way, on screens of
// both modes and of odd sizes, at positions on the screen, across its edges
// and wholly off it, over a framebuffer that already holds other pixels.

#include "platform/glyph_paint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/machine.h"

namespace {

// The plain painters: every pixel of the glyph in turn, each checked against
// the screen's edges.
void PlainPut(pc::Graphics& g, int x, int y, std::uint8_t index) {
  if (x < 0 || y < 0 || x >= g.Width || y >= g.Height) return;
  g.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Width) +
           static_cast<std::size_t>(x)] = index;
}

void PlainPaintCell(pc::Graphics& g, int x, int y, const std::uint8_t* rows, int height,
                    std::uint8_t ink) {
  for (int dy = 0; dy < height; ++dy)
    for (int dx = 0; dx < 8; ++dx) PlainPut(g, x + dx, y + dy, (rows[dy] & (0x80 >> dx)) ? ink : 0);
}

void PlainDrawPixels(pc::Graphics& g, int x, int y, const std::uint8_t* rows, int height,
                     std::uint8_t ink) {
  for (int dy = 0; dy < height; ++dy)
    for (int dx = 0; dx < 8; ++dx)
      if (rows[dy] & (0x80 >> dx)) PlainPut(g, x + dx, y + dy, ink);
}

pc::Graphics Screen(int width, int height, std::mt19937& random) {
  pc::Graphics g;
  g.Mode = pc::GraphicsMode::Vga640x480;
  g.Width = width;
  g.Height = height;
  g.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (auto& p : g.Pixels) p = static_cast<std::uint8_t>(random() & 15);
  return g;
}

TEST(GlyphPaintTest, FastPaintersAgreeWithThePlainOnes) {
  std::mt19937 random(1224);
  const struct { int Width, Height; } sizes[] = {{640, 480}, {320, 200}, {13, 21}, {7, 5}, {8, 16}};
  for (const auto& size : sizes) {
    pc::Graphics fast = Screen(size.Width, size.Height, random);
    pc::Graphics plain = fast;
    // Positions from well off the left/top edge to well past the right/bottom.
    std::uniform_int_distribution<int> x(-12, size.Width + 4);
    std::uniform_int_distribution<int> y(-20, size.Height + 4);
    for (int i = 0; i < 4000; ++i) {
      const int height = (i & 1) != 0 ? 16 : 8;
      std::uint8_t rows[16];
      for (auto& r : rows) r = static_cast<std::uint8_t>(random());
      if (i % 7 == 0) rows[i % height] = 0xFF;  // a solid row, and below an empty one
      if (i % 7 == 0) rows[(i + 1) % height] = 0;
      const std::uint8_t ink = static_cast<std::uint8_t>(random() & 15);
      const int px = x(random), py = y(random);
      const bool opaque = (i & 2) != 0;
      if (opaque) {
        pc::PaintGlyphCell(fast, px, py, rows, height, ink);
        PlainPaintCell(plain, px, py, rows, height, ink);
      } else {
        pc::DrawGlyphPixels(fast, px, py, rows, height, ink);
        PlainDrawPixels(plain, px, py, rows, height, ink);
      }
      if (fast.Pixels != plain.Pixels) {
        FAIL() << (opaque ? "cell" : "text") << " glyph of height " << height << " at (" << px
               << ", " << py << ") on a " << size.Width << " x " << size.Height << " screen";
      }
    }
  }
}

}  // namespace
