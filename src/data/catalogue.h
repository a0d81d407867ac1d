#pragma once
// The country catalogue codonufr.dat: 184 names in code page 437.

#include <cstdint>
#include <string>

#include "common/one_based.h"

namespace pop {

constexpr int CountryCount = 184;
using CountryNames = OneBased<std::string, CountryCount>;

// The order of the countries under each region in the country menus: the
// catalogue's own (the French names, as shipped), or the alphabetical order
// of the English names.
enum class CountryOrder : std::uint8_t { Catalogue, EnglishNames };

// Reads the whole file into names (an entry that no line fills keeps its
// content). Throws FileError.
void ReadCatalogue(const std::string& fileName, CountryNames& names);

}  // namespace pop
