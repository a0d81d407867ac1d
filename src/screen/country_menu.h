#pragma once
// The chain of menus that picks a country: regions, two sub-region menus and
// the country menus in one or two columns.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/catalogue.h"
#include "screen/list_menu.h"

namespace pop {

// The menus' titles and the labels that are not catalogue names (code page
// 437); the bar is exactly as wide as each label, blanks and dots included.
struct CountryMenuLabels {
  MenuTitle Title, Subtitle;
  std::string America;          // region menu, row 5
  std::string Special;          // region menu, row 10
  std::string MenuEnd;          // the last cell of the region and sub-region menus
  std::string SingleColumnEnd;  // the last cell of a one-column country menu
  std::string DoubleColumnEnd;  // the last cell of a two-column country menu
  std::size_t FillerLength;     // blank filler of an even two-column country menu
};

void BuildRegionLists(const CountryMenuLabels& labels, const CountryNames& names,
                      EntryGrid& regionGrid, EntryGrid& subGridA, EntryGrid& subGridB);
// Returns the number of rows and columns the menu is shown with.
void BuildCountryList(const CountryMenuLabels& labels, const CountryNames& names, int first,
                      int count, EntryGrid& grid, int& rows, int& columns);
// The catalogue code chosen through the region menus; nullopt when a FIN
// cell was chosen (the screen is then cleared).
std::optional<std::uint8_t> ChooseCountry(Kit& kit, const CountryMenuLabels& labels,
                                          const CountryNames& names, const MenuColours& colours);

}  // namespace pop
