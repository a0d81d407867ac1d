#pragma once
// The age pyramid: one row of bars per five-year group (men left, women
// right, the youngest at the bottom) and stepped outlines laid over it: the
// initial pyramid, and the UN's pyramid of the period's year.

#include <cstdint>

#include "common/one_based.h"
#include "common/program.h"
#include "platform/machine.h"

namespace pop {

void DrawAgeGroupBars(pc::Machine& machine, Program program, int group, std::uint8_t eraseColour,
                      std::uint8_t middleColour, std::uint8_t otherColour, double chartScale,
                      double total, double initialTotal, const AgeGroups& male,
                      const AgeGroups& female, char pyramidType);

// How an outline is traced: its colours for the outer groups and for the
// middle band, solid or dotted (every other pixel, for a screen with too few
// colours to tell it apart otherwise), and whether the step under group 1 is
// drawn on the base line.
enum class OutlineTrace { Solid, Dotted };
struct OutlineLook {
  std::uint8_t OuterColour = 15;
  std::uint8_t InnerColour = 15;
  OutlineTrace Trace = OutlineTrace::Solid;
  bool BaseStep = true;
};

// The stepped outline of a pyramid whose counts are scaled by
// chartScale / divisor, on the geometry of the bars. The drawing colour is
// left at the last side colour.
void DrawPyramidOutline(pc::Machine& machine, Program program, const AgeGroups& female,
                        const AgeGroups& male, double chartScale, double divisor,
                        const OutlineLook& look);

// The initial pyramid, always at the scale of the initial total.
void DrawInitialOutline(pc::Machine& machine, Program program, const AgeGroups& female,
                        const AgeGroups& male, double chartScale, double initialTotal,
                        std::uint8_t outerColour, std::uint8_t innerColour);

// The UN's pyramid of the period's year, in one colour, at the scale of the
// bars: the initial total for a real pyramid ('R'), the pyramid's own total
// for a proportional one (shares). The step on the base line is left out (it
// would lie on the chart's frame, which no period repaints), and the drawing
// colour is given back as it was.
void DrawReferenceOutline(pc::Machine& machine, Program program, const AgeGroups& female,
                          const AgeGroups& male, double chartScale, double initialTotal,
                          double referenceTotal, char pyramidType, std::uint8_t colour,
                          OutlineTrace trace);

}  // namespace pop
