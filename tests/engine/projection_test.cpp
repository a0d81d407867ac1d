#include "engine/projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/country_data.h"
#include "data/life_table.h"
#include "support/run_dir.h"

namespace {

using poptest::ScopedRunDir;

// A state as StartProjection leaves it, with a schedule of `deaths` per mille
// in every entry but the last (1 per mille), and no file behind it.
pop::PopulationState MakeState(const pop::Pyramid& pyramid, double fertility, double deaths) {
  pop::PopulationState s;
  s.Current = s.Initial = pyramid;
  for (int i = 1; i <= 18; ++i) s.Total += pyramid.Female[i] + pyramid.Male[i];
  s.InitialTotal = s.Total;
  s.InitialFertility = s.Fertility = fertility;
  s.InitialLifeExpectancy = s.LifeExpectancy = 60;
  s.InitialGrowthRate = s.GrowthRate = 0.02;
  for (int i = 1; i <= 17; ++i) s.Mortality.Female[i] = s.Mortality.Male[i] = deaths;
  s.Mortality.Female[18] = s.Mortality.Male[18] = 1;
  pop::ComputeFertilitySchedule(fertility, pyramid.Female, s.Fertilities, s.Births);
  return s;
}

pop::Pyramid EvenPyramid(double each) {
  pop::Pyramid p;
  for (int i = 1; i <= 18; ++i) p.Female[i] = p.Male[i] = each;
  return p;
}

pop::Scenario FertilityScenario(double final, int years) {
  pop::Scenario s;
  s.DurationYears = 50;
  s.MortalityType = pop::Mortality::Constant;
  s.ObjectiveType = pop::Objective::Fertility;
  s.FinalFertility = final;
  s.ObjectiveTransitionYears = static_cast<std::int16_t>(years);
  s.PyramidType = pop::PyramidScale::Proportional;
  return s;
}

pop::Scenario GrowthScenario(double percent, int years) {
  pop::Scenario s = FertilityScenario(0, years);
  s.ObjectiveType = pop::Objective::GrowthRate;
  s.TargetGrowthRatePercent = percent;
  return s;
}

TEST(FertilityScheduleTest, ShapeAndLevel) {
  const double one[] = {15.0159, 46.0515, 53.6307, 45.3201, 28.6862, 11.2957};
  pop::AgeGroups thousandEach;
  for (int i = 1; i <= 18; ++i) thousandEach[i] = 1000;
  for (const double snr : {1.0, 2.1, 0.0}) {
    pop::FertilitySchedule schedule;
    schedule[1] = schedule[10] = 99;  // must be cleared
    double births = -1;
    pop::ComputeFertilitySchedule(snr, thousandEach, schedule, births);
    double sum = 0;
    for (int i = 4; i <= 9; ++i) {
      EXPECT_NEAR(schedule[i], snr * one[i - 4], 1e-4 * (snr + 1)) << snr << " " << i;
      sum += schedule[i];
    }
    for (const int i : {1, 2, 3, 10}) EXPECT_EQ(schedule[i], 0) << i;
    EXPECT_NEAR(5 * sum, 1000 * snr, 1e-9);
    // 1000 thousand women in every group bear 1000 x snr thousand children
    EXPECT_NEAR(births, 1000 * snr, 1e-9);
  }
  // only the women of groups 4 to 9 bear children, each group at its own rate
  pop::AgeGroups onlyGroup6;
  onlyGroup6[6] = 2000;
  onlyGroup6[3] = onlyGroup6[10] = 5000;
  pop::FertilitySchedule schedule;
  double births = 0;
  pop::ComputeFertilitySchedule(1, onlyGroup6, schedule, births);
  EXPECT_NEAR(births, 53.6307 * 5 * 2, 1e-3);
}

TEST(ProjectStepTest, AgeingAndSurvival) {
  pop::Pyramid p;
  for (int i = 1; i <= 18; ++i) {
    p.Female[i] = 100 * i;
    p.Male[i] = 90 * i;
  }
  pop::PopulationState s = MakeState(p, 2, 10);
  for (int i = 1; i <= 18; ++i) s.Mortality.Male[i] = i == 18 ? 1 : 20;
  const pop::Pyramid old = s.Current;
  pop::ProjectStep(s, FertilityScenario(2, 20), {});
  EXPECT_EQ(s.Elapsed, 5);
  for (int i = 2; i <= 17; ++i) {
    EXPECT_DOUBLE_EQ(s.Current.Female[i], old.Female[i - 1] * 0.99) << i;
    EXPECT_DOUBLE_EQ(s.Current.Male[i], old.Male[i - 1] * 0.98) << i;
  }
  // the last group only receives the survivors of group 17
  EXPECT_DOUBLE_EQ(s.Current.Female[18], old.Female[17] * 0.999);
  EXPECT_DOUBLE_EQ(s.Current.Male[18], old.Male[17] * 0.999);
  double total = 0;
  for (int i = 1; i <= 18; ++i) total += s.Current.Female[i] + s.Current.Male[i];
  EXPECT_NEAR(s.Total, total, 1e-9);
  EXPECT_NEAR(s.GrowthRate, std::pow(s.Total / s.InitialTotal, 0.2) - 1, 1e-15);
}

TEST(ProjectStepTest, BirthsAreSplitBetweenTheSexes) {
  // 2000 women in groups 3 and 4, rates of 100 per 1000 in group 4 only, no
  // deaths: 100 x 5 x (2000 + 2000) / 2000 = 1000 thousand births.
  pop::Pyramid p;
  p.Female[3] = p.Female[4] = 2000;
  pop::PopulationState s = MakeState(p, 0.5, 0);
  for (int i = 1; i <= 10; ++i) s.Fertilities[i] = i == 4 ? 100 : 0;
  pop::ProjectStep(s, FertilityScenario(0.5, 20), {});
  EXPECT_DOUBLE_EQ(s.Births, 1000);
  EXPECT_DOUBLE_EQ(s.Current.Female[1], 488);
  EXPECT_DOUBLE_EQ(s.Current.Male[1], 512.0001);
  EXPECT_DOUBLE_EQ(s.Total, 4000 + 1000.0001);
}

TEST(ProjectStepTest, FertilityObjectiveMovesLinearlyThenHolds) {
  struct Case {
    double Initial, Final;
    int Years;
    double Expected[5];  // Fertility at t = 5 .. 25
  };
  const Case cases[] = {
      {6, 2.1, 20, {5.025, 4.05, 3.075, 2.1, 2.1}},
      {6, 2.1, 3, {2.1, 2.1, 2.1, 2.1, 2.1}},
      {3, 4.5, 10, {3.75, 4.5, 4.5, 4.5, 4.5}},
      {6, 0.0001, 5, {0.0001, 0.0001, 0.0001, 0.0001, 0.0001}},
  };
  for (const Case& c : cases) {
    pop::PopulationState s = MakeState(EvenPyramid(1000), c.Initial, 5);
    const pop::FertilitySchedule schedule = s.Fertilities;
    for (int k = 0; k < 5; ++k) {
      const pop::AgeGroups oldFemale = s.Current.Female;
      pop::ProjectStep(s, FertilityScenario(c.Final, c.Years), {});
      EXPECT_NEAR(s.Fertility, c.Expected[k], 1e-12) << c.Final << " t=" << s.Elapsed;
      // the births apply the scaled rates to the mean of old and new women
      const double ratio = c.Expected[k] / c.Initial;
      double births = 0;
      for (int i = 4; i <= 9; ++i) {
        births += ratio * schedule[i] * 5 * (s.Current.Female[i] + oldFemale[i]) / 2000;
      }
      EXPECT_NEAR(s.Births, births, 1e-9 * births) << c.Final << " t=" << s.Elapsed;
      EXPECT_GT(s.Births, 0);
    }
    EXPECT_EQ(s.Fertilities, schedule);  // only the level is scaled
  }
}

TEST(ProjectStepTest, CountryWithoutFertilityReachesItsObjective) {
  // The rates of a country with an SNR of 0 have no shape: the step uses the
  // shape of the usual schedule, so the result is close to that of a country
  // with a tiny SNR, and never a NaN.
  pop::PopulationState none = MakeState(EvenPyramid(1000), 0, 5);
  pop::PopulationState tiny = MakeState(EvenPyramid(1000), 1e-9, 5);
  for (const double expected : {0.525, 1.05, 1.575, 2.1, 2.1}) {
    pop::ProjectStep(none, FertilityScenario(2.1, 20), {});
    pop::ProjectStep(tiny, FertilityScenario(2.1, 20), {});
    EXPECT_NEAR(none.Fertility, expected, 1e-12);
    EXPECT_NEAR(none.Births, tiny.Births, 1e-6 * tiny.Births);
    EXPECT_TRUE(std::isfinite(none.GrowthRate));
  }
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(none.Fertilities[i], 0);
}

TEST(ProjectStepTest, GrowthObjectiveSettlesNearTheMeanBasedRate) {
  ScopedRunDir dir;
  struct Case {
    double Target;     // percent
    double Settled;    // percent
    double Tolerance;  // percent
  };
  for (const Case& c :
       {Case{1.5, 1.558, 5e-4}, Case{4, 4.446, 5e-4}, Case{-2, -1.905, 5e-4}, Case{0, 0, 1e-6}}) {
    pop::PopulationFile file;
    pop::CountryData data;
    pop::PopulationState s;
    pop::LoadCountryData(file, 1, data);
    pop::StartProjection(data, s, {});
    s.Mortality.Female[1] = s.Mortality.Male[1];
    int settledSteps = 0;
    for (int step = 1; step <= 10; ++step) {
      pop::ProjectStep(s, GrowthScenario(c.Target, 20), {});
      if (s.Elapsed <= 20) continue;
      if (s.Births > 0) {
        EXPECT_NEAR(100 * s.GrowthRate, c.Settled, c.Tolerance) << c.Target;
        ++settledSteps;
      } else {
        // no child born: the survivors alone are more than the target
        EXPECT_GT(100 * s.GrowthRate, c.Settled) << c.Target << " t=" << s.Elapsed;
      }
    }
    EXPECT_GT(settledSteps, 0) << c.Target;
    const double g5 = std::pow(1 + c.Target / 100, 5) - 1;
    EXPECT_NEAR(s.GrowthRate, std::pow((2 + g5) / (2 - g5), 0.2) - 1, 1e-8) << c.Target;
  }
}

TEST(ProjectStepTest, GrowthObjectiveTransitionAndImpliedFertility) {
  pop::PopulationState s = MakeState(EvenPyramid(1000), 3, 5);
  const pop::PopulationState start = s;
  pop::ProjectStep(s, GrowthScenario(1, 10), {});
  // t = 5 of 10: halfway from 2 % to 1 %
  const double g5 = std::pow(1.015, 5) - 1;
  const double n1 = start.Total * (2 + g5) / (2 - g5);
  const double s0 = (1000 - 5.0) / 1000;
  double survivors = 0;
  for (int i = 2; i <= 18; ++i) survivors += s.Current.Female[i] + s.Current.Male[i];
  EXPECT_NEAR(s.Births, (n1 - survivors) / s0, 1e-6);
  double d = 0;
  for (int i = 4; i <= 9; ++i) d += 5 * start.Fertilities[i] * s.Current.Female[i] / 1000;
  EXPECT_NEAR(s.Fertility, 3 * s.Births / d, 1e-12);

  // no women of 15-44 at the end of the step: the implied fertility is 0
  pop::Pyramid men;
  for (int i = 1; i <= 18; ++i) men.Male[i] = 1000;
  pop::PopulationState noWomen = MakeState(men, 3, 5);
  pop::ProjectStep(noWomen, GrowthScenario(1, 10), {});
  EXPECT_EQ(noWomen.Fertility, 0);
  EXPECT_GT(noWomen.Births, 0);
}

TEST(ProjectStepTest, GrowthObjectiveGivesNoNegativeBirths) {
  // No deaths and a target of -2 %: the survivors alone exceed the target, so
  // no child is born and the total is the survivors.
  pop::Pyramid p = EvenPyramid(1000);
  p.Female[18] = p.Male[18] = 0;
  for (const bool crisis : {false, true}) {
    pop::PopulationState s = MakeState(p, 2, 0);
    s.InitialGrowthRate = -0.02;
    s.NatalityCrisisPending = crisis;
    s.NatalityCrisisShare = 0.5;
    pop::ProjectStep(s, GrowthScenario(-2, 5), {});
    EXPECT_EQ(s.Births, 0) << crisis;
    EXPECT_EQ(s.Fertility, 0) << crisis;
    EXPECT_EQ(s.Current.Female[1], 0) << crisis;
    EXPECT_EQ(s.Current.Male[1], 0) << crisis;
    // 17 groups of 1000 of each sex move up; group 18 keeps 999 of each
    EXPECT_DOUBLE_EQ(s.Total, 33998) << crisis;
    EXPECT_NEAR(s.GrowthRate, std::pow(33998.0 / 34000, 0.2) - 1, 1e-15) << crisis;
    EXPECT_GT(s.GrowthRate, -0.02) << crisis;
  }
}

TEST(ProjectStepTest, MortalityTransition) {
  ScopedRunDir dir;
  struct Case {
    int Years;
    double Expected[7];  // LifeExpectancy at t = 5 .. 35
  };
  const double at20of23 = 60 + 10.5 * 20 / 23;
  const Case cases[] = {
      {25, {62.1, 64.2, 66.3, 68.4, 70.5, 70.5, 70.5}},
      {23,
       {60 + 10.5 * 5 / 23, 60 + 10.5 * 10 / 23, 60 + 10.5 * 15 / 23, at20of23, at20of23, at20of23,
        at20of23}},
      {3, {60, 60, 60, 60, 60, 60, 60}},
  };
  for (const Case& c : cases) {
    pop::PopulationState s = MakeState(EvenPyramid(1000), 2, 5);
    pop::ComputeMortalitySchedule(60, s.Mortality, {});
    pop::Scenario scenario = FertilityScenario(2, 20);
    scenario.MortalityType = pop::Mortality::Variable;
    scenario.FinalLifeExpectancy = 70.5;
    scenario.MortalityTransitionYears = static_cast<std::int16_t>(c.Years);
    for (int k = 0; k < 7; ++k) {
      const pop::AgeGroups oldMale = s.Current.Male;
      pop::ProjectStep(s, scenario, {});
      EXPECT_NEAR(s.LifeExpectancy, c.Expected[k], 1e-12) << c.Years << " t=" << s.Elapsed;
      pop::MortalitySchedule expected;
      pop::ComputeMortalitySchedule(c.Expected[k], expected, {});
      EXPECT_NEAR(s.Mortality.Male[7], expected.Male[7], 1e-9) << c.Years << " t=" << s.Elapsed;
      // the new schedule already applies to this step
      EXPECT_NEAR(s.Current.Male[7], oldMale[6] * (1000 - expected.Male[7]) / 1000, 1e-9);
    }
  }
  // constant mortality never reads the life tables
  std::filesystem::remove(dir.Path() / "mlt100.f");
  pop::PopulationState s = MakeState(EvenPyramid(1000), 2, 5);
  pop::Scenario constant = FertilityScenario(2, 20);
  constant.FinalLifeExpectancy = 80;
  constant.MortalityTransitionYears = 25;
  pop::ProjectStep(s, constant, {});
  EXPECT_EQ(s.LifeExpectancy, 60);
  EXPECT_EQ(s.Mortality.Female[3], 5);
}

TEST(ProjectStepTest, NatalityCrisisActsOnOneStep) {
  pop::PopulationState withCrisis = MakeState(EvenPyramid(1000), 3, 5);
  pop::PopulationState without = withCrisis;
  withCrisis.NatalityCrisisPending = true;
  withCrisis.NatalityCrisisShare = 0.3;
  pop::ProjectStep(withCrisis, FertilityScenario(3, 20), {});
  pop::ProjectStep(without, FertilityScenario(3, 20), {});
  EXPECT_FALSE(withCrisis.NatalityCrisisPending);
  EXPECT_NEAR(withCrisis.Births, 0.7 * without.Births, 1e-9);
  EXPECT_NEAR(withCrisis.Fertility, 0.7 * without.Fertility, 1e-12);
  EXPECT_NEAR(withCrisis.Current.Male[1], 0.7 * without.Current.Male[1], 1e-9);

  pop::PopulationState total = MakeState(EvenPyramid(1000), 3, 5);
  total.NatalityCrisisPending = true;
  total.NatalityCrisisShare = 1;
  pop::ProjectStep(total, FertilityScenario(3, 20), {});
  EXPECT_EQ(total.Births, 0);
  EXPECT_EQ(total.Fertility, 0);
  EXPECT_EQ(total.Current.Female[1], 0);
  EXPECT_EQ(total.Current.Male[1], 0);
  pop::ProjectStep(total, FertilityScenario(3, 20), {});  // the next step is normal again
  EXPECT_GT(total.Births, 0);
  EXPECT_NEAR(total.Fertility, 3, 1e-12);
}

TEST(ProjectStepTest, UnchangedTotalGivesExactlyNoGrowth) {
  // groups 2..16 move up to 3..17 without deaths, and no child is born
  pop::Pyramid p;
  for (int i = 2; i <= 16; ++i) p.Female[i] = p.Male[i] = 1000;
  pop::PopulationState s = MakeState(p, 2, 0);
  for (int i = 1; i <= 10; ++i) s.Fertilities[i] = 0;
  pop::ProjectStep(s, FertilityScenario(2, 20), {});
  EXPECT_EQ(s.Births, 0);
  EXPECT_EQ(s.Total, 30000);
  EXPECT_EQ(s.GrowthRate, 0);
}

TEST(ProjectStepTest, PopulationThatDiesOutKeepsItsLastRates) {
  pop::Pyramid p;
  p.Female[18] = p.Male[18] = 500;  // only the oldest: they all leave
  pop::PopulationState s = MakeState(p, 2, 5);
  s.GrowthRate = -0.3;
  pop::ProjectStep(s, FertilityScenario(2, 20), {});
  EXPECT_EQ(s.Total, 0);
  EXPECT_EQ(s.Births, 0);
  EXPECT_EQ(s.GrowthRate, -0.3);
  pop::ProjectStep(s, FertilityScenario(2, 20), {});  // from an empty population
  pop::ProjectStep(s, GrowthScenario(1, 20), {});
  EXPECT_EQ(s.Total, 0);
  EXPECT_EQ(s.GrowthRate, -0.3);
  EXPECT_TRUE(std::isfinite(s.Fertility));
  EXPECT_TRUE(std::isfinite(s.Births));
}

TEST(MortalityCrisisTest, ReducesMenOfTwentyToThirtyNineApart) {
  pop::Pyramid p;
  for (int i = 1; i <= 18; ++i) {
    p.Female[i] = 100 + i;
    p.Male[i] = 200 + i;
  }
  pop::PopulationState s = MakeState(p, 2, 5);
  pop::ApplyMortalityCrisis(s, 0.1, 0.2);
  double total = 0;
  for (int i = 1; i <= 18; ++i) {
    EXPECT_DOUBLE_EQ(s.Current.Female[i], (100 + i) * 0.8) << i;
    EXPECT_DOUBLE_EQ(s.Current.Male[i], (200 + i) * (i >= 5 && i <= 8 ? 0.9 : 0.8)) << i;
    total += s.Current.Female[i] + s.Current.Male[i];
  }
  EXPECT_NEAR(s.Total, total, 1e-9);
  EXPECT_EQ(s.Initial.Male, p.Male);

  pop::PopulationState untouched = MakeState(p, 2, 5);
  pop::ApplyMortalityCrisis(untouched, 0, 0);
  EXPECT_EQ(untouched.Current.Male, p.Male);
}

TEST(IndicatorsTest, Rates) {
  pop::PopulationState s;
  s.Current.Female[1] = 2000;  // girls of 0-19
  s.Current.Male[10] = 8000;
  s.Total = 10000;
  s.Births = 500;
  s.GrowthRate = 0.005;
  pop::Indicators ind;
  pop::ComputeIndicators(s, ind);
  EXPECT_DOUBLE_EQ(ind.BirthRate, 10);
  EXPECT_DOUBLE_EQ(ind.DeathRate, 5);
  EXPECT_DOUBLE_EQ(ind.GeneralFertilityRate, 50);
  EXPECT_DOUBLE_EQ(ind.Under20Share, 0.2);
  EXPECT_EQ(ind.Over65Share, 0);

  // the shares take groups 1-4 and 14-18 of both sexes
  pop::PopulationState groups;
  for (int i = 1; i <= 18; ++i) groups.Current.Female[i] = groups.Current.Male[i] = 1;
  groups.Total = 36;
  pop::ComputeIndicators(groups, ind);
  EXPECT_DOUBLE_EQ(ind.Under20Share, 8.0 / 36);
  EXPECT_DOUBLE_EQ(ind.Over65Share, 10.0 / 36);
}

TEST(IndicatorsTest, SmallSharesAndEmptyGroups) {
  struct Case {
    double Young;  // thousands under 20 out of 100000
    double Expected;
  };
  for (const Case& c : {Case{50, 0}, Case{100, 0.001}, Case{99.9, 0}, Case{150, 0.0015}}) {
    pop::PopulationState s;
    s.Current.Male[2] = c.Young;
    s.Current.Male[14] = c.Young;
    s.Current.Male[10] = 100000 - 2 * c.Young;
    s.Total = 100000;
    pop::Indicators ind;
    pop::ComputeIndicators(s, ind);
    EXPECT_DOUBLE_EQ(ind.Under20Share, c.Expected) << c.Young;
    EXPECT_DOUBLE_EQ(ind.Over65Share, c.Expected) << c.Young;
  }

  // no girls of 0-19: the fertility rate keeps its last value
  pop::PopulationState s;
  s.Current.Male[1] = 1000;
  s.Total = 1000;
  s.Births = 100;
  pop::Indicators ind;
  ind.GeneralFertilityRate = 42;
  pop::ComputeIndicators(s, ind);
  EXPECT_EQ(ind.GeneralFertilityRate, 42);
  EXPECT_DOUBLE_EQ(ind.BirthRate, 20);

  // an empty population keeps every last value, so no NaN reaches a screen
  pop::PopulationState empty;
  const pop::Indicators before{0.3, 0.1, 25, 10, 80};
  pop::Indicators held = before;
  pop::ComputeIndicators(empty, held);
  EXPECT_EQ(held.Under20Share, before.Under20Share);
  EXPECT_EQ(held.Over65Share, before.Over65Share);
  EXPECT_EQ(held.BirthRate, before.BirthRate);
  EXPECT_EQ(held.DeathRate, before.DeathRate);
  EXPECT_EQ(held.GeneralFertilityRate, before.GeneralFertilityRate);
}

}  // namespace
