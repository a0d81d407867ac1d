// Whole runs of both programs from their title screen to their exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/errors.h"
#include "main/flow.h"
#include "popscript/key_script.h"
#include "support/harness.h"

namespace poptest {
namespace {

using pop::Program;

// One French line naming the file ("mlt100.f : fichier introuvable (dossier
// ...)"), then "Runtime error N at X." and a line end, nothing else.
bool IsRuntimeError(const std::string& text, int code, const std::string& file) {
  const std::size_t firstEnd = text.find('\n');
  if (firstEnd == std::string::npos) return false;
  const std::string first = text.substr(0, firstEnd), rest = text.substr(firstEnd + 1);
  const std::string head = "Runtime error " + std::to_string(code) + " at ";
  return first.rfind(file + " : ", 0) == 0 && first.find(" (dossier /") != std::string::npos &&
         rest.rfind(head, 0) == 0 && rest.size() > head.size() + 2 &&
         rest.compare(rest.size() - 2, 2, ".\n") == 0 && rest.find('\n') == rest.size() - 1;
}

std::vector<std::string> FivePeriodsFrom(int first, int last) {
  std::vector<std::string> periods;
  for (int y = first; y <= last; y += 5) {
    periods.push_back(std::to_string(y) + "-" + std::to_string(y + 4));
  }
  return periods;
}

TEST(TypicalUse, PopgraphShowsElevenPeriodsAndKeepsThemAll) {
  const RunResult run =
      RunScript(Program::Popgraph, TypicalStart(Program::Popgraph) + "<Polls 11>" +
                                       DeclineEverything(Program::Popgraph));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Stderr, "");
  EXPECT_FALSE(run.ScriptLeft);
  EXPECT_EQ(ReportPeriods(run.Report), FivePeriodsFrom(1990, 2040));
  EXPECT_EQ(PollFrames(run).size(), 11u);
  // The start screen's 3 s and 1 s after each of the eleven periods.
  EXPECT_EQ(run.ClockMs, 3000u + 11u * 1000u);
  EXPECT_FALSE(pc::InGraphics(run.Final));
}

TEST(TypicalUse, PopprintKeepsOnlyTheLastPeriodAndDoesNotWait) {
  const RunResult run =
      RunScript(Program::Popprint, TypicalStart(Program::Popprint) + "<Polls 11>" +
                                       DeclineEverything(Program::Popprint));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Stderr, "");
  EXPECT_FALSE(run.ScriptLeft);
  EXPECT_EQ(ReportPeriods(run.Report), std::vector<std::string>{"2040-2044"});
  EXPECT_EQ(PollFrames(run).size(), 11u);
  EXPECT_EQ(run.ClockMs, 3000u);
  EXPECT_FALSE(pc::InGraphics(run.Final));
}

// The backend is told of each report block once it is written and flushed:
// at every call the file already holds it (a backend whose files do not
// outlive the process keeps the report there).
class BlockWatcher : public pc::HeadlessBackend {
 public:
  void ReportBlockWritten(pc::Machine&, const std::string& path) override {
    Paths.push_back(path);
    Periods.push_back(ReportPeriods(ReadBytes(path)));
  }
  std::vector<std::string> Paths;
  std::vector<std::vector<std::string>> Periods;  // what the file held at each call
};

TEST(TypicalUse, EachReportBlockIsAnnouncedToTheBackendOnceWritten) {
  for (const Program which : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(which));
    ScopedRunDir dir;
    BlockWatcher backend;
    std::vector<pc::ScriptEvent> events;
    pc::ScriptError error;
    ASSERT_TRUE(pc::ParseKeyScript(TypicalStart(which) + "<Polls 11>" + DeclineEverything(which),
                                   events, error));
    backend.PushEvents(events);
    pc::Machine machine;
    machine.Io = &backend;
    ASSERT_EQ(pop::RunProgram(which, machine, {}, dir.Path()), 0);
    ASSERT_EQ(backend.Paths.size(), 11u);
    const std::vector<std::string> all = FivePeriodsFrom(1990, 2040);
    for (std::size_t k = 0; k < 11; ++k) {
      EXPECT_EQ(backend.Paths[k], (dir.Path() / "fichout.dat").string());
      // popgraph keeps every block so far, popprint the last one alone.
      const std::vector<std::string> expected =
          which == Program::Popgraph
              ? std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(k) + 1)
              : std::vector<std::string>{all[k]};
      EXPECT_EQ(backend.Periods[k], expected) << "block " << k + 1;
    }
  }
}

// The number written after `label` in `text`, or NaN when the label is absent.
double NumberAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return std::nan("");
  return std::stod(text.substr(at + label.size()));
}

// The report's lines from the block `block` (0-based) on.
std::string ReportFromBlock(const std::string& report, int block) {
  std::size_t at = 0;
  for (int seen = -1; seen < block; ++seen) {
    at = report.find("PERIODE :", at == 0 ? 0 : at + 1);
    if (at == std::string::npos) return "";
  }
  return report.substr(at);
}

// A growth target of -2 % reached over 5 years: in most countries the
// survivors alone soon exceed the total aimed at, and no child is born then.
TEST(GrowthObjective, BirthsNeverGoBelowZero) {
  const RunResult graph =
      RunScript(Program::Popgraph,
                "x<Enter><Enter><Enter><Enter>T<Enter>-2<Enter>5<Enter><Enter><Enter>"
                "<Polls 11>" +
                    DeclineEverything(Program::Popgraph));
  ASSERT_EQ(graph.Status, 0);
  ASSERT_EQ(ReportPeriods(graph.Report).size(), 11u);
  int childless = 0;
  for (int block = 0; block < 11; ++block) {
    const std::string text = ReportFromBlock(graph.Report, block);
    const BlockPopulation people = ReportBlockPopulation(graph.Report, block);
    EXPECT_GE(people.Male[0], 0) << block;
    EXPECT_GE(people.Female[0], 0) << block;
    EXPECT_EQ(text.find("  -"), std::string::npos) << block;  // nothing negative at all
    const double births = NumberAfter(text, "TX BRUT NATALITE  (p.1000): ");
    EXPECT_GE(births, 0) << block;
    EXPECT_GE(NumberAfter(text, "SOMME DES NAISSANCES REDUITES : "), 0) << block;
    EXPECT_GE(NumberAfter(text, "TX GLOBAL DE FECONDITE (p.1000): "), 0) << block;
    if (births == 0) {
      ++childless;
      EXPECT_GE(NumberAfter(text, "TX D'ACCROISSEMENT (%): "), -2) << block;
    }
  }
  EXPECT_GT(childless, 0);

  // What the indicator panels show, in both programs.
  const RunResult print = RunScript(
      Program::Popprint, "x<Enter><Enter><Enter>T<Enter>-2<Enter>5<Enter><Enter><Polls 11>" +
                             DeclineEverything(Program::Popprint));
  ASSERT_EQ(print.Status, 0);
  struct Panel {
    const RunResult* Run;
    int Row;
    const char *Rate, *Snr, *Tgf;
    int TgfRow;
  };
  for (const Panel& p : {Panel{&graph, 8, "TX.ACCR.(%)=", "SNR=", "TGF=", 9},
                         Panel{&print, 24, "Tx.acc.(%)=", "SNR=", "TGF=", 25}}) {
    const std::vector<const Frame*> polls = PollFrames(*p.Run);
    ASSERT_EQ(polls.size(), 11u);
    int shownChildless = 0;
    for (const Frame* f : polls) {
      const std::string rates = RowText(f->Text, p.Row);
      const double snr = NumberAfter(rates, p.Snr);
      const double tgf = NumberAfter(RowText(f->Text, p.TgfRow), p.Tgf);
      EXPECT_GE(snr, 0) << rates;
      EXPECT_GE(tgf, 0) << rates;
      if (tgf == 0) {
        ++shownChildless;
        EXPECT_GE(NumberAfter(rates, p.Rate), -2) << rates;
      }
    }
    EXPECT_GT(shownChildless, 0) << p.Rate;
  }
}

struct EndCase {
  const char* Name;
  Program Which;
  std::string Script;
  int Status;
  std::vector<std::string> Periods;  // in fichout.dat
  bool ReportExists;
};

class Ends : public testing::TestWithParam<EndCase> {};

TEST_P(Ends, EndWithTheirStatusAndTheirReport) {
  const EndCase& c = GetParam();
  RunOptions options;
  options.GraphicsFails = std::string(c.Name).find("Graphics") != std::string::npos;
  const RunResult run = RunScript(c.Which, c.Script, options);
  EXPECT_EQ(run.Status, c.Status);
  EXPECT_EQ(run.Stderr, "");
  EXPECT_FALSE(run.ScriptLeft);
  EXPECT_EQ(run.ReportExists, c.ReportExists);
  EXPECT_EQ(ReportPeriods(run.Report), c.Periods);
  EXPECT_FALSE(pc::InGraphics(run.Final));
}

// Interrupting at the third period: no to continue, overlay, (popprint's
// screen copy) and changes, yes to the end.
const std::string QuitAtThirdGraph =
    "<Polls 2>x"
    "NNNO";
const std::string QuitAtThirdPrint =
    "<Polls 2>x"
    "NNNNO";

INSTANTIATE_TEST_SUITE_P(
    Flow, Ends,
    testing::Values(EndCase{"PopgraphFinCell", Program::Popgraph, "x<End><Enter>", 0, {}, false},
                    EndCase{"PopprintFinCell", Program::Popprint, "x<End><Enter>", 0, {}, false},
                    EndCase{"PopgraphOnTermine", Program::Popgraph,
                            TypicalStart(Program::Popgraph) + QuitAtThirdGraph, 0,
                            FivePeriodsFrom(1990, 1995), true},
                    EndCase{"PopprintOnTermine",
                            Program::Popprint,
                            TypicalStart(Program::Popprint) + QuitAtThirdPrint,
                            0,
                            {"1995-1999"},
                            true},
                    EndCase{"PopgraphGraphicsFails",
                            Program::Popgraph,
                            TypicalStart(Program::Popgraph),
                            1,
                            {},
                            false},
                    EndCase{"PopprintGraphicsFails",
                            Program::Popprint,
                            TypicalStart(Program::Popprint),
                            1,
                            {},
                            false}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

struct Prolongation {
  Program Which;
  const char* Extra;
  int MorePeriods;
};

class Prolongations : public testing::TestWithParam<Prolongation> {};

TEST_P(Prolongations, ResumeTheSameRunFromWhereItStopped) {
  const Prolongation& p = GetParam();
  std::string script = TypicalStart(p.Which) + "<Polls 11>" + "NO" + p.Extra + "<Enter>";
  if (p.MorePeriods > 0) {
    // The run goes on, then the end-of-run questions start again.
    script += "<Polls " + std::to_string(p.MorePeriods) + ">NN";
  }
  script += "NN";
  const RunResult run = RunScript(p.Which, script);
  EXPECT_EQ(run.Status, 0);
  EXPECT_FALSE(run.ScriptLeft);
  EXPECT_EQ(PollFrames(run).size(), static_cast<size_t>(11 + p.MorePeriods));
  const int lastYear = 2040 + 5 * p.MorePeriods;
  if (p.Which == Program::Popgraph) {
    EXPECT_EQ(ReportPeriods(run.Report), FivePeriodsFrom(1990, lastYear));
    EXPECT_EQ(run.ClockMs, 3000u + 1000u * static_cast<unsigned>(11 + p.MorePeriods));
  } else {
    EXPECT_EQ(ReportPeriods(run.Report), FivePeriodsFrom(lastYear, lastYear));
  }
}

INSTANTIATE_TEST_SUITE_P(Flow, Prolongations,
                         testing::Values(Prolongation{Program::Popgraph, "4", 0},
                                         Prolongation{Program::Popgraph, "5", 1},
                                         Prolongation{Program::Popgraph, "10", 2},
                                         Prolongation{Program::Popgraph, "0", 0},
                                         Prolongation{Program::Popgraph, "-20", 0},
                                         Prolongation{Program::Popprint, "4", 0},
                                         Prolongation{Program::Popprint, "5", 1},
                                         Prolongation{Program::Popprint, "10", 2},
                                         Prolongation{Program::Popprint, "", 0}));

TEST(SecondProjection, KeepsTheGraphChoiceAndTheSpeed) {
  // First projection: other graphs (growth rate, population, over 65), and at
  // its end a faster animation; the second projection lists the chosen graphs
  // and waits 600 ms after each period.
  const std::string script =
      "x<Enter>"
      "O<Down><Down><Enter><Enter><Enter>"
      "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
      "<Polls 11>NN"
      "OA<Enter>"
      "O"
      "<Enter><Enter>"
      "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
      "<Polls 11>NNNN";
  const RunResult run = RunScript(Program::Popgraph, script);
  EXPECT_EQ(run.Status, 0);
  EXPECT_FALSE(run.ScriptLeft);
  EXPECT_EQ(run.ClockMs, 3000u + 11u * 1000u + 3000u + 11u * 600u);
  EXPECT_EQ(ReportPeriods(run.Report), FivePeriodsFrom(1990, 2040));

  const int first = FindFrame(run.Frames, 10, "Par défaut, vous verrez");
  ASSERT_GE(first, 0);
  EXPECT_EQ(RowText(run.Frames[static_cast<size_t>(first)].Text, 12, 20, 40),
            "1-Espérance de vie   ");
  const int second = FindFrame(run.Frames, 10, "Par défaut, vous verrez", first + 1);
  ASSERT_GT(second, first);
  const pc::Console& screen = run.Frames[static_cast<size_t>(second)].Text;
  EXPECT_EQ(RowText(screen, 12, 20, 41), "1-Taux d'accroissement");
  EXPECT_EQ(RowText(screen, 13, 20, 41), "2-Population totale   ");
  EXPECT_EQ(RowText(screen, 14, 20, 41), "3-Proportion >65 ans  ");
}

TEST(SpeedPrompt, RoundsHalfToEvenAndStaysWithinSixteenBits) {
  std::vector<int> faster;
  std::int16_t delay = 1000;
  for (int i = 0; i < 14; ++i)
    faster.push_back(delay = pop::ChangedDelay(delay, pop::SpeedChange::Faster));
  EXPECT_EQ(faster, (std::vector<int>{600, 360, 216, 130, 78, 47, 28, 17, 10, 6, 4, 2, 1, 1}));
  std::vector<int> slower;
  delay = 1;
  for (int i = 0; i < 12; ++i)
    slower.push_back(delay = pop::ChangedDelay(delay, pop::SpeedChange::Slower));
  EXPECT_EQ(slower, (std::vector<int>{2, 3, 5, 8, 14, 24, 41, 70, 119, 202, 343, 583}));
  EXPECT_EQ(pop::ChangedDelay(5, pop::SpeedChange::Slower), 8);
  EXPECT_EQ(pop::ChangedDelay(15, pop::SpeedChange::Slower), 26);
  EXPECT_EQ(pop::ChangedDelay(85, pop::SpeedChange::Slower), 144);
  // From 1000 the seventh slowdown would pass 32767: the delay stops there.
  delay = 1000;
  for (int i = 0; i < 6; ++i) delay = pop::ChangedDelay(delay, pop::SpeedChange::Slower);
  EXPECT_EQ(delay, 24137);
  EXPECT_EQ(pop::ChangedDelay(delay, pop::SpeedChange::Slower), pop::MaxAnimationDelayMs);
  EXPECT_EQ(pop::ChangedDelay(pop::MaxAnimationDelayMs, pop::SpeedChange::Slower),
            pop::MaxAnimationDelayMs);
}

TEST(SpeedPrompt, WrongLetterIsAskedAgainAndEnterSlowsDown) {
  const RunResult run =
      RunScript(Program::Popgraph, TypicalStart(Program::Popgraph) +
                                       "<Polls 11>NN"
                                       "OX<Enter><Enter>"
                                       "O"
                                       "<Enter><Enter>"
                                       "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
                                       "<Polls 11>NNNN");
  EXPECT_EQ(run.Status, 0);
  EXPECT_FALSE(run.ScriptLeft);
  // The X is marked and the question asked again; Enter gives R. The 70
  // blanks of the mark wrap at the window's column 60, so "ERREUR" stands on
  // row 2.
  const int marked = FindFrame(run.Frames, 2, "ERREUR");
  EXPECT_GE(marked, 0);
  EXPECT_EQ(run.ClockMs, 3000u + 11u * 1000u + 3000u + 11u * 1700u);
}

struct FileErrorCase {
  Program Which;
  std::vector<std::string> Periods;
};

class FileErrors : public testing::TestWithParam<FileErrorCase> {};

TEST_P(FileErrors, MidRunEndTheProgramAndKeepTheBlocksWritten) {
  // Variable mortality reads the life tables at every step: they vanish
  // just before the third period's pause check.
  const Program which = GetParam().Which;
  std::string script = which == Program::Popgraph ? "x<Enter><Enter>"
                                                    "<Enter>V<Enter><Enter><Enter>"
                                                    "<Enter><Enter><Enter>"
                                                    "<Enter><Enter>"
                                                  : "x<Enter>"
                                                    "<Enter>V<Enter>70<Enter><Enter>"
                                                    "<Enter>2.1<Enter><Enter>"
                                                    "<Enter>";
  script += "<Polls 11>";
  RunOptions options;
  options.OnPoll = [](int poll, const ScopedRunDir& dir) {
    if (poll == 2) std::filesystem::remove(dir.Path() / "mlt100.f");
  };
  const RunResult run = RunScript(which, script, options);
  EXPECT_EQ(run.Status, 2);
  EXPECT_TRUE(IsRuntimeError(run.Stderr, 2, "mlt100.f")) << run.Stderr;
  EXPECT_EQ(ReportPeriods(run.Report), GetParam().Periods);
  EXPECT_FALSE(pc::InGraphics(run.Final));
}

INSTANTIATE_TEST_SUITE_P(Flow, FileErrors,
                         testing::Values(FileErrorCase{Program::Popgraph,
                                                       FivePeriodsFrom(1990, 2000)},
                                         FileErrorCase{Program::Popprint, {"2000-2004"}}));

TEST(FileErrors, MissingCatalogueEndsAtTheFirstProjection) {
  RunOptions options;
  options.Prepare = [](const ScopedRunDir& dir) {
    std::filesystem::remove(dir.Path() / "codonufr.dat");
  };
  const RunResult run = RunScript(Program::Popprint, "x", options);
  EXPECT_EQ(run.Status, 2);
  EXPECT_TRUE(IsRuntimeError(run.Stderr, 2, "codonufr.dat")) << run.Stderr;
}

}  // namespace
}  // namespace poptest

namespace poptest {
namespace {

// A machine that holds the last screen as a window does: what the screen
// showed then, and how many times it was asked.
class HoldingBackend : public RecordingBackend {
 public:
  void HoldLastScreen(pc::Machine& machine) override {
    ++Holds;
    Shown = machine.Text;
  }
  int Holds = 0;
  pc::Console Shown;
};

// The screen a file error leaves: what failed, the file, its folder, the
// runtime error's line, and the key to press on the last row; held once.
TEST(FileErrors, TheScreenTellsTheErrorUntilAKey) {
  struct Case {
    const char* What;
    Program Which;
    std::string Script;
    bool Onu;
    const char* Remove;             // a data file removed first
    const char* Malformed;          // or popref.csv written with this text
    std::vector<std::string> Rows;  // from row 3, columns 5 on (DIR: the run's folder)
  };
  const Case cases[] = {
      {"the catalogue missing",
       Program::Popgraph,
       "x",
       false,
       "codonufr.dat",
       nullptr,
       {"ERREUR DE FICHIER : LE PROGRAMME S'ARRETE", "", "Fichier : codonufr.dat", "Dossier : DIR",
        "", "Fichier introuvable", "", "Runtime error 2 at ReadCatalogue."}},
      {"a life table missing",
       Program::Popprint,
       "x<Enter>",
       false,
       "mlt100.m",
       nullptr,
       {"ERREUR DE FICHIER : LE PROGRAMME S'ARRETE", "", "Fichier : mlt100.m", "Dossier : DIR", "",
        "Fichier introuvable", "", "Runtime error 2 at ComputeMortalitySchedule."}},
      {"popref.csv malformed, read when the first country is chosen: its own detail",
       Program::Popprint,
       "x<Enter>",
       true,
       nullptr,
       "entry,year\n",
       {"ERREUR DE FICHIER : LE PROGRAMME S'ARRETE", "", "Fichier : popref.csv", "Dossier : DIR",
        "", "DIR/popref.csv, ligne 1 : en-tête attendu : entry,year,source,sex,g01,...,g18", "",
        "Runtime error 106 at ReadReferencePyramids."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ScopedRunDir dir;
    if (c.Remove) std::filesystem::remove(dir.Path() / c.Remove);
    if (c.Malformed) dir.WriteFile("popref.csv", c.Malformed);
    std::vector<pc::ScriptEvent> events;
    pc::ScriptError error;
    ASSERT_TRUE(pc::ParseKeyScript(c.Script, events, error));
    HoldingBackend backend;
    backend.PushEvents(events);
    pc::Machine machine;
    machine.Io = &backend;
    pop::ProgramOptions options;
    options.Onu = c.Onu;
    testing::internal::CaptureStderr();
    const int status = pop::RunProgram(c.Which, machine, options, dir.Path());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_EQ(backend.Holds, 1);
    EXPECT_TRUE(backend.QueueEmpty());
    const std::string folder = std::filesystem::path(dir.Path()).lexically_normal().string();
    // The screen's rows 3 to 22, those that hold text joined by blanks (a
    // line too long for a row goes on on the next one), against the lines
    // expected.
    std::string expected, shown;
    for (const std::string& line : c.Rows) {
      if (line.empty()) continue;
      expected += (expected.empty() ? "" : " ") + line;
    }
    for (std::size_t at = expected.find("DIR"); at != std::string::npos;
         at = expected.find("DIR", at + folder.size())) {
      expected.replace(at, 3, folder);
    }
    for (int row = 3; row <= 22; ++row) {
      std::string text = RowText(backend.Shown, row);
      EXPECT_EQ(text.substr(0, 4), "    ") << "row " << row;
      text.erase(text.find_last_not_of(' ') + 1);
      if (text.size() > 4) shown += (shown.empty() ? "" : " ") + text.substr(4);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(RowText(backend.Shown, 3, 5, 21), "ERREUR DE FICHIER");
    EXPECT_NE(RowText(backend.Shown, 25).find("Appuyez sur une touche pour terminer"),
              std::string::npos);
    // Standard error keeps the runtime error's line, after one naming the file.
    EXPECT_NE(errors.find(c.Rows.back() + "\n"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
  }
  // A normal end holds nothing.
  ScopedRunDir dir;
  HoldingBackend backend;
  backend.PushKeys("x");
  backend.PushExtended(79);  // End: the FIN line of the region menu
  backend.PushKeys("\r");
  pc::Machine machine;
  machine.Io = &backend;
  EXPECT_EQ(pop::RunProgram(Program::Popgraph, machine, {}, dir.Path()), 0);
  EXPECT_EQ(backend.Holds, 0);
}

// A folder name longer than a row goes on over the next rows.
TEST(FileErrors, ALongFolderNameIsWrappedOnTheScreen) {
  ScopedRunDir dir;
  const std::string deep = std::string(60, 'a') + "/" + std::string(50, 'b');
  std::filesystem::create_directories(dir.Path() / deep);
  HoldingBackend backend;
  backend.PushKeys("x");
  pc::Machine machine;
  machine.Io = &backend;
  testing::internal::CaptureStderr();
  EXPECT_EQ(pop::RunProgram(Program::Popgraph, machine, {}, dir.Path() / deep), 2);
  testing::internal::GetCapturedStderr();
  std::string rows;
  for (int row = 6; row <= 8; ++row) {
    std::string text = RowText(backend.Shown, row, 5);
    rows += text.erase(text.find_last_not_of(' ') + 1);
  }
  EXPECT_EQ(rows, "Dossier : " + (dir.Path() / deep).string());
  EXPECT_EQ(RowText(backend.Shown, 6, 77, 80), "    ");
  EXPECT_EQ(RowText(backend.Shown, 7, 1, 4), "    ");
}

TEST(FileErrors, AReportThatCannotBeWrittenEndsTheRunAtItsFirstBlock) {
  for (pop::Program which : {pop::Program::Popgraph, pop::Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(which));
    RunOptions options;
    options.Prepare = [](const ScopedRunDir& dir) {
      std::filesystem::create_symlink("/dev/full", dir.Path() / "fichout.dat");
    };
    const RunResult run = RunScript(which, TypicalStart(which) + "<Polls 11>", options);
    EXPECT_EQ(run.Status, pop::WriteFailed);
    EXPECT_TRUE(IsRuntimeError(run.Stderr, 101, "fichout.dat")) << run.Stderr;
    EXPECT_EQ(PollFrames(run).size(), 1u);
    EXPECT_FALSE(pc::InGraphics(run.Final));
  }
}

}  // namespace
}  // namespace poptest
