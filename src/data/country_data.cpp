#include "data/country_data.h"

#include <cerrno>
#include <limits>

#include "common/errors.h"
#include "data/text_reader.h"

namespace pop {
namespace {

constexpr const char* kWhere = "LoadCountryData";
constexpr int kRecordLines = 11;

}  // namespace

PopulationFile::~PopulationFile() {
  if (Handle >= 0) CloseDataFile(Handle);
}

void ClosePopulationFile(PopulationFile& file) {
  if (file.Handle < 0) return;
  const int handle = file.Handle;
  file.Handle = -1;
  if (!CloseDataFile(handle)) {
    // A data file is only read: its close is part of the reading.
    throw ReadFailure(errno, "ClosePopulationFile", file.Path);
  }
}

void LoadCountryData(PopulationFile& file, int countryCode, CountryData& data) {
  ClosePopulationFile(file);
  TextReader reader;
  OpenTextReader(reader, file.Path, kWhere);
  file.Handle = reader.File;

  // Record k is found by counting lines only.
  for (int line = 1; line <= kRecordLines * (countryCode - 1); ++line) {
    if (!SkipLine(reader)) throw FileError(ReadPastEnd, kWhere, {}, file.Path);
  }
  constexpr long long kMin = std::numeric_limits<long long>::min();
  constexpr long long kMax = std::numeric_limits<long long>::max();
  ReadIntegerItem(reader, kMin, kMax);  // the record's code, not used
  ReadIntegerItem(reader, kMin, kMax);  // a second number, not used
  ReadRestOfLine(reader, 255);          // the name, not used
  SkipLine(reader);

  CountryData read;
  read.StartYear = static_cast<std::int16_t>(ReadIntegerItem(
      reader, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
  read.GrowthPerMille = ReadRealItem(reader);
  for (int i = 1; i <= AgeGroupCount; ++i) read.Population.Female[i] = ReadRealItem(reader);
  for (int i = 1; i <= AgeGroupCount; ++i) read.Population.Male[i] = ReadRealItem(reader);
  read.Fertility0 = ReadRealItem(reader);
  read.FemaleLifeExpectancy0 = ReadRealItem(reader);
  read.MaleLifeExpectancy0 = ReadRealItem(reader);
  data = read;
}

}  // namespace pop
