// What a user sees through a whole run of each program, compared pixel for
// pixel with reference pictures: the title screen, the region menu, a country
// menu, the first period, and popgraph's three graphs after three periods;
// the title, the region menu and the first period in English too.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/golden.h"
#include "support/harness.h"

namespace poptest {
namespace {

using pop::Program;

// The console's rows of a frame.
std::string ScreenTextOf(const Frame& frame) {
  pc::Machine machine;
  machine.Text = frame.Text;
  return pc::ScreenText(machine);
}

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

// The same screens in English, beside the French ones: every text where its
// French one stands.
TEST_P(ScreenPictures, InEnglish) {
  const Program which = GetParam();
  const std::string name = pop::ProgramName(which);
  RunOptions options;
  options.KeepGraphics = true;
  options.Options.Speaks = pop::Language::English;
  const RunResult run = RunScript(which, ThroughTheMenus(which), options);
  ASSERT_EQ(run.Status, 0) << run.Stderr;
  ASSERT_FALSE(run.ScriptLeft);
  constexpr std::size_t kCountryMenu = 1 + 2 * 7 + 1;
  ASSERT_GT(run.Frames.size(), kCountryMenu);
  EXPECT_TRUE(MatchesGolden(PictureOf(run.Frames[0]), "main/golden/" + name + "_title_en"));
  EXPECT_TRUE(MatchesGolden(PictureOf(run.Frames[1]), "main/golden/" + name + "_regions_en"));
  // Oceania's countries in the order of their English names, OCEANIA first.
  EXPECT_NE(RowText(run.Frames[kCountryMenu].Text, 24).find("END"), std::string::npos);
  EXPECT_TRUE(
      MatchesGolden(PictureOf(run.Frames[kCountryMenu]), "main/golden/" + name + "_countries_en"));
  const std::vector<const Frame*> polls = PollFrames(run);
  ASSERT_EQ(polls.size(), 11u);
  EXPECT_TRUE(MatchesGolden(PictureOf(*polls[0]), "main/golden/" + name + "_first_period_en"));
  if (which == Program::Popgraph) {
    // The graphs' titles.
    EXPECT_TRUE(MatchesGolden(PictureOf(*polls[3]), "main/golden/popgraph_three_graphs_en"));
  }
}

// With --onu and the UN's mortality, fertility and migrations: the first
// period's header names them, with popgraph's migration row and popprint's
// year line.
TEST_P(ScreenPictures, TheFirstPeriodWithTheUnsAssumptions) {
  const Program which = GetParam();
  const std::string name = pop::ProgramName(which);
  RunOptions options;
  options.KeepGraphics = true;
  options.Options.Onu = true;
  options.Prepare = [](const ScopedRunDir& dir) { dir.CopyUnFiles(); };
  const Road& road = RoadOf(which);
  const RunResult run = RunScript(
      which, road.ToCountry1 + road.UnScenario + "<Polls 1000000>" + DeclineEverything(which),
      options);
  ASSERT_EQ(run.Status, 0) << run.Stderr;
  ASSERT_FALSE(run.ScriptLeft);
  const std::vector<const Frame*> polls = PollFrames(run);
  ASSERT_FALSE(polls.empty());
  EXPECT_TRUE(MatchesGolden(PictureOf(*polls[0]), "main/golden/" + name + "_un_first_period"));
}

// A session that draws over the chart in every way a user can: the overlay
// in a pause and at the end of a run, a change to a real pyramid and back, a
// crisis whose refused share marks an error over the bars, a prolongation, a
// second projection (the mode starts again) of another entry, with and
// without the UN's outline. Each screen the program waits on is the same
// whether its pictures are painted in parts or whole.
TEST_P(ScreenPictures, PaintedInPartsAsPaintedWhole) {
  const Program which = GetParam();
  const bool graph = which == Program::Popgraph;
  const std::string copy = graph ? "" : "N";  // popprint's screen copy question
  const std::string pause = "<Polls 2>xN";
  for (const bool onu : {false, true}) {
    SCOPED_TRACE(onu ? "with the UN's outline" : "without the UN's outline");
    // With --onu the dialogue asks the migrations too.
    const Road& road = RoadOf(which);
    const std::string& scenario = onu ? road.OnuScenario : road.Scenario;
    const std::string script =
        road.ToCountry1 + scenario + pause + "O" + copy + "OpR<Enter>" + pause + "N" + copy +
        "Oc200<Enter>10<Enter>20<Enter>30<Enter>" + pause + "N" + copy + "OpP<Enter>" +
        "<Polls 1000000>OO10<Enter><Polls 1000000>NNNO" + road.ToCountry184.substr(1) + scenario +
        "<Polls 3>xNN" + copy + "NN<Polls 1000000>NNNN";
    RunOptions options;
    options.KeepGraphics = true;
    options.Options.Onu = onu;
    options.Prepare = [](const ScopedRunDir& dir) { dir.CopyUnFiles(); };
    const RunResult parts = RunScript(which, script, options);
    options.PaintsWhole = true;
    const RunResult whole = RunScript(which, script, options);
    ASSERT_EQ(parts.Status, 0) << parts.Stderr;
    ASSERT_FALSE(parts.ScriptLeft);
    ASSERT_EQ(parts.Frames.size(), whole.Frames.size());
    EXPECT_GT(PollFrames(parts).size(), 20u);
    for (std::size_t i = 0; i < parts.Frames.size(); ++i) {
      const Frame& a = parts.Frames[i];
      const Frame& b = whole.Frames[i];
      ASSERT_EQ(a.Screen.Pixels, b.Screen.Pixels) << "frame " << i;
      ASSERT_EQ(ScreenTextOf(a), ScreenTextOf(b)) << "frame " << i;
    }
    EXPECT_EQ(parts.Report, whole.Report);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, ScreenPictures,
                         testing::Values(Program::Popgraph, Program::Popprint),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(pop::ProgramName(info.param));
                         });

}  // namespace
}  // namespace poptest
