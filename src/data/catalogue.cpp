#include "data/catalogue.h"

#include <limits>

#include "data/text_reader.h"

namespace pop {

void ReadCatalogue(const std::string& fileName, CountryNames& names) {
  constexpr const char* kWhere = "ReadCatalogue";
  TextReader reader;
  OpenTextReader(reader, fileName, kWhere);
  const ScopedDataFile closer(reader);
  constexpr long long kMin = std::numeric_limits<long long>::min();
  constexpr long long kMax = std::numeric_limits<long long>::max();
  while (SkipSpace(reader)) {
    const long long k = ReadIntegerItem(reader, kMin, kMax);
    ReadIntegerItem(reader, kMin, kMax);  // a second number, not used
    std::string name = ReadRestOfLine(reader, 255);
    SkipLine(reader);  // also what lies beyond 255 characters
    name.erase(0, 8);
    // The catalogue has 184 places; a line for any other place is skipped.
    if (k >= 1 && k <= CountryCount) names[static_cast<int>(k)] = std::move(name);
  }
}

}  // namespace pop
