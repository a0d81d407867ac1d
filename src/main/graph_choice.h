#pragma once
// popgraph's choice of the three variables its graphs show: a dialogue of
// menus, one per pick.

#include <string>

#include "charts/evolution.h"
#include "common/one_based.h"
#include "screen/kit.h"

namespace pop {

struct GraphChoice {
  OneBased<GraphVariable, 3> Variable;
  OneBased<std::string, 3> Name;  // code page 437, as listed on the graph-choice screen
};

// The label of a variable in the choice menu (with its trailing blanks).
std::string GraphVariableLabel(GraphVariable variable);

// Three different variables in increasing order, one menu per pick.
void ChooseGraphVariables(Kit& kit, GraphChoice& choice);

}  // namespace pop
