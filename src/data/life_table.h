#pragma once
// Model life tables: per-mille death shares of a five-year step from one life
// expectancy at birth, with the coefficients of mlt100.f and mlt100.m (read
// again at every call from the current directory).

#include "engine/population.h"

namespace pop {

// Throws FileError.
void ComputeMortalitySchedule(double e0, MortalitySchedule& schedule);

}  // namespace pop
