// The mouse in whole runs: the list menus take clicks and wheel turns as the
// keys that move there and choose; everywhere else they change nothing.

#include <gtest/gtest.h>

#include "common/cp437.h"
#include "support/harness.h"

namespace poptest {
namespace {

using pop::Program;

// The scenario answered with Enter everywhere, then a run of 50 years whose
// end-of-run questions are all declined.
std::string EnterEverywhere(Program which) {
  const std::string scenario = which == Program::Popgraph
                                   ? "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
                                   : "<Enter><Enter><Enter>2.1<Enter><Enter><Enter>";
  return scenario + "<Polls 11>" + DeclineEverything(which);
}

struct MenuChoice {
  const char* Name;
  Program Which;
  std::string ByMouse, ByKeys;  // from the title screen's key to the scenario
  const char* Country;          // in the report (UTF-8)
};

class MouseInMenus : public testing::TestWithParam<MenuChoice> {};

TEST_P(MouseInMenus, ChoosesAsTheKeysDo) {
  const MenuChoice& c = GetParam();
  RunOptions options;
  options.KeepGraphics = true;
  const RunResult mouse = RunScript(c.Which, "x" + c.ByMouse + EnterEverywhere(c.Which), options);
  const RunResult keys = RunScript(c.Which, "x" + c.ByKeys + EnterEverywhere(c.Which), options);
  ASSERT_EQ(mouse.Status, 0);
  ASSERT_EQ(keys.Status, 0);
  EXPECT_FALSE(mouse.ScriptLeft);
  EXPECT_NE(mouse.Report.find(" : " + pop::Cp437(c.Country) + "\r\n"), std::string::npos);
  EXPECT_EQ(mouse.Report, keys.Report);
  // The same run on the screen, graphs included.
  const std::vector<const Frame*> a = PollFrames(mouse), b = PollFrames(keys);
  ASSERT_EQ(a.size(), 11u);
  ASSERT_EQ(b.size(), 11u);
  EXPECT_EQ(a.back()->Screen.Pixels, b.back()->Screen.Pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, MouseInMenus,
    testing::Values(
        // Europe (row 17 of the regions), then France (column 1, row 17).
        MenuChoice{"ClicksPopgraph", Program::Popgraph, "<Click 27 17><Click 6 17><Enter>",
                   "<Down><Down><Down><Down><Down><Down><Enter>"
                   "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Enter>"
                   "<Enter>",
                   "France"},
        MenuChoice{"WheelPopprint", Program::Popprint, "<Wheel 6><Enter><Wheel 11><Enter>",
                   "<Down><Down><Down><Down><Down><Down><Enter>"
                   "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Enter>",
                   "France"},
        // The second column of a country menu; the wheel keeps the column.
        MenuChoice{"ClickInColumnTwo", Program::Popprint, "<Click 27 17><Click 46 15>",
                   "<Down><Down><Down><Down><Down><Down><Enter>"
                   "<Right><Down><Down><Down><Down><Down><Down><Down><Down><Down><Enter>",
                   "Royaume-Uni"},
        MenuChoice{"WheelUpWrapsInColumnTwo", Program::Popgraph,
                   "<Click 27 17><Right><Wheel -3><Wheel 1><Enter><Enter>",
                   "<Down><Down><Down><Down><Down><Down><Enter>"
                   "<Right><Up><Up><Up><Down><Enter><Enter>",
                   "Tchéquie"},
        // popgraph's choice of the graphed variables, by clicks: growth
        // rate, total population, share over 65.
        MenuChoice{"GraphVariables", Program::Popgraph,
                   "<Enter>O<Click 30 12><Click 31 13><Click 32 14>",
                   "<Enter>O<Down><Down><Enter><Enter><Enter>", "MONDE"}),
    [](const testing::TestParamInfo<MenuChoice>& info) { return std::string(info.param.Name); });

// Clicks and wheel turns on the title screen, in the scenario dialogue, during
// the run and at its end do nothing: the run is the one of the keys alone.
TEST(MouseElsewhere, ChangesNothing) {
  for (Program which : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(which));
    const bool graph = which == Program::Popgraph;
    const std::string keys = TypicalStart(which) + "<Polls 11>" + DeclineEverything(which);
    std::string mixed = "<Click 40 12><Wheel 1>x<Enter>";
    if (graph) mixed += "<Wheel 2><Click 20 20><Enter>";
    mixed += graph ? "<Click 67 11><Enter><Wheel -1><Enter><Enter><Click 1 1><Enter><Enter>"
                     "<Wheel 3><Enter><Click 15 24><Enter>"
                   : "<Click 62 11><Enter><Wheel -1><Enter><Enter><Click 1 1>2.1<Enter><Enter>"
                     "<Wheel 3><Enter>";
    mixed += "<Polls 3><Click 10 10><Wheel 2><Polls 8><Click 5 1>N<Wheel 1>NNN";
    const RunResult plain = RunScript(which, keys);
    const RunResult run = RunScript(which, mixed);
    ASSERT_EQ(plain.Status, 0);
    EXPECT_EQ(run.Status, 0);
    EXPECT_FALSE(run.ScriptLeft);
    EXPECT_EQ(run.Report, plain.Report);
    EXPECT_EQ(run.Polls, plain.Polls);
    EXPECT_EQ(run.ClockMs, plain.ClockMs);
    ASSERT_EQ(run.Frames.size(), plain.Frames.size());
    for (size_t i = 0; i < run.Frames.size(); ++i) {
      for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(RowText(run.Frames[i].Text, row), RowText(plain.Frames[i].Text, row))
            << "frame " << i << " row " << row;
      }
    }
  }
}

}  // namespace
}  // namespace poptest
