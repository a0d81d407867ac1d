#pragma once
// The country population file poponu90.dat: records of 11 lines in catalogue
// order, and what a projection starts from.

#include <cstdint>
#include <string>

#include "common/program.h"
#include "engine/population.h"

namespace pop {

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
  std::string Path = "poponu90.dat";  // the life tables are read from its folder
  PopulationFile() = default;
  PopulationFile(const PopulationFile&) = delete;
  PopulationFile& operator=(const PopulationFile&) = delete;
  ~PopulationFile();
};

// Throws FileError when the file cannot be closed.
void ClosePopulationFile(PopulationFile& file);

// Reads record countryCode (1..184) of file.Path into data and sets up the
// state (pyramids, totals, rates, chart scale, mortality, fertility, births).
// Throws FileError.
void LoadCountryData(Program program, PopulationFile& file, int countryCode, CountryData& data,
                     PopulationState& state);

void ComputeFertilitySchedule(double snr, const AgeGroups& female, FertilitySchedule& schedule,
                              double& births);

}  // namespace pop
