#include "data/life_table.h"

#include <cmath>

#include "common/file_names.h"
#include "data/text_reader.h"

namespace pop {
namespace {

constexpr int kIntervals = 17;

// The decimal logarithm of q is a + b times the decimal logarithm of
// (100 - e0), with the model's own five-decimal constant for ln 10.
constexpr double kLn10 = 2.30258;

// The model has no value at e0 = 100 or above: such an e0 is taken as
// 99.99, where every q is close to 0.
constexpr double kBoundedLifeExpectancy = 99.99;

void ReadProbabilities(TextReader& reader, double e0, OneBased<double, kIntervals>& q) {
  const double logRemaining = std::log(100 - e0);
  for (int j = 1; j <= kIntervals; ++j) {
    const double a = ReadRealItem(reader);
    const double b = ReadRealItem(reader);
    q[j] = std::exp(kLn10 * a + b * logRemaining);
  }
}

void FillSchedule(const OneBased<double, kIntervals>& q, AgeGroups& entries) {
  entries[1] = 0.65 * q[1];
  entries[2] = 0.25 * q[1] + 0.5 * q[2];
  for (int i = 3; i <= kIntervals; ++i) entries[i] = 0.5 * (q[i - 1] + q[i]);
  entries[18] = 1;
}

}  // namespace

void ComputeMortalitySchedule(double e0, MortalitySchedule& schedule,
                              const std::filesystem::path& folder) {
  constexpr const char* kWhere = "ComputeMortalitySchedule";
  if (!(e0 < 100)) e0 = kBoundedLifeExpectancy;  // also a NaN
  // Both files are opened at every call, the women's first; the men's numbers
  // are read first. Each file is read whole by the first read of its reader.
  TextReader women, men;
  const ScopedDataFile closeWomen(women);
  const ScopedDataFile closeMen(men);
  OpenTextReader(women, files::FileIn(folder, files::WomenLifeTable), kWhere);
  OpenTextReader(men, files::FileIn(folder, files::MenLifeTable), kWhere);
  OneBased<double, kIntervals> qF, qM;
  ReadProbabilities(men, e0, qM);
  ReadProbabilities(women, e0, qF);
  FillSchedule(qF, schedule.Female);
  FillSchedule(qM, schedule.Male);
}

}  // namespace pop
