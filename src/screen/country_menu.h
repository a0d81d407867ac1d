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

// The labels that differ between the programs; the bar is exactly as wide as
// each, blanks and dots included.
struct CountryMenuLabels {
  std::string America;       // region menu, row 5 (code page 437)
  std::string Special;       // region menu, row 10
  std::size_t FillerLength;  // blank filler of an even two-column country menu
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
