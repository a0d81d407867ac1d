#include "screen/list_menu.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace pop {
namespace {

constexpr std::size_t kMaxLabelLength = 30;
constexpr std::uint8_t kRuleCharacter = 254;  // a small filled square

AnswerSet AcceptedKeys(int columns) {
  AnswerSet keys;
  for (std::uint8_t key : {KeyEnter, KeyUp, KeyDown, KeyHome, KeyEnd}) keys.Add(key);
  if (columns > 1) {
    keys.Add(KeyLeft);
    keys.Add(KeyRight);
  }
  return keys;
}

// While a menu is open the pointer's clicks and wheel turns reach it, and
// the platform knows its items and its title.
struct PointerListener {
  PointerListener(pc::Machine& machine, std::vector<pc::PointerTarget> targets, std::string title)
      : Machine(machine) {
    pc::ListenToPointer(Machine, true);
    pc::SetPointerTargets(Machine, std::move(targets), std::move(title));
  }
  ~PointerListener() {
    pc::SetPointerTargets(Machine, {});
    pc::ListenToPointer(Machine, false);
  }
  PointerListener(const PointerListener&) = delete;
  PointerListener& operator=(const PointerListener&) = delete;
  pc::Machine& Machine;
};

// The menu's labels where they stand on the screen, in absolute cells (the
// grid's cells are relative to the window). Blank cells offer nothing.
std::vector<pc::PointerTarget> MenuTargets(const pc::Machine& m, const EntryGrid& grid, int rows,
                                           int columns) {
  std::vector<pc::PointerTarget> targets;
  for (int gr = 1; gr <= rows; ++gr) {
    for (int gc = 1; gc <= columns; ++gc) {
      const CountryEntry& cell = grid(gr, gc);
      if (cell.Label.find_first_not_of(' ') == std::string::npos) continue;
      targets.push_back({.LabelCp437 = cell.Label,
                         .Column = cell.Column + m.Text.WindowLeft - 1,
                         .Row = cell.Row + m.Text.WindowTop - 1,
                         .Width = static_cast<int>(cell.Label.size())});
    }
  }
  return targets;
}

// What the user did in the menu: an accepted key, a click on a cell, or a
// turn of the wheel.
struct MenuInput {
  std::uint8_t Key = 0;
  bool Clicked = false;
  int Row = 0, Column = 0;  // the cell clicked
  int Steps = 0;            // wheel notches, positive down
  bool Ended = false;       // the input stream ended
};

// The grid cell whose label covers the console cell (column, row), relative
// to the window; false when none does.
bool CellAt(const EntryGrid& grid, int rows, int columns, int column, int row, int& r, int& c) {
  for (int gr = 1; gr <= rows; ++gr) {
    for (int gc = 1; gc <= columns; ++gc) {
      const CountryEntry& cell = grid(gr, gc);
      const int width = static_cast<int>(cell.Label.size());
      if (cell.Row == row && column >= cell.Column && column < cell.Column + width) {
        r = gr;
        c = gc;
        return true;
      }
    }
  }
  return false;
}

// Waits for an accepted key, a click on a label or a turn of the wheel; other
// keys and clicks elsewhere are read and ignored.
MenuInput ReadMenuInput(Kit& kit, const EntryGrid& grid, int rows, int columns,
                        const AnswerSet& accepted) {
  pc::Machine& m = *kit.Machine;
  for (;;) {
    pc::WaitForInput(m);
    if (pc::InputEnded(m)) return MenuInput{.Ended = true};
    pc::PointerEvent event;
    if (pc::TakePointer(m, event)) {
      MenuInput input;
      if (event.Type == pc::PointerEvent::Kind::Wheel) {
        if (event.Steps == 0) continue;
        input.Steps = event.Steps;
        return input;
      }
      const int column = event.Column - m.Text.WindowLeft + 1;
      const int row = event.Row - m.Text.WindowTop + 1;
      if (CellAt(grid, rows, columns, column, row, input.Row, input.Column)) {
        input.Clicked = true;
        return input;
      }
      continue;
    }
    const std::optional<std::uint8_t> key = ReadKeyCode(kit);
    if (!key) return MenuInput{.Ended = true};
    if (accepted.Contains(*key)) return MenuInput{.Key = *key};
  }
}

// The next row or column of `count` one step up or down (-1 or 1), wrapping
// round from one end to the other.
int Wrapped(int index, int count, int step) {
  if (step > 0) return index == count ? 1 : index + 1;
  return index == 1 ? count : index - 1;
}

void WriteCell(Kit& kit, const CountryEntry& cell, bool reversed) {
  if (reversed) {
    WriteReversedAt(kit, cell.Column, cell.Row, cell.Label);
  } else {
    WriteAt(kit, cell.Column, cell.Row, cell.Label);
  }
}

}  // namespace

void SetEntry(EntryGrid& grid, int row, int column, std::string_view label, std::int16_t code,
              int screenColumn, int screenRow) {
  CountryEntry& cell = grid(row, column);
  cell.Label = std::string(label.substr(0, kMaxLabelLength));
  cell.Code = code;
  cell.Column = static_cast<std::uint8_t>(screenColumn);
  cell.Row = static_cast<std::uint8_t>(screenRow);
}

MenuPick ListMenu(Kit& kit, const EntryGrid& grid, const ListMenuLayout& layout) {
  const bool cursorWasVisible = kit.CursorVisible;
  const int rows = layout.Rows, columns = layout.Columns;
  const int inertRow = layout.InertRow, inertColumn = layout.InertColumn;

  // Titles and the two rules; the screen is expected to be empty already.
  PushColours(kit, layout.Colours.Title, layout.Colours.Background, false);
  WriteAt(kit, layout.Title.Column, 2, layout.Title.Text);
  WriteAt(kit, layout.Subtitle.Column, 3, layout.Subtitle.Text);
  WriteRun(kit, 15, 4, 50, kRuleCharacter);
  WriteRun(kit, 15, 1, 50, kRuleCharacter);
  PopColours(kit, false);

  const AnswerSet accepted = AcceptedKeys(columns);

  PushColours(kit, layout.Colours.Item, layout.Colours.Background, false);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) WriteCell(kit, grid(r, c), false);
  }
  int r = 1;
  int c = 1;
  WriteCell(kit, grid(r, c), true);
  GotoCell(kit, grid(r, c).Column, grid(r, c).Row);

  const PointerListener listener(*kit.Machine, MenuTargets(*kit.Machine, grid, rows, columns),
                                 layout.Title.Text);
  // The bar moves off the current cell onto (newRow, newColumn).
  const auto moveTo = [&](int newRow, int newColumn) {
    WriteCell(kit, grid(r, c), false);
    r = newRow;
    c = newColumn;
    WriteCell(kit, grid(r, c), true);
    GotoCell(kit, grid(r, c).Column, grid(r, c).Row);
  };
  for (;;) {
    HideCursor(kit);
    const MenuInput input = ReadMenuInput(kit, grid, rows, columns, accepted);
    if (cursorWasVisible) ShowCursor(kit);
    if (input.Ended) return MenuPick{.Row = r, .Column = c, .FinChosen = false, .Ended = true};
    if (input.Clicked) {
      // As moving there and pressing Enter.
      moveTo(input.Row, input.Column);
      if (r == inertRow && c == inertColumn) continue;
      break;
    }
    if (input.Steps != 0) {
      // Each notch as one Up or Down.
      for (int step = 0; step < std::abs(input.Steps); ++step) {
        moveTo(Wrapped(r, rows, input.Steps > 0 ? 1 : -1), c);
      }
      continue;
    }
    const std::uint8_t key = input.Key;
    if (key == KeyEnter) {
      if (r == inertRow && c == inertColumn) continue;
      break;
    }
    int nextRow = r, nextColumn = c;
    switch (key) {
      case KeyUp:
        nextRow = Wrapped(r, rows, -1);
        break;
      case KeyDown:
        nextRow = Wrapped(r, rows, 1);
        break;
      case KeyLeft:
        nextColumn = Wrapped(c, columns, -1);
        break;
      case KeyRight:
        nextColumn = Wrapped(c, columns, 1);
        break;
      case KeyHome:
        nextRow = 1;
        nextColumn = 1;
        break;
      case KeyEnd:
        nextRow = rows;
        nextColumn = columns;
        break;
      default:
        break;
    }
    moveTo(nextRow, nextColumn);
  }

  // The colours in force before the menu come back; the screen is cleared.
  PopColours(kit, true);
  const bool fin = layout.LastCellEnds && r == rows && c == columns;
  if (fin) pc::ClearWindow(*kit.Machine);
  return MenuPick{.Row = r, .Column = c, .FinChosen = fin};
}

}  // namespace pop
