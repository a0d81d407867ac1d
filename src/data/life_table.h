#pragma once
// Model life tables: per-mille death shares of a five-year step from one life
// expectancy at birth, with the coefficients of mlt100.f and mlt100.m (read
// again at every call from the data folder).

#include <filesystem>

#include "common/one_based.h"

namespace pop {

// Per-mille death shares of one five-year step, entry 18 always 1.
struct MortalitySchedule {
  AgeGroups Female;
  AgeGroups Male;
};

// Reads the two files in `folder` (empty: the current directory). Throws
// FileError.
void ComputeMortalitySchedule(double e0, MortalitySchedule& schedule,
                              const std::filesystem::path& folder);

}  // namespace pop
