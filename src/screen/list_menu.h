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

// What a menu offers: its titles say which.
enum class MenuKind : std::uint8_t {
  Places,  // the country menus: their last cell is FIN
  Graphs,  // the graph variables
};

struct MenuColours {
  std::uint8_t Background, Item, Title;
};

struct ListMenuLayout {
  MenuKind Kind;
  MenuColours Colours;
  int Rows, Columns;
  // Enter on this cell is ignored: the menu stays open with the bar on it
  // (the blank filler of a country menu). 0, 0: none.
  int InertRow, InertColumn;
};

struct MenuPick {
  int Row, Column;
  bool FinChosen;  // a menu of places, its last cell chosen: the screen is cleared
};

MenuPick ListMenu(Kit& kit, const EntryGrid& grid, const ListMenuLayout& layout);

}  // namespace pop
