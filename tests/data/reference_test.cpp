// The UN reference pyramids popref.csv: the shipped file as read, and the
// line that names the file (and the line) for each way a file can be wrong.

#include "data/reference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/errors.h"
#include "data/country_data.h"
#include "main/texts.h"
#include "support/fault_line.h"
#include "support/run_dir.h"

namespace {

using poptest::ScopedRunDir;

// Names 22 fields: entry, year, source, sex and 18 age groups. The final line feed matters to the
// tests that insert text just before it.
const char* const kHeader =
    "entry,year,source,sex,g01,g02,g03,g04,g05,g06,g07,g08,g09,g10,g11,g12,g13,g14,g15,g16,g17,"
    "g18\n";

// One line of the file with 18 groups from `first` up by one.
std::string Row(const std::string& head, int first = 1) {
  std::string line = head;
  // An eighth has an exact binary form, so the tests can compare with EXPECT_EQ. With first = 100
  // the groups run from 100.125 to 117.125; with -5 the first one is negative.
  for (int g = 0; g < 18; ++g) line += "," + std::to_string(first + g) + ".125";
  return line + "\n";
}

TEST(ReferencePyramidsTest, ReadsTheShippedFile) {
  ScopedRunDir dir(false);
  const std::string file = (poptest::AssetsDir() / "popref.csv").string();
  const std::vector<pop::ReferencePyramid> all =
      pop::ReadReferencePyramids(file, pop::TextsOf(pop::Language::French).ReferenceFile);
  // Two lines, one for each sex, make one pyramid: 8464 / 2 = 4232, which is 184 entries times the
  // 23 years 1990, 1995 .. 2100.
  ASSERT_EQ(all.size(), 8464u / 2);
  // Every entry from 1990, those whose 1990 record starts in 2020 too, so
  // that the file serves the 2020 data set as well.
  for (int entry = 1; entry <= 184; ++entry) {
    const int first = 1990;
    for (int year = first; year <= 2100; year += 5) {
      const pop::ReferencePyramid* p = pop::FindReferencePyramid(all, entry, year);
      ASSERT_NE(p, nullptr) << entry << " " << year;
      // 2020 itself is still an estimate; the projections start with 2025.
      EXPECT_EQ(p->Projected, year > 2020) << entry << " " << year;
    }
    // The search wants the exact year: 1985 and 2105, one step outside the range, give null and
    // not the nearest pyramid.
    EXPECT_EQ(pop::FindReferencePyramid(all, entry, first - 5), nullptr);
    EXPECT_EQ(pop::FindReferencePyramid(all, entry, 2105), nullptr);
  }
  // The first and last numbers of the file, as written there.
  const pop::ReferencePyramid* world = pop::FindReferencePyramid(all, 1, 1990);
  // Groups are indexed from 1, so Female[1] is g01 and Male[18] is g18. The pointer needs no check
  // of its own, as the loop has already asserted entry 1 in 1990.
  EXPECT_EQ(world->Female[1], 314503.143);
  EXPECT_EQ(world->Male[18], 5817.366);
}

TEST(ReferencePyramidsTest, TheEstimatesOfTheStartYearAreThePopulationFilesPyramids) {
  ScopedRunDir dir;
  const std::vector<pop::ReferencePyramid> all =
      pop::ReadReferencePyramids((poptest::AssetsDir() / "popref.csv").string(),
                                 pop::TextsOf(pop::Language::French).ReferenceFile);
  // Both data sets: the 1990 one and the 2020 one (whose 183-184 are of 1990).
  for (const std::string& set :
       {std::string("poponu90.dat"), (poptest::AssetsDir() / "2020" / "poponu90.dat").string()}) {
    // One file object serves the six loads of a data set and is closed after them; the next set
    // starts with a new one.
    pop::PopulationFile file;
    file.Path = set;
    for (const int entry : {1, 95, 152, 182, 183, 184}) {
      pop::CountryData data;
      pop::LoadCountryData(file, entry, data);
      // The year comes from the loaded record, not from the set, because entries 183 and 184 start
      // in another year than the rest of their set.
      const pop::ReferencePyramid* start = pop::FindReferencePyramid(all, entry, data.StartYear);
      ASSERT_NE(start, nullptr) << set << " " << entry;
      // Compared without a tolerance: both files must carry the very same numbers.
      EXPECT_EQ(start->Female, data.Population.Female) << set << " " << entry;
      EXPECT_EQ(start->Male, data.Population.Male) << set << " " << entry;
    }
    pop::ClosePopulationFile(file);
  }
}

TEST(ReferencePyramidsTest, SmallFileWithCrLfAndAnyOrder) {
  ScopedRunDir dir(false);
  std::string text = std::string(kHeader);
  // Puts the carriage return before the header's line feed, so it has to come before the rows are
  // added. The rows keep a bare line feed, which makes the file mix both line ends.
  text.insert(text.size() - 1, "\r");
  // The rows mix the order of entries, years and sexes, and the two halves of 7 in 1990, of 9 and
  // of 2 stand apart, so a reader that pairs neighbouring lines would fail.
  text += Row("7,2030,projection,M", 100);
  text += Row("7,1990,estimate,F", 1);
  text += Row("7,2030,projection,F", 50);
  text += Row("7,1990,estimate,M", 10);
  text += Row("9,1995,estimate,F", 5);
  text += Row("2,2000,projection,M", 3);
  text += Row("9,1995,estimate,M", 6);
  text += Row("2,2000,projection,F", 4);
  dir.WriteFile("popref.csv", text);
  const std::vector<pop::ReferencePyramid> all =
      pop::ReadReferencePyramids("popref.csv", pop::TextsOf(pop::Language::French).ReferenceFile);
  ASSERT_EQ(all.size(), 4u);
  const struct {
    int Entry, Year;
    double FirstMale;  // 0: none
  } cases[] = {{7, 2030, 100.125}, {7, 1990, 10.125}, {9, 1995, 6.125},
               {2, 2000, 3.125},   {7, 1995, 0},      {2, 1990, 0},
               {9, 2000, 0},       {1, 2000, 0},      {10, 1995, 0}};
  for (const auto& c : cases) {
    const pop::ReferencePyramid* p = pop::FindReferencePyramid(all, c.Entry, c.Year);
    // Zero can serve as the mark for no pyramid because the smallest first group written above is
    // 3.125.
    if (c.FirstMale == 0) {
      EXPECT_EQ(p, nullptr) << c.Entry << " " << c.Year;
    } else {
      ASSERT_NE(p, nullptr) << c.Entry << " " << c.Year;
      EXPECT_EQ(p->Entry, c.Entry);
      EXPECT_EQ(p->Year, c.Year);
      EXPECT_EQ(p->Male[1], c.FirstMale);
    }
  }
  const pop::ReferencePyramid* later = pop::FindReferencePyramid(all, 7, 2030);
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(later->Projected);
  EXPECT_EQ(later->Male[1], 100.125);
  // The women of 2030 start at 50, so group 18 is 50 + 17 + 0.125.
  EXPECT_EQ(later->Female[18], 67.125);
  double total = 0;
  // The men add up to 1955.25 and the women to 1055.25, so the total is 3010.5.
  for (int g = 0; g < 18; ++g) total += (100 + g + 0.125) + (50 + g + 0.125);
  EXPECT_DOUBLE_EQ(pop::ReferenceTotal(*later), total);
  // Entry 8 lies between 7 and 9, which are both present, so a search that settles for a neighbour
  // would show here.
  EXPECT_EQ(pop::FindReferencePyramid(all, 8, 1990), nullptr);
}

TEST(ReferencePyramidsTest, EveryWrongFileEndsWithALineNamingTheFile) {
  const std::string good =
      std::string(kHeader) + Row("1,1990,estimate,F") + Row("1,1990,estimate,M");
  std::string longer = good;
  longer.insert(longer.size() - 1, ",3");
  const poptest::FileFaultCase cases[] = {
      {"empty", "", pop::ReadPastEnd, "vide"},
      {"no header", Row("1,1990,estimate,F"), pop::BadNumber, "ligne 1 : en-tête"},
      {"another header", "entry,year,sex\n", pop::BadNumber, "ligne 1 : en-tête"},
      {"a group missing",
       std::string(kHeader) + "1,1990,estimate,F,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17\n",
       pop::BadNumber, "ligne 2 : 22 champs attendus, 21 lus"},
      {"a field more", longer, pop::BadNumber, "ligne 3 : 22 champs attendus, 23 lus"},
      {"entry 0", std::string(kHeader) + Row("0,1990,estimate,F"), pop::BadNumber, "ligne 2"},
      {"entry 185", std::string(kHeader) + Row("185,1990,estimate,F"), pop::BadNumber, "ligne 2"},
      {"entry not a number", std::string(kHeader) + Row("x,1990,estimate,F"), pop::BadNumber,
       "ligne 2"},
      {"year with a letter", std::string(kHeader) + Row("1,199O,estimate,F"), pop::BadNumber,
       "ligne 2 : année"},
      {"unknown source", std::string(kHeader) + Row("1,1990,guess,F"), pop::BadNumber,
       "ligne 2 : source"},
      {"unknown sex", std::string(kHeader) + Row("1,1990,estimate,W"), pop::BadNumber,
       "ligne 2 : sexe"},
      {"negative count", std::string(kHeader) + Row("1,1990,estimate,F", -5), pop::BadNumber,
       "ligne 2 : groupe g01"},
      {"empty count",
       std::string(kHeader) + "1,1990,estimate,F,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,,18\n",
       pop::BadNumber, "ligne 2 : groupe g17"},
      {"exponent",
       std::string(kHeader) + "1,1990,estimate,F,1e3,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18\n",
       pop::BadNumber, "ligne 2 : groupe g01"},
      {"not a number",
       std::string(kHeader) + "1,1990,estimate,F,nan,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18\n",
       pop::BadNumber, "ligne 2 : groupe g01"},
      {"a blank line", good + "\n" + Row("2,1990,estimate,F"), pop::BadNumber,
       "ligne 4 : ligne vide"},
      {"a sex twice", good + Row("1,1990,estimate,F"), pop::BadNumber, "ligne 4 : sexe F déjà lu"},
      {"the men missing", good + Row("2,1990,estimate,F"), pop::BadNumber,
       "ligne 4 : sexe M manquant pour l'entrée 2 en 1990"},
      {"the women missing", good + Row("3,2000,projection,M"), pop::BadNumber,
       "ligne 4 : sexe F manquant"},
      {"a year off the five-year grid", good + Row("1,1993,estimate,F"), pop::BadNumber,
       "ligne 4 : année hors de la grille de cinq ans de 1800 à 2300 : 1993"},
      {"a year past the grid", good + Row("1,2305,projection,F"), pop::BadNumber,
       "ligne 4 : année hors de la grille"},
      {"a NUL byte for the sex", good + Row(std::string("1,1995,estimate,\0", 17)), pop::BadNumber,
       "ligne 4 : caractère nul"},
      {"a NUL byte in a count", good + "1,1995,estimate,F,1" + std::string(1, '\0') + Row(""),
       pop::BadNumber, "ligne 4 : caractère nul"},
      {"a line past the line bound", good + std::string(70000, '1') + "\n", pop::BadNumber,
       "ligne 4 : ligne trop longue"},
      {"a count past the token bound",
       good + "1,1995,estimate,F," + std::string(5000, '1') + Row("").substr(6), pop::BadNumber,
       "ligne 4 : champ trop long"},
      {"a byte-order mark past the first line", good + "\xEF\xBB\xBF" + Row("1,1995,estimate,F"),
       pop::BadNumber, "ligne 4 : entrée hors de 1..184"},
  };
  for (const poptest::FileFaultCase& c : cases) {
    // A new directory for each case, so that no popref.csv is left over from the one before.
    ScopedRunDir dir(false);
    dir.WriteFile("popref.csv", c.Bytes);
    try {
      pop::ReadReferencePyramids("popref.csv", pop::TextsOf(pop::Language::French).ReferenceFile);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.What << ": read without complaint";
    } catch (const pop::FileError& error) {
      poptest::ExpectFaultLine(error, c.Code, "ReadReferencePyramids", "popref.csv", c.Says,
                               c.What);
    }
  }
}

TEST(ReferencePyramidsTest, AByteOrderMarkStartsTheFile) {
  // As a spreadsheet saves the file.
  ScopedRunDir dir(false);
  dir.WriteFile("popref.csv", "\xEF\xBB\xBF" + std::string(kHeader) + Row("9,2000,estimate,F") +
                                  Row("9,2000,estimate,M", 3));
  const std::vector<pop::ReferencePyramid> all =
      pop::ReadReferencePyramids("popref.csv", pop::TextsOf(pop::Language::French).ReferenceFile);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].Entry, 9);
  // Row was given 3 for the men and its default 1 for the women, so 3.125 shows that the sexes
  // were not swapped.
  EXPECT_EQ(all[0].Male[1], 3.125);
}

TEST(ReferencePyramidsTest, AFileThatCannotBeOpenedOrRead) {
  ScopedRunDir dir(false);
  std::filesystem::create_directory(dir.Path() / "a-directory");
  // Three ways to fail, each with its own code: no such file, no such folder on the way to it, and
  // a name that belongs to a directory.
  const struct {
    const char* Path;
    int Code;
    const char* Says;
  } cases[] = {
      {"popref.csv", pop::FileNotFound, "popref.csv : "},
      {"nowhere/popref.csv", pop::PathNotFound, "nowhere/popref.csv : "},
      {"a-directory", pop::AccessDenied, "a-directory : "},
  };
  for (const auto& c : cases) {
    try {
      pop::ReadReferencePyramids(c.Path, pop::TextsOf(pop::Language::French).ReferenceFile);
      ADD_FAILURE() << c.Path;
    } catch (const pop::FileError& error) {
      EXPECT_EQ(error.Code, c.Code) << c.Path;
      // rfind with position 0 tests the start only: the message has to begin with the path just as
      // it was passed in.
      EXPECT_EQ(error.Detail.rfind(c.Says, 0), 0u) << error.Detail;
      // The message must also mention the --onu option, whichever of the three errors occurred.
      EXPECT_NE(error.Detail.find("--onu"), std::string::npos) << error.Detail;
    }
  }
}

}  // namespace
