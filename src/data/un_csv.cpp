/*
 * Turns the lines of a comma-separated file into checked fields, and each fault into a FileError
 * whose text is built from the caller's word templates. Opening comes first, since it sets the
 * words and the line count that the later steps rely on. Each row read then replaces the line held
 * in the UnCsvFile, and the key and decimal parsers work on views into that line. Fields must
 * therefore be used or copied before the next row is read.
 */
#include "data/un_csv.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/errors.h"
#include "data/catalogue.h"

namespace pop {
namespace {

bool ReadInt(std::string_view text, int& value) {
  // from_chars takes no leading blank or '+', and the test of `end` refuses a tail, so "12a" fails
  // although 12 was parsed.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A year of the files: on the five-year grid of the projections, within
// bounds that keep a file of distinct rows to a few megabytes.
constexpr int kFirstYear = 1800, kLastYear = 2300;

}  // namespace

std::string FillWords(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "{1}" gives index 0. A character below '1' wraps to a huge index, so "{0}", like a number
    // past the last value, stays in the text as it stands. Inserted values are not searched for
    // marks again.
    const std::size_t n = i + 2 < text.size() && text[i] == '{' && text[i + 2] == '}'
                              ? static_cast<std::size_t>(text[i + 1] - '1')
                              : values.size();
    if (n < values.size()) {
      filled += *(values.begin() + n);
      i += 2;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

void UnCsvMalformed(const UnCsvFile& file, std::size_t line, std::string_view what) {
  // The temporary strings behind the views live until the whole throw expression is evaluated, and
  // FillWords has copied them by then.
  throw FileError(BadNumber, file.Where,
                  FillWords(file.Words->AtLine, {file.Name, std::to_string(line), what}),
                  file.Name);
}

void OpenUnCsvFile(UnCsvFile& file, const std::string& name, const char* where,
                   const ReferenceFileWords& words, std::string_view unreadable) {
  file.Name = name;
  file.Where = where;
  // Only the address is kept, so `words` must outlive every later read from this file.
  file.Words = &words;
  file.LineNumber = 0;
  // The file is opened and read as the data files are: a pipe in its place
  // is refused at once, an endless device ends at the line bound, and the
  // end request is seen between two reads.
  try {
    OpenTextReader(file.Reader, name, where);
  } catch (const FileError& error) {
    const bool missing = error.Code == FileNotFound || error.Code == PathNotFound;
    // The error code is passed on unchanged; only the wording is reduced to two cases, missing or
    // denied.
    throw FileError(error.Code, where,
                    FillWords(unreadable, {name, missing ? words.Missing : words.Denied}), name);
  }
}

bool ReadUnCsvRow(UnCsvFile& file, std::string_view header, std::string_view headerFault,
                  std::span<std::string_view> fields) {
  const ReferenceFileWords& words = *file.Words;
  for (;;) {
    bool more = false;
    try {
      more = ReadRawLine(file.Reader, file.Text, MaxLineLength);
    } catch (const FileError& error) {
      throw FileError(error.Code, file.Where, FillWords(words.CannotRead, {file.Name}), file.Name);
    }
    if (!more) {
      // No line was counted, so not even a header was there. A file with just its header ends
      // normally, with no rows.
      if (file.LineNumber == 0) {
        throw FileError(ReadPastEnd, file.Where, FillWords(words.Empty, {file.Name}), file.Name);
      }
      return false;
    }
    const std::size_t lineNumber = ++file.LineNumber;
    // ReadRawLine hands over at most one byte more than the bound, which is enough to tell. A CR
    // still counts here.
    if (file.Text.size() > MaxLineLength) UnCsvMalformed(file, lineNumber, words.LongLine);
    std::string_view line(file.Text);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A spreadsheet may start the file with a UTF-8 byte-order mark.
    if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    if (line.find('\0') != std::string_view::npos) {
      UnCsvMalformed(file, lineNumber, words.NulCharacter);
    }
    if (lineNumber == 1) {
      if (line != header) UnCsvMalformed(file, 1, headerFault);
      continue;
    }
    if (line.empty()) UnCsvMalformed(file, lineNumber, words.EmptyLine);

    std::size_t count = 0;
    for (std::size_t from = 0;;) {
      const std::size_t comma = line.find(',', from);
      // At the last field `comma` is npos, and substr cuts the excess length at the line's end.
      // Fields beyond the span are counted but not stored, so the fault can give the true number;
      // "1,,3" counts as three, the middle one empty.
      if (count < fields.size()) fields[count] = line.substr(from, comma - from);
      ++count;
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    if (count != fields.size()) {
      UnCsvMalformed(
          file, lineNumber,
          FillWords(words.FieldCount, {std::to_string(fields.size()), std::to_string(count)}));
    }
    for (const std::string_view field : fields) {
      if (field.size() > MaxTokenLength) UnCsvMalformed(file, lineNumber, words.LongField);
    }
    return true;
  }
}

void ReadUnCsvKey(const UnCsvFile& file, std::span<const std::string_view> fields, int& entry,
                  int& year, bool& projected) {
  const ReferenceFileWords& words = *file.Words;
  const std::size_t line = file.LineNumber;
  if (!ReadInt(fields[0], entry) || entry < 1 || entry > CountryCount) {
    UnCsvMalformed(file, line, FillWords(words.Entry, {fields[0]}));
  }
  if (!ReadInt(fields[1], year)) UnCsvMalformed(file, line, FillWords(words.Year, {fields[1]}));
  // 1950 passes, 1952 does not.
  if (year < kFirstYear || year > kLastYear || year % 5 != 0) {
    UnCsvMalformed(file, line,
                   FillWords(words.YearOffGrid,
                             {std::to_string(kFirstYear), std::to_string(kLastYear), fields[1]}));
  }
  const std::string_view source = fields[2];
  if (source != "estimate" && source != "projection") {
    UnCsvMalformed(file, line, FillWords(words.Source, {source}));
  }
  projected = source == "projection";
}

bool ReadPlainDecimal(std::string_view text, double& value, bool signedNumber) {
  std::size_t i = signedNumber && !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return false;
  if (i < text.size() && text[i] == '.') {
    const std::size_t point = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == point) return false;
  }
  if (i != text.size()) return false;
  // strtod needs a terminated string, which a view into the line is not. A very long run of digits
  // overflows to infinity and is refused below, with `value` already overwritten.
  value = std::strtod(std::string(text).c_str(), nullptr);
  return std::isfinite(value);
}

std::string ColumnName(std::string_view prefix, int number) {
  return std::string(prefix) + (number < 10 ? "0" : "") + std::to_string(number);
}

}  // namespace pop
