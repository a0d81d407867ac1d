#pragma once
// The UN reference pyramids popref.csv (UTF-8, LF): for every catalogue entry,
// from its own year to 2100 in steps of 5, the population by sex and age
// group in thousands (estimates to 2020, the medium projection after). Read
// only when the projection is compared with the UN.

#include <string>
#include <string_view>
#include <vector>

#include "common/one_based.h"

namespace pop {

struct ReferencePyramid {
  int Entry = 0;  // catalogue position 1..184
  int Year = 0;
  bool Projected = false;  // the UN's projection, not an estimate
  AgeGroups Female, Male;
};

// The lines that name a fault of the file, in the program's language (UTF-8):
// {1}, {2} and {3} stand for what each one names, in the order given below.
struct ReferenceFileWords {
  std::string_view AtLine;      // the file, the line's number, the fault
  std::string_view Unreadable;  // the file, why (Missing or Denied)
  std::string_view Missing, Denied;
  std::string_view CannotRead;  // the file
  std::string_view Empty;       // the file
  std::string_view LongLine;    // the line's faults
  std::string_view NulCharacter;
  std::string_view Header;  // the header is not the expected one
  std::string_view EmptyLine;
  std::string_view FieldCount;  // the number of fields expected, the number read
  std::string_view LongField;
  std::string_view Entry;        // the field read
  std::string_view Year;         // the field read
  std::string_view YearOffGrid;  // the first and the last year, the field read
  std::string_view Source;       // the field read
  std::string_view Sex;          // the field read
  std::string_view SexTwice;     // the sex, the entry, the year
  std::string_view Count;        // the group's column, the field read
  std::string_view SexMissing;   // the sex, the entry, the year
  // The faults that only the UN's assumptions hyponu.csv (assumptions.h) has.
  std::string_view UnreadableAssumptions;  // the file, why (Missing or Denied)
  std::string_view AssumptionsHeader;      // the header is not the expected one
  std::string_view Rate;                   // a column of no sign: the column, the field read
  std::string_view Fraction;               // a column within 0..1: the column, the field read
  std::string_view Number;                 // a column of either sign: the column, the field read
  std::string_view RowTwice;               // the entry, the year
};

// Reads the whole file, lines in any order, with the bounds of the data files'
// readers (text_reader.h): a pipe in its place is refused (5), a line longer
// than MaxLineLength or a field longer than MaxTokenLength is malformed, the
// end request is seen between two reads. A UTF-8 byte-order mark may start
// the file. Years lie on the five-year grid from 1800 to 2300, so that a file
// of distinct pyramids stays within a few megabytes. A missing or unreadable
// file, or a line that is not as described, throws FileError whose Detail
// names the file (and the line) in the words given: 2, 3 or 5 as the system
// says for the file itself, 100 for an empty file, 106 for a malformed line
// (a NUL byte included) or an entry and year without both sexes. The
// pyramids come ordered by entry, then year.
std::vector<ReferencePyramid> ReadReferencePyramids(const std::string& fileName,
                                                    const ReferenceFileWords& words);

// The pyramid of `entry` in `year`, or null; `pyramids` as read above.
const ReferencePyramid* FindReferencePyramid(const std::vector<ReferencePyramid>& pyramids,
                                             int entry, int year);

// Both sexes, all groups (thousands).
double ReferenceTotal(const ReferencePyramid& pyramid);

}  // namespace pop
