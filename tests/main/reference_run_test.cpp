// Whole runs with --onu: the line of the UN total in every period that has a
// UN pyramid (checked against popref.csv), nothing past 2100 or for an entry
// the file does not hold, the UN curve of the population graph, and the line
// that names a missing or malformed popref.csv before the file error.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "common/errors.h"
#include "common/number_format.h"
#include "data/country_data.h"
#include "engine/projection.h"
#include "main/profile.h"
#include "support/harness.h"

namespace poptest {
namespace {

using pop::FormatReal;
using pop::Program;

const std::string kHold = "<Polls 1000000>";
const std::string kUnitedStates =
    "<Down><Down><Down><Down><Enter><Right>" + std::string() +
    "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
    "<Down><Enter>";
const std::string kRecentFrance =
    "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Enter>"
    "<Down><Enter>";

// Scenario keys with every default but the duration; with --onu the
// migration question is asked too.
std::string Scenario(Program program, int duration, bool onu = true) {
  const std::string years = std::to_string(duration) + "<Enter>";
  const std::string migrations = onu ? "<Enter>" : "";
  if (program == Program::Popgraph) {
    return years + "<Enter><Enter><Enter><Enter>" + migrations + "<Enter><Enter>";
  }
  return years + "<Enter><Enter>2.1<Enter><Enter>" + migrations + "<Enter>";
}

// The UN total of (entry, year) in popref.csv, summed here from its text.
std::map<int, double> UnTotals(int entry) {
  const std::string file = ReadBytes(AssetsDir() / "popref.csv");
  std::map<int, double> totals;
  std::istringstream lines(file);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    std::string cell;
    std::getline(cells, cell, ',');
    if (std::stoi(cell) != entry) continue;
    std::getline(cells, cell, ',');
    const int year = std::stoi(cell);
    std::getline(cells, cell, ',');
    std::getline(cells, cell, ',');
    while (std::getline(cells, cell, ',')) totals[year] += std::strtod(cell.c_str(), nullptr);
  }
  return totals;
}

// The projection's total of every year, from the table of periods (--csv),
// at full precision.
std::map<int, double> TableTotals(const std::string& table) {
  // The cells of a line; the name of these entries is quoted.
  const auto cellsOf = [](const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        cells.push_back(cell);
        cell.clear();
      } else {
        cell += c;
      }
    }
    cells.push_back(cell);
    return cells;
  };
  std::map<int, double> totals;
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  const std::vector<std::string> header = cellsOf(line);
  const auto column = [&](const char* name) {
    const auto at = std::find(header.begin(), header.end(), name);
    EXPECT_NE(at, header.end()) << name;
    return static_cast<std::size_t>(at - header.begin());
  };
  const std::size_t year = column("annee"), total = column("total");
  while (std::getline(lines, line)) {
    const std::vector<std::string> cells = cellsOf(line);
    totals[std::stoi(cells.at(year))] = std::strtod(cells.at(total).c_str(), nullptr);
  }
  return totals;
}

RunOptions OnuOptions(bool keepGraphics) {
  RunOptions options;
  options.Options.Onu = true;
  options.Options.CsvPath = "periodes.csv";
  options.KeepFiles = {"periodes.csv"};
  options.KeepGraphics = keepGraphics;
  options.Prepare = [](const ScopedRunDir& dir) { dir.CopyUnFiles(); };
  return options;
}

// Pixels of `colour` on the rows of groups 1 to 13, which every period
// repaints out to the chart's edges.
int ChartPixelsOf(const pc::Graphics& screen, Program program, std::uint8_t colour) {
  const bool graph = program == Program::Popgraph;
  const int base = graph ? 478 : 172, height = graph ? 16 : 7;
  int n = 0;
  for (int y = base - 13 * height; y < base; ++y) {
    for (int x = 4; x <= (graph ? 476 : 315); ++x) {
      n += screen.Pixels.at(static_cast<std::size_t>(y * screen.Width + x)) == colour;
    }
  }
  return n;
}

TEST(ReferenceRun, TheUnLineOfEveryPeriodUpTo2100) {
  // The recent data of France, from 2020: 19 periods, the last in 2110.
  const std::map<int, double> un = UnTotals(184);
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(program));
    const bool graph = program == Program::Popgraph;
    const RunResult run = RunScript(program,
                                    "x" + kRecentFrance + (graph ? "<Enter>" : "") +
                                        Scenario(program, 90) + kHold + DeclineEverything(program),
                                    OnuOptions(true));
    ASSERT_EQ(run.Status, 0) << run.Stderr;
    const std::map<int, double> projected = TableTotals(run.Kept.at("periodes.csv"));
    const std::vector<const Frame*> polls = PollFrames(run);
    ASSERT_EQ(polls.size(), 19u);
    for (int k = 0; k < 19; ++k) {
      const int year = 2020 + 5 * k;
      const std::string row = RowText(polls[k]->Text, 2, 1, graph ? 60 : 40);
      if (year > 2100) {
        EXPECT_EQ(row, std::string(graph ? 60 : 40, ' ')) << year;
        EXPECT_EQ(ChartPixelsOf(polls[k]->Screen, program, graph ? 12 : 3), 0)
            << year << ": no outline";
        continue;
      }
      // "ONU <year> :" the total (millions with 3 decimals in popgraph,
      // thousands in popprint), then the gap of the projection in per cent.
      const double total = un.at(year);
      const double gap = (projected.at(year) - total) / total * 100;
      std::string sign = FormatReal(gap, 1, graph ? 2 : 1)[0] == '-' ? "" : "+";
      const std::string expected =
          graph
              ? "ONU " + std::to_string(year) + " avec migr. :" + FormatReal(total / 1000, 10, 3) +
                    " M   PROJ./ONU : " + sign + FormatReal(gap, 1, 2) + " %"
              : "ONU " + std::to_string(year) + " : " + FormatReal(total, 8, 0) + "  proj./ONU " +
                    sign + FormatReal(gap, 1, 1) + " %";
      EXPECT_EQ(row.substr(0, expected.size()), expected) << year;
      EXPECT_EQ(row.find_first_not_of(' ', expected.size()), std::string::npos) << row;
      EXPECT_GT(ChartPixelsOf(polls[k]->Screen, program, graph ? 12 : 3), 40) << year;
    }
  }
}

// The pixels inside the pyramid's frame.
std::vector<std::uint8_t> BoxPixels(const pc::Graphics& screen, Program program) {
  const pop::PixelRect& box = pop::ProfileOf(program).Pyramid.Frame;
  std::vector<std::uint8_t> pixels;
  for (int y = box.Top; y <= box.Bottom; ++y) {
    for (int x = box.Left; x <= box.Right; ++x) {
      pixels.push_back(screen.Pixels.at(static_cast<std::size_t>(y * screen.Width + x)));
    }
  }
  return pixels;
}

TEST(ReferenceRun, TheOutlineLeavesNothingBehind) {
  // The United States from 1990 to 2100 as a real pyramid, whose UN outline
  // grows wider than the box, turned proportional at the pause of 2085; at
  // the end the initial pyramid's overlay and ten more years, past 2100.
  // Beside it the same run proportional from the start, and the first one
  // without the comparison.
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(program));
    const bool graph = program == Program::Popgraph;
    const auto keys = [&](char type, bool onu) {
      const std::string migrations = onu ? "<Enter>" : "";
      const std::string scenario =
          graph ? "110<Enter><Enter><Enter><Enter><Enter>" + migrations + type + "<Enter><Enter>"
                : "110<Enter><Enter><Enter>2.1<Enter><Enter>" + migrations + type + "<Enter>";
      return "x" + kUnitedStates + (graph ? "<Enter>" : "") + scenario + "<Polls 19>x" +
             (graph ? "NNO" : "NNNO") + "pP<Enter>" + kHold + "OO10<Enter>" + kHold +
             DeclineEverything(program);
    };
    const RunResult real = RunScript(program, keys('R', true), OnuOptions(true));
    const RunResult proportional = RunScript(program, keys('P', true), OnuOptions(true));
    RunOptions plainOptions;
    plainOptions.KeepGraphics = true;
    const RunResult plain = RunScript(program, keys('R', false), plainOptions);
    ASSERT_EQ(real.Status, 0) << real.Stderr;
    ASSERT_EQ(proportional.Status, 0) << proportional.Stderr;
    ASSERT_EQ(plain.Status, 0) << plain.Stderr;
    const std::vector<const Frame*> r = PollFrames(real), p = PollFrames(proportional),
                                    none = PollFrames(plain);
    ASSERT_EQ(r.size(), 25u);
    ASSERT_EQ(p.size(), 25u);
    ASSERT_EQ(none.size(), 25u);
    // 2080, a real pyramid: its outline is not the proportional one.
    EXPECT_NE(BoxPixels(r[18]->Screen, program), BoxPixels(p[18]->Screen, program));
    // From the first period after the change: what the proportional run shows.
    for (std::size_t k = 20; k < 25; ++k) {
      EXPECT_EQ(BoxPixels(r[k]->Screen, program), BoxPixels(p[k]->Screen, program)) << 1990 + 5 * k;
    }
    // Past 2100: what the run without the comparison shows.
    for (std::size_t k = 23; k < 25; ++k) {
      EXPECT_EQ(BoxPixels(r[k]->Screen, program), BoxPixels(none[k]->Screen, program))
          << 1990 + 5 * k;
    }
  }
}

TEST(ReferenceRun, TheLineKeepsItsPerCentWhateverTheGap) {
  // The UN's 1990 world against projections from 14.7 % below to a million
  // times above: the line fits its row and ends with the gap and " %".
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    SessionRig rig(program, 1);
    pop::Session& session = *rig.Flow;
    session.Options.Onu = true;
    session.Un.References = pop::ReadReferencePyramids((AssetsDir() / "popref.csv").string(),
                                                       session.Words.ReferenceFile);
    const double un = pop::ReferenceTotal(
        *pop::FindReferencePyramid(session.Un.References, 1, session.Run.Data.StartYear));
    const int decimals = program == Program::Popgraph ? 2 : 1;
    const std::size_t room = static_cast<std::size_t>(session.Profile.Run.LineRight);
    for (const double gap : {-14.7, 0.0, 999.9, 123456.7, 98765432.1, 1.0e8}) {
      session.Run.State.Total = un * (1 + gap / 100);
      const std::string line = pop::ReferenceLine(session);
      SCOPED_TRACE(std::string(pop::ProgramName(program)) + " " + line);
      EXPECT_LE(line.size(), room);
      const double shown = (session.Run.State.Total - un) / un * 100;
      std::string gapText = pop::FormatReal(shown, 1, decimals);
      if (gapText[0] != '-') gapText = "+" + gapText;
      EXPECT_EQ(line.substr(line.size() - gapText.size() - 2), gapText + " %");
      EXPECT_EQ(line.rfind("ONU " + std::to_string(session.Run.Data.StartYear), 0), 0u);
      // The total is whole or not there at all.
      const std::string total = pop::FormatReal(un / (program == Program::Popgraph ? 1000 : 1), 1,
                                                program == Program::Popgraph ? 3 : 0);
      const std::size_t gapAt = line.find("ONU", 4);
      const std::string before = line.substr(0, gapAt);
      EXPECT_TRUE(before.find(total) != std::string::npos ||
                  before.find_first_of("0123456789", 9) == std::string::npos)
          << before;
    }
  }
}

TEST(ReferenceRun, AnEntryThatTheFileDoesNotHoldShowsNoComparison) {
  // The file holds the world only; the run is of East Africa (entry 5).
  std::string file = ReadBytes(AssetsDir() / "popref.csv");
  std::string onlyWorld = file.substr(0, file.find("\n2,") + 1);
  RunOptions options = OnuOptions(true);
  options.Prepare = [&](const ScopedRunDir& dir) {
    dir.CopyUnFiles();
    dir.WriteFile("popref.csv", onlyWorld);
  };
  const RunResult run = RunScript(Program::Popgraph,
                                  "x<Down><Down><Down><Enter><Down><Enter><Enter><Enter>" +
                                      Scenario(Program::Popgraph, 10) + kHold + "NNNN",
                                  options);
  ASSERT_EQ(run.Status, 0) << run.Stderr;
  EXPECT_EQ(ReportPeriods(run.Report),
            (std::vector<std::string>{"1990-1994", "1995-1999", "2000-2004"}));
  EXPECT_NE(ReportBlockPopulation(run.Report, 0).Male.size(), 0u);
  for (const Frame* poll : PollFrames(run)) {
    EXPECT_EQ(RowText(poll->Text, 2, 1, 60), std::string(60, ' '));
    EXPECT_EQ(ChartPixelsOf(poll->Screen, Program::Popgraph, 12), 0);
  }
  // The table has its UN columns, empty.
  const std::string table = run.Kept.at("periodes.csv");
  EXPECT_NE(table.find(",onu_total\n"), std::string::npos);
  EXPECT_NE(table.find(std::string(20, ',') + "\n"), std::string::npos);
}

TEST(ReferenceRun, TheUnTotalsAreASecondCurveOfThePopulationGraph) {
  // The United States with the graphs 4, 5, 3 (population in the top panel).
  const std::map<int, double> un = UnTotals(95);
  ScopedRunDir dir;
  pop::PopulationFile file;
  pop::CountryData data;
  pop::PopulationState state;
  pop::LoadCountryData(file, 95, data);
  pop::StartProjection(data, state, dir.Path());
  const double base = state.InitialTotal;
  const double scale = (base * 6 / 100 - base) / 103;
  const auto y = [&](double total) {
    return 108 - static_cast<int>(pop::RoundHalfEven((base - total) / scale));
  };
  const RunResult run = RunScript(Program::Popgraph,
                                  "x" + kUnitedStates + "O<Down><Down><Down><Enter><Enter>" +
                                      Scenario(Program::Popgraph, 50) + kHold + "NNNN",
                                  OnuOptions(true));
  ASSERT_EQ(run.Status, 0) << run.Stderr;
  const std::vector<const Frame*> polls = PollFrames(run);
  ASSERT_EQ(polls.size(), 11u);
  // After the plot of period k (seen at the next period's key test), the UN
  // curve ends at x = 487 + 14 k at the UN total of 1990 + 5 k, in LightRed.
  for (int k = 1; k <= 10; ++k) {
    const pc::Graphics& screen = polls[k]->Screen;
    const int x = 487 + 14 * k;
    const int at = y(un.at(1990 + 5 * k));
    EXPECT_EQ(screen.Pixels[static_cast<std::size_t>(at * screen.Width + x)], 12) << 1990 + 5 * k;
  }
  // Without --onu the graph has no such curve.
  const RunResult plain = RunScript(Program::Popgraph,
                                    "x" + kUnitedStates + "O<Down><Down><Down><Enter><Enter>" +
                                        Scenario(Program::Popgraph, 50, false) + kHold + "NNNN",
                                    [] {
                                      RunOptions o;
                                      o.KeepGraphics = true;
                                      return o;
                                    }());
  const pc::Graphics& last = PollFrames(plain).back()->Screen;
  int red = 0;
  for (std::size_t i = 0; i < last.Pixels.size(); ++i) red += last.Pixels[i] == 12;
  EXPECT_EQ(red, 0);
}

TEST(ReferenceRun, AMissingOrMalformedFileIsNamedWhenTheFirstCountryIsChosen) {
  const std::string file = ReadBytes(AssetsDir() / "popref.csv");
  std::string cut = file.substr(0, file.find('\n', file.find('\n') + 1) + 1);  // header, 1 row
  std::string bad = file;
  bad.replace(bad.find("1,1995,estimate,M,"), 1, "x");
  const struct Case {
    const char* What;
    std::optional<std::string> Bytes;  // none: no file
    int Code;
    std::string FirstLine;  // after the run directory's path
  } cases[] = {
      {"missing", std::nullopt, pop::FileNotFound,
       "popref.csv : fichier des pyramides de l'ONU illisible (introuvable), nécessaire pour "
       "--onu"},
      {"the men of 1990 missing", cut, pop::BadNumber,
       "popref.csv, ligne 2 : sexe M manquant pour l'entrée 1 en 1990"},
      {"a letter for an entry", bad, pop::BadNumber,
       "popref.csv, ligne 5 : entrée hors de 1..184 : x"},
  };
  for (const Case& c : cases) {
    RunOptions options;
    options.Options.Onu = true;
    std::string folder;
    options.Prepare = [&](const ScopedRunDir& dir) {
      folder = dir.Path().string() + "/";
      if (c.Bytes) dir.WriteFile("popref.csv", *c.Bytes);
    };
    // The file is read when the first country is chosen: the title screen
    // and the menu come first, the report is never begun.
    const RunResult run = RunScript(Program::Popprint, "x<Enter>", options);
    EXPECT_EQ(run.Status, c.Code) << c.What;
    EXPECT_EQ(run.Stderr, folder + c.FirstLine + "\nRuntime error " + std::to_string(c.Code) +
                              " at ReadReferencePyramids.\n")
        << c.What;
    ASSERT_EQ(run.Frames.size(), 2u) << c.What << ": the title screen and the menu";
    EXPECT_NE(RowText(run.Frames[0].Text, 2).find("POPULOKINETOSCOPE"), std::string::npos);
    EXPECT_FALSE(run.ReportExists) << c.What;
  }
}

// The report's values of a period under the UN's answers: the migration
// choice, the step's net migrants and their rate, and the UN's last period
// named as held only once the step that led to the period went past it.
TEST(ReferenceRun, TheReportValuesCarryTheUnAnswersAndTheHeldPeriod) {
  SessionRig rig(Program::Popgraph, 1);
  pop::Session& session = *rig.Flow;
  session.Options.Onu = true;
  session.Run.Plan.MortalityType = pop::Mortality::Un;
  session.Run.Plan.ObjectiveType = pop::Objective::Un;
  session.Run.Plan.MigrationType = pop::Migration::Un;
  session.Run.State.Migrants = -321.25;
  session.Run.Values.NetMigrationRate = -1.5;
  const int start = session.Run.Data.StartYear;
  const struct {
    int Year;      // of the period shown
    int RowYear;   // of the UN's row the last step used (0: none)
    int HeldYear;  // expected
  } cases[] = {
      {start, 0, 0}, {2095, 2090, 0}, {2100, 2095, 0}, {2105, 2095, 2095}, {2500, 2095, 2095},
  };
  for (const auto& c : cases) {
    session.Run.State.Elapsed = static_cast<std::int16_t>(c.Year - start);
    session.Run.State.UnAssumptionsYear = c.RowYear;
    const pop::ReportValues v = pop::CurrentPeriodValues(session).Report;
    EXPECT_EQ(v.HeldUnAssumptionsYear, c.HeldYear) << c.Year;
    EXPECT_EQ(v.MigrationType, pop::Migration::Un);
    EXPECT_EQ(v.MortalityType, pop::Mortality::Un);
    EXPECT_EQ(v.ObjectiveType, pop::Objective::Un);
    EXPECT_EQ(v.Migrants, -321.25);
    EXPECT_EQ(v.NetMigrationRate, -1.5);
  }
}

TEST(ReferenceRun, AWrongAssumptionsFileIsNamedRightAfterThePyramids) {
  // hyponu.csv is read right after popref.csv, from the same folder, with the
  // same bounds and the same kind of line naming the file and its line.
  const std::string file = ReadBytes(AssetsDir() / "hyponu.csv");
  const std::string header = file.substr(0, file.find('\n') + 1);
  const std::string firstRows = file.substr(0, file.find("\n1,2000,") + 1);  // 1990 .. 1995
  const std::string secondRow = firstRows.substr(firstRows.find('\n', header.size()) + 1);
  auto changed = [&](const std::string& from, const std::string& to) {
    std::string text = firstRows;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct Case {
    const char* What;
    std::function<void(const ScopedRunDir&)> Make;  // none: no file
    int Code;
    std::string FirstLine;  // after the run directory's path, or "" for none
  } cases[] = {
      {"missing", nullptr, pop::FileNotFound,
       "hyponu.csv : fichier des hypothèses de l'ONU illisible (introuvable), nécessaire pour "
       "--onu"},
      {"a link into a folder that does not exist",
       [](const ScopedRunDir& dir) {
         std::filesystem::create_symlink("nowhere/hyponu.csv", dir.Path() / "hyponu.csv");
       },
       pop::PathNotFound,
       "hyponu.csv : fichier des hypothèses de l'ONU illisible (introuvable), nécessaire pour "
       "--onu"},
      {"a directory",
       [](const ScopedRunDir& dir) {
         std::filesystem::create_directory(dir.Path() / "hyponu.csv");
       },
       pop::AccessDenied, "hyponu.csv : lecture impossible, nécessaire pour --onu"},
      {"a pipe",
       [](const ScopedRunDir& dir) {
         ASSERT_EQ(mkfifo((dir.Path() / "hyponu.csv").c_str(), 0644), 0);
       },
       pop::AccessDenied,
       "hyponu.csv : fichier des hypothèses de l'ONU illisible (accès refusé), nécessaire pour "
       "--onu"},
      {"empty", [](const ScopedRunDir& dir) { dir.WriteFile("hyponu.csv", ""); }, pop::ReadPastEnd,
       "hyponu.csv : fichier vide, nécessaire pour --onu"},
      {"endless",
       [](const ScopedRunDir& dir) {
         std::filesystem::create_symlink("/dev/zero", dir.Path() / "hyponu.csv");
       },
       pop::BadNumber, "hyponu.csv, ligne 1 : ligne trop longue"},
      {"a line of 1 MB",
       [&](const ScopedRunDir& dir) {
         dir.WriteFile("hyponu.csv", header + "1," + std::string(std::size_t{1} << 20, '7') + "\n");
       },
       pop::BadNumber, "hyponu.csv, ligne 2 : ligne trop longue"},
      {"a field past the token bound",
       [&](const ScopedRunDir& dir) {
         dir.WriteFile("hyponu.csv", changed(",0.000,", "," + std::string(5000, '0') + ","));
       },
       pop::BadNumber, "hyponu.csv, ligne 2 : champ trop long"},
      {"a NUL byte",
       [&](const ScopedRunDir& dir) {
         dir.WriteFile("hyponu.csv", changed("64.30", std::string("64.3\0", 5)));
       },
       pop::BadNumber, "hyponu.csv, ligne 2 : caractère nul"},
      {"popref.csv's header instead",
       [&](const ScopedRunDir& dir) {
         const std::string popref = ReadBytes(AssetsDir() / "popref.csv");
         dir.WriteFile("hyponu.csv",
                       popref.substr(0, popref.find('\n') + 1) + firstRows.substr(header.size()));
       },
       pop::BadNumber, "hyponu.csv, ligne 1 : en-tête attendu : entry,year,source,tfr,e0,...,mm18"},
      {"a field missing",
       [&](const ScopedRunDir& dir) { dir.WriteFile("hyponu.csv", changed(",0.000\n", "\n")); },
       pop::BadNumber, "hyponu.csv, ligne 2 : 89 champs attendus, 88 lus"},
      {"a survival above 1",
       [&](const ScopedRunDir& dir) {
         dir.WriteFile("hyponu.csv", changed("0.928412", "1.928412"));
       },
       pop::BadNumber, "hyponu.csv, ligne 2 : colonne sf01 : nombre de 0 à 1 attendu, lu 1.928412"},
      {"migrants in exponent form",
       [&](const ScopedRunDir& dir) { dir.WriteFile("hyponu.csv", changed(",0.000,", ",0e0,")); },
       pop::BadNumber, "hyponu.csv, ligne 2 : colonne mf01 : nombre attendu, lu 0e0"},
      {"a row twice",
       [&](const ScopedRunDir& dir) { dir.WriteFile("hyponu.csv", firstRows + secondRow); },
       pop::BadNumber, "hyponu.csv, ligne 4 : entrée 1 en 1995 déjà lue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    RunOptions options;
    options.Options.Onu = true;
    std::string folder;
    options.Prepare = [&](const ScopedRunDir& dir) {
      folder = dir.Path().string() + "/";
      std::filesystem::copy_file(AssetsDir() / "popref.csv", dir.Path() / "popref.csv");
      if (c.Make) c.Make(dir);
    };
    const RunResult run = RunScript(Program::Popprint, "x<Enter>", options);
    EXPECT_EQ(run.Status, c.Code);
    EXPECT_EQ(run.Stderr, folder + c.FirstLine + "\nRuntime error " + std::to_string(c.Code) +
                              " at ReadUnAssumptions.\n");
    ASSERT_EQ(run.Frames.size(), 2u) << "the title screen and the menu";
    EXPECT_FALSE(run.ReportExists);
  }
}

TEST(ReferenceRun, TheAssumptionsAreReadOnlyWithTheComparison) {
  // Without --onu neither UN file is looked for: a run without them goes on.
  RunOptions options;
  options.Prepare = [](const ScopedRunDir& dir) {
    std::filesystem::create_directory(dir.Path() / "hyponu.csv");  // unreadable, were it read
  };
  options.MayRunOut = true;
  const RunResult run = RunScript(Program::Popprint, "x<Enter>", options);
  EXPECT_EQ(run.Stderr, "");
  EXPECT_TRUE(run.Exhausted) << "the program went on to the scenario";
}

TEST(ReferenceRun, WithTheUnsThreeAnswersTheRunFollowsTheUn) {
  // France from 2020 with the UN's mortality, fertility and migrations: every
  // period up to 2100 stays within a few tenths of a per cent of the UN's
  // total (its own rules without migration end 27 % below), the table names
  // the three answers, and past 2100 row 2 says that the UN's last period is
  // held.
  const std::map<int, double> un = UnTotals(184);
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(program));
    const bool graph = program == Program::Popgraph;
    const std::string& answers = RoadOf(program).UnScenario;  // its first key: the duration
    const RunResult run = RunScript(program,
                                    "x" + kRecentFrance + (graph ? "<Enter>" : "") + "90" +
                                        answers + kHold + DeclineEverything(program),
                                    OnuOptions(true));
    ASSERT_EQ(run.Status, 0) << run.Stderr;
    const std::string& table = run.Kept.at("periodes.csv");
    const std::map<int, double> projected = TableTotals(table);
    ASSERT_EQ(projected.size(), 19u);
    for (int year = 2025; year <= 2100; year += 5) {
      const double gap = (projected.at(year) - un.at(year)) / un.at(year) * 100;
      EXPECT_LT(std::abs(gap), 0.7) << year;
    }
    EXPECT_NE(table.find(",O,,,O,,,,O,"), std::string::npos) << "mortalite, objectif, migrations";
    const std::vector<const Frame*> polls = PollFrames(run);
    ASSERT_EQ(polls.size(), 19u);
    EXPECT_EQ(RowText(polls[16]->Text, 2, 1, 40).find("2095-2100"), std::string::npos) << 2100;
    EXPECT_NE(RowText(polls[17]->Text, 2, 1, 40).find("2095-2100"), std::string::npos) << 2105;
  }
}

}  // namespace
}  // namespace poptest
