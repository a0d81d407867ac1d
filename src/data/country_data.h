#pragma once
// The country population file poponu90.dat: records of 11 lines in catalogue
// order.

#include <cstdint>
#include <string>

#include "common/file_names.h"
#include "common/one_based.h"

namespace pop {

struct Pyramid {
  AgeGroups Female;  // thousands; group i = ages 5(i-1) .. 5i-1, group 18 = 85 and over
  AgeGroups Male;
};

struct CountryData {
  std::int16_t StartYear = 0;
  double GrowthPerMille = 0;
  Pyramid Population;
  double Fertility0 = 0;
  double FemaleLifeExpectancy0 = 0;
  double MaleLifeExpectancy0 = 0;
};

// The population file, kept open between projections and closed at the end.
struct PopulationFile {
  int Handle = -1;
  std::string Path = files::Population;
  PopulationFile() = default;
  PopulationFile(const PopulationFile&) = delete;
  PopulationFile& operator=(const PopulationFile&) = delete;
  ~PopulationFile();
};

// Throws FileError when the file cannot be closed.
void ClosePopulationFile(PopulationFile& file);

// Reads record countryCode (1..184) of file.Path (opened again from its
// beginning) into data. Throws FileError.
void LoadCountryData(PopulationFile& file, int countryCode, CountryData& data);

}  // namespace pop
