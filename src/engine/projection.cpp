#include "engine/projection.h"

#include <cmath>

#include "data/country_data.h"
#include "data/life_table.h"

namespace pop {
namespace {

// Of every thousand births 488 are girls and 512.0001 boys (the two shares add
// up to 1.0000001).
constexpr double kGirlShare = 0.488;
constexpr double kBoyShare = 0.5120001;

// Mortality moves linearly from the initial to the final life expectancy until
// t reaches the transition's end, then stays where the last step put it.
void ApplyMortalityRule(PopulationState& state, const Scenario& scenario, int t,
                        const std::filesystem::path& dataFolder) {
  if (scenario.MortalityType != Mortality::Variable || t > scenario.MortalityTransitionYears)
    return;
  const double e0 = state.InitialLifeExpectancy;
  state.LifeExpectancy =
      e0 + (scenario.FinalLifeExpectancy - e0) * t / scenario.MortalityTransitionYears;
  ComputeMortalitySchedule(state.LifeExpectancy, state.Mortality, dataFolder);
}

// Fertility moves linearly to its target; the births of the five years apply
// the scaled rates to the mean of the start and end number of women.
void ApplyFertilityObjective(PopulationState& state, const Scenario& scenario, int t,
                             const AgeGroups& oldFemale) {
  const double f0 = state.InitialFertility;
  const double target = scenario.FinalFertility;
  const int years = scenario.ObjectiveTransitionYears;
  FertilitySchedule rates = state.Fertilities;
  double ratio = 0;
  if (f0 != 0) {
    ratio = t < years ? 1 + (target - f0) / f0 * t / years : target / f0;
  } else {
    // A country without fertility has rates of no shape to scale: the rates of
    // one child per woman are scaled to the fertility aimed at, which is what
    // the rule above tends to as the initial fertility goes to 0.
    AgeGroups none;
    double unused = 0;
    ComputeFertilitySchedule(1, none, rates, unused);
    ratio = t < years ? target * t / years : target;
  }
  state.Fertility = 0;
  state.Births = 0;
  for (int i = 4; i <= 9; ++i) {
    state.Fertility = state.Fertility + ratio * 5 * rates[i] / 1000;
    state.Births =
        state.Births + ratio * rates[i] * 5 * (state.Current.Female[i] + oldFemale[i]) / 2000;
  }
}

// The births are chosen so that the total grows, over the five years and
// measured against the mean of the start and end totals, at the rate aimed at;
// they are never negative.
// `survivors` is the total the step reaches without its births, and `s0` the
// share of the births alive at the end of the five years.
void ApplyGrowthObjective(PopulationState& state, const Scenario& scenario, int t, double n0,
                          double survivors, double s0) {
  const double r0 = state.InitialGrowthRate;
  const double target = scenario.TargetGrowthRatePercent / 100;
  const int years = scenario.ObjectiveTransitionYears;
  const double r = t <= years ? r0 + (target - r0) * t / years : target;
  const double g5 = std::exp(5 * std::log(1 + r)) - 1;
  const double divisor = (2 - g5) * s0;
  state.Births = divisor != 0 ? ((g5 + 2) * n0 - (2 - g5) * survivors) / divisor : 0;
  // When the survivors alone exceed the total aimed at, no child is born: the
  // total is the survivors and the rate comes out above the target.
  if (state.Births < 0) state.Births = 0;
  double d = 0;
  for (int i = 4; i <= 9; ++i) d = d + 5 * state.Fertilities[i] * state.Current.Female[i] / 1000;
  state.Fertility = d != 0 ? state.InitialFertility * state.Births / d : 0;
}

// The share of the births alive at the end of the five years, both sexes
// averaged, by the life table's first entries.
double OwnBirthSurvival(const PopulationState& state) {
  return (1000 - (state.Mortality.Male[1] + state.Mortality.Female[1]) / 2) / 1000;
}

// The annual growth rate of the step, from the total at its start and at its
// end. A population that has died out has no growth rate: the last one is
// kept.
void UpdateGrowthRate(PopulationState& state, double n0) {
  if (n0 > 0 && state.Total > 0) {
    const double g5 = (state.Total - n0) / n0;
    state.GrowthRate = std::exp(0.2 * std::log(g5 + 1)) - 1;
  }
}

// A natality crisis of the pause dialogue takes its share of the births and of
// the fertility of the one step that follows it.
void ApplyPendingNatalityCrisis(PopulationState& state) {
  if (state.NatalityCrisisPending) {
    state.Births = state.Births * (1 - state.NatalityCrisisShare);
    state.Fertility = state.Fertility * (1 - state.NatalityCrisisShare);
    state.NatalityCrisisPending = false;
  }
}

// The projection's own five-year step: mortality and objective rules, no
// migration.
void ProjectOwnStep(PopulationState& state, const Scenario& scenario,
                    const std::filesystem::path& dataFolder) {
  state.Elapsed = static_cast<std::int16_t>(state.Elapsed + 5);
  const int t = state.Elapsed;
  const double n0 = state.Total;
  const AgeGroups oldFemale = state.Current.Female;
  const AgeGroups oldMale = state.Current.Male;
  state.Total = 0;

  ApplyMortalityRule(state, scenario, t, dataFolder);

  // Every group moves up one; the old last group leaves the population.
  for (int i = 2; i <= AgeGroupCount; ++i) {
    state.Current.Female[i] = oldFemale[i - 1] * (1000 - state.Mortality.Female[i]) / 1000;
    state.Current.Male[i] = oldMale[i - 1] * (1000 - state.Mortality.Male[i]) / 1000;
    state.Total = state.Total + state.Current.Male[i] + state.Current.Female[i];
  }
  const double survivors = state.Total;

  state.Births = 0;
  if (scenario.ObjectiveType == Objective::GrowthRate) {
    ApplyGrowthObjective(state, scenario, t, n0, survivors, OwnBirthSurvival(state));
  } else {
    ApplyFertilityObjective(state, scenario, t, oldFemale);
  }

  ApplyPendingNatalityCrisis(state);

  state.Current.Female[1] = state.Births * kGirlShare * (1000 - state.Mortality.Female[1]) / 1000;
  state.Current.Male[1] = state.Births * kBoyShare * (1000 - state.Mortality.Male[1]) / 1000;
  state.Total = state.Total + state.Current.Female[1] + state.Current.Male[1];

  UpdateGrowthRate(state, n0);
}

// Survival over the five years, one sex: 1, of the births to the end of the
// step; i = 2..18, of group i-1 into group i; 19, of group 18 staying in it.
using Survival = OneBased<double, 19>;

// The five-year step with the UN's assumptions of `un` for the parts of the
// scenario that take them and the projection's own rules for the others.
// The migrants of a projected period come half before the ageing (they age
// and die with the residents) and half at the end; those of an estimate all
// at the end. The step counts its deaths, so that the total changes by its
// births less its deaths plus its migrants.
void ProjectUnStep(PopulationState& state, const Scenario& scenario,
                   const std::filesystem::path& dataFolder, const UnAssumptions& un) {
  const bool unMortality = scenario.MortalityType == Mortality::Un;
  const bool unFertility = scenario.ObjectiveType == Objective::Un;
  const bool unMigration = scenario.MigrationType == Migration::Un;
  state.Elapsed = static_cast<std::int16_t>(state.Elapsed + 5);
  const int t = state.Elapsed;
  const double n0 = state.Total;

  AgeGroups femaleMigrants, maleMigrants;
  if (unMigration) {
    femaleMigrants = un.FemaleMigrants;
    maleMigrants = un.MaleMigrants;
  }
  const double before = un.Projected ? 0.5 : 0;  // the share that comes before the ageing
  AgeGroups oldFemale, oldMale;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    oldFemale[i] = state.Current.Female[i] + before * femaleMigrants[i];
    oldMale[i] = state.Current.Male[i] + before * maleMigrants[i];
  }

  Survival female, male;
  if (unMortality) {
    female = un.FemaleSurvival;
    male = un.MaleSurvival;
    state.LifeExpectancy = un.LifeExpectancy;
  } else {
    ApplyMortalityRule(state, scenario, t, dataFolder);
    for (int i = 1; i <= AgeGroupCount; ++i) {
      female[i] = (1000 - state.Mortality.Female[i]) / 1000;
      male[i] = (1000 - state.Mortality.Male[i]) / 1000;
    }
    female[19] = male[19] = 0;  // the old 85 and over leave the population
  }

  // Every group moves up one; the open group 85+ keeps its own survivors.
  for (int i = 2; i <= AgeGroupCount; ++i) {
    state.Current.Female[i] = oldFemale[i - 1] * female[i];
    state.Current.Male[i] = oldMale[i - 1] * male[i];
  }
  state.Current.Female[AgeGroupCount] += oldFemale[AgeGroupCount] * female[19];
  state.Current.Male[AgeGroupCount] += oldMale[AgeGroupCount] * male[19];

  state.Births = 0;
  if (unFertility) {
    // The UN's rates of 15-19 .. 45-49 on the mean of the women at the start
    // and at the end of the five years.
    state.Fertility = un.TotalFertility;
    for (int i = 4; i <= 10; ++i) {
      state.Births =
          state.Births + un.FertilityRates[i] * 5 * (oldFemale[i] + state.Current.Female[i]) / 2000;
    }
  } else if (scenario.ObjectiveType == Objective::GrowthRate) {
    // The migrants still to come count with the survivors, so that the total
    // aimed at is reached once they have come.
    double survivors = 0, toCome = 0;
    for (int i = 2; i <= AgeGroupCount; ++i) {
      survivors = survivors + state.Current.Male[i] + state.Current.Female[i];
    }
    for (int i = 1; i <= AgeGroupCount; ++i) toCome = toCome + femaleMigrants[i] + maleMigrants[i];
    survivors = survivors + (1 - before) * toCome;
    const double s0 = unMortality ? (female[1] + male[1]) / 2 : OwnBirthSurvival(state);
    ApplyGrowthObjective(state, scenario, t, n0, survivors, s0);
  } else {
    ApplyFertilityObjective(state, scenario, t, oldFemale);
  }

  ApplyPendingNatalityCrisis(state);

  const double girls = unFertility ? un.GirlShare : kGirlShare;
  const double boys = unFertility ? 1 - un.GirlShare : kBoyShare;
  state.Current.Female[1] = state.Births * girls * female[1];
  state.Current.Male[1] = state.Births * boys * male[1];

  state.Total = 0;
  state.Migrants = 0;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    state.Current.Female[i] = state.Current.Female[i] + (1 - before) * femaleMigrants[i];
    state.Current.Male[i] = state.Current.Male[i] + (1 - before) * maleMigrants[i];
    state.Total = state.Total + state.Current.Female[i] + state.Current.Male[i];
    state.Migrants = state.Migrants + femaleMigrants[i] + maleMigrants[i];
  }

  // The deaths: those of each group over the five years, of the open group,
  // and of the children born during them (the girls' share and its rest).
  double deaths = 0;
  for (int i = 1; i < AgeGroupCount; ++i) {
    deaths = deaths + oldFemale[i] * (1 - female[i + 1]) + oldMale[i] * (1 - male[i + 1]);
  }
  deaths = deaths + oldFemale[AgeGroupCount] * (1 - female[19]) +
           oldMale[AgeGroupCount] * (1 - male[19]);
  deaths = deaths + state.Births * (girls * (1 - female[1]) + (1 - girls) * (1 - male[1]));
  state.Deaths = deaths;
  state.DeathsCounted = true;
  state.UnAssumptionsYear = un.Year;

  UpdateGrowthRate(state, n0);
}

// The scenario whose own rules stand in for the parts that take the UN's when
// the entry has no row of the UN (a file edited by hand): constant mortality,
// the fertility of the start held, no migration.
Scenario OwnRulesInsteadOfUn(const Scenario& scenario, const PopulationState& state) {
  Scenario own = scenario;
  if (own.MortalityType == Mortality::Un) own.MortalityType = Mortality::Constant;
  if (own.ObjectiveType == Objective::Un) {
    own.ObjectiveType = Objective::Fertility;
    own.FinalFertility = state.InitialFertility;
    own.ObjectiveTransitionYears = 0;
  }
  own.MigrationType = Migration::None;
  return own;
}

}  // namespace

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

void StartProjection(const CountryData& data, PopulationState& state,
                     const std::filesystem::path& dataFolder) {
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
  ComputeMortalitySchedule(state.InitialLifeExpectancy, state.Mortality, dataFolder);
  ComputeFertilitySchedule(state.Fertility, state.Current.Female, state.Fertilities, state.Births);
}

void ProjectStep(PopulationState& state, const Scenario& scenario,
                 const std::filesystem::path& dataFolder, const UnAssumptions* un) {
  if (UsesUnAssumptions(scenario) && un != nullptr) {
    ProjectUnStep(state, scenario, dataFolder, *un);
    return;
  }
  state.DeathsCounted = false;
  state.Deaths = state.Migrants = 0;
  state.UnAssumptionsYear = 0;
  if (UsesUnAssumptions(scenario)) {
    ProjectOwnStep(state, OwnRulesInsteadOfUn(scenario, state), dataFolder);
  } else {
    ProjectOwnStep(state, scenario, dataFolder);
  }
}

void ApplyMortalityCrisis(PopulationState& state, double menShare20To39, double otherShare) {
  state.Total = 0;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    state.Current.Female[i] = state.Current.Female[i] * (1 - otherShare);
    state.Total = state.Total + state.Current.Female[i];
  }
  for (int i = 1; i <= AgeGroupCount; ++i) {
    const bool youngMen = i >= 5 && i <= 8;
    state.Current.Male[i] = state.Current.Male[i] * (1 - (youngMen ? menShare20To39 : otherShare));
    state.Total = state.Total + state.Current.Male[i];
  }
}

void ComputeIndicators(const PopulationState& state, Indicators& indicators) {
  // An empty population has no shares nor rates: the last values are kept.
  if (!(state.Total > 0)) return;
  double under20 = 0, over65 = 0, women = 0;
  for (int i = 1; i <= 4; ++i) {
    under20 = under20 + state.Current.Male[i] + state.Current.Female[i];
    women = women + state.Current.Female[i];
  }
  for (int i = 14; i <= AgeGroupCount; ++i) {
    over65 = over65 + state.Current.Male[i] + state.Current.Female[i];
  }
  indicators.Under20Share = under20 / state.Total;
  if (indicators.Under20Share < 0.001) indicators.Under20Share = 0;
  indicators.Over65Share = over65 / state.Total;
  if (indicators.Over65Share < 0.001) indicators.Over65Share = 0;
  indicators.BirthRate = state.Births / state.Total * 200;
  if (women != 0) indicators.GeneralFertilityRate = state.Births / women * 200;
  if (state.DeathsCounted) {
    indicators.DeathRate = state.Deaths / state.Total * 200;
    indicators.NetMigrationRate = state.Migrants / state.Total * 200;
  } else {
    indicators.DeathRate = indicators.BirthRate - 1000 * state.GrowthRate;
    indicators.NetMigrationRate = 0;
  }
}

}  // namespace pop
