// The five-year step with the UN's assumptions on a small row made by hand:
// where the migrants come in for each kind of row, the open group 85+, the
// deaths counted, each of the three parts changing only its own share of the
// step, the growth target reached after migration, the natality crisis, an
// entry without rows, and the indicators taken from the counted deaths.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/projection.h"

namespace {

using pop::Migration;
using pop::Mortality;
using pop::Objective;

constexpr double kDeaths = 10;  // per mille, every group of the state's own schedule

// A state as a start leaves it: groups of varied sizes, fertility 3 with the
// program's schedule, `kDeaths` per mille deaths in every entry.
pop::PopulationState MakeState() {
  pop::PopulationState s;
  for (int i = 1; i <= 18; ++i) {
    s.Current.Female[i] = 1000 + 37 * i;
    s.Current.Male[i] = 1100 - 29 * i;
    s.Total += s.Current.Female[i] + s.Current.Male[i];
  }
  s.Initial = s.Current;
  s.InitialTotal = s.Total;
  s.InitialFertility = s.Fertility = 3;
  s.InitialLifeExpectancy = s.LifeExpectancy = 60;
  s.InitialGrowthRate = s.GrowthRate = 0.02;
  for (int i = 1; i <= 18; ++i) s.Mortality.Female[i] = s.Mortality.Male[i] = kDeaths;
  pop::ComputeFertilitySchedule(3, s.Current.Female, s.Fertilities, s.Births);
  return s;
}

// A row whose every number differs from the state's own: survival falling
// with age and an open group keeping half of its people, rates in groups
// 4..10 (45-49 included) for a total fertility of 2, 49 % girls, and net
// migrants of both signs adding up to +180 thousand.
pop::UnAssumptions MakeRow(bool projected) {
  pop::UnAssumptions row;
  row.Entry = 7;
  row.Year = 2020;
  row.Projected = projected;
  row.TotalFertility = 2;
  row.LifeExpectancy = 71.5;
  row.FemaleLifeExpectancy = 74;
  row.MaleLifeExpectancy = 69;
  row.GirlShare = 0.49;
  const double rates[] = {40, 100, 110, 80, 50, 15, 5};  // 5 x 400 / 1000 = 2
  for (int i = 4; i <= 10; ++i) row.FertilityRates[i] = rates[i - 4];
  for (int i = 1; i <= 18; ++i) {
    row.FemaleSurvival[i] = 0.995 - 0.02 * i;
    row.MaleSurvival[i] = 0.99 - 0.025 * i;
    row.FemaleMigrants[i] = 20 - 2 * i;  // 18 .. -16: sum 18
    row.MaleMigrants[i] = i <= 9 ? 30 : -12;
  }
  row.FemaleSurvival[19] = 0.5;
  row.MaleSurvival[19] = 0.4;
  return row;
}

double RowMigrants(const pop::UnAssumptions& row) {
  double sum = 0;
  for (int i = 1; i <= 18; ++i) sum += row.FemaleMigrants[i] + row.MaleMigrants[i];
  return sum;
}

pop::Scenario MakeScenario(Mortality mortality, Objective objective, Migration migration) {
  pop::Scenario s;
  s.DurationYears = 50;
  s.MortalityType = mortality;
  s.ObjectiveType = objective;
  s.FinalFertility = 2.1;
  s.TargetGrowthRatePercent = 1;
  s.ObjectiveTransitionYears = 20;
  s.MigrationType = migration;
  return s;
}

// The scenario with each of the UN's parts replaced by the program's own:
// constant mortality, the fertility objective 2.1 in 20 years, no migration.
pop::Scenario OwnOf(pop::Scenario s) {
  if (s.MortalityType == Mortality::Un) s.MortalityType = Mortality::Constant;
  if (s.ObjectiveType == Objective::Un) s.ObjectiveType = Objective::Fertility;
  s.MigrationType = Migration::None;
  return s;
}

std::string Name(const pop::Scenario& s, bool projected) {
  return std::string(s.MortalityType == Mortality::Un ? "UM " : "") +
         (s.ObjectiveType == Objective::Un           ? "UF "
          : s.ObjectiveType == Objective::GrowthRate ? "T "
                                                     : "") +
         (s.MigrationType == Migration::Un ? "UG " : "") + (projected ? "projection" : "estimate");
}

double Sum(const pop::Pyramid& p) {
  double sum = 0;
  for (int i = 1; i <= 18; ++i) sum += p.Female[i] + p.Male[i];
  return sum;
}

// Every combination of the three parts (and the growth objective) on both
// kinds of row: the total is the sum of the groups and changes by the births
// less the deaths counted plus the migrants, and the step records what it used.
TEST(UnStepTest, DeathsCountedBalanceTheTotal) {
  for (const bool projected : {true, false}) {
    for (const Mortality m : {Mortality::Constant, Mortality::Un}) {
      for (const Objective o : {Objective::Fertility, Objective::GrowthRate, Objective::Un}) {
        for (const Migration g : {Migration::None, Migration::Un}) {
          const pop::Scenario scenario = MakeScenario(m, o, g);
          if (!pop::UsesUnAssumptions(scenario)) continue;
          SCOPED_TRACE(Name(scenario, projected));
          const pop::UnAssumptions row = MakeRow(projected);
          pop::PopulationState s = MakeState();
          const double n0 = s.Total;
          pop::ProjectStep(s, scenario, {}, &row);
          EXPECT_EQ(s.Elapsed, 5);
          EXPECT_TRUE(s.DeathsCounted);
          EXPECT_EQ(s.UnAssumptionsYear, 2020);
          EXPECT_NEAR(s.Total, Sum(s.Current), 1e-9);
          EXPECT_EQ(s.Migrants, g == Migration::Un ? RowMigrants(row) : 0);
          EXPECT_GT(s.Births, 0);
          EXPECT_GT(s.Deaths, 0);
          // The program's own boys' share 0.5120001 leaves 1e-7 of the births
          // neither born nor dead.
          EXPECT_NEAR(s.Total - n0, s.Births - s.Deaths + s.Migrants, 1e-9 * n0 + 2e-7 * s.Births);
          EXPECT_EQ(s.LifeExpectancy, m == Mortality::Un ? 71.5 : 60);
          EXPECT_NEAR(s.GrowthRate, std::pow(s.Total / n0, 0.2) - 1, 1e-15);
        }
      }
    }
  }
}

// All three parts: every group from its row, the migrants of a projected
// period half before the ageing and half after, those of an estimate after.
TEST(UnStepTest, AgeingOpenGroupAndMigrants) {
  for (const bool projected : {true, false}) {
    SCOPED_TRACE(projected ? "projection" : "estimate");
    const double h = projected ? 0.5 : 0;
    const pop::UnAssumptions row = MakeRow(projected);
    pop::PopulationState s = MakeState();
    const pop::Pyramid start = s.Current;
    pop::ProjectStep(s, MakeScenario(Mortality::Un, Objective::Un, Migration::Un), {}, &row);
    pop::AgeGroups oldF, oldM;
    for (int i = 1; i <= 18; ++i) {
      oldF[i] = start.Female[i] + h * row.FemaleMigrants[i];
      oldM[i] = start.Male[i] + h * row.MaleMigrants[i];
    }
    for (int i = 2; i <= 17; ++i) {
      EXPECT_NEAR(s.Current.Female[i],
                  oldF[i - 1] * row.FemaleSurvival[i] + (1 - h) * row.FemaleMigrants[i], 1e-9)
          << i;
      EXPECT_NEAR(s.Current.Male[i],
                  oldM[i - 1] * row.MaleSurvival[i] + (1 - h) * row.MaleMigrants[i], 1e-9)
          << i;
    }
    // 80-84 move into 85+, whose own people stay at the open group's survival
    EXPECT_NEAR(
        s.Current.Female[18],
        oldF[17] * row.FemaleSurvival[18] + oldF[18] * 0.5 + (1 - h) * row.FemaleMigrants[18],
        1e-9);
    EXPECT_NEAR(s.Current.Male[18],
                oldM[17] * row.MaleSurvival[18] + oldM[18] * 0.4 + (1 - h) * row.MaleMigrants[18],
                1e-9);
    // births from groups 4..10 on the mean of the women before and after
    double births = 0;
    for (int i = 4; i <= 10; ++i) {
      const double after = oldF[i - 1] * row.FemaleSurvival[i];
      births += row.FertilityRates[i] * 5 * (oldF[i] + after) / 2000;
    }
    EXPECT_NEAR(s.Births, births, 1e-9);
    EXPECT_EQ(s.Fertility, 2);
    EXPECT_NEAR(s.Current.Female[1],
                births * 0.49 * row.FemaleSurvival[1] + (1 - h) * row.FemaleMigrants[1], 1e-9);
    EXPECT_NEAR(s.Current.Male[1],
                births * 0.51 * row.MaleSurvival[1] + (1 - h) * row.MaleMigrants[1], 1e-9);
    double deaths =
        births * (0.49 * (1 - row.FemaleSurvival[1]) + 0.51 * (1 - row.MaleSurvival[1]));
    for (int i = 1; i <= 17; ++i) {
      deaths += oldF[i] * (1 - row.FemaleSurvival[i + 1]) + oldM[i] * (1 - row.MaleSurvival[i + 1]);
    }
    deaths += oldF[18] * 0.5 + oldM[18] * 0.6;
    EXPECT_NEAR(s.Deaths, deaths, 1e-9);
  }
}

// The UN's migration alone: the survival of the life table (the old 85+
// leave, the migrants counted in 85+ before the ageing with them), the
// program's fertility rule on the women with their migrants, its shares of
// girls and boys; the rest of the migrants added after the births.
TEST(UnStepTest, MigrationAloneKeepsTheOwnRules) {
  for (const bool projected : {true, false}) {
    SCOPED_TRACE(projected ? "projection" : "estimate");
    const double h = projected ? 0.5 : 0;
    const pop::UnAssumptions row = MakeRow(projected);
    pop::PopulationState own = MakeState();
    pop::PopulationState un = own;
    const pop::Pyramid start = own.Current;
    const pop::Scenario scenario =
        MakeScenario(Mortality::Constant, Objective::Fertility, Migration::Un);
    pop::ProjectStep(own, OwnOf(scenario), {});
    pop::ProjectStep(un, scenario, {}, &row);
    const double survival = (1000 - kDeaths) / 1000;
    for (int i = 2; i <= 18; ++i) {
      const double oldF = start.Female[i - 1] + h * row.FemaleMigrants[i - 1];
      EXPECT_NEAR(un.Current.Female[i], oldF * survival + (1 - h) * row.FemaleMigrants[i], 1e-9)
          << i;
    }
    // t = 5 of 20: fertility 3 -> 2.1 a quarter of the way
    EXPECT_NEAR(un.Fertility, own.Fertility, 1e-15);
    EXPECT_NEAR(un.Fertility, 2.775, 1e-12);
    const double ratio = 2.775 / 3;
    double births = 0;
    for (int i = 4; i <= 9; ++i) {
      const double oldF = start.Female[i] + h * row.FemaleMigrants[i];
      const double after = (start.Female[i - 1] + h * row.FemaleMigrants[i - 1]) * survival;
      births += ratio * own.Fertilities[i] * 5 * (oldF + after) / 2000;
    }
    EXPECT_NEAR(un.Births, births, 1e-9);
    // an estimate's migrants come after the births: these are the own step's
    if (!projected) {
      EXPECT_NEAR(un.Births, own.Births, 1e-9);
    }
    EXPECT_NEAR(un.Current.Female[1], births * 0.488 * survival + (1 - h) * row.FemaleMigrants[1],
                1e-9);
    EXPECT_NEAR(un.Current.Male[1], births * 0.5120001 * survival + (1 - h) * row.MaleMigrants[1],
                1e-9);
    EXPECT_EQ(un.LifeExpectancy, 60);
  }
}

// The UN's mortality alone: its survival, e0 and open group, never the life
// table's schedule (made NaN here); the fertility rule on the women it has
// aged; group 1 at the row's survival of births with the program's shares.
TEST(UnStepTest, MortalityAloneWithEachObjective) {
  const pop::UnAssumptions row = MakeRow(true);
  for (const Objective o : {Objective::Fertility, Objective::GrowthRate}) {
    SCOPED_TRACE(o == Objective::Fertility ? "fertility" : "growth");
    pop::PopulationState s = MakeState();
    const pop::PopulationState start = s;
    for (int i = 1; i <= 18; ++i) {
      s.Mortality.Female[i] = s.Mortality.Male[i] = std::numeric_limits<double>::quiet_NaN();
    }
    pop::ProjectStep(s, MakeScenario(Mortality::Un, o, Migration::None), {}, &row);
    EXPECT_EQ(s.LifeExpectancy, 71.5);
    EXPECT_EQ(s.Migrants, 0);
    for (int i = 2; i <= 17; ++i) {
      EXPECT_NEAR(s.Current.Female[i], start.Current.Female[i - 1] * row.FemaleSurvival[i], 1e-9);
    }
    EXPECT_NEAR(s.Current.Male[18],
                start.Current.Male[17] * row.MaleSurvival[18] + start.Current.Male[18] * 0.4, 1e-9);
    EXPECT_NEAR(s.Current.Female[1], s.Births * 0.488 * row.FemaleSurvival[1], 1e-9);
    EXPECT_NEAR(s.Current.Male[1], s.Births * 0.5120001 * row.MaleSurvival[1], 1e-9);
    if (o == Objective::Fertility) {
      const double ratio = 2.775 / 3;
      double births = 0;
      for (int i = 4; i <= 9; ++i) {
        births += ratio * start.Fertilities[i] * 5 *
                  (start.Current.Female[i] + s.Current.Female[i]) / 2000;
      }
      EXPECT_NEAR(s.Births, births, 1e-9);
      EXPECT_NEAR(s.Fertility, 2.775, 1e-12);
    } else {
      // the births surviving at the mean of the row's two survivals, on top of
      // all survivors (the open group's included), give the total aimed at:
      // t = 5 of 20, 2 % -> 1 % a quarter of the way
      const double g5 = std::pow(1.0175, 5) - 1;
      const double s0 = (row.FemaleSurvival[1] + row.MaleSurvival[1]) / 2;
      const double survivors = s.Total - s.Current.Female[1] - s.Current.Male[1];
      EXPECT_NEAR(s.Births, (start.Total * (2 + g5) / (2 - g5) - survivors) / s0, 1e-6);
    }
  }
}

// The UN's fertility alone: the life table's survival (the old 85+ leave),
// the row's rates, total fertility and share of girls.
TEST(UnStepTest, FertilityAloneKeepsTheLifeTable) {
  const pop::UnAssumptions row = MakeRow(true);
  pop::PopulationState own = MakeState();
  pop::PopulationState un = own;
  const pop::Scenario scenario = MakeScenario(Mortality::Constant, Objective::Un, Migration::None);
  pop::ProjectStep(own, OwnOf(scenario), {});
  pop::ProjectStep(un, scenario, {}, &row);
  for (int i = 2; i <= 18; ++i) {
    EXPECT_NEAR(un.Current.Female[i], own.Current.Female[i], 1e-9) << i;
    EXPECT_NEAR(un.Current.Male[i], own.Current.Male[i], 1e-9) << i;
  }
  double births = 0;
  for (int i = 4; i <= 10; ++i) {
    births += row.FertilityRates[i] * 5 * (own.Initial.Female[i] + own.Current.Female[i]) / 2000;
  }
  EXPECT_NEAR(un.Births, births, 1e-9);
  EXPECT_EQ(un.Fertility, 2);
  const double survival = (1000 - kDeaths) / 1000;
  EXPECT_NEAR(un.Current.Female[1], births * 0.49 * survival, 1e-9);
  EXPECT_NEAR(un.Current.Male[1], births * 0.51 * survival, 1e-9);
  EXPECT_EQ(un.LifeExpectancy, 60);
  EXPECT_EQ(un.Migrants, 0);
}

// The growth objective with the UN's migration: the migrants still to come
// count with the survivors, so that the total aimed at is reached after them;
// with immigration enough, no child is born.
TEST(UnStepTest, GrowthTargetMetAfterMigration) {
  for (const bool projected : {true, false}) {
    for (const Mortality m : {Mortality::Constant, Mortality::Un}) {
      SCOPED_TRACE(std::string(projected ? "projection" : "estimate") +
                   (m == Mortality::Un ? " UM" : ""));
      pop::UnAssumptions row = MakeRow(projected);
      row.FemaleSurvival[1] = row.MaleSurvival[1] = 0.97;  // the mean is the survival of both
      pop::PopulationState s = MakeState();
      const double n0 = s.Total;
      pop::ProjectStep(s, MakeScenario(m, Objective::GrowthRate, Migration::Un), {}, &row);
      ASSERT_GT(s.Births, 0);
      const double g5 = std::pow(1.0175, 5) - 1;
      EXPECT_NEAR(s.Total, n0 * (2 + g5) / (2 - g5), 1e-6 * n0);
      EXPECT_EQ(s.Migrants, RowMigrants(row));

      // 20000 thousand immigrants more, far above the target's growth: no births
      for (int i = 1; i <= 18; ++i) row.FemaleMigrants[i] += 20000.0 / 18;
      pop::PopulationState crowded = MakeState();
      pop::ProjectStep(crowded, MakeScenario(m, Objective::GrowthRate, Migration::Un), {}, &row);
      EXPECT_EQ(crowded.Births, 0);
      EXPECT_EQ(crowded.Current.Female[1], (1 - (projected ? 0.5 : 0)) * row.FemaleMigrants[1]);
      EXPECT_GT(crowded.Total, n0 * (2 + g5) / (2 - g5));
    }
  }
}

// A pending natality crisis takes its share of the births and of the
// fertility with every part of the UN, for the one step.
TEST(UnStepTest, NatalityCrisis) {
  const pop::UnAssumptions row = MakeRow(true);
  for (const pop::Scenario& scenario :
       {MakeScenario(Mortality::Un, Objective::Un, Migration::Un),
        MakeScenario(Mortality::Un, Objective::Fertility, Migration::None),
        MakeScenario(Mortality::Constant, Objective::GrowthRate, Migration::Un),
        MakeScenario(Mortality::Constant, Objective::Un, Migration::None)}) {
    SCOPED_TRACE(Name(scenario, true));
    pop::PopulationState with = MakeState();
    pop::PopulationState without = with;
    with.NatalityCrisisPending = true;
    with.NatalityCrisisShare = 0.25;
    pop::ProjectStep(with, scenario, {}, &row);
    pop::ProjectStep(without, scenario, {}, &row);
    EXPECT_FALSE(with.NatalityCrisisPending);
    EXPECT_NEAR(with.Births, 0.75 * without.Births, 1e-9);
    EXPECT_NEAR(with.Fertility, 0.75 * without.Fertility, 1e-12);
    EXPECT_NEAR(with.Current.Male[2], without.Current.Male[2], 1e-12);
    EXPECT_NEAR(with.Total - with.Births + with.Deaths,
                without.Total - without.Births + without.Deaths, 1e-3);
    pop::ProjectStep(with, scenario, {}, &row);
    pop::ProjectStep(without, scenario, {}, &row);
    EXPECT_GT(with.Births, 0.9 * without.Births);  // the next step is normal again
    if (scenario.ObjectiveType != Objective::GrowthRate) {
      EXPECT_NEAR(with.Fertility, without.Fertility, 1e-12);
    }
  }
}

// An entry without rows (a file edited by hand): the program's own rules
// stand in for each UN part (constant mortality, the start's fertility held,
// no migration) and nothing is counted; a scenario without UN parts ignores
// a row.
TEST(UnStepTest, NoRowFallsBackOnTheOwnRules) {
  struct Case {
    pop::Scenario Un, Own;
  };
  pop::Scenario held = MakeScenario(Mortality::Constant, Objective::Fertility, Migration::None);
  held.FinalFertility = 3;
  held.ObjectiveTransitionYears = 0;
  pop::Scenario heldGrowth =
      MakeScenario(Mortality::Constant, Objective::GrowthRate, Migration::None);
  const Case cases[] = {
      {MakeScenario(Mortality::Un, Objective::Un, Migration::Un), held},
      {MakeScenario(Mortality::Un, Objective::GrowthRate, Migration::None), heldGrowth},
      {MakeScenario(Mortality::Constant, Objective::Un, Migration::None), held},
      {MakeScenario(Mortality::Variable, Objective::Fertility, Migration::Un),
       MakeScenario(Mortality::Variable, Objective::Fertility, Migration::None)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.Un, true));
    pop::PopulationState un = MakeState();
    pop::PopulationState own = un;
    un.DeathsCounted = true;  // as a step with a row would have left it
    un.UnAssumptionsYear = 2015;
    // A mortality transition of 0 years is over before the first step: the
    // life tables are not read.
    pop::Scenario unScenario = c.Un, ownScenario = c.Own;
    unScenario.MortalityTransitionYears = ownScenario.MortalityTransitionYears = 0;
    for (int k = 0; k < 3; ++k) {
      pop::ProjectStep(un, unScenario, {}, nullptr);
      pop::ProjectStep(own, ownScenario, {});
      EXPECT_FALSE(un.DeathsCounted);
      EXPECT_EQ(un.UnAssumptionsYear, 0);
      EXPECT_EQ(un.Migrants, 0);
      EXPECT_EQ(un.Current.Female, own.Current.Female);
      EXPECT_EQ(un.Current.Male, own.Current.Male);
      EXPECT_EQ(un.Births, own.Births);
      EXPECT_EQ(un.Fertility, own.Fertility);
      EXPECT_EQ(un.LifeExpectancy, 60);
    }
    if (c.Un.ObjectiveType == Objective::Un) {
      EXPECT_NEAR(un.Fertility, 3, 1e-12);
    }
  }
  // no UN part: the row is not read
  const pop::UnAssumptions row = MakeRow(true);
  pop::PopulationState with = MakeState();
  pop::PopulationState without = with;
  const pop::Scenario own =
      MakeScenario(Mortality::Constant, Objective::GrowthRate, Migration::None);
  pop::ProjectStep(with, own, {}, &row);
  pop::ProjectStep(without, own, {});
  EXPECT_EQ(with.Current.Female, without.Current.Female);
  EXPECT_EQ(with.Current.Male, without.Current.Male);
  EXPECT_EQ(with.Total, without.Total);
  EXPECT_FALSE(with.DeathsCounted);
}

// Emigration larger than an old group: the group goes below zero, and the
// step, the next ones and the indicators stay finite.
TEST(UnStepTest, NegativeGroupsFromEmigration) {
  pop::UnAssumptions row = MakeRow(true);
  row.FemaleMigrants[18] = row.MaleMigrants[18] = -3000;
  pop::PopulationState s = MakeState();
  const pop::Scenario scenario = MakeScenario(Mortality::Un, Objective::Un, Migration::Un);
  pop::Indicators indicators;
  for (int k = 0; k < 4; ++k) {
    pop::ProjectStep(s, scenario, {}, &row);
    pop::ComputeIndicators(s, indicators);
  }
  EXPECT_LT(s.Current.Female[18], 0);
  EXPECT_LT(s.Current.Male[18], 0);
  EXPECT_TRUE(std::isfinite(s.Total));
  EXPECT_TRUE(std::isfinite(s.GrowthRate));
  EXPECT_NEAR(s.Total, Sum(s.Current), 1e-9);
  EXPECT_TRUE(std::isfinite(indicators.Over65Share));
  EXPECT_NEAR(indicators.NetMigrationRate, s.Migrants / s.Total * 200, 1e-12);
  EXPECT_LT(indicators.NetMigrationRate, 0);
}

TEST(UnIndicatorsTest, CountedDeathsAndMigrants) {
  pop::PopulationState s;
  s.Current.Female[5] = 10000;
  s.Total = 10000;
  s.Births = 500;
  s.GrowthRate = 0.005;
  s.DeathsCounted = true;
  s.Deaths = 300;
  s.Migrants = -150;
  pop::Indicators ind;
  pop::ComputeIndicators(s, ind);
  EXPECT_DOUBLE_EQ(ind.BirthRate, 10);
  EXPECT_DOUBLE_EQ(ind.DeathRate, 6);
  EXPECT_DOUBLE_EQ(ind.NetMigrationRate, -3);
  // a step that counted nothing: the death rate from the birth and growth
  // rates, no migration
  s.DeathsCounted = false;
  pop::ComputeIndicators(s, ind);
  EXPECT_DOUBLE_EQ(ind.DeathRate, 5);
  EXPECT_EQ(ind.NetMigrationRate, 0);
}

}  // namespace
