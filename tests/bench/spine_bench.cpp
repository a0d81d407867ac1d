// Loading a country and projecting it 1000 years (200 five-year steps), with
// constant mortality and with a variable-mortality transition that reads the
// life-table files again at every step.

#include <benchmark/benchmark.h>

#include "data/country_data.h"
#include "engine/projection.h"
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

}  // namespace
