#pragma once
// The country catalogue codonufr.dat: 184 names in code page 437.

#include <string>

#include "common/one_based.h"

namespace pop {

constexpr int CountryCount = 184;
using CountryNames = OneBased<std::string, CountryCount>;

// Reads the whole file into names (an entry that no line fills keeps its
// content). Throws FileError.
void ReadCatalogue(const std::string& fileName, CountryNames& names);

}  // namespace pop
