// Loading a country and projecting it 1000 years (200 five-year steps), with
// constant mortality and with a variable-mortality transition that reads the
// life-table files again at every step; and the steps from 2020 to 2100 with
// the UN's mortality, fertility and migration against the same steps with the
// program's own rules.

#include <benchmark/benchmark.h>

#include <vector>

#include "data/assumptions.h"
#include "data/country_data.h"
#include "engine/projection.h"
#include "main/texts.h"
#include "support/run_dir.h"

namespace {

constexpr int kSteps = 200;  // 1000 years

pop::Scenario MakeScenario(char mortality, char objective) {
  pop::Scenario s;
  s.DurationYears = 1000;
  s.MortalityType = mortality == 'V' ? pop::Mortality::Variable : pop::Mortality::Constant;
  s.FinalLifeExpectancy = 85;
  s.MortalityTransitionYears = 1000;  // every step recomputes the schedule
  s.ObjectiveType = objective == 'T' ? pop::Objective::GrowthRate : pop::Objective::Fertility;
  s.FinalFertility = 2.1;
  s.TargetGrowthRatePercent = 1.5;
  s.ObjectiveTransitionYears = 20;
  s.PyramidType = pop::PyramidScale::Proportional;
  return s;
}

void BM_LoadCountry(benchmark::State& st) {
  poptest::ScopedRunDir dir;
  pop::PopulationFile file;
  pop::CountryData data;
  pop::PopulationState state;
  for (auto _ : st) {
    pop::LoadCountryData(file, 184, data);
    pop::StartProjection(data, state, {});  // skips 2013 lines
    benchmark::DoNotOptimize(state.Births);
  }
}
BENCHMARK(BM_LoadCountry);

void Project(benchmark::State& st, char mortality, char objective) {
  poptest::ScopedRunDir dir;
  pop::PopulationFile file;
  pop::CountryData data;
  pop::PopulationState loaded;
  pop::LoadCountryData(file, 152, data);
  pop::StartProjection(data, loaded, {});
  const pop::Scenario scenario = MakeScenario(mortality, objective);
  for (auto _ : st) {
    pop::PopulationState state = loaded;
    for (int k = 0; k < kSteps; ++k) pop::ProjectStep(state, scenario, {});
    benchmark::DoNotOptimize(state.Total);
  }
  st.counters["per_step"] =
      benchmark::Counter(static_cast<double>(kSteps) * st.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Project1000YearsConstantMortality(benchmark::State& st) {
  Project(st, 'C', 'F');
}
void BM_Project1000YearsGrowthObjective(benchmark::State& st) {
  Project(st, 'C', 'T');
}
void BM_Project1000YearsVariableMortality(benchmark::State& st) {
  Project(st, 'V', 'F');
}
BENCHMARK(BM_Project1000YearsConstantMortality);
BENCHMARK(BM_Project1000YearsGrowthObjective);
BENCHMARK(BM_Project1000YearsVariableMortality);

void BM_LoadAndProject1000Years(benchmark::State& st) {
  poptest::ScopedRunDir dir;
  pop::PopulationFile file;
  pop::CountryData data;
  pop::PopulationState state;
  const pop::Scenario scenario = MakeScenario('C', 'F');
  for (auto _ : st) {
    pop::LoadCountryData(file, 152, data);
    pop::StartProjection(data, state, {});
    for (int k = 0; k < kSteps; ++k) pop::ProjectStep(state, scenario, {});
    benchmark::DoNotOptimize(state.Total);
  }
}
BENCHMARK(BM_LoadAndProject1000Years);

// The 16 steps of 2020 .. 2100 of the 2020 set's France (entry 152), each
// with the row of its period found as the run does, with the UN's three
// assumptions (`un`) or constant mortality and the fertility objective.
void ProjectTo2100(benchmark::State& st, bool un) {
  constexpr int kEntry = 152;
  constexpr int kUnSteps = 16;
  const std::vector<pop::UnAssumptions> rows =
      pop::ReadUnAssumptions((poptest::AssetsDir() / "hyponu.csv").string(),
                             pop::TextsOf(pop::Language::English).ReferenceFile);
  const std::filesystem::path folder = poptest::AssetsDir() / "2020";
  pop::PopulationFile file;
  file.Path = (folder / "poponu90.dat").string();
  pop::CountryData data;
  pop::PopulationState loaded;
  pop::LoadCountryData(file, kEntry, data);
  pop::StartProjection(data, loaded, folder);
  pop::Scenario scenario = MakeScenario('C', 'F');
  if (un) {
    scenario.MortalityType = pop::Mortality::Un;
    scenario.ObjectiveType = pop::Objective::Un;
    scenario.MigrationType = pop::Migration::Un;
  }
  for (auto _ : st) {
    pop::PopulationState state = loaded;
    for (int k = 0; k < kUnSteps; ++k) {
      const pop::UnAssumptions* row =
          un ? pop::FindUnAssumptions(rows, kEntry, data.StartYear + state.Elapsed) : nullptr;
      pop::ProjectStep(state, scenario, folder, row);
    }
    benchmark::DoNotOptimize(state.Total);
  }
  st.counters["per_step"] =
      benchmark::Counter(static_cast<double>(kUnSteps) * st.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StepsTo2100OwnRules(benchmark::State& st) {
  ProjectTo2100(st, false);
}
void BM_StepsTo2100UnAssumptions(benchmark::State& st) {
  ProjectTo2100(st, true);
}
BENCHMARK(BM_StepsTo2100OwnRules);
BENCHMARK(BM_StepsTo2100UnAssumptions);

}  // namespace
