/*
 * Checks that one country's record in poponu90.dat is read correctly, and that the projection
 * started from it gets the right initial values and chart scale. The tests use the shipped file or
 * overwrite it in a run directory with records built by RecordNumbers and Record. Load chains the
 * reading, StartProjection and ChartScaleOf, and ErrorCodeOf turns a thrown FileError into a
 * number to compare. A ScopedRunDir has to exist before Load is called, since the file is found
 * there by its bare name.
 */
#include "data/country_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/pyramid.h"
#include "common/errors.h"
#include "engine/projection.h"
#include "main/profile.h"
#include "support/run_dir.h"

namespace {

using poptest::ScopedRunDir;

// The 41 numbers of a record whose values are all derived from `seed`, so
// that records can be told apart: year, growth, 18 women, 18 men, SNR, e0 F,
// e0 M.
std::vector<std::string> RecordNumbers(int seed) {
  // The indexes matter to the tests that replace single numbers: 0 is the year, 1 the growth, 2 to
  // 19 the women, 20 to 37 the men, 38 to 40 the last three. Seed 2 gives 1902, 2.5, 201.25 up to
  // 236.25, 3.5, 62.0 and 52.0.
  std::vector<std::string> numbers = {std::to_string(1900 + seed), std::to_string(seed) + ".5"};
  for (int i = 1; i <= 36; ++i) numbers.push_back(std::to_string(seed * 100 + i) + ".25");
  numbers.push_back("3.5");
  numbers.push_back(std::to_string(60 + seed) + ".0");
  numbers.push_back(std::to_string(50 + seed) + ".0");
  return numbers;
}

// One record of 11 lines: line 1, then the numbers spread over lines as
// `spread` says, then empty lines up to line 11.
std::string Record(int code, const std::vector<std::string>& numbers,
                   const std::vector<int>& spread) {
  std::string text = std::to_string(code) + " 0 Pays " + std::to_string(code) + "\r\n";
  std::size_t next = 0;
  for (const int count : spread) {
    // `next` runs on from line to line, so the counts in `spread` must not add up to more than
    // numbers.size(), or the index leaves the vector.
    for (int n = 0; n < count; ++n) text += (n ? " " : "") + numbers[next++];
    text += "\r\n";
  }
  for (std::size_t line = spread.size() + 1; line < 11; ++line) text += "\r\n";
  return text;
}

// Adds up to the 41 numbers: year and growth, the 36 groups six to a line, SNR alone, then the two
// life expectancies.
const std::vector<int> kUsualSpread = {2, 6, 6, 6, 6, 6, 6, 1, 2};

// A record read, the projection started from it and its chart scale.
struct Loaded {
  pop::CountryData Data;
  pop::PopulationState State;
  double ChartScale = 0;
};

// `program` selects the pyramid profile and so affects nothing but ChartScale; the record and the
// state do not depend on it.
Loaded Load(int code, pop::Program program = pop::Program::Popgraph) {
  pop::PopulationFile file;
  Loaded loaded;
  pop::LoadCountryData(file, code, loaded.Data);
  pop::StartProjection(loaded.Data, loaded.State, {});
  loaded.ChartScale = pop::ChartScaleOf(pop::ProfileOf(program).Pyramid, loaded.Data.Population,
                                        loaded.State.InitialTotal);
  return loaded;
}

// Gives 0 when nothing is thrown. An exception of another type is not caught here and fails the
// calling test.
int ErrorCodeOf(int code) {
  try {
    Load(code);
  } catch (const pop::FileError& error) {
    EXPECT_EQ(error.Where, "LoadCountryData");
    return error.Code;
  }
  return 0;
}

TEST(LoadCountryDataTest, FirstAndLastRecordOfTheShippedFile) {
  ScopedRunDir dir;
  const Loaded world = Load(1);
  EXPECT_EQ(world.Data.StartYear, 1990);
  // Exact comparison is intended: the text must be converted to the same double as the literal in
  // this test.
  EXPECT_EQ(world.Data.GrowthPerMille, 17.58);
  EXPECT_EQ(world.Data.Population.Female[1], 314503.143);
  EXPECT_EQ(world.Data.Population.Female[18], 13864.020);
  EXPECT_EQ(world.Data.Population.Male[1], 332642.168);
  EXPECT_EQ(world.Data.Population.Male[18], 5817.366);
  EXPECT_EQ(world.Data.Fertility0, 3.310);
  EXPECT_EQ(world.Data.FemaleLifeExpectancy0, 66.43);
  EXPECT_EQ(world.Data.MaleLifeExpectancy0, 61.53);

  const pop::PopulationState& s = world.State;
  EXPECT_EQ(s.Initial.Female, world.Data.Population.Female);
  EXPECT_EQ(s.Current.Male, world.Data.Population.Male);
  EXPECT_NEAR(s.Total, 5327803.114, 1e-6);  // the sum of the 36 groups
  EXPECT_EQ(s.InitialTotal, s.Total);
  // Growth is stored per mille in the record and as a fraction in the state: 17.58 / 1000.
  EXPECT_DOUBLE_EQ(s.GrowthRate, 0.01758);
  EXPECT_EQ(s.InitialGrowthRate, s.GrowthRate);
  EXPECT_EQ(s.Fertility, 3.31);
  EXPECT_EQ(s.InitialFertility, 3.31);
  // The mean of the two sexes: (66.43 + 61.53) / 2 = 63.98.
  EXPECT_DOUBLE_EQ(s.LifeExpectancy, 63.98);
  EXPECT_EQ(s.InitialLifeExpectancy, s.LifeExpectancy);
  EXPECT_NEAR(s.Fertilities[6], 3.31 * 53.6307, 1e-3);
  EXPECT_GT(s.Births, 0);
  EXPECT_EQ(s.Mortality.Female[18], 1.0);
  EXPECT_GT(s.Mortality.Male[1], s.Mortality.Female[1]);
  // men 0-19: 1166721.187, men 35-54: 537579.246 -> the 600 branch
  EXPECT_NEAR(world.ChartScale, s.Total * 600 / 1166721.187, 1e-9);
  // The scale is the total times a factor, divided by the larger of the two sums of men. The
  // factor for the young men is 600 for Popgraph and 400 for Popprint; for the men of 35-54 it is
  // 432 and 288.
  EXPECT_NEAR(Load(1, pop::Program::Popprint).ChartScale, s.Total * 400 / 1166721.187, 1e-9);

  const Loaded france = Load(184);
  EXPECT_EQ(france.Data.StartYear, 2020);
  EXPECT_EQ(france.Data.GrowthPerMille, 2.69);
  EXPECT_EQ(france.Data.Population.Female[1], 1720.510);
  EXPECT_EQ(france.Data.Population.Male[18], 724.296);
  EXPECT_EQ(france.Data.Fertility0, 1.785);
  EXPECT_EQ(france.Data.MaleLifeExpectancy0, 79.18);
  // men 0-19: 7957.490, men 35-54: 8273.958 -> the 432 branch
  EXPECT_NEAR(france.ChartScale, france.State.Total * 432 / 8273.958, 1e-9);
  EXPECT_NEAR(Load(184, pop::Program::Popprint).ChartScale, france.State.Total * 288 / 8273.958,
              1e-9);
}

TEST(LoadCountryDataTest, RecordsAreFoundByCountingLines) {
  ScopedRunDir dir;
  // record 2: 2 + 6 x 6 + 3 numbers over eight lines, then two empty lines
  dir.WriteFile("poponu90.dat", Record(1, RecordNumbers(1), kUsualSpread) +
                                    Record(2, RecordNumbers(2), {2, 6, 6, 6, 6, 6, 6, 3}) +
                                    Record(3, RecordNumbers(3), {41}) +
                                    Record(9, RecordNumbers(4), {1, 1, 1, 1, 1, 1, 1, 1, 33}));
  // The fourth record carries the code 9 in its first line and is still found as number 4, so the
  // position decides and not the code written there.
  for (const int code : {1, 2, 3, 4}) {
    const Loaded loaded = Load(code);
    EXPECT_EQ(loaded.Data.StartYear, 1900 + code) << code;
    EXPECT_EQ(loaded.Data.GrowthPerMille, code + 0.5) << code;
    EXPECT_EQ(loaded.Data.Population.Female[1], code * 100 + 1.25) << code;
    EXPECT_EQ(loaded.Data.Population.Male[18], code * 100 + 36.25) << code;
    EXPECT_EQ(loaded.Data.Fertility0, 3.5) << code;
    EXPECT_EQ(loaded.Data.FemaleLifeExpectancy0, 60 + code) << code;
    EXPECT_EQ(loaded.Data.MaleLifeExpectancy0, 50 + code) << code;
  }
}

TEST(LoadCountryDataTest, DerivedValues) {
  ScopedRunDir dir;
  std::vector<std::string> numbers = RecordNumbers(1);
  numbers[1] = "-5";  // per mille
  std::vector<std::string> equalSums = numbers;
  // Groups 1-4 (ages 0-19) and 8-11 (ages 35-54) are the two sums the chart scale compares. Four
  // groups of 10 make each sum 40; the ones elsewhere count in the total but must not reach either
  // sum.
  for (int i = 1; i <= 18; ++i) {
    const bool counted = (i >= 1 && i <= 4) || (i >= 8 && i <= 11);
    equalSums[20 + static_cast<std::size_t>(i) - 1] = counted ? "10" : "1";
  }
  std::vector<std::string> noMen = numbers;
  for (int i = 1; i <= 18; ++i) {
    const bool counted = (i >= 1 && i <= 4) || (i >= 8 && i <= 11);
    noMen[20 + static_cast<std::size_t>(i) - 1] = counted ? "0" : "7";
  }
  std::vector<std::string> empty = numbers;
  // Zeroes the 36 groups and leaves the year, growth, fertility and life expectancies as they
  // were.
  for (std::size_t n = 2; n < 38; ++n) empty[n] = "0";
  dir.WriteFile("poponu90.dat",
                Record(1, numbers, kUsualSpread) + Record(2, equalSums, kUsualSpread) +
                    Record(3, noMen, kUsualSpread) + Record(4, empty, kUsualSpread));

  const Loaded first = Load(1);
  EXPECT_DOUBLE_EQ(first.State.GrowthRate, -0.005);
  EXPECT_DOUBLE_EQ(first.State.LifeExpectancy, 56);
  double sum = 0;
  // Adds up to 3600 + 666 + 9 = 4275.
  for (int i = 1; i <= 36; ++i) sum += 100 + i + 0.25;
  EXPECT_DOUBLE_EQ(first.State.Total, sum);
  // the initial births are those of the schedule applied to the women
  double births = 0;
  // Groups 4 to 9 are the women of 15 to 44. The rates are per thousand women and year, hence the
  // five years of a step and the division by 1000.
  for (int i = 4; i <= 9; ++i) births += first.State.Fertilities[i] * 5 * (100 + i + 0.25) / 1000;
  EXPECT_DOUBLE_EQ(first.State.Births, births);

  const Loaded equal = Load(2);  // S1 = S2 = 40: the 600 branch
  // The women add up to 1975.5 and the men to 90, so the scale is 2065.5 * 600 / 40 = 30982.5.
  EXPECT_DOUBLE_EQ(equal.ChartScale, equal.State.Total * 600 / 40);
  EXPECT_DOUBLE_EQ(Load(2, pop::Program::Popprint).ChartScale, equal.State.Total * 400 / 40);

  // S1 = S2 = 0: a finite, positive scale, with four times the largest group
  // (women of group 18, 118.25) standing for the young men
  const Loaded none = Load(3);
  EXPECT_TRUE(std::isfinite(none.ChartScale));
  EXPECT_GT(none.ChartScale, 0);
  EXPECT_DOUBLE_EQ(none.ChartScale, none.State.Total * 600 / (4 * 118.25));

  const Loaded nobody = Load(4);
  EXPECT_EQ(nobody.State.Total, 0);
  // With nobody in the record even the largest group is 0, and the scale must be 0 instead of the
  // NaN that 0 / 0 would give.
  EXPECT_EQ(nobody.ChartScale, 0);
  EXPECT_EQ(nobody.State.Births, 0);
}

TEST(LoadCountryDataTest, FileErrors) {
  std::vector<std::string> badYear = RecordNumbers(2);
  badYear[0] = "1990.5";
  std::vector<std::string> comma = RecordNumbers(2);
  comma[10] = "12,5";
  std::vector<std::string> hugeYear = RecordNumbers(2);
  hugeYear[0] = "40000";
  struct Case {
    const char* What;
    std::string Second;  // the second record (or what stands for it)
    int Code;
  };
  const Case cases[] = {
      {"no second record", "", pop::ReadPastEnd},
      {"the file ends inside the numbers", "2 0 Pays\r\n1990 1.5 3 4 5", pop::ReadPastEnd},
      {"a real year", Record(2, badYear, kUsualSpread), pop::BadNumber},
      {"a year beyond 16 bits", Record(2, hugeYear, kUsualSpread), pop::BadNumber},
      {"a decimal comma", Record(2, comma, kUsualSpread), pop::BadNumber},
      {"a record code that is no integer", "x 0 Pays\r\n", pop::BadNumber},
      {"a well-formed record", Record(2, RecordNumbers(2), kUsualSpread), 0},
  };
  for (const Case& c : cases) {
    // A new directory for each case keeps one case's file from the next. The first record is well
    // formed, so an error can only come from what follows it.
    ScopedRunDir dir;
    dir.WriteFile("poponu90.dat", Record(1, RecordNumbers(1), kUsualSpread) + c.Second);
    EXPECT_EQ(ErrorCodeOf(2), c.Code) << c.What;
  }
  ScopedRunDir dir;
  dir.WriteFile("poponu90.dat", Record(1, RecordNumbers(1), kUsualSpread));
  EXPECT_EQ(ErrorCodeOf(184), pop::ReadPastEnd);  // far beyond the end
  // The file must go after the check above, which needs it to exist but be too short.
  std::filesystem::remove(dir.Path() / "poponu90.dat");
  EXPECT_EQ(ErrorCodeOf(1), pop::FileNotFound);
}

TEST(LoadCountryDataTest, FileStaysOpenAndIsReadFromItsBeginningAgain) {
  ScopedRunDir dir;
  dir.WriteFile("poponu90.dat", Record(1, RecordNumbers(1), kUsualSpread) +
                                    Record(2, RecordNumbers(2), kUsualSpread));
  pop::PopulationFile file;
  pop::CountryData data;
  pop::LoadCountryData(file, 2, data);
  ASSERT_GE(file.Handle, 0);
  EXPECT_EQ(data.StartYear, 1902);
  // Going back from record 2 to record 1 on the same handle works only if the count of lines
  // restarts at the beginning of the file.
  pop::LoadCountryData(file, 1, data);
  EXPECT_EQ(data.StartYear, 1901);
  // a new projection sees the file as it is now
  dir.WriteFile("poponu90.dat", Record(1, RecordNumbers(5), kUsualSpread));
  // The handle has stayed open while the file was rewritten, so this fails if the reader keeps
  // text from an earlier call.
  pop::LoadCountryData(file, 1, data);
  EXPECT_EQ(data.StartYear, 1905);
  pop::ClosePopulationFile(file);
  EXPECT_EQ(file.Handle, -1);
  pop::ClosePopulationFile(file);  // closing twice is harmless
}

}  // namespace
