#include "data/catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp437.h"
#include "common/errors.h"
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

}  // namespace
