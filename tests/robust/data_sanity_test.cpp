// The data files shipped in assets/: complete, plausible, and every entry
// projects a century under both objectives with finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/country_data.h"
#include "engine/projection.h"
#include "engine/scenario.h"
#include "main/profile.h"
#include "support/run_dir.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(ShippedData, CatalogueHoldsEachOf184EntriesOnce) {
  const std::string text = poptest::ReadBytes(poptest::AssetsDir() / "codonufr.dat");
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 184u);
  std::set<int> positions;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    int position = 0, second = 0;
    ASSERT_TRUE(in >> position >> second) << line;
    positions.insert(position);
  }
  EXPECT_EQ(positions.size(), 184u);
  EXPECT_EQ(*positions.begin(), 1);
  EXPECT_EQ(*positions.rbegin(), 184);

  poptest::ScopedRunDir dir;
  pop::CountryNames names;
  pop::ReadCatalogue("codonufr.dat", names);
  for (int k = 1; k <= pop::CountryCount; ++k) {
    EXPECT_FALSE(names[k].empty()) << "entry " << k;
    EXPECT_EQ(names[k].find_first_of("\r\n\x1a"), std::string::npos) << "entry " << k;
  }
}

TEST(ShippedData, PopulationFileHolds184PlausibleRecordsOf11Lines) {
  const auto lines = Lines(poptest::ReadBytes(poptest::AssetsDir() / "poponu90.dat"));
  ASSERT_EQ(lines.size(), 184u * 11u);
  for (int k = 1; k <= pop::CountryCount; ++k) {
    SCOPED_TRACE("record " + std::to_string(k));
    const std::size_t first = static_cast<std::size_t>(11 * (k - 1));
    std::istringstream head(lines[first]);
    int code = 0;
    ASSERT_TRUE(head >> code);
    EXPECT_EQ(code, k) << "records out of catalogue order";
    std::string rest;
    for (std::size_t i = first + 1; i < first + 11; ++i) rest += lines[i] + " ";
    std::istringstream in(rest);
    std::vector<double> numbers;
    for (double x; in >> x;) numbers.push_back(x);
    EXPECT_TRUE(in.eof()) << "a token that is not a number";
    ASSERT_EQ(numbers.size(), 41u);
    EXPECT_GE(numbers[0], 1900);
    EXPECT_LE(numbers[0], 2100);
    for (std::size_t i = 2; i < 38; ++i) EXPECT_GT(numbers[i], 0) << "count " << i - 1;
    EXPECT_GT(numbers[38], 0) << "fertility";
    for (std::size_t i = 39; i < 41; ++i) {
      EXPECT_GT(numbers[i], 20) << "life expectancy";
      EXPECT_LT(numbers[i], 100) << "life expectancy";
    }
  }
}

bool Finite(const pop::PopulationState& state) {
  bool finite = std::isfinite(state.Total) && std::isfinite(state.Births) &&
                std::isfinite(state.GrowthRate) && std::isfinite(state.Fertility) &&
                std::isfinite(state.LifeExpectancy);
  for (int i = 1; i <= pop::AgeGroupCount; ++i) {
    finite = finite && std::isfinite(state.Current.Female[i]) &&
             std::isfinite(state.Current.Male[i]) && std::isfinite(state.Mortality.Female[i]) &&
             std::isfinite(state.Mortality.Male[i]);
  }
  pop::Indicators indicators;
  pop::ComputeIndicators(state, indicators);
  return finite && std::isfinite(indicators.Under20Share) &&
         std::isfinite(indicators.Over65Share) && std::isfinite(indicators.BirthRate) &&
         std::isfinite(indicators.DeathRate) && std::isfinite(indicators.GeneralFertilityRate);
}

TEST(ShippedData, EveryEntryProjectsACenturyUnderBothObjectives) {
  poptest::ScopedRunDir dir;
  pop::Scenario fertility;
  fertility.DurationYears = 100;
  fertility.MortalityType = pop::Mortality::Variable;
  fertility.FinalLifeExpectancy = 80;
  fertility.MortalityTransitionYears = 50;
  fertility.ObjectiveType = pop::Objective::Fertility;
  fertility.FinalFertility = 2.1;
  fertility.ObjectiveTransitionYears = 20;
  fertility.PyramidType = pop::PyramidScale::Proportional;
  pop::Scenario growth = fertility;
  growth.MortalityType = pop::Mortality::Constant;
  growth.ObjectiveType = pop::Objective::GrowthRate;
  growth.TargetGrowthRatePercent = 1.5;

  pop::PopulationFile file;
  for (const pop::Program program : {pop::Program::Popgraph, pop::Program::Popprint}) {
    for (int code = 1; code <= pop::CountryCount; ++code) {
      for (const pop::Scenario* scenario : {&fertility, &growth}) {
        SCOPED_TRACE(
            "entry " + std::to_string(code) + ", objective " +
            (scenario->ObjectiveType == pop::Objective::Fertility ? "fertility" : "growth"));
        pop::CountryData data;
        pop::PopulationState state;
        pop::LoadCountryData(file, code, data);
        pop::StartProjection(data, state, {});
        const double chartScale =
            pop::ChartScaleOf(pop::ProfileOf(program).Pyramid, data.Population, state.InitialTotal);
        ASSERT_TRUE(std::isfinite(chartScale) && chartScale > 0);
        ASSERT_TRUE(Finite(state));
        EXPECT_GT(state.InitialTotal, 0);
        for (int step = 1; step <= 20; ++step) {
          pop::ProjectStep(state, *scenario, {});
          ASSERT_TRUE(Finite(state)) << "after " << 5 * step << " years";
          ASSERT_GT(state.Total, 0) << "after " << 5 * step << " years";
        }
        EXPECT_EQ(state.Elapsed, 100);
      }
    }
  }
  pop::ClosePopulationFile(file);
}

}  // namespace
