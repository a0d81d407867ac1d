#include "charts/evolution.h"

#include <algorithm>
#include <cstring>

#include "charts/pixels.h"
#include "common/number_format.h"

namespace pop {

namespace {

constexpr int kLifeExpectancy = static_cast<int>(GraphVariable::LifeExpectancy);
constexpr int kFertility = static_cast<int>(GraphVariable::Fertility);
constexpr int kGrowthRate = static_cast<int>(GraphVariable::GrowthRate);
constexpr int kTotalPopulation = static_cast<int>(GraphVariable::TotalPopulation);

// Every panel is 160 pixels high; the curves start at x = 487.
constexpr int kPanelHeight = 160;
constexpr int kPenStart = 487;
// The columns of the panels' frames.
constexpr int kPanelLeft = 481, kPanelRight = 639;
constexpr int kTitleTop = 5;
constexpr int kCurveColour = 13;
constexpr int kColourAfterPlot = 15;

// Where each variable's title starts, from life expectancy to the over-65 share.
constexpr int kTitleLeft[GraphVariableCount] = {495, 510, 488, 494, 487};

// The y of value v of variable c (1, 2, 3 or 5) in panel s.
int CurveY(int variable, int panel, double v) {
  const int shift = kPanelHeight * (panel - 1);
  switch (variable) {
    case kLifeExpectancy:  // 20 years at the base, 100 years 145 pixels higher
      return 155 + shift - PixelLength((v - 20) * 145 / 80);
    case kFertility:  // 0 at the base, 10 children per woman 145 pixels higher
      return 155 + shift - PixelLength(v * 145 / 10);
    case kGrowthRate:  // 18 pixels per percentage point around the zero level
      return 100 + shift - PixelLength(v * 100 * 18);
    default:  // over-65 share: 0 % at the base, 25 % 145 pixels higher
      return 155 + shift - PixelLength(v * 100 * 145 / 25);
  }
}

}  // namespace

void DrawGraphPanels(pc::Machine& machine) {
  // The last frame ends on the screen's last row.
  static constexpr int kFrameRows[3][2] = {{1, 160}, {161, 320}, {321, 479}};
  pc::SetLineWidth(machine, 3);
  for (const auto& rows : kFrameRows) {
    pc::DrawRectangle(machine, kPanelLeft, rows[0], kPanelRight, rows[1]);
  }
}

void GraphStart(GraphState& graphs, double initialLifeExpectancy, double initialFertility,
                double initialGrowthRate, double initialTotal) {
  graphs.LastPlotted[kLifeExpectancy] = initialLifeExpectancy;
  graphs.LastPlotted[kFertility] = initialFertility;
  graphs.LastPlotted[kGrowthRate] = initialGrowthRate;
  graphs.LastPlotted[kTotalPopulation] = initialTotal;
  // Thousands per pixel, negative: 103 pixels up for 94 % more people.
  graphs.PopulationScale = (initialTotal * 6 / 100 - initialTotal) / 103;
  graphs.PopulationBase = initialTotal;
  graphs.PopulationGraphStopped = false;
  graphs.ReferenceGraphStopped = false;
  for (int s = 1; s <= 3; ++s) graphs.PenX[s] = kPenStart;
  for (int s = 1; s <= 3; ++s) graphs.ReferencePenX[s] = kPenStart;
  graphs.Plotted.Bytes.clear();
  graphs.Plotted.Last = {};
  for (int s = 1; s <= 3; ++s) graphs.TitlesDrawn[s].Held = false;
  graphs.Segments = {};
  graphs.ReferenceSegments = {};
}

namespace {

// The step of the curves for a duration (none when it is not positive).
int CurveStep(int duration) {
  return duration > 0 ? 740 / duration : 0;
}

// y of a total population in panel `panel`.
int PopulationY(const GraphState& graphs, int panel, double total) {
  return 108 + kPanelHeight * (panel - 1) -
         PixelLength((graphs.PopulationBase - total) / graphs.PopulationScale);
}

// A segment of the log starts with a byte: bits 0-1 its panel less one, bit
// 2 set for the UN's curve, bit 3 set when it goes on from the last segment
// of its curve (the next index, the first end on the last one's second,
// the same colours and variable). Such a segment then gives only the rise of
// its second end: in bits 4-7 as 8 more than it (-7 to 7), or, when they
// are 0, in the next byte (-128 to 127). Any other segment follows in full:
// index, first and second end as variable-length numbers (zigzag, 7 bits a
// byte), then colour, variable and title colour.
constexpr std::uint8_t kUnCurve = 0x04, kGoesOn = 0x08;

std::size_t CurveSlot(const PlottedSegment& segment) {
  return static_cast<std::size_t>((segment.Variable == 0 ? 3 : 0) + segment.Panel - 1);
}

void AppendNumber(std::vector<std::uint8_t>& bytes, int value) {
  const std::uint32_t u = value >= 0 ? static_cast<std::uint32_t>(value) << 1
                                     : ~(static_cast<std::uint32_t>(value) << 1);
  std::uint32_t rest = u;
  while (rest >= 0x80) {
    bytes.push_back(static_cast<std::uint8_t>(rest | 0x80));
    rest >>= 7;
  }
  bytes.push_back(static_cast<std::uint8_t>(rest));
}

int ReadNumber(const std::vector<std::uint8_t>& bytes, std::size_t& at) {
  std::uint32_t u = 0;
  for (int shift = 0; at < bytes.size() && shift < 35; shift += 7) {
    const std::uint8_t b = bytes[at++];
    u |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  return static_cast<int>((u & 1) != 0 ? ~(u >> 1) : (u >> 1));
}

// Where the pixels of the title rectangle lie in the screen's pixels.
const std::uint8_t* TitleRow(const pc::Machine& machine, const TitleDrawing& title, int row) {
  return machine.Screen.Pixels.data() +
         static_cast<std::size_t>(title.Top + row) *
             static_cast<std::size_t>(machine.Screen.Width) +
         static_cast<std::size_t>(title.Left);
}

// The title of `variable` in its panel. It is drawn again only when the
// pixels it covers are no longer those its last drawing in the same colour
// left: drawing it then would set every glyph pixel to the colour it holds.
// `untouched`: the caller knows that nothing has drawn there since.
void DrawTitle(pc::Machine& machine, GraphState& graphs, int panel, int variable,
               bool untouched = false) {
  const std::string& text = graphs.Titles[static_cast<std::size_t>(variable - 1)];
  const int x = kTitleLeft[variable - 1];
  const int y = kTitleTop + kPanelHeight * (panel - 1);
  TitleDrawing& last = graphs.TitlesDrawn[panel];
  const pc::Graphics& screen = machine.Screen;
  const int left = std::max(x, 0);
  const int right = std::min(x + 8 * static_cast<int>(text.size()), screen.Width);
  const bool keepable = pc::InGraphics(machine) && right > left &&
                        right - left <= TitleDrawing::kMaxWidth && y >= 0 && y + 8 <= screen.Height;
  bool same = keepable && !machine.PaintsWhole && last.Held && last.Variable == variable &&
              last.Mode == screen.Mode && last.Colour == screen.Colour && last.Text == text &&
              last.Left == left && last.Top == y && last.Width == right - left;
  for (int row = 0; same && !untouched && row < 8; ++row) {
    same = std::memcmp(TitleRow(machine, last, row),
                       last.Pixels.data() + static_cast<std::size_t>(row * last.Width),
                       static_cast<std::size_t>(last.Width)) == 0;
  }
  if (same) return;
  pc::DrawText(machine, x, y, text);
  last.Held = keepable;
  if (!keepable) return;
  last.Variable = variable;
  last.Mode = screen.Mode;
  last.Colour = screen.Colour;
  last.Text = text;
  last.Left = left;
  last.Top = y;
  last.Width = right - left;
  for (int row = 0; row < 8; ++row) {
    std::memcpy(last.Pixels.data() + static_cast<std::size_t>(row * last.Width),
                TitleRow(machine, last, row), static_cast<std::size_t>(last.Width));
  }
}

}  // namespace

void PlotReferenceTotal(pc::Machine& machine, GraphState& graphs, int panel,
                        std::optional<double> fromTotal, std::optional<double> toTotal,
                        int duration, std::uint8_t colour) {
  if (panel < 1 || panel > 3 || graphs.ReferenceGraphStopped) return;
  const int x1 = graphs.ReferencePenX[panel];
  const int x2 = x1 + CurveStep(duration);
  graphs.ReferencePenX[panel] = x2;
  const int index = graphs.ReferenceSegments[panel]++;
  if (!fromTotal || !toTotal) return;
  const int panelTop = kPanelHeight * (panel - 1);
  // The panel's last row: the bottom line of its frame (the screen's last
  // row for the third).
  const int panelBottom = std::min(kPanelHeight * panel, machine.Screen.Height - 1);
  const int y1 = PopulationY(graphs, panel, *fromTotal);
  int y2 = PopulationY(graphs, panel, *toTotal);
  // Beyond the panel's top, or its bottom (a UN population that falls to
  // half the initial one), the curve ends at that edge for the rest of the run.
  if (y2 < panelTop || y2 > panelBottom) {
    y2 = y2 < panelTop ? panelTop : panelBottom;
    graphs.ReferenceGraphStopped = true;
  }
  pc::SetDrawColour(machine, colour);
  pc::DrawLine(machine, x1, y1, x2, y2);
  AppendSegment(
      graphs.Plotted,
      {.Panel = panel, .Index = index, .Y1 = y1, .Y2 = y2, .Colour = colour, .Variable = 0});
  pc::SetDrawColour(machine, kColourAfterPlot);
}

void PlotEvolution(pc::Machine& machine, GraphState& graphs, int panel, GraphVariable which,
                   double value, int duration) {
  const int variable = static_cast<int>(which);
  if (panel < 1 || panel > 3 || variable < 1 || variable > GraphVariableCount) return;
  if (variable == kTotalPopulation && graphs.PopulationGraphStopped) return;

  // Duration/5 segments span about 148 pixels. A duration that is not
  // positive (one lowered below zero in the pause menu) does not advance the
  // curve: it would otherwise be drawn backwards over the pyramid.
  const int step = CurveStep(duration);
  const int x1 = graphs.PenX[panel];
  const int x2 = x1 + step;
  const int panelTop = kPanelHeight * (panel - 1);

  const std::uint8_t titleColour = machine.Screen.Colour;
  DrawTitle(machine, graphs, panel, variable);

  int y1 = 0, y2 = 0;
  switch (variable) {
    case kTotalPopulation: {
      y1 = PopulationY(graphs, panel, graphs.LastPlotted[kTotalPopulation]);
      y2 = PopulationY(graphs, panel, value);
      if (y2 < panelTop) {
        // The curve ends at the top of its panel for the rest of the run.
        y2 = panelTop;
        graphs.PopulationGraphStopped = true;
      }
      graphs.LastPlotted[kTotalPopulation] = value;
      break;
    }
    case static_cast<int>(GraphVariable::Over65Share):
      y1 = CurveY(variable, panel, graphs.Over65Reference);
      y2 = CurveY(variable, panel, value);
      graphs.Over65Reference = value;
      break;
    default: {
      // A negative fertility is drawn and remembered as 0.
      const double shown = (variable == kFertility && value < 0) ? 0.0 : value;
      y1 = CurveY(variable, panel, graphs.LastPlotted[variable]);
      y2 = CurveY(variable, panel, shown);
      graphs.LastPlotted[variable] = shown;
      break;
    }
  }
  pc::SetDrawColour(machine, kCurveColour);
  pc::DrawLine(machine, x1, y1, x2, y2);
  pc::SetDrawColour(machine, kColourAfterPlot);
  AppendSegment(graphs.Plotted, {.Panel = panel,
                                 .Index = graphs.Segments[panel]++,
                                 .Y1 = y1,
                                 .Y2 = y2,
                                 .Colour = kCurveColour,
                                 .Variable = variable,
                                 .TitleColour = titleColour});
  graphs.PenX[panel] = x2;
}

void RedrawGraphs(pc::Machine& machine, GraphState& graphs, int duration) {
  const int lineWidth = machine.Screen.LineWidth;
  // Column 480 is shared with the pyramid's frame; the panels' frames cover
  // it again.
  pc::FillRectangle(machine, kPanelLeft, 0, kPanelRight, machine.Screen.Height - 1, 0);
  pc::SetDrawColour(machine, kColourAfterPlot);
  DrawGraphPanels(machine);
  pc::SetLineWidth(machine, lineWidth);
  const int step = CurveStep(duration);
  for (int s = 1; s <= 3; ++s) graphs.TitlesDrawn[s].Held = false;
  // Per panel: whether a segment may have drawn over its title since the
  // title was last written.
  std::array<bool, 3> crossed{};
  SegmentCursor cursor;
  PlottedSegment segment;
  while (NextSegment(graphs.Plotted, cursor, segment)) {
    if (segment.Variable != 0) {
      // Each title as it was written before its segment (again only where
      // something drew over it meanwhile).
      auto& titleCrossed = crossed[static_cast<std::size_t>(segment.Panel - 1)];
      pc::SetDrawColour(machine, segment.TitleColour);
      DrawTitle(machine, graphs, segment.Panel, segment.Variable, !titleCrossed);
      titleCrossed = false;
    }
    const int x1 = kPenStart + segment.Index * step;
    pc::SetDrawColour(machine, segment.Colour);
    pc::DrawLine(machine, x1, segment.Y1, x1 + step, segment.Y2);
    // The segment's pixels lie within its ends' box and one pixel around it
    // (the width of a thick line).
    const long long left = std::min(x1, x1 + step) - 1LL, right = std::max(x1, x1 + step) + 1LL;
    const long long top = std::min(segment.Y1, segment.Y2) - 1LL;
    const long long bottom = std::max(segment.Y1, segment.Y2) + 1LL;
    for (int s = 1; s <= 3; ++s) {
      const TitleDrawing& title = graphs.TitlesDrawn[s];
      if (title.Held && left < title.Left + title.Width && right >= title.Left &&
          top < title.Top + 8 && bottom >= title.Top) {
        crossed[static_cast<std::size_t>(s - 1)] = true;
      }
    }
  }
  pc::SetDrawColour(machine, kColourAfterPlot);
  for (int s = 1; s <= 3; ++s) {
    graphs.PenX[s] = kPenStart + graphs.Segments[s] * step;
    graphs.ReferencePenX[s] = kPenStart + graphs.ReferenceSegments[s] * step;
  }
}

void AppendSegment(SegmentLog& log, const PlottedSegment& segment) {
  PlottedSegment& last = log.Last[CurveSlot(segment)];
  std::uint8_t head = static_cast<std::uint8_t>((segment.Panel - 1) & 3);
  if (segment.Variable == 0) head |= kUnCurve;
  const bool goesOn = segment.Index == last.Index + 1 && segment.Y1 == last.Y2 &&
                      segment.Colour == last.Colour && segment.Variable == last.Variable &&
                      segment.TitleColour == last.TitleColour;
  const long long rise = static_cast<long long>(segment.Y2) - segment.Y1;
  if (goesOn && rise >= -7 && rise <= 7) {
    log.Bytes.push_back(static_cast<std::uint8_t>(head | kGoesOn | ((rise + 8) << 4)));
  } else if (goesOn && rise >= -128 && rise <= 127) {
    log.Bytes.push_back(static_cast<std::uint8_t>(head | kGoesOn));
    log.Bytes.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(rise)));
  } else {
    log.Bytes.push_back(head);
    AppendNumber(log.Bytes, segment.Index);
    AppendNumber(log.Bytes, segment.Y1);
    AppendNumber(log.Bytes, segment.Y2);
    log.Bytes.push_back(segment.Colour);
    log.Bytes.push_back(static_cast<std::uint8_t>(segment.Variable));
    log.Bytes.push_back(segment.TitleColour);
  }
  last = segment;
}

bool NextSegment(const SegmentLog& log, SegmentCursor& cursor, PlottedSegment& segment) {
  const std::vector<std::uint8_t>& bytes = log.Bytes;
  std::size_t& at = cursor.At;
  if (at >= bytes.size()) return false;
  const std::uint8_t head = bytes[at++];
  const int panel = (head & 3) + 1;
  PlottedSegment& last =
      cursor.Last[static_cast<std::size_t>(((head & kUnCurve) != 0 ? 3 : 0) + panel - 1)];
  if ((head & kGoesOn) != 0) {
    int rise = (head >> 4) - 8;
    if ((head >> 4) == 0) {
      rise = at < bytes.size() ? static_cast<std::int8_t>(bytes[at++]) : 0;
    }
    segment = last;
    ++segment.Index;
    segment.Y1 = last.Y2;
    segment.Y2 = last.Y2 + rise;
  } else {
    segment.Index = ReadNumber(bytes, at);
    segment.Y1 = ReadNumber(bytes, at);
    segment.Y2 = ReadNumber(bytes, at);
    const auto next = [&] { return at < bytes.size() ? bytes[at++] : std::uint8_t{0}; };
    segment.Colour = next();
    segment.Variable = next();
    segment.TitleColour = next();
  }
  segment.Panel = panel;
  last = segment;
  return true;
}

}  // namespace pop
