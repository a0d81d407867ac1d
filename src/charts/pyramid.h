#pragma once
// The age pyramid: one row of bars per five-year group (men left, women
// right, the youngest at the bottom), stepped outlines laid over it (the
// initial pyramid, and the UN's pyramid of the period's year), and the frame
// it is drawn in.

#include <array>
#include <cstdint>
#include <string>

#include "common/choices.h"
#include "common/one_based.h"
#include "data/country_data.h"
#include "platform/machine.h"

namespace pop {

struct PixelRect {
  int Left, Top, Right, Bottom;
};

struct PixelPoint {
  int X, Y;
};

// Where the pyramid lies on a program's graphics screen. Group i occupies the
// pixel rows BaseY - RowHeight * i to BaseY - RowHeight * i + RowHeight - 1.
struct PyramidGeometry {
  int MaleInner;    // inner end of the men's bars (left of the centre gap)
  int FemaleInner;  // inner end of the women's bars (right of the centre gap)
  int BaseY;        // one below the bottom row of group 1: the outline's base line
  int RowHeight;
  bool BarsClamped;  // bars stop at MaleLimit / FemaleLimit instead of running on
  int MaleLimit, FemaleLimit;
  int LeftEraseYoung, LeftEraseOld;    // groups 1..13 / 14..18
  int RightEraseYoung, RightEraseOld;  // groups 1..13 / 14..18
  // The chart scale: the wider of the young men (ages 0-19) and the men aged
  // 35-54 fills this many pixels.
  double YoungMenWidth, MiddleMenWidth;
  // The frame drawn when the graphics screen starts: its rectangle in this
  // line width, the title above it (none when empty) and the two boxes with
  // the letters of men and women in the program's language (each one of the
  // letters the chart draws by strokes: F, H or M).
  PixelRect Frame;
  int FrameLineWidth;
  std::string Title;
  PixelPoint TitleAt;
  PixelPoint MenBox, WomenBox;
  char MenLetter, WomenLetter;
  bool RedrawsFrameAfterBars;  // the bars are not limited and may cross the frame
  std::uint8_t FrameColour;    // of the frame drawn again after the bars
};

// The figures one period's bars show.
struct PyramidBars {
  const AgeGroups& Male;
  const AgeGroups& Female;
  double ChartScale;
  double Total;
  double InitialTotal;
  PyramidScale PyramidType;
  std::uint8_t MiddleColour;  // ages 20 to 64
  std::uint8_t OtherColour;   // the young and the old
  std::uint8_t EraseColour;   // what lies beyond the bars' ends
};

// What the bars of one group left on its rows: runs of pixels in one colour,
// left to right (columns inclusive, within the screen).
struct BarRun {
  int Left, Right;
  std::uint8_t Colour;
};
struct BarRows {
  int Top = 0, Bottom = -1;  // within the screen; none when Bottom < Top
  int Count = 0;
  std::array<BarRun, 8> Runs{};
  // The four fills that left them, in their order (either end first, not
  // cut to the screen).
  std::array<BarRun, 4> Fills{};
};

// The bars drawn last, so that the next period's are drawn as the difference
// from them. They hold while nothing else draws over the area they cover,
// which the machine watches for them: an overlay, the UN outline, a
// dialogue's text or a mode change makes the next drawing whole.
struct DrawnBars {
  bool Valid = false;
  OneBased<BarRows, AgeGroupCount> Groups;
  pc::DrawWatch Area;  // as it stood after the drawing
};

// The initial pyramid's stepped outline.
struct InitialOutline {
  const AgeGroups& Female;
  const AgeGroups& Male;
  double ChartScale;
  double InitialTotal;
  std::uint8_t OuterColour;  // the young and the old
  std::uint8_t InnerColour;  // the middle ages
};

// How the UN's outline is traced: solid, or dotted (every other pixel) on a
// screen with too few colours to tell it apart otherwise.
enum class OutlineTrace : std::uint8_t { Solid, Dotted };

// The UN's pyramid of the period's year, in one colour, at the scale of the
// bars: the initial total for a real pyramid, the pyramid's own total
// for a proportional one (shares).
struct ReferenceOutline {
  const AgeGroups& Female;
  const AgeGroups& Male;
  double ChartScale;
  double InitialTotal;
  double ReferenceTotal;
  PyramidScale PyramidType;
  std::uint8_t Colour;
  OutlineTrace Trace;
};

// The chart scale of a population of `total` thousands.
double ChartScaleOf(const PyramidGeometry& geometry, const Pyramid& pyramid, double total);

// The frame, title and letter boxes (line width 1 afterwards).
void DrawPyramidFrame(pc::Machine& machine, const PyramidGeometry& geometry);

// The bars of group 1..18 (other groups are ignored).
void DrawAgeGroupBars(pc::Machine& machine, const PyramidGeometry& geometry,
                      const PyramidBars& bars, int group);

// The bars of the 18 groups, in their order, leaving the picture that
// DrawAgeGroupBars leaves for each of them; only the pixels that change are
// painted when `drawn` still holds.
void DrawPyramidBars(pc::Machine& machine, const PyramidGeometry& geometry, const PyramidBars& bars,
                     DrawnBars& drawn);

void DrawInitialOutline(pc::Machine& machine, const PyramidGeometry& geometry,
                        const InitialOutline& outline);

// The UN's outline is the initial one's geometry without the step on the base
// line (it would lie on the chart's frame, which no period repaints), kept to
// the part of each row that the bars of its group repaint (from that group's
// erase edge to the centre gap): what lies beyond is not drawn, so that the
// next drawing of the bars leaves nothing of it. The drawing colour is given
// back as it was.
void DrawReferenceOutline(pc::Machine& machine, const PyramidGeometry& geometry,
                          const ReferenceOutline& outline);

}  // namespace pop
