#include "report/report.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "data/catalogue.h"
#include "data/country_data.h"
#include "engine/projection.h"
#include "main/profile.h"
#include "report/file_writes.h"
#include "support/golden.h"
#include "support/harness.h"
#include "support/run_dir.h"

namespace {

using pop::Language;

const pop::ReportLayout& Layout(pop::Program program) {
  return pop::ProfileOf(program).Report;
}

using poptest::ScopedRunDir;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos;
       end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "the block does not end with CR LF";
  return lines;
}

pop::ReportValues SampleValues() {
  pop::ReportValues v;
  v.CountryName = " France";
  v.MortalityType = pop::Mortality::Constant;
  v.ObjectiveType = pop::Objective::Fertility;
  v.StartYear = 1990;
  v.Elapsed = 5;
  v.ObjectiveTransitionYears = 20;
  v.MortalityTransitionYears = 25;
  v.FemaleLifeExpectancy0 = 80.98;
  v.MaleLifeExpectancy0 = 72.75;
  v.Under20Share = 0.26789;
  v.Over65Share = 0.14049;
  v.Fertility = 1.125;  // an exact binary half: 1.13
  v.GrowthRate = 0.004675;
  v.GeneralFertilityRate = 49.55;  // 49.549999...: 49.5
  v.BirthRate = 13.35;             // 13.3499999... in binary: 13.3
  v.DeathRate = 8.65;
  for (int i = 1; i <= 18; ++i) {
    v.Male[i] = 1000 + i;
    v.Female[i] = 2000 + i;
  }
  v.Male[1] = 2.5;  // an exact half goes to the larger whole thousand
  v.Male[2] = 3.5;
  v.Female[1] = 1999.4999;
  v.Total = 55123.5;
  return v;
}

TEST(ReportBlockTest, PopgraphLayout) {
  const std::vector<std::string> lines =
      SplitLines(pop::FormatReportBlock(Layout(pop::Program::Popgraph), SampleValues()));
  ASSERT_EQ(lines.size(), 41u);
  const std::vector<std::pair<int, std::string>> expected = {
      {1, std::string(78, '-')},
      {2, ""},
      {3, "PAYS : France"},
      {5, "OPTIONS : SNR CONSTANT APRES 20 ANNEES"},
      {6, "           MORTALITE CSTE"},
      {7, ""},
      {8, ""},
      {9, "PERIODE :1995-1999"},
      {10, std::string(40, '-')},
      {11, " AGE           HOMMES           FEMMES"},
      {12, ""},
      {13, "  0-4                3             1999"},
      {14, "  5-9                4             2002"},
      {15, "10-14             1003             2003"},
      {29, "80-84             1017             2017"},
      {30, "85 &+             1018             2018"},
      {31, "TOTAL :          16174            36169"},
      {32, ""},
      {33, "POPUL. TOTALE (milliers):   55124"},
      {34, "% < 20 ans : 26.8        % > 65 ans : 14.0"},
      {35, "ESP. VIE M : 72.8        ESP. VIE F : 81.0"},
      {36, ""},
      {37, "TX BRUT MORTALITE (p.1000): 8.7"},
      {38, "TX BRUT NATALITE  (p.1000): 13.3"},
      {39, "TX D'ACCROISSEMENT (%): 0.47"},
      {40, "TX GLOBAL DE FECONDITE (p.1000): 49.5"},
      {41, "SOMME DES NAISSANCES REDUITES : 1.13"},
  };
  for (const auto& [line, text] : expected) EXPECT_EQ(lines[line - 1], text) << "line " << line;
}

TEST(ReportBlockTest, PopprintLayout) {
  const std::vector<std::string> lines =
      SplitLines(pop::FormatReportBlock(Layout(pop::Program::Popprint), SampleValues()));
  ASSERT_EQ(lines.size(), 43u);
  const std::vector<std::pair<int, std::string>> expected = {
      {1, ""},
      {2, ""},
      {3, "pays : France"},
      {4, ""},
      {5, "OPTIONS : SNR CONSTANT APRES 20ANNEES."},
      {6, "          MORTALITE CSTE"},
      {7, ""},
      {8, std::string(80, '-')},
      {9, ""},
      {10, ""},
      {11, "PERIODE :1995-1999"},
      {12, std::string(28, '-')},
      {13, "AGE          HOMMES              FEMMES"},
      {14, ""},
      {15, "0-4                3             1999"},
      {16, "5-9                4             2002"},
      {32, "85 et +             1018             2018"},
      {33, " TOTAL :               16174             36169"},
      {34, ""},
      {35, "POPULATION TOTALE :   55124"},
      {36, "% < 20 ans : 26.8        % > 65 ans : 14.0"},
      {37, "ESP. VIE M : 72.8        ESP. VIE F : 81.0"},
      {38, ""},
      {39, "TX BRUT MORTALITE : 8.7"},
      {40, "TX BRUT NATALITE : 13.3"},
      {41, "TX D'ACCROISSEMENT : 0.5"},
      {42, "TX GLOBAL DE FECONDITE : 49.5"},
      {43, "SOMME DES NAISSANCES REDUITES : 1.13"},
  };
  for (const auto& [line, text] : expected) EXPECT_EQ(lines[line - 1], text) << "line " << line;
}

TEST(ReportBlockTest, OptionsNameAndNegativeRates) {
  pop::ReportValues v = SampleValues();
  v.MortalityType = pop::Mortality::Variable;
  v.ObjectiveType = pop::Objective::GrowthRate;
  v.MortalityTransitionYears = 25;
  v.ObjectiveTransitionYears = 30;
  v.GrowthRate = -0.005;
  v.DeathRate = -0.04;
  v.CountryName = "X" + std::string(43, 'a') + "bcd";  // 47 characters
  const std::vector<std::string> graph =
      SplitLines(pop::FormatReportBlock(Layout(pop::Program::Popgraph), v));
  EXPECT_EQ(graph[2], "PAYS : " + std::string(43, 'a'));
  EXPECT_EQ(graph[4], "OPTIONS : TX ACC. CONSTANT APRES 30 ANNEES");
  EXPECT_EQ(graph[5], "           MORTALITE VAR. CONSTANTE APRES 25 ANNEES.");
  EXPECT_EQ(graph[36], "TX BRUT MORTALITE (p.1000): -0.0");
  EXPECT_EQ(graph[38], "TX D'ACCROISSEMENT (%): -0.50");
  const std::vector<std::string> print =
      SplitLines(pop::FormatReportBlock(Layout(pop::Program::Popprint), v));
  EXPECT_EQ(print[2], "pays : " + std::string(43, 'a'));
  EXPECT_EQ(print[4], "OPTIONS : TX ACC. CONSTANT APRES 30ANNEES.");
  EXPECT_EQ(print[5], "          MORTALITE VAR. CONSTANTE APRES 25ANNEES.");
  EXPECT_EQ(print[40], "TX D'ACCROISSEMENT : -0.5");

  v.CountryName = "";
  EXPECT_EQ(SplitLines(pop::FormatReportBlock(Layout(pop::Program::Popgraph), v))[2], "PAYS : ");
  v.CountryName = "\x90";
  EXPECT_EQ(SplitLines(pop::FormatReportBlock(Layout(pop::Program::Popgraph), v))[2], "PAYS : ");
  v.CountryName = " \x90gypte";  // code page 437 bytes are written as they are
  EXPECT_EQ(SplitLines(pop::FormatReportBlock(Layout(pop::Program::Popprint), v))[2],
            "pays : \x90gypte");
}

// The UN's answers: each one named on the options' lines, all those taken on
// the line after them (with the years held past the file's end), and the
// migration's line after the growth rate's, in both programs and languages.
TEST(ReportBlockTest, TheUnAnswersAreNamedAndTheMigrationHasItsLine) {
  using pop::Migration;
  using pop::Mortality;
  using pop::Objective;
  const pop::ReportLayout& graphEn =
      pop::ProfileOf(pop::Program::Popgraph, Language::English).Report;
  const pop::ReportLayout& printEn =
      pop::ProfileOf(pop::Program::Popprint, Language::English).Report;
  const struct {
    const pop::ReportLayout* Layout;
    Mortality MortalityType;
    Objective ObjectiveType;
    Migration MigrationType;
    int Held;
    const char *OptionsLine, *MortalityLine, *Assumptions;
    int GrowthLine;             // the growth rate's line, the migration's after it
    const char* MigrationLine;  // null: none, the next line is the general fertility rate's
  } cases[] = {
      {&Layout(pop::Program::Popgraph), Mortality::Un, Objective::Un, Migration::Un, 2095,
       "OPTIONS : FECONDITE DE L'ONU", "           MORTALITE DE L'ONU",
       "HYPOTHESES ONU : FECONDITE, MORTALITE, MIGRATIONS (CELLES DE 2095-2100)", 39,
       "SOLDE MIGRATOIRE (milliers):   -1235   TX MIGRATION NETTE (p.1000): 2.3"},
      {&Layout(pop::Program::Popgraph), Mortality::Un, Objective::Un, Migration::Un, 0,
       "OPTIONS : FECONDITE DE L'ONU", "           MORTALITE DE L'ONU",
       "HYPOTHESES ONU : FECONDITE, MORTALITE, MIGRATIONS", 39,
       "SOLDE MIGRATOIRE (milliers):   -1235   TX MIGRATION NETTE (p.1000): 2.3"},
      {&Layout(pop::Program::Popgraph), Mortality::Constant, Objective::Fertility, Migration::Un, 0,
       "OPTIONS : SNR CONSTANT APRES 20 ANNEES", "           MORTALITE CSTE",
       "HYPOTHESES ONU : MIGRATIONS", 39,
       "SOLDE MIGRATOIRE (milliers):   -1235   TX MIGRATION NETTE (p.1000): 2.3"},
      {&Layout(pop::Program::Popgraph), Mortality::Un, Objective::GrowthRate, Migration::None, 2095,
       "OPTIONS : TX ACC. CONSTANT APRES 20 ANNEES", "           MORTALITE DE L'ONU",
       "HYPOTHESES ONU : MORTALITE (CELLES DE 2095-2100)", 39, nullptr},
      {&Layout(pop::Program::Popgraph), Mortality::Variable, Objective::Un, Migration::None, 0,
       "OPTIONS : FECONDITE DE L'ONU", "           MORTALITE VAR. CONSTANTE APRES 25 ANNEES.",
       "HYPOTHESES ONU : FECONDITE", 39, nullptr},
      {&Layout(pop::Program::Popprint), Mortality::Un, Objective::Un, Migration::Un, 2095,
       "OPTIONS : FECONDITE DE L'ONU", "          MORTALITE DE L'ONU",
       "HYPOTHESES ONU : FECONDITE, MORTALITE, MIGRATIONS (CELLES DE 2095-2100)", 41,
       "SOLDE MIGRATOIRE :   -1235   TX MIGRATION NETTE : 2.3"},
      {&Layout(pop::Program::Popprint), Mortality::Variable, Objective::Fertility, Migration::Un, 0,
       "OPTIONS : SNR CONSTANT APRES 20ANNEES.",
       "          MORTALITE VAR. CONSTANTE APRES 25ANNEES.", "HYPOTHESES ONU : MIGRATIONS", 41,
       "SOLDE MIGRATOIRE :   -1235   TX MIGRATION NETTE : 2.3"},
      {&graphEn, Mortality::Un, Objective::Un, Migration::Un, 2095, "OPTIONS : UN FERTILITY",
       "           UN MORTALITY",
       "UN ASSUMPTIONS : FERTILITY, MORTALITY, MIGRATION (HELD AT 2095-2100)", 39,
       "NET MIGRANTS (thousands):   -1235 NET MIGRATION RATE (per 1000): 2.3"},
      {&printEn, Mortality::Constant, Objective::Un, Migration::Un, 0, "OPTIONS : UN FERTILITY",
       "          MORTALITY CONST", "UN ASSUMPTIONS : FERTILITY, MIGRATION", 41,
       "NET MIGRANTS :   -1235   NET MIGRATION RATE : 2.3"},
  };
  for (const auto& c : cases) {
    pop::ReportValues v = SampleValues();
    v.MortalityType = c.MortalityType;
    v.ObjectiveType = c.ObjectiveType;
    v.MigrationType = c.MigrationType;
    v.HeldUnAssumptionsYear = c.Held;
    v.Migrants = -1234.5;       // an exact half: away from zero
    v.NetMigrationRate = 2.25;  // likewise
    const std::vector<std::string> lines = SplitLines(pop::FormatReportBlock(*c.Layout, v));
    SCOPED_TRACE(c.Assumptions);
    const std::size_t plain = c.Layout->FileUse == pop::ReportFileUse::KeptOpenDuringRun ? 41 : 43;
    ASSERT_EQ(lines.size(), plain + (c.MigrationLine != nullptr ? 1 : 0));
    EXPECT_EQ(lines[4], c.OptionsLine);
    EXPECT_EQ(lines[5], c.MortalityLine);
    EXPECT_EQ(lines[6], c.Assumptions);
    // The lines after the options stay where they are.
    EXPECT_EQ(lines[7], c.Layout->LinesBeforePeriod[0]);
    EXPECT_EQ(lines[static_cast<std::size_t>(c.GrowthLine) - 1].rfind(c.Layout->GrowthRateLabel, 0),
              0u);
    const std::string& next = lines[static_cast<std::size_t>(c.GrowthLine)];
    if (c.MigrationLine != nullptr) {
      EXPECT_EQ(next, c.MigrationLine);
    } else {
      EXPECT_EQ(next.rfind(c.Layout->GeneralFertilityLabel, 0), 0u) << next;
    }
    EXPECT_EQ(lines.back().rfind(c.Layout->FertilitySumLabel, 0), 0u);
  }
  // Groups made negative by emigration are written as any number.
  pop::ReportValues v = SampleValues();
  v.MigrationType = Migration::Un;
  v.Male[18] = -4.3;
  v.Female[18] = -0.4;
  const std::vector<std::string> lines =
      SplitLines(pop::FormatReportBlock(Layout(pop::Program::Popgraph), v));
  EXPECT_EQ(lines[29], "85 &+               -4               -0");
}

// One kept text through a sequence of blocks whose constant lines change
// (entry, kinds, transitions, layout, a layout's own text) gives at each step
// the block made from nothing.
TEST(ReportBlockTest, KeptLinesAreMadeAgainWhenWhatTheyComeFromChanges) {
  pop::ReportBlockText kept;
  pop::ReportLayout edited = Layout(pop::Program::Popgraph);
  edited.LinesBeforePeriod.back() += " (2)";
  edited.LastAgeLabel = "85+";
  struct Step {
    const pop::ReportLayout* Layout;
    void (*Change)(pop::ReportValues&);
  };
  const Step steps[] = {
      {&Layout(pop::Program::Popgraph), [](pop::ReportValues&) {}},
      {&Layout(pop::Program::Popgraph), [](pop::ReportValues& v) { v.Elapsed = 5; }},
      {&Layout(pop::Program::Popgraph), [](pop::ReportValues& v) { v.CountryName = " Chili"; }},
      {&Layout(pop::Program::Popgraph),
       [](pop::ReportValues& v) { v.MortalityType = pop::Mortality::Variable; }},
      {&Layout(pop::Program::Popgraph),
       [](pop::ReportValues& v) { v.MortalityTransitionYears = 40; }},
      {&Layout(pop::Program::Popgraph),
       [](pop::ReportValues& v) { v.ObjectiveType = pop::Objective::GrowthRate; }},
      {&Layout(pop::Program::Popgraph),
       [](pop::ReportValues& v) { v.ObjectiveTransitionYears = 15; }},
      {&Layout(pop::Program::Popgraph),
       [](pop::ReportValues& v) { v.MigrationType = pop::Migration::Un; }},
      {&Layout(pop::Program::Popgraph),
       [](pop::ReportValues& v) { v.MortalityType = pop::Mortality::Un; }},
      {&Layout(pop::Program::Popgraph),
       [](pop::ReportValues& v) { v.ObjectiveType = pop::Objective::Un; }},
      {&Layout(pop::Program::Popgraph),
       [](pop::ReportValues& v) { v.HeldUnAssumptionsYear = 2095; }},
      {&Layout(pop::Program::Popgraph), [](pop::ReportValues& v) { v.Migrants = 12.5; }},
      {&Layout(pop::Program::Popgraph),
       [](pop::ReportValues& v) { v.HeldUnAssumptionsYear = 2090; }},
      {&Layout(pop::Program::Popprint), [](pop::ReportValues&) {}},
      {&edited, [](pop::ReportValues&) {}},
      {&Layout(pop::Program::Popgraph), [](pop::ReportValues& v) { v.Male[3] = 0.5; }},
  };
  pop::ReportValues v = SampleValues();
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    steps[i].Change(v);
    EXPECT_EQ(pop::FormatReportBlock(*steps[i].Layout, v, kept),
              pop::FormatReportBlock(*steps[i].Layout, v))
        << "step " << i;
  }
}

int ErrorCodeOf(void (*operation)()) {
  try {
    operation();
  } catch (const pop::FileError& error) {
    return error.Code;
  }
  return 0;
}

TEST(ReportFileTest, PopgraphAppendsAndFlushesEveryBlock) {
  ScopedRunDir dir(false);
  dir.WriteFile("fichout.dat", "old contents");
  pop::ReportFile file;
  pop::CreateReport(file);
  EXPECT_EQ(dir.ReadFile("fichout.dat"), "");
  pop::ReportValues v = SampleValues();
  const std::string first = pop::FormatReportBlock(Layout(pop::Program::Popgraph), v);
  pop::WriteReportBlock(Layout(pop::Program::Popgraph), file, v);
  EXPECT_EQ(dir.ReadFile("fichout.dat"), first);  // on disk while still open
  v.Elapsed = 10;
  pop::WriteReportBlock(Layout(pop::Program::Popgraph), file, v);
  EXPECT_EQ(dir.ReadFile("fichout.dat"),
            first + pop::FormatReportBlock(Layout(pop::Program::Popgraph), v));
  pop::CloseReport(file);
  EXPECT_EQ(file.Handle, -1);
  pop::CloseReport(file);  // a second close does nothing
  EXPECT_EQ(ErrorCodeOf([] {
              pop::ReportFile closed;
              pop::WriteReportBlock(Layout(pop::Program::Popgraph), closed, SampleValues());
            }),
            pop::FileNotOpen);
}

TEST(ReportFileTest, PopprintKeepsOnlyTheLastBlock) {
  ScopedRunDir dir(false);
  pop::ReportFile file;
  pop::ReportValues v = SampleValues();
  pop::WriteReportBlock(Layout(pop::Program::Popprint), file, v);
  EXPECT_EQ(file.Handle, -1);
  v.Elapsed = 50;
  pop::WriteReportBlock(Layout(pop::Program::Popprint), file, v);
  EXPECT_EQ(dir.ReadFile("fichout.dat"), pop::FormatReportBlock(Layout(pop::Program::Popprint), v));
}

// popprint replaces the report through a temporary file: what a user sees
// of the report's name, its links and its permissions stays as it was.
TEST(ReportFileTest, PopprintReplacementKeepsLinksPermissionsAndNoTemporaryFile) {
  namespace fs = std::filesystem;
  ScopedRunDir dir(false);
  const pop::ReportValues v = SampleValues();
  const std::string block = pop::FormatReportBlock(Layout(pop::Program::Popprint), v);
  const auto names = [&](const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  pop::ReportFile file;
  {
    SCOPED_TRACE("a link to a file in another folder");
    fs::create_directory(dir.Path() / "elsewhere");
    dir.WriteFile("elsewhere/kept.dat", "older report");
    fs::permissions(dir.Path() / "elsewhere/kept.dat",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("elsewhere/kept.dat", dir.Path() / "fichout.dat");
    pop::WriteReportBlock(Layout(pop::Program::Popprint), file, v);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "fichout.dat"));
    EXPECT_EQ(dir.ReadFile("elsewhere/kept.dat"), block);
    EXPECT_EQ(fs::status(dir.Path() / "elsewhere/kept.dat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(dir.Path() / "elsewhere"), std::vector<std::string>{"kept.dat"});
    fs::remove(dir.Path() / "fichout.dat");
  }
  {
    SCOPED_TRACE("a file with a second name");
    dir.WriteFile("fichout.dat", "older report");
    fs::create_hard_link(dir.Path() / "fichout.dat", dir.Path() / "second.dat");
    pop::WriteReportBlock(Layout(pop::Program::Popprint), file, v);
    EXPECT_EQ(dir.ReadFile("second.dat"), block);
    fs::remove(dir.Path() / "second.dat");
  }
  {
    SCOPED_TRACE("a dangling link");
    fs::remove(dir.Path() / "fichout.dat");
    fs::create_symlink("elsewhere/new.dat", dir.Path() / "fichout.dat");
    pop::WriteReportBlock(Layout(pop::Program::Popprint), file, v);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "fichout.dat"));
    EXPECT_EQ(dir.ReadFile("elsewhere/new.dat"), block);
  }
  EXPECT_EQ(names(dir.Path()), (std::vector<std::string>{"elsewhere", "fichout.dat"}));
}

TEST(ReportFileTest, WriteAndCreateFailures) {
  // a full disk: the block cannot be written (popgraph notices at the flush,
  // popprint at the flush or the close)
  EXPECT_EQ(ErrorCodeOf([] {
              pop::ReportFile file;
              file.Path = "/dev/full";
              pop::CreateReport(file);
              pop::WriteReportBlock(Layout(pop::Program::Popgraph), file, SampleValues());
            }),
            pop::WriteFailed);
  EXPECT_EQ(ErrorCodeOf([] {
              pop::ReportFile file;
              file.Path = "/dev/full";
              pop::WriteReportBlock(Layout(pop::Program::Popprint), file, SampleValues());
            }),
            pop::WriteFailed);
  ScopedRunDir dir(false);
  std::filesystem::create_directory(dir.Path() / "fichout.dat");
  EXPECT_EQ(ErrorCodeOf([] {
              pop::ReportFile file;
              pop::CreateReport(file);
            }),
            pop::AccessDenied);
  EXPECT_EQ(ErrorCodeOf([] {
              pop::ReportFile file;
              pop::WriteReportBlock(Layout(pop::Program::Popprint), file, SampleValues());
            }),
            pop::AccessDenied);
  EXPECT_EQ(ErrorCodeOf([] {
              pop::ReportFile file;
              file.Path = "no-such-dir/fichout.dat";
              pop::CreateReport(file);
            }),
            pop::PathNotFound);
}

// A copy of `from` with its bytes and its extended attributes: another file
// that bears whatever marks the first one bore.
void CopyWithAttributes(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::copy_file(from, to);
  std::string names(4096, '\0');
  const ssize_t length = listxattr(from.c_str(), names.data(), names.size());
  ASSERT_GE(length, 0) << std::strerror(errno);
  names.resize(static_cast<std::size_t>(length));
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const std::string name = names.c_str() + at;
    std::string value(4096, '\0');
    const ssize_t size = getxattr(from.c_str(), name.c_str(), value.data(), value.size());
    ASSERT_GE(size, 0) << name;
    ASSERT_EQ(setxattr(to.c_str(), name.c_str(), value.data(), static_cast<std::size_t>(size), 0),
              0)
        << name;
  }
}

// A report of popgraph's blocks, the periods of one run (the country's
// name as given), with where each block ends.
struct BlocksFixture {
  std::string Text;
  std::vector<std::size_t> Ends;
};

BlocksFixture PopgraphBlocks(int count, const std::string& countryName = " France") {
  BlocksFixture blocks;
  pop::ReportBlockText kept;
  pop::ReportValues v = SampleValues();
  v.CountryName = countryName;
  for (int k = 0; k < count; ++k) {
    v.Elapsed = static_cast<std::int16_t>(5 * k);
    v.Total += 1234.5 * k;
    blocks.Text += pop::FormatReportBlock(Layout(pop::Program::Popgraph), v, kept);
    blocks.Ends.push_back(blocks.Text.size());
  }
  return blocks;
}

// The end of the last whole block at or before `length`.
std::size_t LastEndBefore(const BlocksFixture& blocks, std::size_t length) {
  std::size_t end = 0;
  for (const std::size_t e : blocks.Ends) {
    if (e <= length) end = e;
  }
  return end;
}

// A kill during the append of a block cuts it at a page of the file: what
// ends so is cut back to the last whole block, and nothing else is.
TEST(ReportFileTest, AReportCutInsideABlockIsFoundByItsBlocks) {
  const pop::ReportLayout& layout = Layout(pop::Program::Popgraph);
  const BlocksFixture blocks = PopgraphBlocks(12);
  ASSERT_GT(blocks.Text.size(), 3u * 4096);
  for (const std::size_t cut : {std::size_t{4096}, std::size_t{8192}, std::size_t{12288}}) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    ASSERT_EQ(std::count(blocks.Ends.begin(), blocks.Ends.end(), cut), 0) << "a whole block";
    EXPECT_EQ(pop::TornReportEnd(layout, std::string_view(blocks.Text).substr(0, cut)),
              static_cast<long long>(LastEndBefore(blocks, cut)));
  }
  // The cut inside the first bytes of a block, and inside a block's last
  // line: the country's name moves the blocks' ends until a page ends there.
  const std::string lastLabel = "\r\n" + layout.FertilitySumLabel;
  bool inFirstBytes = false, inLastLine = false;
  for (int length = 1; length <= 43 && !(inFirstBytes && inLastLine); ++length) {
    const BlocksFixture other = PopgraphBlocks(4, " " + std::string(length, 'N'));
    const std::size_t cut = 4096;
    const std::size_t end = LastEndBefore(other, cut);
    const std::size_t lastLine = other.Text.rfind(lastLabel, cut);
    const bool firstBytes = cut > end && cut - end < layout.TopLine.size();
    const bool inLast = lastLine != std::string::npos && lastLine > end &&
                        other.Text.find("\r\n", lastLine + 2) > cut;
    if (!(firstBytes && !inFirstBytes) && !(inLast && !inLastLine)) continue;
    SCOPED_TRACE(firstBytes ? "cut in a block's first line" : "cut in a block's last line");
    inFirstBytes = inFirstBytes || firstBytes;
    inLastLine = inLastLine || inLast;
    EXPECT_EQ(pop::TornReportEnd(layout, std::string_view(other.Text).substr(0, cut)),
              static_cast<long long>(end));
  }
  EXPECT_TRUE(inFirstBytes && inLastLine) << "no country name made these cuts";

  // What a kill does not leave is never taken for a cut block.
  const std::string whole = blocks.Text.substr(0, blocks.Ends[5]);
  const auto padded = [](std::string text, char with) {
    text.resize((text.size() / 4096 + 1) * 4096, with);
    return text;
  };
  std::string editedLast = blocks.Text.substr(0, 8192);
  const std::size_t number = editedLast.rfind(lastLabel) + lastLabel.size();
  editedLast.replace(number, 4, "deux");
  std::string nul = blocks.Text.substr(0, 8192);
  nul[100] = '\0';
  const struct {
    const char* Name;
    std::string Text;
    const pop::ReportLayout* With;
  } kept[] = {
      {"whole blocks", whole, &layout},
      {"whole blocks of 4096 bytes: notes after them", padded(whole, 'x'), &layout},
      {"a cut at no page's end", blocks.Text.substr(0, 5000), &layout},
      {"a cut one byte before a page's end", blocks.Text.substr(0, 4095), &layout},
      {"whole blocks, then a hole's zeros", padded(whole, '\0'), &layout},
      {"a NUL inside a whole block", nul, &layout},
      {"a last line edited by hand", editedLast, &layout},
      {"popgraph's blocks read as popprint's", blocks.Text.substr(0, 8192),
       &Layout(pop::Program::Popprint)},
      {"a block far longer than any",
       padded(whole + blocks.Text.substr(0, 200) + std::string(20000, 'x'), 'x'), &layout},
      {"empty", "", &layout},
  };
  for (const auto& c : kept) {
    EXPECT_EQ(pop::TornReportEnd(*c.With, c.Text), -1) << c.Name;
  }
}

TEST(ReportFileTest, AStartCutsOnlyItsOwnReportsCutBlock) {
  namespace fs = std::filesystem;
  ScopedRunDir dir(false);
  const pop::ReportLayout& layout = Layout(pop::Program::Popgraph);
  const BlocksFixture blocks = PopgraphBlocks(8);
  const std::string torn = blocks.Text.substr(0, 8192);
  const std::string repaired = blocks.Text.substr(0, LastEndBefore(blocks, 8192));
  {
    SCOPED_TRACE("the report, cut");
    dir.WriteFile("fichout.dat", torn);
    EXPECT_TRUE(pop::CutTornReportBlock(layout, "fichout.dat"));
    EXPECT_EQ(dir.ReadFile("fichout.dat"), repaired);
    EXPECT_FALSE(pop::CutTornReportBlock(layout, "fichout.dat"));  // now whole
    EXPECT_EQ(dir.ReadFile("fichout.dat"), repaired);
  }
  {
    SCOPED_TRACE("a link to the report, cut");
    fs::create_directory(dir.Path() / "elsewhere");
    dir.WriteFile("elsewhere/kept.dat", torn);
    fs::create_symlink("elsewhere/kept.dat", dir.Path() / "lien.dat");
    EXPECT_TRUE(pop::CutTornReportBlock(layout, "lien.dat"));
    EXPECT_EQ(dir.ReadFile("elsewhere/kept.dat"), repaired);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "lien.dat"));
  }
  {
    SCOPED_TRACE("a report that a running program appends to");
    pop::ReportFile file;
    pop::CreateReport(file);
    dir.WriteFile("fichout.dat", torn);
    EXPECT_FALSE(pop::CutTornReportBlock(layout, "fichout.dat"));
    EXPECT_EQ(dir.ReadFile("fichout.dat"), torn);
    pop::CloseReport(file);
    EXPECT_TRUE(pop::CutTornReportBlock(layout, "fichout.dat"));  // the program has ended
  }
  if (geteuid() == 0) {
    SCOPED_TRACE("a report of another user");
    dir.WriteFile("fichout.dat", torn);
    ASSERT_EQ(chown("fichout.dat", 4242, static_cast<gid_t>(-1)), 0);
    EXPECT_FALSE(pop::CutTornReportBlock(layout, "fichout.dat"));
    EXPECT_EQ(dir.ReadFile("fichout.dat"), torn);
    fs::remove(dir.Path() / "fichout.dat");
  }
  {
    SCOPED_TRACE("a pipe, a folder, no report");
    fs::remove(dir.Path() / "fichout.dat");
    EXPECT_FALSE(pop::CutTornReportBlock(layout, "fichout.dat"));
    ASSERT_EQ(mkfifo("fichout.dat", 0644), 0);
    EXPECT_FALSE(pop::CutTornReportBlock(layout, "fichout.dat"));
    fs::remove(dir.Path() / "fichout.dat");
    fs::create_directory(dir.Path() / "fichout.dat");
    EXPECT_FALSE(pop::CutTornReportBlock(layout, "fichout.dat"));
  }
}

// popprint's replacement keeps the report's group: a report shared with a
// group stays readable by it. As root, any group can be given; a user who
// may not give the file its group gets it written in place, group kept.
TEST(ReportFileTest, PopprintReplacementKeepsTheGroup) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "giving a file another group than one's own needs root here";
  }
  namespace fs = std::filesystem;
  const pop::ReportValues v = SampleValues();
  const std::string block = pop::FormatReportBlock(Layout(pop::Program::Popprint), v);
  constexpr gid_t kShared = 4243;  // a group neither the user nor root is in
  const struct {
    const char* Name;
    bool AsUser;   // the program runs as an unprivileged user, owner of the report
    bool InPlace;  // the file keeps its inode
  } cases[] = {
      {"root: replaced, the group given", false, false},
      {"a user not in the group: written in place", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ScopedRunDir dir(false);
    dir.WriteFile("fichout.dat", "an older report, longer than nothing");
    ASSERT_EQ(chmod("fichout.dat", 0660), 0);
    struct stat before {};
    ASSERT_EQ(stat("fichout.dat", &before), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int status = 0;
      if (c.AsUser) {
        const uid_t user = 65534;
        if (chown(".", user, static_cast<gid_t>(-1)) != 0 ||
            chown("fichout.dat", user, kShared) != 0 || chmod("fichout.dat", 0660) != 0 ||
            setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) {
          _exit(97);
        }
      } else if (chown("fichout.dat", static_cast<uid_t>(-1), kShared) != 0 ||
                 chmod("fichout.dat", 0660) != 0) {
        _exit(97);
      }
      try {
        pop::ReportFile file;
        pop::WriteReportBlock(Layout(pop::Program::Popprint), file, v);
      } catch (const pop::FileError& error) {
        status = error.Code;
      } catch (...) {
        status = 99;
      }
      _exit(status);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "97: the test could not set the file up";
    struct stat after {};
    ASSERT_EQ(stat("fichout.dat", &after), 0);
    EXPECT_EQ(dir.ReadFile("fichout.dat"), block);
    EXPECT_EQ(after.st_gid, kShared);
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_EQ(after.st_ino == before.st_ino, c.InPlace);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"fichout.dat"});
  }
}

// What a popprint killed while it wrote a block leaves beside the report
// is removed by the next start. Everything else stays: the temporary file
// of a program still running there (which holds its lock), a leftover that
// has another name too, files whose names have the form of a temporary
// file's but that the program did not make (a copy of a leftover among
// them), the names of other forms.
TEST(ReportFileTest, LeftoverTemporaryFilesGoButThoseInUseStay) {
  namespace fs = std::filesystem;
  ScopedRunDir dir(false);
  const std::string block = pop::FormatReportBlock(Layout(pop::Program::Popprint), SampleValues());
  dir.WriteFile("fichout.dat", block);
  const fs::path leftover = poptest::TemporaryOfAKilledWriter("fichout.dat", dir.Path());
  const fs::path inUse = poptest::TemporaryOfAKilledWriter("fichout.dat", dir.Path());
  const fs::path linked = poptest::TemporaryOfAKilledWriter("fichout.dat", dir.Path());
  ASSERT_FALSE(leftover.empty() || inUse.empty() || linked.empty());
  EXPECT_TRUE(pop::IsTemporaryFileName(leftover.filename().string())) << leftover;
  fs::create_hard_link(linked, dir.Path() / "sauve.dat");
  CopyWithAttributes(leftover, dir.Path() / ".fichout.dat.Copy12.poptmp");
  if (testing::Test::HasFatalFailure()) return;
  const std::vector<std::string> kept = {
      ".fichout.dat.Ab12Cd.poptmp",   // of the form, but no file of the program's
      ".fichout.dat.backup",          // the names of earlier temporary files
      ".fichout.dat.notes1",          //
      ".fichout.dat.abc.poptmp",      // not a temporary name
      ".fichout.dat.ABCDEFG.poptmp",  // nor this one
      ".fichout.dat.Ab-2Cd.poptmp",   // nor this one
      ".fichout.dat.Ab12Cd.poptmp~",  // nor this one
      ".autre.dat.Ab12Cd.poptmp",     // another file's
      "fichout.dat.Ab12Cd.poptmp",    // without the leading point
  };
  for (const std::string& name : kept) dir.WriteFile(name, block);
  fs::create_directory(dir.Path() / ".fichout.dat.Dir123.poptmp");
  fs::create_symlink("fichout.dat", dir.Path() / ".fichout.dat.Lnk123.poptmp");
  const int lock = open(inUse.c_str(), O_RDONLY);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  const std::string inUseBytes = poptest::ReadBytes(inUse);
  pop::RemoveLeftoverTemporaries("fichout.dat");
  EXPECT_FALSE(fs::exists(leftover)) << leftover;
  EXPECT_EQ(poptest::ReadBytes(inUse), inUseBytes);
  EXPECT_TRUE(fs::exists(linked)) << linked;
  EXPECT_TRUE(fs::exists(dir.Path() / ".fichout.dat.Copy12.poptmp"));
  for (const std::string& name : kept) EXPECT_EQ(dir.ReadFile(name), block) << name;
  EXPECT_TRUE(fs::is_directory(dir.Path() / ".fichout.dat.Dir123.poptmp"));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / ".fichout.dat.Lnk123.poptmp"));
  EXPECT_EQ(dir.ReadFile("fichout.dat"), block);
  close(lock);
  // A report that is a link: the leftovers beside the file it leads to go,
  // a user's files there stay, and so do the report's own folder's.
  fs::create_directory(dir.Path() / "elsewhere");
  dir.WriteFile("elsewhere/kept.dat", block);
  fs::remove(dir.Path() / "fichout.dat");
  fs::create_symlink("elsewhere/kept.dat", dir.Path() / "fichout.dat");
  const fs::path away = poptest::TemporaryOfAKilledWriter("fichout.dat", dir.Path() / "elsewhere");
  ASSERT_FALSE(away.empty());
  dir.WriteFile("elsewhere/.kept.dat.draft1", block);
  dir.WriteFile("elsewhere/.kept.dat.draft1.poptmp", block);
  dir.WriteFile("here.dat", block);
  fs::remove(dir.Path() / "fichout.dat");
  fs::create_symlink("here.dat", dir.Path() / "fichout.dat");
  const fs::path besideLink = poptest::TemporaryOfAKilledWriter("fichout.dat", dir.Path());
  fs::remove(dir.Path() / "fichout.dat");
  fs::create_symlink("elsewhere/kept.dat", dir.Path() / "fichout.dat");
  pop::RemoveLeftoverTemporaries("fichout.dat");
  EXPECT_FALSE(fs::exists(away)) << away;
  EXPECT_EQ(dir.ReadFile("elsewhere/.kept.dat.draft1"), block);
  EXPECT_EQ(dir.ReadFile("elsewhere/.kept.dat.draft1.poptmp"), block);
  EXPECT_TRUE(fs::exists(besideLink)) << "another file's leftover: " << besideLink;
  // A folder that cannot be listed is no error.
  pop::RemoveLeftoverTemporaries("no-such-dir/fichout.dat");
}

// A program starting (again and again) in the folder where popprint writes
// its blocks never takes away the temporary file of a block being written.
TEST(ReportFileTest, StartsBesideAWritingPopprintNeverTakeItsTemporaryFile) {
  namespace fs = std::filesystem;
  ScopedRunDir dir(false);
  const pop::ReportValues v = SampleValues();
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    int status = 0;
    try {
      pop::ReportFile file;
      for (int i = 0; i < 2000; ++i) pop::WriteReportBlock(Layout(pop::Program::Popprint), file, v);
    } catch (const pop::FileError& error) {
      status = error.Code;
    } catch (...) {
      status = 99;
    }
    _exit(status);
  }
  int starts = 0;
  int raw = 0;
  while (waitpid(writer, &raw, WNOHANG) == 0) {
    pop::RemoveLeftoverTemporaries("fichout.dat");
    ++starts;
  }
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0) << "the writer failed after " << starts << " starts beside it";
  EXPECT_GT(starts, 10);
  EXPECT_EQ(dir.ReadFile("fichout.dat"), pop::FormatReportBlock(Layout(pop::Program::Popprint), v));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"fichout.dat"});
}

// The report of a 50-year run of France (catalogue entry 152) with the
// scenario of all defaults: constant mortality, fertility 2.1 after 20 years.
std::string DefaultRunReport(pop::Program program) {
  pop::CountryNames names;
  pop::ReadCatalogue("codonufr.dat", names);
  pop::PopulationFile population;
  pop::CountryData data;
  pop::PopulationState state;
  pop::LoadCountryData(population, 152, data);
  pop::StartProjection(data, state, {});
  pop::Scenario scenario;
  scenario.DurationYears = 50;
  scenario.MortalityType = pop::Mortality::Constant;
  scenario.ObjectiveType = pop::Objective::Fertility;
  scenario.FinalFertility = 2.1;
  scenario.ObjectiveTransitionYears = 20;
  scenario.PyramidType = pop::PyramidScale::Proportional;
  pop::ReportFile report;
  if (program == pop::Program::Popgraph) pop::CreateReport(report);
  pop::Indicators indicators;
  while (state.Elapsed <= scenario.DurationYears) {
    pop::ComputeIndicators(state, indicators);
    pop::ReportValues v;
    v.CountryName = names[152];
    v.MortalityType = scenario.MortalityType;
    v.ObjectiveType = scenario.ObjectiveType;
    v.StartYear = data.StartYear;
    v.MortalityTransitionYears = scenario.MortalityTransitionYears;
    v.ObjectiveTransitionYears = scenario.ObjectiveTransitionYears;
    v.Elapsed = state.Elapsed;
    v.FemaleLifeExpectancy0 = data.FemaleLifeExpectancy0;
    v.MaleLifeExpectancy0 = data.MaleLifeExpectancy0;
    v.Under20Share = indicators.Under20Share;
    v.Over65Share = indicators.Over65Share;
    v.Fertility = state.Fertility;
    v.Total = state.Total;
    v.GrowthRate = state.GrowthRate;
    v.GeneralFertilityRate = indicators.GeneralFertilityRate;
    v.BirthRate = indicators.BirthRate;
    v.DeathRate = indicators.DeathRate;
    v.Female = state.Current.Female;
    v.Male = state.Current.Male;
    pop::WriteReportBlock(Layout(program), report, v);
    pop::ProjectStep(state, scenario, {});
  }
  pop::CloseReport(report);
  return poptest::ReadBytes("fichout.dat");
}

TEST(ReportGoldenTest, FiftyYearDefaultRun) {
  for (const pop::Program program : {pop::Program::Popgraph, pop::Program::Popprint}) {
    ScopedRunDir dir;
    const std::string report = DefaultRunReport(program);
    const std::filesystem::path golden =
        poptest::TestsDir() / "report" / "golden" /
        (std::string("fichout_") + pop::ProgramName(program) + ".dat");
    if (poptest::UpdatingGoldens()) {
      std::ofstream(golden, std::ios::binary) << report;
    }
    EXPECT_EQ(report, poptest::ReadBytes(golden)) << golden;
    const std::size_t blocks = program == pop::Program::Popgraph ? 11 : 1;
    EXPECT_EQ(SplitLines(report).size(), blocks * (program == pop::Program::Popgraph ? 41 : 43));
  }
}

}  // namespace
