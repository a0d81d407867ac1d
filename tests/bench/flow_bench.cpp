// One period of a run on the headless machine (header, 18 bars, panel, pause
// check, report block, step and popgraph's three graphs) beside the floor it
// is measured against, the report block alone, and whole default runs of
// both programs with their waits on the virtual clock.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "main/flow.h"
#include "main/profile.h"
#include "main/session.h"
#include "platform/headless.h"
#include "popscript/key_script.h"
#include "report/report.h"
#include "support/run_dir.h"

namespace {

// How a period is measured: without the comparison with the UN, with it
// (the outline and the UN's line), or with it and the UN's three answers.
enum class UnUse { None, Comparison, Assumptions };

void Period(benchmark::State& bench, pop::Program program, UnUse un = UnUse::None) {
  poptest::ScopedRunDir dir;
  pc::HeadlessBackend backend;
  pc::Machine machine;
  machine.Io = &backend;
  pop::ProgramOptions options;
  options.Onu = un != UnUse::None;
  pop::Session flow(program, machine, options);
  if (options.Onu) {
    dir.CopyUnFiles();
    const pop::ReferenceFileWords& words = flow.Words.ReferenceFile;
    flow.Un.References = pop::ReadReferencePyramids("popref.csv", words);
    flow.Un.Assumptions = pop::ReadUnAssumptions("hyponu.csv", words);
    flow.Un.Read = true;
  }
  pop::StartKit(flow.Screen.Kit, machine, pop::KitWordsOf(pop::TextsOf(pop::Language::French)));
  pc::SetTextMode(machine);
  pop::ReadCatalogue("codonufr.dat", flow.Run.Names);
  flow.Run.CountryCode = 1;
  pop::LoadCountryData(flow.Run.Population, 1, flow.Run.Data);
  pop::StartProjection(flow.Run.Data, flow.Run.State, {});
  flow.Run.ChartScale = pop::ChartScaleOf(flow.Profile.Pyramid, flow.Run.Data.Population,
                                          flow.Run.State.InitialTotal);
  flow.Run.Plan.DurationYears = 50;
  flow.Run.Plan.MortalityType = pop::Mortality::Constant;
  flow.Run.Plan.ObjectiveType = pop::Objective::Fertility;
  flow.Run.Plan.FinalFertility = 2.1;
  flow.Run.Plan.ObjectiveTransitionYears = 20;
  flow.Run.Plan.PyramidType = pop::PyramidScale::Proportional;
  if (un == UnUse::Assumptions) {
    flow.Run.Plan.MortalityType = pop::Mortality::Un;
    flow.Run.Plan.ObjectiveType = pop::Objective::Un;
    flow.Run.Plan.MigrationType = pop::Migration::Un;
  }
  flow.Graphs.Choice.Variable[1] = pop::GraphVariable::LifeExpectancy;
  flow.Graphs.Choice.Variable[2] = pop::GraphVariable::Fertility;
  flow.Graphs.Choice.Variable[3] = pop::GraphVariable::GrowthRate;
  pop::StartGraphicsAndFrame(flow);
  const pop::PopulationState& initial = flow.Run.State;
  pop::GraphStart(flow.Graphs.Curves, initial.InitialLifeExpectancy, initial.InitialFertility,
                  initial.InitialGrowthRate, initial.InitialTotal);
  const bool keptOpen = flow.Profile.Report.FileUse == pop::ReportFileUse::KeptOpenDuringRun;
  if (keptOpen) pop::CreateReport(flow.Out.Report);
  const pop::PopulationState start = flow.Run.State;
  for (auto _ : bench) {
    if (flow.Run.State.Elapsed > flow.Run.Plan.DurationYears) {
      // Start the run again (and the report, so that it does not grow).
      bench.PauseTiming();
      flow.Run.State = start;
      if (keptOpen) pop::CreateReport(flow.Out.Report);
      pop::GraphStart(flow.Graphs.Curves, start.InitialLifeExpectancy, start.InitialFertility,
                      start.InitialGrowthRate, start.InitialTotal);
      bench.ResumeTiming();
    }
    pop::RunPeriod(flow);
    if (flow.Profile.Loop.PlotsEvolutionGraphs) pop::PlotGraphs(flow);
  }
  pop::CloseReport(flow.Out.Report);
}

// The report values a benchmark's block is written from.
pop::ReportValues SampleReportValues() {
  pop::ReportValues values;
  values.CountryName = " France";
  values.StartYear = 1990;
  for (int i = 1; i <= 18; ++i) {
    values.Male[i] = 1000.0 * i + 0.25;
    values.Female[i] = 1100.0 * i + 0.75;
  }
  return values;
}

// The floor of a period: what any program drawing the whole picture and
// writing its report block must do at the least, with no bookkeeping. The
// graphics screen is painted whole as the program paints it: the text rows
// above the chart one 8-byte store per glyph row, the chart's rows one span
// each; the block's numbers (as many as a period writes) are written as
// digits into a fixed buffer holding the block's constant text, and the block
// is written to the report the program's way: popgraph appends it to the open
// file, popprint writes it to a temporary file that is then exchanged with
// the report and removed.
struct FloorScreen {
  int Width, Height, CellHeight, ChartTop;
};

void PaintFloor(std::vector<std::uint8_t>& pixels, const FloorScreen& s, std::uint8_t ink) {
  const auto width = static_cast<std::size_t>(s.Width);
  const std::uint64_t inkBytes = std::uint64_t{0x0101010101010101} * ink;
  for (int y = 0; y < s.ChartTop; ++y) {
    std::uint8_t* line = pixels.data() + static_cast<std::size_t>(y) * width;
    // A glyph row pattern changing along the row, as text does.
    const std::uint64_t pattern = 0x00FF00FFFF00FF00ULL >> (y % s.CellHeight);
    for (int x = 0; x < s.Width; x += 8) {
      const std::uint64_t row = pattern & inkBytes;
      std::memcpy(line + x, &row, sizeof row);
    }
  }
  for (int y = s.ChartTop; y < s.Height; ++y) {
    std::memset(pixels.data() + static_cast<std::size_t>(y) * width, ink, width);
  }
}

constexpr int kNumbersPerBlock = 57;

// The block's text with its numbers written again at fixed places.
void FormatFloorBlock(std::string& block, int period) {
  const std::size_t step = block.size() / kNumbersPerBlock;
  for (int i = 0; i < kNumbersPerBlock; ++i) {
    char* field = block.data() + static_cast<std::size_t>(i) * step;
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, 1000003 * (i + 1) + period).ptr;
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(end - digits), step);
    std::memcpy(field, digits, count);
  }
}

bool WriteFloorBlock(int file, const std::string& block) {
  return write(file, block.data(), block.size()) == static_cast<ssize_t>(block.size());
}

void Floor(benchmark::State& bench, pop::Program program) {
  poptest::ScopedRunDir dir(false);
  const pop::ProgramProfile& profile = pop::ProfileOf(program);
  const bool vga = profile.Mode == pc::GraphicsMode::Vga640x480;
  const FloorScreen screen = vga ? FloorScreen{640, 480, 16, profile.Pyramid.Frame.Top}
                                 : FloorScreen{320, 200, 8, profile.Pyramid.Frame.Top};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(screen.Width * screen.Height));
  // The block a period of the run benchmark writes, as the constant text.
  const pop::ReportValues values = SampleReportValues();
  std::string block = pop::FormatReportBlock(profile.Report, values);
  bench.counters["block_bytes"] = static_cast<double>(block.size());
  const bool appends = profile.Report.FileUse == pop::ReportFileUse::KeptOpenDuringRun;
  int file = appends ? open("floor.dat", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666) : -1;
  int period = 0;
  for (auto _ : bench) {
    if (appends && ++period % 1000 == 0) {
      bench.PauseTiming();  // a file of 1000 blocks starts again
      if (ftruncate(file, 0) != 0 || lseek(file, 0, SEEK_SET) != 0) bench.SkipWithError("reset");
      bench.ResumeTiming();
    }
    PaintFloor(pixels, screen, static_cast<std::uint8_t>(period & 15));
    FormatFloorBlock(block, period);
    if (appends) {
      if (!WriteFloorBlock(file, block)) bench.SkipWithError("write");
    } else {
      char temporary[] = "./.floor.dat.XXXXXX";
      const int next = mkostemp(temporary, O_CLOEXEC);
      const bool written = next >= 0 && WriteFloorBlock(next, block);
      if (next >= 0) close(next);
      if (!written) bench.SkipWithError("write");
      if (renameat2(AT_FDCWD, temporary, AT_FDCWD, "floor.dat", RENAME_EXCHANGE) == 0) {
        unlink(temporary);
      } else if (rename(temporary, "floor.dat") != 0) {
        bench.SkipWithError("rename");
      }
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  if (file >= 0) close(file);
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
  const pop::ReportValues values = SampleReportValues();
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
BENCHMARK_CAPTURE(Period, popgraph_onu, pop::Program::Popgraph, UnUse::Comparison)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Period, popprint_onu, pop::Program::Popprint, UnUse::Comparison)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Period, popgraph_un, pop::Program::Popgraph, UnUse::Assumptions)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Period, popprint_un, pop::Program::Popprint, UnUse::Assumptions)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, popgraph, pop::Program::Popgraph)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, popprint, pop::Program::Popprint)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeRun, popgraph, pop::Program::Popgraph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeRun, popprint, pop::Program::Popprint)->Unit(benchmark::kMillisecond);

}  // namespace
