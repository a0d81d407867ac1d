#pragma once
// The country catalogue codonufr.dat: 184 names in code page 437.

#include <array>
#include <cstdint>
#include <string>

#include "common/one_based.h"

namespace pop {

constexpr int CountryCount = 184;
using CountryNames = OneBased<std::string, CountryCount>;

// The order of the countries under each region in the country menus: the
// catalogue's own (the French names, as shipped), or the alphabetical order
// of the English names.
enum class CountryOrder : std::uint8_t { Catalogue, EnglishNames };

// The regions of the catalogue, as the country menus offer them.

// Count consecutive catalogue entries from First.
struct EntryRange {
  int First, Count;
};

// What choosing a region does.
enum class RegionOpens : std::uint8_t {
  Itself,      // its heading entry is chosen
  Countries,   // a country menu of its Countries
  SubRegions,  // a menu of its heading and its sub-regions, each a country
               // menu of one of its SubRegions, named by its first entry
};

// The name of a region that no catalogue entry names: a label of the menus.
enum class RegionLabel : std::uint8_t { None, America, Special };

// A row of the region menu: named by its catalogue entry Heading, or by
// Label when Heading is 0.
struct Region {
  RegionOpens Opens;
  int Heading;
  RegionLabel Label;
  EntryRange Countries;                  // Countries
  std::array<EntryRange, 5> SubRegions;  // SubRegions: the first SubRegionCount
  int SubRegionCount;
};

struct RegionTree {
  std::array<Region, 10> Regions;  // in the region menu's order
  // The headings of the regions and sub-regions that the country menus
  // list: each stays in its place, the countries after it up to the next
  // heading are sorted among themselves. America's menu holds its four
  // sub-regions, each under its heading, with their countries.
  std::array<int, 18> Headings;
};

// clang-format off
inline constexpr RegionTree CatalogueRegions = {
    .Regions = {{
        {RegionOpens::Itself, 1, RegionLabel::None, {}, {}, 0},
        {RegionOpens::Itself, 2, RegionLabel::None, {}, {}, 0},
        {RegionOpens::Itself, 3, RegionLabel::None, {}, {}, 0},
        {RegionOpens::SubRegions, 4, RegionLabel::None, {},
         {{{5, 17}, {22, 9}, {31, 7}, {38, 6}, {44, 17}}}, 5},
        {RegionOpens::Countries, 0, RegionLabel::America, {61, 35}, {}, 0},
        {RegionOpens::SubRegions, 96, RegionLabel::None, {},
         {{{97, 8}, {105, 11}, {116, 9}, {125, 16}}}, 4},
        {RegionOpens::Countries, 141, RegionLabel::None, {141, 32}, {}, 0},
        {RegionOpens::Countries, 173, RegionLabel::None, {173, 9}, {}, 0},
        {RegionOpens::Itself, 182, RegionLabel::None, {}, {}, 0},
        {RegionOpens::Countries, 0, RegionLabel::Special, {183, 2}, {}, 0},
    }},
    .Headings = {4, 5, 22, 31, 38, 44, 61, 62, 70, 79, 93, 96, 97, 105, 116, 125, 141, 173},
};
// clang-format on

// Reads the whole file into names (an entry that no line fills keeps its
// content). Throws FileError.
void ReadCatalogue(const std::string& fileName, CountryNames& names);

}  // namespace pop
