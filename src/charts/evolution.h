#pragma once
// popgraph's three evolution graphs beside the pyramid, and the choice of the
// variables they show.

#include <string>

#include "common/one_based.h"
#include "screen/kit.h"

namespace pop {

// 1 life expectancy, 2 fertility, 3 growth rate, 4 total population, 5 share
// aged 65 and over.
struct GraphChoice {
  OneBased<int, 3> Variable;
  OneBased<std::string, 3> Name;  // code page 437, as listed on the graph-choice screen
};

// The label of variable 1..5 in the choice menu (with its trailing blanks).
std::string GraphVariableLabel(int variable);

void ChooseGraphVariables(Kit& kit, GraphChoice& choice);

struct GraphState {
  OneBased<int, 3> PenX;            // GraphPenX
  OneBased<double, 4> LastPlotted;  // variables 1..4
  double Over65Reference = 0;       // last value drawn for variable 5
  double PopulationBase = 0;
  double PopulationScale = 0;
  bool PopulationGraphStopped = false;
};

// The frames of the three panels, in line width 3 (left set).
void DrawGraphPanels(pc::Machine& machine);

void GraphStart(GraphState& graphs, double initialLifeExpectancy, double initialFertility,
                double initialGrowthRate, double initialTotal);

void PlotEvolution(pc::Machine& machine, GraphState& graphs, int panel, int variable, double value,
                   int duration);

}  // namespace pop
