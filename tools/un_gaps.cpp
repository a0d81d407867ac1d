// un_gaps: how close the projection with the UN's own assumptions (hyponu.csv)
// comes to the UN's pyramids (popref.csv). Every entry 1..182 of the 2020
// data set is projected from 2020 with the UN's mortality, fertility and
// migration; the absolute gaps of its total in 2050 and 2100 are summed up
// (median, 90th percentile, largest). Then Nigeria from 2020, with the UN's
// three assumptions and with the UN's mortality and migration and the
// fertility objective 2.1 reached in 30 years.
//
//   un_gaps [ASSETS_FOLDER]   (default: the source tree's assets/)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "data/assumptions.h"
#include "data/catalogue.h"
#include "data/country_data.h"
#include "data/reference.h"
#include "engine/projection.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLastEntry = 182;  // 183 and 184 repeat the World and France
constexpr int kNigeria = 57;

// The faults of the two files, said briefly (a line's own fault unnamed).
pop::ReferenceFileWords Words() {
  pop::ReferenceFileWords w;
  w.AtLine = "{1}, line {2}: malformed";
  w.Unreadable = w.UnreadableAssumptions = "{1} cannot be read ({2})";
  w.Missing = "not found";
  w.Denied = "denied";
  w.CannotRead = "{1} cannot be read";
  w.Empty = "{1} is empty";
  return w;
}

struct Data {
  fs::path Folder2020;
  std::vector<pop::UnAssumptions> Rows;
  std::vector<pop::ReferencePyramid> Reference;
};

// The totals of `entry` projected from the 2020 set's record to 2100, by year
// (index 0: the start year).
std::vector<double> ProjectTotals(const Data& d, int entry, const pop::Scenario& scenario,
                                  int& startYear) {
  pop::PopulationFile file;
  file.Path = (d.Folder2020 / pop::files::Population).string();
  pop::CountryData data;
  pop::LoadCountryData(file, entry, data);
  pop::PopulationState state;
  pop::StartProjection(data, state, d.Folder2020);
  startYear = data.StartYear;
  std::vector<double> totals = {state.Total};
  while (data.StartYear + state.Elapsed < 2100) {
    const pop::UnAssumptions* row =
        pop::FindUnAssumptions(d.Rows, entry, data.StartYear + state.Elapsed);
    pop::ProjectStep(state, scenario, d.Folder2020, row);
    totals.push_back(state.Total);
  }
  return totals;
}

double TotalAt(const std::vector<double>& totals, int startYear, int year) {
  return totals.at(static_cast<std::size_t>((year - startYear) / 5));
}

// Percent, signed.
double Gap(const Data& d, int entry, double total, int year) {
  const pop::ReferencePyramid* ref = pop::FindReferencePyramid(d.Reference, entry, year);
  if (ref == nullptr) throw std::runtime_error("no UN pyramid for " + std::to_string(entry));
  const double un = pop::ReferenceTotal(*ref);
  return (total - un) / un * 100;
}

// Linear between the two nearest ranks of the sorted values.
double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const double at = q * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

pop::Scenario UnScenario() {
  pop::Scenario s;
  s.DurationYears = 80;
  s.MortalityType = pop::Mortality::Un;
  s.ObjectiveType = pop::Objective::Un;
  s.MigrationType = pop::Migration::Un;
  return s;
}

int Run(const fs::path& assets) {
  Data d;
  for (const pop::files::DataSet& set : pop::files::DataSets) {
    if (std::string_view(set.Year) == "2020") d.Folder2020 = assets / set.Folder;
  }
  const pop::ReferenceFileWords words = Words();
  d.Rows = pop::ReadUnAssumptions((assets / pop::files::UnAssumptions).string(), words);
  d.Reference = pop::ReadReferencePyramids((assets / pop::files::Reference).string(), words);
  pop::CountryNames names;
  pop::ReadCatalogue((assets / pop::files::CatalogueOf(pop::Language::English)).string(), names);

  std::printf(
      "All entries 1..%d from 2020 (2020 set), the UN's mortality, fertility and "
      "migration:\nabsolute gap of the total to popref.csv, percent\n",
      kLastEntry);
  std::printf("%-6s %8s %8s %8s  %s\n", "year", "median", "p90", "max", "largest (signed)");
  const pop::Scenario un = UnScenario();
  std::vector<std::vector<double>> gaps(2);
  std::vector<double> signedGaps[2];
  for (int entry = 1; entry <= kLastEntry; ++entry) {
    int start = 0;
    const std::vector<double> totals = ProjectTotals(d, entry, un, start);
    for (int k = 0; k < 2; ++k) {
      const int year = k == 0 ? 2050 : 2100;
      const double gap = Gap(d, entry, TotalAt(totals, start, year), year);
      signedGaps[k].push_back(gap);
      gaps[k].push_back(std::fabs(gap));
    }
  }
  for (int k = 0; k < 2; ++k) {
    const auto largest = std::max_element(gaps[k].begin(), gaps[k].end()) - gaps[k].begin();
    const int entry = static_cast<int>(largest) + 1;
    std::printf("%-6d %8.3f %8.3f %8.3f  %d %s %+.3f\n", k == 0 ? 2050 : 2100,
                Quantile(gaps[k], 0.5), Quantile(gaps[k], 0.9), gaps[k][largest], entry,
                names[entry].c_str(), signedGaps[k][largest]);
  }

  std::printf("\nNigeria (entry %d) from 2020, totals in thousands (gap to the UN, percent)\n",
              kNigeria);
  pop::Scenario target = un;
  target.ObjectiveType = pop::Objective::Fertility;
  target.FinalFertility = 2.1;
  target.ObjectiveTransitionYears = 30;
  struct Line {
    const char* Name;
    pop::Scenario Scenario;
  };
  const Line lines[] = {{"UN mortality, fertility, migration", un},
                        {"UN mortality, migration; fertility 2.1 in 30 years", target}};
  std::printf("%-52s %22s %22s\n", "", "2050", "2100");
  std::printf("%-52s %22.0f %22.0f\n", "UN (popref.csv)",
              pop::ReferenceTotal(*pop::FindReferencePyramid(d.Reference, kNigeria, 2050)),
              pop::ReferenceTotal(*pop::FindReferencePyramid(d.Reference, kNigeria, 2100)));
  for (const Line& line : lines) {
    int start = 0;
    const std::vector<double> totals = ProjectTotals(d, kNigeria, line.Scenario, start);
    std::printf("%-52s", line.Name);
    for (const int year : {2050, 2100}) {
      const double total = TotalAt(totals, start, year);
      std::printf(" %12.0f (%+6.2f %%)", total, Gap(d, kNigeria, total, year));
    }
    std::printf("\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path(POP_ASSETS_DIR);
  try {
    return Run(assets);
  } catch (const pop::FileError& e) {
    std::fprintf(stderr, "un_gaps: %s\n", e.Detail.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "un_gaps: %s\n", e.what());
  }
  return 1;
}
