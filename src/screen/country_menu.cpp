/*
 * Walks the user from a region menu to one country, or to a region that stands for itself, and
 * gives back a one-byte catalogue code. ChooseCountry builds the region and sub-region grids up
 * front, shows them through ListMenu and turns the picked row back into a catalogue region; a
 * range of countries then goes to ChooseFromCountryList. Grid cells carry a code beside their
 * text, so a country pick is answered from the cell itself, while region picks are answered by row
 * number. The row arithmetic of the grid builders and of ChooseCountry must therefore change
 * together.
 */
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
// The closing cell sits on this screen row however short the list is, apart from the entries above
// it.
constexpr int kEndRow = 24;

// The region menu's rows are the catalogue's regions, then FIN.
constexpr int kRegionRows = static_cast<int>(CatalogueRegions.Regions.size());

// Rows count from 1, so row 1 is Regions[0]. The closing row, kRegionRows + 1, has no region and
// must be ruled out before the call. The result refers to the catalogue's own element, not to a
// copy; ChooseCountry compares its address.
const Region& RegionOfRow(int row) {
  return CatalogueRegions.Regions[static_cast<std::size_t>(row - 1)];
}

bool IsHead(int code) {
  return std::find(CatalogueRegions.Headings.begin(), CatalogueRegions.Headings.end(), code) !=
         CatalogueRegions.Headings.end();
}

// The regions with sub-regions, in the menu's order: the first has its menu
// in subGridA, the second in subGridB.
std::array<const Region*, 2> SubRegionRegions() {
  // Both slots start as null. BuildRegionLists dereferences both, so the catalogue must hold at
  // least two regions that open sub-regions; a third would be passed over.
  std::array<const Region*, 2> found{};
  std::size_t n = 0;
  for (const Region& region : CatalogueRegions.Regions) {
    if (region.Opens == RegionOpens::SubRegions && n < found.size()) found[n++] = &region;
  }
  return found;
}

// A letter of code page 437 without its accent, in lower case; 0 for a
// character that is no letter or digit.
char FoldedLetter(std::uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte - 'A' + 'a');
  if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) return static_cast<char>(byte);
  // Bytes outside the plain letters and digits are matched by their Unicode character, so byte
  // 0x82, which is é in code page 437, gives 'e'.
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

// Strict "less than" for the sort. In catalogue order it is false for any pair, so everything ties
// and the stable sort moves nothing.
bool ComesBefore(CountryOrder order, const std::string& a, const std::string& b) {
  switch (order) {
    case CountryOrder::Catalogue:
      return false;
    case CountryOrder::EnglishNames:
      return EnglishSortKey(a) < EnglishSortKey(b);
  }
  return false;
}

// Stores the catalogue code in the cell together with the name; ChooseFromCountryList later reads
// that code back as the answer.
void SetName(EntryGrid& grid, int row, int column, const CountryNames& names, int code,
             int screenColumn, int screenRow) {
  SetEntry(grid, row, column, names[code], static_cast<std::int16_t>(code), screenColumn,
           screenRow);
}

// Row 1 is the region's own heading, rows 2 to n + 1 its n sub-regions, row n + 2 the closing
// cell. With three sub-regions the names stand on screen rows 13 to 16 and the closing cell is
// grid row 5. ChooseCountry undoes this numbering with Row - 2.
EntryGrid SubRegionGrid(const CountryMenuLabels& labels, const Region& region,
                        const CountryNames& names) {
  EntryGrid grid;
  SetName(grid, 1, 1, names, region.Heading, kRegionColumn, 13);
  for (int i = 1; i <= region.SubRegionCount; ++i) {
    // A sub-region is named by the first code of its range, which is also the first entry of the
    // country menu it opens.
    SetName(grid, i + 1, 1, names, region.SubRegions[static_cast<std::size_t>(i - 1)].First,
            kRegionColumn, i + 13);
  }
  SetEntry(grid, region.SubRegionCount + 2, 1, labels.MenuEnd, 0, kRegionColumn, kEndRow);
  return grid;
}

// The row count must include the closing cell. Grid rows and columns start at 1, so the inert
// position 0, 0 matches no cell.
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
                                                  const CountryNames& names, EntryRange list,
                                                  const MenuColours& colours) {
  EntryGrid grid;
  int rows = 0;
  int columns = 0;
  BuildCountryList(labels, names, list.First, list.Count, grid, rows, columns);
  ListMenuLayout layout = PlacesMenu(labels, colours, rows, columns);
  // The blank filler of an even two-column list stands for no entry: Enter
  // on it is ignored.
  if (columns == 2 && list.Count % 2 == 0) {
    // With 12 countries BuildCountryList returns 7 rows, and the filler is the cell at row 7,
    // column 1.
    layout.InertRow = rows;
    layout.InertColumn = 1;
  }
  const MenuPick pick = ListMenu(kit, grid, layout);
  // This test comes before the cell is read: the closing cell holds code 0, which must not be
  // returned as a country.
  if (pick.FinChosen || pick.Ended) return std::nullopt;
  return static_cast<std::uint8_t>(grid(pick.Row, pick.Column).Code & 0xFF);
}

}  // namespace

void BuildRegionLists(const CountryMenuLabels& labels, const CountryNames& names,
                      EntryGrid& regionGrid, EntryGrid& subGridA, EntryGrid& subGridB) {
  regionGrid = EntryGrid{};
  for (int row = 1; row <= kRegionRows; ++row) {
    const Region& region = RegionOfRow(row);
    // Heading 0 means that the region has no catalogue name; a label of the menu takes its place
    // and the cell gets code 0.
    if (region.Heading != 0) {
      SetName(regionGrid, row, 1, names, region.Heading, kRegionColumn, row + 10);
    } else {
      SetEntry(regionGrid, row, 1,
               region.Label == RegionLabel::America ? labels.America : labels.Special, 0,
               kRegionColumn, row + 10);
    }
  }
  SetEntry(regionGrid, kRegionRows + 1, 1, labels.MenuEnd, 0, kRegionColumn, kEndRow);
  const std::array<const Region*, 2> subs = SubRegionRegions();
  subGridA = SubRegionGrid(labels, *subs[0], names);
  subGridB = SubRegionGrid(labels, *subs[1], names);
}

std::string EnglishSortKey(const std::string& cp437Name) {
  std::string key;
  bool wordBreak = false;
  for (const char c : cp437Name) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Skipped without setting wordBreak, so the letters on both sides join: "d'Ivoire" becomes
    // "divoire".
    if (byte == '\'') continue;
    const char letter = FoldedLetter(byte);
    if (letter == 0) {
      wordBreak = true;
      continue;
    }
    // The blank is written only once a further letter arrives. In "St. Lucia" the dot and the
    // space thus give one blank, "st lucia", and breaks at either end of the name leave none.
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
    // Only the first run can start with something other than a head, when the range itself does;
    // that run keeps the catalogue's order. A run holds at least one code, so the loop moves on
    // with each pass.
    const bool afterHead = IsHead(*run);
    const auto start = run + 1;
    auto end = start;
    while (end != codes.end() && !IsHead(*end)) ++end;
    if (afterHead) {
      // The range starts after the head, which therefore stays in place: head, C, A, head, B
      // becomes head, A, C, head, B under EnglishNames.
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
  // Up to nine entries fit one column, on screen rows 11 to 19. The returned row count is one more
  // than the entries, for the closing cell.
  if (count <= 9) {
    for (int n = 1; n <= count; ++n) SetName(grid, n, 1, names, at(n), kRegionColumn, n + 10);
    SetEntry(grid, count + 1, 1, labels.SingleColumnEnd, 0, kRegionColumn, kEndRow);
    rows = count + 1;
    columns = 1;
    return;
  }
  // Two columns read top to bottom, left column first.
  const int half = count / 2;
  // An odd list gives its extra entry to the left column. For 13 countries half is 6: the left
  // column lists 1 to 7, the right one 8 to 13, and the closing cell fills row 7 on the right.
  const bool odd = count % 2 == 1;
  for (int n = 1; n <= half; ++n) SetName(grid, n, 1, names, at(n), 5, n + 5);
  if (odd) {
    SetName(grid, half + 1, 1, names, at(half + 1), 5, half + 6);
  } else {
    SetEntry(grid, half + 1, 1, std::string(labels.FillerLength, ' '), 0, 5, half + 6);
  }
  // Skips the middle entry already placed on the left when the count is odd. For 12 countries the
  // right column starts at 7, for 13 at 8.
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
  // Must precede RegionOfRow, because the closing row lies one past the last catalogue region.
  if (region.FinChosen || region.Ended) return std::nullopt;
  const Region& row = RegionOfRow(region.Row);
  switch (row.Opens) {
    case RegionOpens::Itself:
      return static_cast<std::uint8_t>(row.Heading);
    case RegionOpens::Countries:
      return ChooseFromCountryList(kit, labels, names, row.Countries, colours);
    case RegionOpens::SubRegions: {
      // The addresses can be compared because both sides point into the same catalogue array; the
      // result picks the grid that was built for this region.
      const MenuPick sub = ListMenu(kit, &row == SubRegionRegions()[0] ? subA : subB,
                                    PlacesMenu(labels, colours, row.SubRegionCount + 2, 1));
      if (sub.FinChosen || sub.Ended) return std::nullopt;
      // Row 1 is the heading and answers with the region's own code; row 2 is SubRegions[0].
      if (sub.Row == 1) return static_cast<std::uint8_t>(row.Heading);
      return ChooseFromCountryList(kit, labels, names,
                                   row.SubRegions[static_cast<std::size_t>(sub.Row - 2)], colours);
    }
  }
  return std::nullopt;
}

}  // namespace pop
