#include "data/reference.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "data/text_reader.h"
#include "data/un_csv.h"

namespace pop {
namespace {

constexpr const char* kWhere = "ReadReferencePyramids";
constexpr std::string_view kHeader =
    "entry,year,source,sex,g01,g02,g03,g04,g05,g06,g07,g08,g09,g10,g11,g12,g13,g14,g15,g16,g17,"
    "g18";
constexpr std::size_t kFields = 4 + AgeGroupCount;

}  // namespace

std::vector<ReferencePyramid> ReadReferencePyramids(const std::string& fileName,
                                                    const ReferenceFileWords& words) {
  UnCsvFile file;
  OpenUnCsvFile(file, fileName, kWhere, words, words.Unreadable);
  ScopedDataFile open(file.Reader);
  std::vector<ReferencePyramid> pyramids;
  // (entry, year) -> index in pyramids, and which sexes were read.
  std::map<std::pair<int, int>, std::pair<std::size_t, int>> seen;
  std::map<std::pair<int, int>, std::size_t> firstLine;

  std::string_view fields[kFields];
  while (ReadUnCsvRow(file, kHeader, words.Header, fields)) {
    const std::size_t lineNumber = file.LineNumber;
    int entry = 0, year = 0;
    bool projected = false;
    ReadUnCsvKey(file, fields, entry, year, projected);
    const std::string_view sex = fields[3];
    if (sex != "F" && sex != "M") {
      UnCsvMalformed(file, lineNumber, FillWords(words.Sex, {sex}));
    }
    const int sexBit = sex == "F" ? 1 : 2;

    auto [place, added] = seen.try_emplace({entry, year}, pyramids.size(), 0);
    if (added) {
      ReferencePyramid pyramid;
      pyramid.Entry = entry;
      pyramid.Year = year;
      pyramid.Projected = projected;
      pyramids.push_back(pyramid);
      firstLine[{entry, year}] = lineNumber;
    } else if ((place->second.second & sexBit) != 0) {
      UnCsvMalformed(file, lineNumber,
                     FillWords(words.SexTwice, {sex, std::to_string(entry), std::to_string(year)}));
    }
    place->second.second |= sexBit;
    ReferencePyramid& pyramid = pyramids[place->second.first];
    AgeGroups& groups = sexBit == 1 ? pyramid.Female : pyramid.Male;
    for (int g = 1; g <= AgeGroupCount; ++g) {
      const std::string_view text = fields[3 + g];
      if (!ReadPlainDecimal(text, groups[g], false)) {
        UnCsvMalformed(file, lineNumber, FillWords(words.Count, {ColumnName("g", g), text}));
      }
    }
  }
  for (const auto& [key, value] : seen) {
    if (value.second != 3) {
      UnCsvMalformed(
          file, firstLine[key],
          FillWords(words.SexMissing, {value.second == 1 ? "M" : "F", std::to_string(key.first),
                                       std::to_string(key.second)}));
    }
  }
  // Kept by entry and year, so that a period finds its pyramid by halving.
  std::sort(pyramids.begin(), pyramids.end(), EntryThenYear<ReferencePyramid>);
  return pyramids;
}

const ReferencePyramid* FindReferencePyramid(const std::vector<ReferencePyramid>& pyramids,
                                             int entry, int year) {
  const ReferencePyramid* found = LastRowAtOrBefore(pyramids, entry, year);
  return found != nullptr && found->Year == year ? found : nullptr;
}

double ReferenceTotal(const ReferencePyramid& pyramid) {
  double total = 0;
  for (int g = 1; g <= AgeGroupCount; ++g) total = total + pyramid.Female[g];
  for (int g = 1; g <= AgeGroupCount; ++g) total = total + pyramid.Male[g];
  return total;
}

}  // namespace pop
