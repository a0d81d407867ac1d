#include "charts/pyramid.h"

#include <algorithm>

#include "charts/pixels.h"

namespace pop {

namespace {

// The oldest group drawn with the wide erase edges.
constexpr int kLastWideGroup = 13;

int BarLength(double count, double chartScale, double divisor) {
  return PixelLength(count * chartScale / divisor);
}

// A 21 x 17 box with a letter drawn in it by three strokes.
struct Stroke {
  int X1, Y1, X2, Y2;
};

void DrawLetterBox(pc::Machine& machine, PixelPoint at, const Stroke (&strokes)[3]) {
  pc::DrawRectangle(machine, at.X, at.Y, at.X + 20, at.Y + 16);
  for (const Stroke& s : strokes) {
    pc::DrawLine(machine, at.X + s.X1, at.Y + s.Y1, at.X + s.X2, at.Y + s.Y2);
  }
}

constexpr Stroke kLetterH[3] = {{5, 3, 5, 13}, {15, 3, 15, 13}, {6, 9, 14, 9}};
constexpr Stroke kLetterF[3] = {{5, 3, 5, 13}, {6, 3, 15, 3}, {6, 9, 11, 9}};

}  // namespace

double ChartScaleOf(const PyramidGeometry& geometry, const Pyramid& pyramid, double total) {
  double s1 = 0, s2 = 0;
  for (int i = 1; i <= 4; ++i) s1 += pyramid.Male[i];
  for (int i = 8; i <= 11; ++i) s2 += pyramid.Male[i];
  if (s1 >= s2 && s1 > 0) return total * geometry.YoungMenWidth / s1;
  if (s2 > s1) return total * geometry.MiddleMenWidth / s2;
  // No men aged 0-19 nor 35-54: four times the largest group of either sex
  // stands in for the young men, and an empty pyramid gets no width at all.
  double largest = 0;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    largest = std::max({largest, pyramid.Male[i], pyramid.Female[i]});
  }
  return largest > 0 ? total * geometry.YoungMenWidth / (4 * largest) : 0;
}

void DrawPyramidFrame(pc::Machine& machine, const PyramidGeometry& g) {
  pc::SetLineWidth(machine, g.FrameLineWidth);
  if (!g.Title.empty()) pc::DrawText(machine, g.TitleAt.X, g.TitleAt.Y, g.Title);
  pc::DrawRectangle(machine, g.Frame.Left, g.Frame.Top, g.Frame.Right, g.Frame.Bottom);
  pc::SetLineWidth(machine, 1);
  DrawLetterBox(machine, g.MenBox, kLetterH);
  DrawLetterBox(machine, g.WomenBox, kLetterF);
}

void DrawAgeGroupBars(pc::Machine& machine, const PyramidGeometry& g, const PyramidBars& bars,
                      int group) {
  if (group < 1 || group > AgeGroupCount) return;
  const double chartScale = bars.ChartScale;
  const std::uint8_t eraseColour = bars.EraseColour;

  // Ages 20 to 64 in the middle colour, the young and the old in the other.
  const int colour = (group >= 5 && group <= 13) ? bars.MiddleColour : bars.OtherColour;
  // A real pyramid grows and shrinks with the population; a proportional one
  // shows each group's share of the current total.
  const double divisor = bars.PyramidType == PyramidScale::Real ? bars.InitialTotal : bars.Total;
  const int top = g.BaseY - g.RowHeight * group;
  const int bottom = top + g.RowHeight - 1;
  const bool wide = group <= kLastWideGroup;

  // Men, to the left. The erase runs from the edge to the bar's end, that end
  // included, so the bar shows exactly its length.
  int x1 = g.MaleInner - BarLength(bars.Male[group], chartScale, divisor);
  if (g.BarsClamped && x1 < g.MaleLimit) x1 = g.MaleLimit;
  pc::FillRectangle(machine, x1, top, g.MaleInner, bottom, colour);
  pc::FillRectangle(machine, wide ? g.LeftEraseYoung : g.LeftEraseOld, top, x1, bottom,
                    eraseColour);

  // Women, to the right.
  int x2 = g.FemaleInner + BarLength(bars.Female[group], chartScale, divisor);
  if (g.BarsClamped && x2 > g.FemaleLimit) x2 = g.FemaleLimit;
  pc::FillRectangle(machine, g.FemaleInner, top, x2, bottom, colour);
  pc::FillRectangle(machine, x2, top, wide ? g.RightEraseYoung : g.RightEraseOld, bottom,
                    eraseColour);

  if (g.RedrawsFrameAfterBars) {
    pc::SetDrawColour(machine, g.FrameColour);
    pc::DrawRectangle(machine, g.Frame.Left, g.Frame.Top, g.Frame.Right, g.Frame.Bottom);
  }
}

namespace {

// A horizontal or vertical line of an outline, in `colour`.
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

// The stepped outline of a pyramid whose counts are scaled by
// chartScale / divisor. The drawing colour is left at the last side colour.
struct OutlineTraceSpec {
  const AgeGroups& Female;
  const AgeGroups& Male;
  double ChartScale;
  double Divisor;
  std::uint8_t OuterColour, InnerColour;
  OutlineTrace Trace;
  bool BaseStep;  // the step under group 1, on the base line
  // Only the pixels that the next drawing of the bars paints over are drawn:
  // on the rows of group i, from the men's erase edge of that group to the
  // women's, the centre gap excluded.
  bool ClippedToBars;
};

// The columns of one row that the bars of its group repaint, on one side.
struct RowSpan {
  int Left, Right;
};

RowSpan BarSpan(const PyramidGeometry& g, int y, bool men) {
  const int group = (g.BaseY - 1 - y) / g.RowHeight + 1;
  const bool wide = group <= kLastWideGroup;
  if (men) return {wide ? g.LeftEraseYoung : g.LeftEraseOld, g.MaleInner};
  return {g.FemaleInner, wide ? g.RightEraseYoung : g.RightEraseOld};
}

// A horizontal or vertical line of an outline kept to the span that the bars
// repaint: the part outside is not drawn.
void ClippedOutlineLine(pc::Machine& machine, const PyramidGeometry& g, OutlineTrace trace,
                        bool men, int x1, int y1, int x2, int y2, int colour) {
  if (y1 >= g.BaseY || y2 >= g.BaseY || y1 < g.BaseY - g.RowHeight * AgeGroupCount ||
      y2 < g.BaseY - g.RowHeight * AgeGroupCount) {
    return;  // the outline's rows all lie on the bars' rows
  }
  const RowSpan span = BarSpan(g, y1, men);
  if (y1 == y2) {
    const int lo = std::max(std::min(x1, x2), span.Left);
    const int hi = std::min(std::max(x1, x2), span.Right);
    if (lo <= hi) OutlineLine(machine, trace, lo, y1, hi, y2, colour);
    return;
  }
  // A side: every row of it belongs to the same group.
  if (x1 < span.Left || x1 > span.Right) return;
  OutlineLine(machine, trace, x1, y1, x2, y2, colour);
}

void TracePyramidOutline(pc::Machine& machine, const PyramidGeometry& g,
                         const OutlineTraceSpec& o) {
  int left = g.MaleInner;
  int right = g.FemaleInner;
  int y = g.BaseY;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    // The step under group i lies on the top row of group i - 1, so it takes
    // the colour band of that row: the inner colour for groups 6 to 14.
    const int stepColour = (i >= 6 && i <= 14) ? o.InnerColour : o.OuterColour;
    const int xl = g.MaleInner - BarLength(o.Male[i], o.ChartScale, o.Divisor);
    const int xr = g.FemaleInner + BarLength(o.Female[i], o.ChartScale, o.Divisor);
    const auto line = [&](bool men, int x1, int y1, int x2, int y2, int colour) {
      if (o.ClippedToBars) {
        ClippedOutlineLine(machine, g, o.Trace, men, x1, y1, x2, y2, colour);
      } else {
        OutlineLine(machine, o.Trace, x1, y1, x2, y2, colour);
      }
    };
    if (i > 1 || o.BaseStep) {
      pc::SetDrawColour(machine, stepColour);
      line(true, left, y, xl, y, stepColour);
      line(false, right, y, xr, y, stepColour);
    }

    const int sideColour = (i >= 5 && i <= 13) ? o.InnerColour : o.OuterColour;
    pc::SetDrawColour(machine, sideColour);
    line(true, xl, y - 1, xl, y - g.RowHeight, sideColour);
    line(false, xr, y - 1, xr, y - g.RowHeight, sideColour);

    left = xl;
    right = xr;
    y -= g.RowHeight;
  }
}

}  // namespace

void DrawInitialOutline(pc::Machine& machine, const PyramidGeometry& g,
                        const InitialOutline& outline) {
  TracePyramidOutline(machine, g,
                      OutlineTraceSpec{.Female = outline.Female,
                                       .Male = outline.Male,
                                       .ChartScale = outline.ChartScale,
                                       .Divisor = outline.InitialTotal,
                                       .OuterColour = outline.OuterColour,
                                       .InnerColour = outline.InnerColour,
                                       .Trace = OutlineTrace::Solid,
                                       .BaseStep = true,
                                       .ClippedToBars = false});
}

void DrawReferenceOutline(pc::Machine& machine, const PyramidGeometry& g,
                          const ReferenceOutline& outline) {
  const std::uint8_t drawing = machine.Screen.Colour;
  // The same rule as the bars: numbers for a real pyramid, shares for a
  // proportional one.
  const double divisor =
      outline.PyramidType == PyramidScale::Real ? outline.InitialTotal : outline.ReferenceTotal;
  TracePyramidOutline(machine, g,
                      OutlineTraceSpec{.Female = outline.Female,
                                       .Male = outline.Male,
                                       .ChartScale = outline.ChartScale,
                                       .Divisor = divisor,
                                       .OuterColour = outline.Colour,
                                       .InnerColour = outline.Colour,
                                       .Trace = outline.Trace,
                                       .BaseStep = false,
                                       .ClippedToBars = true});
  pc::SetDrawColour(machine, drawing);
}

}  // namespace pop
