// The table of periods: its cells (scenario, groups, indicators, the UN's
// pyramid), its quoting and full precision, and the file it is written to.

#include "report/period_table.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/errors.h"
#include "common/number_format.h"
#include "support/run_dir.h"

namespace {

using poptest::ScopedRunDir;

// Splits one CSV line as a reader does (quoted cells may hold commas).
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      cells.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the text does not end with a line feed";
  return lines;
}

// The cell of column `name` in `row`, by the header.
std::string Cell(const std::vector<std::string>& row, const std::string& name, bool reference) {
  const std::vector<std::string> header = Cells(Lines(pop::FormatPeriodTableHeader(reference))[0]);
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return row.at(i);
  }
  ADD_FAILURE() << "no column " << name;
  return "";
}

pop::ReportValues Sample() {
  pop::ReportValues v;
  v.CountryName = pop::Cp437("  Afrique orientale");
  v.MortalityType = pop::Mortality::Constant;
  v.ObjectiveType = pop::Objective::Fertility;
  v.StartYear = 1990;
  v.MortalityTransitionYears = 25;
  v.ObjectiveTransitionYears = 20;
  v.Elapsed = 15;
  v.FemaleLifeExpectancy0 = 52.5;
  v.MaleLifeExpectancy0 = 49.25;
  v.Under20Share = 0.5;
  v.Over65Share = 1.0 / 3.0;
  v.Fertility = 6.125;
  v.Total = 300.0;
  v.GrowthRate = 0.031;
  v.GeneralFertilityRate = 190.5;
  v.BirthRate = 45.5;
  v.DeathRate = 14.25;
  for (int i = 1; i <= pop::AgeGroupCount; ++i) {
    v.Female[i] = 10.0 * i;
    v.Male[i] = 0.1 * i;
  }
  return v;
}

pop::PeriodTableValues SampleTable() {
  pop::PeriodTableValues t;
  t.Projection = 2;
  t.CountryCode = 5;
  t.Duration = 50;
  t.FinalLifeExpectancy = 70.5;
  t.FinalFertility = 2.1;
  t.TargetGrowthRate = 1.5;
  t.PyramidType = pop::PyramidScale::Real;
  t.LifeExpectancy = 50.875;
  return t;
}

TEST(PeriodTableTest, TwoRowsOfWomenThenMenWithTheReportsValues) {
  const std::vector<std::string> lines =
      Lines(pop::FormatPeriodTableRows(Sample(), SampleTable(), false));
  ASSERT_EQ(lines.size(), 2u);
  const std::size_t columns = Cells(Lines(pop::FormatPeriodTableHeader(false))[0]).size();
  const std::vector<std::string> women = Cells(lines[0]), men = Cells(lines[1]);
  ASSERT_EQ(women.size(), columns);
  ASSERT_EQ(men.size(), columns);
  const struct {
    const char* Column;
    const char* Women;
    const char* Men;
  } expected[] = {
      {"projection", "2", "2"},
      {"entree", "5", "5"},
      {"nom", "Afrique orientale", "Afrique orientale"},
      {"duree", "50", "50"},
      {"annee", "2005", "2005"},
      {"sexe", "F", "M"},
      {"pyramide", "R", "R"},
      {"g01", "10", "0.1"},
      {"g03", "30", "0.30000000000000004"},  // 0.1 * 3 as the engine holds it
      {"g18", "180", "1.8"},
      {"total_sexe", "1710", "17.1"},
      {"total", "300", "300"},
      {"moins_20_ans_pct", "50", "50"},
      {"plus_65_ans_pct", "33.33333333333333", "33.33333333333333"},
      {"esperance_vie", "50.875", "50.875"},
      {"esperance_vie_m_depart", "49.25", "49.25"},
      {"esperance_vie_f_depart", "52.5", "52.5"},
      {"tx_brut_mortalite", "14.25", "14.25"},
      {"tx_brut_natalite", "45.5", "45.5"},
      {"tx_accroissement_pct", "3.1", "3.1"},
      {"tx_global_fecondite", "190.5", "190.5"},
      {"somme_naissances_reduites", "6.125", "6.125"},
      {"crise_hommes_20_39_pct", "", ""},  // no crisis in this period
      {"crise_autres_groupes_pct", "", ""},
      {"crise_natalite_pct", "", ""},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(Cell(women, e.Column, false), e.Women) << e.Column;
    EXPECT_EQ(Cell(men, e.Column, false), e.Men) << e.Column;
  }
  // A crisis: its three shares as typed, on both rows.
  pop::PeriodTableValues crisis = SampleTable();
  crisis.CrisisPercents = std::array<double, 3>{12.5, 0, 100};
  for (const std::string& line : Lines(pop::FormatPeriodTableRows(Sample(), crisis, false))) {
    const std::vector<std::string> row = Cells(line);
    EXPECT_EQ(Cell(row, "crise_hommes_20_39_pct", false), "12.5");
    EXPECT_EQ(Cell(row, "crise_autres_groupes_pct", false), "0");
    EXPECT_EQ(Cell(row, "crise_natalite_pct", false), "100");
  }
  // The sum by sex is taken in the report's order of the groups.
  double men17 = 0;
  for (int i = 1; i <= pop::AgeGroupCount; ++i) men17 = men17 + 0.1 * i;
  EXPECT_EQ(std::strtod(Cell(men, "total_sexe", false).c_str(), nullptr), men17);
}

TEST(PeriodTableTest, NumbersAreInPlainDecimalNotation) {
  // Values whose shortest digits take an exponent: written plain.
  pop::ReportValues v = Sample();
  v.Female[1] = 0.0001;
  v.Female[2] = 1.5e-7;
  v.Male[1] = 100000;
  v.Male[2] = 1.25e20;
  const std::vector<std::string> lines = Lines(pop::FormatPeriodTableRows(v, SampleTable(), false));
  const std::vector<std::string> women = Cells(lines[0]), men = Cells(lines[1]);
  EXPECT_EQ(Cell(women, "g01", false), "0.0001");
  EXPECT_EQ(Cell(women, "g02", false), "0.00000015");
  EXPECT_EQ(Cell(men, "g01", false), "100000");
  EXPECT_EQ(Cell(men, "g02", false), "125000000000000000000");
  for (const std::string& line : lines) {
    EXPECT_FALSE(std::regex_search(line, std::regex("[0-9][eE][-+]?[0-9]"))) << line;
  }
  // Read back, every one is the exact value.
  EXPECT_EQ(std::strtod("0.00000015", nullptr), 1.5e-7);
}

TEST(PeriodTableTest, ScenarioCellsAreEmptyWhereTheScenarioHasNoSuchValue) {
  const struct {
    char Mortality, Objective;
    const char *FinalLife, *MortalityYears, *FinalFertility, *TargetGrowth;
  } cases[] = {
      {'C', 'F', "", "", "2.1", ""},
      {'V', 'F', "70.5", "25", "2.1", ""},
      {'C', 'T', "", "", "", "1.5"},
      {'V', 'T', "70.5", "25", "", "1.5"},
  };
  for (const auto& c : cases) {
    pop::ReportValues v = Sample();
    v.MortalityType = c.Mortality == 'V' ? pop::Mortality::Variable : pop::Mortality::Constant;
    v.ObjectiveType = c.Objective == 'T' ? pop::Objective::GrowthRate : pop::Objective::Fertility;
    const std::vector<std::string> row =
        Cells(Lines(pop::FormatPeriodTableRows(v, SampleTable(), false))[0]);
    const std::string what = std::string(1, c.Mortality) + c.Objective;
    EXPECT_EQ(Cell(row, "mortalite", false), std::string(1, c.Mortality)) << what;
    EXPECT_EQ(Cell(row, "objectif", false), std::string(1, c.Objective)) << what;
    EXPECT_EQ(Cell(row, "esperance_vie_finale", false), c.FinalLife) << what;
    EXPECT_EQ(Cell(row, "transition_mortalite", false), c.MortalityYears) << what;
    EXPECT_EQ(Cell(row, "snr_final", false), c.FinalFertility) << what;
    EXPECT_EQ(Cell(row, "taux_accroissement_cible_pct", false), c.TargetGrowth) << what;
    EXPECT_EQ(Cell(row, "transition_objectif", false), "20") << what;
  }
}

// The UN's answers: their codes in the two columns the table always has, the
// cells of the questions they ask no more left empty, and with the UN only
// the migration's code, net migrants and rate, each in its place.
TEST(PeriodTableTest, TheUnAnswersCodesAndMigrationColumns) {
  const std::vector<std::string> header = Cells(Lines(pop::FormatPeriodTableHeader(true))[0]);
  const std::vector<std::string> plain = Cells(Lines(pop::FormatPeriodTableHeader(false))[0]);
  const auto after = [&](const std::string& name) {
    const auto at = std::find(header.begin(), header.end(), name);
    return at == header.end() || at + 1 == header.end() ? std::string() : *(at + 1);
  };
  EXPECT_EQ(after("transition_objectif"), "migrations");
  EXPECT_EQ(after("migrations"), "pyramide");
  EXPECT_EQ(after("tx_accroissement_pct"), "solde_migratoire");
  EXPECT_EQ(after("solde_migratoire"), "tx_migration_nette");
  EXPECT_EQ(after("tx_migration_nette"), "tx_global_fecondite");
  for (const char* name : {"migrations", "solde_migratoire", "tx_migration_nette"}) {
    EXPECT_EQ(std::count(plain.begin(), plain.end(), name), 0) << name;
  }

  const struct {
    pop::Mortality Mortality;
    pop::Objective Objective;
    pop::Migration Migration;
    const char *MortalityCode, *ObjectiveCode, *MigrationCode;
    const char *FinalLife, *MortalityYears, *FinalFertility, *TargetGrowth, *ObjectiveYears;
  } cases[] = {
      {pop::Mortality::Un, pop::Objective::Un, pop::Migration::Un, "O", "O", "O", "", "", "", "",
       ""},
      {pop::Mortality::Un, pop::Objective::Fertility, pop::Migration::None, "O", "F", "N", "", "",
       "2.1", "", "20"},
      {pop::Mortality::Variable, pop::Objective::Un, pop::Migration::None, "V", "O", "N", "70.5",
       "25", "", "", ""},
      {pop::Mortality::Constant, pop::Objective::GrowthRate, pop::Migration::Un, "C", "T", "O", "",
       "", "", "1.5", "20"},
  };
  for (const auto& c : cases) {
    pop::ReportValues v = Sample();
    v.MortalityType = c.Mortality;
    v.ObjectiveType = c.Objective;
    v.MigrationType = c.Migration;
    v.Migrants = c.Migration == pop::Migration::Un ? -12.375 : 0;
    v.NetMigrationRate = c.Migration == pop::Migration::Un ? -8.25 : 0;
    const std::string what = std::string(c.MortalityCode) + c.ObjectiveCode + c.MigrationCode;
    for (const bool reference : {true, false}) {
      const std::vector<std::string> row =
          Cells(Lines(pop::FormatPeriodTableRows(v, SampleTable(), reference))[1]);
      ASSERT_EQ(row.size(), reference ? header.size() : plain.size()) << what;
      EXPECT_EQ(Cell(row, "mortalite", reference), c.MortalityCode) << what;
      EXPECT_EQ(Cell(row, "objectif", reference), c.ObjectiveCode) << what;
      EXPECT_EQ(Cell(row, "esperance_vie_finale", reference), c.FinalLife) << what;
      EXPECT_EQ(Cell(row, "transition_mortalite", reference), c.MortalityYears) << what;
      EXPECT_EQ(Cell(row, "snr_final", reference), c.FinalFertility) << what;
      EXPECT_EQ(Cell(row, "taux_accroissement_cible_pct", reference), c.TargetGrowth) << what;
      EXPECT_EQ(Cell(row, "transition_objectif", reference), c.ObjectiveYears) << what;
      EXPECT_EQ(Cell(row, "pyramide", reference), "R") << what;
      EXPECT_EQ(Cell(row, "tx_accroissement_pct", reference), "3.1") << what;
      EXPECT_EQ(Cell(row, "tx_global_fecondite", reference), "190.5") << what;
      if (!reference) continue;
      EXPECT_EQ(Cell(row, "migrations", reference), c.MigrationCode) << what;
      EXPECT_EQ(Cell(row, "solde_migratoire", reference),
                c.Migration == pop::Migration::Un ? "-12.375" : "0")
          << what;
      EXPECT_EQ(Cell(row, "tx_migration_nette", reference),
                c.Migration == pop::Migration::Un ? "-8.25" : "0")
          << what;
    }
  }
  // Groups made negative by emigration are written as they are.
  pop::ReportValues v = Sample();
  v.MigrationType = pop::Migration::Un;
  v.Male[18] = -4.25;
  const std::vector<std::string> men =
      Cells(Lines(pop::FormatPeriodTableRows(v, SampleTable(), true))[1]);
  EXPECT_EQ(Cell(men, "g18", true), "-4.25");
}

TEST(PeriodTableTest, NamesAreUtf8AndQuotedWhenTheyHoldACommaOrAQuote) {
  const struct {
    const char* Catalogue;  // UTF-8 of the code page 437 name
    const char* Cell;       // as written in the line
  } cases[] = {
      {" États-Unis", "États-Unis"},
      {"  Asie du Sud-Est", "Asie du Sud-Est"},
      {" MONDE, données récentes", "\"MONDE, données récentes\""},
      {" Côte d'Ivoire \"sud\"", "\"Côte d'Ivoire \"\"sud\"\"\""},
      {"", ""},
  };
  for (const auto& c : cases) {
    pop::ReportValues v = Sample();
    v.CountryName = pop::Cp437(c.Catalogue);
    const std::string line = Lines(pop::FormatPeriodTableRows(v, SampleTable(), false))[0];
    EXPECT_EQ(line.substr(0, 5 + std::string(c.Cell).size()), std::string("2,5,") + c.Cell + ",")
        << c.Catalogue;
  }
}

TEST(PeriodTableTest, FullPrecisionReadsBackToTheSameValue) {
  for (const double value : {0.1 + 0.2, 1.0 / 3.0, 2.675, 1e-7, 123456789.125, -0.015, 0.0}) {
    const std::string text = pop::FormatFullPrecision(value);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    EXPECT_EQ(text.find(','), std::string::npos) << text;
  }
  const struct {
    double Value;
    const char* Text;
  } written[] = {{2.675, "2.675"},     {300.0, "300"},
                 {100000.0, "1e+05"},  {1e-7, "1e-07"},
                 {0.00012, "0.00012"}, {-0.015, "-0.015"},
                 {1.5e20, "1.5e+20"},  {123456789.125, "123456789.125"}};
  for (const auto& w : written) EXPECT_EQ(pop::FormatFullPrecision(w.Value), w.Text);
}

TEST(PeriodTableTest, TheUnColumnsHoldThePyramidOfTheYearOrStayEmpty) {
  const std::vector<std::string> header = Cells(Lines(pop::FormatPeriodTableHeader(true))[0]);
  // The UN's pyramid, and the migration's three columns.
  EXPECT_EQ(header.size(), Cells(Lines(pop::FormatPeriodTableHeader(false))[0]).size() + 23);
  EXPECT_EQ(header[header.size() - 20], "onu_g01");
  EXPECT_EQ(header.back(), "onu_total");

  pop::PeriodTableValues t = SampleTable();
  pop::AgeGroups women, men;
  for (int i = 1; i <= pop::AgeGroupCount; ++i) {
    women[i] = 1000.125 + i;
    men[i] = 2.5 * i;
  }
  // Thousands with three decimals, as the UN's file holds them; these sums
  // are not exact in binary (0.1 + 0.2 + ...).
  for (int i = 1; i <= pop::AgeGroupCount; ++i) women[i] += 0.1 * i;
  t.ReferenceFemale = women;
  t.ReferenceMale = men;
  const std::vector<std::string> lines = Lines(pop::FormatPeriodTableRows(Sample(), t, true));
  const std::vector<std::string> w = Cells(lines[0]), m = Cells(lines[1]);
  ASSERT_EQ(w.size(), header.size());
  EXPECT_EQ(Cell(w, "onu_g01", true), "1001.225");
  EXPECT_EQ(Cell(w, "onu_g03", true), "1003.425");
  EXPECT_EQ(Cell(m, "onu_g18", true), "45.000");
  EXPECT_EQ(Cell(m, "onu_total_sexe", true), "427.500");
  // Every cell at three decimals, and the total as a spreadsheet adds the
  // 36 cells shown (in thousandths, exactly).
  long long thousandths = 0;
  for (const auto* row : {&w, &m}) {
    for (int i = 1; i <= pop::AgeGroupCount; ++i) {
      const std::string cell =
          Cell(*row, "onu_g" + std::string(i < 10 ? "0" : "") + std::to_string(i), true);
      ASSERT_EQ(cell.size() - cell.find('.'), 4u) << cell;
      thousandths += std::stoll(cell.substr(0, cell.find('.'))) * 1000 +
                     std::stoll(cell.substr(cell.find('.') + 1));
    }
  }
  const std::string total = std::to_string(thousandths / 1000) + "." +
                            std::string(3 - std::to_string(thousandths % 1000).size(), '0') +
                            std::to_string(thousandths % 1000);
  EXPECT_EQ(Cell(w, "onu_total", true), total);
  EXPECT_EQ(Cell(m, "onu_total", true), total);

  t.ReferenceFemale.reset();
  t.ReferenceMale.reset();
  for (const std::string& line : Lines(pop::FormatPeriodTableRows(Sample(), t, true))) {
    const std::vector<std::string> row = Cells(line);
    ASSERT_EQ(row.size(), header.size());
    for (std::size_t i = header.size() - 20; i < row.size(); ++i) EXPECT_EQ(row[i], "") << i;
    EXPECT_EQ(Cell(row, "g18", true).empty(), false);
  }
}

int ErrorCodeOf(void (*action)()) {
  try {
    action();
  } catch (const pop::FileError& error) {
    return error.Code;
  }
  return 0;
}

TEST(PeriodTableFileTest, HeaderThenEachPeriodFlushedAsItIsWritten) {
  ScopedRunDir dir(false);
  dir.WriteFile("t.csv", "old contents");
  pop::PeriodTable table;
  pop::CreatePeriodTable(table, "t.csv", false);
  const std::string header = pop::FormatPeriodTableHeader(false);
  pop::ReportValues v = Sample();
  pop::WritePeriodTableRows(table, v, SampleTable());
  const std::string first = pop::FormatPeriodTableRows(v, SampleTable(), false);
  EXPECT_EQ(dir.ReadFile("t.csv"), header + first);  // on disk while still open
  v.Elapsed = 20;
  pop::WritePeriodTableRows(table, v, SampleTable());
  EXPECT_EQ(dir.ReadFile("t.csv"),
            header + first + pop::FormatPeriodTableRows(v, SampleTable(), false));
  pop::ClosePeriodTable(table);
  EXPECT_EQ(table.Handle, -1);
  pop::ClosePeriodTable(table);  // a second close does nothing

  pop::CreatePeriodTable(table, "empty.csv", true);
  pop::ClosePeriodTable(table);
  EXPECT_EQ(dir.ReadFile("empty.csv"), pop::FormatPeriodTableHeader(true));
}

TEST(PeriodTableFileTest, FileErrors) {
  ScopedRunDir dir(false);
  std::filesystem::create_directory(dir.Path() / "a-directory");
  EXPECT_EQ(ErrorCodeOf([] {
              pop::PeriodTable table;
              pop::CreatePeriodTable(table, "no-such-dir/t.csv", false);
            }),
            pop::PathNotFound);
  EXPECT_EQ(ErrorCodeOf([] {
              pop::PeriodTable table;
              pop::CreatePeriodTable(table, "a-directory", false);
            }),
            pop::AccessDenied);
  // A full disk shows when the first period is flushed.
  EXPECT_EQ(ErrorCodeOf([] {
              pop::PeriodTable table;
              pop::CreatePeriodTable(table, "/dev/full", false);
              pop::WritePeriodTableRows(table, Sample(), SampleTable());
            }),
            pop::WriteFailed);
  EXPECT_EQ(ErrorCodeOf([] {
              pop::PeriodTable table;
              pop::CreatePeriodTable(table, "/dev/full", false);
              pop::ClosePeriodTable(table);
            }),
            pop::WriteFailed);
  EXPECT_EQ(ErrorCodeOf([] {
              pop::PeriodTable never;
              pop::WritePeriodTableRows(never, Sample(), SampleTable());
            }),
            pop::FileNotOpen);
}

TEST(PeriodTableFileTest, AFailedWriteLeavesTheTableAtItsLastWholePeriod) {
  // In a child process whose files may not grow beyond the header, one
  // period and half of the next: the second period fails (101) and the file
  // is cut back to the first.
  ScopedRunDir dir(false);
  const pop::ReportValues first = Sample();
  pop::ReportValues second = Sample();
  second.Elapsed = 20;
  const std::string whole =
      pop::FormatPeriodTableHeader(false) + pop::FormatPeriodTableRows(first, SampleTable(), false);
  const std::string next = pop::FormatPeriodTableRows(second, SampleTable(), false);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = whole.size() + next.size() / 2;
    const rlimit size{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(250);
    pop::PeriodTable table;
    try {
      pop::CreatePeriodTable(table, "t.csv", false);
      pop::WritePeriodTableRows(table, first, SampleTable());
    } catch (...) {
      _exit(251);
    }
    try {
      pop::WritePeriodTableRows(table, second, SampleTable());
    } catch (const pop::FileError& error) {
      _exit(error.Code == pop::WriteFailed ? 0 : 252);
    }
    _exit(253);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.ReadFile("t.csv"), whole);
}

}  // namespace
