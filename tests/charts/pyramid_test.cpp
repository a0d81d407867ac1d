#include "charts/pyramid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "chart_screen.h"
#include "main/profile.h"

namespace {

using charttest::ChartScreen;
using pop::AgeGroups;
using pop::Program;

// The numbers of each program's chart, as a user sees them on the screen.
struct Layout {
  int MaleInner, FemaleInner, BaseY, RowHeight;
  int LeftEdgeYoung, LeftEdgeOld, RightEdgeYoung, RightEdgeOld;
};
Layout LayoutOf(Program program) {
  return program == Program::Popgraph ? Layout{234, 246, 478, 16, 4, 40, 476, 440}
                                      : Layout{150, 162, 172, 7, 4, 31, 315, 289};
}
int TopOf(Program program, int group) {
  const Layout l = LayoutOf(program);
  return l.BaseY - l.RowHeight * group;
}
int BottomOf(Program program, int group) {
  return TopOf(program, group) + LayoutOf(program).RowHeight - 1;
}

// The palette index a colour number lands on: popprint's mode keeps its two
// lowest bits.
std::uint8_t Shown(Program program, int colour) {
  return static_cast<std::uint8_t>(program == Program::Popgraph ? colour : (colour & 3));
}

const char* NameOf(Program program) {
  return pop::ProgramName(program);
}

// One group with the given bar lengths in pixels (scale 1, divisor 1).
void DrawOneGroup(ChartScreen& screen, Program program, int group, double maleLength,
                  double femaleLength, std::uint8_t erase, std::uint8_t middle,
                  std::uint8_t other) {
  AgeGroups male{}, female{};
  male[group] = maleLength;
  female[group] = femaleLength;
  pop::DrawAgeGroupBars(screen.Machine, pop::ProfileOf(program).Pyramid,
                        {.Male = male,
                         .Female = female,
                         .ChartScale = 1.0,
                         .Total = 1.0,
                         .InitialTotal = 1.0,
                         .PyramidType = pop::PyramidScale::Proportional,
                         .MiddleColour = middle,
                         .OtherColour = other,
                         .EraseColour = erase},
                        group);
}

// Length of the bar that shows on the top row of a group: the run of
// non-erase pixels from the centre outwards.
int MaleShown(const ChartScreen& screen, Program program, int group, std::uint8_t erase) {
  const int y = TopOf(program, group);
  int n = 0;
  for (int x = LayoutOf(program).MaleInner; x >= 0 && screen.At(x, y) != erase; --x) ++n;
  return n;
}
int FemaleShown(const ChartScreen& screen, Program program, int group, std::uint8_t erase) {
  const int y = TopOf(program, group);
  int n = 0;
  for (int x = LayoutOf(program).FemaleInner; x < screen.Width() && screen.At(x, y) != erase; ++x)
    ++n;
  return n;
}

const Program kBothPrograms[] = {Program::Popgraph, Program::Popprint};

// --- Bar lengths, rounding and the erase out to the edges ----------------------

TEST(DrawAgeGroupBars, BarShowsExactlyItsRoundedLengthAndErasesOutToTheEdges) {
  struct Case {
    double Count;
    int Length;
  };
  // A zero count leaves no bar at all; halves go to the even neighbour.
  const Case cases[] = {{0, 0}, {1, 1}, {2.5, 2}, {3.5, 4}, {2.4999, 2}, {57.6, 58}, {100, 100}};
  for (Program program : kBothPrograms) {
    const Layout l = LayoutOf(program);
    // popgraph: erase 0, bar 9, untouched background 7; popprint: 0, 1, 2.
    const std::uint8_t erase = 0, middle = program == Program::Popgraph ? 9 : 1;
    const std::uint8_t junk = program == Program::Popgraph ? 7 : 2;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(NameOf(program)) + " count " + std::to_string(c.Count));
      ChartScreen screen(program);
      ASSERT_TRUE(screen.Started);
      screen.Fill(junk);
      DrawOneGroup(screen, program, 7, c.Count, c.Count, erase, middle, 14);
      const std::uint8_t bar = Shown(program, middle);
      for (int y : {TopOf(program, 7), BottomOf(program, 7)}) {
        EXPECT_EQ(screen.CountOnRow(y, 0, l.MaleInner, bar), c.Length);
        EXPECT_EQ(screen.CountOnRow(y, l.FemaleInner, screen.Width() - 1, bar), c.Length);
        // The bar touches the centre and the erase starts right after its end.
        if (c.Length > 0) {
          EXPECT_EQ(screen.At(l.MaleInner, y), bar);
          EXPECT_EQ(screen.At(l.FemaleInner, y), bar);
        }
        EXPECT_EQ(screen.At(l.MaleInner - c.Length, y), erase);
        EXPECT_EQ(screen.At(l.FemaleInner + c.Length, y), erase);
        // Everything out to the edges is erased, nothing beyond them.
        EXPECT_EQ(screen.CountOnRow(y, l.LeftEdgeYoung, l.MaleInner - c.Length, erase),
                  l.MaleInner - c.Length - l.LeftEdgeYoung + 1);
        EXPECT_EQ(screen.CountOnRow(y, l.FemaleInner + c.Length, l.RightEdgeYoung, erase),
                  l.RightEdgeYoung - l.FemaleInner - c.Length + 1);
        EXPECT_NE(screen.At(l.LeftEdgeYoung - 1, y), erase);
        EXPECT_NE(screen.At(l.RightEdgeYoung + 1, y), erase);
        // The centre gap is never painted.
        EXPECT_EQ(screen.CountOnRow(y, l.MaleInner + 1, l.FemaleInner - 1, junk),
                  l.FemaleInner - l.MaleInner - 1);
      }
      // The rows just above and below the group are not touched.
      EXPECT_EQ(screen.At(l.MaleInner - 1, TopOf(program, 7) - 1), junk);
      EXPECT_EQ(screen.At(l.MaleInner - 1, BottomOf(program, 7) + 1), junk);
    }
  }
}

TEST(DrawAgeGroupBars, AgesTwentyToSixtyFourTakeTheMiddleColour) {
  struct Case {
    int Group;
    bool Middle;
  };
  const Case cases[] = {{1, false}, {4, false},  {5, true},  {9, true},
                        {13, true}, {14, false}, {18, false}};
  for (Program program : kBothPrograms) {
    const std::uint8_t middle = program == Program::Popgraph ? 9 : 1, other = 14;
    // popprint has only four colours: what the bars leave shows as 3 there.
    const std::uint8_t junk = program == Program::Popgraph ? 7 : 3;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(NameOf(program)) + " group " + std::to_string(c.Group));
      ChartScreen screen(program);
      screen.Fill(junk);
      DrawOneGroup(screen, program, c.Group, 20, 20, 0, middle, other);
      const std::uint8_t expected = Shown(program, c.Middle ? middle : other);
      const int xm = LayoutOf(program).MaleInner - 5, xf = LayoutOf(program).FemaleInner + 5;
      for (int y : {TopOf(program, c.Group), BottomOf(program, c.Group)}) {
        EXPECT_EQ(screen.At(xm, y), expected);
        EXPECT_EQ(screen.At(xf, y), expected);
      }
      EXPECT_EQ(screen.At(xm, TopOf(program, c.Group) - 1), Shown(program, junk));
      EXPECT_EQ(screen.At(xm, BottomOf(program, c.Group) + 1), Shown(program, junk));
    }
  }
}

// --- Real and proportional pyramids --------------------------------------------

TEST(DrawAgeGroupBars, ProportionalKeepsItsSizeWhenEveryGroupDoublesRealGrows) {
  AgeGroups male{}, female{};
  double total = 0;
  for (int i = 1; i <= 18; ++i) {
    male[i] = 2 * i + 4;
    female[i] = 2 * i + 6;
    total += male[i] + female[i];
  }
  AgeGroups maleTwice{}, femaleTwice{};
  for (int i = 1; i <= 18; ++i) {
    maleTwice[i] = 2 * male[i];
    femaleTwice[i] = 2 * female[i];
  }
  // The scale is such that the start pyramid's bars are as long as its counts.
  const double scale = total, initialTotal = total;
  for (Program program : kBothPrograms) {
    const std::uint8_t middle = program == Program::Popgraph ? 9 : 1;
    for (char letter : {'P', 'R'}) {
      SCOPED_TRACE(std::string(NameOf(program)) + " type " + std::string(1, letter));
      const pop::PyramidScale type =
          letter == 'R' ? pop::PyramidScale::Real : pop::PyramidScale::Proportional;
      ChartScreen start(program), doubled(program);
      for (int i = 1; i <= 18; ++i) {
        pop::DrawAgeGroupBars(start.Machine, pop::ProfileOf(program).Pyramid,
                              {.Male = male,
                               .Female = female,
                               .ChartScale = scale,
                               .Total = total,
                               .InitialTotal = initialTotal,
                               .PyramidType = type,
                               .MiddleColour = middle,
                               .OtherColour = 14,
                               .EraseColour = 0},
                              i);
        pop::DrawAgeGroupBars(doubled.Machine, pop::ProfileOf(program).Pyramid,
                              {.Male = maleTwice,
                               .Female = femaleTwice,
                               .ChartScale = scale,
                               .Total = 2 * total,
                               .InitialTotal = initialTotal,
                               .PyramidType = type,
                               .MiddleColour = middle,
                               .OtherColour = 14,
                               .EraseColour = 0},
                              i);
      }
      const int factor = type == pop::PyramidScale::Real ? 2 : 1;
      for (int i = 1; i <= 18; ++i) {
        SCOPED_TRACE("group " + std::to_string(i));
        EXPECT_EQ(MaleShown(start, program, i, 0), male[i]);
        EXPECT_EQ(FemaleShown(start, program, i, 0), female[i]);
        EXPECT_EQ(MaleShown(doubled, program, i, 0), factor * male[i]);
        EXPECT_EQ(FemaleShown(doubled, program, i, 0), factor * female[i]);
      }
    }
  }
}

// --- Long bars -------------------------------------------------------------------

TEST(DrawAgeGroupBars, PopgraphStopsLongBarsInsideItsFrame) {
  ChartScreen screen(Program::Popgraph);
  screen.Fill(7);
  DrawOneGroup(screen, Program::Popgraph, 5, 300, 300, 0, 9, 14);
  for (int y : {TopOf(Program::Popgraph, 5), BottomOf(Program::Popgraph, 5)}) {
    // The bar stops at x = 3; columns 3 and 4 are erased, the frame side
    // (x = 2 and beyond) is never touched.
    EXPECT_EQ(screen.At(2, y), 7);
    EXPECT_EQ(screen.At(3, y), 0);
    EXPECT_EQ(screen.At(4, y), 0);
    EXPECT_EQ(screen.CountOnRow(y, 5, 234, 9), 230);
    EXPECT_EQ(screen.CountOnRow(y, 246, 475, 9), 230);
    EXPECT_EQ(screen.At(476, y), 0);
    EXPECT_EQ(screen.At(477, y), 0);
    EXPECT_EQ(screen.At(478, y), 7);
  }
}

TEST(DrawAgeGroupBars, PopprintDrawsLongBarsInFullAndRedrawsItsFrame) {
  ChartScreen screen(Program::Popprint);
  screen.Fill(2);
  DrawOneGroup(screen, Program::Popprint, 5, 200, 200, 0, 1, 14);
  const int y = TopOf(Program::Popprint, 5);
  // The men's bar runs past the frame to the screen edge; the erase from the
  // edge at x = 4 to the bar's end covers everything left of it, and the
  // frame line at x = 3 is drawn again on top.
  EXPECT_EQ(screen.CountOnRow(y, 0, 2, 0), 3);
  EXPECT_EQ(screen.At(3, y), 3);
  EXPECT_EQ(screen.At(4, y), 0);
  EXPECT_EQ(screen.CountOnRow(y, 5, 150, 1), 146);
  // The women's bar: 162 to 314, the erase from 315 out to the screen edge,
  // the frame at x = 316.
  EXPECT_EQ(screen.CountOnRow(y, 162, 314, 1), 153);
  EXPECT_EQ(screen.At(315, y), 0);
  EXPECT_EQ(screen.At(316, y), 3);
  EXPECT_EQ(screen.CountOnRow(y, 317, 319, 0), 3);
}

TEST(DrawAgeGroupBars, OnlyPopprintRedrawsTheFrameAfterEachGroup) {
  for (Program program : kBothPrograms) {
    SCOPED_TRACE(NameOf(program));
    ChartScreen screen(program);
    DrawOneGroup(screen, program, 9, 10, 10, 0, 1, 14);
    int frame = 0;
    for (int x = 3; x <= 316; ++x) frame += (screen.At(x, 45) == 3) + (screen.At(x, 172) == 3);
    for (int y = 46; y <= 171; ++y) frame += (screen.At(3, y) == 3) + (screen.At(316, y) == 3);
    const int whole = 2 * 314 + 2 * 126;
    if (program == Program::Popprint) {
      EXPECT_EQ(frame, whole);
      EXPECT_EQ(screen.Machine.Screen.Colour, 15);
    } else {
      // Nothing but the two bars is drawn.
      EXPECT_EQ(frame, 0);
      int painted = 0;
      for (int y = 0; y < screen.Height(); ++y)
        painted += screen.Width() - screen.CountOnRow(y, 0, screen.Width() - 1, 0);
      EXPECT_EQ(painted, 2 * 10 * 16);
    }
  }
}

TEST(DrawAgeGroupBars, OldAgeBarBeyondItsEraseEdgeLosesThePartBeyond) {
  struct Case {
    Program Which;
    int Group;
    int Length;
    int MaleBarFrom, MaleEraseFrom;  // bar to the centre, erase to the edge
    int FemaleBarTo, FemaleEraseTo;  // bar from the centre, erase from the edge
  };
  const Case cases[] = {
      // popgraph: bars end at 24 and 456; the erase runs from 40 / 440 to them.
      {Program::Popgraph, 14, 210, 41, 24, 439, 456},
      {Program::Popgraph, 18, 210, 41, 24, 439, 456},
      // popprint: bars end at 20 and 292; erase edges 31 / 289.
      {Program::Popprint, 14, 130, 32, 20, 288, 292},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.Which)) + " group " + std::to_string(c.Group));
    const std::uint8_t junk = c.Which == Program::Popgraph ? 7 : 3;
    ChartScreen screen(c.Which);
    screen.Fill(junk);
    DrawOneGroup(screen, c.Which, c.Group, c.Length, c.Length, 0, 1, 14);
    const Layout l = LayoutOf(c.Which);
    const std::uint8_t bar = Shown(c.Which, 14);
    const int y = TopOf(c.Which, c.Group);
    EXPECT_EQ(screen.CountOnRow(y, c.MaleBarFrom, l.MaleInner, bar),
              l.MaleInner - c.MaleBarFrom + 1);
    EXPECT_EQ(screen.CountOnRow(y, c.MaleEraseFrom, l.LeftEdgeOld, 0),
              l.LeftEdgeOld - c.MaleEraseFrom + 1);
    EXPECT_EQ(screen.At(c.MaleEraseFrom - 1, y), junk);
    EXPECT_EQ(screen.CountOnRow(y, l.FemaleInner, c.FemaleBarTo, bar),
              c.FemaleBarTo - l.FemaleInner + 1);
    EXPECT_EQ(screen.CountOnRow(y, l.RightEdgeOld, c.FemaleEraseTo, 0),
              c.FemaleEraseTo - l.RightEdgeOld + 1);
    EXPECT_EQ(screen.At(c.FemaleEraseTo + 1, y), junk);
  }
}

TEST(DrawAgeGroupBars, OldAgeRowsLeaveTheOuterCornersAlone) {
  for (Program program : kBothPrograms) {
    SCOPED_TRACE(NameOf(program));
    const std::uint8_t junk = program == Program::Popgraph ? 7 : 3;
    ChartScreen screen(program);
    screen.Fill(junk);
    DrawOneGroup(screen, program, 16, 0, 0, 0, 1, 14);
    const Layout l = LayoutOf(program);
    const int y = TopOf(program, 16);
    EXPECT_EQ(screen.CountOnRow(y, l.LeftEdgeOld, l.MaleInner, 0), l.MaleInner - l.LeftEdgeOld + 1);
    EXPECT_EQ(screen.At(l.LeftEdgeOld - 1, y), junk);
    EXPECT_EQ(screen.At(l.RightEdgeOld + 1, y), junk);
  }
}

TEST(DrawAgeGroupBars, ZeroTotalDrawsNoBarAndDoesNotFail) {
  ChartScreen screen(Program::Popgraph);
  AgeGroups male{}, female{};
  male[3] = 0;
  female[3] = 50;
  pop::DrawAgeGroupBars(screen.Machine, pop::ProfileOf(Program::Popgraph).Pyramid,
                        {.Male = male,
                         .Female = female,
                         .ChartScale = 100,
                         .Total = 0,
                         .InitialTotal = 0,
                         .PyramidType = pop::PyramidScale::Proportional,
                         .MiddleColour = 9,
                         .OtherColour = 14,
                         .EraseColour = 0},
                        3);
  // 0 / 0 has no length; 50 / 0 runs out to the limit.
  EXPECT_EQ(MaleShown(screen, Program::Popgraph, 3, 0), 0);
  EXPECT_EQ(FemaleShown(screen, Program::Popgraph, 3, 0), 230);
}

// A projection that takes the UN's migrations may leave a few old groups
// slightly negative (emigration beyond the survivors). Such a group draws as
// an empty bar on its rows, in parts as whole, the other groups keep their
// bars, nothing is painted outside the chart, and the UN's outline drawn over
// them stays on the bars' rows.
TEST(DrawPyramidBars, NegativeGroupsDrawAsEmptyBars) {
  for (const Program program : kBothPrograms) {
    SCOPED_TRACE(NameOf(program));
    const pop::PyramidGeometry& geometry = pop::ProfileOf(program).Pyramid;
    const Layout l = LayoutOf(program);
    // A small population (thousands) whose 80-84 and 85+ men and 85+ women
    // went negative, the last men's group far enough to reach past the
    // centre gap.
    AgeGroups male{}, female{};
    for (int g = 1; g <= 18; ++g) male[g] = female[g] = 120.0 - 6 * g;
    male[17] = -4.3;
    male[18] = -60;
    female[18] = -0.4;
    pop::Pyramid pyramid;
    pyramid.Male = male;
    pyramid.Female = female;
    const double total = 2000;
    const double scale = pop::ChartScaleOf(geometry, pyramid, total);
    ASSERT_GT(scale, 0);
    // The last men's group: its length reaches past the women's inner end.
    ASSERT_GT(60 * scale / total, l.FemaleInner - l.MaleInner);
    // The bars of groups that outlive them, at this scale.
    const auto barsOf = [&](const AgeGroups& men, const AgeGroups& women) {
      return pop::PyramidBars{.Male = men,
                              .Female = women,
                              .ChartScale = scale,
                              .Total = total,
                              .InitialTotal = total,
                              .PyramidType = pop::PyramidScale::Proportional,
                              .MiddleColour = 9,
                              .OtherColour = 14,
                              .EraseColour = 0};
    };
    const pop::PyramidBars bars = barsOf(male, female);
    ChartScreen parts(program), whole(program);
    ASSERT_TRUE(parts.Started && whole.Started);
    // A colour that neither the bars, their erase nor the outline below use.
    const std::uint8_t junk = Shown(program, 3);
    parts.Fill(junk);
    whole.Fill(junk);
    pop::DrawnBars drawn;
    // A first period with every group positive, then the negative one drawn
    // as the difference from it.
    AgeGroups positiveMale = male, positiveFemale = female;
    positiveMale[17] = positiveMale[18] = positiveFemale[18] = 10;
    const pop::PyramidBars positive = barsOf(positiveMale, positiveFemale);
    pop::DrawPyramidBars(parts.Machine, geometry, positive, drawn);
    ChartScreen before(program);
    before.Fill(junk);
    for (int g = 1; g <= 18; ++g) pop::DrawAgeGroupBars(before.Machine, geometry, positive, g);
    pop::DrawPyramidBars(parts.Machine, geometry, bars, drawn);
    for (int g = 1; g <= 18; ++g) pop::DrawAgeGroupBars(whole.Machine, geometry, bars, g);
    ASSERT_EQ(parts.Pixels(), whole.Pixels());

    // No bar of the old ages' colour on the rows of the 85+ nor on the men's
    // side of the 80-84 (whose women are not negative).
    const std::uint8_t bar = Shown(program, 14);
    for (int y = TopOf(program, 18); y <= BottomOf(program, 17); ++y) {
      const int right = y <= BottomOf(program, 18) ? parts.Width() - 1 : l.FemaleInner - 1;
      EXPECT_EQ(parts.CountOnRow(y, 0, right, bar), 0) << "row " << y;
    }
    EXPECT_EQ(MaleShown(parts, program, 17, 0), 0);
    EXPECT_EQ(FemaleShown(parts, program, 18, 0), 0);
    // The women's 80-84 and every younger group show what they show when
    // no group is negative.
    for (int y = TopOf(program, 17); y < l.BaseY; ++y) {
      const int from = y <= BottomOf(program, 17) ? l.FemaleInner : 0;
      for (int x = from; x < parts.Width(); ++x) {
        ASSERT_EQ(parts.At(x, y), before.At(x, y)) << "(" << x << ", " << y << ")";
      }
    }
    // Nothing above the oldest group's rows (but popprint's frame, drawn
    // again on its line) nor beyond the outer erase edges.
    for (int y = 0; y < TopOf(program, 18); ++y) {
      if (program == Program::Popprint && y == geometry.Frame.Top) continue;
      ASSERT_EQ(parts.CountOnRow(y, 0, parts.Width() - 1, junk), parts.Width()) << "row " << y;
    }
    for (int y = TopOf(program, 18); y < l.BaseY; ++y) {
      EXPECT_EQ(parts.At(0, y), junk) << "row " << y;
      EXPECT_EQ(parts.At(parts.Width() - 1, y), junk) << "row " << y;
    }

    // The UN's outline over them, from its own (positive) figures and from
    // the negative ones: only the bars' rows and spans are drawn on.
    const std::vector<std::uint8_t> barsOnly = parts.Pixels();
    AgeGroups un{};
    for (int g = 1; g <= 18; ++g) un[g] = 100.0 - 5 * g;
    for (const AgeGroups* figures : {&un, &male}) {
      pop::DrawReferenceOutline(
          parts.Machine, geometry,
          {.Female = *figures,
           .Male = *figures,
           .ChartScale = scale,
           .InitialTotal = total,
           .ReferenceTotal = total,
           .PyramidType = pop::PyramidScale::Proportional,
           .Colour = static_cast<std::uint8_t>(program == Program::Popgraph ? 12 : 1),
           .Trace = program == Program::Popgraph ? pop::OutlineTrace::Solid
                                                 : pop::OutlineTrace::Dotted});
    }
    const std::vector<std::uint8_t> withOutline = parts.Pixels();
    int changed = 0;
    for (int y = 0; y < parts.Height(); ++y) {
      for (int x = 0; x < parts.Width(); ++x) {
        const std::size_t at = static_cast<std::size_t>(y * parts.Width() + x);
        if (withOutline[at] == barsOnly[at]) continue;
        ++changed;
        EXPECT_TRUE(y >= TopOf(program, 18) && y < l.BaseY && x >= l.LeftEdgeYoung &&
                    x <= l.RightEdgeYoung && (x <= l.MaleInner || x >= l.FemaleInner))
            << "(" << x << ", " << y << ")";
      }
    }
    EXPECT_GT(changed, 0);
  }
}

// --- The outline of the initial pyramid -----------------------------------------

TEST(DrawInitialOutline, StepsAndSidesTakeTheirGroupsColourBand) {
  // Every group 20 pixels wide but group 5 (40) and group 14 (30).
  AgeGroups male{}, female{};
  for (int i = 1; i <= 18; ++i) male[i] = female[i] = 20;
  male[5] = female[5] = 40;
  male[14] = female[14] = 30;
  struct Probe {
    const char* What;
    int Dx;     // x measured outwards from the inner end of the men's bars
    int Group;  // y on the top pixel row of this group (0: the base line)
    int Below;  // pixels below that row
    bool Inner;
  };
  const Probe probes[] = {
      {"base line, step of group 1", 15, 0, 0, false},
      {"side of group 1", 20, 1, 3, false},
      {"step of group 5, on the top of group 4", 30, 4, 0, false},
      {"side of group 5", 40, 5, 2, true},
      {"step of group 6, on the top of group 5", 30, 5, 0, true},
      {"side of group 13", 20, 13, 1, true},
      {"step of group 14, on the top of group 13", 25, 13, 0, true},
      {"side of group 14", 30, 14, 2, false},
      {"step of group 15, on the top of group 14", 25, 14, 0, false},
      {"side of group 18", 20, 18, 0, false},
  };
  for (Program program : kBothPrograms) {
    const Layout l = LayoutOf(program);
    const std::uint8_t outer = program == Program::Popgraph ? 9 : 1, inner = 14;
    ChartScreen screen(program);
    pop::DrawInitialOutline(screen.Machine, pop::ProfileOf(program).Pyramid,
                            {.Female = female,
                             .Male = male,
                             .ChartScale = 50.0,
                             .InitialTotal = 50.0 * 1,
                             .OuterColour = outer,
                             .InnerColour = inner});
    for (const Probe& p : probes) {
      SCOPED_TRACE(std::string(NameOf(program)) + ": " + p.What);
      const int y = (p.Group == 0 ? l.BaseY : TopOf(program, p.Group)) + p.Below;
      const std::uint8_t expected = Shown(program, p.Inner ? inner : outer);
      EXPECT_EQ(screen.At(l.MaleInner - p.Dx, y), expected);
      EXPECT_EQ(screen.At(l.FemaleInner + p.Dx, y), expected);
    }
    // The outline is one pixel thin: nothing beside a side line.
    const int y5 = TopOf(program, 5) + 2;
    EXPECT_EQ(screen.At(l.MaleInner - 39, y5), 0);
    EXPECT_EQ(screen.At(l.MaleInner - 41, y5), 0);
    // The drawing colour is left at the last side colour (group 18: outer).
    EXPECT_EQ(screen.Machine.Screen.Colour, outer);
  }
}

TEST(DrawInitialOutline, IsNotClampedToTheBarLimits) {
  AgeGroups male{}, female{};
  for (int i = 1; i <= 18; ++i) male[i] = female[i] = 10;
  male[1] = 234;    // 234 x 2 / 2 pixels: past popgraph's bar limit at x = 3
  female[1] = 240;  // and past the one at x = 477
  ChartScreen screen(Program::Popgraph);
  pop::DrawInitialOutline(screen.Machine, pop::ProfileOf(Program::Popgraph).Pyramid,
                          {.Female = female,
                           .Male = male,
                           .ChartScale = 2.0,
                           .InitialTotal = 2.0,
                           .OuterColour = 9,
                           .InnerColour = 14});
  // The base line runs from the centre to x = 0 and to 486, over the frame,
  // where the sides of group 1 rise.
  EXPECT_EQ(screen.At(0, 478), 9);
  EXPECT_EQ(screen.At(0, 470), 9);
  EXPECT_EQ(screen.At(486, 478), 9);
  EXPECT_EQ(screen.At(486, 470), 9);
  EXPECT_EQ(screen.At(487, 478), 0);
  EXPECT_EQ(screen.At(487, 470), 0);
}

TEST(DrawInitialOutline, SwappedColoursStandOutAndOwnColoursVanishOnTheBars) {
  // A pyramid narrowing upwards, with a bulge at group 8 so that some steps
  // lie on the black background too.
  AgeGroups male{}, female{};
  for (int i = 1; i <= 18; ++i) {
    male[i] = 100 - 5 * i;
    female[i] = 96 - 5 * i;
  }
  male[8] = female[8] = 90;
  const double scale = 1000, initialTotal = 1000;
  for (Program program : kBothPrograms) {
    SCOPED_TRACE(NameOf(program));
    const Layout l = LayoutOf(program);
    const std::uint8_t middle = program == Program::Popgraph ? 9 : 1, other = 14;
    ChartScreen screen(program);
    for (int i = 1; i <= 18; ++i)
      pop::DrawAgeGroupBars(screen.Machine, pop::ProfileOf(program).Pyramid,
                            {.Male = male,
                             .Female = female,
                             .ChartScale = scale,
                             .Total = initialTotal,
                             .InitialTotal = initialTotal,
                             .PyramidType = pop::PyramidScale::Real,
                             .MiddleColour = middle,
                             .OtherColour = other,
                             .EraseColour = 0},
                            i);
    const std::vector<std::uint8_t> bars = screen.Pixels();

    pop::DrawInitialOutline(screen.Machine, pop::ProfileOf(program).Pyramid,
                            {.Female = female,
                             .Male = male,
                             .ChartScale = scale,
                             .InitialTotal = initialTotal,
                             .OuterColour = middle,
                             .InnerColour = other});
    const std::vector<std::uint8_t> swapped = screen.Pixels();
    EXPECT_EQ(screen.Machine.Screen.Colour, middle);
    // Every step lying on the bar below it shows in the other colour.
    for (int i = 2; i <= 18; ++i) {
      if (male[i] >= male[i - 1]) continue;
      SCOPED_TRACE("step of group " + std::to_string(i));
      const int y = TopOf(program, i - 1);
      const int xm = l.MaleInner - static_cast<int>(male[i]);
      const int xf = l.FemaleInner + static_cast<int>(female[i]);
      EXPECT_NE(screen.At(xm, y), 0);
      EXPECT_NE(screen.At(xm, y), bars[static_cast<std::size_t>(y * screen.Width() + xm)]);
      EXPECT_NE(screen.At(xf, y), bars[static_cast<std::size_t>(y * screen.Width() + xf)]);
    }

    pop::DrawInitialOutline(screen.Machine, pop::ProfileOf(program).Pyramid,
                            {.Female = female,
                             .Male = male,
                             .ChartScale = scale,
                             .InitialTotal = initialTotal,
                             .OuterColour = other,
                             .InnerColour = middle});
    EXPECT_EQ(screen.Machine.Screen.Colour, other);
    const std::vector<std::uint8_t> own = screen.Pixels();
    // Within the rows of the bars: gone wherever it lies on a bar, still
    // there wherever it lies on the black background.
    int onBars = 0, onBlack = 0;
    for (int y = TopOf(program, 18); y <= BottomOf(program, 1); ++y) {
      for (int x = 0; x < screen.Width(); ++x) {
        const auto k = static_cast<std::size_t>(y * screen.Width() + x);
        if (bars[k] != 0 && swapped[k] != bars[k]) {
          ++onBars;
          EXPECT_EQ(own[k], bars[k]) << "at " << x << "," << y;
        }
        if (bars[k] == 0 && swapped[k] != 0) {
          ++onBlack;
          EXPECT_NE(own[k], 0) << "at " << x << "," << y;
        }
      }
    }
    EXPECT_GT(onBars, 0);
    EXPECT_GT(onBlack, 0);
  }
}

// --- popprint's four colours --------------------------------------------------------

TEST(DrawAgeGroupBars, PopprintMiddleAgesOtherAgesFrameAndBackgroundStayDistinct) {
  ChartScreen screen(Program::Popprint);
  AgeGroups male{}, female{};
  for (int i = 1; i <= 18; ++i) male[i] = female[i] = 30;
  for (int i = 1; i <= 18; ++i)
    pop::DrawAgeGroupBars(screen.Machine, pop::ProfileOf(Program::Popprint).Pyramid,
                          {.Male = male,
                           .Female = female,
                           .ChartScale = 1.0,
                           .Total = 1.0,
                           .InitialTotal = 1.0,
                           .PyramidType = pop::PyramidScale::Proportional,
                           .MiddleColour = 1,
                           .OtherColour = 14,
                           .EraseColour = 0},
                          i);
  const pc::Picture picture = pc::RenderScreen(screen.Machine);
  ASSERT_EQ(picture.Width, 320);
  ASSERT_EQ(picture.Height, 200);
  auto rgb = [&](int x, int y) {
    return picture.Rgb[static_cast<std::size_t>(y * picture.Width + x)];
  };
  const std::uint32_t middleAges = rgb(140, TopOf(Program::Popprint, 9));
  const std::uint32_t otherAges = rgb(140, TopOf(Program::Popprint, 2));
  const std::uint32_t frame = rgb(3, 100);
  const std::uint32_t background = rgb(100, 100);
  EXPECT_EQ(std::set<std::uint32_t>({middleAges, otherAges, frame, background}).size(), 4u);
  // 1 shows as cyan, 14 as magenta, 15 as light grey, on black.
  EXPECT_EQ(middleAges, pc::CgaPaletteRgb(1));
  EXPECT_EQ(otherAges, pc::CgaPaletteRgb(2));
  EXPECT_EQ(frame, pc::CgaPaletteRgb(3));
  EXPECT_EQ(background, pc::CgaPaletteRgb(0));
}

}  // namespace

// --- Bars drawn as the difference from the last ones ------------------------------

// The bars of a sequence of periods drawn in parts on one screen and whole on
// another, with other drawings over the chart between some periods (on both
// screens): after every period the two pictures and drawing colours are the
// same. The periods grow and shrink bars, cross the erase edges and the
// limits, and give empty, negative, huge and undefined lengths.
TEST(DrawPyramidBars, LeaveThePictureThatDrawingEveryGroupWholeLeaves) {
  enum class Between { Nothing, InitialOutline, UnOutline, Text, Box, Pixel, ModeChange, Scroll };
  struct Period {
    Between Before;
    double Scale;  // of every length below
    double Shift;  // added to every group's length
    std::uint8_t Erase;
  };
  const Period periods[] = {
      {Between::Nothing, 1.0, 0, 0},
      {Between::Nothing, 1.0, 3, 0},
      {Between::Nothing, 1.1, -2, 0},
      {Between::Nothing, 0.5, 0, 0},
      {Between::InitialOutline, 0.5, 1, 0},
      {Between::Nothing, 2.0, 0, 0},
      {Between::Nothing, 4.0, 0, 0},
      {Between::UnOutline, 0.9, 0, 0},
      {Between::Nothing, 0.9, 0, 0},
      {Between::Text, 1.2, 0, 0},
      {Between::Box, 1.3, 0, 0},
      {Between::Pixel, 1.3, 1, 0},
      {Between::Nothing, 0.0, 0, 0},
      {Between::Nothing, -1.0, 0, 0},
      {Between::Nothing, 1.0, 0, 0},
      {Between::ModeChange, 1.0, 0, 0},
      {Between::Nothing, 1.0, 0, 1},
      {Between::Nothing, 1e9, 0, 1},
      {Between::Nothing, 1.0, 0, 0},
      {Between::Scroll, 1.0, 2, 0},
      {Between::Nothing, 1.0, 0, 0},
  };
  for (const Program program : kBothPrograms) {
    const pop::PyramidGeometry& geometry = pop::ProfileOf(program).Pyramid;
    const Layout l = LayoutOf(program);
    ChartScreen parts(program), whole(program);
    ASSERT_TRUE(parts.Started && whole.Started);
    pop::DrawnBars drawn;
    const auto both = [&](auto&& draw) {
      draw(parts.Machine);
      draw(whole.Machine);
    };
    both([&](pc::Machine& m) { pop::DrawPyramidFrame(m, geometry); });
    AgeGroups base{}, male{}, female{};
    for (int g = 1; g <= 18; ++g) base[g] = 10.0 * (19 - g) + (g % 3) * 7;
    int step = 0;
    for (const Period& p : periods) {
      ++step;
      for (int g = 1; g <= 18; ++g) {
        male[g] = base[g] * p.Scale + p.Shift * g;
        female[g] = (base[g] + 5) * p.Scale - p.Shift;
      }
      if (step == 14) female[4] = std::nan("");
      const pop::PyramidBars bars{.Male = male,
                                  .Female = female,
                                  .ChartScale = 1.0,
                                  .Total = 1.0,
                                  .InitialTotal = 1.0,
                                  .PyramidType = pop::PyramidScale::Proportional,
                                  .MiddleColour = 9,
                                  .OtherColour = 14,
                                  .EraseColour = p.Erase};
      switch (p.Before) {
        case Between::Nothing:
          break;
        case Between::InitialOutline:
          both([&](pc::Machine& m) {
            pop::DrawInitialOutline(m, geometry,
                                    {.Female = base,
                                     .Male = base,
                                     .ChartScale = 1.5,
                                     .InitialTotal = 1.0,
                                     .OuterColour = 9,
                                     .InnerColour = 14});
          });
          break;
        case Between::UnOutline:
          both([&](pc::Machine& m) {
            pop::DrawReferenceOutline(m, geometry,
                                      {.Female = base,
                                       .Male = base,
                                       .ChartScale = 0.7,
                                       .InitialTotal = 1.0,
                                       .ReferenceTotal = 1.0,
                                       .PyramidType = pop::PyramidScale::Real,
                                       .Colour = 12,
                                       .Trace = pop::OutlineTrace::Dotted});
          });
          break;
        case Between::Text:
          both([&](pc::Machine& m) {
            pc::GotoCell(m, 3, program == Program::Popgraph ? 20 : 12);
            pc::WriteText(m, "CRISE");
          });
          break;
        case Between::Box:
          both([&](pc::Machine& m) {
            pc::FillRectangle(m, l.MaleInner - 40, l.BaseY - 30, l.FemaleInner + 40, l.BaseY - 20,
                              3);
          });
          break;
        case Between::Pixel:
          both([&](pc::Machine& m) { pc::PutPixel(m, l.MaleInner - 2, TopOf(program, 6), 2); });
          break;
        case Between::ModeChange:
          both([&](pc::Machine& m) {
            pc::LeaveGraphics(m);
            pc::StartGraphics(m, program == Program::Popgraph ? pc::GraphicsMode::Vga640x480
                                                              : pc::GraphicsMode::Cga320x200);
            pop::DrawPyramidFrame(m, geometry);
          });
          break;
        case Between::Scroll:
          both([&](pc::Machine& m) {
            pc::SetWindow(m, 1, 1, 40, 25);
            pc::GotoCell(m, 1, 25);
            pc::NewLine(m);
          });
          break;
      }
      pop::DrawPyramidBars(parts.Machine, geometry, bars, drawn);
      for (int g = 1; g <= 18; ++g) pop::DrawAgeGroupBars(whole.Machine, geometry, bars, g);
      ASSERT_EQ(parts.Pixels(), whole.Pixels()) << NameOf(program) << ", period " << step;
      EXPECT_EQ(parts.Machine.Screen.Colour, whole.Machine.Screen.Colour)
          << NameOf(program) << ", period " << step;
    }
  }
}
