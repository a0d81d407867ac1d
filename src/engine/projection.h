#pragma once
// The start of a projection, the five-year step with its mortality and
// objective rules, the mortality crisis of the pause dialogue, and the
// indicators of a period.

#include <filesystem>

#include "data/assumptions.h"
#include "engine/population.h"
#include "engine/scenario.h"

namespace pop {

// The fertility schedule of `snr` children per woman (groups 4..9) and the
// births it gives to the women of `female`.
void ComputeFertilitySchedule(double snr, const AgeGroups& female, FertilitySchedule& schedule,
                              double& births);

// Sets up the state a projection of the country starts from: pyramids,
// totals, rates, mortality (the life tables read from `dataFolder`),
// fertility and births. Throws FileError.
void StartProjection(const CountryData& data, PopulationState& state,
                     const std::filesystem::path& dataFolder);

// Advances the state by five years (reads mlt100.f / mlt100.m again during a
// variable-mortality transition, from `dataFolder`). `un`: the UN's
// assumptions of the five years (the entry's row of the period that starts
// at the year shown), read for each part of the scenario that takes the UN's;
// null when no part does (or the entry has no row: the projection's own rule
// then stands in for that part: constant mortality, the start's fertility
// held, no migration). A step with a row counts its deaths and migrants
// (PopulationState::DeathsCounted).
void ProjectStep(PopulationState& state, const Scenario& scenario,
                 const std::filesystem::path& dataFolder, const UnAssumptions* un = nullptr);

// The mortality crisis: men of groups 5..8 (ages 20-39) reduced by
// menShare20To39, every other group of both sexes by otherShare (fractions);
// Total recomputed in the order women 1..18, men 1..4, 5..8, 9..18.
void ApplyMortalityCrisis(PopulationState& state, double menShare20To39, double otherShare);

struct Indicators {
  double Under20Share = 0;          // fraction
  double Over65Share = 0;           // fraction
  double BirthRate = 0;             // per 1000 per year
  double DeathRate = 0;             // per 1000 per year
  double GeneralFertilityRate = 0;  // "TGF", per 1000 girls and women aged 0-19
  double NetMigrationRate = 0;      // per 1000 per year; 0 unless the step counted migrants
};

// Fills every field from the state; GeneralFertilityRate keeps its previous
// value when groups 1..4 hold no women. After a step that counted its deaths
// and migrants (one with the UN's assumptions) the death and net migration
// rates come from them; otherwise the death rate is the birth rate less the
// growth rate and the net migration rate 0.
void ComputeIndicators(const PopulationState& state, Indicators& indicators);

}  // namespace pop
