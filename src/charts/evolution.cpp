#include "charts/evolution.h"

#include <algorithm>

#include "charts/pixels.h"
#include "common/number_format.h"

namespace pop {

namespace {

constexpr int kLifeExpectancy = static_cast<int>(GraphVariable::LifeExpectancy);
constexpr int kFertility = static_cast<int>(GraphVariable::Fertility);
constexpr int kGrowthRate = static_cast<int>(GraphVariable::GrowthRate);
constexpr int kTotalPopulation = static_cast<int>(GraphVariable::TotalPopulation);

// Every panel is 160 pixels high; the curves start at x = 487.
constexpr int kPanelHeight = 160;
constexpr int kPenStart = 487;
// The columns of the panels' frames.
constexpr int kPanelLeft = 481, kPanelRight = 639;
constexpr int kTitleTop = 5;
constexpr int kCurveColour = 13;
constexpr int kColourAfterPlot = 15;

// Where each variable's title starts, from life expectancy to the over-65 share.
constexpr int kTitleLeft[GraphVariableCount] = {495, 510, 488, 494, 487};

// The y of value v of variable c (1, 2, 3 or 5) in panel s.
int CurveY(int variable, int panel, double v) {
  const int shift = kPanelHeight * (panel - 1);
  switch (variable) {
    case kLifeExpectancy:  // 20 years at the base, 100 years 145 pixels higher
      return 155 + shift - PixelLength((v - 20) * 145 / 80);
    case kFertility:  // 0 at the base, 10 children per woman 145 pixels higher
      return 155 + shift - PixelLength(v * 145 / 10);
    case kGrowthRate:  // 18 pixels per percentage point around the zero level
      return 100 + shift - PixelLength(v * 100 * 18);
    default:  // over-65 share: 0 % at the base, 25 % 145 pixels higher
      return 155 + shift - PixelLength(v * 100 * 145 / 25);
  }
}

}  // namespace

void DrawGraphPanels(pc::Machine& machine) {
  // The last frame ends on the screen's last row.
  static constexpr int kFrameRows[3][2] = {{1, 160}, {161, 320}, {321, 479}};
  pc::SetLineWidth(machine, 3);
  for (const auto& rows : kFrameRows) {
    pc::DrawRectangle(machine, kPanelLeft, rows[0], kPanelRight, rows[1]);
  }
}

void GraphStart(GraphState& graphs, double initialLifeExpectancy, double initialFertility,
                double initialGrowthRate, double initialTotal) {
  graphs.LastPlotted[kLifeExpectancy] = initialLifeExpectancy;
  graphs.LastPlotted[kFertility] = initialFertility;
  graphs.LastPlotted[kGrowthRate] = initialGrowthRate;
  graphs.LastPlotted[kTotalPopulation] = initialTotal;
  // Thousands per pixel, negative: 103 pixels up for 94 % more people.
  graphs.PopulationScale = (initialTotal * 6 / 100 - initialTotal) / 103;
  graphs.PopulationBase = initialTotal;
  graphs.PopulationGraphStopped = false;
  graphs.ReferenceGraphStopped = false;
  for (int s = 1; s <= 3; ++s) graphs.PenX[s] = kPenStart;
  for (int s = 1; s <= 3; ++s) graphs.ReferencePenX[s] = kPenStart;
  graphs.Plotted.clear();
  graphs.Segments = {};
  graphs.ReferenceSegments = {};
}

namespace {

// The step of the curves for a duration (none when it is not positive).
int CurveStep(int duration) {
  return duration > 0 ? 740 / duration : 0;
}

// y of a total population in panel `panel`.
int PopulationY(const GraphState& graphs, int panel, double total) {
  return 108 + kPanelHeight * (panel - 1) -
         PixelLength((graphs.PopulationBase - total) / graphs.PopulationScale);
}

// The title of `variable` in its panel, in the drawing colour.
void DrawTitle(pc::Machine& machine, const GraphState& graphs, int panel, int variable) {
  pc::DrawText(machine, kTitleLeft[variable - 1], kTitleTop + kPanelHeight * (panel - 1),
               graphs.Titles[static_cast<std::size_t>(variable - 1)]);
}

}  // namespace

void PlotReferenceTotal(pc::Machine& machine, GraphState& graphs, int panel,
                        std::optional<double> fromTotal, std::optional<double> toTotal,
                        int duration, std::uint8_t colour) {
  if (panel < 1 || panel > 3 || graphs.ReferenceGraphStopped) return;
  const int x1 = graphs.ReferencePenX[panel];
  const int x2 = x1 + CurveStep(duration);
  graphs.ReferencePenX[panel] = x2;
  const int index = graphs.ReferenceSegments[panel]++;
  if (!fromTotal || !toTotal) return;
  const int panelTop = kPanelHeight * (panel - 1);
  // The panel's last row: the bottom line of its frame (the screen's last
  // row for the third).
  const int panelBottom = std::min(kPanelHeight * panel, machine.Screen.Height - 1);
  const int y1 = PopulationY(graphs, panel, *fromTotal);
  int y2 = PopulationY(graphs, panel, *toTotal);
  // Beyond the panel's top, or its bottom (a UN population that falls to
  // half the initial one), the curve ends at that edge for the rest of the run.
  if (y2 < panelTop || y2 > panelBottom) {
    y2 = y2 < panelTop ? panelTop : panelBottom;
    graphs.ReferenceGraphStopped = true;
  }
  pc::SetDrawColour(machine, colour);
  pc::DrawLine(machine, x1, y1, x2, y2);
  graphs.Plotted.push_back(
      {.Panel = panel, .Index = index, .Y1 = y1, .Y2 = y2, .Colour = colour, .Variable = 0});
  pc::SetDrawColour(machine, kColourAfterPlot);
}

void PlotEvolution(pc::Machine& machine, GraphState& graphs, int panel, GraphVariable which,
                   double value, int duration) {
  const int variable = static_cast<int>(which);
  if (panel < 1 || panel > 3 || variable < 1 || variable > GraphVariableCount) return;
  if (variable == kTotalPopulation && graphs.PopulationGraphStopped) return;

  // Duration/5 segments span about 148 pixels. A duration that is not
  // positive (one lowered below zero in the pause menu) does not advance the
  // curve: it would otherwise be drawn backwards over the pyramid.
  const int step = CurveStep(duration);
  const int x1 = graphs.PenX[panel];
  const int x2 = x1 + step;
  const int panelTop = kPanelHeight * (panel - 1);

  const std::uint8_t titleColour = machine.Screen.Colour;
  DrawTitle(machine, graphs, panel, variable);

  int y1 = 0, y2 = 0;
  switch (variable) {
    case kTotalPopulation: {
      y1 = PopulationY(graphs, panel, graphs.LastPlotted[kTotalPopulation]);
      y2 = PopulationY(graphs, panel, value);
      if (y2 < panelTop) {
        // The curve ends at the top of its panel for the rest of the run.
        y2 = panelTop;
        graphs.PopulationGraphStopped = true;
      }
      graphs.LastPlotted[kTotalPopulation] = value;
      break;
    }
    case static_cast<int>(GraphVariable::Over65Share):
      y1 = CurveY(variable, panel, graphs.Over65Reference);
      y2 = CurveY(variable, panel, value);
      graphs.Over65Reference = value;
      break;
    default: {
      // A negative fertility is drawn and remembered as 0.
      const double shown = (variable == kFertility && value < 0) ? 0.0 : value;
      y1 = CurveY(variable, panel, graphs.LastPlotted[variable]);
      y2 = CurveY(variable, panel, shown);
      graphs.LastPlotted[variable] = shown;
      break;
    }
  }
  pc::SetDrawColour(machine, kCurveColour);
  pc::DrawLine(machine, x1, y1, x2, y2);
  pc::SetDrawColour(machine, kColourAfterPlot);
  graphs.Plotted.push_back({.Panel = panel,
                            .Index = graphs.Segments[panel]++,
                            .Y1 = y1,
                            .Y2 = y2,
                            .Colour = kCurveColour,
                            .Variable = variable,
                            .TitleColour = titleColour});
  graphs.PenX[panel] = x2;
}

void RedrawGraphs(pc::Machine& machine, GraphState& graphs, int duration) {
  const int lineWidth = machine.Screen.LineWidth;
  // Column 480 is shared with the pyramid's frame; the panels' frames cover
  // it again.
  pc::FillRectangle(machine, kPanelLeft, 0, kPanelRight, machine.Screen.Height - 1, 0);
  pc::SetDrawColour(machine, kColourAfterPlot);
  DrawGraphPanels(machine);
  pc::SetLineWidth(machine, lineWidth);
  const int step = CurveStep(duration);
  for (const PlottedSegment& segment : graphs.Plotted) {
    if (segment.Variable != 0) {
      // Each title as it was written before its segment.
      pc::SetDrawColour(machine, segment.TitleColour);
      DrawTitle(machine, graphs, segment.Panel, segment.Variable);
    }
    const int x1 = kPenStart + segment.Index * step;
    pc::SetDrawColour(machine, segment.Colour);
    pc::DrawLine(machine, x1, segment.Y1, x1 + step, segment.Y2);
  }
  pc::SetDrawColour(machine, kColourAfterPlot);
  for (int s = 1; s <= 3; ++s) {
    graphs.PenX[s] = kPenStart + graphs.Segments[s] * step;
    graphs.ReferencePenX[s] = kPenStart + graphs.ReferenceSegments[s] * step;
  }
}

}  // namespace pop
