#include "data/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>

#include "common/cp437.h"
#include "common/errors.h"
#include "common/file_names.h"
#include "common/language.h"
#include "support/run_dir.h"

namespace {

using poptest::ScopedRunDir;

// Reads `bytes` as the catalogue into names that start as "old<k>".
pop::CountryNames ReadBytesAsCatalogue(const std::string& bytes) {
  ScopedRunDir dir(false);
  dir.WriteFile("cat.dat", bytes);
  pop::CountryNames names;
  for (int k = 1; k <= pop::CountryCount; ++k) names[k] = "old" + std::to_string(k);
  pop::ReadCatalogue("cat.dat", names);
  return names;
}

int ErrorCodeOf(const std::string& bytes) {
  try {
    ReadBytesAsCatalogue(bytes);
  } catch (const pop::FileError& error) {
    EXPECT_EQ(error.Where, "ReadCatalogue");
    return error.Code;
  }
  return 0;
}

TEST(ReadCatalogueTest, ReadsTheShippedCatalogue) {
  ScopedRunDir dir;
  pop::CountryNames names;
  pop::ReadCatalogue("codonufr.dat", names);
  EXPECT_EQ(names[1], " MONDE");
  EXPECT_EQ(names[5], "  Afrique orientale");
  EXPECT_EQ(names[7], pop::Cp437(" Érythrée"));
  EXPECT_EQ(names[152], " France");
  EXPECT_EQ(names[184], pop::Cp437(" France, données récentes"));
  for (int k = 1; k <= pop::CountryCount; ++k) EXPECT_FALSE(names[k].empty()) << k;
}

TEST(ReadCatalogueTest, LineRules) {
  struct Case {
    const char* What;
    std::string Bytes;
    int Entry;
    std::string Expected;
  };
  const std::string name300(300, 'x');
  const Case cases[] = {
      {"blanks after item 2 beyond the 8 dropped", "7 250          Nom\r\n", 7, "  Nom"},
      {"name shorter than 9 characters", "7 250   abc\r\n", 7, ""},
      {"nothing after item 2", "7 250\r\n", 7, ""},
      {"trailing blanks kept", "7 1         Nom  \r\n", 7, " Nom  "},
      {"LF only", "7 1         Nom\n8 1         Autre\n", 8, " Autre"},
      {"no final line end", "7 1         Nom", 7, " Nom"},
      {"final Ctrl-Z", "7 1         Nom\r\n\x1a", 7, " Nom"},
      {"Ctrl-Z ends the file",
       "7 1         Nom\r\n\x1a"
       "8 1         Autre\r\n",
       8, "old8"},
      {"blanks, tabs and empty lines before the items", "\r\n \t7\t1         Nom\r\n", 7, " Nom"},
      {"item 2 on the next line", "7\r\n1         Nom\r\n", 7, " Nom"},
      {"a later line replaces an earlier one", "7 1         Un\r\n7 1         Deux\r\n", 7,
       " Deux"},
      {"an entry no line fills keeps its content", "7 1         Nom\r\n", 8, "old8"},
      {"more than 255 characters: 247 kept", "7 1 " + name300 + "\r\n8 1         Autre\r\n", 7,
       std::string(4, 'x') + std::string(243, 'x')},
      {"the rest beyond 255 skipped with the line", "7 1 " + name300 + "\r\n8 1         Autre\r\n",
       8, " Autre"},
      {"code page 437 bytes kept", "7 1         \x90gypte\r\n", 7, " \x90gypte"},
      {"place 300 is not stored (not even as 44)", "300 1         Nom\r\n", 44, "old44"},
      {"place 0 is not stored", "0 1         Nom\r\n1 1         Un\r\n", 1, " Un"},
      {"place 185 is not stored", "185 1         Nom\r\n", 184, "old184"},
      {"place -1 is not stored", "-1 1         Nom\r\n", 1, "old1"},
      {"place 184 is stored", "184 1         Nom\r\n", 184, " Nom"},
  };
  for (const Case& c : cases) {
    const pop::CountryNames names = ReadBytesAsCatalogue(c.Bytes);
    EXPECT_EQ(names[c.Entry], c.Expected) << c.What;
  }
}

TEST(ReadCatalogueTest, ReverseOrderGivesTheSameNames) {
  std::string ascending, descending;
  for (int k = 1; k <= pop::CountryCount; ++k) {
    ascending += std::to_string(k) + " 0         Pays " + std::to_string(k) + "\r\n";
  }
  for (int k = pop::CountryCount; k >= 1; --k) {
    descending += std::to_string(k) + " 0         Pays " + std::to_string(k) + "\r\n";
  }
  const pop::CountryNames up = ReadBytesAsCatalogue(ascending);
  EXPECT_EQ(up[100], " Pays 100");
  EXPECT_EQ(up, ReadBytesAsCatalogue(descending));
}

TEST(ReadCatalogueTest, FileErrors) {
  struct Case {
    const char* What;
    std::string Bytes;
    int Code;
  };
  const Case cases[] = {
      {"item 1 not an integer", "x 1         Nom\r\n", pop::BadNumber},
      {"item 1 a real", "7.5 1         Nom\r\n", pop::BadNumber},
      {"item 2 not an integer", "7 abc      Nom\r\n", pop::BadNumber},
      {"item 2 glued to the name", "7 1Nom\r\n", pop::BadNumber},
      {"item 1 too large for any integer", "99999999999999999999 1 Nom\r\n", pop::BadNumber},
      {"the file ends before item 2", "7 1         Nom\r\n8", pop::ReadPastEnd},
      {"well formed", "7 1         Nom\r\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorCodeOf(c.Bytes), c.Code) << c.What;
}

TEST(ReadCatalogueTest, MissingOrUnreadableFile) {
  ScopedRunDir dir(false);
  pop::CountryNames names;
  try {
    pop::ReadCatalogue("codonufr.dat", names);
    FAIL() << "no error for a missing file";
  } catch (const pop::FileError& error) {
    EXPECT_EQ(error.Code, pop::FileNotFound);
  }
  std::filesystem::create_directory(dir.Path() / "codonufr.dat");
  try {
    pop::ReadCatalogue("codonufr.dat", names);
    FAIL() << "no error for a directory";
  } catch (const pop::FileError& error) {
    EXPECT_EQ(error.Code, pop::AccessDenied);
  }
}

// The region tree names the shipped catalogue's own regions: every entry is
// chosen through exactly one row of the menus, and the headings are the
// entries the catalogue writes as headings (in capitals, or indented by one
// more blank than a country), but for those chosen as themselves.
TEST(CatalogueRegionsTest, TheTreeHoldsEveryEntryOnceUnderTheCataloguesHeadings) {
  const pop::RegionTree& tree = pop::CatalogueRegions;
  std::array<int, pop::CountryCount + 1> reached{};
  std::set<int> itself;
  const auto reach = [&](int entry) {
    ASSERT_GE(entry, 1);
    ASSERT_LE(entry, pop::CountryCount);
    ++reached[static_cast<std::size_t>(entry)];
  };
  const auto reachAll = [&](pop::EntryRange range) {
    EXPECT_GT(range.Count, 0) << range.First;
    for (int entry = range.First; entry < range.First + range.Count; ++entry) reach(entry);
  };
  for (const pop::Region& region : tree.Regions) {
    EXPECT_EQ(region.Heading == 0, region.Label != pop::RegionLabel::None) << region.Heading;
    switch (region.Opens) {
      case pop::RegionOpens::Itself:
        reach(region.Heading);
        itself.insert(region.Heading);
        break;
      case pop::RegionOpens::Countries:
        reachAll(region.Countries);
        // A heading names its region from the list's first line.
        if (region.Heading != 0) {
          EXPECT_EQ(region.Countries.First, region.Heading);
        }
        break;
      case pop::RegionOpens::SubRegions:
        reach(region.Heading);
        ASSERT_LE(region.SubRegionCount, static_cast<int>(region.SubRegions.size()));
        for (int i = 0; i < region.SubRegionCount; ++i) {
          reachAll(region.SubRegions[static_cast<std::size_t>(i)]);
        }
        break;
    }
  }
  for (int entry = 1; entry <= pop::CountryCount; ++entry) {
    EXPECT_EQ(reached[static_cast<std::size_t>(entry)], 1) << "entry " << entry;
  }

  ScopedRunDir dir;
  pop::CountryNames names;
  pop::ReadCatalogue(pop::files::CatalogueOf(pop::Language::French), names);
  const std::set<int> headings(tree.Headings.begin(), tree.Headings.end());
  EXPECT_EQ(headings.size(), tree.Headings.size()) << "a heading named twice";
  for (int entry = 1; entry <= pop::CountryCount; ++entry) {
    if (itself.count(entry) != 0) continue;
    const std::string& name = names[entry];
    const bool indented = name.rfind("  ", 0) == 0;
    const bool capitals = std::none_of(name.begin(), name.end(), [](char c) {
      return std::islower(static_cast<unsigned char>(c)) != 0 ||
             static_cast<unsigned char>(c) >= 0x80;
    });
    EXPECT_EQ(headings.count(entry) != 0, indented || capitals)
        << "entry " << entry << ": " << pop::Utf8FromCp437(name);
  }
}

}  // namespace
