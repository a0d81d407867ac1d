#include "main/graph_choice.h"

#include <optional>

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
EntryGrid RemainingVariables(const GraphMenuTexts& texts, int from) {
  EntryGrid grid;
  for (int v = from; v <= GraphVariableCount; ++v) {
    SetEntry(grid, v - from + 1, 1, GraphVariableLabel(texts, VariableNumber(v)),
             static_cast<std::int16_t>(v), kMenuColumn, v + kMenuRowOffset);
  }
  return grid;
}

// Runs the menu of variables from..5 and returns the number of the one
// picked; nothing when the input stream ended.
std::optional<int> PickVariable(Kit& kit, const GraphMenuTexts& texts, int from) {
  const MenuPick pick = ListMenu(kit, RemainingVariables(texts, from),
                                 {.Title = texts.Title,
                                  .Subtitle = texts.Subtitle,
                                  .LastCellEnds = false,
                                  .Colours = kMenuColours,
                                  .Rows = GraphVariableCount - from + 1,
                                  .Columns = 1,
                                  .InertRow = 0,
                                  .InertColumn = 0});
  if (pick.Ended) return std::nullopt;
  return from + pick.Row - 1;
}

// The variables 1..last, no longer on offer, as plain text at their rows.
void WritePassedVariables(Kit& kit, const GraphMenuTexts& texts, int last) {
  for (int v = 1; v <= last; ++v) {
    WriteAt(kit, kMenuColumn, v + kMenuRowOffset, GraphVariableLabel(texts, VariableNumber(v)));
  }
}

void SetChoice(const GraphMenuTexts& texts, GraphChoice& choice, int first, int second, int third) {
  const int picks[3] = {first, second, third};
  for (int s = 1; s <= 3; ++s) {
    choice.Variable[s] = VariableNumber(picks[s - 1]);
    choice.Name[s] = GraphVariableLabel(texts, choice.Variable[s]);
  }
}

}  // namespace

const std::string& GraphVariableLabel(const GraphMenuTexts& texts, GraphVariable variable) {
  return texts.Labels[static_cast<std::size_t>(variable) - 1];
}

Next ChooseGraphVariables(Kit& kit, const GraphMenuTexts& texts, GraphChoice& choice) {
  // Each menu offers only the variables after the last one picked.
  constexpr int kLifeExpectancy = static_cast<int>(GraphVariable::LifeExpectancy);
  constexpr int kFertility = static_cast<int>(GraphVariable::Fertility);
  constexpr int kTotalPopulation = static_cast<int>(GraphVariable::TotalPopulation);
  const std::optional<int> first = PickVariable(kit, texts, 1);
  if (!first) return Next::End;
  if (*first == kOver65Share) {
    SetChoice(texts, choice, kOver65Share, kLifeExpectancy, kFertility);
    return Next::Go;
  }
  WritePassedVariables(kit, texts, *first);
  const std::optional<int> second = PickVariable(kit, texts, *first + 1);
  if (!second) return Next::End;
  if (*second == kOver65Share) {
    // Nothing is left to pick: the growth rate fills the third panel, or the
    // total population when the growth rate is already in the first one.
    SetChoice(texts, choice, *first, kOver65Share,
              *first == kGrowthRate ? kTotalPopulation : kGrowthRate);
    return Next::Go;
  }
  WritePassedVariables(kit, texts, *second);
  const std::optional<int> third = PickVariable(kit, texts, *second + 1);
  if (!third) return Next::End;
  SetChoice(texts, choice, *first, *second, *third);
  return Next::Go;
}

}  // namespace pop
