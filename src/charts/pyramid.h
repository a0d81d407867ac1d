#pragma once
// The age pyramid: one row of bars per five-year group (men left, women
// right, the youngest at the bottom) and the stepped outline of the initial
// pyramid laid over it.

#include <cstdint>

#include "common/one_based.h"
#include "common/program.h"
#include "platform/machine.h"

namespace pop {

void DrawAgeGroupBars(pc::Machine& machine, Program program, int group, std::uint8_t eraseColour,
                      std::uint8_t middleColour, std::uint8_t otherColour, double chartScale,
                      double total, double initialTotal, const AgeGroups& male,
                      const AgeGroups& female, char pyramidType);

void DrawInitialOutline(pc::Machine& machine, Program program, const AgeGroups& female,
                        const AgeGroups& male, double chartScale, double initialTotal,
                        std::uint8_t outerColour, std::uint8_t innerColour);

}  // namespace pop
