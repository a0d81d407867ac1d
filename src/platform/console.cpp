// The PC's text console: cells, window, cursor, scrolling and line input.

#include <algorithm>

#include "platform/font.h"
#include "platform/framebuffer.h"
#include "platform/keys.h"

namespace pc {
namespace {

// Draws one console cell into the framebuffer: its character in the cell's
// foreground colour on black (code 0 shows blank). Cells past the screen's
// right edge fall off.
void PaintCell(Machine& machine, int column, int row) {
  if (!InGraphics(machine)) return;
  Graphics& g = machine.Screen;
  const Cell& cell = machine.Text.At(column, row);
  const int x = CellX(g, column), y = CellY(g, row);
  DrawnOver(g, x, y, x + g.CellWidth - 1, y + g.CellHeight - 1);
  PaintGlyphCell(PlaneOf(g), x, y, CellGlyph(cell.Char, g.CellHeight), g.CellHeight,
                 PaletteIndex(g, cell.Attr & 15));
  PaintedMark(g, column, row) = true;
}

bool IsBlank(std::uint8_t code) {
  return code == 0 || code == ' ';
}

// A write into a cell that the overlay shows, or into one of its columns
// with a character other than a blank, ends it.
void WatchOverlay(Machine& machine, int column, int row, std::uint8_t code) {
  const CellOverlay& o = machine.Screen.Overlay;
  if (row != o.Row) return;
  const bool inTarget = column >= o.TargetColumn && column < o.TargetColumn + o.Count;
  const bool inSource = column >= o.SourceColumn && column < o.SourceColumn + o.Count;
  if (inSource || (inTarget && !IsBlank(code))) DropOverlay(machine);
}

// A cell written again with its character and colours, whose pixels still
// show them, is not painted again.
void PutCell(Machine& machine, int column, int row, std::uint8_t code, std::uint8_t attr) {
  Cell& cell = machine.Text.At(column, row);
  const bool same = cell.Char == code && cell.Attr == attr;
  cell = Cell{code, attr};
  if (machine.Screen.Overlay.Shown) WatchOverlay(machine, column, row, code);
  if (same && !machine.PaintsWhole && PaintedMark(machine.Screen, column, row)) return;
  PaintCell(machine, column, row);
}

// Scrolls the window up by one row; the new bottom row is blank in the
// current attribute (black pixels on the graphics screen).
void ScrollWindow(Machine& machine) {
  DropOverlay(machine);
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
    const int left = std::max(CellX(g, t.WindowLeft), 0);
    const int right = std::min(CellX(g, t.WindowRight + 1), g.Width);  // exclusive
    const int top = CellY(g, t.WindowTop);
    const int bottom = std::min(CellY(g, t.WindowBottom + 1), g.Height);  // exclusive
    if (left < right) {
      DrawnOver(g, left, top, right - 1, bottom - 1);
      for (int y = top; y + g.CellHeight < bottom; ++y) {
        auto dst = g.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * g.Width;
        auto src = dst + static_cast<std::ptrdiff_t>(g.CellHeight) * g.Width;
        std::copy(src + left, src + right, dst + left);
      }
      FillPixels(g, left, bottom - g.CellHeight, right - 1, bottom - 1, 0);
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
  Console& t = machine.Text;
  std::size_t i = 0;
  // The characters before the window's right edge, while no overlay is
  // shown: each cell written as PutCell writes it, the cursor moved once.
  if (!machine.Screen.Overlay.Shown) {
    const std::size_t fits = std::min(
        cp437.size(), static_cast<std::size_t>(std::max(t.WindowRight - t.CursorColumn, 0)));
    const int first = t.CursorColumn, row = t.CursorRow;
    Cell* cells = &t.At(first, row);
    const bool* painted = &PaintedMark(machine.Screen, first, row);
    const bool whole = machine.PaintsWhole;
    const std::uint8_t attr = t.Attr;
    for (; i < fits; ++i) {
      const auto code = static_cast<std::uint8_t>(cp437[i]);
      Cell& cell = cells[i];
      const bool same = cell.Char == code && cell.Attr == attr;
      cell = Cell{code, attr};
      if (!same || whole || !painted[i]) PaintCell(machine, first + static_cast<int>(i), row);
    }
    t.CursorColumn += static_cast<int>(fits);
    machine.Changes += fits;
  }
  for (; i < cp437.size(); ++i) WriteChar(machine, static_cast<std::uint8_t>(cp437[i]));
}

void NewLine(Machine& machine) {
  LineFeed(machine);
  ++machine.Changes;
}

void ClearWindow(Machine& machine) {
  DropOverlay(machine);
  Console& t = machine.Text;
  for (int row = t.WindowTop; row <= t.WindowBottom; ++row) {
    for (int column = t.WindowLeft; column <= t.WindowRight; ++column) {
      t.At(column, row) = Cell{' ', t.Attr};
    }
  }
  if (InGraphics(machine)) {
    Graphics& g = machine.Screen;
    FillPixels(g, CellX(g, t.WindowLeft), CellY(g, t.WindowTop), CellX(g, t.WindowRight + 1) - 1,
               CellY(g, t.WindowBottom + 1) - 1, 0);
  }
  t.CursorColumn = t.WindowLeft;
  t.CursorRow = t.WindowTop;
  ++machine.Changes;
}

std::optional<std::string> ReadLine(Machine& machine) {
  constexpr std::size_t kMaxLine = 126;
  std::string line;
  for (;;) {
    const std::optional<std::uint8_t> read = ReadKey(machine);
    if (!read) return std::nullopt;
    const std::uint8_t code = *read;
    if (code == keys::Enter) {
      NewLine(machine);
      return line;
    }
    if (code == keys::ExtendedPrefix) {
      if (!ReadKey(machine)) return std::nullopt;  // the scan code of an extended key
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

// ---- Overlay ----------------------------------------------------------------

void ShowOverlay(Machine& machine, const CellOverlay& overlay) {
  DropOverlay(machine);
  if (!InGraphics(machine) || !overlay.Shown) return;
  machine.Screen.Overlay = overlay;
  ++machine.Changes;
}

void DropOverlay(Machine& machine) {
  CellOverlay& o = machine.Screen.Overlay;
  if (!o.Shown) return;
  o.Shown = false;
  for (int c = o.TargetColumn; c < o.TargetColumn + o.Count; ++c) PaintCell(machine, c, o.Row);
  ++machine.Changes;
}

}  // namespace pc
