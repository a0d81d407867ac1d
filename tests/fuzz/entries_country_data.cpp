#include <cmath>
#include <string>

#include "charts/evolution.h"
#include "charts/pyramid.h"
#include "common/program.h"
#include "data/country_data.h"
#include "engine/projection.h"
#include "engine/scenario.h"
#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"
#include "main/profile.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "report/report.h"

namespace popfuzz {
namespace {

// What a period shows of a state, as the run loop draws and writes it: the
// bars, the indicators, the report block, the graphs and the overlay.
void ShowPeriods(pop::Program program, const pop::CountryData& country, pop::PopulationState& state,
                 const pop::Scenario& scenario) {
  pc::Machine machine;
  pc::HeadlessBackend backend;
  machine.Io = &backend;
  const bool popgraph = program == pop::Program::Popgraph;
  const pop::ProgramProfile& profile = pop::ProfileOf(program);
  const double chartScale =
      pop::ChartScaleOf(profile.Pyramid, country.Population, state.InitialTotal);
  Require(pc::StartGraphics(machine,
                            popgraph ? pc::GraphicsMode::Vga640x480 : pc::GraphicsMode::Cga320x200),
          "the graphics screen did not start");
  pop::GraphState graphs;
  pop::GraphStart(graphs, state.InitialLifeExpectancy, state.InitialFertility,
                  state.InitialGrowthRate, state.InitialTotal);
  for (int period = 1; period <= 3; ++period) {
    for (int g = 1; g <= pop::AgeGroupCount; ++g) {
      pop::DrawAgeGroupBars(machine, profile.Pyramid,
                            {.Male = state.Current.Male,
                             .Female = state.Current.Female,
                             .ChartScale = chartScale,
                             .Total = state.Total,
                             .InitialTotal = state.InitialTotal,
                             .PyramidType = scenario.PyramidType,
                             .MiddleColour = profile.Run.MiddleColour,
                             .OtherColour = 14,
                             .EraseColour = 0},
                            g);
    }
    pop::Indicators indicators;
    pop::ComputeIndicators(state, indicators);
    pop::ReportValues values;
    values.CountryName = "  fuzzed country";
    values.MortalityType = scenario.MortalityType;
    values.ObjectiveType = scenario.ObjectiveType;
    values.StartYear = country.StartYear;
    values.MortalityTransitionYears = scenario.MortalityTransitionYears;
    values.ObjectiveTransitionYears = scenario.ObjectiveTransitionYears;
    values.Elapsed = state.Elapsed;
    values.FemaleLifeExpectancy0 = country.FemaleLifeExpectancy0;
    values.MaleLifeExpectancy0 = country.MaleLifeExpectancy0;
    values.Under20Share = indicators.Under20Share;
    values.Over65Share = indicators.Over65Share;
    values.Fertility = state.Fertility;
    values.Total = state.Total;
    values.GrowthRate = state.GrowthRate;
    values.GeneralFertilityRate = indicators.GeneralFertilityRate;
    values.BirthRate = indicators.BirthRate;
    values.DeathRate = indicators.DeathRate;
    values.Female = state.Current.Female;
    values.Male = state.Current.Male;
    Require(!pop::FormatReportBlock(profile.Report, values).empty(), "an empty report block");
    pop::ProjectStep(state, scenario, {});
    if (popgraph) {
      const double shown[] = {state.LifeExpectancy, state.Fertility, state.GrowthRate, state.Total,
                              indicators.Over65Share};
      for (int c = 1; c <= 5; ++c) {
        pop::PlotEvolution(machine, graphs, 1 + (c - 1) % 3, static_cast<pop::GraphVariable>(c),
                           shown[c - 1], scenario.DurationYears);
      }
    }
  }
  pop::DrawInitialOutline(machine, profile.Pyramid,
                          {.Female = state.Initial.Female,
                           .Male = state.Initial.Male,
                           .ChartScale = chartScale,
                           .InitialTotal = state.InitialTotal,
                           .OuterColour = profile.Run.MiddleColour,
                           .InnerColour = 14});
}

}  // namespace

void FuzzCountryData(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const int code = 1 + data[0] % 4;
  const pop::Program program = (data[0] & 0x80) ? pop::Program::Popprint : pop::Program::Popgraph;
  WriteBytes("poponu90.dat", AsText(data + 1, size - 1));
  pop::PopulationFile file;
  try {
    pop::CountryData country;
    pop::PopulationState state;
    pop::LoadCountryData(file, code, country);
    pop::StartProjection(country, state, {});
    Require(
        state.Current.Female == state.Initial.Female && state.Current.Male == state.Initial.Male,
        "current and initial pyramids differ after loading");
    Require(state.Total == state.InitialTotal ||
                (std::isnan(state.Total) && std::isnan(state.InitialTotal)),
            "total and initial total differ after loading");
    pop::Scenario scenario;
    scenario.DurationYears = (data[0] & 0x08) ? 5 : 50;
    scenario.MortalityType = pop::Mortality::Constant;
    scenario.ObjectiveType =
        (data[0] & 0x40) ? pop::Objective::GrowthRate : pop::Objective::Fertility;
    scenario.FinalFertility = 2.1;
    scenario.TargetGrowthRatePercent = 1.5;
    scenario.ObjectiveTransitionYears = 20;
    scenario.PyramidType =
        (data[0] & 0x20) ? pop::PyramidScale::Real : pop::PyramidScale::Proportional;
    ShowPeriods(program, country, state, scenario);
    Require(state.Elapsed == 15, "three steps that do not add 15 years");
    // A second projection reopens the file that is still open.
    pop::LoadCountryData(file, 1, country);
    pop::StartProjection(country, state, {});
    pop::ClosePopulationFile(file);
  } catch (const pop::FileError& error) {
    RequireKnownCode(error);
  }
}

}  // namespace popfuzz
