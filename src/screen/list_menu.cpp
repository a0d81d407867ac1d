#include "screen/list_menu.h"

#include "common/cp437.h"
#include "common/errors.h"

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

void ListMenu(Kit& kit, EntryGrid grid, bool graphMode, std::uint8_t background,
              std::uint8_t itemColour, std::uint8_t titleColour, int rows, int columns, int& row,
              int& column, int inertRow, int inertColumn) {
  const bool cursorWasVisible = kit.CursorVisible;

  // Titles and the two rules; the screen is expected to be empty already.
  PushColours(kit, titleColour, background, false);
  if (graphMode) {
    WriteAt(kit, 28, 2, "GRAPHIQUES PROPOSES");
    WriteAt(kit, 20, 3, Cp437("sélectionnez successivement 3 variables"));
  } else {
    WriteAt(kit, 31, 2, "PAYS PROPOSES");
    WriteAt(kit, 17, 3, Cp437("sélectionnez un pays ou une région puis validez"));
  }
  WriteRun(kit, 15, 4, 50, kRuleCharacter);
  WriteRun(kit, 15, 1, 50, kRuleCharacter);
  PopColours(kit, false);

  const AnswerSet accepted = AcceptedKeys(columns);

  PushColours(kit, itemColour, background, false);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) WriteCell(kit, grid(r, c), false);
  }
  int r = 1;
  int c = 1;
  WriteCell(kit, grid(r, c), true);
  GotoCell(kit, grid(r, c).Column, grid(r, c).Row);

  for (;;) {
    HideCursor(kit);
    std::uint8_t key = 0;
    do {
      key = ReadKeyCode(kit);
    } while (!accepted.Contains(key));
    if (cursorWasVisible) ShowCursor(kit);
    if (key == KeyEnter) {
      if (r == inertRow && c == inertColumn) continue;
      break;
    }
    WriteCell(kit, grid(r, c), false);
    switch (key) {
      case KeyUp:
        if (--r == 0) r = rows;
        break;
      case KeyDown:
        if (++r > rows) r = 1;
        break;
      case KeyLeft:
        if (--c == 0) c = columns;
        break;
      case KeyRight:
        if (++c > columns) c = 1;
        break;
      case KeyHome:
        r = 1;
        c = 1;
        break;
      case KeyEnd:
        r = rows;
        c = columns;
        break;
      default:
        break;
    }
    WriteCell(kit, grid(r, c), true);
    GotoCell(kit, grid(r, c).Column, grid(r, c).Row);
  }

  // The colours in force before the menu come back; the screen is cleared.
  PopColours(kit, true);
  if (!graphMode && r == rows && c == columns) {
    pc::ClearWindow(*kit.Machine);
    throw ProgramEnd{0};
  }
  row = r;
  column = c;
}

}  // namespace pop
