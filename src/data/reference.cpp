#include "data/reference.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>

#include "common/errors.h"
#include "data/catalogue.h"
#include "data/text_reader.h"

namespace pop {
namespace {

constexpr const char* kWhere = "ReadReferencePyramids";
constexpr std::string_view kHeader =
    "entry,year,source,sex,g01,g02,g03,g04,g05,g06,g07,g08,g09,g10,g11,g12,g13,g14,g15,g16,g17,"
    "g18";
constexpr std::size_t kFields = 4 + AgeGroupCount;

// `text` with {1}, {2}, ... replaced by the values, in order.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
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

[[noreturn]] void Malformed(const ReferenceFileWords& words, const std::string& file,
                            std::size_t line, std::string_view what) {
  throw FileError(BadNumber, kWhere, Filled(words.AtLine, {file, std::to_string(line), what}),
                  file);
}

bool ReadInt(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A count as the file writes it: digits, then optionally a point and digits.
bool ReadCount(std::string_view text, double& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == 0) return false;
  if (i < text.size() && text[i] == '.') {
    const std::size_t point = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == point) return false;
  }
  if (i != text.size()) return false;
  value = std::strtod(std::string(text).c_str(), nullptr);
  return std::isfinite(value);
}

// A year of the file: on the five-year grid of the projections, within
// bounds that keep a file of distinct pyramids to a few megabytes.
constexpr int kFirstYear = 1800, kLastYear = 2300;

bool EntryThenYear(const ReferencePyramid& a, const ReferencePyramid& b) {
  return a.Entry != b.Entry ? a.Entry < b.Entry : a.Year < b.Year;
}

// The detail line of a file that cannot be opened or read.
std::string Unreadable(const ReferenceFileWords& words, const std::string& file, int code) {
  return Filled(
      words.Unreadable,
      {file, code == FileNotFound || code == PathNotFound ? words.Missing : words.Denied});
}

}  // namespace

std::vector<ReferencePyramid> ReadReferencePyramids(const std::string& file,
                                                    const ReferenceFileWords& words) {
  TextReader reader;
  // The file is opened and read as the data files are: a pipe in its place
  // is refused at once, an endless device ends at the line bound, and the
  // end request is seen between two reads.
  try {
    OpenTextReader(reader, file, kWhere);
  } catch (const FileError& error) {
    throw FileError(error.Code, kWhere, Unreadable(words, file, error.Code), file);
  }
  ScopedDataFile open(reader);
  std::vector<ReferencePyramid> pyramids;
  // (entry, year) -> index in pyramids, and which sexes were read.
  std::map<std::pair<int, int>, std::pair<std::size_t, int>> seen;
  std::map<std::pair<int, int>, std::size_t> firstLine;

  std::size_t lineNumber = 0;
  std::string text;
  for (;;) {
    bool more = false;
    try {
      more = ReadRawLine(reader, text, MaxLineLength);
    } catch (const FileError& error) {
      throw FileError(error.Code, kWhere, Filled(words.CannotRead, {file}), file);
    }
    if (!more) break;
    ++lineNumber;
    if (text.size() > MaxLineLength) Malformed(words, file, lineNumber, words.LongLine);
    std::string_view line(text);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A spreadsheet may start the file with a UTF-8 byte-order mark.
    if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    if (line.find('\0') != std::string_view::npos)
      Malformed(words, file, lineNumber, words.NulCharacter);
    if (lineNumber == 1) {
      if (line != kHeader) Malformed(words, file, 1, words.Header);
      continue;
    }
    if (line.empty()) Malformed(words, file, lineNumber, words.EmptyLine);

    std::string_view fields[kFields];
    std::size_t count = 0;
    for (std::size_t from = 0;;) {
      const std::size_t comma = line.find(',', from);
      if (count < kFields) fields[count] = line.substr(from, comma - from);
      ++count;
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    if (count != kFields) {
      Malformed(words, file, lineNumber,
                Filled(words.FieldCount, {std::to_string(kFields), std::to_string(count)}));
    }
    for (const std::string_view field : fields) {
      if (field.size() > MaxTokenLength) Malformed(words, file, lineNumber, words.LongField);
    }
    int entry = 0, year = 0;
    if (!ReadInt(fields[0], entry) || entry < 1 || entry > CountryCount) {
      Malformed(words, file, lineNumber, Filled(words.Entry, {std::string(fields[0])}));
    }
    if (!ReadInt(fields[1], year)) {
      Malformed(words, file, lineNumber, Filled(words.Year, {std::string(fields[1])}));
    }
    if (year < kFirstYear || year > kLastYear || year % 5 != 0) {
      Malformed(words, file, lineNumber,
                Filled(words.YearOffGrid, {std::to_string(kFirstYear), std::to_string(kLastYear),
                                           std::string(fields[1])}));
    }
    const std::string_view source = fields[2];
    if (source != "estimate" && source != "projection") {
      Malformed(words, file, lineNumber, Filled(words.Source, {std::string(source)}));
    }
    const std::string_view sex = fields[3];
    if (sex != "F" && sex != "M") {
      Malformed(words, file, lineNumber, Filled(words.Sex, {std::string(sex)}));
    }
    const int sexBit = sex == "F" ? 1 : 2;

    auto [place, added] = seen.try_emplace({entry, year}, pyramids.size(), 0);
    if (added) {
      ReferencePyramid pyramid;
      pyramid.Entry = entry;
      pyramid.Year = year;
      pyramid.Projected = source == "projection";
      pyramids.push_back(pyramid);
      firstLine[{entry, year}] = lineNumber;
    } else if ((place->second.second & sexBit) != 0) {
      Malformed(
          words, file, lineNumber,
          Filled(words.SexTwice, {std::string(sex), std::to_string(entry), std::to_string(year)}));
    }
    place->second.second |= sexBit;
    ReferencePyramid& pyramid = pyramids[place->second.first];
    AgeGroups& groups = sexBit == 1 ? pyramid.Female : pyramid.Male;
    for (int g = 1; g <= AgeGroupCount; ++g) {
      const std::string_view text = fields[3 + g];
      if (!ReadCount(text, groups[g])) {
        Malformed(words, file, lineNumber,
                  Filled(words.Count, {"g" + std::string(g < 10 ? "0" : "") + std::to_string(g),
                                       std::string(text)}));
      }
    }
  }
  if (lineNumber == 0) {
    throw FileError(ReadPastEnd, kWhere, Filled(words.Empty, {file}), file);
  }
  for (const auto& [key, value] : seen) {
    if (value.second != 3) {
      Malformed(words, file, firstLine[key],
                Filled(words.SexMissing, {value.second == 1 ? "M" : "F", std::to_string(key.first),
                                          std::to_string(key.second)}));
    }
  }
  // Kept by entry and year, so that a period finds its pyramid by halving.
  std::sort(pyramids.begin(), pyramids.end(), EntryThenYear);
  return pyramids;
}

const ReferencePyramid* FindReferencePyramid(const std::vector<ReferencePyramid>& pyramids,
                                             int entry, int year) {
  ReferencePyramid key;
  key.Entry = entry;
  key.Year = year;
  const auto found = std::lower_bound(pyramids.begin(), pyramids.end(), key, EntryThenYear);
  if (found == pyramids.end() || found->Entry != entry || found->Year != year) return nullptr;
  return &*found;
}

double ReferenceTotal(const ReferencePyramid& pyramid) {
  double total = 0;
  for (int g = 1; g <= AgeGroupCount; ++g) total = total + pyramid.Female[g];
  for (int g = 1; g <= AgeGroupCount; ++g) total = total + pyramid.Male[g];
  return total;
}

}  // namespace pop
