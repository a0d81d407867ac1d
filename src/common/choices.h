#pragma once
// The user's choices of a scenario as the engine, the report and the charts
// see them: what was typed is turned into these at the dialogue, so that no
// code below it knows the letters of a language.

#include <cstdint>

namespace pop {

// Un: the UN's own assumption of each period (hyponu.csv), offered with --onu.
enum class Mortality : std::uint8_t { Constant, Variable, Un };
// A final fertility, a constant growth rate, or the UN's fertility.
enum class Objective : std::uint8_t { Fertility, GrowthRate, Un };
// No migration (the projection's own rule), or the UN's net migrants.
enum class Migration : std::uint8_t { None, Un };
// A real pyramid grows with the population; a proportional one shows shares.
enum class PyramidScale : std::uint8_t { Real, Proportional };

// Whether any of the three choices is the UN's assumption.
inline bool AnyUnAssumption(Mortality mortality, Objective objective, Migration migration) {
  return mortality == Mortality::Un || objective == Objective::Un || migration == Migration::Un;
}

}  // namespace pop
