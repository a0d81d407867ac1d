#pragma once
// The population projected: two series of 18 five-year age groups, in
// thousands, with the rates and schedules that the five-year step uses.

#include <cstdint>

#include "common/one_based.h"
#include "data/country_data.h"
#include "data/life_table.h"

namespace pop {

// Annual births per 1000 women by five-year age group of the mother; only
// groups 4..9 are non-zero.
using FertilitySchedule = OneBased<double, 10>;

struct PopulationState {
  Pyramid Current;
  Pyramid Initial;
  double Total = 0;          // thousands
  double InitialTotal = 0;   // thousands
  double Births = 0;         // thousands, births of the last five-year step
  std::int16_t Elapsed = 0;  // years since the start year, a multiple of 5
  double LifeExpectancy = 0;
  double InitialLifeExpectancy = 0;
  double Fertility = 0;  // children per woman (SNR)
  double InitialFertility = 0;
  double GrowthRate = 0;  // fraction per year
  double InitialGrowthRate = 0;
  MortalitySchedule Mortality;
  FertilitySchedule Fertilities;  // the FertilitySchedule of the country
  bool NatalityCrisisPending = false;
  double NatalityCrisisShare = 0;  // fraction 0..1
  // With any of the UN's assumptions the step counts its deaths and its net
  // migrants (thousands, over the five years), and the death rate is taken
  // from them instead of from the birth and growth rates. False before the
  // first step and with the projection's own rules alone.
  bool DeathsCounted = false;
  double Deaths = 0;
  double Migrants = 0;
  // The first year of the UN's row that the last step used (0: none). Past
  // the file's last period the step holds that period, so a period whose
  // year is past this year + 5 shows held assumptions.
  int UnAssumptionsYear = 0;
};

}  // namespace pop
