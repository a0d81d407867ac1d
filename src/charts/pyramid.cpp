#include "charts/pyramid.h"

#include <algorithm>
#include <array>
#include <span>

#include "charts/pixels.h"

namespace pop {

namespace {

// The oldest group drawn with the wide erase edges.
constexpr int kLastWideGroup = 13;

int BarLength(double count, double chartScale, double divisor) {
  return PixelLength(count * chartScale / divisor);
}

// A 21 x 17 box with a letter drawn in it by strokes.
struct Stroke {
  int X1, Y1, X2, Y2;
};

constexpr Stroke kLetterH[] = {{5, 3, 5, 13}, {15, 3, 15, 13}, {6, 9, 14, 9}};
constexpr Stroke kLetterF[] = {{5, 3, 5, 13}, {6, 3, 15, 3}, {6, 9, 11, 9}};
constexpr Stroke kLetterM[] = {{5, 3, 5, 13}, {15, 3, 15, 13}, {6, 4, 10, 8}, {14, 4, 10, 8}};

std::span<const Stroke> StrokesOf(char letter) {
  switch (letter) {
    case 'H':
      return kLetterH;
    case 'M':
      return kLetterM;
    default:
      return kLetterF;
  }
}

void DrawLetterBox(pc::Machine& machine, PixelPoint at, char letter) {
  pc::DrawRectangle(machine, at.X, at.Y, at.X + 20, at.Y + 16);
  for (const Stroke& s : StrokesOf(letter)) {
    pc::DrawLine(machine, at.X + s.X1, at.Y + s.Y1, at.X + s.X2, at.Y + s.Y2);
  }
}

// One of the fills a group's bars are drawn with, in their order.
struct Fill {
  int X1, X2;
  std::uint8_t Colour;
};

// The four fills that draw the bars of `group`, in their order, and its rows:
// the men's bar and its erase to the left, the women's to the right. The
// erase runs from the edge to the bar's end, that end included, so the bar
// shows exactly its length.
std::array<Fill, 4> GroupFills(const PyramidGeometry& g, const PyramidBars& bars, int group,
                               int& top, int& bottom) {
  // Ages 20 to 64 in the middle colour, the young and the old in the other.
  const std::uint8_t colour = (group >= 5 && group <= 13) ? bars.MiddleColour : bars.OtherColour;
  // A real pyramid grows and shrinks with the population; a proportional one
  // shows each group's share of the current total.
  const double divisor = bars.PyramidType == PyramidScale::Real ? bars.InitialTotal : bars.Total;
  top = g.BaseY - g.RowHeight * group;
  bottom = top + g.RowHeight - 1;
  const bool wide = group <= kLastWideGroup;
  int x1 = g.MaleInner - BarLength(bars.Male[group], bars.ChartScale, divisor);
  if (g.BarsClamped && x1 < g.MaleLimit) x1 = g.MaleLimit;
  int x2 = g.FemaleInner + BarLength(bars.Female[group], bars.ChartScale, divisor);
  if (g.BarsClamped && x2 > g.FemaleLimit) x2 = g.FemaleLimit;
  return {Fill{x1, g.MaleInner, colour},
          Fill{wide ? g.LeftEraseYoung : g.LeftEraseOld, x1, bars.EraseColour},
          Fill{g.FemaleInner, x2, colour},
          Fill{x2, wide ? g.RightEraseYoung : g.RightEraseOld, bars.EraseColour}};
}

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
  DrawLetterBox(machine, g.MenBox, g.MenLetter);
  DrawLetterBox(machine, g.WomenBox, g.WomenLetter);
}

void DrawAgeGroupBars(pc::Machine& machine, const PyramidGeometry& g, const PyramidBars& bars,
                      int group) {
  if (group < 1 || group > AgeGroupCount) return;
  int top = 0, bottom = 0;
  for (const Fill& f : GroupFills(g, bars, group, top, bottom)) {
    pc::FillRectangle(machine, f.X1, top, f.X2, bottom, f.Colour);
  }
  if (g.RedrawsFrameAfterBars) {
    pc::SetDrawColour(machine, g.FrameColour);
    pc::DrawRectangle(machine, g.Frame.Left, g.Frame.Top, g.Frame.Right, g.Frame.Bottom);
  }
}

namespace {

// A run added after the row's last one, joined to it when it goes on in the
// same colour; nothing when it is empty.
void AddRun(BarRows& rows, int from, int to, std::uint8_t colour) {
  if (from > to) return;
  BarRun* previous =
      rows.Count > 0 ? &rows.Runs[static_cast<std::size_t>(rows.Count - 1)] : nullptr;
  if (previous != nullptr && previous->Colour == colour && previous->Right + 1 == from) {
    previous->Right = to;
  } else {
    rows.Runs[static_cast<std::size_t>(rows.Count++)] = BarRun{from, to, colour};
  }
}

// The runs of the usual bars, within the screen and in their order: the
// men's erase from its edge to the bar's end (that end included), the men's
// bar, the gap, the women's bar and their erase from the bar's end. False
// (nothing added) for any other fills.
bool OrderedBarRuns(const std::array<Fill, 4>& fills, int width, BarRows& rows) {
  const Fill& menBar = fills[0];
  const Fill& menErase = fills[1];
  const Fill& womenBar = fills[2];
  const Fill& womenErase = fills[3];
  if (!(0 <= menErase.X1 && menErase.X1 <= menBar.X1 && menErase.X2 == menBar.X1 &&
        menBar.X1 <= menBar.X2 && menBar.X2 < womenBar.X1 && womenBar.X1 <= womenBar.X2 &&
        womenErase.X1 == womenBar.X2 && womenBar.X2 <= womenErase.X2 && womenErase.X2 < width)) {
    return false;
  }
  AddRun(rows, menErase.X1, menErase.X2, menErase.Colour);
  AddRun(rows, menBar.X1 + 1, menBar.X2, menBar.Colour);
  AddRun(rows, womenBar.X1, womenBar.X2 - 1, womenBar.Colour);
  AddRun(rows, womenErase.X1, womenErase.X2, womenErase.Colour);
  return true;
}

// The runs that fills painted in turn leave on a row `width` pixels wide:
// each pixel shows the last fill that covered it.
BarRows RowsLeftBy(const std::array<Fill, 4>& fills, int top, int bottom, int width, int height) {
  BarRows rows;
  rows.Top = std::max(top, 0);
  rows.Bottom = std::min(bottom, height - 1);
  if (rows.Top > rows.Bottom) return rows;
  if (OrderedBarRuns(fills, width, rows)) return rows;
  // Every place where what shows may change: the first column of a fill and
  // the one after its last, within the screen.
  std::array<int, 2 * 4> cuts{};
  int cutCount = 0;
  for (const Fill& f : fills) {
    const int lo = std::max(std::min(f.X1, f.X2), 0);
    const int hi = std::min(std::max(f.X1, f.X2), width - 1);
    if (lo > hi) continue;
    cuts[static_cast<std::size_t>(cutCount++)] = lo;
    cuts[static_cast<std::size_t>(cutCount++)] = hi + 1;
  }
  for (int k = 1; k < cutCount; ++k) {  // in order (eight at most)
    for (int j = k;
         j > 0 && cuts[static_cast<std::size_t>(j - 1)] > cuts[static_cast<std::size_t>(j)]; --j) {
      std::swap(cuts[static_cast<std::size_t>(j - 1)], cuts[static_cast<std::size_t>(j)]);
    }
  }
  for (int k = 0; k + 1 < cutCount; ++k) {
    const int from = cuts[static_cast<std::size_t>(k)];
    const int to = cuts[static_cast<std::size_t>(k + 1)] - 1;
    if (from > to) continue;
    const Fill* last = nullptr;
    for (const Fill& f : fills) {
      if (std::min(f.X1, f.X2) <= from && from <= std::max(f.X1, f.X2)) last = &f;
    }
    if (last != nullptr) AddRun(rows, from, to, last->Colour);
  }
  return rows;
}

struct Box {
  int Left, Top, Right, Bottom;
};

// The rectangle a horizontal or vertical line covers in `width` 1 or 3.
Box LineBox(int x1, int y1, int x2, int y2, int width) {
  const int spread = width == 3 ? 1 : 0;
  if (y1 == y2) return {std::min(x1, x2), y1 - spread, std::max(x1, x2), y1 + spread};
  return {x1 - spread, std::min(y1, y2), x1 + spread, std::max(y1, y2)};
}

// Paints where `now` differs from `before` on the rows they share; with a
// frame drawn again after the bars, the pieces of the frame that a painted
// span crossed are drawn again over it.
void PaintDifference(pc::Machine& machine, const PyramidGeometry& g, const BarRows& before,
                     const BarRows& now) {
  std::array<Box, 4> frame{};
  if (g.RedrawsFrameAfterBars) {
    const PixelRect& f = g.Frame;
    const int width = machine.Screen.LineWidth;
    frame = {LineBox(f.Left, f.Top, f.Right, f.Top, width),
             LineBox(f.Right, f.Top, f.Right, f.Bottom, width),
             LineBox(f.Right, f.Bottom, f.Left, f.Bottom, width),
             LineBox(f.Left, f.Bottom, f.Left, f.Top, width)};
  }
  const auto paint = [&](int from, int to, std::uint8_t colour) {
    pc::FillRectangle(machine, from, now.Top, to, now.Bottom, colour);
    if (!g.RedrawsFrameAfterBars) return;
    for (const Box& line : frame) {
      const int left = std::max(from, line.Left), right = std::min(to, line.Right);
      const int top = std::max(now.Top, line.Top), bottom = std::min(now.Bottom, line.Bottom);
      if (left <= right && top <= bottom) {
        pc::FillRectangle(machine, left, top, right, bottom, g.FrameColour);
      }
    }
  };
  // Each run of `now` but where a run of `before` in the same colour lies
  // (the runs of a row are in order and do not overlap).
  for (int k = 0; k < now.Count; ++k) {
    const BarRun& run = now.Runs[static_cast<std::size_t>(k)];
    int x = run.Left;
    for (int j = 0; j < before.Count && x <= run.Right; ++j) {
      const BarRun& old = before.Runs[static_cast<std::size_t>(j)];
      if (old.Right < x || old.Colour != run.Colour) continue;
      if (old.Left > run.Right) break;
      if (old.Left > x) paint(x, old.Left - 1, run.Colour);
      x = std::max(x, old.Right + 1);
    }
    if (x <= run.Right) paint(x, run.Right, run.Colour);
  }
}

}  // namespace

void DrawPyramidBars(pc::Machine& machine, const PyramidGeometry& g, const PyramidBars& bars,
                     DrawnBars& drawn) {
  if (!pc::InGraphics(machine)) {
    drawn.Valid = false;
    return;
  }
  const pc::DrawWatch& watch = pc::WatchedArea(machine);
  const bool holds = !machine.PaintsWhole && drawn.Valid && watch == drawn.Area;
  Box area{machine.Screen.Width, machine.Screen.Height, -1, -1};
  const auto cover = [&](int left, int top, int right, int bottom) {
    area = {std::min(area.Left, left), std::min(area.Top, top), std::max(area.Right, right),
            std::max(area.Bottom, bottom)};
  };
  for (int group = 1; group <= AgeGroupCount; ++group) {
    int top = 0, bottom = 0;
    const std::array<Fill, 4> fills = GroupFills(g, bars, group, top, bottom);
    BarRows& before = drawn.Groups[group];
    bool sameFills = before.Top == std::max(top, 0) &&
                     before.Bottom == std::min(bottom, machine.Screen.Height - 1);
    for (std::size_t k = 0; k < fills.size(); ++k) {
      const BarRun& f = before.Fills[k];
      sameFills = sameFills && f.Left == fills[k].X1 && f.Right == fills[k].X2 &&
                  f.Colour == fills[k].Colour;
    }
    if (holds && sameFills) {
      // The same bars again: nothing to paint.
      if (g.RedrawsFrameAfterBars) pc::SetDrawColour(machine, g.FrameColour);
      for (int k = 0; k < before.Count; ++k) {
        const BarRun& run = before.Runs[static_cast<std::size_t>(k)];
        cover(run.Left, before.Top, run.Right, before.Bottom);
      }
      continue;
    }
    BarRows now = RowsLeftBy(fills, top, bottom, machine.Screen.Width, machine.Screen.Height);
    for (std::size_t k = 0; k < fills.size(); ++k) {
      now.Fills[k] = BarRun{fills[k].X1, fills[k].X2, fills[k].Colour};
    }
    if (holds && before.Top == now.Top && before.Bottom == now.Bottom) {
      if (now.Top <= now.Bottom) PaintDifference(machine, g, before, now);
      if (g.RedrawsFrameAfterBars) pc::SetDrawColour(machine, g.FrameColour);
    } else {
      DrawAgeGroupBars(machine, g, bars, group);
    }
    before = now;
    for (int k = 0; k < now.Count; ++k) {
      const BarRun& run = now.Runs[static_cast<std::size_t>(k)];
      cover(run.Left, now.Top, run.Right, now.Bottom);
    }
  }
  if (g.RedrawsFrameAfterBars) {
    const int spread = machine.Screen.LineWidth == 3 ? 1 : 0;
    cover(g.Frame.Left - spread, g.Frame.Top - spread, g.Frame.Right + spread,
          g.Frame.Bottom + spread);
  }
  // What drew in the area from now on makes the next drawing whole.
  pc::WatchArea(machine, area.Left, area.Top, area.Right, area.Bottom);
  drawn.Area = pc::WatchedArea(machine);
  drawn.Valid = true;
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
