#pragma once
// popgraph's three evolution graphs beside the pyramid.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/one_based.h"
#include "platform/machine.h"

namespace pop {

// The variables a graph can show, numbered as the choice menu lists them.
enum class GraphVariable : std::uint8_t {
  LifeExpectancy = 1,
  Fertility = 2,
  GrowthRate = 3,  // a fraction per year
  TotalPopulation = 4,
  Over65Share = 5,  // a fraction
};
constexpr int GraphVariableCount = 5;

// One segment drawn in a panel: its place in the panel's curve (segment 0
// starts at x = 487) and its two ends' rows.
struct PlottedSegment {
  int Panel = 1;
  int Index = 0;
  int Y1 = 0, Y2 = 0;
  std::uint8_t Colour = 0;
  int Variable = 0;               // 1..5; 0: the UN's curve, which has no title
  std::uint8_t TitleColour = 15;  // the drawing colour the title was written in
};

struct GraphState {
  // The panels' titles by variable, in the program's language (each starts
  // where its panel's title always starts).
  std::array<std::string, GraphVariableCount> Titles;
  OneBased<int, 3> PenX;            // GraphPenX
  OneBased<double, 4> LastPlotted;  // by variable, life expectancy to total population
  double Over65Reference = 0;       // last value drawn for variable 5
  double PopulationBase = 0;
  double PopulationScale = 0;
  bool PopulationGraphStopped = false;
  // The UN's totals beside the population curve (--onu).
  OneBased<int, 3> ReferencePenX;
  bool ReferenceGraphStopped = false;
  // Every segment drawn since GraphStart, in drawing order, kept for the
  // whole run so that the panels can be drawn again at another step (nothing
  // in a segment depends on the step), and how many steps each panel's
  // curves have gone (the UN's curve counts its skipped segments too).
  std::vector<PlottedSegment> Plotted;
  OneBased<int, 3> Segments;
  OneBased<int, 3> ReferenceSegments;
};

// The frames of the three panels, in line width 3 (left set).
void DrawGraphPanels(pc::Machine& machine);

void GraphStart(GraphState& graphs, double initialLifeExpectancy, double initialFertility,
                double initialGrowthRate, double initialTotal);

void PlotEvolution(pc::Machine& machine, GraphState& graphs, int panel, GraphVariable variable,
                   double value, int duration);

// After a prolongation has changed the duration: the three panels drawn
// again, empty, and every segment of the run so far in its order at the step
// of the new total duration, so that the whole run, the periods shown and
// those to come, fits in the panels; the curves go on from there. Drawing
// colour 15 (White) after it, the line width as it was.
void RedrawGraphs(pc::Machine& machine, GraphState& graphs, int duration);

// The UN's total population as a second curve in the population panel: one
// segment per period, from the UN total of the year just shown to that of the
// next period, on the population curve's scale and steps, in `colour`. A
// segment whose two ends are not both known is skipped (the pen moves on); the
// curve stops at the panel's top edge as the population curve does, and at
// its bottom edge, so that it never runs into the next panel. The
// drawing colour is left at 15 (White), as after PlotEvolution.
void PlotReferenceTotal(pc::Machine& machine, GraphState& graphs, int panel,
                        std::optional<double> fromTotal, std::optional<double> toTotal,
                        int duration, std::uint8_t colour);

}  // namespace pop
