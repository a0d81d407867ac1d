#include "screen/country_menu.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/cp437.h"

namespace pop {
namespace {

constexpr int kRegionColumn = 25;
constexpr int kEndRow = 24;

// The tree of the region menus. A country menu lists Count consecutive
// catalogue entries from First.
struct CountryList {
  int First, Count;
};

// The sub-region menus: first the region's own entry, then one entry per
// sub-region, each the first entry of its country menu.
struct SubRegions {
  int Region;
  std::array<CountryList, 5> Lists;
  int ListCount;
};

constexpr SubRegions kSubRegionsA{4, {{{5, 17}, {22, 9}, {31, 7}, {38, 6}, {44, 17}}}, 5};
constexpr SubRegions kSubRegionsB{96, {{{97, 8}, {105, 11}, {116, 9}, {125, 16}}}, 4};

// A row of the region menu: an entry chosen as it is, a country menu, or a
// menu of sub-regions. Its label is the catalogue entry Code, or one of the
// two fixed labels when Code is 0.
struct RegionRow {
  enum class Kind : std::uint8_t { Itself, Countries, Regions } Opens;
  int Code;
  CountryList List;        // Countries
  const SubRegions* Subs;  // Regions
};

constexpr int kRegionRows = 10;  // and FIN
constexpr std::array<RegionRow, kRegionRows> kRegionTree = {{
    {RegionRow::Kind::Itself, 1, {0, 0}, nullptr},
    {RegionRow::Kind::Itself, 2, {0, 0}, nullptr},
    {RegionRow::Kind::Itself, 3, {0, 0}, nullptr},
    {RegionRow::Kind::Regions, 4, {0, 0}, &kSubRegionsA},
    {RegionRow::Kind::Countries, 0, {61, 35}, nullptr},  // America
    {RegionRow::Kind::Regions, 96, {0, 0}, &kSubRegionsB},
    {RegionRow::Kind::Countries, 141, {141, 32}, nullptr},
    {RegionRow::Kind::Countries, 173, {173, 9}, nullptr},
    {RegionRow::Kind::Itself, 182, {0, 0}, nullptr},
    {RegionRow::Kind::Countries, 0, {183, 2}, nullptr},  // the special list
}};
constexpr int kAmericaRow = 5;

// The region and sub-region heads that the country menus list: each stays
// in its place, the countries after it are sorted up to the next head.
// America's menu holds its four sub-regions with their countries.
constexpr std::array<int, 18> kHeads = {4,  5,  22, 31, 38,  44,  61,  62,  70,
                                        79, 93, 96, 97, 105, 116, 125, 141, 173};

bool IsHead(int code) {
  return std::find(kHeads.begin(), kHeads.end(), code) != kHeads.end();
}

// A letter of code page 437 without its accent, in lower case; 0 for a
// character that is no letter or digit.
char FoldedLetter(std::uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte - 'A' + 'a');
  if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) return static_cast<char>(byte);
  switch (Cp437ToUnicode(byte)) {
    case U'à':
    case U'á':
    case U'â':
    case U'ä':
    case U'å':
    case U'À':
    case U'Á':
    case U'Â':
    case U'Ä':
    case U'Å':
      return 'a';
    case U'ç':
    case U'Ç':
      return 'c';
    case U'è':
    case U'é':
    case U'ê':
    case U'ë':
    case U'É':
      return 'e';
    case U'ì':
    case U'í':
    case U'î':
    case U'ï':
      return 'i';
    case U'ñ':
    case U'Ñ':
      return 'n';
    case U'ò':
    case U'ó':
    case U'ô':
    case U'ö':
    case U'Ö':
      return 'o';
    case U'ù':
    case U'ú':
    case U'û':
    case U'ü':
    case U'Ü':
      return 'u';
    case U'ÿ':
      return 'y';
    default:
      return 0;
  }
}

bool ComesBefore(CountryOrder order, const std::string& a, const std::string& b) {
  switch (order) {
    case CountryOrder::Catalogue:
      return false;
    case CountryOrder::EnglishNames:
      return EnglishSortKey(a) < EnglishSortKey(b);
  }
  return false;
}

void SetName(EntryGrid& grid, int row, int column, const CountryNames& names, int code,
             int screenColumn, int screenRow) {
  SetEntry(grid, row, column, names[code], static_cast<std::int16_t>(code), screenColumn,
           screenRow);
}

EntryGrid SubRegionGrid(const CountryMenuLabels& labels, const SubRegions& subs,
                        const CountryNames& names) {
  EntryGrid grid;
  SetName(grid, 1, 1, names, subs.Region, kRegionColumn, 13);
  for (int i = 1; i <= subs.ListCount; ++i) {
    SetName(grid, i + 1, 1, names, subs.Lists[static_cast<std::size_t>(i - 1)].First, kRegionColumn,
            i + 13);
  }
  SetEntry(grid, subs.ListCount + 2, 1, labels.MenuEnd, 0, kRegionColumn, kEndRow);
  return grid;
}

ListMenuLayout PlacesMenu(const CountryMenuLabels& labels, const MenuColours& colours, int rows,
                          int columns) {
  return ListMenuLayout{.Title = labels.Title,
                        .Subtitle = labels.Subtitle,
                        .LastCellEnds = true,
                        .Colours = colours,
                        .Rows = rows,
                        .Columns = columns,
                        .InertRow = 0,
                        .InertColumn = 0};
}

// Shows a country menu and returns the chosen code; nullopt for FIN.
std::optional<std::uint8_t> ChooseFromCountryList(Kit& kit, const CountryMenuLabels& labels,
                                                  const CountryNames& names, CountryList list,
                                                  const MenuColours& colours) {
  EntryGrid grid;
  int rows = 0;
  int columns = 0;
  BuildCountryList(labels, names, list.First, list.Count, grid, rows, columns);
  ListMenuLayout layout = PlacesMenu(labels, colours, rows, columns);
  // The blank filler of an even two-column list stands for no entry: Enter
  // on it is ignored.
  if (columns == 2 && list.Count % 2 == 0) {
    layout.InertRow = rows;
    layout.InertColumn = 1;
  }
  const MenuPick pick = ListMenu(kit, grid, layout);
  if (pick.FinChosen) return std::nullopt;
  return static_cast<std::uint8_t>(grid(pick.Row, pick.Column).Code & 0xFF);
}

}  // namespace

void BuildRegionLists(const CountryMenuLabels& labels, const CountryNames& names,
                      EntryGrid& regionGrid, EntryGrid& subGridA, EntryGrid& subGridB) {
  regionGrid = EntryGrid{};
  for (int row = 1; row <= kRegionRows; ++row) {
    const int code = kRegionTree[static_cast<std::size_t>(row - 1)].Code;
    if (code != 0) {
      SetName(regionGrid, row, 1, names, code, kRegionColumn, row + 10);
    } else {
      SetEntry(regionGrid, row, 1, row == kAmericaRow ? labels.America : labels.Special, 0,
               kRegionColumn, row + 10);
    }
  }
  SetEntry(regionGrid, kRegionRows + 1, 1, labels.MenuEnd, 0, kRegionColumn, kEndRow);
  subGridA = SubRegionGrid(labels, kSubRegionsA, names);
  subGridB = SubRegionGrid(labels, kSubRegionsB, names);
}

std::string EnglishSortKey(const std::string& cp437Name) {
  std::string key;
  bool wordBreak = false;
  for (const char c : cp437Name) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == '\'') continue;
    const char letter = FoldedLetter(byte);
    if (letter == 0) {
      wordBreak = true;
      continue;
    }
    if (wordBreak && !key.empty()) key += ' ';
    wordBreak = false;
    key += letter;
  }
  return key;
}

std::vector<int> CountryListOrder(const CountryMenuLabels& labels, const CountryNames& names,
                                  int first, int count) {
  std::vector<int> codes;
  for (int code = first; code < first + count; ++code) codes.push_back(code);
  // Each run of countries after a head, sorted in place; a tie keeps the
  // catalogue's order.
  auto run = codes.begin();
  while (run != codes.end()) {
    const bool afterHead = IsHead(*run);
    const auto start = run + 1;
    auto end = start;
    while (end != codes.end() && !IsHead(*end)) ++end;
    if (afterHead) {
      std::stable_sort(start, end,
                       [&](int a, int b) { return ComesBefore(labels.Order, names[a], names[b]); });
    }
    run = end;
  }
  return codes;
}

void BuildCountryList(const CountryMenuLabels& labels, const CountryNames& names, int first,
                      int count, EntryGrid& grid, int& rows, int& columns) {
  grid = EntryGrid{};
  const std::vector<int> codes = CountryListOrder(labels, names, first, count);
  // The code listed n-th (1-based).
  const auto at = [&](int n) { return codes[static_cast<std::size_t>(n - 1)]; };
  if (count <= 9) {
    for (int n = 1; n <= count; ++n) SetName(grid, n, 1, names, at(n), kRegionColumn, n + 10);
    SetEntry(grid, count + 1, 1, labels.SingleColumnEnd, 0, kRegionColumn, kEndRow);
    rows = count + 1;
    columns = 1;
    return;
  }
  // Two columns read top to bottom, left column first.
  const int half = count / 2;
  const bool odd = count % 2 == 1;
  for (int n = 1; n <= half; ++n) SetName(grid, n, 1, names, at(n), 5, n + 5);
  if (odd) {
    SetName(grid, half + 1, 1, names, at(half + 1), 5, half + 6);
  } else {
    SetEntry(grid, half + 1, 1, std::string(labels.FillerLength, ' '), 0, 5, half + 6);
  }
  const int rightFirst = odd ? half + 2 : half + 1;
  for (int n = 1; n <= half; ++n) SetName(grid, n, 2, names, at(rightFirst + n - 1), 45, n + 5);
  SetEntry(grid, half + 1, 2, labels.DoubleColumnEnd, 0, 45, kEndRow);
  rows = half + 1;
  columns = 2;
}

std::optional<std::uint8_t> ChooseCountry(Kit& kit, const CountryMenuLabels& labels,
                                          const CountryNames& names, const MenuColours& colours) {
  EntryGrid regions;
  EntryGrid subA;
  EntryGrid subB;
  BuildRegionLists(labels, names, regions, subA, subB);

  // Each chain ends on a stand-alone entry or opens one country menu.
  const MenuPick region = ListMenu(kit, regions, PlacesMenu(labels, colours, kRegionRows + 1, 1));
  if (region.FinChosen) return std::nullopt;
  const RegionRow& row = kRegionTree[static_cast<std::size_t>(region.Row - 1)];
  switch (row.Opens) {
    case RegionRow::Kind::Itself:
      return static_cast<std::uint8_t>(row.Code);
    case RegionRow::Kind::Countries:
      return ChooseFromCountryList(kit, labels, names, row.List, colours);
    case RegionRow::Kind::Regions: {
      const SubRegions& subs = *row.Subs;
      const MenuPick sub = ListMenu(kit, subs.Region == kSubRegionsA.Region ? subA : subB,
                                    PlacesMenu(labels, colours, subs.ListCount + 2, 1));
      if (sub.FinChosen) return std::nullopt;
      if (sub.Row == 1) return static_cast<std::uint8_t>(subs.Region);
      return ChooseFromCountryList(kit, labels, names,
                                   subs.Lists[static_cast<std::size_t>(sub.Row - 2)], colours);
    }
  }
  return std::nullopt;
}

}  // namespace pop
