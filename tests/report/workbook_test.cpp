// The workbook's record: its text form read back exactly (every field, odd
// numbers and texts included), texts that are not one refused, and the
// sheets' names within the spreadsheet's rules.

#include "report/workbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/errors.h"
#include "support/run_dir.h"

namespace {

namespace fs = std::filesystem;

using pop::WorkbookData;

// A record whose every field differs from its default, so that a field the
// text leaves out or reads into another shows.
WorkbookData FullRecord() {
  // Some values here are searched for as text by the refusal cases further down: the first colour,
  // the last colour followed by the count of session facts, and the mortality choice followed by
  // 70.5. Changing one of them means changing the matching search string too.
  WorkbookData data;
  pop::WorkbookWords& w = data.Words;
  int n = 0;
  // The counter makes each text unique, from "mot 1 é" for Year to "mot 45 é" for ProjectionLabel,
  // so two words swapped by the writer or the reader can't compare equal. The accent puts a
  // character of more than one byte in each. A word added to the record belongs in this list as
  // well, or it stays empty and its loss goes unseen.
  for (std::string* text : {&w.Year,
                            &w.Total,
                            &w.MenTotal,
                            &w.WomenTotal,
                            &w.MenGroupPrefix,
                            &w.WomenGroupPrefix,
                            &w.Under20,
                            &w.Over65,
                            &w.LifeExpectancy,
                            &w.MenLifeExpectancy0,
                            &w.WomenLifeExpectancy0,
                            &w.DeathRate,
                            &w.BirthRate,
                            &w.GrowthRate,
                            &w.Migrants,
                            &w.NetMigrationRate,
                            &w.GeneralFertilityRate,
                            &w.FertilitySum,
                            &w.MortalityKind,
                            &w.FinalLifeExpectancy,
                            &w.MortalityTransition,
                            &w.ObjectiveKind,
                            &w.FinalFertility,
                            &w.TargetGrowthRate,
                            &w.ObjectiveTransition,
                            &w.MigrationKind,
                            &w.PyramidKind,
                            &w.CrisisMen,
                            &w.CrisisOthers,
                            &w.CrisisBirths,
                            &w.UnTotal,
                            &w.UnGap,
                            &w.TotalChartTitle,
                            &w.YearAxis,
                            &w.PopulationAxis,
                            &w.ProjectionSeries,
                            &w.UnSeries,
                            &w.PyramidChartTitle,
                            &w.AgeAxis,
                            &w.Men,
                            &w.Women,
                            &w.ScenarioSheet,
                            &w.ScenarioItem,
                            &w.ScenarioValue,
                            &w.ProjectionLabel}) {
    *text = "mot " + std::to_string(++n) + " é";
  }
  w.MortalityNames = {"constante", "variable", "ONU"};
  w.ObjectiveNames = {"fécondité", "taux", "ONU"};
  w.MigrationNames = {"aucune", "ONU"};
  w.PyramidNames = {"réelle", "proportionnelle"};
  // Age groups count from 1, so group 1 gets "0", group 2 gets "5" and group 5 gets "20".
  for (int i = 1; i <= pop::AgeGroupCount; ++i) w.AgeLabels[i] = std::to_string(5 * i - 5);
  data.WithReference = true;
  // In decimal these are 1193046, 11259375 and 16777215; the refusal cases look for the first and
  // the last in that form.
  data.BandColours = {0x123456, 0xABCDEF, 0xFFFFFF};
  // The second fact holds a line feed, a backslash and a carriage return, the characters a
  // line-based text has to escape. The third has an empty text and a number, where the other two
  // have a text and no number.
  data.SessionFacts = {{"Programme", "popgraph --onu", std::nullopt},
                       {"Lignes", "un\ndeux\\trois\r", std::nullopt},
                       {"Nombre", "", 0.1}};
  pop::WorkbookProjection projection;
  projection.Number = 2;
  projection.EntryCode = 37;
  projection.EntryName = "Côte d'Ivoire";
  projection.BaseYear = 2020;
  projection.Facts = {{"Durée", "", 50.0}, {"Crise", "2030 : 10 % / 5 % / 20 %", std::nullopt}};
  for (int k = 0; k < 2; ++k) {
    pop::WorkbookPeriod p;
    p.Year = 2020 + 5 * k;
    // These values need all their digits to come back: 0.1 + 0.2 is 0.30000000000000004 as a
    // double, not 0.3, and 1e-300 would become zero if written with a fixed number of decimals.
    p.Total = 1.0 / 3 + k;
    p.MenTotal = 0.1 + 0.2;
    p.WomenTotal = 1e-300;
    for (int i = 1; i <= pop::AgeGroupCount; ++i) {
      p.Men[i] = std::sqrt(i);
      // Negative and of another size than the men's value, so the two columns can't be mistaken
      // for each other: group 8 has about 2.83 men and -200000 women.
      p.Women[i] = -std::cbrt(i) * 1e5;
    }
    p.Under20Percent = 41.25;
    // The next double after 3: a writer that rounds to fewer than 17 significant digits would give
    // back 3.
    p.Over65Percent = 3.0000000000000004;
    p.LifeExpectancy = 55.5;
    p.MenLifeExpectancy0 = 53.1;
    p.WomenLifeExpectancy0 = 57.9;
    p.DeathRate = 12.34;
    p.BirthRate = 40.01;
    p.GrowthRatePercent = -0.5;
    p.Migrants = -123.456;
    p.NetMigrationRate = -1.5;
    p.GeneralFertilityRate = 150.25;
    p.FertilitySum = 2.4;
    p.MortalityType = pop::Mortality::Un;
    p.FinalLifeExpectancy = 70.5;
    p.MortalityTransitionYears = 30;
    p.ObjectiveType = pop::Objective::GrowthRate;
    p.FinalFertility = 0.0001;
    p.TargetGrowthRatePercent = 1.75;
    p.ObjectiveTransitionYears = 25;
    p.MigrationType = pop::Migration::Un;
    p.PyramidType = pop::PyramidScale::Real;
    // Only the second period gets the crisis and the UN figures, so the record covers both the
    // presence and the absence of these values.
    if (k == 1) {
      p.CrisisPercents = std::array<double, 3>{10, 0.5, 100};
      p.UnTotal = 1234.567;
      p.UnGapPercent = -2.0 / 7;
    }
    projection.Periods.push_back(p);
  }
  // Two projections with different numbers and different period counts, two and one: a reader that
  // reused the first one's count would lose its place in the text.
  data.Projections = {projection, projection};
  data.Projections[1].Number = 3;
  data.Projections[1].Periods.pop_back();
  return data;
}

// Every field, compared one by one so that a failure names it.
void ExpectSame(const WorkbookData& a, const WorkbookData& b) {
  EXPECT_EQ(a.Words.Year, b.Words.Year);
  EXPECT_EQ(a.Words.ProjectionLabel, b.Words.ProjectionLabel);
  EXPECT_EQ(a.Words.ScenarioSheet, b.Words.ScenarioSheet);
  EXPECT_EQ(a.Words.MortalityNames, b.Words.MortalityNames);
  EXPECT_EQ(a.Words.ObjectiveNames, b.Words.ObjectiveNames);
  EXPECT_EQ(a.Words.MigrationNames, b.Words.MigrationNames);
  EXPECT_EQ(a.Words.PyramidNames, b.Words.PyramidNames);
  for (int i = 1; i <= pop::AgeGroupCount; ++i)
    EXPECT_EQ(a.Words.AgeLabels[i], b.Words.AgeLabels[i]);
  // The words as one text each, in order: one missing or swapped shows.
  EXPECT_EQ(pop::WriteWorkbookSource(a), pop::WriteWorkbookSource(b));
  EXPECT_EQ(a.WithReference, b.WithReference);
  EXPECT_EQ(a.BandColours, b.BandColours);
  // The size is asserted before the loop indexes both lists. A failed ASSERT leaves only this
  // function, and the calling test goes on.
  ASSERT_EQ(a.SessionFacts.size(), b.SessionFacts.size());
  for (std::size_t i = 0; i < a.SessionFacts.size(); ++i) {
    EXPECT_EQ(a.SessionFacts[i].Label, b.SessionFacts[i].Label);
    EXPECT_EQ(a.SessionFacts[i].Text, b.SessionFacts[i].Text);
    // An absent number equals only another absent one, so a missing number read back as 0 fails
    // here.
    EXPECT_EQ(a.SessionFacts[i].Number, b.SessionFacts[i].Number);
  }
  ASSERT_EQ(a.Projections.size(), b.Projections.size());
  for (std::size_t j = 0; j < a.Projections.size(); ++j) {
    const pop::WorkbookProjection& x = a.Projections[j];
    const pop::WorkbookProjection& y = b.Projections[j];
    EXPECT_EQ(x.Number, y.Number);
    EXPECT_EQ(x.EntryCode, y.EntryCode);
    EXPECT_EQ(x.EntryName, y.EntryName);
    EXPECT_EQ(x.BaseYear, y.BaseYear);
    ASSERT_EQ(x.Facts.size(), y.Facts.size());
    for (std::size_t i = 0; i < x.Facts.size(); ++i) {
      EXPECT_EQ(x.Facts[i].Label, y.Facts[i].Label);
      EXPECT_EQ(x.Facts[i].Number, y.Facts[i].Number);
    }
    ASSERT_EQ(x.Periods.size(), y.Periods.size());
    for (std::size_t k = 0; k < x.Periods.size(); ++k) {
      const pop::WorkbookPeriod& p = x.Periods[k];
      const pop::WorkbookPeriod& q = y.Periods[k];
      EXPECT_EQ(p.Year, q.Year);
      // EXPECT_EQ on doubles asks for exact equality, not closeness, which is the point of the
      // text form. A NaN would fail even against itself, so records holding one can't go through
      // this function.
      EXPECT_EQ(p.Total, q.Total);
      EXPECT_EQ(p.MenTotal, q.MenTotal);
      EXPECT_EQ(p.WomenTotal, q.WomenTotal);
      for (int i = 1; i <= pop::AgeGroupCount; ++i) {
        EXPECT_EQ(p.Men[i], q.Men[i]);
        EXPECT_EQ(p.Women[i], q.Women[i]);
      }
      EXPECT_EQ(p.Over65Percent, q.Over65Percent);
      EXPECT_EQ(p.Migrants, q.Migrants);
      EXPECT_EQ(p.FertilitySum, q.FertilitySum);
      EXPECT_EQ(p.MortalityType, q.MortalityType);
      EXPECT_EQ(p.ObjectiveType, q.ObjectiveType);
      EXPECT_EQ(p.MigrationType, q.MigrationType);
      EXPECT_EQ(p.PyramidType, q.PyramidType);
      EXPECT_EQ(p.FinalFertility, q.FinalFertility);
      EXPECT_EQ(p.TargetGrowthRatePercent, q.TargetGrowthRatePercent);
      EXPECT_EQ(p.ObjectiveTransitionYears, q.ObjectiveTransitionYears);
      EXPECT_EQ(p.CrisisPercents, q.CrisisPercents);
      EXPECT_EQ(p.UnTotal, q.UnTotal);
      EXPECT_EQ(p.UnGapPercent, q.UnGapPercent);
    }
  }
}

TEST(WorkbookSource, ReadsBackEveryFieldExactly) {
  const WorkbookData written = FullRecord();
  const std::string text = pop::WriteWorkbookSource(written);
  // Starts from the defaults, all different from the values in the full record, so a field the
  // reader skips stays visibly wrong.
  WorkbookData read;
  ASSERT_TRUE(pop::ReadWorkbookSource(text, read));
  ExpectSame(written, read);
  // A line end in a text stays inside its one line.
  EXPECT_NE(text.find("un\\ndeux\\\\trois\\r\n"), std::string::npos);
}

TEST(WorkbookSource, ReadsBackAnEmptySessionAndNonFiniteNumbers) {
  WorkbookData empty;
  // The target starts full on purpose: reading an empty record must replace what was there, and a
  // reader that only appended to the lists would leave the old projections and facts behind.
  WorkbookData read = FullRecord();
  ASSERT_TRUE(pop::ReadWorkbookSource(pop::WriteWorkbookSource(empty), read));
  EXPECT_TRUE(read.Projections.empty());
  EXPECT_TRUE(read.SessionFacts.empty());
  EXPECT_EQ(read.Words.Year, "");

  WorkbookData odd = FullRecord();
  // NaN and infinity have no ordinary decimal form, so the text needs a spelling for them that the
  // reader takes back.
  odd.Projections[0].Periods[0].Total = std::numeric_limits<double>::quiet_NaN();
  odd.Projections[0].Periods[0].MenTotal = -std::numeric_limits<double>::infinity();
  ASSERT_TRUE(pop::ReadWorkbookSource(pop::WriteWorkbookSource(odd), read));
  // NaN is unequal to itself, hence isnan; the infinity below compares normally, sign included.
  EXPECT_TRUE(std::isnan(read.Projections[0].Periods[0].Total));
  EXPECT_EQ(read.Projections[0].Periods[0].MenTotal, -std::numeric_limits<double>::infinity());
}

TEST(WorkbookSource, RefusesTextsThatAreNotARecordAndKeepsTheRecord) {
  const std::string good = pop::WriteWorkbookSource(FullRecord());
  // Start of the first colour's line, asserted below because the cases cut the text at this
  // offset.
  const std::size_t colours = good.find("1193046\n");  // 0x123456
  ASSERT_NE(colours, std::string::npos);
  struct Case {
    const char* What;
    std::string Text;
  };
  // Each case makes one change to a valid text, so the refusal can come from that change alone. In
  // the word-for-number case, colours + 8 steps over the seven digits of 1193046 and their line
  // end.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"another first line", "workbook 2" + good.substr(good.find('\n'))},
      {"cut before its end", good.substr(0, good.size() / 2)},
      {"its last line end missing", good.substr(0, good.size() - 1)},
      {"a line more", good + "x\n"},
      {"a word instead of a number", good.substr(0, colours) + "bleu\n" + good.substr(colours + 8)},
      {"a real where a count goes",
       [&] {
         // The 11 characters replaced are the eight digits of 16777215, a line end, the 3 and its
         // line end; only the count changes, from 3 to 2.5.
         std::string text = good;
         // The session's facts' count, after the three colours.
         return text.replace(text.find("16777215\n3\n"), 11, "16777215\n2.5\n");
       }()},
      {"a choice out of range",
       [&] {
         std::string text = good;
         // The first period's mortality (Un = 2) after its twelve indicators.
         const std::size_t at = text.find("\n2\n70.5\n");
         // ASSERT_NE can't be used in a lambda that returns a value. If the search fails, the text
         // is returned unchanged instead of calling replace with npos, which would throw.
         EXPECT_NE(at, std::string::npos);
         return at == std::string::npos ? text : text.replace(at, 3, "\n3\n");
       }()},
      {"a bad escape",
       [&] {
         std::string text = good;
         // The only backslash followed by n in the text comes from the line feed in "un\ndeux"; it
         // becomes a backslash followed by t, which the reader must refuse rather than pass
         // through.
         return text.replace(text.find("\\n"), 2, "\\t");
       }()},
  };
  for (const Case& c : cases) {
    // A fresh record for each case, with a Year that differs from the "mot 1 é" in the text. A
    // reader that filled the record as it went and failed later, as on the extra last line, would
    // have overwritten it.
    WorkbookData data = FullRecord();
    data.Words.Year = "kept";
    EXPECT_FALSE(pop::ReadWorkbookSource(c.Text, data)) << c.What;
    EXPECT_EQ(data.Words.Year, "kept") << c.What;
  }
}

TEST(WorkbookSheetName, FollowsTheSpreadsheetsRules) {
  struct Case {
    std::string Entry;
    int Number;
    // Names already given to other sheets. The comparison ignores case, so "FRANCE 1" blocks
    // "France 1".
    std::vector<std::string> Taken;
    std::string Expected;
  };
  // In the long case the suffix " 12" takes 3 of the 31 characters and leaves 28 for the entry:
  // the 26 up to the second space, then two é. Each forbidden character becomes one underscore,
  // apostrophes at the ends are dropped, a taken name gets "-2", then "-3", and an empty entry
  // leaves the number alone with no space before it.
  const std::vector<Case> cases = {
      {"France", 1, {}, "France 1"},
      {"Bosnie/Herzégovine [ex]", 2, {}, "Bosnie_Herzégovine _ex_ 2"},
      {"a:b*c?d\\e", 3, {}, "a_b_c_d_e 3"},
      // 31 characters at most, é counted once, never cut inside one.
      {"République centrafricaine éééééé", 12, {}, "République centrafricaine éé 12"},
      {"'Quoted'", 1, {}, "Quoted 1"},
      {"France", 1, {"FRANCE 1"}, "France 1-2"},
      {"France", 1, {"France 1", "france 1-2"}, "France 1-3"},
      {"", 4, {}, "4"},
  };
  for (const Case& c : cases) {
    const std::string name = pop::WorkbookSheetName(c.Entry, c.Number, c.Taken);
    EXPECT_EQ(name, c.Expected) << c.Entry;
  }
}

// The names of a folder's entries.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  // Lists one level only, so a subfolder appears by its name and its content has to be checked by
  // a separate call.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // The iterator's order is unspecified; sorting lets the result be compared with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// The private copy libxlsxwriter writes goes to TMPDIR, set here to a folder
// of the test's own so that a copy left behind shows.
struct ScopedTemporaryFolder {
  fs::path Folder;
  std::string Previous;
  // Tells a variable that was unset from one set to an empty text, so the destructor can restore
  // either state.
  bool Had;
  explicit ScopedTemporaryFolder(fs::path folder) : Folder(std::move(folder)) {
    const char* previous = std::getenv("TMPDIR");
    Had = previous != nullptr;
    // Copied before setenv runs, since changing the variable may invalidate the pointer getenv
    // returned.
    if (Had) Previous = previous;
    // The last argument allows an existing value to be overwritten. The folder itself is neither
    // created nor checked, which lets a test name one that doesn't exist.
    setenv("TMPDIR", Folder.c_str(), 1);
  }
  ~ScopedTemporaryFolder() {
    if (Had) {
      setenv("TMPDIR", Previous.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  // A copy would restore the variable a second time, at the end of its own life, so copying is
  // disabled.
  ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
  ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;
};

TEST(SaveWorkbook, ReplacesTheFileWholeOrLeavesThePreviousOne) {
  if (!pop::WorkbookSupported()) GTEST_SKIP() << "built without libxlsxwriter";
  poptest::ScopedRunDir dir(false);
  fs::create_directory(dir.Path() / "tmp");
  // Declared after dir and so destroyed before it: TMPDIR gets its old value back while the folder
  // it names still has its owner. It needs a name, as an unnamed temporary would restore the
  // variable at once.
  const ScopedTemporaryFolder temporary(dir.Path() / "tmp");
  const std::string book = (dir.Path() / "classeur.xlsx").string();
  const WorkbookData data = FullRecord();

  // A new file, then the same name again: a zip each time, nothing beside it.
  pop::SaveWorkbook(data, book);
  const std::string first = dir.ReadFile("classeur.xlsx");
  // rfind with position 0 tests only the start of the text; these four bytes open a zip archive
  // that has entries.
  EXPECT_EQ(first.rfind("PK\x03\x04", 0), 0u);
  // An empty record must still give a workbook, and its smaller size shows that the second save
  // really replaced the first.
  pop::SaveWorkbook(WorkbookData{}, book);
  const std::string empty = dir.ReadFile("classeur.xlsx");
  EXPECT_EQ(empty.rfind("PK\x03\x04", 0), 0u);
  EXPECT_LT(empty.size(), first.size());
  // A leftover working file beside the workbook would show as an extra name in this list.
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"classeur.xlsx", "tmp"}));
  EXPECT_TRUE(Names(dir.Path() / "tmp").empty());

  // Through a link: the file it leads to is replaced and the link stays.
  fs::create_symlink("classeur.xlsx", dir.Path() / "lien.xlsx");
  // The file holds the empty workbook at this point, so finding the first save's size again shows
  // that the write went through the link.
  pop::SaveWorkbook(data, (dir.Path() / "lien.xlsx").string());
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "lien.xlsx"));
  EXPECT_EQ(dir.ReadFile("classeur.xlsx").size(), first.size());

  // No folder of that name, or no room for the private copy: an error, the
  // previous workbook as it was, no copy left.
  EXPECT_THROW(pop::SaveWorkbook(data, (dir.Path() / "absent" / "b.xlsx").string()),
               pop::FileError);
  EXPECT_TRUE(Names(dir.Path() / "tmp").empty());
  const std::string before = dir.ReadFile("classeur.xlsx");
  {
    // Points TMPDIR at a folder that was never created; at the end of the block the destructor
    // sets it back to the test's tmp folder.
    const ScopedTemporaryFolder missing(dir.Path() / "absent");
    // A try block rather than EXPECT_THROW, because the error's content is checked too: it must
    // name the workbook asked for, not the private copy.
    try {
      pop::SaveWorkbook(WorkbookData{}, book);
      ADD_FAILURE() << "saved without a temporary folder";
    } catch (const pop::FileError& error) {
      EXPECT_EQ(error.File, book);
    }
  }
  // Compares the whole content, not just the size, so even a partial write to the previous
  // workbook would show.
  EXPECT_EQ(dir.ReadFile("classeur.xlsx"), before);
}

}  // namespace
