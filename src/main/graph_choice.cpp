#include "main/graph_choice.h"

#include "common/cp437.h"
#include "screen/list_menu.h"

namespace pop {
namespace {

// The choice menu: one column of cells at column 30, variable i on row i + 9.
constexpr int kMenuColumn = 30;
constexpr int kMenuRowOffset = 9;
constexpr MenuColours kMenuColours{.Background = 0, .Item = 10, .Title = 15};

constexpr int kOver65Share = static_cast<int>(GraphVariable::Over65Share);
constexpr int kGrowthRate = static_cast<int>(GraphVariable::GrowthRate);

GraphVariable VariableNumber(int number) {
  return static_cast<GraphVariable>(number);
}

// The variables from..5 as a one-column menu grid, each at its own row.
EntryGrid RemainingVariables(int from) {
  EntryGrid grid;
  for (int v = from; v <= GraphVariableCount; ++v) {
    SetEntry(grid, v - from + 1, 1, GraphVariableLabel(VariableNumber(v)),
             static_cast<std::int16_t>(v), kMenuColumn, v + kMenuRowOffset);
  }
  return grid;
}

// Runs the menu of variables from..5 and returns the number of the one picked.
int PickVariable(Kit& kit, int from) {
  const MenuPick pick = ListMenu(kit, RemainingVariables(from),
                                 {.Kind = MenuKind::Graphs,
                                  .Colours = kMenuColours,
                                  .Rows = GraphVariableCount - from + 1,
                                  .Columns = 1,
                                  .InertRow = 0,
                                  .InertColumn = 0});
  return from + pick.Row - 1;
}

// The variables 1..last, no longer on offer, as plain text at their rows.
void WritePassedVariables(Kit& kit, int last) {
  for (int v = 1; v <= last; ++v) {
    WriteAt(kit, kMenuColumn, v + kMenuRowOffset, GraphVariableLabel(VariableNumber(v)));
  }
}

void SetChoice(GraphChoice& choice, int first, int second, int third) {
  const int picks[3] = {first, second, third};
  for (int s = 1; s <= 3; ++s) {
    choice.Variable[s] = VariableNumber(picks[s - 1]);
    choice.Name[s] = GraphVariableLabel(choice.Variable[s]);
  }
}

}  // namespace

std::string GraphVariableLabel(GraphVariable variable) {
  switch (variable) {
    case GraphVariable::LifeExpectancy:
      return Cp437("Espérance de vie     ");
    case GraphVariable::Fertility:
      return Cp437("Fécondité            ");
    case GraphVariable::GrowthRate:
      return Cp437("Taux d'accroissement");
    case GraphVariable::TotalPopulation:
      return Cp437("Population totale    ");
    case GraphVariable::Over65Share:
      return Cp437("Proportion >65 ans   ");
  }
  return {};
}

void ChooseGraphVariables(Kit& kit, GraphChoice& choice) {
  // Each menu offers only the variables after the last one picked.
  constexpr int kLifeExpectancy = static_cast<int>(GraphVariable::LifeExpectancy);
  constexpr int kFertility = static_cast<int>(GraphVariable::Fertility);
  constexpr int kTotalPopulation = static_cast<int>(GraphVariable::TotalPopulation);
  const int first = PickVariable(kit, 1);
  if (first == kOver65Share) {
    SetChoice(choice, kOver65Share, kLifeExpectancy, kFertility);
    return;
  }
  WritePassedVariables(kit, first);
  const int second = PickVariable(kit, first + 1);
  if (second == kOver65Share) {
    // Nothing is left to pick: the growth rate fills the third panel, or the
    // total population when the growth rate is already in the first one.
    SetChoice(choice, first, kOver65Share, first == kGrowthRate ? kTotalPopulation : kGrowthRate);
    return;
  }
  WritePassedVariables(kit, second);
  const int third = PickVariable(kit, second + 1);
  SetChoice(choice, first, second, third);
}

}  // namespace pop
