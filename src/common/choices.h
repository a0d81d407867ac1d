#pragma once
// The user's choices of a scenario as the engine, the report and the charts
// see them: what was typed is turned into these at the dialogue, so that no
// code below it knows the letters of a language.

#include <cstdint>

namespace pop {

enum class Mortality : std::uint8_t { Constant, Variable };
enum class Objective : std::uint8_t { Fertility, GrowthRate };  // final fertility, constant growth
// A real pyramid grows with the population; a proportional one shows shares.
enum class PyramidScale : std::uint8_t { Real, Proportional };

}  // namespace pop
