#include "screen/country_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/errors.h"
#include "data/catalogue.h"
#include "main/profile.h"
#include "screen_fixture.h"
#include "support/run_dir.h"

namespace screentest {
namespace {

using pc::MakeAttr;
using pop::Program;

constexpr pop::MenuColours kColours{.Background = 0, .Item = 3, .Title = 14};

const pop::CountryMenuLabels& Labels(Program program,
                                     pop::Language language = pop::Language::French) {
  return pop::ProfileOf(program, language).Menu;
}

const std::string kEnter = "\r";
const std::string kUp("\0\x48", 2), kDown("\0\x50", 2), kLeft("\0\x4B", 2), kRight("\0\x4D", 2),
    kEnd("\0\x4F", 2);

std::string Times(int n, const std::string& key) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

// The catalogue shipped with the programs.
const pop::CountryNames& RealCatalogue() {
  static const pop::CountryNames names = [] {
    poptest::ScopedRunDir dir;
    pop::CountryNames read;
    pop::ReadCatalogue("codonufr.dat", read);
    return read;
  }();
  return names;
}

const pop::CountryNames& EnglishCatalogue() {
  static const pop::CountryNames names = [] {
    poptest::ScopedRunDir dir;
    pop::CountryNames read;
    pop::ReadCatalogue("codonuen.dat", read);
    return read;
  }();
  return names;
}

struct Cell {
  int row, column;
  int code;           // 0: a fixed label
  std::string label;  // for fixed labels (UTF-8)
  int screenColumn, screenRow;
};

void ExpectCell(const pop::EntryGrid& grid, const pop::CountryNames& names, const Cell& want) {
  SCOPED_TRACE("cell (" + std::to_string(want.row) + ", " + std::to_string(want.column) + ")");
  const pop::CountryEntry& cell = grid(want.row, want.column);
  EXPECT_EQ(cell.Code, want.code);
  if (want.code != 0) {
    EXPECT_EQ(cell.Label, names[want.code].substr(0, 30));
  } else {
    EXPECT_EQ(cell.Label, pop::Cp437(want.label));
  }
  EXPECT_EQ(cell.Column, want.screenColumn);
  EXPECT_EQ(cell.Row, want.screenRow);
}

TEST(CountryListTest, OneColumnForNineEntries) {
  const pop::CountryNames& names = RealCatalogue();
  for (Program program : {Program::Popgraph, Program::Popprint}) {
    pop::EntryGrid grid;
    int rows = 0;
    int columns = 0;
    pop::BuildCountryList(Labels(program), names, 173, 9, grid, rows, columns);
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(columns, 1);
    for (int n = 1; n <= 9; ++n) ExpectCell(grid, names, {n, 1, 172 + n, "", 25, n + 10});
    ExpectCell(grid, names, {10, 1, 0, "  FIN......................", 25, 24});
  }
  EXPECT_EQ(pop::Utf8FromCp437(names[174]), " Australie");
}

TEST(CountryListTest, OddCountFillsTheLeftColumnFirst) {
  const pop::CountryNames& names = RealCatalogue();
  pop::EntryGrid grid;
  int rows = 0;
  int columns = 0;
  pop::BuildCountryList(Labels(Program::Popgraph), names, 105, 11, grid, rows, columns);
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(columns, 2);
  for (int n = 1; n <= 6; ++n) ExpectCell(grid, names, {n, 1, 104 + n, "", 5, n + 5});
  for (int n = 1; n <= 5; ++n) ExpectCell(grid, names, {n, 2, 110 + n, "", 45, n + 5});
  ExpectCell(grid, names, {6, 2, 0, "  FIN...................", 45, 24});
}

TEST(CountryListTest, EvenCountHasABlankFillerInTheLeftColumn) {
  const pop::CountryNames& names = RealCatalogue();
  struct Case {
    Program program;
    int first, count, half;
    std::string filler;
  };
  const Case cases[] = {
      {Program::Popgraph, 125, 16, 8, std::string(24, ' ')},
      {Program::Popprint, 125, 16, 8, std::string(20, ' ')},
      {Program::Popgraph, 141, 32, 16, std::string(24, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    pop::EntryGrid grid;
    int rows = 0;
    int columns = 0;
    pop::BuildCountryList(Labels(c.program), names, c.first, c.count, grid, rows, columns);
    EXPECT_EQ(rows, c.half + 1);
    EXPECT_EQ(columns, 2);
    for (int n = 1; n <= c.half; ++n) {
      ExpectCell(grid, names, {n, 1, c.first + n - 1, "", 5, n + 5});
      ExpectCell(grid, names, {n, 2, c.first + c.half + n - 1, "", 45, n + 5});
    }
    ExpectCell(grid, names, {c.half + 1, 1, 0, c.filler, 5, c.half + 6});
    ExpectCell(grid, names, {c.half + 1, 2, 0, "  FIN...................", 45, 24});
  }
}

TEST(CountryListTest, NamesAreCutToThirtyCharactersInTheCells) {
  pop::CountryNames names = RealCatalogue();
  names[175] = std::string(40, 'x');
  pop::EntryGrid grid;
  int rows = 0;
  int columns = 0;
  pop::BuildCountryList(Labels(Program::Popgraph), names, 173, 9, grid, rows, columns);
  EXPECT_EQ(grid(3, 1).Label, std::string(30, 'x'));
}

TEST(EnglishOrderTest, SortKeysFoldCaseAndAccentsAndCompareWordByWord) {
  const struct {
    std::string name, key;  // UTF-8
  } keys[] = {
      {" Côte d'Ivoire", "cote divoire"},
      {" Guinea-Bissau", "guinea bissau"},
      {"China, Hong Kong SAR", "china hong kong sar"},
      {" Serbia (incl. Kosovo)", "serbia incl kosovo"},
      {" Türkiye", "turkiye"},
      {" LATIN AMERICA & CARIBBEAN ", "latin america caribbean"},
      {"", ""},
  };
  for (const auto& k : keys) EXPECT_EQ(pop::EnglishSortKey(pop::Cp437(k.name)), k.key) << k.name;

  // Heads (4: AFRICA, 5: a sub-region) keep their places; the countries after
  // each are sorted, ties in the catalogue's order.
  pop::CountryNames names;
  const char* const listed[] = {" AFRICA",      "  Region", " Guyana",  " guinea-Bissau",
                                " Guinea",      " Rwanda",  " Réunion", " Newfoundland",
                                " New Zealand", " Niger",   " NIGER"};
  for (int i = 0; i < 11; ++i) names[4 + i] = pop::Cp437(listed[i]);
  const std::vector<int> english =
      pop::CountryListOrder(Labels(Program::Popgraph, pop::Language::English), names, 4, 11);
  EXPECT_EQ(english, (std::vector<int>{4, 5, 8, 7, 6, 12, 11, 13, 14, 10, 9}));
  const std::vector<int> french = pop::CountryListOrder(Labels(Program::Popgraph), names, 4, 11);
  EXPECT_EQ(french, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// Europe in English: EUROPE first, then its countries from Albania to the
// United Kingdom (Germany no longer second, Czechia no longer last); the
// French catalogue's order for the French names.
TEST(EnglishOrderTest, EuropeIsListedInTheOrderOfItsEnglishNames) {
  const pop::CountryNames& names = EnglishCatalogue();
  EXPECT_EQ(pop::Utf8FromCp437(names[143]), " Germany");
  EXPECT_EQ(pop::Utf8FromCp437(names[172]), " Czechia");
  const int europe[] = {141, 142, 144, 145, 146, 147, 148, 172, 149, 151, 152,
                        143, 153, 154, 155, 156, 157, 159, 160, 162, 158, 161,
                        163, 164, 165, 167, 168, 169, 150, 170, 171, 166};
  for (Program program : {Program::Popgraph, Program::Popprint}) {
    SCOPED_TRACE(pop::ProgramName(program));
    const pop::CountryMenuLabels& labels = Labels(program, pop::Language::English);
    pop::EntryGrid grid;
    int rows = 0;
    int columns = 0;
    pop::BuildCountryList(labels, names, 141, 32, grid, rows, columns);
    EXPECT_EQ(rows, 17);
    EXPECT_EQ(columns, 2);
    for (int n = 1; n <= 16; ++n) {
      ExpectCell(grid, names, {n, 1, europe[n - 1], "", 5, n + 5});
      ExpectCell(grid, names, {n, 2, europe[n + 15], "", 45, n + 5});
    }
    EXPECT_EQ(grid(17, 1).Code, 0);
    EXPECT_EQ(grid(17, 1).Label, std::string(labels.FillerLength, ' '));
  }
}

// America holds four sub-regions: each head stays where the catalogue has it
// and only the countries under it are sorted (French Guiana before Guyana);
// the special list, under no head, keeps its order.
TEST(EnglishOrderTest, SubRegionHeadsKeepTheirPlaces) {
  const pop::CountryNames& names = EnglishCatalogue();
  const pop::CountryMenuLabels& labels = Labels(Program::Popgraph, pop::Language::English);
  const std::vector<int> america = pop::CountryListOrder(labels, names, 61, 35);
  const std::vector<int> want = {61, 62, 63, 68, 64, 65, 66, 67, 69, 70, 71, 72,
                                 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84,
                                 85, 87, 86, 88, 89, 90, 91, 92, 93, 94, 95};
  EXPECT_EQ(america, want);
  EXPECT_EQ(pop::CountryListOrder(labels, names, 183, 2), (std::vector<int>{183, 184}));
}

TEST(RegionListTest, FixedMenusOfBothPrograms) {
  const pop::CountryNames& names = RealCatalogue();
  struct Case {
    Program program;
    std::string america, special;
  };
  const Case cases[] = {
      {Program::Popgraph, "  Amérique                    ", " LISTE SPECIALE              "},
      {Program::Popprint, "  Amérique                   ", "LISTE SPECIALE        "},
  };
  const std::string fin = "  FIN........................";
  for (const Case& c : cases) {
    SCOPED_TRACE(pop::ProgramName(c.program));
    pop::EntryGrid regions, subA, subB;
    pop::BuildRegionLists(Labels(c.program), names, regions, subA, subB);
    const Cell regionCells[] = {
        {1, 1, 1, "", 25, 11},         {2, 1, 2, "", 25, 12},        {3, 1, 3, "", 25, 13},
        {4, 1, 4, "", 25, 14},         {5, 1, 0, c.america, 25, 15}, {6, 1, 96, "", 25, 16},
        {7, 1, 141, "", 25, 17},       {8, 1, 173, "", 25, 18},      {9, 1, 182, "", 25, 19},
        {10, 1, 0, c.special, 25, 20}, {11, 1, 0, fin, 25, 24},
    };
    for (const Cell& cell : regionCells) ExpectCell(regions, names, cell);
    const int headsA[] = {4, 5, 22, 31, 38, 44};
    for (int i = 0; i < 6; ++i) ExpectCell(subA, names, {i + 1, 1, headsA[i], "", 25, i + 13});
    ExpectCell(subA, names, {7, 1, 0, fin, 25, 24});
    const int headsB[] = {96, 97, 105, 116, 125};
    for (int i = 0; i < 5; ++i) ExpectCell(subB, names, {i + 1, 1, headsB[i], "", 25, i + 13});
    ExpectCell(subB, names, {6, 1, 0, fin, 25, 24});
  }
}

class ChooseCountryTest : public ScreenTest {
 protected:
  std::uint8_t Choose(const std::string& keyCodes, Program program = Program::Popgraph) {
    keys.PushKeys(keyCodes);
    const std::optional<std::uint8_t> code =
        pop::ChooseCountry(kit, Labels(program), RealCatalogue(), kColours);
    EXPECT_TRUE(keys.QueueEmpty());
    EXPECT_TRUE(code.has_value());
    return code.value_or(0);
  }
};

TEST_F(ChooseCountryTest, KeysLeadFromTheRegionsToACountry) {
  struct Case {
    const char* name;
    std::string keys;
    int code;
  };
  const Case cases[] = {
      {"the world", kEnter, 1},
      {"a stand-alone region row 3", Times(2, kDown) + kEnter, 3},
      {"region row 9", Times(8, kDown) + kEnter, 182},
      {"Africa as a whole", Times(3, kDown) + kEnter + kEnter, 4},
      {"a one-column list under Africa",
       Times(3, kDown) + kEnter + Times(2, kDown) + kEnter + Times(2, kDown) + kEnter, 24},
      {"a sub-region head in its own list", Times(3, kDown) + kEnter + kDown + kEnter + kEnter, 5},
      {"America, last row of the left column", Times(4, kDown) + kEnter + kUp + kEnter, 78},
      {"America, right column", Times(4, kDown) + kEnter + kRight + kEnter, 79},
      {"Asia as a whole", Times(5, kDown) + kEnter + kEnter, 96},
      {"South-East Asia, right column",
       Times(5, kDown) + kEnter + Times(2, kDown) + kEnter + kRight + kDown + kEnter, 112},
      {"West Asia: Enter on the filler is ignored",
       Times(5, kDown) + kEnter + Times(4, kDown) + kEnter + kUp + kEnter + kUp + kEnter, 132},
      {"Europe", Times(6, kDown) + kEnter + kLeft + kEnter, 157},
      {"Oceania", Times(7, kDown) + kEnter + Times(8, kDown) + kEnter, 181},
      {"the special list", Times(9, kDown) + kEnter + kDown + kEnter, 184},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Choose(c.keys), c.code);
    EXPECT_TRUE(ScreenEmpty(MakeAttr(15, 0)));
  }
}

// A row chosen in an English menu gives the entry listed there, whatever
// its place in the catalogue.
TEST_F(ChooseCountryTest, InEnglishARowGivesTheEntryListedThere) {
  struct Case {
    const char* name;
    pop::Language language;
    std::string keys;
    int code;
  };
  const std::string europe = Times(6, kDown) + kEnter;
  const std::string westAsia = Times(5, kDown) + kEnter + Times(4, kDown) + kEnter;
  const Case cases[] = {
      {"Europe row 8, French", pop::Language::French, europe + Times(7, kDown) + kEnter, 148},
      {"Europe row 8, English: Czechia", pop::Language::English, europe + Times(7, kDown) + kEnter,
       172},
      {"Europe row 3, English: Austria", pop::Language::English, europe + Times(2, kDown) + kEnter,
       144},
      {"Europe right column row 2, English: Malta", pop::Language::English,
       europe + kRight + kDown + kEnter, 159},
      {"Western Asia row 2, English: Bahrain", pop::Language::English, westAsia + kDown + kEnter,
       127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys.PushKeys(c.keys);
    const pop::CountryNames& names =
        c.language == pop::Language::English ? EnglishCatalogue() : RealCatalogue();
    EXPECT_EQ(pop::ChooseCountry(kit, Labels(Program::Popgraph, c.language), names, kColours),
              std::optional<std::uint8_t>(c.code));
    EXPECT_TRUE(keys.QueueEmpty());
  }
}

TEST_F(ChooseCountryTest, EachMenuIsShownOnAnEmptyScreen) {
  // Region menu, then sub-region menu B, then the list (105, 11).
  Choose(Times(5, kDown) + kEnter + Times(2, kDown) + kEnter + kEnter);
  const pc::Console& regionMenu = keys.Seen[0];
  EXPECT_EQ(Chars(regionMenu, 25, 15, 30), pop::Cp437("  Amérique                    "));
  EXPECT_EQ(Chars(regionMenu, 25, 24, 29), "  FIN........................");
  const int subMenuRead = 5 * 2 + 1;
  const pc::Console& subMenu = keys.Seen[subMenuRead];
  EXPECT_EQ(Chars(subMenu, 25, 24, 29), "  FIN........................");
  const std::string& southEastAsia = RealCatalogue()[105];
  EXPECT_EQ(Chars(subMenu, 25, 15, static_cast<int>(southEastAsia.size())), southEastAsia);
  EXPECT_EQ(Chars(subMenu, 25, 11, 30), std::string(30, ' '));  // nothing left of the regions
  const pc::Console& countryMenu = keys.Seen[subMenuRead + 2 * 2 + 1];
  EXPECT_EQ(Chars(countryMenu, 45, 24, 24), "  FIN...................");
  EXPECT_EQ(Chars(countryMenu, 25, 24, 5), std::string(5, ' '));
  const std::string& sixth = RealCatalogue()[110];
  EXPECT_EQ(Chars(countryMenu, 5, 11, static_cast<int>(sixth.size())), sixth);
  EXPECT_EQ(Chars(countryMenu, 5, 12, 30), std::string(30, ' '));
}

// While a menu is open the platform knows its items (for the page's
// buttons): every label where it stands; a blank cell offers nothing; none
// once the choice is made.
TEST_F(ChooseCountryTest, ThePlatformKnowsTheItemsOfTheMenuOpen) {
  const pop::CountryNames& names = RealCatalogue();
  const pop::CountryMenuLabels& labels = Labels(Program::Popgraph);
  const auto target = [](const std::string& label, int column, int row) {
    return pc::PointerTarget{.LabelCp437 = label.substr(0, 30),
                             .Column = column,
                             .Row = row,
                             .Width = static_cast<int>(label.substr(0, 30).size())};
  };
  std::vector<pc::PointerTarget> regions;
  const int regionCodes[] = {1, 2, 3, 4, 0, 96, 141, 173, 182, 0};
  for (int row = 1; row <= 10; ++row) {
    const int code = regionCodes[row - 1];
    const std::string& label = code != 0 ? names[code] : row == 5 ? labels.America : labels.Special;
    regions.push_back(target(label, 25, row + 10));
  }
  regions.push_back(target(labels.MenuEnd, 25, 24));

  // Europe: 32 entries in two columns, the blank filler left of FIN.
  EXPECT_EQ(Choose(Times(6, kDown) + kEnter + kEnter), 141);
  const int countryMenuRead = 6 * 2 + 1;
  ASSERT_EQ(keys.TargetsSeen.size(), static_cast<std::size_t>(countryMenuRead + 1));
  for (int read = 0; read < countryMenuRead; ++read) {
    EXPECT_EQ(keys.TargetsSeen[static_cast<std::size_t>(read)], regions) << "read " << read;
  }
  // Listed row by row, as the grid is.
  std::vector<pc::PointerTarget> europe;
  for (int n = 1; n <= 16; ++n) {
    europe.push_back(target(names[140 + n], 5, n + 5));
    europe.push_back(target(names[156 + n], 45, n + 5));
  }
  europe.push_back(target(labels.DoubleColumnEnd, 45, 24));
  EXPECT_EQ(keys.TargetsSeen.back(), europe);
  EXPECT_TRUE(machine.PointerTargets.empty());
  EXPECT_FALSE(machine.PointerListening);
}

TEST_F(ChooseCountryTest, AnEmptyNameCanStillBeChosen) {
  pop::CountryNames names = RealCatalogue();
  names[175] = "";
  keys.PushKeys(Times(7, kDown) + kEnter + Times(2, kDown) + kEnter);
  EXPECT_EQ(pop::ChooseCountry(kit, Labels(Program::Popgraph), names, kColours),
            std::optional<std::uint8_t>(175));
  EXPECT_EQ(Chars(keys.Seen.back(), 25, 13, 30), std::string(30, ' '));
}

TEST_F(ChooseCountryTest, PopprintShowsItsOwnLabels) {
  Choose(kEnter, Program::Popprint);
  const pc::Console& regionMenu = keys.Seen[0];
  EXPECT_EQ(Chars(regionMenu, 25, 20, 22), "LISTE SPECIALE        ");
  EXPECT_TRUE(AllAttr(regionMenu, 25, 20, 22, MakeAttr(3, 0)));
}

TEST_F(ChooseCountryTest, FinCellsAreReportedAndClearTheScreen) {
  struct Case {
    const char* name;
    std::string keys;
  };
  const Case cases[] = {
      {"region menu", kEnd + kEnter},
      {"sub-region menu A", Times(3, kDown) + kEnter + kEnd + kEnter},
      {"sub-region menu B", Times(5, kDown) + kEnter + kUp + kEnter},
      {"one-column country list", Times(7, kDown) + kEnter + kUp + kEnter},
      {"two-column country list", Times(6, kDown) + kEnter + kEnd + kEnter},
      {"the special list", Times(9, kDown) + kEnter + Times(2, kDown) + kRight + kEnter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys.PushKeys(c.keys);
    const std::optional<std::uint8_t> code =
        pop::ChooseCountry(kit, Labels(Program::Popgraph), RealCatalogue(), kColours);
    EXPECT_FALSE(code.has_value()) << "returned " << int(code.value_or(0));
    EXPECT_TRUE(keys.QueueEmpty());
    EXPECT_TRUE(ScreenEmpty(MakeAttr(15, 0)));
  }
}

}  // namespace
}  // namespace screentest
