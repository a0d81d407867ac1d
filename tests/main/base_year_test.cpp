// Projecting from 2020 (--base 2020): the four data files of the 2020
// sub-folder read instead of those of the run directory, the years of the
// record's own start, the report where it always is.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/errors.h"
#include "common/number_format.h"
#include "data/country_data.h"
#include "support/harness.h"

namespace poptest {
namespace {

namespace fs = std::filesystem;
using pop::Program;

const char* const kDataFiles[] = {"codonufr.dat", "poponu90.dat", "mlt100.f", "mlt100.m"};

RunOptions From2020() {
  RunOptions options;
  options.Options.Base = pop::BaseYear::From2020;
  options.Prepare = [](const ScopedRunDir& dir) {
    fs::create_directory(dir.Path() / "2020");
    for (const char* name : kDataFiles) {
      fs::copy_file(AssetsDir() / "2020" / name, dir.Path() / "2020" / name);
    }
  };
  return options;
}

// The men's and women's totals of the report's block `block` (0-based).
std::pair<std::string, std::string> BlockTotals(const std::string& report, int block) {
  std::size_t at = 0;
  for (int b = 0; b <= block; ++b) at = report.find("TOTAL : ", at) + 1;
  std::istringstream words(report.substr(at + 7, report.find('\n', at) - at - 7));
  std::pair<std::string, std::string> totals;
  words >> totals.first >> totals.second;
  return totals;
}

TEST(BaseYear, ARunFrom2020StartsFromTheRecordOf2020) {
  // The world (entry 1) in both programs, and the 2020 set's entry 184,
  // which holds France of 1990.
  const struct Case {
    Program Which;
    int Entry;
    int FirstYear;
  } cases[] = {{Program::Popgraph, 1, 2020},
               {Program::Popprint, 1, 2020},
               {Program::Popgraph, 184, 1990},
               {Program::Popprint, 184, 1990}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(pop::ProgramName(c.Which)) + " " + std::to_string(c.Entry));
    const Road& road = RoadOf(c.Which);
    // The report as it stands at the second period's pause check: its first
    // block written (popprint keeps only the last one at the end).
    std::string firstReport;
    RunOptions options = From2020();
    options.OnPoll = [&](int poll, const ScopedRunDir& dir) {
      if (poll == 1) firstReport = dir.ReadFile("fichout.dat");
    };
    const RunResult run = RunScript(
        c.Which,
        (c.Entry == 1 ? road.ToCountry1 : road.ToCountry184) + road.Scenario + road.EndOfRun,
        options);
    ASSERT_EQ(run.Status, 0) << run.Stderr;
    // The record as the 2020 file holds it, read here through its own path.
    pop::PopulationFile file;
    file.Path = (AssetsDir() / "2020" / "poponu90.dat").string();
    pop::CountryData data;
    pop::LoadCountryData(file, c.Entry, data);
    pop::ClosePopulationFile(file);
    ASSERT_EQ(data.StartYear, c.FirstYear);
    double men = 0, women = 0;
    for (int g = 1; g <= pop::AgeGroupCount; ++g) {
      men = men + data.Population.Male[g];
      women = women + data.Population.Female[g];
    }
    EXPECT_EQ(ReportPeriods(firstReport).front(),
              std::to_string(c.FirstYear) + "-" + std::to_string(c.FirstYear + 4));
    EXPECT_EQ(BlockTotals(firstReport, 0),
              std::make_pair(pop::FormatReal(men, 1, 0), pop::FormatReal(women, 1, 0)));
    // The years on the run's screen, period after period, from the record's.
    const std::vector<const Frame*> polls = PollFrames(run);
    ASSERT_GT(polls.size(), 2u);
    const int yearRow = c.Which == Program::Popgraph ? 7 : 23;
    for (std::size_t k = 0; k < polls.size(); ++k) {
      const std::string row = RowText(polls[k]->Text, yearRow);
      EXPECT_NE(row.find(std::to_string(c.FirstYear + 5 * static_cast<int>(k))), std::string::npos)
          << row;
    }
  }
}

// The 2020 folder is a folder on the way to the data files: 3, not the 2 of
// a missing file.
TEST(BaseYear, AMissing2020FolderIsAMissingFolderOnTheWay) {
  RunOptions options;
  options.Options.Base = pop::BaseYear::From2020;
  const Road& road = RoadOf(Program::Popgraph);
  const RunResult run =
      RunScript(Program::Popgraph, road.ToCountry1 + road.Scenario + road.EndOfRun, options);
  EXPECT_EQ(run.Status, pop::PathNotFound);
  // The line before the runtime error's names the file and the folder looked in.
  EXPECT_EQ(run.Stderr.rfind("codonufr.dat : un dossier du chemin est introuvable (dossier /", 0),
            0u)
      << run.Stderr;
  EXPECT_NE(run.Stderr.find("/2020)\nRuntime error 3 at ReadCatalogue.\n"), std::string::npos)
      << run.Stderr;
}

}  // namespace
}  // namespace poptest
