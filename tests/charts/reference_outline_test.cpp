// The UN outline of one country and year, pixel by pixel from the numbers of
// popref.csv: the geometry and scale of the bars, shares for a proportional
// pyramid, LightRed in popgraph and a dotted trace in popprint.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "chart_screen.h"
#include "charts/pyramid.h"
#include "common/number_format.h"
#include "data/country_data.h"
#include "main/profile.h"
#include "support/run_dir.h"

namespace {

using charttest::ChartScreen;
using pop::Program;

// The 18 numbers of the line of popref.csv that starts with `head`, read
// here with no help from the program's reader.
pop::AgeGroups GroupsOf(const std::string& file, const std::string& head) {
  pop::AgeGroups groups;
  const std::size_t at = file.find("\n" + head + ",");
  EXPECT_NE(at, std::string::npos) << head;
  if (at == std::string::npos) return groups;
  std::istringstream line(file.substr(at + head.size() + 2, file.find('\n', at + 1) - at));
  std::string cell;
  for (int g = 1; g <= pop::AgeGroupCount; ++g) {
    std::getline(line, cell, ',');
    groups[g] = std::strtod(cell.c_str(), nullptr);
  }
  return groups;
}

struct Geometry {
  int MaleInner, FemaleInner, BaseY, RowHeight;
};

TEST(ReferenceOutline, UnitedStatesIn2050AsDrawnFromTheFile) {
  poptest::ScopedRunDir dir;
  const std::string file = poptest::ReadBytes(poptest::AssetsDir() / "popref.csv");
  const pop::AgeGroups female = GroupsOf(file, "95,2050,projection,F");
  const pop::AgeGroups male = GroupsOf(file, "95,2050,projection,M");
  double unTotal = 0;
  for (int g = 1; g <= pop::AgeGroupCount; ++g) unTotal += female[g] + male[g];

  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    pop::PopulationFile population;
    pop::CountryData data;
    pop::LoadCountryData(population, 95, data);
    const pop::PyramidGeometry& geometry = pop::ProfileOf(program).Pyramid;
    double initialTotal = 0;
    for (int g = 1; g <= pop::AgeGroupCount; ++g) {
      initialTotal += data.Population.Female[g] + data.Population.Male[g];
    }
    const double chartScale = pop::ChartScaleOf(geometry, data.Population, initialTotal);
    const bool graph = program == Program::Popgraph;
    const Geometry g = graph ? Geometry{234, 246, 478, 16} : Geometry{150, 162, 172, 7};
    for (const char letter : {'R', 'P'}) {
      SCOPED_TRACE(std::string(pop::ProgramName(program)) + " " + letter);
      const pop::PyramidScale type =
          letter == 'R' ? pop::PyramidScale::Real : pop::PyramidScale::Proportional;
      ChartScreen screen(program);
      ASSERT_TRUE(screen.Started);
      pc::SetDrawColour(screen.Machine, 7);
      pop::DrawReferenceOutline(
          screen.Machine, geometry,
          pop::ReferenceOutline{
              .Female = female,
              .Male = male,
              .ChartScale = chartScale,
              .InitialTotal = initialTotal,
              .ReferenceTotal = unTotal,
              .PyramidType = type,
              .Colour = static_cast<std::uint8_t>(graph ? 12 : 15),
              .Trace = graph ? pop::OutlineTrace::Solid : pop::OutlineTrace::Dotted});
      EXPECT_EQ(screen.Machine.Screen.Colour, 7) << "the drawing colour is given back";

      // A real pyramid at the scale of the initial total, a proportional one
      // in shares of the UN's own total.
      const double divisor = type == pop::PyramidScale::Real ? initialTotal : unTotal;
      const auto length = [&](double count) {
        return static_cast<int>(pop::RoundHalfEven(count * chartScale / divisor));
      };
      // What a pixel of the outline holds: LightRed; in popprint the frame's
      // colour (15, shown as colour 3) on every other pixel, black between.
      const auto expected = [&](int x, int y) -> int {
        if (graph) return 12;
        return ((x + y) & 1) == 0 ? 3 : 0;
      };
      int xlBelow = g.MaleInner, xrBelow = g.FemaleInner;
      int wrong = 0;
      for (int i = 1; i <= pop::AgeGroupCount; ++i) {
        const int y = g.BaseY - g.RowHeight * (i - 1);
        const int xl = g.MaleInner - length(male[i]);
        const int xr = g.FemaleInner + length(female[i]);
        for (int yy = y - 1; yy >= y - g.RowHeight; --yy) {
          wrong += screen.At(xl, yy) != expected(xl, yy);
          wrong += screen.At(xr, yy) != expected(xr, yy);
        }
        if (i == 1) {
          // No step on the base line, which is the chart's frame.
          EXPECT_EQ(screen.CountOnRow(y, xl, g.MaleInner, graph ? 12 : 3), 0);
          EXPECT_EQ(screen.CountOnRow(y, g.FemaleInner, xr, graph ? 12 : 3), 0);
        } else {
          for (int x = std::min(xl, xlBelow); x <= std::max(xl, xlBelow); ++x) {
            wrong += screen.At(x, y) != expected(x, y);
          }
          for (int x = std::min(xr, xrBelow); x <= std::max(xr, xrBelow); ++x) {
            wrong += screen.At(x, y) != expected(x, y);
          }
        }
        xlBelow = xl;
        xrBelow = xr;
      }
      EXPECT_EQ(wrong, 0);
      // Nothing else is painted: the bars' gap stays black.
      EXPECT_EQ(screen.CountOnRow(g.BaseY - 40, g.MaleInner + 1, g.FemaleInner - 1, 0),
                g.FemaleInner - g.MaleInner - 1);
    }
  }
}

TEST(ReferenceOutline, TheShareOfAProportionalPyramidDoesNotDependOnTheTotal) {
  // Every count doubled: the real outline widens, the proportional one stays.
  pop::AgeGroups female, male, twice_female, twice_male;
  for (int g = 1; g <= pop::AgeGroupCount; ++g) {
    female[g] = 100 + 3 * g;
    male[g] = 90 + 2 * g;
    twice_female[g] = 2 * female[g];
    twice_male[g] = 2 * male[g];
  }
  double total = 0;
  for (int g = 1; g <= pop::AgeGroupCount; ++g) total += female[g] + male[g];
  for (const char letter : {'P', 'R'}) {
    const pop::PyramidScale type =
        letter == 'R' ? pop::PyramidScale::Real : pop::PyramidScale::Proportional;
    ChartScreen once(Program::Popgraph), twice(Program::Popgraph);
    const pop::PyramidGeometry& geometry = pop::ProfileOf(Program::Popgraph).Pyramid;
    pop::DrawReferenceOutline(once.Machine, geometry,
                              pop::ReferenceOutline{female, male, 3000, total, total, type, 12,
                                                    pop::OutlineTrace::Solid});
    pop::DrawReferenceOutline(twice.Machine, geometry,
                              pop::ReferenceOutline{twice_female, twice_male, 3000, total,
                                                    2 * total, type, 12, pop::OutlineTrace::Solid});
    EXPECT_EQ(once.Pixels() == twice.Pixels(), letter == 'P') << letter;
  }
}

}  // namespace

namespace clipping {

// Where the bars of row y's group repaint on each side (from its erase edge
// to the centre gap), as the chart's geometry gives them.
bool RepaintedByTheBars(const pop::PyramidGeometry& g, int x, int y) {
  if (y >= g.BaseY || y < g.BaseY - g.RowHeight * pop::AgeGroupCount) return false;
  const int group = (g.BaseY - 1 - y) / g.RowHeight + 1;
  const bool wide = group <= 13;
  return (x >= (wide ? g.LeftEraseYoung : g.LeftEraseOld) && x <= g.MaleInner) ||
         (x >= g.FemaleInner && x <= (wide ? g.RightEraseYoung : g.RightEraseOld));
}

TEST(ReferenceOutline, AWiderPyramidIsClippedToWhatTheBarsRepaintAndLeavesNothingBehind) {
  // A UN pyramid far wider than the box in its young and its old groups, and
  // one group of nobody: the outline runs into the centre gap's edge there.
  pop::AgeGroups female, male, barsFemale, barsMale;
  for (int g = 1; g <= pop::AgeGroupCount; ++g) {
    female[g] = g == 9 ? 0 : 300 + 20 * g;
    male[g] = g == 9 ? 0 : 280 + 25 * g;
    barsFemale[g] = 40;
    barsMale[g] = 30;
  }
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    const bool graph = program == Program::Popgraph;
    const pop::PyramidGeometry& geometry = pop::ProfileOf(program).Pyramid;
    const std::uint8_t colour = graph ? 12 : 15;
    const std::uint8_t shown = graph ? 12 : 3;  // popprint's 15 is colour 3 of its palette
    for (const char letter : {'R', 'P'}) {
      SCOPED_TRACE(std::string(pop::ProgramName(program)) + " " + letter);
      const pop::PyramidScale type =
          letter == 'R' ? pop::PyramidScale::Real : pop::PyramidScale::Proportional;
      const auto bars = [&](ChartScreen& screen) {
        const pop::PyramidBars figures{.Male = barsMale,
                                       .Female = barsFemale,
                                       .ChartScale = 1000,
                                       .Total = 1000,
                                       .InitialTotal = 1000,
                                       .PyramidType = type,
                                       .MiddleColour = 9,
                                       .OtherColour = 14,
                                       .EraseColour = 0};
        for (int g = 1; g <= pop::AgeGroupCount; ++g) {
          pop::DrawAgeGroupBars(screen.Machine, geometry, figures, g);
        }
      };
      ChartScreen outlined(program), plain(program);
      pop::DrawPyramidFrame(outlined.Machine, geometry);
      pop::DrawPyramidFrame(plain.Machine, geometry);
      bars(outlined);
      bars(plain);
      const std::vector<std::uint8_t> before = outlined.Pixels();
      pop::DrawReferenceOutline(
          outlined.Machine, geometry,
          pop::ReferenceOutline{female, male, 1000, 1000, 1500, type, colour,
                                graph ? pop::OutlineTrace::Solid : pop::OutlineTrace::Dotted});
      int drawn = 0, outside = 0, onTheEdge = 0;
      const std::vector<std::uint8_t> after = outlined.Pixels();
      for (int y = 0; y < outlined.Height(); ++y) {
        for (int x = 0; x < outlined.Width(); ++x) {
          const std::size_t at = static_cast<std::size_t>(y * outlined.Width() + x);
          if (after[at] == before[at]) continue;
          ++drawn;
          EXPECT_EQ(outlined.At(x, y), shown);
          outside += !RepaintedByTheBars(geometry, x, y);
          onTheEdge += x == geometry.LeftEraseYoung || x == geometry.LeftEraseOld ||
                       x == geometry.RightEraseYoung || x == geometry.RightEraseOld;
        }
      }
      EXPECT_GT(drawn, 100);
      EXPECT_EQ(outside, 0);
      EXPECT_GT(onTheEdge, 0) << "the steps run up to the clipping edge";
      // The next period's bars: the screen is what the bars alone make.
      bars(outlined);
      EXPECT_TRUE(outlined.Pixels() == plain.Pixels());
    }
  }
}

}  // namespace clipping
