#pragma once
// The fixed names of the files the programs read and write in their files'
// folder: the data sets, the UN's reference and assumptions, the report and
// the screen copies. Every user takes the name from here and the folder from
// its caller. The build, the scripts and the page take the data files' names
// from the tables below too (CMake reads this header: keep each table's rows
// one to a line, as they are; tests/common/data_sets_test.cpp checks that
// what the build read is what the program holds).

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/language.h"

namespace pop::files {

// The catalogue of each language: the 184 countries' names, in the order of
// Language.
struct LanguageCatalogue {
  const char* Code;  // of --langue
  const char* File;
};
// clang-format off
inline constexpr std::array<LanguageCatalogue, 2> Catalogues = {{
    {"fr", "codonufr.dat"},
    {"en", "codonuen.dat"},
}};
// clang-format on
static_assert(Catalogues.size() == LanguageCount, "one catalogue per language");

inline constexpr const char* CatalogueOf(Language language) {
  return Catalogues[static_cast<std::size_t>(language)].File;
}

// The other files of every data set.
inline constexpr const char* Population = "poponu90.dat";  // the countries' populations
inline constexpr const char* WomenLifeTable = "mlt100.f";
inline constexpr const char* MenLifeTable = "mlt100.m";

// The base years a projection can start from, each with its data set's
// folder within the files' folder (empty: the folder itself). The first is
// the default.
struct DataSet {
  const char* Year;
  const char* Folder;
};
// clang-format off
inline constexpr std::array<DataSet, 2> DataSets = {{
    {"1990", ""},
    {"2020", "2020"},
}};
// clang-format on

// The UN's files, read only with --onu, in the files' folder whatever the
// base year.
inline constexpr const char* Reference = "popref.csv";
inline constexpr const char* UnAssumptions = "hyponu.csv";

inline constexpr const char* Report = "fichout.dat";

// The files of every data set (a run reads the catalogue of its language).
inline constexpr std::array<const char*, Catalogues.size() + 3> Data = [] {
  std::array<const char*, Catalogues.size() + 3> names{};
  std::size_t n = 0;
  for (const LanguageCatalogue& catalogue : Catalogues) names[n++] = catalogue.File;
  names[n++] = Population;
  names[n++] = WomenLifeTable;
  names[n++] = MenLifeTable;
  return names;
}();

// The file `name` in `folder` (empty: the current directory).
inline std::string FileIn(const std::filesystem::path& folder, const char* name) {
  return (folder / name).string();
}

// The name of screen copy `number`: ecran01.png, ecran02.png, ... ecran100.png.
inline std::string ScreenCopyName(int number) {
  return "ecran" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".png";
}

}  // namespace pop::files

namespace pop {

// The language of a code of --langue ("fr", "en"), as the catalogues' rows
// name them; nothing for any other text.
constexpr std::optional<Language> LanguageFromCode(std::string_view code) {
  for (std::size_t i = 0; i < files::Catalogues.size(); ++i) {
    if (code == files::Catalogues[i].Code) return static_cast<Language>(i);
  }
  return std::nullopt;
}

}  // namespace pop
