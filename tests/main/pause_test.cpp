// The pause dialogue: interrupting a run, the overlay, the option menu and
// its changes, seen in the report and on the screen.

#include <gtest/gtest.h>

#include <cmath>

#include "charts/pyramid.h"
#include "common/errors.h"
#include "main/profile.h"
#include "platform/font.h"
#include "platform/frame.h"
#include "platform/png_file.h"
#include "support/harness.h"

namespace poptest {
namespace {

using pop::Program;

// The answers after the interrupting key up to the option menu: no to
// continue and to the overlay, (popprint: no screen copy), yes to changes.
std::string ToOptionMenu(Program which) {
  return which == Program::Popgraph ? "NNO" : "NNNO";
}

std::string TenYearStart(Program which) {
  return which == Program::Popgraph ? "x<Enter><Enter>"
                                      "10<Enter><Enter><Enter><Enter><Enter><Enter>"
                                      "<Enter>"
                                    : "x<Enter>"
                                      "10<Enter><Enter><Enter>2.1<Enter><Enter><Enter>";
}

class EveryProgram : public testing::TestWithParam<Program> {};

TEST_P(EveryProgram, ContinueAtOnceGoesOnWithTheSamePeriod) {
  const Program which = GetParam();
  for (const char* interrupt : {"xO", "<End>", "<Up>O"}) {
    SCOPED_TRACE(interrupt);
    // An extended key interrupts too; its second code reaches the first
    // question, where only End's ('O') answers it.
    const RunResult run = RunScript(which, TypicalStart(which) + "<Polls 2>" + interrupt +
                                               "<Polls 8>" + DeclineEverything(which));
    EXPECT_EQ(run.Status, 0);
    EXPECT_FALSE(run.ScriptLeft);
    EXPECT_EQ(PollFrames(run).size(), 11u);
    EXPECT_EQ(ReportPeriods(run.Report).back(), "2040-2044");
  }
}

TEST_P(EveryProgram, QuestionsFollowOneAnotherOnTheFirstRow) {
  const Program which = GetParam();
  const bool graph = which == Program::Popgraph;
  const RunResult run =
      RunScript(which, TypicalStart(which) + "<Polls 2>x" + (graph ? "NNNN" : "NNNNN") +
                           "<Polls 8>" + DeclineEverything(which));
  ASSERT_EQ(run.Status, 0);
  const int asked =
      FindFrame(run.Frames, 1, graph ? "On continue ? (O/N) " : "on continue (O/N) ? ");
  ASSERT_GE(asked, 0);
  const pc::Console& first = run.Frames[static_cast<size_t>(asked)].Text;
  // The interrupt line is gone; the question stands at column 10.
  EXPECT_EQ(RowText(first, 1, 1, 9), "         ");
  EXPECT_EQ(RowText(first, 1, 10, 29), graph ? "On continue ? (O/N) " : "on continue (O/N) ? ");
  const std::vector<std::string> later =
      graph
          ? std::vector<std::string>{"Pyr. init. en surimpression ? (O/N) : ",
                                     "On modifie les paramètres ? (O/N) :", "On termine ? (O/N) :"}
          : std::vector<std::string>{
                "pyr. init. en surimpression (O/N) : ", "copie d'écran (O/N) : ",
                "on modifie les paramètres (O/N) : ", "on termine (O/N) : "};
  int at = asked;
  for (const std::string& question : later) {
    at = FindFrame(run.Frames, 1, question, at + 1);
    EXPECT_GE(at, 0) << question;
    if (at < 0) return;
    // The question before it has erased itself.
    EXPECT_EQ(RowText(run.Frames[static_cast<size_t>(at)].Text, 1).find("continue"),
              std::string::npos);
  }
}

// A crisis at the second period of a ten-year run: men aged 20-39 -10 %,
// everybody else -20 %, births of the step -30 %.
TEST_P(EveryProgram, CrisisReachesTheReportAndTheStepOfItsPeriod) {
  const Program which = GetParam();
  const RunResult base =
      RunScript(which, TenYearStart(which) + "<Polls 3>" + DeclineEverything(which));
  const RunResult crisis =
      RunScript(which, TenYearStart(which) + "<Polls 1>x" + ToOptionMenu(which) +
                           "C10<Enter>20<Enter>30<Enter>" + "<Polls 2>" + DeclineEverything(which));
  ASSERT_EQ(base.Status, 0);
  ASSERT_EQ(crisis.Status, 0);
  EXPECT_FALSE(crisis.ScriptLeft);
  const auto expectScaled = [](long value, long reference, double factor, const char* what,
                               int group) {
    EXPECT_LE(std::fabs(static_cast<double>(value) - factor * static_cast<double>(reference)), 1.0)
        << what << " group " << group;
  };
  const size_t lastBase = ReportPeriods(base.Report).size() - 1;
  const size_t lastCrisis = ReportPeriods(crisis.Report).size() - 1;
  if (which == Program::Popgraph) {
    // The block of the crisis period shows the reduced population.
    const BlockPopulation before = ReportBlockPopulation(base.Report, 1);
    const BlockPopulation after = ReportBlockPopulation(crisis.Report, 1);
    for (int g = 1; g <= 18; ++g) {
      const size_t i = static_cast<size_t>(g - 1);
      expectScaled(after.Male[i], before.Male[i], g >= 5 && g <= 8 ? 0.9 : 0.8, "male", g);
      expectScaled(after.Female[i], before.Female[i], 0.8, "female", g);
    }
  }
  // Five years later: the survivors of the reduced groups, and births cut by
  // 30 % from 80 % of the mothers.
  const BlockPopulation before = ReportBlockPopulation(base.Report, static_cast<int>(lastBase));
  const BlockPopulation after = ReportBlockPopulation(crisis.Report, static_cast<int>(lastCrisis));
  EXPECT_EQ(ReportPeriods(crisis.Report).back(), "2000-2004");
  for (int g = 1; g <= 18; ++g) {
    const size_t i = static_cast<size_t>(g - 1);
    const double male = g == 1 ? 0.56 : (g >= 6 && g <= 9 ? 0.9 : 0.8);
    const double female = g == 1 ? 0.56 : 0.8;
    expectScaled(after.Male[i], before.Male[i], male, "male", g);
    expectScaled(after.Female[i], before.Female[i], female, "female", g);
  }
}

TEST_P(EveryProgram, RejectedCrisisShareThenEmptyAnswerMeansNoCrisis) {
  const Program which = GetParam();
  const bool graph = which == Program::Popgraph;
  const RunResult base =
      RunScript(which, TenYearStart(which) + "<Polls 3>" + DeclineEverything(which));
  const RunResult run = RunScript(which, TenYearStart(which) + "<Polls 1>x" + ToOptionMenu(which) +
                                             "C150<Enter><Enter><Enter><Enter>" + "<Polls 2>" +
                                             DeclineEverything(which));
  ASSERT_EQ(run.Status, 0);
  EXPECT_FALSE(run.ScriptLeft);
  EXPECT_EQ(run.Report, base.Report);
  // The error row lies below the window: the mark lands at the cursor, row 4
  // columns 11-16 in popgraph (after 70 blanks that wrap at column 60), row 3
  // columns 71-76 in popprint.
  const int marked =
      graph ? FindFrame(run.Frames, 4, "ERREUR") : FindFrame(run.Frames, 3, "ERREUR");
  ASSERT_GE(marked, 0);
  const pc::Console& screen = run.Frames[static_cast<size_t>(marked)].Text;
  if (graph) {
    EXPECT_EQ(RowText(screen, 4, 11, 16), "ERREUR");
    EXPECT_EQ(screen.At(11, 4).Attr, pc::MakeAttr(12, 0));
  } else {
    EXPECT_EQ(RowText(screen, 3, 71, 76), "ERREUR");
  }
  // The prompt is written again on its own row.
  EXPECT_EQ(RowText(screen, 2, 1, 12), "- DIMIN.POPU");
}

TEST_P(EveryProgram, NewDurationBelowTheYearsShownEndsAfterThisPeriod) {
  const Program which = GetParam();
  const RunResult run = RunScript(which, TypicalStart(which) + "<Polls 5>x" + ToOptionMenu(which) +
                                             "D20<Enter>" + DeclineEverything(which));
  EXPECT_EQ(run.Status, 0);
  EXPECT_FALSE(run.ScriptLeft);
  EXPECT_EQ(PollFrames(run).size(), 6u);
  EXPECT_EQ(ReportPeriods(run.Report).back(), "2015-2019");
}

TEST_P(EveryProgram, NewDurationZeroOrOtherKeyChangesNothing) {
  const Program which = GetParam();
  for (const char* choice : {"D0<Enter>", "D<Enter>", "X", "d-3x<Enter>0<Enter>"}) {
    SCOPED_TRACE(choice);
    const RunResult run =
        RunScript(which, TypicalStart(which) + "<Polls 5>x" + ToOptionMenu(which) + choice +
                             "<Polls 5>" + DeclineEverything(which));
    EXPECT_EQ(run.Status, 0);
    EXPECT_FALSE(run.ScriptLeft);
    EXPECT_EQ(PollFrames(run).size(), 11u);
  }
}

TEST_P(EveryProgram, NewPyramidTypeShowsFromTheNextPeriod) {
  const Program which = GetParam();
  const bool graph = which == Program::Popgraph;
  const RunResult run = RunScript(which, TypicalStart(which) + "<Polls 1>x" + ToOptionMenu(which) +
                                             "pR<Enter>" + "<Polls 9>" + DeclineEverything(which));
  ASSERT_EQ(run.Status, 0);
  EXPECT_FALSE(run.ScriptLeft);
  const std::vector<const Frame*> polls = PollFrames(run);
  ASSERT_EQ(polls.size(), 11u);
  const int row = graph ? 3 : 5;
  const std::string real = graph ? "PYR=Réelle" : "Pyramide : Réelle";
  const std::string proportional = graph ? "PYR=Propor." : "Pyramide : Propor.";
  EXPECT_NE(RowText(polls[1]->Text, row).find(proportional), std::string::npos);
  EXPECT_NE(RowText(polls[2]->Text, row).find(real), std::string::npos);
  EXPECT_NE(RowText(polls[10]->Text, row).find(real), std::string::npos);
}

// The overlay is drawn over the chart, then a second time with the two
// colours exchanged once the dialogue goes past the overlay question.
TEST_P(EveryProgram, OverlayIsDrawnAgainWithExchangedColours) {
  const Program which = GetParam();
  const bool graph = which == Program::Popgraph;
  SessionRig rig(which);
  rig.StartGraphics();
  pop::Session& flow = *rig.Flow;
  flow.Run.Plan.PyramidType = pop::PyramidScale::Proportional;
  const pop::RunScreenTable& t = flow.Profile.Run;
  pop::PopulationState& state = flow.Run.State;
  for (int g = 1; g <= 18; ++g) {
    pop::DrawAgeGroupBars(rig.Machine, pop::ProfileOf(which).Pyramid,
                          {.Male = state.Current.Male,
                           .Female = state.Current.Female,
                           .ChartScale = rig.Flow->Run.ChartScale,
                           .Total = state.Total,
                           .InitialTotal = state.InitialTotal,
                           .PyramidType = pop::PyramidScale::Proportional,
                           .MiddleColour = t.MiddleColour,
                           .OtherColour = t.OtherColour,
                           .EraseColour = 0},
                          g);
  }
  pc::Machine once = rig.Machine;
  pop::DrawInitialOutline(once, pop::ProfileOf(which).Pyramid,
                          {.Female = state.Initial.Female,
                           .Male = state.Initial.Male,
                           .ChartScale = rig.Flow->Run.ChartScale,
                           .InitialTotal = state.InitialTotal,
                           .OuterColour = t.MiddleColour,
                           .InnerColour = t.OtherColour});
  pc::Machine twice = once;
  pop::DrawInitialOutline(twice, pop::ProfileOf(which).Pyramid,
                          {.Female = state.Initial.Female,
                           .Male = state.Initial.Male,
                           .ChartScale = rig.Flow->Run.ChartScale,
                           .InitialTotal = state.InitialTotal,
                           .OuterColour = t.OtherColour,
                           .InnerColour = t.MiddleColour});
  ASSERT_NE(once.Screen.Pixels, rig.Machine.Screen.Pixels);
  ASSERT_NE(twice.Screen.Pixels, once.Screen.Pixels);

  // Interrupt; no to continue; yes to the overlay; (no copy); no, no.
  rig.Backend.KeepGraphics = true;
  rig.Keys(graph ? "xNONN" : "xNONNN");
  pop::PauseCheck(flow);
  EXPECT_TRUE(rig.Backend.QueueEmpty());
  // While the later questions are asked the overlay stands in its first
  // colours (the text rows aside); at the end it has been drawn again.
  const Frame& asking = rig.Backend.Frames.back();
  const int textRows = graph ? 16 : 8;
  const auto chartPixels = [textRows](const pc::Graphics& g) {
    return std::vector<std::uint8_t>(g.Pixels.begin() + g.Width * textRows, g.Pixels.end());
  };
  EXPECT_EQ(chartPixels(asking.Screen), chartPixels(once.Screen));
  EXPECT_EQ(chartPixels(rig.Machine.Screen), chartPixels(twice.Screen));
}

INSTANTIATE_TEST_SUITE_P(Flow, EveryProgram, testing::Values(Program::Popgraph, Program::Popprint),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(pop::ProgramName(info.param));
                         });

TEST(PauseCheck, WithoutAKeyNothingHappens) {
  SessionRig rig(Program::Popgraph);
  rig.StartGraphics();
  const pc::Machine before = rig.Machine;
  const pop::PopulationState state = rig.Flow->Run.State;
  pop::PauseCheck(*rig.Flow);
  EXPECT_EQ(pc::ScreenText(rig.Machine), pc::ScreenText(before));
  EXPECT_EQ(rig.Backend.Frames.size(), 1u);  // the one key-waiting test
  EXPECT_EQ(rig.Machine.Screen.Pixels, before.Screen.Pixels);
  EXPECT_EQ(rig.Flow->Run.State.Current.Female, state.Current.Female);
  EXPECT_EQ(rig.Flow->Run.State.Current.Male, state.Current.Male);
  EXPECT_EQ(rig.Flow->Run.State.NatalityCrisisPending, false);
}

TEST(PauseCheck, PopprintScreenCopySavesAPicture) {
  SessionRig rig(Program::Popprint);
  rig.StartGraphics();
  rig.Keys("xNNONN");
  pop::PauseCheck(*rig.Flow);
  pc::Picture picture;
  ASSERT_TRUE(pc::ReadPng((rig.Dir.Path() / "ecran01.png").string(), picture));
  EXPECT_EQ(picture.Width, 320);
  EXPECT_EQ(picture.Height, 200);
}

TEST(PauseCheck, OnTermineEndsTheProgram) {
  SessionRig rig(Program::Popgraph);
  rig.StartGraphics();
  rig.Keys("xNNNO");
  EXPECT_EQ(pop::PauseCheck(*rig.Flow), pop::Next::End);
}

}  // namespace
}  // namespace poptest

namespace poptest {
namespace {

struct MarkCase {
  pop::Program Which;
  std::string Answers;  // from the option key on, ending with an accepted answer
  int Row, Column;      // where "ERREUR" stands after the rejected answer
};

class OptionMenuMarks : public testing::TestWithParam<MarkCase> {};

// A mark's 70 blanks wrap at the right edge of the dialogue's window (column
// 60 in popgraph, 80 in popprint), and "ERREUR" follows them there.
TEST_P(OptionMenuMarks, LandWhereTheConsoleRulePutsThem) {
  const MarkCase& c = GetParam();
  const RunResult run =
      RunScript(c.Which, TypicalStart(c.Which) + "<Polls 1>x" + ToOptionMenu(c.Which) + c.Answers +
                             "<Polls 9>" + DeclineEverything(c.Which));
  ASSERT_EQ(run.Status, 0);
  EXPECT_FALSE(run.ScriptLeft);
  const int marked = FindFrame(run.Frames, c.Row, "ERREUR");
  ASSERT_GE(marked, 0);
  EXPECT_EQ(RowText(run.Frames[static_cast<size_t>(marked)].Text, c.Row, c.Column, c.Column + 5),
            "ERREUR");
  EXPECT_EQ(PollFrames(run).size(), 11u);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, OptionMenuMarks,
    testing::Values(MarkCase{pop::Program::Popgraph, "D-3x<Enter>0<Enter>", 5, 11},
                    MarkCase{pop::Program::Popprint, "D-3x<Enter>0<Enter>", 4, 71},
                    MarkCase{pop::Program::Popgraph, "PX<Enter>R<Enter>", 5, 11},
                    MarkCase{pop::Program::Popprint, "PX<Enter><Enter>", 5, 60}));

}  // namespace
}  // namespace poptest

namespace poptest {
namespace {

// The 320 x 200 screen shows console columns 1 to 40 only: a refusal marked
// past them is also shown in the last visible columns of its row, while the
// console's cells keep the mark where it was written.
struct HiddenMark {
  const char* Name;
  std::string Keys;   // after the run's start, to the end; the refusal comes first
  int Row, Column;    // where the console holds "ERREUR"
  int ReadsToAccept;  // key reads from the one after the refusal to the accepted answer
};

// Whether the cells of `text` from (column, row) show its glyphs in the
// picture, in a colour other than black, and nothing else.
bool PictureShows(const Frame& seen, int column, int row, const std::string& text) {
  pc::Machine machine;
  machine.Text = seen.Text;
  machine.Screen = seen.Screen;
  pc::Frame g;
  pc::ComposeScreen(machine, g);
  for (size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t* glyph = pc::Glyph8x8(static_cast<std::uint8_t>(text[i]));
    const int x0 = (column - 1 + static_cast<int>(i)) * 8, y0 = (row - 1) * 8;
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        const bool ink = (glyph[dy] & (0x80 >> dx)) != 0;
        const std::uint8_t pixel = g.Pixels[static_cast<size_t>((y0 + dy) * g.Width + x0 + dx)];
        if (ink != (pixel != 0)) return false;
      }
    }
  }
  return true;
}

class PopprintHiddenMarks : public testing::TestWithParam<HiddenMark> {};

TEST_P(PopprintHiddenMarks, ShowInTheLastVisibleColumns) {
  const HiddenMark& c = GetParam();
  RunOptions options;
  options.KeepGraphics = true;
  const RunResult run =
      RunScript(Program::Popprint, TenYearStart(Program::Popprint) + c.Keys, options);
  ASSERT_EQ(run.Status, 0);
  EXPECT_FALSE(run.ScriptLeft);
  // The key read after the refusal: the question is asked again.
  int marked = -1;
  for (size_t i = 0; i < run.Frames.size() && marked < 0; ++i) {
    const Frame& f = run.Frames[i];
    if (!f.Poll && RowText(f.Text, c.Row, c.Column, c.Column + 5) == "ERREUR") {
      marked = static_cast<int>(i);
    }
  }
  ASSERT_GE(marked, 0);
  const Frame& seen = run.Frames[static_cast<size_t>(marked)];
  EXPECT_TRUE(PictureShows(seen, 35, c.Row, "ERREUR"));
  EXPECT_EQ(RowText(seen.Text, c.Row, 35, 40), "      ");  // the cells there stay blank
  EXPECT_EQ(seen.Text.At(c.Column, c.Row).Attr, pc::MakeAttr(12, 0));

  // Once an answer is accepted, those columns show their own cells again.
  const size_t next = static_cast<size_t>(marked + c.ReadsToAccept);
  ASSERT_LT(next, run.Frames.size());
  EXPECT_TRUE(PictureShows(run.Frames[next - 1], 35, c.Row, "ERREUR"));
  const Frame& after = run.Frames[next];
  std::string own;
  for (int column = 35; column <= 40; ++column)
    own += static_cast<char>(after.Text.At(column, c.Row).Char);
  EXPECT_NE(own, "ERREUR");
  EXPECT_TRUE(PictureShows(after, 35, c.Row, own));
}

INSTANTIATE_TEST_SUITE_P(
    Flow, PopprintHiddenMarks,
    testing::Values(
        // crisis share of 150 %, then 5, 0 and 0
        HiddenMark{"CrisisShare", "<Polls 1>xNNNOC150<Enter>5<Enter><Enter><Enter><Polls 2>NNNN", 3,
                   71, 2},
        // pyramid letter X, then Enter
        HiddenMark{"PyramidLetter", "<Polls 1>xNNNOPX<Enter><Enter><Polls 2>NNNN", 5, 60, 1},
        // extra duration "x", then 0
        HiddenMark{"ExtraDuration", "<Polls 3>NOx<Enter>0<Enter>NN", 1, 75, 2}),
    [](const testing::TestParamInfo<HiddenMark>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace poptest
