#pragma once
// The UN reference pyramids popref.csv (UTF-8, LF): for every catalogue entry,
// from its own year to 2100 in steps of 5, the population by sex and age
// group in thousands (estimates to 2020, the medium projection after). Read
// only when the projection is compared with the UN.

#include <string>
#include <vector>

#include "common/one_based.h"

namespace pop {

struct ReferencePyramid {
  int Entry = 0;  // catalogue position 1..184
  int Year = 0;
  bool Projected = false;  // the UN's projection, not an estimate
  AgeGroups Female, Male;
};

// Reads the whole file, in its order, with the bounds of the data files'
// readers (text_reader.h): a pipe in its place is refused (5), a line longer
// than MaxLineLength or a field longer than MaxTokenLength is malformed, the
// end request is seen between two reads. A UTF-8 byte-order mark may start
// the file. Years lie on the five-year grid from 1800 to 2300, so that a file
// of distinct pyramids stays within a few megabytes. A missing or unreadable
// file, or a line that is not as described, throws FileError whose Detail
// names the file (and the line): 2, 3 or 5 as the system says for the file
// itself, 100 for an empty file, 106 for a malformed line (a NUL byte
// included) or an entry and year without both sexes.
std::vector<ReferencePyramid> ReadReferencePyramids(const std::string& fileName);

// The pyramid of `entry` in `year`, or null.
const ReferencePyramid* FindReferencePyramid(const std::vector<ReferencePyramid>& pyramids,
                                             int entry, int year);

// Both sexes, all groups (thousands).
double ReferenceTotal(const ReferencePyramid& pyramid);

}  // namespace pop
