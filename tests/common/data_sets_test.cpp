// The data sets' table (common/file_names.h) and the places that take their
// names from it: what the build read from the header (data_sets.json for the
// page's assembly, data_sets.sh and cmake -P for the scripts) and the
// assets folder the runs copy their files from.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/file_names.h"
#include "common/language.h"

namespace {

namespace files = pop::files;

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The table as the build writes it for the page's assembly.
std::string ExpectedJson() {
  std::string catalogues, data, years;
  for (const files::LanguageCatalogue& c : files::Catalogues) {
    catalogues += std::string(catalogues.empty() ? "" : ",\n    ") + "{\"language\": \"" + c.Code +
                  "\", \"file\": \"" + c.File + "\"}";
  }
  for (const char* name : files::Data)
    data += std::string(data.empty() ? "" : ", ") + '"' + name + '"';
  for (const files::DataSet& set : files::DataSets) {
    years += std::string(years.empty() ? "" : ",\n    ") + "{\"year\": \"" + set.Year +
             "\", \"folder\": \"" + set.Folder + "\"}";
  }
  return "{\n  \"catalogues\": [\n    " + catalogues + "\n  ],\n  \"dataFiles\": [" + data +
         "],\n  \"baseYears\": [\n    " + years + "\n  ],\n  \"reference\": \"" + files::Reference +
         "\",\n  \"unAssumptions\": \"" + files::UnAssumptions + "\"\n}\n";
}

// The table as the scripts read it.
std::string ExpectedShell() {
  std::string data, years, folders;
  for (const char* name : files::Data) data += std::string(data.empty() ? "" : " ") + name;
  for (const files::DataSet& set : files::DataSets) {
    years += std::string(years.empty() ? "" : " ") + set.Year;
    folders += std::string(folders.empty() ? "" : " ") + "'" + set.Folder + "'";
  }
  return "DATA_FILES=(" + data + ")\nBASE_YEARS=(" + years + ")\nBASE_FOLDERS=(" + folders +
         ")\nUN_FILES=(" + files::Reference + " " + files::UnAssumptions + ")\n";
}

TEST(DataSets, TheBuildReadTheTableTheProgramsHold) {
  EXPECT_EQ(FileText(POP_DATA_SETS_JSON), ExpectedJson());
  EXPECT_EQ(FileText(POP_DATA_SETS_SHELL), ExpectedShell());
  // What scripts/lib.sh runs, from the header as it is now.
  const std::string command =
      std::string("'") + POP_CMAKE_COMMAND + "' -P '" + POP_SOURCE_DIR + "/cmake/data_sets.cmake'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string printed;
  std::array<char, 256> chunk{};
  while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
    printed.append(chunk.data(), got);
  }
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(printed, ExpectedShell());
}

TEST(DataSets, EachCatalogueIsThatOfTheLanguageOfItsCode) {
  for (std::size_t i = 0; i < files::Catalogues.size(); ++i) {
    const auto language = static_cast<pop::Language>(i);
    EXPECT_EQ(pop::LanguageFromCode(files::Catalogues[i].Code), language)
        << files::Catalogues[i].Code;
    EXPECT_STREQ(files::CatalogueOf(language), files::Catalogues[i].File);
  }
}

// The names of the files (or of the folders) directly in `folder`.
std::set<std::string> Listing(const std::filesystem::path& folder, bool folders) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_directory() == folders) names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(DataSets, TheAssetsHoldEveryDataSetAndNothingElse) {
  const std::filesystem::path assets = POP_ASSETS_DIR;
  const std::set<std::string> data(files::Data.begin(), files::Data.end());
  std::set<std::string> folders = {"fonts"};  // the bitmap fonts, built into the programs
  for (const files::DataSet& set : files::DataSets) {
    const std::string folder = set.Folder;
    std::set<std::string> expected = data;
    if (folder.empty())
      expected.insert({files::Reference, files::UnAssumptions, "PROVENANCE.md"});
    else
      folders.insert(folder);
    EXPECT_EQ(Listing(assets / folder, false), expected) << set.Year;
  }
  EXPECT_EQ(Listing(assets, true), folders);
}

}  // namespace
