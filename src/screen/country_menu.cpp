#include "screen/country_menu.h"

#include <string>

namespace pop {
namespace {

const char* const kMenuEnd = "  FIN........................";  // region and sub-region menus
const char* const kSingleColumnEnd = "  FIN......................";
const char* const kDoubleColumnEnd = "  FIN...................";

constexpr int kRegionColumn = 25;
constexpr int kEndRow = 24;

void SetName(EntryGrid& grid, int row, int column, const CountryNames& names, int code,
             int screenColumn, int screenRow) {
  SetEntry(grid, row, column, names[code], static_cast<std::int16_t>(code), screenColumn,
           screenRow);
}

// Shows a country menu built from (first, count) and returns the chosen code.
std::uint8_t ChooseFromCountryList(Kit& kit, const CountryMenuLabels& labels,
                                   const CountryNames& names, int first, int count,
                                   std::uint8_t background, std::uint8_t itemColour,
                                   std::uint8_t titleColour) {
  EntryGrid grid;
  int rows = 0;
  int columns = 0;
  BuildCountryList(labels, names, first, count, grid, rows, columns);
  // The blank filler of an even two-column list stands for no entry: Enter
  // on it is ignored.
  const bool hasFiller = columns == 2 && count % 2 == 0;
  int row = 0;
  int column = 0;
  ListMenu(kit, grid, false, background, itemColour, titleColour, rows, columns, row, column,
           hasFiller ? rows : 0, hasFiller ? 1 : 0);
  return static_cast<std::uint8_t>(grid(row, column).Code & 0xFF);
}

}  // namespace

void BuildRegionLists(const CountryMenuLabels& labels, const CountryNames& names,
                      EntryGrid& regionGrid, EntryGrid& subGridA, EntryGrid& subGridB) {
  regionGrid = EntryGrid{};
  for (int code = 1; code <= 4; ++code) {
    SetName(regionGrid, code, 1, names, code, kRegionColumn, code + 10);
  }
  SetEntry(regionGrid, 5, 1, labels.America, 0, kRegionColumn, 15);
  SetName(regionGrid, 6, 1, names, 96, kRegionColumn, 16);
  SetName(regionGrid, 7, 1, names, 141, kRegionColumn, 17);
  SetName(regionGrid, 8, 1, names, 173, kRegionColumn, 18);
  SetName(regionGrid, 9, 1, names, 182, kRegionColumn, 19);
  SetEntry(regionGrid, 10, 1, labels.Special, 0, kRegionColumn, 20);
  SetEntry(regionGrid, 11, 1, kMenuEnd, 0, kRegionColumn, kEndRow);

  subGridA = EntryGrid{};
  const int headsA[] = {4, 5, 22, 31, 38, 44};
  for (int i = 0; i < 6; ++i) SetName(subGridA, i + 1, 1, names, headsA[i], kRegionColumn, i + 13);
  SetEntry(subGridA, 7, 1, kMenuEnd, 0, kRegionColumn, kEndRow);

  subGridB = EntryGrid{};
  const int headsB[] = {96, 97, 105, 116, 125};
  for (int i = 0; i < 5; ++i) SetName(subGridB, i + 1, 1, names, headsB[i], kRegionColumn, i + 13);
  SetEntry(subGridB, 6, 1, kMenuEnd, 0, kRegionColumn, kEndRow);
}

void BuildCountryList(const CountryMenuLabels& labels, const CountryNames& names, int first,
                      int count, EntryGrid& grid, int& rows, int& columns) {
  grid = EntryGrid{};
  if (count <= 9) {
    for (int n = 1; n <= count; ++n)
      SetName(grid, n, 1, names, first + n - 1, kRegionColumn, n + 10);
    SetEntry(grid, count + 1, 1, kSingleColumnEnd, 0, kRegionColumn, kEndRow);
    rows = count + 1;
    columns = 1;
    return;
  }
  // Two columns read top to bottom, left column first.
  const int half = count / 2;
  const bool odd = count % 2 == 1;
  for (int n = 1; n <= half; ++n) SetName(grid, n, 1, names, first + n - 1, 5, n + 5);
  if (odd) {
    SetName(grid, half + 1, 1, names, first + half, 5, half + 6);
  } else {
    SetEntry(grid, half + 1, 1, std::string(labels.FillerLength, ' '), 0, 5, half + 6);
  }
  const int rightFirst = first + (odd ? half + 1 : half);
  for (int n = 1; n <= half; ++n) SetName(grid, n, 2, names, rightFirst + n - 1, 45, n + 5);
  SetEntry(grid, half + 1, 2, kDoubleColumnEnd, 0, 45, kEndRow);
  rows = half + 1;
  columns = 2;
}

void ChooseCountry(Kit& kit, const CountryMenuLabels& labels, const CountryNames& names,
                   std::uint8_t background, std::uint8_t itemColour, std::uint8_t titleColour,
                   std::uint8_t& countryCode) {
  EntryGrid regions;
  EntryGrid subA;
  EntryGrid subB;
  BuildRegionLists(labels, names, regions, subA, subB);

  // Each chain ends on a stand-alone entry or opens one country menu of
  // (first, count) consecutive catalogue entries.
  int first = 0;
  int count = 0;
  int row = 0;
  int column = 0;
  ListMenu(kit, regions, false, background, itemColour, titleColour, 11, 1, row, column);
  switch (row) {
    case 4: {
      ListMenu(kit, subA, false, background, itemColour, titleColour, 7, 1, row, column);
      if (row == 1) {
        countryCode = 4;
        return;
      }
      static constexpr int kFirst[] = {0, 0, 5, 22, 31, 38, 44};
      static constexpr int kCount[] = {0, 0, 17, 9, 7, 6, 17};
      first = kFirst[row];
      count = kCount[row];
      break;
    }
    case 5:
      first = 61;
      count = 35;
      break;
    case 6: {
      ListMenu(kit, subB, false, background, itemColour, titleColour, 6, 1, row, column);
      if (row == 1) {
        countryCode = 96;
        return;
      }
      static constexpr int kFirst[] = {0, 0, 97, 105, 116, 125};
      static constexpr int kCount[] = {0, 0, 8, 11, 9, 16};
      first = kFirst[row];
      count = kCount[row];
      break;
    }
    case 7:
      first = 141;
      count = 32;
      break;
    case 8:
      first = 173;
      count = 9;
      break;
    case 10:
      first = 183;
      count = 2;
      break;
    default:  // rows 1, 2, 3 and 9 (row 11, FIN, ended the program in the menu)
      countryCode = static_cast<std::uint8_t>(regions(row, 1).Code);
      return;
  }
  countryCode =
      ChooseFromCountryList(kit, labels, names, first, count, background, itemColour, titleColour);
}

}  // namespace pop
