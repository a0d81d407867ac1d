#pragma once
// The chain of menus that picks a country: regions, two sub-region menus and
// the country menus in one or two columns.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  CountryOrder Order;           // of the countries under each region head
};

void BuildRegionLists(const CountryMenuLabels& labels, const CountryNames& names,
                      EntryGrid& regionGrid, EntryGrid& subGridA, EntryGrid& subGridB);
// The country menu of the count catalogue entries from first. The entries
// stand in the labels' order: each region or sub-region head where the
// catalogue has it, the countries that follow a head sorted among
// themselves. Returns the number of rows and columns the menu is shown with.
void BuildCountryList(const CountryMenuLabels& labels, const CountryNames& names, int first,
                      int count, EntryGrid& grid, int& rows, int& columns);
// The catalogue codes of that menu in the order they are listed.
std::vector<int> CountryListOrder(const CountryMenuLabels& labels, const CountryNames& names,
                                  int first, int count);
// The key by which English names are sorted: letters folded to lower case
// without their accents, digits kept, an apostrophe dropped, every other
// character a word break (runs of them one blank, none at the ends), so
// that the keys compare word by word ("Guinea" < "Guinea-Bissau" <
// "Guyana").
std::string EnglishSortKey(const std::string& cp437Name);
// The catalogue code chosen through the region menus; nullopt when a FIN
// cell was chosen (the screen is then cleared) or the input stream ended:
// either ends the program.
std::optional<std::uint8_t> ChooseCountry(Kit& kit, const CountryMenuLabels& labels,
                                          const CountryNames& names, const MenuColours& colours);

}  // namespace pop
