#include "platform/machine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/font.h"
#include "platform/glyph_paint.h"
#include "platform/keys.h"

namespace pc {
namespace {

bool IsCga(const Machine& machine) {
  return machine.Screen.Mode == GraphicsMode::Cga320x200;
}

// Palette index that a colour number draws with in the current mode.
std::uint8_t PaletteIndex(const Machine& machine, int colour) {
  return static_cast<std::uint8_t>(IsCga(machine) ? (colour & 3) : (colour & 15));
}

// Counts a drawing over the pixels from (left, top) to (right, bottom) when
// they meet the watched area.
void Touch(Graphics& g, int left, int top, int right, int bottom) {
  DrawWatch& w = g.Watch;
  if (left <= w.Right && right >= w.Left && top <= w.Bottom && bottom >= w.Top) ++w.Draws;
}

// A mode change: the watch ends, and counts it.
void ResetGraphics(Graphics& g) {
  const std::uint64_t draws = g.Watch.Draws + 1;
  g = Graphics{};
  g.Watch.Draws = draws;
}

void SetPixelIndex(Machine& machine, int x, int y, std::uint8_t index) {
  Graphics& g = machine.Screen;
  if (x < 0 || y < 0 || x >= g.Width || y >= g.Height) return;
  Touch(g, x, y, x, y);
  g.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Width) +
           static_cast<std::size_t>(x)] = index;
}

void FillPixels(Machine& machine, int x1, int y1, int x2, int y2, std::uint8_t index) {
  Graphics& g = machine.Screen;
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), g.Width - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), g.Height - 1);
  if (left > right || top > bottom) return;  // wholly off the screen
  Touch(g, left, top, right, bottom);
  const auto count = static_cast<std::size_t>(right - left + 1);
  std::uint8_t* line = g.Pixels.data() + static_cast<std::size_t>(top) * g.Width + left;
  const auto stride = static_cast<std::size_t>(g.Width);
  if (count == 1) {
    // A column, as a vertical line draws: no call per pixel.
    for (int y = top; y <= bottom; ++y, line += stride) *line = index;
    return;
  }
  for (int y = top; y <= bottom; ++y, line += stride) std::memset(line, index, count);
}

// Pixel rectangle of a console cell (absolute column and row, 1-based).
int CellX(const Machine& machine, int column) {
  return (column - 1) * machine.Screen.CellWidth;
}
int CellY(const Machine& machine, int row) {
  return (row - 1) * machine.Screen.CellHeight;
}

// Draws one console cell into the framebuffer: its character in the cell's
// foreground colour on black (code 0 shows blank). Cells past the screen's
// right edge fall off.
void PaintCell(Machine& machine, int column, int row) {
  if (!InGraphics(machine)) return;
  static constexpr std::uint8_t kBlankRows[16] = {};
  const Cell& cell = machine.Text.At(column, row);
  const int height = machine.Screen.CellHeight;
  const std::uint8_t* glyph = cell.Char == 0 ? kBlankRows
                              : height == 8  ? Glyph8x8(cell.Char)
                                             : Glyph8x16(cell.Char);
  const int x = CellX(machine, column), y = CellY(machine, row);
  Touch(machine.Screen, x, y, x + machine.Screen.CellWidth - 1, y + height - 1);
  PaintGlyphCell(machine.Screen, x, y, glyph, height, PaletteIndex(machine, cell.Attr & 15));
}

bool IsBlank(std::uint8_t code) {
  return code == 0 || code == ' ';
}

// Draws the glyph of a shown cell in a column of the echo, in magenta.
void PaintEchoCell(Machine& machine, int column) {
  static constexpr std::uint8_t kBlankRows[16] = {};
  constexpr std::uint8_t kMagenta = 2;
  const CellEcho& echo = machine.Screen.Echo;
  const Cell& source = machine.Text.At(echo.SourceColumn + column - echo.TargetColumn, echo.Row);
  const int height = machine.Screen.CellHeight;
  const std::uint8_t* glyph = source.Char == 0 ? kBlankRows
                              : height == 8    ? Glyph8x8(source.Char)
                                               : Glyph8x16(source.Char);
  const int x = CellX(machine, column), y = CellY(machine, echo.Row);
  Touch(machine.Screen, x, y, x + machine.Screen.CellWidth - 1, y + height - 1);
  PaintGlyphCell(machine.Screen, x, y, glyph, height, kMagenta);
}

void DropEcho(Machine& machine) {
  CellEcho& echo = machine.Screen.Echo;
  if (!echo.Shown) return;
  echo.Shown = false;
  for (int c = echo.TargetColumn; c < echo.TargetColumn + echo.Count; ++c) {
    PaintCell(machine, c, echo.Row);
  }
  ++machine.Changes;
}

void PutCell(Machine& machine, int column, int row, std::uint8_t code, std::uint8_t attr) {
  machine.Text.At(column, row) = Cell{code, attr};
  const CellEcho& echo = machine.Screen.Echo;
  const bool echoRow = echo.Shown && row == echo.Row;
  const bool inTarget =
      echoRow && column >= echo.TargetColumn && column < echo.TargetColumn + echo.Count;
  const bool inSource =
      echoRow && column >= echo.SourceColumn && column < echo.SourceColumn + echo.Count;
  if (inSource || (inTarget && !IsBlank(code))) DropEcho(machine);
  PaintCell(machine, column, row);
  if (inTarget && machine.Screen.Echo.Shown) PaintEchoCell(machine, column);
}

// Scrolls the window up by one row; the new bottom row is blank in the
// current attribute (black pixels on the graphics screen).
void ScrollWindow(Machine& machine) {
  DropEcho(machine);
  Console& t = machine.Text;
  for (int row = t.WindowTop; row < t.WindowBottom; ++row) {
    for (int column = t.WindowLeft; column <= t.WindowRight; ++column) {
      t.At(column, row) = t.At(column, row + 1);
    }
  }
  for (int column = t.WindowLeft; column <= t.WindowRight; ++column) {
    t.At(column, t.WindowBottom) = Cell{' ', t.Attr};
  }
  if (InGraphics(machine)) {
    Graphics& g = machine.Screen;
    const int left = std::max(CellX(machine, t.WindowLeft), 0);
    const int right = std::min(CellX(machine, t.WindowRight + 1), g.Width);  // exclusive
    const int top = CellY(machine, t.WindowTop);
    const int bottom = std::min(CellY(machine, t.WindowBottom + 1), g.Height);  // exclusive
    if (left < right) {
      Touch(g, left, top, right - 1, bottom - 1);
      for (int y = top; y + g.CellHeight < bottom; ++y) {
        auto dst = g.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * g.Width;
        auto src = dst + static_cast<std::ptrdiff_t>(g.CellHeight) * g.Width;
        std::copy(src + left, src + right, dst + left);
      }
      FillPixels(machine, left, bottom - g.CellHeight, right - 1, bottom - 1, 0);
    }
  }
}

void LineFeed(Machine& machine) {
  Console& t = machine.Text;
  t.CursorColumn = t.WindowLeft;
  if (t.CursorRow < t.WindowBottom) {
    ++t.CursorRow;
  } else {
    ScrollWindow(machine);
  }
}

// Moves the cursor one cell back inside the window (to the end of the row
// above from the first column); false at the window's top-left cell.
bool StepBack(Machine& machine) {
  Console& t = machine.Text;
  if (t.CursorColumn > t.WindowLeft) {
    --t.CursorColumn;
  } else if (t.CursorRow > t.WindowTop) {
    --t.CursorRow;
    t.CursorColumn = t.WindowRight;
  } else {
    return false;
  }
  return true;
}

void EraseBack(Machine& machine) {
  if (!StepBack(machine)) return;
  Console& t = machine.Text;
  PutCell(machine, t.CursorColumn, t.CursorRow, ' ', t.Attr);
  ++machine.Changes;
}

// Far enough from the limits of int that a neighbouring pixel is representable.
bool InReach(int coordinate) {
  return coordinate > -(1 << 30) && coordinate < (1 << 30);
}

void PlotWide(Machine& machine, long long x, long long y, bool mainlyHorizontal,
              std::uint8_t index) {
  if (x < -1 || y < -1 || x > machine.Screen.Width || y > machine.Screen.Height) return;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  SetPixelIndex(machine, ix, iy, index);
  if (machine.Screen.LineWidth == 3) {
    if (mainlyHorizontal) {
      SetPixelIndex(machine, ix, iy - 1, index);
      SetPixelIndex(machine, ix, iy + 1, index);
    } else {
      SetPixelIndex(machine, ix - 1, iy, index);
      SetPixelIndex(machine, ix + 1, iy, index);
    }
  }
}

}  // namespace

// ---- Text console -------------------------------------------------------

void SetTextMode(Machine& machine) {
  if (InGraphics(machine)) ResetGraphics(machine.Screen);
  Console& t = machine.Text;
  t.Attr = t.StartupAttr;
  t.WindowLeft = 1;
  t.WindowTop = 1;
  t.WindowRight = kTextColumns;
  t.WindowBottom = kTextRows;
  t.Cells.fill(Cell{' ', t.Attr});
  t.CursorColumn = 1;
  t.CursorRow = 1;
  ++machine.Changes;
}

void SetWindow(Machine& machine, int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kTextColumns || bottom > kTextRows || left > right ||
      top > bottom) {
    return;
  }
  Console& t = machine.Text;
  t.WindowLeft = left;
  t.WindowTop = top;
  t.WindowRight = right;
  t.WindowBottom = bottom;
  t.CursorColumn = left;
  t.CursorRow = top;
  ++machine.Changes;
}

void GotoCell(Machine& machine, int column, int row) {
  Console& t = machine.Text;
  if (column < 1 || row < 1 || column > t.WindowRight - t.WindowLeft + 1 ||
      row > t.WindowBottom - t.WindowTop + 1) {
    return;
  }
  t.CursorColumn = t.WindowLeft + column - 1;
  t.CursorRow = t.WindowTop + row - 1;
  ++machine.Changes;
}

int CursorColumn(const Machine& machine) {
  return machine.Text.CursorColumn - machine.Text.WindowLeft + 1;
}

int CursorRow(const Machine& machine) {
  return machine.Text.CursorRow - machine.Text.WindowTop + 1;
}

void SetTextColour(Machine& machine, int foreground) {
  Console& t = machine.Text;
  t.Attr = static_cast<std::uint8_t>((t.Attr & 0x70) | (foreground & 15));
}

void SetTextBackground(Machine& machine, int background) {
  Console& t = machine.Text;
  t.Attr = static_cast<std::uint8_t>((t.Attr & 0x0F) | ((background & 7) << 4));
}

void WriteChar(Machine& machine, std::uint8_t code) {
  Console& t = machine.Text;
  PutCell(machine, t.CursorColumn, t.CursorRow, code, t.Attr);
  if (t.CursorColumn < t.WindowRight) {
    ++t.CursorColumn;
  } else {
    LineFeed(machine);
  }
  ++machine.Changes;
}

void WriteText(Machine& machine, std::string_view cp437) {
  for (const char c : cp437) WriteChar(machine, static_cast<std::uint8_t>(c));
}

void NewLine(Machine& machine) {
  LineFeed(machine);
  ++machine.Changes;
}

void ClearWindow(Machine& machine) {
  DropEcho(machine);
  Console& t = machine.Text;
  for (int row = t.WindowTop; row <= t.WindowBottom; ++row) {
    for (int column = t.WindowLeft; column <= t.WindowRight; ++column) {
      t.At(column, row) = Cell{' ', t.Attr};
    }
  }
  if (InGraphics(machine)) {
    FillPixels(machine, CellX(machine, t.WindowLeft), CellY(machine, t.WindowTop),
               CellX(machine, t.WindowRight + 1) - 1, CellY(machine, t.WindowBottom + 1) - 1, 0);
  }
  t.CursorColumn = t.WindowLeft;
  t.CursorRow = t.WindowTop;
  ++machine.Changes;
}

std::string ReadLine(Machine& machine) {
  constexpr std::size_t kMaxLine = 126;
  std::string line;
  for (;;) {
    const std::uint8_t code = ReadKey(machine);
    if (code == keys::Enter) {
      NewLine(machine);
      return line;
    }
    if (code == keys::ExtendedPrefix) {
      ReadKey(machine);  // the scan code of an extended key
    } else if (code == keys::Backspace) {
      if (!line.empty()) {
        line.pop_back();
        EraseBack(machine);
      }
    } else if (code == keys::Escape) {
      while (!line.empty()) {
        line.pop_back();
        EraseBack(machine);
      }
    } else if (code >= 32 && code != 127 && line.size() < kMaxLine) {
      line.push_back(static_cast<char>(code));
      WriteChar(machine, code);
    }
  }
}

void SetCursorShape(Machine& machine, std::uint8_t startLine, std::uint8_t endLine) {
  machine.Text.CursorStartLine = startLine;
  machine.Text.CursorEndLine = endLine;
  ++machine.Changes;
}

bool CursorShown(const Machine& machine) {
  return (machine.Text.CursorStartLine & 0x20) == 0;
}

// ---- Keyboard and clock ---------------------------------------------------

std::uint8_t ReadKey(Machine& machine) {
  return machine.Io->ReadKey(machine);
}
bool KeyPressed(Machine& machine) {
  return machine.Io->KeyWaiting(machine);
}
void Delay(Machine& machine, int milliseconds) {
  machine.Io->Wait(machine, milliseconds);
}

PrintResult PrintReport(Machine& machine, const std::string& path) {
  return machine.Io->PrintReport(machine, path);
}

void HoldLastScreen(Machine& machine) {
  machine.Io->HoldLastScreen(machine);
}
std::string SaveScreenCopy(Machine& machine, const std::string& folder) {
  return machine.Io->SaveScreenCopy(machine, folder);
}
void ReportBlockWritten(Machine& machine, const std::string& path) {
  machine.Io->ReportBlockWritten(machine, path);
}

// ---- Pointer ----------------------------------------------------------------

void ListenToPointer(Machine& machine, bool listening) {
  machine.PointerListening = listening;
  if (!listening) machine.Pointer.clear();
}

void PushPointer(Machine& machine, const PointerEvent& event) {
  if (machine.PointerListening) machine.Pointer.push_back(event);
}

bool TakePointer(Machine& machine, PointerEvent& event) {
  if (machine.Pointer.empty()) return false;
  event = machine.Pointer.front();
  machine.Pointer.pop_front();
  return true;
}

void WaitForInput(Machine& machine) {
  if (machine.Pointer.empty()) machine.Io->WaitForInput(machine);
}

void PictureSize(const Machine& machine, int& width, int& height) {
  if (InGraphics(machine)) {
    width = machine.Screen.Width;
    height = machine.Screen.Height;
  } else {
    width = kTextColumns * 8;
    height = kTextRows * 16;
  }
}

bool CellAtPicturePixel(const Machine& machine, int x, int y, int& column, int& row) {
  int width = 0, height = 0;
  PictureSize(machine, width, height);
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  const int cellWidth = InGraphics(machine) ? machine.Screen.CellWidth : 8;
  const int cellHeight = InGraphics(machine) ? machine.Screen.CellHeight : 16;
  column = x / cellWidth + 1;
  row = y / cellHeight + 1;
  return column <= kTextColumns && row <= kTextRows;
}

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

void EchoHiddenCells(Machine& machine, int column, int row, int count) {
  DropEcho(machine);
  if (!InGraphics(machine) || count < 1) return;
  const Console& t = machine.Text;
  const int visible = machine.Screen.Width / machine.Screen.CellWidth;
  const int first = t.WindowLeft + column - 1;
  const int screenRow = t.WindowTop + row - 1;
  if (column < 1 || row < 1 || screenRow > t.WindowBottom || first <= visible ||
      first + count - 1 > t.WindowRight || count > visible) {
    return;
  }
  const int target = visible - count + 1;
  for (int c = target; c <= visible; ++c) {
    if (!IsBlank(t.At(c, screenRow).Char)) return;
  }
  machine.Screen.Echo = CellEcho{true, screenRow, first, target, count};
  for (int c = target; c <= visible; ++c) PaintEchoCell(machine, c);
  ++machine.Changes;
}

void DropCellEcho(Machine& machine) {
  DropEcho(machine);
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
  SetPixelIndex(machine, x, y, PaletteIndex(machine, colour));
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
  const std::uint8_t index = PaletteIndex(machine, machine.Screen.Colour);
  if ((x1 == x2 || y1 == y2) && InReach(x1) && InReach(y1) && InReach(x2) && InReach(y2)) {
    // A horizontal line (or a single point) covers its row, and in width 3
    // the rows above and below; a vertical line its column, and in width 3
    // the columns beside it: a rectangle, filled row by row.
    const int spread = machine.Screen.LineWidth == 3 ? 1 : 0;
    if (y1 == y2) {
      FillPixels(machine, x1, y1 - spread, x2, y1 + spread, index);
    } else {
      FillPixels(machine, x1 - spread, y1, x1 + spread, y2, index);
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
  FillPixels(machine, x1, y1, x2, y2, PaletteIndex(machine, colour));
  ++machine.Changes;
}

void DrawText(Machine& machine, int x, int y, std::string_view cp437) {
  if (!InGraphics(machine)) return;
  const std::uint8_t index = PaletteIndex(machine, machine.Screen.Colour);
  for (const char c : cp437) {
    Touch(machine.Screen, x, y, x + 7, y + 7);
    DrawGlyphPixels(machine.Screen, x, y, Glyph8x8(static_cast<std::uint8_t>(c)), 8, index);
    x += 8;
  }
  ++machine.Changes;
}

}  // namespace pc
