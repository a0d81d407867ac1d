#pragma once
// The UN's assumptions hyponu.csv (ASCII, LF): for every catalogue position
// and every five-year period from 1990 to 2095, the UN's total fertility and
// its rates by age, the share of girls at birth, the life expectancies, the
// survival by sex and age (with an open group of 85 and over) and the net
// migrants by sex and age. Read only when the projection is compared with the
// UN, so that a scenario may take the UN's mortality, fertility or migration.

#include <string>
#include <vector>

#include "common/one_based.h"
#include "data/reference.h"

namespace pop {

// The UN's assumptions of the five years from 1 July of `Year`.
struct UnAssumptions {
  int Entry = 0;  // catalogue position 1..184
  int Year = 0;
  // An estimate (before 2020) places all its migrants after the ageing, a
  // projection half before and half after.
  bool Projected = false;
  double TotalFertility = 0;  // children per woman
  double LifeExpectancy = 0, FemaleLifeExpectancy = 0, MaleLifeExpectancy = 0;  // years
  double GirlShare = 0;                                                         // of the births
  // Annual births per 1000 women of groups 4..10 (15-19 .. 45-49); 1..3 are 0.
  OneBased<double, 10> FertilityRates;
  // Survival over the five years: 1, of the births to the end of the period;
  // i = 2..18, of group i-1 into group i; 19, of group 18 staying in it.
  OneBased<double, 19> FemaleSurvival, MaleSurvival;
  // Net migrants of the five years, thousands, by age group (85+ in 18).
  AgeGroups FemaleMigrants, MaleMigrants;
};

// Reads the whole file with the bounds and the fault lines of popref.csv
// (reference.h, its words naming this file): 2, 3 or 5 for the file itself,
// 100 for an empty file, 106 for a malformed line; the runtime error's
// location is ReadUnAssumptions. The rows come ordered by entry, then year.
std::vector<UnAssumptions> ReadUnAssumptions(const std::string& fileName,
                                             const ReferenceFileWords& words);

// The row of `entry` for the five years from `year`; past the entry's last
// row, that last row (the UN's last period is held). Null when the entry has
// no row at or before `year`.
const UnAssumptions* FindUnAssumptions(const std::vector<UnAssumptions>& rows, int entry, int year);

}  // namespace pop
