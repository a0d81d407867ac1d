#pragma once
// The user's projection settings. Every field is zero before the first
// projection (the letters hold code 0); letters are stored in upper case.

#include <cstdint>

namespace pop {

struct Scenario {
  std::int16_t DurationYears = 0;  // from the start year
  char MortalityType = 0;          // 'C' constant, 'V' variable
  double FinalLifeExpectancy = 0;
  std::int16_t MortalityTransitionYears = 0;
  char ObjectiveType = 0;     // 'F' final fertility, 'T' constant growth rate
  double FinalFertility = 0;  // children per woman; never exactly 0 (0 is stored as 0.0001)
  double TargetGrowthRatePercent = 0;  // per year, as typed
  std::int16_t ObjectiveTransitionYears = 0;
  char PyramidType = 0;  // 'R' real, 'P' proportional
  bool operator==(const Scenario&) const = default;
};

}  // namespace pop
