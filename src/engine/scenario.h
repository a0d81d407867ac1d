#pragma once
// The user's projection settings. Every number is zero before the first
// projection.

#include <cstdint>

#include "common/choices.h"

namespace pop {

struct Scenario {
  std::int16_t DurationYears = 0;  // from the start year
  Mortality MortalityType = Mortality::Constant;
  double FinalLifeExpectancy = 0;
  std::int16_t MortalityTransitionYears = 0;
  Objective ObjectiveType = Objective::Fertility;
  double FinalFertility = 0;  // children per woman; never exactly 0 (0 is stored as 0.0001)
  double TargetGrowthRatePercent = 0;  // per year, as typed
  std::int16_t ObjectiveTransitionYears = 0;
  PyramidScale PyramidType = PyramidScale::Proportional;
  Migration MigrationType = Migration::None;  // asked only with --onu
  bool operator==(const Scenario&) const = default;
};

// Whether the scenario takes any of the UN's assumptions.
inline bool UsesUnAssumptions(const Scenario& s) {
  return AnyUnAssumption(s.MortalityType, s.ObjectiveType, s.MigrationType);
}

}  // namespace pop
