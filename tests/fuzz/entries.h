#pragma once
// Entry points shared by the libFuzzer targets and by the test that replays
// their corpora. Each takes the bytes of one input and works in the current
// directory; a broken invariant prints what broke and aborts, so that the
// fuzzer records the input and the replay test fails.

#include <cstddef>
#include <cstdint>

namespace popfuzz {

// The bytes are a catalogue file, read with ReadCatalogue.
void FuzzCatalogue(const std::uint8_t* data, std::size_t size);

// The first byte picks the record (1 + byte % 4) and the program (bit 7); the
// rest is poponu90.dat. Needs valid mlt100.f and mlt100.m in the directory.
void FuzzCountryData(const std::uint8_t* data, std::size_t size);

// The first byte picks the life expectancy (20 + byte % 80); the rest up to
// the first 0 byte is mlt100.f, after it mlt100.m (without a 0 byte both
// files get the same bytes).
void FuzzLifeTable(const std::uint8_t* data, std::size_t size);

// The bytes are a popref.csv, read with ReadReferencePyramids.
void FuzzReference(const std::uint8_t* data, std::size_t size);

// The bytes are a hyponu.csv, read with ReadUnAssumptions.
void FuzzAssumptions(const std::uint8_t* data, std::size_t size);

// The bytes are one typed line for ParseReal and ParseInteger.
void FuzzNumbers(const std::uint8_t* data, std::size_t size);

// The bytes are a UTF-8 key script; a parsed script is also played into a
// headless backend.
void FuzzKeyScript(const std::uint8_t* data, std::size_t size);

// The first byte picks the program (odd: popprint); the rest are keys typed
// into a whole session. Needs the four data files in the directory.
void FuzzSession(const std::uint8_t* data, std::size_t size);

// Makes a fresh temporary directory the current one and copies the data files
// into it (all four, or only the two life tables).
void EnterScratchDirectory(bool allDataFiles);

}  // namespace popfuzz
