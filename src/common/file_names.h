#pragma once
// The fixed names of the files the programs read and write in their files'
// folder: the data files, the UN's reference, the report and the screen
// copies. Every user takes the name from here and the folder from its caller.

#include <array>
#include <filesystem>
#include <string>

namespace pop::files {

inline constexpr const char* Catalogue = "codonufr.dat";         // the 184 countries' names
inline constexpr const char* EnglishCatalogue = "codonuen.dat";  // the same in English
inline constexpr const char* Population = "poponu90.dat";        // their populations in 1990
inline constexpr const char* WomenLifeTable = "mlt100.f";
inline constexpr const char* MenLifeTable = "mlt100.m";
inline constexpr const char* Reference = "popref.csv";      // read only with --onu
inline constexpr const char* UnAssumptions = "hyponu.csv";  // read only with --onu
inline constexpr const char* Report = "fichout.dat";
// The folder of the 2020 data set (--base 2020), within the files' folder.
inline constexpr const char* Data2020Folder = "2020";

// The data files that every run folder holds (a run reads the catalogue of
// its language).
inline constexpr std::array<const char*, 5> Data = {Catalogue, EnglishCatalogue, Population,
                                                    WomenLifeTable, MenLifeTable};

// The file `name` in `folder` (empty: the current directory).
inline std::string FileIn(const std::filesystem::path& folder, const char* name) {
  return (folder / name).string();
}

// The name of screen copy `number`: ecran01.png, ecran02.png, ... ecran100.png.
inline std::string ScreenCopyName(int number) {
  return "ecran" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".png";
}

}  // namespace pop::files
