// Whole runs with --csv: the table keeps every period written when the run is
// cut short, and a table that cannot be written ends the program by the
// file-error rule after the period's report block.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "common/end_request.h"
#include "common/errors.h"
#include "common/number_format.h"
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
    // An end signal at the pause check of the fourth period.
    options.OnPoll = [](int poll, const ScopedRunDir&) {
      if (poll == 3) pop::RequestEnd();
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

// The table's rows as cells by column name (the world's name holds no comma).
std::vector<std::map<std::string, std::string>> TableRows(const std::string& text) {
  const auto split = [](const std::string& line) {
    std::vector<std::string> cells(1);
    for (const char c : line) {
      if (c == ',') {
        cells.emplace_back();
      } else {
        cells.back() += c;
      }
    }
    return cells;
  };
  const std::vector<std::string> lines = TableLines(text);
  std::vector<std::map<std::string, std::string>> rows;
  if (lines.empty()) return rows;
  const std::vector<std::string> header = split(lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> cells = split(lines[i]);
    EXPECT_EQ(cells.size(), header.size()) << lines[i];
    std::map<std::string, std::string>& row = rows.emplace_back();
    for (std::size_t c = 0; c < header.size() && c < cells.size(); ++c) row[header[c]] = cells[c];
  }
  return rows;
}

TEST(PeriodTableRun, TheLifeExpectancyAndTheCrisisAreThoseOfTheScreenAndThePause) {
  // A crisis typed at the pause of the second period (1995): 10 % of the men
  // aged 20-39, 20 % of the others, 30 % of the births.
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(program));
    const bool graph = program == Program::Popgraph;
    RunOptions options;
    options.Options.CsvPath = "periodes.csv";
    options.KeepFiles = {"periodes.csv"};
    const RunResult run =
        RunScript(program,
                  TypicalStart(program) + "<Polls 1>x" + (graph ? "NNO" : "NNNO") +
                      "C10<Enter>20<Enter>30<Enter><Polls 1000000>" + DeclineEverything(program),
                  options);
    ASSERT_EQ(run.Status, 0) << run.Stderr;
    const auto rows = TableRows(run.Kept.at("periodes.csv"));
    const std::vector<const Frame*> polls = PollFrames(run);
    ASSERT_EQ(rows.size(), 2 * polls.size());
    for (std::size_t k = 0; k < polls.size(); ++k) {
      // "Esp.Vie=" (popprint: "EV=") and the value of the period, as the
      // screen shows it.
      const std::string label = graph ? "Esp.Vie=" : "EV=";
      std::string shown;
      for (int r = 1; r <= 25 && shown.empty(); ++r) {
        const std::string text = RowText(polls[k]->Text, r);
        const std::size_t at = text.find(label);
        if (at != std::string::npos) shown = text.substr(at + label.size(), 4);
      }
      ASSERT_FALSE(shown.empty()) << "no life expectancy on the screen";
      for (const auto& row : {rows[2 * k], rows[2 * k + 1]}) {
        const std::string year = row.at("annee");
        EXPECT_EQ(pop::FormatReal(std::strtod(row.at("esperance_vie").c_str(), nullptr), 4, 1),
                  shown)
            << year;
        const bool crisis = year == "1995";
        EXPECT_EQ(row.at("crise_hommes_20_39_pct"), crisis ? "10" : "") << year;
        EXPECT_EQ(row.at("crise_autres_groupes_pct"), crisis ? "20" : "") << year;
        EXPECT_EQ(row.at("crise_natalite_pct"), crisis ? "30" : "") << year;
      }
    }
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
  EXPECT_EQ(run.Status, pop::PathNotFound);
  const std::string line = run.Stderr.substr(0, run.Stderr.find('\n'));
  EXPECT_EQ(line.rfind("periodes.csv : un dossier du chemin est introuvable (dossier /", 0), 0u)
      << line;
  EXPECT_NE(line.find("/missing-folder)"), std::string::npos) << line;
  EXPECT_EQ(run.Stderr.substr(line.size()), "\nRuntime error 3 at CreatePeriodTable.\n");
  EXPECT_TRUE(run.Frames.empty()) << "no key was asked for";
  EXPECT_FALSE(run.ReportExists);
}

}  // namespace
}  // namespace poptest
