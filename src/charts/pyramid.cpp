#include "charts/pyramid.h"

#include <cmath>

#include "common/number_format.h"

namespace pop {

namespace {

// Where the pyramid lies on each program's graphics screen. Group i occupies
// the pixel rows BaseY - RowHeight * i to BaseY - RowHeight * i + RowHeight - 1.
struct PyramidGeometry {
  int MaleInner;    // inner end of the men's bars (left of the centre gap)
  int FemaleInner;  // inner end of the women's bars (right of the centre gap)
  int BaseY;        // one below the bottom row of group 1: the outline's base line
  int RowHeight;
  bool Clamped;  // bars stop at MaleLimit / FemaleLimit instead of running on
  int MaleLimit, FemaleLimit;
  int LeftEraseYoung, LeftEraseOld;    // groups 1..13 / 14..18
  int RightEraseYoung, RightEraseOld;  // groups 1..13 / 14..18
  bool RedrawFrame;                    // the bars are not limited and may cross the frame
  int FrameLeft, FrameTop, FrameRight, FrameBottom;
  int FrameColour;
};

constexpr PyramidGeometry kPopgraphGeometry{.MaleInner = 234,
                                            .FemaleInner = 246,
                                            .BaseY = 478,
                                            .RowHeight = 16,
                                            .Clamped = true,
                                            .MaleLimit = 3,
                                            .FemaleLimit = 477,
                                            .LeftEraseYoung = 4,
                                            .LeftEraseOld = 40,
                                            .RightEraseYoung = 476,
                                            .RightEraseOld = 440,
                                            .RedrawFrame = false,
                                            .FrameLeft = 0,
                                            .FrameTop = 0,
                                            .FrameRight = 0,
                                            .FrameBottom = 0,
                                            .FrameColour = 0};
constexpr PyramidGeometry kPopprintGeometry{.MaleInner = 150,
                                            .FemaleInner = 162,
                                            .BaseY = 172,
                                            .RowHeight = 7,
                                            .Clamped = false,
                                            .MaleLimit = 0,
                                            .FemaleLimit = 0,
                                            .LeftEraseYoung = 4,
                                            .LeftEraseOld = 31,
                                            .RightEraseYoung = 315,
                                            .RightEraseOld = 289,
                                            .RedrawFrame = true,
                                            .FrameLeft = 3,
                                            .FrameTop = 45,
                                            .FrameRight = 316,
                                            .FrameBottom = 172,
                                            .FrameColour = 15};

const PyramidGeometry& GeometryOf(Program program) {
  return program == Program::Popgraph ? kPopgraphGeometry : kPopprintGeometry;
}

// The oldest group drawn with the wide erase edges.
constexpr int kLastWideGroup = 13;

// A scaled count as a whole number of pixels, an exact half to the even
// neighbour. A count over a zero total has no meaningful length and gives no
// bar; an absurdly long bar is kept far outside the screen so that the
// coordinates stay representable.
int BarLength(double count, double chartScale, double divisor) {
  const double length = count * chartScale / divisor;
  if (std::isnan(length)) return 0;
  constexpr double kFarOff = 1.0e5;
  if (length > kFarOff) return static_cast<int>(kFarOff);
  if (length < -kFarOff) return -static_cast<int>(kFarOff);
  return static_cast<int>(RoundHalfEven(length));
}

}  // namespace

void DrawAgeGroupBars(pc::Machine& machine, Program program, int group, std::uint8_t eraseColour,
                      std::uint8_t middleColour, std::uint8_t otherColour, double chartScale,
                      double total, double initialTotal, const AgeGroups& male,
                      const AgeGroups& female, char pyramidType) {
  if (group < 1 || group > AgeGroupCount) return;
  const PyramidGeometry& g = GeometryOf(program);

  // Ages 20 to 64 in the middle colour, the young and the old in the other.
  const int colour = (group >= 5 && group <= 13) ? middleColour : otherColour;
  // A real pyramid grows and shrinks with the population; a proportional one
  // shows each group's share of the current total.
  const double divisor = pyramidType == 'R' ? initialTotal : total;
  const int top = g.BaseY - g.RowHeight * group;
  const int bottom = top + g.RowHeight - 1;
  const bool wide = group <= kLastWideGroup;

  // Men, to the left. The erase runs from the edge to the bar's end, that end
  // included, so the bar shows exactly its length.
  int x1 = g.MaleInner - BarLength(male[group], chartScale, divisor);
  if (g.Clamped && x1 < g.MaleLimit) x1 = g.MaleLimit;
  pc::FillRectangle(machine, x1, top, g.MaleInner, bottom, colour);
  pc::FillRectangle(machine, wide ? g.LeftEraseYoung : g.LeftEraseOld, top, x1, bottom,
                    eraseColour);

  // Women, to the right.
  int x2 = g.FemaleInner + BarLength(female[group], chartScale, divisor);
  if (g.Clamped && x2 > g.FemaleLimit) x2 = g.FemaleLimit;
  pc::FillRectangle(machine, g.FemaleInner, top, x2, bottom, colour);
  pc::FillRectangle(machine, x2, top, wide ? g.RightEraseYoung : g.RightEraseOld, bottom,
                    eraseColour);

  if (g.RedrawFrame) {
    pc::SetDrawColour(machine, g.FrameColour);
    pc::DrawRectangle(machine, g.FrameLeft, g.FrameTop, g.FrameRight, g.FrameBottom);
  }
}

namespace {

// A horizontal or vertical line of the outline.
void OutlineLine(pc::Machine& machine, OutlineTrace trace, int x1, int y1, int x2, int y2,
                 int colour) {
  if (trace == OutlineTrace::Solid) {
    pc::DrawLine(machine, x1, y1, x2, y2);
    return;
  }
  // Dots where x + y is even, so that the steps and the sides meet on the
  // same pattern.
  const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
  const int dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
  for (int x = x1, y = y1;; x += dx, y += dy) {
    if (((x + y) & 1) == 0) pc::PutPixel(machine, x, y, colour);
    if (x == x2 && y == y2) break;
  }
}

}  // namespace

void DrawPyramidOutline(pc::Machine& machine, Program program, const AgeGroups& female,
                        const AgeGroups& male, double chartScale, double divisor,
                        const OutlineLook& look) {
  const PyramidGeometry& g = GeometryOf(program);
  int left = g.MaleInner;
  int right = g.FemaleInner;
  int y = g.BaseY;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    // The step under group i lies on the top row of group i - 1, so it takes
    // the colour band of that row: the inner colour for groups 6 to 14.
    const int stepColour = (i >= 6 && i <= 14) ? look.InnerColour : look.OuterColour;
    const int xl = g.MaleInner - BarLength(male[i], chartScale, divisor);
    const int xr = g.FemaleInner + BarLength(female[i], chartScale, divisor);
    if (i > 1 || look.BaseStep) {
      pc::SetDrawColour(machine, stepColour);
      OutlineLine(machine, look.Trace, left, y, xl, y, stepColour);
      OutlineLine(machine, look.Trace, right, y, xr, y, stepColour);
    }

    const int sideColour = (i >= 5 && i <= 13) ? look.InnerColour : look.OuterColour;
    pc::SetDrawColour(machine, sideColour);
    OutlineLine(machine, look.Trace, xl, y - 1, xl, y - g.RowHeight, sideColour);
    OutlineLine(machine, look.Trace, xr, y - 1, xr, y - g.RowHeight, sideColour);

    left = xl;
    right = xr;
    y -= g.RowHeight;
  }
}

void DrawInitialOutline(pc::Machine& machine, Program program, const AgeGroups& female,
                        const AgeGroups& male, double chartScale, double initialTotal,
                        std::uint8_t outerColour, std::uint8_t innerColour) {
  DrawPyramidOutline(machine, program, female, male, chartScale, initialTotal,
                     OutlineLook{outerColour, innerColour, OutlineTrace::Solid, true});
}

void DrawReferenceOutline(pc::Machine& machine, Program program, const AgeGroups& female,
                          const AgeGroups& male, double chartScale, double initialTotal,
                          double referenceTotal, char pyramidType, std::uint8_t colour,
                          OutlineTrace trace) {
  const std::uint8_t drawing = machine.Screen.Colour;
  const double divisor = pyramidType == 'R' ? initialTotal : referenceTotal;
  DrawPyramidOutline(machine, program, female, male, chartScale, divisor,
                     OutlineLook{colour, colour, trace, false});
  pc::SetDrawColour(machine, drawing);
}

}  // namespace pop
