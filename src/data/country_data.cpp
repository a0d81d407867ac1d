#include "data/country_data.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>

#include "common/errors.h"
#include "data/life_table.h"
#include "data/text_reader.h"

namespace pop {
namespace {

constexpr const char* kWhere = "LoadCountryData";
constexpr int kRecordLines = 11;

// The horizontal scale of the pyramid chart: the wider of the young men
// (ages 0-19) and the men aged 35-54 fills the chart's half width.
double ChartScaleOf(Program program, const Pyramid& pyramid, double total) {
  const bool graph = program == Program::Popgraph;
  const double youngWidth = graph ? 600 : 400;
  const double middleWidth = graph ? 432 : 288;
  double s1 = 0, s2 = 0;
  for (int i = 1; i <= 4; ++i) s1 += pyramid.Male[i];
  for (int i = 8; i <= 11; ++i) s2 += pyramid.Male[i];
  if (s1 >= s2 && s1 > 0) return total * youngWidth / s1;
  if (s2 > s1) return total * middleWidth / s2;
  // No men aged 0-19 nor 35-54: four times the largest group of either sex
  // stands in for the young men, and an empty pyramid gets no width at all.
  double largest = 0;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    largest = std::max({largest, pyramid.Male[i], pyramid.Female[i]});
  }
  return largest > 0 ? total * youngWidth / (4 * largest) : 0;
}

}  // namespace

PopulationFile::~PopulationFile() {
  if (Handle >= 0) CloseDataFile(Handle);
}

void ClosePopulationFile(PopulationFile& file) {
  if (file.Handle < 0) return;
  const int handle = file.Handle;
  file.Handle = -1;
  if (!CloseDataFile(handle)) {
    throw FileError(FileErrorFromErrno(errno, WriteFailed), "ClosePopulationFile");
  }
}

void ComputeFertilitySchedule(double snr, const AgeGroups& female, FertilitySchedule& schedule,
                              double& births) {
  schedule[1] = schedule[2] = schedule[3] = schedule[10] = 0;
  births = 0;
  for (int i = 4; i <= 9; ++i) {
    const double x = 5 * i - 2.5;  // the middle of the mother's age group
    const double square = (49 - x) * (49 - x);
    schedule[i] = snr * 1000 * (x - 16) * square / 99120;
    births = births + schedule[i] * 5 * female[i] / 1000;
  }
}

void LoadCountryData(Program program, PopulationFile& file, int countryCode, CountryData& data,
                     PopulationState& state) {
  ClosePopulationFile(file);
  TextReader reader;
  OpenTextReader(reader, file.Path, kWhere);
  file.Handle = reader.File;

  // Record k is found by counting lines only.
  for (int line = 1; line <= kRecordLines * (countryCode - 1); ++line) {
    if (!SkipLine(reader)) throw FileError(ReadPastEnd, kWhere);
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

  state.InitialGrowthRate = state.GrowthRate = data.GrowthPerMille / 1000;
  double s = 0;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    state.Current.Female[i] = state.Initial.Female[i] = data.Population.Female[i];
    s = s + data.Population.Female[i];
  }
  for (int i = 1; i <= AgeGroupCount; ++i) {
    state.Current.Male[i] = state.Initial.Male[i] = data.Population.Male[i];
    s = s + data.Population.Male[i];
  }
  state.InitialTotal = state.Total = s;
  state.InitialFertility = state.Fertility = data.Fertility0;
  state.InitialLifeExpectancy = state.LifeExpectancy =
      (data.FemaleLifeExpectancy0 + data.MaleLifeExpectancy0) / 2;
  state.ChartScale = ChartScaleOf(program, data.Population, s);
  ComputeMortalitySchedule(state.InitialLifeExpectancy, state.Mortality,
                           std::filesystem::path(file.Path).parent_path());
  ComputeFertilitySchedule(state.Fertility, state.Current.Female, state.Fertilities, state.Births);
}

}  // namespace pop
