// The fast drawing paths against the plain pixel-by-pixel ways: the glyph
// painters on screens of both modes and of odd sizes, at positions on the
// screen, across its edges and wholly off it, over a framebuffer that already
// holds other pixels; horizontal and vertical lines of both widths, filled as
// rectangles, against the same lines stepped point by point.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/glyph_paint.h"
#include "platform/headless.h"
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

TEST(FastDrawingTest, GlyphPaintersAgreeWithThePlainOnes) {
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
        pc::PaintGlyphCell(pc::PixelPlane{fast.Pixels.data(), fast.Width, fast.Height}, px, py,
                           rows, height, ink);
        PlainPaintCell(plain, px, py, rows, height, ink);
      } else {
        pc::DrawGlyphPixels(pc::PixelPlane{fast.Pixels.data(), fast.Width, fast.Height}, px, py,
                            rows, height, ink);
        PlainDrawPixels(plain, px, py, rows, height, ink);
      }
      if (fast.Pixels != plain.Pixels) {
        FAIL() << (opaque ? "cell" : "text") << " glyph of height " << height << " at (" << px
               << ", " << py << ") on a " << size.Width << " x " << size.Height << " screen";
      }
    }
  }
}

// The plain line: every point from one end to the other, stepped as for any
// slope, with its two neighbours across the line's main direction in width 3.
void PlainLine(pc::Graphics& g, int x1, int y1, int x2, int y2, std::uint8_t index, int lineWidth) {
  long long x = x1, y = y1;
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  const bool mainlyHorizontal = dx >= -dy;
  long long err = dx + dy;
  for (;;) {
    if (x >= -1 && y >= -1 && x <= g.Width && y <= g.Height) {
      const int ix = static_cast<int>(x), iy = static_cast<int>(y);
      PlainPut(g, ix, iy, index);
      if (lineWidth == 3) {
        PlainPut(g, mainlyHorizontal ? ix : ix - 1, mainlyHorizontal ? iy - 1 : iy, index);
        PlainPut(g, mainlyHorizontal ? ix : ix + 1, mainlyHorizontal ? iy + 1 : iy, index);
      }
    }
    if (x == x2 && y == y2) break;
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

TEST(FastDrawingTest, StraightLinesAgreeWithThePlainOnes) {
  std::mt19937 random(31);
  for (const pc::GraphicsMode mode : {pc::GraphicsMode::Vga640x480, pc::GraphicsMode::Cga320x200}) {
    pc::HeadlessBackend backend;
    pc::Machine machine;
    machine.Io = &backend;
    ASSERT_TRUE(pc::StartGraphics(machine, mode));
    for (auto& p : machine.Screen.Pixels) p = static_cast<std::uint8_t>(random() & 3);
    pc::Graphics plain = machine.Screen;
    const int width = machine.Screen.Width, height = machine.Screen.Height;
    std::uniform_int_distribution<int> x(-6, width + 5);
    std::uniform_int_distribution<int> y(-6, height + 5);
    for (int i = 0; i < 3000; ++i) {
      const int lineWidth = (i & 1) != 0 ? 3 : 1;
      int x1 = x(random), y1 = y(random), x2 = x(random), y2 = y(random);
      if (i % 3 == 0) y2 = y1;                     // horizontal
      if (i % 3 == 1) x2 = x1;                     // vertical
      if (i % 50 == 0) x2 = x1, y2 = y1;           // a single point
      if (i % 97 == 0) x1 = -100000, x2 = 100000;  // far beyond both sides
      const int colour = static_cast<int>(random() & 15);
      pc::SetLineWidth(machine, lineWidth);
      pc::SetDrawColour(machine, colour);
      pc::DrawLine(machine, x1, y1, x2, y2);
      const std::uint8_t index =
          static_cast<std::uint8_t>(mode == pc::GraphicsMode::Cga320x200 ? colour & 3 : colour);
      PlainLine(plain, x1, y1, x2, y2, index, lineWidth);
      if (machine.Screen.Pixels != plain.Pixels) {
        FAIL() << "line (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << "), width "
               << lineWidth << ", on the " << width << " x " << height << " screen";
      }
    }
  }
}

}  // namespace
