// One period of a run on the headless machine (header, 18 bars, panel, pause
// check, report block, step and popgraph's three graphs), the report block
// alone, and whole default runs of both programs with their waits on the
// virtual clock.

#include <benchmark/benchmark.h>

#include "main/flow.h"
#include "main/profile.h"
#include "main/session.h"
#include "platform/headless.h"
#include "platform/key_script.h"
#include "report/report.h"
#include "support/run_dir.h"

namespace {

void Period(benchmark::State& bench, pop::Program program) {
  poptest::ScopedRunDir dir;
  pc::HeadlessBackend backend;
  pc::Machine machine;
  machine.Io = &backend;
  pop::Session flow(program, machine);
  pop::StartKit(flow.Screen, machine, pop::KitWordsOf(pop::TextsOf(pop::Language::French)));
  pc::SetTextMode(machine);
  pop::ReadCatalogue("codonufr.dat", flow.Names);
  flow.CountryCode = 1;
  pop::LoadCountryData(flow.Population, 1, flow.Data);
  pop::StartProjection(flow.Data, flow.State, {});
  flow.ChartScale =
      pop::ChartScaleOf(flow.Profile.Pyramid, flow.Data.Population, flow.State.InitialTotal);
  flow.Plan.DurationYears = 50;
  flow.Plan.MortalityType = pop::Mortality::Constant;
  flow.Plan.ObjectiveType = pop::Objective::Fertility;
  flow.Plan.FinalFertility = 2.1;
  flow.Plan.ObjectiveTransitionYears = 20;
  flow.Plan.PyramidType = pop::PyramidScale::Proportional;
  flow.Graphs.Variable[1] = pop::GraphVariable::LifeExpectancy;
  flow.Graphs.Variable[2] = pop::GraphVariable::Fertility;
  flow.Graphs.Variable[3] = pop::GraphVariable::GrowthRate;
  pop::StartGraphicsAndFrame(flow);
  const bool keptOpen = flow.Profile.Report.FileUse == pop::ReportFileUse::KeptOpenDuringRun;
  if (keptOpen) pop::CreateReport(flow.Report);
  const pop::PopulationState start = flow.State;
  for (auto _ : bench) {
    if (flow.State.Elapsed > flow.Plan.DurationYears) {
      // Start the run again (and the report, so that it does not grow).
      bench.PauseTiming();
      flow.State = start;
      if (keptOpen) pop::CreateReport(flow.Report);
      pop::GraphStart(flow.Curves, start.InitialLifeExpectancy, start.InitialFertility,
                      start.InitialGrowthRate, start.InitialTotal);
      bench.ResumeTiming();
    }
    pop::RunPeriod(flow);
    if (flow.Profile.Loop.PlotsEvolutionGraphs) pop::PlotGraphs(flow);
  }
  pop::CloseReport(flow.Report);
}

void WholeRun(benchmark::State& bench, pop::Program program) {
  const std::string script =
      program == pop::Program::Popgraph
          ? "x<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Polls 11>NNNN"
          : "x<Enter><Enter><Enter><Enter>2.1<Enter><Enter><Enter><Polls 11>NNNN";
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  if (!pc::ParseKeyScript(script, events, error)) {
    bench.SkipWithError("bad script");
    return;
  }
  poptest::ScopedRunDir dir;
  std::uint64_t clock = 0;
  for (auto _ : bench) {
    pc::HeadlessBackend backend;
    backend.PushEvents(events);
    pc::Machine machine;
    machine.Io = &backend;
    if (pop::RunProgram(program, machine) != 0) bench.SkipWithError("run failed");
    clock = backend.ClockMs();
  }
  bench.counters["virtual_ms"] = static_cast<double>(clock);
}

// One report block written as a period writes it: popgraph appends it to
// the open file, popprint replaces its file with it.
void ReportBlock(benchmark::State& bench, pop::Program program) {
  poptest::ScopedRunDir dir(false);
  const pop::ReportLayout& layout = pop::ProfileOf(program).Report;
  pop::ReportValues values;
  values.CountryName = " France";
  values.StartYear = 1990;
  for (int i = 1; i <= 18; ++i) {
    values.Male[i] = 1000.0 * i + 0.25;
    values.Female[i] = 1100.0 * i + 0.75;
  }
  pop::ReportFile file;
  const bool appends = layout.FileUse == pop::ReportFileUse::KeptOpenDuringRun;
  if (appends) pop::CreateReport(file);
  int blocks = 0;
  for (auto _ : bench) {
    if (appends && ++blocks == 1000) {
      bench.PauseTiming();  // a file of 1000 blocks starts again
      pop::CreateReport(file);
      blocks = 0;
      bench.ResumeTiming();
    }
    pop::WriteReportBlock(layout, file, values);
  }
  pop::CloseReport(file);
}

BENCHMARK_CAPTURE(ReportBlock, popgraph, pop::Program::Popgraph)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReportBlock, popprint, pop::Program::Popprint)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Period, popgraph, pop::Program::Popgraph)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Period, popprint, pop::Program::Popprint)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeRun, popgraph, pop::Program::Popgraph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeRun, popprint, pop::Program::Popprint)->Unit(benchmark::kMillisecond);

}  // namespace
