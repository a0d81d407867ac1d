/*
 * Checks how the two coefficient files, mlt100.f for women and mlt100.m for men, become the
 * mortality schedule for a given life expectancy. Each file supplies 17 pairs a b, one per
 * five-year interval from 0-4 to 80-84, and the expected values follow q = exp(2.30258 a) * (100 -
 * e0)^b. The 18 entries are then weighted from neighbouring q. Most tests write simple pairs into
 * an empty run directory so that q is known by hand; others use the shipped tables or provoke file
 * errors.
 */
#include "data/life_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/errors.h"
#include "support/run_dir.h"

namespace {

using poptest::ScopedRunDir;

// 17 lines "a b" with the same pair.
std::string SamePairs(const std::string& pair) {
  std::string text;
  for (int j = 1; j <= 17; ++j) text += pair + "\r\n";
  return text;
}

// The descriptor that lists the directory is counted too, but it is so at each call. Only a
// comparison of two counts means anything, not a count by itself. This relies on Linux's /proc.
int OpenFileCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

// Gives 0 when the schedule is computed without a FileError.
int ErrorCodeOf(double e0) {
  try {
    pop::MortalitySchedule schedule;
    pop::ComputeMortalitySchedule(e0, schedule, {});
  } catch (const pop::FileError& error) {
    EXPECT_EQ(error.Where, "ComputeMortalitySchedule");
    return error.Code;
  }
  return 0;
}

TEST(MortalityScheduleTest, ModelUsesTheFiveDecimalConstant) {
  ScopedRunDir dir(false);
  dir.WriteFile("mlt100.f", SamePairs("1 1"));
  dir.WriteFile("mlt100.m", SamePairs("1.0 1.0"));
  pop::MortalitySchedule schedule;
  pop::ComputeMortalitySchedule(70, schedule, {});
  // With a = b = 1 and 100 - 70 = 30, q is 30 * exp(2.30258). The exact ln 10 would give 300,
  // about 0.0015 more, which is why the tolerances below are so tight.
  const double q = 299.99847;
  for (const pop::AgeGroups* entries : {&schedule.Female, &schedule.Male}) {
    EXPECT_NEAR((*entries)[1], 0.65 * q, 1e-5);
    EXPECT_NEAR((*entries)[2], 0.75 * q, 1e-5);
    for (int i = 3; i <= 17; ++i) EXPECT_NEAR((*entries)[i], q, 5e-6) << i;
    EXPECT_GT(std::abs((*entries)[3] - 300), 1e-3);  // not ln 10
    EXPECT_EQ((*entries)[18], 1.0);
  }
}

TEST(MortalityScheduleTest, EntriesAverageNeighbouringIntervals) {
  // a = 0, e0 = 90: q = 10^b, so b = log10(q) gives q = 10, 20, 30, 40, ...
  ScopedRunDir dir(false);
  std::string coefficients;
  for (int j = 1; j <= 17; ++j) {
    char line[64];
    // 17 significant digits let the double survive the way through the text unchanged; fewer would
    // spoil the 1e-9 tolerances below.
    std::snprintf(line, sizeof line, "0 %.17g\r\n", std::log10(10.0 * j));
    coefficients += line;
  }
  dir.WriteFile("mlt100.f", coefficients);
  dir.WriteFile("mlt100.m", SamePairs("0 0"));  // q = 1 everywhere
  pop::MortalitySchedule schedule;
  pop::ComputeMortalitySchedule(90, schedule, {});
  // Entry 1 is 0.65 * 10. Entry 2 is 0.25 * 10 + 0.5 * 20 = 12.5, and from entry 3 on it is the
  // plain mean of two neighbours: (20 + 30) / 2 = 25, up to (160 + 170) / 2 = 165.
  EXPECT_NEAR(schedule.Female[1], 6.5, 1e-9);
  EXPECT_NEAR(schedule.Female[2], 12.5, 1e-9);
  EXPECT_NEAR(schedule.Female[3], 25, 1e-9);
  EXPECT_NEAR(schedule.Female[17], 165, 1e-9);
  EXPECT_EQ(schedule.Female[18], 1.0);
  // the men's entries come from the men's file only
  EXPECT_NEAR(schedule.Male[1], 0.65, 1e-12);
  EXPECT_NEAR(schedule.Male[2], 0.75, 1e-12);
  EXPECT_NEAR(schedule.Male[10], 1, 1e-12);
  EXPECT_EQ(schedule.Male[18], 1.0);
}

TEST(MortalityScheduleTest, ShippedTablesAtSeventyYears) {
  // q of women at e0 = 70: 0-4 26.43, 5-9 2.95, 80-84 321.76; men 0-4 35.14.
  ScopedRunDir dir;
  pop::MortalitySchedule schedule;
  pop::ComputeMortalitySchedule(70, schedule, {});
  EXPECT_NEAR(schedule.Female[1], 0.65 * 26.43, 0.01);
  // 6.6075 + 1.475 = 8.0825; the quarter of the first interval shows that entry 2 is not a plain
  // mean.
  EXPECT_NEAR(schedule.Female[2], 0.25 * 26.43 + 0.5 * 2.95, 0.01);
  EXPECT_NEAR(schedule.Male[1], 0.65 * 35.14, 0.01);
  EXPECT_NEAR(schedule.Female[17], 0.5 * (222.89 + 321.76), 0.01);
  EXPECT_EQ(schedule.Female[18], 1.0);
  EXPECT_EQ(schedule.Male[18], 1.0);
}

TEST(MortalityScheduleTest, FilesAreReadAgainAndClosedAtEveryCall) {
  ScopedRunDir dir(false);
  dir.WriteFile("mlt100.f", SamePairs("0 1"));
  dir.WriteFile("mlt100.m", SamePairs("0 1"));
  const int filesBefore = OpenFileCount();
  pop::MortalitySchedule first, second, changed;
  pop::ComputeMortalitySchedule(60, first, {});
  pop::ComputeMortalitySchedule(60, second, {});
  EXPECT_EQ(first.Female, second.Female);
  EXPECT_EQ(first.Male, second.Male);
  dir.WriteFile("mlt100.m", SamePairs("0 2"));
  pop::ComputeMortalitySchedule(60, changed, {});
  EXPECT_EQ(changed.Female, first.Female);
  // Here b is 2 and 100 - 60 is 40. The women's file is unchanged, so only the men's entries may
  // move.
  EXPECT_NEAR(changed.Male[5], 1600, 1e-9);  // 40 squared
  EXPECT_EQ(OpenFileCount(), filesBefore);
}

TEST(MortalityScheduleTest, FreeFormatAndTrailingNumbers) {
  ScopedRunDir dir(false);
  std::string oneLine;
  // All 34 numbers stand on one line between tabs and blanks, so line ends must not matter to the
  // reading.
  for (int j = 1; j <= 17; ++j) oneLine += "\t0 1 ";
  dir.WriteFile("mlt100.f", oneLine + "\r\n\r\n");
  dir.WriteFile("mlt100.m", SamePairs("0 1") + "junk 12 x\r\n");  // ignored after 34 numbers
  pop::MortalitySchedule schedule;
  pop::ComputeMortalitySchedule(80, schedule, {});
  EXPECT_NEAR(schedule.Female[9], 20, 1e-9);
  EXPECT_NEAR(schedule.Male[9], 20, 1e-9);
}

TEST(MortalityScheduleTest, LifeExpectancyOfHundredOrMoreIsBounded) {
  ScopedRunDir dir;
  // At 100 the base 100 - e0 is zero and at 120 it is negative, so neither may reach the formula.
  // NaN needs its own care, because a comparison such as e0 > 99 is false for it.
  for (const double e0 : {100.0, 120.0, std::nan("")}) {
    pop::MortalitySchedule schedule;
    pop::ComputeMortalitySchedule(e0, schedule, {});
    for (int i = 1; i <= 17; ++i) {
      EXPECT_TRUE(std::isfinite(schedule.Female[i]) && schedule.Female[i] >= 0) << e0 << " " << i;
      EXPECT_TRUE(std::isfinite(schedule.Male[i]) && schedule.Male[i] >= 0) << e0 << " " << i;
    }
    EXPECT_LT(schedule.Male[17], 20);  // q of 80-84 at e0 = 99 is below 20 per mille
  }
}

TEST(MortalityScheduleTest, FileErrors) {
  struct Case {
    const char* What;
    std::string Women;
    std::string Men;
    int Code;
  };
  // Where a word or comma is wrong, enough good numbers follow, so BadNumber cannot be mistaken
  // for a short file. The case of 33 numbers takes 16 lines of 5 bytes, which is 32 numbers, and
  // adds one more.
  const Case cases[] = {
      {"a word among the numbers", SamePairs("0 1"), "0 1\r\n0 x\r\n" + SamePairs("0 1"),
       pop::BadNumber},
      {"a decimal comma", "0,5 1\r\n" + SamePairs("0 1"), SamePairs("0 1"), pop::BadNumber},
      {"33 numbers", SamePairs("0 1").substr(0, 16 * 5) + "0\r\n", SamePairs("0 1"),
       pop::ReadPastEnd},
      {"an empty file", SamePairs("0 1"), "", pop::ReadPastEnd},
      {"well formed, exponents", SamePairs("0e0 1.0E+0"), SamePairs("-0.0 +1."), 0},
  };
  for (const Case& c : cases) {
    ScopedRunDir dir(false);
    dir.WriteFile("mlt100.f", c.Women);
    dir.WriteFile("mlt100.m", c.Men);
    EXPECT_EQ(ErrorCodeOf(70), c.Code) << c.What;
  }
  for (const char* missing : {"mlt100.f", "mlt100.m"}) {
    // Starts from the shipped tables and takes one away, so the other file is there and could be
    // left open when the error is thrown. The count of open files checks that it is not.
    ScopedRunDir dir;
    std::filesystem::remove(dir.Path() / missing);
    const int filesBefore = OpenFileCount();
    EXPECT_EQ(ErrorCodeOf(70), pop::FileNotFound) << missing;
    EXPECT_EQ(OpenFileCount(), filesBefore) << missing;
  }
}

}  // namespace
