/*
 * Turns the fuzzed bytes into a CSV file, reads it as UN rows and checks what a successful read
 * must deliver: ordered rows, values in range and lookups that lead back to the same row. Bad
 * input may instead end in a FileError, whose code, origin and one-line detail are checked in
 * turn. Other exceptions are not caught here.
 */
#include <cmath>
#include <string>

#include "data/assumptions.h"
#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"
#include "main/texts.h"

namespace popfuzz {

namespace {

template <std::size_t N>
bool AllWithin(const pop::OneBased<double, N>& values, double low, double high) {
  for (int i = 1; i <= static_cast<int>(N); ++i) {
    // NaN passes both comparisons, so isfinite has to reject it; it also stops infinities when the
    // bounds are HUGE_VAL.
    if (!std::isfinite(values[i]) || values[i] < low || values[i] > high) return false;
  }
  return true;
}

}  // namespace

void FuzzAssumptions(const std::uint8_t* data, std::size_t size) {
  WriteBytes("fuzz-hyponu.csv", ExpandedRepeats(AsText(data, size)));
  try {
    const std::vector<pop::UnAssumptions> all = pop::ReadUnAssumptions(
        "fuzz-hyponu.csv", pop::TextsOf(pop::Language::French).ReferenceFile);
    const pop::UnAssumptions* previous = nullptr;
    for (const pop::UnAssumptions& row : all) {
      Require(row.Entry >= 1 && row.Entry <= 184, "a UN row outside the catalogue");
      Require(row.Year % 5 == 0, "a UN row off the five-year grid");
      // Strictly increasing pairs: after (7, 2020) may come (7, 2025) or (8, 1950), but not (7,
      // 2020) again.
      Require(previous == nullptr || previous->Entry < row.Entry ||
                  (previous->Entry == row.Entry && previous->Year < row.Year),
              "UN rows out of order or twice");
      Require(pop::FindUnAssumptions(all, row.Entry, row.Year) == &row, "a UN row not found");
      // Years are multiples of 5 here, so 2021 must still give the 2020 row.
      Require(pop::FindUnAssumptions(all, row.Entry, row.Year + 1) == &row,
              "a UN row not found within its period");
      Require(std::isfinite(row.TotalFertility) && row.TotalFertility >= 0, "a bad fertility");
      Require(row.GirlShare >= 0 && row.GirlShare <= 1, "a bad share of girls");
      Require(AllWithin(row.FertilityRates, 0, HUGE_VAL), "a bad fertility rate");
      Require(AllWithin(row.FemaleSurvival, 0, 1) && AllWithin(row.MaleSurvival, 0, 1),
              "a survival outside 0..1");
      Require(AllWithin(row.FemaleMigrants, -HUGE_VAL, HUGE_VAL) &&
                  AllWithin(row.MaleMigrants, -HUGE_VAL, HUGE_VAL),
              "migrants that are no number");
      previous = &row;
    }
    if (!all.empty()) {
      const pop::UnAssumptions& last = all.back();
      // The order checked above makes this row its entry's latest, so a far later year must give
      // it.
      Require(pop::FindUnAssumptions(all, last.Entry, 9999) == &last, "the last row not held");
    }
  } catch (const pop::FileError& error) {
    RequireKnownCode(error);
    Require(error.Where == "ReadUnAssumptions", "a fault of hyponu.csv named elsewhere");
    // Searching back from position 0 can only match at the start, which makes this a prefix test.
    Require(error.Detail.rfind("fuzz-hyponu.csv", 0) == 0, "the line does not name the file");
    Require(error.Detail.find('\n') == std::string::npos, "more than one line about the file");
  }
}

}  // namespace popfuzz
