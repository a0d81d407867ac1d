// What a user sees through a whole run of each program, compared pixel for
// pixel with reference pictures: the title screen, the region menu, a country
// menu, the first period, and popgraph's three graphs after three periods.

#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "support/golden.h"

namespace poptest {
namespace {

using pop::Program;

// The screen of a frame as the window shows it.
pc::Picture PictureOf(const Frame& frame) {
  pc::Machine machine;
  machine.Text = frame.Text;
  machine.Screen = frame.Screen;
  return pc::RenderScreen(machine);
}

// Title, the region menu's eighth row (a region of nine countries), its first
// country, then the typical scenario and a run declined at its end.
std::string ThroughTheMenus(Program which) {
  const std::string typical = TypicalStart(which);
  const std::string afterWorld = typical.substr(std::string("x<Enter>").size());
  return "x<Down><Down><Down><Down><Down><Down><Down><Enter><Enter>" + afterWorld + "<Polls 11>" +
         DeclineEverything(which);
}

class ScreenPictures : public testing::TestWithParam<Program> {};

TEST_P(ScreenPictures, FromTheTitleToTheFirstPeriod) {
  const Program which = GetParam();
  const std::string name = pop::ProgramName(which);
  RunOptions options;
  options.KeepGraphics = true;
  const RunResult run = RunScript(which, ThroughTheMenus(which), options);
  ASSERT_EQ(run.Status, 0) << run.Stderr;
  ASSERT_FALSE(run.ScriptLeft);

  // The title waits for its key; the region menu for the first move of its
  // bar; the country menu, after seven moves of two codes each and Enter,
  // for the choice of its first country.
  constexpr std::size_t kCountryMenu = 1 + 2 * 7 + 1;
  ASSERT_GT(run.Frames.size(), kCountryMenu);
  EXPECT_TRUE(MatchesGolden(PictureOf(run.Frames[0]), "main/golden/" + name + "_title"));
  EXPECT_TRUE(MatchesGolden(PictureOf(run.Frames[1]), "main/golden/" + name + "_regions"));
  EXPECT_NE(RowText(run.Frames[kCountryMenu].Text, 24).find("FIN"), std::string::npos);
  EXPECT_TRUE(
      MatchesGolden(PictureOf(run.Frames[kCountryMenu]), "main/golden/" + name + "_countries"));

  const std::vector<const Frame*> polls = PollFrames(run);
  ASSERT_EQ(polls.size(), 11u);
  EXPECT_TRUE(MatchesGolden(PictureOf(*polls[0]), "main/golden/" + name + "_first_period"));
  if (which == Program::Popgraph) {
    // The fourth period's bars beside the curves of the first three.
    EXPECT_TRUE(MatchesGolden(PictureOf(*polls[3]), "main/golden/popgraph_three_graphs"));
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, ScreenPictures,
                         testing::Values(Program::Popgraph, Program::Popprint),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(pop::ProgramName(info.param));
                         });

}  // namespace
}  // namespace poptest
