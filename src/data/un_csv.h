#pragma once
// The reading shared by the UN's comma-separated files (popref.csv,
// hyponu.csv): the bounds of the data files' readers (text_reader.h), a UTF-8
// byte-order mark allowed before the header, the header checked, every line
// split into its fields, and the fault lines of ReferenceFileWords naming the
// file and the line. Every fault throws FileError with the file's `Where`.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/reference.h"
#include "data/text_reader.h"

namespace pop {

struct UnCsvFile {
  TextReader Reader;
  std::string Name;        // the file's path, named by every fault
  const char* Where = "";  // the reader named by the runtime error
  const ReferenceFileWords* Words = nullptr;
  std::size_t LineNumber = 0;  // of the line last read, from 1
  std::string Text;            // its bytes
};

// `text` with {1}, {2}, ... replaced by the values, in order.
std::string FillWords(std::string_view text, std::initializer_list<std::string_view> values);

// Opens the file as the data files are opened: a pipe in its place is refused
// at once (5), a missing file gives 2 or 3; the fault line is `unreadable`
// (the file, then why) filled with the file's name. file.Reader is then open;
// the caller closes it with ScopedDataFile.
void OpenUnCsvFile(UnCsvFile& file, const std::string& name, const char* where,
                   const ReferenceFileWords& words, std::string_view unreadable);

// Reads the next data line into `fields` (exactly fields.size() of them, each
// within MaxTokenLength); false at the end of the file. The first line must
// be `header` (`headerFault` says what was expected); a line past
// MaxLineLength, a NUL byte, an empty line or another number of fields is
// malformed (106); a CR before the LF is allowed. A file without a single
// line is empty (100).
bool ReadUnCsvRow(UnCsvFile& file, std::string_view header, std::string_view headerFault,
                  std::span<std::string_view> fields);

// The first three fields of every row: the catalogue position (1..184), the
// year on the five-year grid from 1800 to 2300, and the source (`estimate` or
// `projection`, true for the latter).
void ReadUnCsvKey(const UnCsvFile& file, std::span<const std::string_view> fields, int& entry,
                  int& year, bool& projected);

// A number in plain decimal: digits, then optionally a point and digits; a
// leading '-' only when `signedNumber`. False for anything else.
bool ReadPlainDecimal(std::string_view text, double& value, bool signedNumber);

// The name of column `prefix` + two digits: "g05", "sf19".
std::string ColumnName(std::string_view prefix, int number);

// The order the rows of both files are kept in, so that a period finds its
// row by halving: by entry, then year.
template <class Row>
bool EntryThenYear(const Row& a, const Row& b) {
  return a.Entry != b.Entry ? a.Entry < b.Entry : a.Year < b.Year;
}

// The last of `rows` (kept in that order) at or before (entry, year): the
// row of that year, else the entry's latest earlier one; null when the entry
// has none at or before it.
template <class Row>
const Row* LastRowAtOrBefore(const std::vector<Row>& rows, int entry, int year) {
  Row key;
  key.Entry = entry;
  key.Year = year;
  const auto after = std::upper_bound(rows.begin(), rows.end(), key, EntryThenYear<Row>);
  if (after == rows.begin() || (after - 1)->Entry != entry) return nullptr;
  return &*(after - 1);
}

// Throws the malformed line (106) `line` of the file with `what` as its fault.
[[noreturn]] void UnCsvMalformed(const UnCsvFile& file, std::size_t line, std::string_view what);

}  // namespace pop
