#include "charts/evolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "chart_screen.h"
#include "main/texts.h"

namespace {

using charttest::ChartScreen;
using pop::GraphState;
using pop::Program;

constexpr std::uint8_t kCurve = 13;

// A graph state at the start of a run of a country of a million people.
struct Graphs {
  ChartScreen Screen{Program::Popgraph};
  GraphState State;
  static constexpr double Total = 1000;
  Graphs(double lifeExpectancy = 70, double fertility = 3, double growth = 0.01) {
    const auto& titles = pop::TextsOf(pop::Language::French).Graphs.Titles;
    for (std::size_t i = 0; i < titles.size(); ++i) State.Titles[i] = std::string(titles[i]);
    pop::GraphStart(State, lifeExpectancy, fertility, growth, Total);
  }
  void Plot(int panel, int variable, double value, int duration = 50) {
    pop::PlotEvolution(Screen.Machine, State, panel, static_cast<pop::GraphVariable>(variable),
                       value, duration);
  }
  // Pixels of the curve colour in column x, from y1 to y2.
  int CurveInColumn(int x, int y1, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y) n += Screen.At(x, y) == kCurve ? 1 : 0;
    return n;
  }
};

// Thousands of people that raise the population curve by `pixels`.
double PopulationAbove(double base, double pixels) {
  return base + pixels * 0.94 * base / 103;
}

// --- Horizontal steps -------------------------------------------------------------

TEST(PlotEvolution, PenMovesBy740DivDurationAtEveryPeriod) {
  struct Case {
    int Duration;
    int Plots;
    int FinalPen;
  };
  const Case cases[] = {
      {50, 11, 641},  // step 14: the last two pixels fall off the screen
      {5, 2, 783},    // step 148
      {52, 11, 641},  // 740 div 52 = 14, truncated
      {740, 3, 490},  // step 1
      {741, 3, 487},  // step 0: every segment vertical at x = 487
      {0, 2, 487},    // never happens in a run; must not fail
      {-20, 2, 487},  // lowered below zero in the pause: no segment runs back leftwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("duration " + std::to_string(c.Duration));
    Graphs g;
    const double values[] = {70, 3, 0.01};
    for (int i = 0; i < c.Plots; ++i)
      for (int s = 1; s <= 3; ++s) g.Plot(s, s, values[s - 1], c.Duration);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(g.State.PenX[s], c.FinalPen);
  }
}

TEST(PlotEvolution, FlatCurveCoversItsSegmentsUpToTheScreenEdge) {
  // Growth 1 % in panel 1 lies at y = 82.
  {
    SCOPED_TRACE("duration 50");
    Graphs g;
    for (int i = 0; i < 11; ++i) g.Plot(1, 3, 0.01, 50);
    EXPECT_EQ(g.Screen.At(486, 82), 0);
    EXPECT_EQ(g.Screen.CountOnRow(82, 487, 639, kCurve), 639 - 487 + 1);
    EXPECT_EQ(g.Screen.CountOnRow(81, 487, 639, kCurve), 0);
    EXPECT_EQ(g.Screen.CountOnRow(83, 487, 639, kCurve), 0);
  }
  {
    SCOPED_TRACE("duration 5");
    Graphs g;
    g.Plot(1, 3, 0.01, 5);
    EXPECT_EQ(g.Screen.CountOnRow(82, 480, 639, kCurve), 635 - 487 + 1);
    g.Plot(1, 3, 0.01, 5);
    EXPECT_EQ(g.Screen.CountOnRow(82, 480, 639, kCurve), 639 - 487 + 1);
  }
}

TEST(PlotEvolution, DurationAbove740DrawsVerticalSegmentsAtTheStart) {
  Graphs g(70);
  g.Plot(1, 1, 80, 741);  // life expectancy 70 -> 80: y 64 -> 46
  g.Plot(1, 1, 60, 741);  // and back down to y 83 (72.5 pixels up, to the even 72)
  EXPECT_EQ(g.CurveInColumn(487, 0, 159), 83 - 46 + 1);
  EXPECT_EQ(g.Screen.At(487, 46), kCurve);
  EXPECT_EQ(g.Screen.At(487, 83), kCurve);
  EXPECT_EQ(g.CurveInColumn(486, 0, 479) + g.CurveInColumn(488, 0, 479), 0);
}

// --- Vertical scales ---------------------------------------------------------------

TEST(PlotEvolution, ValuesLieAtTheirPixelRowsInEachPanel) {
  struct Case {
    const char* What;
    int Panel, Variable;
    double Value;
    int Y;
  };
  const double total = Graphs::Total;
  const Case cases[] = {
      {"growth 1 % in panel 1", 1, 3, 0.01, 82},
      {"growth 1 % in panel 3", 3, 3, 0.01, 402},
      {"growth 0 in panel 2", 2, 3, 0.0, 260},
      {"growth +5 %", 1, 3, 0.05, 10},
      {"growth -3 %", 1, 3, -0.03, 154},
      {"growth 10 % in panel 2, drawn into panel 1", 2, 3, 0.10, 80},
      {"life expectancy 20 years", 1, 1, 20, 155},
      {"life expectancy 100 years in panel 2", 2, 1, 100, 170},
      {"life expectancy 28: 14.5 pixels, to the even 14", 1, 1, 28, 141},
      {"life expectancy 44: 43.5 pixels, to the even 44", 1, 1, 44, 111},
      {"fertility 0", 1, 2, 0, 155},
      {"fertility 10 in panel 3", 3, 2, 10, 330},
      {"fertility 1: 14.5 pixels", 1, 2, 1, 141},
      {"fertility 3: 43.5 pixels", 2, 2, 3, 271},
      {"over-65 share 0 in panel 2", 2, 5, 0, 315},
      {"over-65 share 25 %", 1, 5, 0.25, 10},
      {"population at its start value", 1, 4, total, 108},
      {"population at its start value, panel 2", 2, 4, total, 268},
      {"population 50.3 pixels up", 3, 4, PopulationAbove(total, 50.3), 378},
      {"population 0, drawn into panel 2", 1, 4, 0, 218},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Graphs g;
    g.State.Over65Reference = c.Value;
    // The first segment climbs from the start value; the second one is flat.
    g.Plot(c.Panel, c.Variable, c.Value);
    g.Plot(c.Panel, c.Variable, c.Value);
    EXPECT_EQ(g.Screen.At(508, c.Y), kCurve);
    EXPECT_EQ(g.CurveInColumn(508, 0, 479), 1);
  }
}

TEST(PlotEvolution, EachSegmentStartsFromTheVariablesLastValue) {
  Graphs g(70, 3, 0.01);
  // Life expectancy 70 (y 64) to 20 (y 155) in panel 2: y 224 to 315.
  g.Plot(2, 1, 20);
  EXPECT_EQ(g.Screen.At(487, 224), kCurve);
  EXPECT_EQ(g.Screen.At(501, 315), kCurve);
  EXPECT_EQ(g.State.LastPlotted[1], 20);
  // The same variable in another panel goes on from the value just drawn
  // (one last value per variable), at its own pen.
  g.Plot(3, 1, 20);
  EXPECT_EQ(g.CurveInColumn(494, 320, 479), 1);
  EXPECT_EQ(g.Screen.At(494, 475), kCurve);
  // The over-65 curve starts from the reference that the run loop sets.
  Graphs h;
  h.State.Over65Reference = 0.10;  // y 97
  h.Plot(1, 5, 0.20);              // y 39
  EXPECT_EQ(h.Screen.At(487, 97), kCurve);
  EXPECT_EQ(h.Screen.At(501, 39), kCurve);
  EXPECT_EQ(h.State.Over65Reference, 0.20);
}

TEST(PlotEvolution, NegativeFertilityIsDrawnAndRememberedAsZero) {
  Graphs g(70, 1);  // fertility 1 at y 141
  g.Plot(1, 2, -0.5);
  EXPECT_EQ(g.Screen.At(487, 141), kCurve);
  EXPECT_EQ(g.Screen.At(501, 155), kCurve);
  EXPECT_EQ(g.CurveInColumn(501, 156, 479), 0);
  EXPECT_EQ(g.State.LastPlotted[2], 0.0);
  g.Plot(1, 2, -2);
  EXPECT_EQ(g.CurveInColumn(508, 0, 479), 1);
  EXPECT_EQ(g.Screen.At(508, 155), kCurve);
}

// --- The population curve's stop at the top of its panel --------------------------------

TEST(PlotEvolution, PopulationCurveStopsAtItsPanelTopForGood) {
  Graphs g;
  const double total = Graphs::Total;
  g.Plot(2, 4, 1500);  // y 213
  g.Plot(2, 4, 2100);  // would be y 147, above the top of panel 2
  EXPECT_TRUE(g.State.PopulationGraphStopped);
  EXPECT_EQ(g.State.PenX[2], 515);
  EXPECT_EQ(g.Screen.At(515, 160), kCurve);
  EXPECT_EQ(g.CurveInColumn(515, 0, 159), 0);
  for (int x = 487; x < 640; ++x) EXPECT_EQ(g.CurveInColumn(x, 0, 159), 0) << "x " << x;

  // Nothing more: no segment, no title, no state change, whatever follows.
  const std::vector<std::uint8_t> before = g.Screen.Pixels();
  pc::SetDrawColour(g.Screen.Machine, 12);
  g.Plot(2, 4, total);
  g.Plot(2, 4, 5000);
  EXPECT_EQ(g.Screen.Pixels(), before);
  EXPECT_EQ(g.State.PenX[2], 515);
  EXPECT_EQ(g.State.LastPlotted[4], 2100);
  EXPECT_EQ(g.Screen.Machine.Screen.Colour, 12);

  // The other panels go on.
  g.Plot(1, 1, 70);
  EXPECT_EQ(g.State.PenX[1], 501);

  // The next run starts afresh.
  pop::GraphStart(g.State, 70, 3, 0.01, total);
  EXPECT_FALSE(g.State.PopulationGraphStopped);
  g.Plot(2, 4, total);
  EXPECT_EQ(g.State.PenX[2], 501);
}

TEST(PlotEvolution, PopulationReachingExactlyThePanelTopGoesOn) {
  Graphs g;
  const double top = PopulationAbove(Graphs::Total, 108);  // y 160 in panel 2
  g.Plot(2, 4, top);
  EXPECT_FALSE(g.State.PopulationGraphStopped);
  EXPECT_EQ(g.Screen.At(501, 160), kCurve);
  g.Plot(2, 4, top);
  EXPECT_EQ(g.Screen.At(508, 160), kCurve);
  // Above the edge of panel 1 there is no room at all: y = -1 stops it.
  Graphs h;
  h.Plot(1, 4, PopulationAbove(Graphs::Total, 109));
  EXPECT_TRUE(h.State.PopulationGraphStopped);
  EXPECT_EQ(h.Screen.At(501, 0), kCurve);
}

// --- Titles -----------------------------------------------------------------------------

TEST(PlotEvolution, TitleAtItsCornerInTheCurrentDrawingColour) {
  struct Case {
    int Variable;
    double Value;
    const char* Title;
    int Left;
  };
  const Case cases[] = {
      {1, 70, "ESPERANCE DE VIE", 495},     {2, 3, "FECONDITE", 510},
      {3, 0.01, "TAUX D'ACCROISSEM.", 488}, {4, 1000, "POPULATION TOTALE", 494},
      {5, 0.1, "PROPORTION >65ans", 487},
  };
  for (const Case& c : cases) {
    for (int panel = 1; panel <= 3; ++panel) {
      SCOPED_TRACE(std::string(c.Title) + " in panel " + std::to_string(panel));
      const int top = 5 + 160 * (panel - 1);
      ChartScreen expected(Program::Popgraph);
      pc::SetDrawColour(expected.Machine, 12);
      pc::DrawText(expected.Machine, c.Left, top, c.Title);

      Graphs g;
      g.State.Over65Reference = c.Value;
      pc::SetDrawColour(g.Screen.Machine, 12);
      g.Plot(panel, c.Variable, c.Value);
      int titlePixels = 0, litX = -1, litY = -1;
      for (int y = top - 2; y <= top + 9; ++y) {
        for (int x = 470; x < 640; ++x) {
          ASSERT_EQ(g.Screen.At(x, y), expected.At(x, y)) << "at " << x << "," << y;
          if (expected.At(x, y) != 12) continue;
          ++titlePixels;
          litX = x;
          litY = y;
        }
      }
      ASSERT_GT(titlePixels, 0);
      // The drawing colour is left at 15, which the next title takes.
      EXPECT_EQ(g.Screen.Machine.Screen.Colour, 15);
      g.Plot(panel, c.Variable, c.Value);
      EXPECT_EQ(g.Screen.At(litX, litY), 15);
    }
  }
}

// A title shows as written every period, whatever drew over it since: a
// curve crossing it, a text cell painted over it, another drawing colour; the
// same as on the machine that paints every picture whole.
TEST(PlotEvolution, TitlesShowAsIfWrittenEveryPeriod) {
  Graphs parts, whole;
  whole.Screen.Machine.PaintsWhole = true;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE("period " + std::to_string(i));
    for (Graphs* g : {&parts, &whole}) {
      pc::Machine& m = g->Screen.Machine;
      if (i == 7) pc::SetDrawColour(m, 10);
      if (i == 12) {
        // A blank cell over the first title's first letters.
        pc::GotoCell(m, 63, 1);
        pc::WriteText(m, "  ");
      }
      // Growth about 5 %: the curve runs up and down through the title's rows.
      g->Plot(1, 3, 0.045 + 0.004 * (i % 5), 40);
      g->Plot(2, 1, 70, 40);
      if (i == 20) pc::FillRectangle(m, 500, 165, 520, 168, 4);
      if (i >= 30) g->Plot(3, 2 + i % 2, i % 2 == 0 ? 9.9 : 0.05, 40);
    }
    ASSERT_EQ(parts.Screen.Pixels(), whole.Screen.Pixels());
  }
}

// --- The UN's curve ---------------------------------------------------------------------

TEST(ReferenceCurve, StaysInsideItsPanelAndStopsAtItsEdges) {
  // A UN total that falls to a tenth of the initial one, or rises tenfold,
  // in each panel: nothing of colour 12 outside the panel's rows, and
  // nothing drawn after the curve met the edge.
  for (const double factor : {0.1, 10.0}) {
    for (int panel = 1; panel <= 3; ++panel) {
      SCOPED_TRACE(std::to_string(panel) + " x" + std::to_string(factor));
      Graphs g;
      const int top = 160 * (panel - 1), bottom = std::min(160 * panel, 479);
      double total = Graphs::Total;
      for (int i = 0; i < 10; ++i) {
        const double next = total * std::pow(factor, 0.1);
        pop::PlotReferenceTotal(g.Screen.Machine, g.State, panel, total, next, 50, 12);
        total = next;
      }
      EXPECT_TRUE(g.State.ReferenceGraphStopped);
      int inside = 0, outside = 0;
      for (int y = 0; y < g.Screen.Height(); ++y) {
        for (int x = 0; x < g.Screen.Width(); ++x) {
          if (g.Screen.At(x, y) != 12) continue;
          (y >= top && y <= bottom ? inside : outside) += 1;
        }
      }
      EXPECT_GT(inside, 20);
      EXPECT_EQ(outside, 0);
      // The edge is reached: a pixel on it.
      EXPECT_GT(g.Screen.CountOnRow(factor < 1 ? bottom : top, 487, 639, 12), 0);
    }
  }
}

// --- Drawn again after a prolongation ------------------------------------------------------

// A run of `periods` periods at `duration`, with the frames, every variable
// (life expectancy twice, the population climbing past its panel's top) and
// the UN's curve with a gap in it; the pyramid's right edge drawn beside.
void PlotRun(Graphs& g, int periods, int duration) {
  pc::SetLineWidth(g.Screen.Machine, 3);
  pc::DrawLine(g.Screen.Machine, 479, 151, 479, 479);  // the pyramid frame's right edge
  pop::DrawGraphPanels(g.Screen.Machine);
  pc::SetLineWidth(g.Screen.Machine, 1);
  pc::SetDrawColour(g.Screen.Machine, 7);  // the first titles' colour
  for (int i = 0; i < periods; ++i) {
    g.Plot(1, 3, 0.01 - 0.004 * i, duration);
    g.Plot(2, 4, 1000 + 150.0 * i * i, duration);
    pop::PlotReferenceTotal(g.Screen.Machine, g.State, 2,
                            i == 3 ? std::nullopt : std::optional<double>(1000 + 100.0 * i),
                            1000 + 100.0 * (i + 1), duration, 12);
    g.Plot(3, 1 + i % 2 * 4, 70 + i * 0.5 - (i % 2) * 69.9, duration);
  }
}

TEST(RedrawGraphs, AtTheSameDurationItGivesBackTheSamePicture) {
  for (const int duration : {50, 5, 741}) {
    SCOPED_TRACE("duration " + std::to_string(duration));
    Graphs g;
    PlotRun(g, 11, duration);
    ASSERT_TRUE(g.State.PopulationGraphStopped);
    const std::vector<std::uint8_t> before = g.Screen.Pixels();
    const GraphState state = g.State;
    pc::SetDrawColour(g.Screen.Machine, 9);
    pop::RedrawGraphs(g.Screen.Machine, g.State, duration);
    EXPECT_EQ(g.Screen.Pixels(), before);
    EXPECT_EQ(g.State.PenX, state.PenX);
    EXPECT_EQ(g.State.ReferencePenX, state.ReferencePenX);
    EXPECT_EQ(g.Screen.Machine.Screen.Colour, 15);
    EXPECT_EQ(g.Screen.Machine.Screen.LineWidth, 1);
  }
}

TEST(RedrawGraphs, ALongerDurationFitsTheOldPeriodsAndTheNewOnes) {
  // 50 years, then 45 more: 11 periods shown at step 14, 9 to come; the
  // whole run is drawn at 740 div 95 = 7.
  Graphs g;
  for (int i = 0; i < 11; ++i) g.Plot(1, 3, 0.01, 50);  // y 82
  g.Plot(2, 3, 0.01, 50);                               // y 242
  ASSERT_EQ(g.State.PenX[1], 641);
  pop::DrawGraphPanels(g.Screen.Machine);
  pc::SetLineWidth(g.Screen.Machine, 1);
  pop::RedrawGraphs(g.Screen.Machine, g.State, 95);
  EXPECT_EQ(g.State.PenX[1], 487 + 11 * 7);
  EXPECT_EQ(g.State.PenX[2], 487 + 7);
  EXPECT_EQ(g.State.PenX[3], 487);
  EXPECT_EQ(g.Screen.CountOnRow(82, 483, 637, kCurve), 11 * 7 + 1);
  EXPECT_EQ(g.Screen.At(487 + 11 * 7 + 1, 82), 0);
  EXPECT_EQ(g.Screen.CountOnRow(242, 483, 637, kCurve), 7 + 1);
  // The frames are whole again, the titles written once more.
  EXPECT_EQ(g.Screen.CountOnRow(1, 481, 639, 15), 639 - 481 + 1);
  EXPECT_EQ(g.Screen.CountOnRow(161, 481, 639, 15), 639 - 481 + 1);
  EXPECT_GT(g.Screen.CountOnRow(165 + 3, 488, 637, 15), 0);
  EXPECT_EQ(g.Screen.CountOnRow(325 + 3, 483, 637, 15), 0);  // panel 3: nothing plotted
  // The curves go on from there at the new step, up to 487 + 20 x 7.
  for (int i = 0; i < 9; ++i) g.Plot(1, 3, 0.01, 95);
  EXPECT_EQ(g.State.PenX[1], 627);
  EXPECT_EQ(g.Screen.CountOnRow(82, 483, 637, kCurve), 627 - 487 + 1);
}

TEST(RedrawGraphs, TitlesCrossedByTheCurvesShowAsIfWrittenBeforeEverySegment) {
  // Curves that run through their titles (and the next panel's), replayed at
  // a new step: the machine that paints every picture whole writes each
  // title before each segment.
  for (const int duration : {50, 100, 995}) {
    SCOPED_TRACE("duration " + std::to_string(duration));
    Graphs parts, whole;
    whole.Screen.Machine.PaintsWhole = true;
    for (Graphs* g : {&parts, &whole}) {
      PlotRun(*g, 5, 50);
      for (int i = 0; i < 6; ++i) {
        g->Plot(1, 3, 0.045 + 0.004 * (i % 5) - (i == 4 ? 0.07 : 0), 50);
        g->Plot(3, 2, i % 2 == 0 ? 9.9 : 0.05, 50);
      }
      pop::RedrawGraphs(g->Screen.Machine, g->State, duration);
    }
    EXPECT_EQ(parts.Screen.Pixels(), whole.Screen.Pixels());
  }
}

TEST(RedrawGraphs, TheNextRunForgetsTheSegmentsOfTheLastOne) {
  Graphs g;
  PlotRun(g, 5, 50);
  pop::GraphStart(g.State, 70, 3, 0.01, Graphs::Total);
  EXPECT_TRUE(g.State.Plotted.empty());
  ChartScreen empty(Program::Popgraph);
  pop::DrawGraphPanels(empty.Machine);
  pc::SetLineWidth(empty.Machine, 1);
  pop::RedrawGraphs(g.Screen.Machine, g.State, 50);
  for (int y = 0; y < 480; ++y) {
    ASSERT_EQ(g.Screen.CountOnRow(y, 481, 639, kCurve), 0) << "row " << y;
  }
}

}  // namespace
