#pragma once
// The chain of menus that picks a country: regions, two sub-region menus and
// the country menus in one or two columns.

#include <cstdint>

#include "common/program.h"
#include "data/catalogue.h"
#include "screen/list_menu.h"

namespace pop {

void BuildRegionLists(Program program, const CountryNames& names, EntryGrid& regionGrid,
                      EntryGrid& subGridA, EntryGrid& subGridB);
// Returns the number of rows and columns the menu is shown with.
void BuildCountryList(Program program, const CountryNames& names, int first, int count,
                      EntryGrid& grid, int& rows, int& columns);
// Ends the program (ProgramEnd{0}) on a FIN cell.
void ChooseCountry(Kit& kit, Program program, const CountryNames& names, std::uint8_t background,
                   std::uint8_t itemColour, std::uint8_t titleColour, std::uint8_t& countryCode);

}  // namespace pop
