#include <string>

#include "data/catalogue.h"
#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"

namespace popfuzz {

void FuzzCatalogue(const std::uint8_t* data, std::size_t size) {
  WriteBytes("fuzz-catalogue.dat", AsText(data, size));
  pop::CountryNames names;
  const std::string untouched = "\x01untouched";
  for (int k = 1; k <= pop::CountryCount; ++k) names[k] = untouched;
  try {
    pop::ReadCatalogue("fuzz-catalogue.dat", names);
  } catch (const pop::FileError& error) {
    RequireKnownCode(error);
  }
  for (int k = 1; k <= pop::CountryCount; ++k) {
    // At most 255 characters of a line are read, and the first 8 are dropped.
    Require(names[k] == untouched || names[k].size() <= 247, "a catalogue name above 247 bytes");
  }
}

}  // namespace popfuzz
