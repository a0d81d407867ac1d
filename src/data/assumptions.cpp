#include "data/assumptions.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "data/text_reader.h"
#include "data/un_csv.h"

namespace pop {
namespace {

constexpr const char* kWhere = "ReadUnAssumptions";
constexpr std::string_view kHeader =
    "entry,year,source,tfr,e0,e0_f,e0_m,girls,f04,f05,f06,f07,f08,f09,f10,"
    "sf01,sf02,sf03,sf04,sf05,sf06,sf07,sf08,sf09,sf10,sf11,sf12,sf13,sf14,sf15,sf16,sf17,sf18,"
    "sf19,"
    "sm01,sm02,sm03,sm04,sm05,sm06,sm07,sm08,sm09,sm10,sm11,sm12,sm13,sm14,sm15,sm16,sm17,sm18,"
    "sm19,"
    "mf01,mf02,mf03,mf04,mf05,mf06,mf07,mf08,mf09,mf10,mf11,mf12,mf13,mf14,mf15,mf16,mf17,mf18,"
    "mm01,mm02,mm03,mm04,mm05,mm06,mm07,mm08,mm09,mm10,mm11,mm12,mm13,mm14,mm15,mm16,mm17,mm18";

// The columns after the row's key, in the file's order.
constexpr int kFirstRate = 4, kLastRate = 10;  // f04 .. f10
constexpr int kSurvivals = 19;                 // sf01 .. sf19, sm01 .. sm19
constexpr std::size_t kFields =
    3 + 5 + (kLastRate - kFirstRate + 1) + 2 * kSurvivals + 2 * AgeGroupCount;
static_assert(kFields == 89);

// What a column may hold.
enum class Bounds { NotNegative, Fraction, AnySign };

// The fields of one row, read column after column.
struct RowFields {
  const UnCsvFile& File;
  std::span<const std::string_view> Fields;
  std::size_t Next = 3;  // after entry, year and source
};

void ReadColumn(RowFields& row, const std::string& name, Bounds bounds, double& value) {
  const ReferenceFileWords& words = *row.File.Words;
  const std::string_view text = row.Fields[row.Next++];
  const bool read = ReadPlainDecimal(text, value, bounds == Bounds::AnySign);
  if (bounds == Bounds::Fraction && (!read || value > 1)) {
    UnCsvMalformed(row.File, row.File.LineNumber, FillWords(words.Fraction, {name, text}));
  }
  if (!read) {
    const std::string_view fault = bounds == Bounds::AnySign ? words.Number : words.Rate;
    UnCsvMalformed(row.File, row.File.LineNumber, FillWords(fault, {name, text}));
  }
}

template <std::size_t N>
void ReadColumns(RowFields& row, std::string_view prefix, int first, Bounds bounds,
                 OneBased<double, N>& values, int last = static_cast<int>(N)) {
  for (int i = first; i <= last; ++i) ReadColumn(row, ColumnName(prefix, i), bounds, values[i]);
}

}  // namespace

std::vector<UnAssumptions> ReadUnAssumptions(const std::string& fileName,
                                             const ReferenceFileWords& words) {
  UnCsvFile file;
  OpenUnCsvFile(file, fileName, kWhere, words, words.UnreadableAssumptions);
  ScopedDataFile open(file.Reader);
  std::vector<UnAssumptions> rows;
  std::set<std::pair<int, int>> seen;
  std::string_view fields[kFields];
  while (ReadUnCsvRow(file, kHeader, words.AssumptionsHeader, fields)) {
    UnAssumptions row;
    ReadUnCsvKey(file, fields, row.Entry, row.Year, row.Projected);
    RowFields read{file, fields};
    ReadColumn(read, "tfr", Bounds::NotNegative, row.TotalFertility);
    ReadColumn(read, "e0", Bounds::NotNegative, row.LifeExpectancy);
    ReadColumn(read, "e0_f", Bounds::NotNegative, row.FemaleLifeExpectancy);
    ReadColumn(read, "e0_m", Bounds::NotNegative, row.MaleLifeExpectancy);
    ReadColumn(read, "girls", Bounds::Fraction, row.GirlShare);
    ReadColumns(read, "f", kFirstRate, Bounds::NotNegative, row.FertilityRates, kLastRate);
    ReadColumns(read, "sf", 1, Bounds::Fraction, row.FemaleSurvival);
    ReadColumns(read, "sm", 1, Bounds::Fraction, row.MaleSurvival);
    ReadColumns(read, "mf", 1, Bounds::AnySign, row.FemaleMigrants);
    ReadColumns(read, "mm", 1, Bounds::AnySign, row.MaleMigrants);
    if (!seen.insert({row.Entry, row.Year}).second) {
      UnCsvMalformed(
          file, file.LineNumber,
          FillWords(words.RowTwice, {std::to_string(row.Entry), std::to_string(row.Year)}));
    }
    rows.push_back(row);
  }
  // Kept by entry and year, so that a period finds its row by halving.
  std::sort(rows.begin(), rows.end(), EntryThenYear<UnAssumptions>);
  return rows;
}

const UnAssumptions* FindUnAssumptions(const std::vector<UnAssumptions>& rows, int entry,
                                       int year) {
  // The row of the period itself, or the entry's last one once its periods
  // are past.
  return LastRowAtOrBefore(rows, entry, year);
}

}  // namespace pop
