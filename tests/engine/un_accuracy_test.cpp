// The projection with the UN's mortality, fertility and migration against the
// UN's own pyramids (popref.csv): from 2020 the totals of 2050 and 2100 stay
// within the gaps known for the shipped files, from 1990 the estimates of
// 1995..2020 are met to the person, and past 2100 the last period is held.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/assumptions.h"
#include "data/country_data.h"
#include "data/reference.h"
#include "engine/projection.h"
#include "main/texts.h"
#include "support/run_dir.h"

namespace {

namespace fs = std::filesystem;
using poptest::AssetsDir;

struct UnFiles {
  std::vector<pop::UnAssumptions> Rows;
  std::vector<pop::ReferencePyramid> Reference;
};

const UnFiles& Files() {
  static const UnFiles files = [] {
    const pop::ReferenceFileWords& words = pop::TextsOf(pop::Language::English).ReferenceFile;
    UnFiles f;
    f.Rows = pop::ReadUnAssumptions((AssetsDir() / "hyponu.csv").string(), words);
    f.Reference = pop::ReadReferencePyramids((AssetsDir() / "popref.csv").string(), words);
    return f;
  }();
  return files;
}

pop::Scenario AllUn() {
  pop::Scenario s;
  s.DurationYears = 100;
  s.MortalityType = pop::Mortality::Un;
  s.ObjectiveType = pop::Objective::Un;
  s.MigrationType = pop::Migration::Un;
  return s;
}

// A projection of one entry of a data set (its folder) with the UN's three
// assumptions, each step with the row of the period it starts.
struct UnRun {
  int Entry = 0;
  pop::CountryData Data;
  pop::PopulationState State;
  fs::path Folder;

  UnRun(const fs::path& folder, int entry) : Entry(entry), Folder(folder) {
    pop::PopulationFile file;
    file.Path = (folder / "poponu90.dat").string();
    pop::LoadCountryData(file, entry, Data);
    pop::StartProjection(Data, State, folder);
  }
  int Year() const { return Data.StartYear + State.Elapsed; }
  const pop::UnAssumptions* Step() {
    const pop::UnAssumptions* row = pop::FindUnAssumptions(Files().Rows, Entry, Year());
    pop::ProjectStep(State, AllUn(), Folder, row);
    return row;
  }
  void StepTo(int year) {
    while (Year() < year) Step();
  }
  const pop::ReferencePyramid& Un() const {
    const pop::ReferencePyramid* ref = pop::FindReferencePyramid(Files().Reference, Entry, Year());
    EXPECT_NE(ref, nullptr) << Entry << " " << Year();
    return *ref;
  }
  // Percent, signed.
  double Gap() const {
    const double un = pop::ReferenceTotal(Un());
    return (State.Total - un) / un * 100;
  }
};

TEST(UnAccuracyTest, From2020TheTotalsStayWithinTheKnownGaps) {
  struct Case {
    int Entry;
    const char* Name;
    double Gap2100;  // percent; NaN: only within the largest gap of all entries
  };
  const double any = std::nan("");
  const Case cases[] = {
      {1, "World (no migrants)", -1.45},
      {137, "Qatar", -1.94},
      {134, "Kuwait", -1.92},
      {181, "Samoa (emigration)", 1.29},
      {66, "Jamaica", 1.20},
      {94, "Canada (immigration)", any},
      {165, "Romania (emigration)", any},
      {57, "Nigeria (growth)", any},
      {55, "Mauritania (largest in 2050)", any},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    UnRun run(AssetsDir() / "2020", c.Entry);
    ASSERT_EQ(run.Data.StartYear, 2020);
    run.StepTo(2050);
    EXPECT_LE(std::fabs(run.Gap()), 0.4955);
    EXPECT_TRUE(run.State.DeathsCounted);
    EXPECT_EQ(run.State.UnAssumptionsYear, 2045);
    run.StepTo(2100);
    EXPECT_LE(std::fabs(run.Gap()), 1.9405);
    if (!std::isnan(c.Gap2100)) {
      EXPECT_NEAR(run.Gap(), c.Gap2100, 0.01);
    }
  }
}

// The estimates' migrants were made so that the step lands on the UN's
// pyramids of 1995 .. 2020: every group of every country within one person,
// its total within 0.001 % (or the rounding of its 36 groups, 0.018
// thousand, for the smallest). The World has no migrants (its countries' do
// not add up by age): its total is within 0.09 %, 0.078 % in 2020.
TEST(UnAccuracyTest, From1990TheEstimatesAreMet) {
  for (int entry = 1; entry <= 184; ++entry) {
    SCOPED_TRACE(entry);
    UnRun run(AssetsDir(), entry);
    if (entry >= 183) {
      ASSERT_EQ(run.Data.StartYear, 2020);  // the World and France of 2020 in this set
      continue;
    }
    ASSERT_EQ(run.Data.StartYear, 1990);
    while (run.Year() < 2020) {
      const pop::UnAssumptions* row = run.Step();
      ASSERT_NE(row, nullptr);
      EXPECT_FALSE(row->Projected);
      const pop::ReferencePyramid& un = run.Un();
      const double total = pop::ReferenceTotal(un);
      if (entry == 1) {
        EXPECT_LE(std::fabs(run.Gap()), 0.09) << run.Year();
        continue;
      }
      EXPECT_NEAR(run.State.Total, total, std::max(1e-5 * total, 0.018)) << run.Year();
      for (int i = 1; i <= 18; ++i) {
        EXPECT_NEAR(run.State.Current.Female[i], un.Female[i], 0.001) << run.Year() << " " << i;
        EXPECT_NEAR(run.State.Current.Male[i], un.Male[i], 0.001) << run.Year() << " " << i;
      }
    }
    if (entry == 1) {
      EXPECT_NEAR(run.Gap(), -0.078, 0.001);
    }
  }
}

// The UN's large return migration of old migrants takes a few old groups of
// the United Arab Emirates and Qatar below zero in 2055-2065 (to -4.3
// thousand, seven values): the projection goes on, its indicators finite.
TEST(UnAccuracyTest, NegativeOldGroupsOfTheGulf) {
  double lowest = 0;
  int negatives = 0;
  for (const int entry : {129, 137}) {
    UnRun run(AssetsDir() / "2020", entry);
    pop::Indicators indicators;
    while (run.Year() < 2100) {
      run.Step();
      pop::ComputeIndicators(run.State, indicators);
      ASSERT_TRUE(std::isfinite(indicators.DeathRate) && std::isfinite(indicators.Over65Share));
      for (const pop::AgeGroups* sex : {&run.State.Current.Female, &run.State.Current.Male}) {
        for (int i = 1; i <= 18; ++i) {
          if ((*sex)[i] >= 0) continue;
          ++negatives;
          lowest = std::min(lowest, (*sex)[i]);
          EXPECT_GE(run.Year(), 2055);
          EXPECT_LE(run.Year(), 2065);
          EXPECT_GE(i, 14);
        }
      }
    }
    EXPECT_GT(run.State.Total, 0);
  }
  EXPECT_EQ(negatives, 7);
  EXPECT_NEAR(lowest, -4.3, 0.05);
}

// Past the file's last period (2095-2100) its row is held: the same rates,
// the year of the row kept at 2095.
TEST(UnAccuracyTest, Past2100TheLastPeriodIsHeld) {
  UnRun run(AssetsDir() / "2020", 137);
  run.StepTo(2100);
  EXPECT_EQ(run.State.UnAssumptionsYear, 2095);
  const pop::UnAssumptions* last = pop::FindUnAssumptions(Files().Rows, 137, 2095);
  ASSERT_NE(last, nullptr);
  for (int k = 0; k < 3; ++k) {
    const pop::UnAssumptions* row = run.Step();
    EXPECT_EQ(row, last) << run.Year();
    EXPECT_EQ(run.State.UnAssumptionsYear, 2095);
    EXPECT_EQ(run.State.Fertility, last->TotalFertility);
    EXPECT_EQ(run.State.LifeExpectancy, last->LifeExpectancy);
    EXPECT_TRUE(std::isfinite(run.State.Total));
    EXPECT_GT(run.State.Total, 0);
  }
  EXPECT_EQ(run.Year(), 2115);
}

}  // namespace
