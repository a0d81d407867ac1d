#pragma once
// popgraph's choice of the three variables its graphs show: a dialogue of
// menus, one per pick.

#include <array>
#include <string>

#include "charts/evolution.h"
#include "common/one_based.h"
#include "screen/kit.h"
#include "screen/list_menu.h"

namespace pop {

// The choice menu's texts (code page 437): its titles and, by variable, its
// labels with their trailing blanks.
struct GraphMenuTexts {
  MenuTitle Title, Subtitle;
  std::array<std::string, GraphVariableCount> Labels;
};

struct GraphChoice {
  OneBased<GraphVariable, 3> Variable;
  OneBased<std::string, 3> Name;  // code page 437, as listed on the graph-choice screen
};

// The label of a variable in the choice menu (with its trailing blanks).
const std::string& GraphVariableLabel(const GraphMenuTexts& texts, GraphVariable variable);

// Three different variables in increasing order, one menu per pick. End when
// the input stream ends first (the choice then stays as it was).
Next ChooseGraphVariables(Kit& kit, const GraphMenuTexts& texts, GraphChoice& choice);

}  // namespace pop
