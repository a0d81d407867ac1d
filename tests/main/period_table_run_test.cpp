// Whole runs with --csv: the table keeps every period written when the run is
// cut short, and a table that cannot be written ends the program by the
// file-error rule after the period's report block.

#include <gtest/gtest.h>

#include "common/errors.h"
#include "support/harness.h"

namespace poptest {
namespace {

using pop::Program;

std::vector<std::string> TableLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the table does not end with a whole line";
  return lines;
}

// The year and sex cells of a row (the 13th and 14th; the first three cells
// of the world's rows hold no comma).
std::string YearAndSex(const std::string& row) {
  std::size_t at = 0;
  for (int i = 0; i < 12; ++i) at = row.find(',', at) + 1;
  return row.substr(at, row.find(',', row.find(',', at) + 1) - at);
}

TEST(PeriodTableRun, ClosingTheWindowDuringARunKeepsEveryPeriodWritten) {
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(program));
    RunOptions options;
    options.Options.CsvPath = "periodes.csv";
    options.KeepFiles = {"periodes.csv"};
    // The window backend ends the program this way when its window is closed
    // (or on SIGTERM): at the pause check of the fourth period.
    options.OnPoll = [](int poll, const ScopedRunDir&) {
      if (poll == 3) throw pop::ProgramEnd{0};
    };
    const RunResult run = RunScript(program, TypicalStart(program) + "<Polls 11>", options);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Stderr, "");
    const std::vector<std::string> shown =
        program == Program::Popgraph
            ? std::vector<std::string>{"1990-1994", "1995-1999", "2000-2004"}
            : std::vector<std::string>{"2000-2004"};
    EXPECT_EQ(ReportPeriods(run.Report), shown);
    ASSERT_EQ(run.Kept.count("periodes.csv"), 1u);
    const std::vector<std::string> lines = TableLines(run.Kept.at("periodes.csv"));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].rfind("projection,entree,nom,", 0), 0u);
    const char* expected[] = {"1990,F", "1990,M", "1995,F", "1995,M", "2000,F", "2000,M"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(YearAndSex(lines[i + 1]), expected[i]);
  }
}

TEST(PeriodTableRun, ATableThatCannotBeWrittenEndsTheRunAfterTheReportBlock) {
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(program));
    RunOptions options;
    options.Options.CsvPath = "/dev/full";
    const RunResult run = RunScript(program, TypicalStart(program) + "<Polls 11>", options);
    EXPECT_EQ(run.Status, pop::WriteFailed);
    EXPECT_EQ(run.Stderr,
              "full : écriture impossible (disque plein, taille limite atteinte ou erreur "
              "d'entrée-sortie) (dossier /dev)\nRuntime error 101 at WritePeriodTableRows.\n");
    EXPECT_EQ(ReportPeriods(run.Report), std::vector<std::string>{"1990-1994"});
    EXPECT_FALSE(pc::InGraphics(run.Final));
  }
}

TEST(PeriodTableRun, ATableThatCannotBeCreatedEndsTheProgramBeforeTheTitleScreen) {
  RunOptions options;
  options.Options.CsvPath = "missing-folder/periodes.csv";
  const RunResult run = RunScript(Program::Popgraph, "", options);
  EXPECT_EQ(run.Status, pop::FileNotFound);
  const std::string line = run.Stderr.substr(0, run.Stderr.find('\n'));
  EXPECT_EQ(line.rfind("periodes.csv : fichier introuvable (dossier /", 0), 0u) << line;
  EXPECT_NE(line.find("/missing-folder)"), std::string::npos) << line;
  EXPECT_EQ(run.Stderr.substr(line.size()), "\nRuntime error 2 at CreatePeriodTable.\n");
  EXPECT_TRUE(run.Frames.empty()) << "no key was asked for";
  EXPECT_FALSE(run.ReportExists);
}

}  // namespace
}  // namespace poptest
