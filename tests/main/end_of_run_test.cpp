// The questions at the end of a run, driven on their own: the overlay and its
// second drawing, and popprint's print request (recorded by the headless
// machine, never sent).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "charts/pyramid.h"
#include "common/errors.h"
#include "main/flow.h"
#include "main/profile.h"
#include "popscript/script_run.h"
#include "support/harness.h"

namespace poptest {
namespace {

using pop::Program;

// A run that has shown its 50 years: the chart of the last period is drawn.
void EndedRun(SessionRig& rig) {
  pop::Session& flow = *rig.Flow;
  rig.StartGraphics();
  flow.Run.Plan.DurationYears = 50;
  flow.Run.Plan.PyramidType = pop::PyramidScale::Proportional;
  flow.Run.State.Elapsed = 55;
  const pop::RunScreenTable& t = flow.Profile.Run;
  const pop::PopulationState& s = flow.Run.State;
  for (int g = 1; g <= 18; ++g) {
    pop::DrawAgeGroupBars(rig.Machine, flow.Profile.Pyramid,
                          {.Male = s.Current.Male,
                           .Female = s.Current.Female,
                           .ChartScale = rig.Flow->Run.ChartScale,
                           .Total = s.Total,
                           .InitialTotal = s.InitialTotal,
                           .PyramidType = pop::PyramidScale::Proportional,
                           .MiddleColour = t.MiddleColour,
                           .OtherColour = t.OtherColour,
                           .EraseColour = 0},
                          g);
  }
}

// The pixels below the two text rows that the questions use.
std::vector<std::uint8_t> Chart(const pc::Machine& m) {
  const int rows = m.Screen.Mode == pc::GraphicsMode::Vga640x480 ? 32 : 16;
  return {m.Screen.Pixels.begin() + m.Screen.Width * rows, m.Screen.Pixels.end()};
}

class EndOfRun : public testing::TestWithParam<Program> {};

TEST_P(EndOfRun, OverlayThenProlongationDrawsItAgainExchanged) {
  const Program which = GetParam();
  SessionRig rig(which);
  EndedRun(rig);
  pop::Session& flow = *rig.Flow;
  const pop::RunScreenTable& t = flow.Profile.Run;
  const pop::PopulationState& s = flow.Run.State;
  pc::Machine expected = rig.Machine;
  pop::DrawInitialOutline(expected, pop::ProfileOf(which).Pyramid,
                          {.Female = s.Initial.Female,
                           .Male = s.Initial.Male,
                           .ChartScale = rig.Flow->Run.ChartScale,
                           .InitialTotal = s.InitialTotal,
                           .OuterColour = t.MiddleColour,
                           .InnerColour = t.OtherColour});
  pop::DrawInitialOutline(expected, pop::ProfileOf(which).Pyramid,
                          {.Female = s.Initial.Female,
                           .Male = s.Initial.Male,
                           .ChartScale = rig.Flow->Run.ChartScale,
                           .InitialTotal = s.InitialTotal,
                           .OuterColour = t.OtherColour,
                           .InnerColour = t.MiddleColour});
  ASSERT_NE(Chart(expected), Chart(rig.Machine));

  // Overlay yes; 4 more years leave 54 < 55: the run is over; no speed
  // change or print; another projection (the call returns).
  rig.Keys("OO4<Enter>NO");
  pop::EndOfRunPrompts(flow);
  EXPECT_TRUE(rig.Backend.QueueEmpty());
  EXPECT_EQ(flow.Run.Plan.DurationYears, 54);
  EXPECT_FALSE(flow.Run.OverlayShown);
  EXPECT_EQ(Chart(rig.Machine), Chart(expected));
}

TEST_P(EndOfRun, NoOverlayThenProlongationDrawsNothing) {
  const Program which = GetParam();
  SessionRig rig(which);
  EndedRun(rig);
  const std::vector<std::uint8_t> before = Chart(rig.Machine);
  rig.Keys("NO-5<Enter>NO");
  pop::EndOfRunPrompts(*rig.Flow);
  EXPECT_TRUE(rig.Backend.QueueEmpty());
  EXPECT_EQ(rig.Flow->Run.Plan.DurationYears, 45);
  EXPECT_EQ(Chart(rig.Machine), before);
}

TEST_P(EndOfRun, DecliningAnotherProjectionEndsTheProgram) {
  SessionRig rig(GetParam());
  EndedRun(rig);
  rig.Keys("NNNN");
  EXPECT_EQ(pop::EndOfRunPrompts(*rig.Flow), pop::Next::End);
  EXPECT_TRUE(rig.Backend.QueueEmpty());
}

// The window closed at any wait for input of a whole session (the title, the
// menus, every question, the pause and its option menu, the questions after
// the run) ends the program there as the user's own end does: status 0,
// nothing said, no further key read, and popgraph's report holds the blocks
// of the periods shown before, as the whole session wrote them.
TEST(WindowClosed, AtEveryWaitTheProgramEndsAtOnceWithTheReportKept) {
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(program));
    const bool graph = program == Program::Popgraph;
    const std::string script = TypicalStart(program) + "<Polls 1>x" + (graph ? "NNO" : "NNNO") +
                               "C10<Enter>20<Enter>30<Enter><Polls 1000000>" +
                               DeclineEverything(program);
    const RunResult whole = RunScript(program, script);
    ASSERT_EQ(whole.Status, 0) << whole.Stderr;
    // The pause checks before each wait for input, and in all.
    std::vector<int> pollsBefore;
    int polls = 0;
    for (const Frame& frame : whole.Frames) {
      if (frame.Poll) {
        ++polls;
      } else {
        pollsBefore.push_back(polls);
      }
    }
    const int waits = static_cast<int>(pollsBefore.size());
    ASSERT_GT(waits, 10);
    for (int at = 0; at < waits; ++at) {
      SCOPED_TRACE("closed at wait " + std::to_string(at));
      RunOptions options;
      options.EndAtWait = at;
      options.MayRunOut = true;
      const RunResult run = RunScript(program, script, options);
      EXPECT_FALSE(run.Exhausted);
      EXPECT_EQ(run.Status, 0);
      EXPECT_EQ(run.Stderr, "");
      EXPECT_TRUE(run.ScriptLeft) << "keys after the end were read";
      // popgraph's report grows block by block; popprint's holds the last
      // period's block only.
      if (graph) {
        EXPECT_EQ(whole.Report.compare(0, run.Report.size(), run.Report), 0)
            << "the report is not the beginning of the whole session's";
        // A period whose pause the end cut short is left out.
        const int p = pollsBefore[static_cast<std::size_t>(at)];
        const int expected = p > 0 && p < polls ? p - 1 : p;
        EXPECT_EQ(static_cast<int>(ReportPeriods(run.Report).size()), expected);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Flow, EndOfRun, testing::Values(Program::Popgraph, Program::Popprint),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(pop::ProgramName(info.param));
                         });

// popgraph prolonged by 45 years after 50: the graphs are drawn again for 95
// years, so that the periods to 2085 appear in the panels after those to 2040.
TEST(Prolongation, TheGraphsShowTheNewPeriodsBesideTheOldOnes) {
  RunOptions options;
  options.KeepGraphics = true;
  const RunResult run =
      RunScript(Program::Popgraph,
                TypicalStart(Program::Popgraph) + "<Polls 11>NO45<Enter><Polls 9>NNNN", options);
  ASSERT_EQ(run.Status, 0);
  EXPECT_FALSE(run.ScriptLeft);
  EXPECT_EQ(ReportPeriods(run.Report).size(), 20u);
  const std::vector<const Frame*> polls = PollFrames(run);
  ASSERT_EQ(polls.size(), 20u);
  // Curve pixels (LightMagenta) in column x of panel s.
  const auto curveIn = [](const pc::Graphics& screen, int panel, int x) {
    int n = 0;
    for (int y = 160 * (panel - 1) + 3; y < 160 * panel - 2; ++y) {
      n += screen.Pixels[static_cast<std::size_t>(y * screen.Width + x)] == 13 ? 1 : 0;
    }
    return n;
  };
  const int firstEnd = FindFrame(run.Frames, 1, "Pyr. init. en surimpression");
  ASSERT_GE(firstEnd, 0);
  const pc::Graphics& after50 = run.Frames[static_cast<std::size_t>(firstEnd)].Screen;
  const pc::Graphics& end = run.Frames.back().Screen;
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE("panel " + std::to_string(s));
    // 20 segments of 740 div 95 = 7 pixels: the last one ends at x = 627.
    EXPECT_GT(curveIn(end, s, 627), 0);
    for (int x = 628; x <= 637; ++x) EXPECT_EQ(curveIn(end, s, x), 0) << "x " << x;
    // The first 50 years had reached the screen's right edge.
    EXPECT_GT(curveIn(after50, s, 637), 0);
  }
  // The growth rate (panel 3) goes on falling after 2040: the new periods
  // reach lower rows than any of the old ones.
  const auto lowest = [](const pc::Graphics& screen, int x1, int x2) {
    int row = 0;
    for (int y = 323; y < 478; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (screen.Pixels[static_cast<std::size_t>(y * screen.Width + x)] == 13) row = y;
      }
    }
    return row;
  };
  EXPECT_GT(lowest(end, 487 + 11 * 7 + 1, 627), lowest(after50, 483, 637));
}

// popprint's extra duration is asked in a window of 80 columns: an answer
// that runs past column 70 stays whole in the console's cells.
TEST(ExtraDuration, PopprintLongAnswerStaysWhole) {
  const std::string answer = std::string(44, '0') + "5";  // columns 28 to 72
  const RunResult run =
      RunScript(Program::Popprint, TypicalStart(Program::Popprint) + "<Polls 11>NOx<Enter>" +
                                       answer + "<Enter><Polls 1>NNNN");
  ASSERT_EQ(run.Status, 0);
  const std::vector<const Frame*> polls = PollFrames(run);
  ASSERT_EQ(polls.size(), 12u);
  // The next period has written its interrupt line over columns 1 to 39.
  EXPECT_EQ(RowText(polls.back()->Text, 1, 40, 72), answer.substr(12));
  EXPECT_EQ(RowText(polls.back()->Text, 1).find("ERREUR"), std::string::npos);
}

// A print command first on PATH that leaves a file "job" when it runs.
std::filesystem::path FakePrintCommand(const ScopedRunDir& dir) {
  const std::filesystem::path bin = dir.Path() / "bin";
  std::filesystem::create_directory(bin);
  dir.WriteFile("bin/lp", "#!/bin/sh\necho \"$@\" > \"" + (dir.Path() / "job").string() + "\"\n");
  std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
  return bin;
}

TEST(PrintRequest, TheHeadlessMachineRecordsTheRequestAndSendsNoJob) {
  SessionRig rig(Program::Popprint);
  EndedRun(rig);
  const std::filesystem::path bin = FakePrintCommand(rig.Dir);
  {
    poptest::ScopedPath path(bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""));
    rig.Keys("NNOO");
    pop::EndOfRunPrompts(*rig.Flow);
  }
  EXPECT_EQ(rig.Backend.PrintRequests,
            std::vector<std::string>{(rig.Dir.Path() / "fichout.dat").string()});
  EXPECT_FALSE(std::filesystem::exists(rig.Dir.Path() / "job")) << "the print command ran";
}

// A print request that printed nothing: why and where the results are, on
// rows 1 and 2 of popprint's screen until a key (an extended one taken
// whole), then the rows as they were and the same question as after a job
// sent.
TEST(PrintRequest, NothingPrintedIsSaidUntilAKeyThenTheFlowGoesOn) {
  using Outcome = pc::PrintResult::Outcome;
  struct Case {
    pc::PrintResult Answer;
    const char* Line;
  };
  const auto answer = [](Outcome what, const char* command, int exitStatus, int signal) {
    return pc::PrintResult{
        .What = what, .Command = command, .ExitStatus = exitStatus, .Signal = signal};
  };
  const Case cases[] = {
      {answer(Outcome::NoCommand, "", 0, 0), "Rien imprimé : pas de commande lp/lpr."},
      {answer(Outcome::Failed, "lp", 1, 0), "Rien imprimé : lp a échoué (code 1)."},
      {answer(Outcome::Failed, "lpr", -1, 15), "Rien imprimé : lpr a échoué (signal 15)."},
      {answer(Outcome::Failed, "lp", -1, 0), "Rien imprimé : lp a échoué."},
      {answer(Outcome::NoAnswer, "lpr", 0, 0), "Rien imprimé : lpr ne répond pas (10 s)."},
  };
  // The rows as a job sent leaves them, with a line on row 2 (the UN's, with
  // --onu) that the message covers for a while.
  const auto endedWithRow2 = [](SessionRig& rig) {
    EndedRun(rig);
    pop::WriteAt(rig.Flow->Screen.Kit, 1, 2, "ONU 2040 :   7000000  proj./ONU +1.0 %");
  };
  SessionRig sent(Program::Popprint);
  endedWithRow2(sent);
  sent.Keys("NNOO");
  pop::EndOfRunPrompts(*sent.Flow);
  EXPECT_EQ(sent.Backend.PrintRequests.size(), 1u);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    SessionRig rig(Program::Popprint);
    endedWithRow2(rig);
    rig.Backend.PrintAnswer = c.Answer;
    rig.Backend.KeepGraphics = true;
    rig.Keys("NNO<End>O");
    pop::EndOfRunPrompts(*rig.Flow);  // returns: another projection
    EXPECT_TRUE(rig.Backend.QueueEmpty());
    EXPECT_EQ(rig.Backend.PrintRequests.size(), 1u);
    // The key read after the print question shows the message, within the
    // 40 columns of the screen.
    const std::vector<Frame>& frames = rig.Backend.Frames;
    ASSERT_EQ(frames.size(), 6u);  // <End> is two key codes
    const Frame& message = frames[3];
    std::string line = RowText(message.Text, 1, 1, 40);
    EXPECT_EQ(line.erase(line.find_last_not_of(' ') + 1), c.Line);
    EXPECT_EQ(RowText(message.Text, 1, 41), std::string(40, ' '));
    EXPECT_EQ(RowText(message.Text, 2),
              "Résultats dans fichout.dat (une touche)" + std::string(41, ' '));
    // Then the same screen, cells and pixels, as after a job sent.
    EXPECT_EQ(RowText(frames[5].Text, 2, 1, 38), "ONU 2040 :   7000000  proj./ONU +1.0 %");
    for (std::size_t i = 0; i < rig.Machine.Text.Cells.size(); ++i) {
      ASSERT_EQ(rig.Machine.Text.Cells[i].Char, sent.Machine.Text.Cells[i].Char) << "cell " << i;
      ASSERT_EQ(rig.Machine.Text.Cells[i].Attr, sent.Machine.Text.Cells[i].Attr) << "cell " << i;
    }
    EXPECT_EQ(rig.Machine.Screen.Pixels, sent.Machine.Screen.Pixels);
    EXPECT_EQ(rig.Machine.Text.Attr, sent.Machine.Text.Attr);
  }
}

TEST(PrintRequest, DecliningRecordsNothing) {
  SessionRig rig(Program::Popprint);
  EndedRun(rig);
  rig.Keys("NNNO");
  pop::EndOfRunPrompts(*rig.Flow);
  EXPECT_TRUE(rig.Backend.PrintRequests.empty());
}

// popscript, as a user runs a script: the whole popprint program, print
// requested at the end, a print command first on PATH.
TEST(PrintRequest, APopscriptRunNeverRunsThePrintCommand) {
  ScopedRunDir dir;
  const std::filesystem::path bin = FakePrintCommand(dir);
  dir.WriteFile("print.keys", TypicalStart(Program::Popprint) + "<Polls 11>NNON");
  std::istringstream noInput;
  std::ostringstream errors;
  int status = -1;
  {
    poptest::ScopedPath path(bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""));
    status = pc::RunPopscript(
        {"popprint", (dir.Path() / "print.keys").string(), "--dir", dir.Path().string()}, noInput,
        errors,
        [](Program program, pc::Machine& machine, const std::filesystem::path& folder,
           const std::vector<std::string>&) {
          return pop::RunProgram(program, machine, {}, folder);
        });
  }
  EXPECT_EQ(status, 0) << errors.str();
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "fichout.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "job")) << "the print command ran";
}

}  // namespace
}  // namespace poptest
