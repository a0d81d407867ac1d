// The UN's assumptions hyponu.csv: a small file read into the right fields,
// the row of a period and the held last one, the shipped file read whole, and
// the line that names the file (and the line) for each way a file can be wrong.

#include "data/assumptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/errors.h"
#include "main/texts.h"
#include "support/fault_line.h"
#include "support/run_dir.h"

namespace {

using poptest::ScopedRunDir;

const pop::ReferenceFileWords& French() {
  return pop::TextsOf(pop::Language::French).ReferenceFile;
}

// The 89 column names of the header, in order.
std::vector<std::string> Columns() {
  std::vector<std::string> names = {"entry", "year", "source", "tfr",
                                    "e0",    "e0_f", "e0_m",   "girls"};
  auto add = [&](const char* prefix, int first, int last) {
    for (int i = first; i <= last; ++i) {
      names.push_back(prefix + std::string(i < 10 ? "0" : "") + std::to_string(i));
    }
  };
  add("f", 4, 10);
  add("sf", 1, 19);
  add("sm", 1, 19);
  add("mf", 1, 18);
  add("mm", 1, 18);
  return names;
}

std::string Header() {
  std::string line;
  for (const std::string& name : Columns()) line += (line.empty() ? "" : ",") + name;
  return line + "\n";
}

// One line of the file for (entry, year, source): every column a value of its
// own that tells where it was read from (`seed` shifts them all), the columns
// named in `changed` as given there.
std::string Row(int entry, int year, const char* source, int seed = 0,
                const std::map<std::string, std::string>& changed = {}) {
  const std::vector<std::string> names = Columns();
  std::string line;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    std::string value;
    if (name == "entry") {
      value = std::to_string(entry);
    } else if (name == "year") {
      value = std::to_string(year);
    } else if (name == "source") {
      value = source;
    } else if (name == "girls" || name[0] == 's') {
      value = "0." + std::to_string(100 + seed) + std::to_string(100 + i);  // within 0..1
    } else if (name[0] == 'm') {
      value = (i % 2 == 0 ? "-" : "") + std::to_string(seed + i) + ".5";  // either sign
    } else {
      value = std::to_string(seed + i) + ".25";
    }
    if (const auto found = changed.find(name); found != changed.end()) value = found->second;
    line += (i == 0 ? "" : ",") + value;
  }
  return line + "\n";
}

TEST(UnAssumptionsTest, ReadsEveryColumnIntoItsField) {
  ScopedRunDir dir(false);
  dir.WriteFile("hyponu.csv", Header() + Row(7, 1990, "estimate", 1) +
                                  Row(7, 2020, "projection", 2, {{"mm18", "-0.125"}}));
  const std::vector<pop::UnAssumptions> rows = pop::ReadUnAssumptions("hyponu.csv", French());
  ASSERT_EQ(rows.size(), 2u);
  const pop::UnAssumptions& r = rows[1];
  EXPECT_EQ(r.Entry, 7);
  EXPECT_EQ(r.Year, 2020);
  EXPECT_TRUE(r.Projected);
  EXPECT_FALSE(rows[0].Projected);
  // Column i (from 0) holds 2 + i .25 for a plain number, 0.102(100 + i) for
  // a fraction and -(2 + i).5 or (2 + i).5 for migrants.
  EXPECT_EQ(r.TotalFertility, 5.25);
  EXPECT_EQ(r.LifeExpectancy, 6.25);
  EXPECT_EQ(r.FemaleLifeExpectancy, 7.25);
  EXPECT_EQ(r.MaleLifeExpectancy, 8.25);
  EXPECT_EQ(r.GirlShare, 0.102107);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.FertilityRates[i], 0) << i;
  EXPECT_EQ(r.FertilityRates[4], 10.25);
  EXPECT_EQ(r.FertilityRates[10], 16.25);
  EXPECT_EQ(r.FemaleSurvival[1], 0.102115);
  EXPECT_EQ(r.FemaleSurvival[19], 0.102133);
  EXPECT_EQ(r.MaleSurvival[1], 0.102134);
  EXPECT_EQ(r.MaleSurvival[19], 0.102152);
  EXPECT_EQ(r.FemaleMigrants[1], 55.5);
  EXPECT_EQ(r.FemaleMigrants[2], -56.5);
  EXPECT_EQ(r.FemaleMigrants[18], -72.5);
  EXPECT_EQ(r.MaleMigrants[1], 73.5);
  EXPECT_EQ(r.MaleMigrants[17], 89.5);
  EXPECT_EQ(r.MaleMigrants[18], -0.125);
  EXPECT_EQ(rows[0].TotalFertility, 4.25);
}

TEST(UnAssumptionsTest, RowsInOrderAndTheRowOfAPeriod) {
  // Written in any order, with a CR before every LF and a byte-order mark.
  ScopedRunDir dir(false);
  std::string text = "\xEF\xBB\xBF" + Header() + Row(9, 2000, "projection", 90) +
                     Row(2, 1995, "estimate", 21) + Row(9, 1995, "estimate", 95) +
                     Row(2, 1990, "estimate", 20) + Row(184, 1990, "estimate", 184);
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
    text.insert(at, "\r");
  }
  dir.WriteFile("hyponu.csv", text);
  const std::vector<pop::UnAssumptions> rows = pop::ReadUnAssumptions("hyponu.csv", French());
  ASSERT_EQ(rows.size(), 5u);
  const std::pair<int, int> order[] = {{2, 1990}, {2, 1995}, {9, 1995}, {9, 2000}, {184, 1990}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Entry, order[i].first) << i;
    EXPECT_EQ(rows[i].Year, order[i].second) << i;
  }
  // The seed of each row tells which one was found (its tfr is seed + 3.25).
  const struct {
    int Entry, Year;
    double Tfr;  // 0: none
    const char* Why;
  } cases[] = {
      {2, 1990, 23.25, "the row of the period"},
      {2, 1995, 24.25, "the row of the period"},
      {9, 1995, 98.25, "the row of the period"},
      {9, 2000, 93.25, "the row of the period"},
      {2, 2000, 24.25, "past the entry's last row: that row"},
      {2, 2100, 24.25, "past the entry's last row: that row"},
      {9, 2150, 93.25, "past the entry's last row: that row"},
      {184, 2095, 187.25, "past the last entry's last row: that row"},
      {2, 1985, 0, "before the entry's first row"},
      {9, 1990, 0, "after the rows of the entry before, before the entry's first"},
      {1, 1990, 0, "an entry with no row, before the first"},
      {5, 2000, 0, "an entry with no row, between two"},
      {183, 2000, 0, "an entry with no row, before the last"},
  };
  for (const auto& c : cases) {
    const pop::UnAssumptions* row = pop::FindUnAssumptions(rows, c.Entry, c.Year);
    EXPECT_EQ(row == nullptr ? 0 : row->TotalFertility, c.Tfr)
        << c.Entry << " " << c.Year << ": " << c.Why;
    if (row != nullptr) {
      EXPECT_EQ(row->Entry, c.Entry) << c.Why;
    }
  }
  EXPECT_EQ(pop::FindUnAssumptions({}, 1, 1990), nullptr);
}

TEST(UnAssumptionsTest, ReadsTheShippedFile) {
  ScopedRunDir dir(false);
  const std::vector<pop::UnAssumptions> rows =
      pop::ReadUnAssumptions((poptest::AssetsDir() / "hyponu.csv").string(), French());
  ASSERT_EQ(rows.size(), 4048u);
  std::set<int> entries;
  for (const pop::UnAssumptions& row : rows) entries.insert(row.Entry);
  EXPECT_EQ(entries.size(), 184u);
  for (int entry = 1; entry <= 184; ++entry) {
    for (int year = 1990; year <= 2095; year += 5) {
      const pop::UnAssumptions* row = pop::FindUnAssumptions(rows, entry, year);
      ASSERT_NE(row, nullptr) << entry << " " << year;
      ASSERT_EQ(row->Year, year) << entry;
      EXPECT_EQ(row->Projected, year >= 2020) << entry << " " << year;
      EXPECT_EQ(&rows[static_cast<std::size_t>((entry - 1) * 22 + (year - 1990) / 5)], row);
    }
    EXPECT_EQ(pop::FindUnAssumptions(rows, entry, 1985), nullptr) << entry;
    EXPECT_EQ(pop::FindUnAssumptions(rows, entry, 2100)->Year, 2095) << entry;
  }
  // The first and the last row, as written there.
  const pop::UnAssumptions& first = rows.front();
  EXPECT_EQ(first.TotalFertility, 3.0415);
  EXPECT_EQ(first.LifeExpectancy, 64.30);
  EXPECT_EQ(first.GirlShare, 0.483092);
  EXPECT_EQ(first.FertilityRates[4], 74.578);
  EXPECT_EQ(first.FemaleSurvival[1], 0.928412);
  EXPECT_EQ(first.MaleSurvival[19], 0.275713);
  const pop::UnAssumptions& last = rows.back();
  EXPECT_EQ(last.Entry, 184);
  EXPECT_EQ(last.FertilityRates[10], 1.725);
  EXPECT_EQ(last.FemaleMigrants[7], -31.643);
  EXPECT_EQ(last.MaleMigrants[16], 0.449);
  // One file serves both data sets: the world and France twice, alike.
  for (int year = 1990; year <= 2095; year += 5) {
    for (const auto& [copy, entry] : {std::pair{183, 1}, std::pair{184, 152}}) {
      const pop::UnAssumptions* a = pop::FindUnAssumptions(rows, copy, year);
      const pop::UnAssumptions* b = pop::FindUnAssumptions(rows, entry, year);
      EXPECT_EQ(a->TotalFertility, b->TotalFertility) << copy << " " << year;
      EXPECT_EQ(a->FemaleSurvival, b->FemaleSurvival) << copy << " " << year;
      EXPECT_EQ(a->MaleMigrants, b->MaleMigrants) << copy << " " << year;
    }
  }
}

TEST(UnAssumptionsTest, EveryWrongFileEndsWithALineNamingTheFile) {
  const std::string good = Header() + Row(1, 1990, "estimate");
  std::string longer = good;
  longer.insert(longer.size() - 1, ",3");
  std::string shorter = good.substr(0, good.rfind(',')) + "\n";
  const std::string row2 = Row(1, 1995, "estimate");
  const poptest::FileFaultCase cases[] = {
      {"empty", "", pop::ReadPastEnd, "hyponu.csv : fichier vide"},
      {"no header", Row(1, 1990, "estimate"), pop::BadNumber,
       "ligne 1 : en-tête attendu : entry,year,source,tfr,e0,...,mm18"},
      {"popref.csv's header",
       "entry,year,source,sex,g01,g02,g03,g04,g05,g06,g07,g08,g09,g10,g11,g12,g13,g14,g15,g16,g17,"
       "g18\n",
       pop::BadNumber, "ligne 1 : en-tête attendu"},
      {"a field missing", shorter, pop::BadNumber, "ligne 2 : 89 champs attendus, 88 lus"},
      {"a field more", longer, pop::BadNumber, "ligne 2 : 89 champs attendus, 90 lus"},
      {"entry 0", Header() + Row(0, 1990, "estimate"), pop::BadNumber, "ligne 2 : entrée"},
      {"entry 185", Header() + Row(185, 1990, "estimate"), pop::BadNumber,
       "ligne 2 : entrée hors de 1..184 : 185"},
      {"a year with a letter", Header() + Row(1, 1990, "estimate", 0, {{"year", "199O"}}),
       pop::BadNumber, "ligne 2 : année illisible : 199O"},
      {"a year off the five-year grid", good + Row(1, 1993, "estimate"), pop::BadNumber,
       "ligne 3 : année hors de la grille de cinq ans de 1800 à 2300 : 1993"},
      {"an unknown source", good + Row(1, 1995, "medium"), pop::BadNumber,
       "ligne 3 : source estimate ou projection attendue : medium"},
      {"a negative fertility", good + Row(1, 1995, "estimate", 0, {{"tfr", "-1.5"}}),
       pop::BadNumber, "ligne 3 : colonne tfr : nombre positif attendu, lu -1.5"},
      {"a negative rate", good + Row(1, 1995, "estimate", 0, {{"f07", "-0.001"}}), pop::BadNumber,
       "ligne 3 : colonne f07 : nombre positif attendu"},
      {"a life expectancy in exponent form",
       good + Row(1, 1995, "estimate", 0, {{"e0_m", "6.2e1"}}), pop::BadNumber,
       "ligne 3 : colonne e0_m : nombre positif attendu, lu 6.2e1"},
      {"a share of girls above 1", good + Row(1, 1995, "estimate", 0, {{"girls", "1.000001"}}),
       pop::BadNumber, "ligne 3 : colonne girls : nombre de 0 à 1 attendu, lu 1.000001"},
      {"a survival above 1", good + Row(1, 1995, "estimate", 0, {{"sm19", "1.5"}}), pop::BadNumber,
       "ligne 3 : colonne sm19 : nombre de 0 à 1 attendu, lu 1.5"},
      {"a negative survival", good + Row(1, 1995, "estimate", 0, {{"sf01", "-0.5"}}),
       pop::BadNumber, "ligne 3 : colonne sf01 : nombre de 0 à 1 attendu"},
      {"an empty survival", good + Row(1, 1995, "estimate", 0, {{"sf10", ""}}), pop::BadNumber,
       "ligne 3 : colonne sf10 : nombre de 0 à 1 attendu, lu "},
      {"a sign alone for migrants", good + Row(1, 1995, "estimate", 0, {{"mf03", "-"}}),
       pop::BadNumber, "ligne 3 : colonne mf03 : nombre attendu, lu -"},
      {"a plus sign for migrants", good + Row(1, 1995, "estimate", 0, {{"mm01", "+3.5"}}),
       pop::BadNumber, "ligne 3 : colonne mm01 : nombre attendu"},
      {"two minus signs", good + Row(1, 1995, "estimate", 0, {{"mm18", "--3"}}), pop::BadNumber,
       "ligne 3 : colonne mm18 : nombre attendu"},
      {"a point without decimals", good + Row(1, 1995, "estimate", 0, {{"mf18", "-3."}}),
       pop::BadNumber, "ligne 3 : colonne mf18 : nombre attendu"},
      {"not a number", good + Row(1, 1995, "estimate", 0, {{"mf09", "nan"}}), pop::BadNumber,
       "ligne 3 : colonne mf09 : nombre attendu, lu nan"},
      {"a row twice", good + row2 + row2, pop::BadNumber, "ligne 4 : entrée 1 en 1995 déjà lue"},
      {"a blank line", good + "\n" + row2, pop::BadNumber, "ligne 3 : ligne vide"},
      {"a NUL byte", good + Row(1, 1995, "estimate", 0, {{"e0", std::string("6\0", 2)}}),
       pop::BadNumber, "ligne 3 : caractère nul"},
      {"a line past the line bound", good + std::string(70000, '1') + "\n", pop::BadNumber,
       "ligne 3 : ligne trop longue"},
      {"a field past the token bound",
       good + Row(1, 1995, "estimate", 0, {{"mm05", std::string(5000, '1')}}), pop::BadNumber,
       "ligne 3 : champ trop long"},
  };
  for (const poptest::FileFaultCase& c : cases) {
    ScopedRunDir dir(false);
    dir.WriteFile("hyponu.csv", c.Bytes);
    try {
      pop::ReadUnAssumptions("hyponu.csv", French());
      ADD_FAILURE() << c.What << ": read without complaint";
    } catch (const pop::FileError& error) {
      poptest::ExpectFaultLine(error, c.Code, "ReadUnAssumptions", "hyponu.csv", c.Says, c.What);
    }
  }
}

TEST(UnAssumptionsTest, AFileThatCannotBeOpenedInBothLanguages) {
  ScopedRunDir dir(false);
  std::filesystem::create_directory(dir.Path() / "a-directory");
  const struct {
    const char* Path;
    pop::Language Speaks;
    int Code;
    const char* Says;
  } cases[] = {
      {"hyponu.csv", pop::Language::French, pop::FileNotFound,
       "hyponu.csv : fichier des hypothèses de l'ONU illisible (introuvable), nécessaire pour "
       "--onu"},
      {"hyponu.csv", pop::Language::English, pop::FileNotFound,
       "hyponu.csv: the file of the UN's assumptions cannot be read (not found); --onu needs it"},
      {"nowhere/hyponu.csv", pop::Language::French, pop::PathNotFound,
       "nowhere/hyponu.csv : fichier des hypothèses de l'ONU illisible (introuvable)"},
      {"a-directory", pop::Language::French, pop::AccessDenied, "a-directory : "},
  };
  for (const auto& c : cases) {
    try {
      pop::ReadUnAssumptions(c.Path, pop::TextsOf(c.Speaks).ReferenceFile);
      ADD_FAILURE() << c.Path;
    } catch (const pop::FileError& error) {
      EXPECT_EQ(error.Code, c.Code) << c.Path;
      EXPECT_EQ(error.Where, "ReadUnAssumptions") << c.Path;
      EXPECT_EQ(error.Detail.rfind(c.Says, 0), 0u) << error.Detail;
    }
  }
}

}  // namespace

namespace {

// The header line of a UN file and the lines of one entry (first field),
// bytes unchanged: what the page ships for that entry.
std::string EntrySlice(const std::string& whole, int entry) {
  const std::string key = std::to_string(entry) + ",";
  std::size_t end = whole.find('\n');
  std::string slice = whole.substr(0, end + 1);
  while (end != std::string::npos && end + 1 < whole.size()) {
    const std::size_t start = end + 1;
    end = whole.find('\n', start);
    const std::string line =
        whole.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    if (line.compare(0, key.size(), key) == 0) slice += line;
  }
  return slice;
}

bool SameRow(const pop::UnAssumptions* a, const pop::UnAssumptions* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->Entry == b->Entry && a->Year == b->Year && a->Projected == b->Projected &&
         a->TotalFertility == b->TotalFertility && a->LifeExpectancy == b->LifeExpectancy &&
         a->FemaleLifeExpectancy == b->FemaleLifeExpectancy &&
         a->MaleLifeExpectancy == b->MaleLifeExpectancy && a->GirlShare == b->GirlShare &&
         a->FertilityRates == b->FertilityRates && a->FemaleSurvival == b->FemaleSurvival &&
         a->MaleSurvival == b->MaleSurvival && a->FemaleMigrants == b->FemaleMigrants &&
         a->MaleMigrants == b->MaleMigrants;
}

bool SamePyramid(const pop::ReferencePyramid* a, const pop::ReferencePyramid* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->Entry == b->Entry && a->Year == b->Year && a->Projected == b->Projected &&
         a->Female == b->Female && a->Male == b->Male;
}

// The page ships the UN's two files cut by entry: one entry's slice must
// give that entry, for every year, exactly what the whole file gives, and
// nothing for any other entry. The first and the last entry of the files.
TEST(UnFileSliceTest, OneEntrysLinesGiveWhatTheWholeFilesGive) {
  ScopedRunDir dir(false);
  dir.CopyUnFiles();
  const std::vector<pop::ReferencePyramid> wholePyramids =
      pop::ReadReferencePyramids("popref.csv", French());
  const std::vector<pop::UnAssumptions> wholeRows = pop::ReadUnAssumptions("hyponu.csv", French());
  const std::string pyramidBytes = dir.ReadFile("popref.csv");
  const std::string rowBytes = dir.ReadFile("hyponu.csv");
  for (const int entry : {1, 184}) {
    SCOPED_TRACE(entry);
    dir.WriteFile("slice_popref.csv", EntrySlice(pyramidBytes, entry));
    dir.WriteFile("slice_hyponu.csv", EntrySlice(rowBytes, entry));
    const std::vector<pop::ReferencePyramid> pyramids =
        pop::ReadReferencePyramids("slice_popref.csv", French());
    const std::vector<pop::UnAssumptions> rows =
        pop::ReadUnAssumptions("slice_hyponu.csv", French());
    EXPECT_EQ(pyramids.size(), 23U);  // 1990 .. 2100, both sexes in one
    EXPECT_EQ(rows.size(), 22U);
    const int other = entry == 1 ? 2 : 183;  // a neighbour, not in the slice
    int found = 0;
    for (int year = 1950; year <= 2150; ++year) {
      const pop::ReferencePyramid* pyramid = pop::FindReferencePyramid(pyramids, entry, year);
      EXPECT_TRUE(SamePyramid(pyramid, pop::FindReferencePyramid(wholePyramids, entry, year)))
          << year;
      const pop::UnAssumptions* row = pop::FindUnAssumptions(rows, entry, year);
      EXPECT_TRUE(SameRow(row, pop::FindUnAssumptions(wholeRows, entry, year))) << year;
      if (pyramid != nullptr && row != nullptr) ++found;
      EXPECT_EQ(pop::FindReferencePyramid(pyramids, other, year), nullptr) << year;
      EXPECT_EQ(pop::FindUnAssumptions(rows, other, year), nullptr) << year;
    }
    EXPECT_EQ(found, 23);  // the years of the pyramids, 1990 .. 2100
  }
}

}  // namespace
