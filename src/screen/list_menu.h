#pragma once
// The list menu: a grid of up to 40 x 2 labelled cells, a reverse-video bar
// moved with the cursor keys, Enter chooses.

#include <cstdint>
#include <string>

#include "common/one_based.h"
#include "screen/kit.h"

namespace pop {

struct CountryEntry {
  std::string Label;      // code page 437, at most 30 characters
  std::int16_t Code = 0;  // catalogue code (1..184) or variable number (1..5); 0: none
  std::uint8_t Column = 1;
  std::uint8_t Row = 1;
};

// 40 rows by 2 columns, addressed (row, column) from 1.
struct EntryGrid {
  OneBased<OneBased<CountryEntry, 2>, 40> Cells;
  CountryEntry& operator()(int row, int column) { return Cells[row][column]; }
  const CountryEntry& operator()(int row, int column) const { return Cells[row][column]; }
};

// Sets a cell; the label is cut to its first 30 characters.
void SetEntry(EntryGrid& grid, int row, int column, std::string_view label, std::int16_t code,
              int screenColumn, int screenRow);

struct MenuColours {
  std::uint8_t Background, Item, Title;
};

// A title line above the menu's rules: its text (code page 437) from a column.
struct MenuTitle {
  int Column;
  std::string Text;
};

struct ListMenuLayout {
  // Rows 2 and 3, between the rules of rows 1 and 4.
  MenuTitle Title, Subtitle;
  // Whether the last cell ends the chain of menus (FIN): choosing it clears
  // the screen.
  bool LastCellEnds;
  MenuColours Colours;
  int Rows, Columns;
  // Enter on this cell is ignored: the menu stays open with the bar on it
  // (the blank filler of a country menu). 0, 0: none.
  int InertRow, InertColumn;
};

struct MenuPick {
  int Row, Column;
  bool FinChosen;      // the last cell of a menu where it ends the chain: the screen is cleared
  bool Ended = false;  // the input stream ended first: nothing was chosen
};

MenuPick ListMenu(Kit& kit, const EntryGrid& grid, const ListMenuLayout& layout);

}  // namespace pop
