// The PC's graphics screen: the mode switches and the drawing calls.

#include <cstdlib>

#include "platform/font.h"
#include "platform/framebuffer.h"

namespace pc {
namespace {

// Far enough from the limits of int that a neighbouring pixel is representable.
bool InReach(int coordinate) {
  return coordinate > -(1 << 30) && coordinate < (1 << 30);
}

void PlotWide(Machine& machine, long long x, long long y, bool mainlyHorizontal,
              std::uint8_t index) {
  if (x < -1 || y < -1 || x > machine.Screen.Width || y > machine.Screen.Height) return;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  SetPixelIndex(machine.Screen, ix, iy, index);
  if (machine.Screen.LineWidth == 3) {
    if (mainlyHorizontal) {
      SetPixelIndex(machine.Screen, ix, iy - 1, index);
      SetPixelIndex(machine.Screen, ix, iy + 1, index);
    } else {
      SetPixelIndex(machine.Screen, ix - 1, iy, index);
      SetPixelIndex(machine.Screen, ix + 1, iy, index);
    }
  }
}

}  // namespace

// ---- Graphics screen ------------------------------------------------------

bool StartGraphics(Machine& machine, GraphicsMode mode) {
  if (mode == GraphicsMode::Text) return false;
  if (machine.Io != nullptr && !machine.Io->CanStartGraphics(machine, mode)) return false;
  Graphics& g = machine.Screen;
  ResetGraphics(g);
  g.Mode = mode;
  if (mode == GraphicsMode::Vga640x480) {
    g.Width = 640;
    g.Height = 480;
    g.Colour = 15;
    g.CellHeight = 16;
  } else {
    g.Width = 320;
    g.Height = 200;
    g.Colour = 3;
    g.CellHeight = 8;
  }
  g.CellWidth = 8;
  g.LineWidth = 1;
  g.Pixels.assign(static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Height), 0);
  // The mode switch blanks the text screen and puts the cursor home; the
  // window and the attribute stay.
  machine.Text.Cells.fill(Cell{' ', machine.Text.Attr});
  machine.Text.CursorColumn = machine.Text.WindowLeft;
  machine.Text.CursorRow = machine.Text.WindowTop;
  ++machine.Changes;
  return true;
}

void LeaveGraphics(Machine& machine) {
  if (!InGraphics(machine)) return;
  ResetGraphics(machine.Screen);
  // The mode switch clears the text screen, as the hardware does.
  machine.Text.Cells.fill(Cell{' ', machine.Text.Attr});
  ++machine.Changes;
}

bool InGraphics(const Machine& machine) {
  return machine.Screen.Mode != GraphicsMode::Text;
}

void WatchArea(Machine& machine, int left, int top, int right, int bottom) {
  DrawWatch& w = machine.Screen.Watch;
  w.Left = left;
  w.Top = top;
  w.Right = right;
  w.Bottom = bottom;
}

const DrawWatch& WatchedArea(const Machine& machine) {
  return machine.Screen.Watch;
}

void SetDrawColour(Machine& machine, int colour) {
  machine.Screen.Colour = static_cast<std::uint8_t>(colour);
}

void SetLineWidth(Machine& machine, int width) {
  if (width == 1 || width == 3) machine.Screen.LineWidth = width;
}

void PutPixel(Machine& machine, int x, int y, int colour) {
  SetPixelIndex(machine.Screen, x, y, PaletteIndex(machine.Screen, colour));
  ++machine.Changes;
}

std::uint8_t GetPixel(const Machine& machine, int x, int y) {
  const Graphics& g = machine.Screen;
  if (x < 0 || y < 0 || x >= g.Width || y >= g.Height) return 0;
  return g.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Width) +
                  static_cast<std::size_t>(x)];
}

void DrawLine(Machine& machine, int x1, int y1, int x2, int y2) {
  if (!InGraphics(machine)) return;
  const std::uint8_t index = PaletteIndex(machine.Screen, machine.Screen.Colour);
  if ((x1 == x2 || y1 == y2) && InReach(x1) && InReach(y1) && InReach(x2) && InReach(y2)) {
    // A horizontal line (or a single point) covers its row, and in width 3
    // the rows above and below; a vertical line its column, and in width 3
    // the columns beside it: a rectangle, filled row by row.
    const int spread = machine.Screen.LineWidth == 3 ? 1 : 0;
    if (y1 == y2) {
      FillPixels(machine.Screen, x1, y1 - spread, x2, y1 + spread, index);
    } else {
      FillPixels(machine.Screen, x1 - spread, y1, x1 + spread, y2, index);
    }
    ++machine.Changes;
    return;
  }
  long long x = x1, y = y1;
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  const bool mainlyHorizontal = dx >= -dy;
  long long err = dx + dy;
  for (;;) {
    PlotWide(machine, x, y, mainlyHorizontal, index);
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
  ++machine.Changes;
}

void DrawRectangle(Machine& machine, int x1, int y1, int x2, int y2) {
  DrawLine(machine, x1, y1, x2, y1);
  DrawLine(machine, x2, y1, x2, y2);
  DrawLine(machine, x2, y2, x1, y2);
  DrawLine(machine, x1, y2, x1, y1);
}

void FillRectangle(Machine& machine, int x1, int y1, int x2, int y2, int colour) {
  if (!InGraphics(machine)) return;
  FillPixels(machine.Screen, x1, y1, x2, y2, PaletteIndex(machine.Screen, colour));
  ++machine.Changes;
}

void DrawText(Machine& machine, int x, int y, std::string_view cp437) {
  if (!InGraphics(machine)) return;
  const std::uint8_t index = PaletteIndex(machine.Screen, machine.Screen.Colour);
  for (const char c : cp437) {
    DrawnOver(machine.Screen, x, y, x + 7, y + 7);
    DrawGlyphPixels(PlaneOf(machine.Screen), x, y, Glyph8x8(static_cast<std::uint8_t>(c)), 8,
                    index);
    x += 8;
  }
  ++machine.Changes;
}

}  // namespace pc
