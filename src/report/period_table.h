#pragma once
// The table of periods (--csv FILE): one row per displayed period and sex, for
// a spreadsheet, R or pandas. UTF-8, one header line, comma separated, '.' as
// the decimal point, numbers at full precision in plain decimal notation (the
// UN's at the three decimals of their file); rows end with a line feed.
// Each period's two rows are written and flushed together, right after the
// period's report block, so an interrupted run keeps every period written.

#include <array>
#include <optional>
#include <string>

#include "common/one_based.h"
#include "report/report.h"

namespace pop {

// What a row holds beside the report's values.
struct PeriodTableValues {
  int Projection = 1;  // 1 for the first projection since the program started
  int CountryCode = 0;
  std::int16_t Duration = 0;
  double FinalLifeExpectancy = 0;  // written when the mortality varies
  double FinalFertility = 0;       // written with a fertility objective
  double TargetGrowthRate = 0;     // percent; written with a growth objective
  PyramidScale PyramidType = PyramidScale::Proportional;
  double LifeExpectancy = 0;  // of the period, as the screen shows it (both sexes)
  // The crisis applied in the period: its three shares in per cent as typed
  // (men aged 20-39, the other groups, births); none when there was none.
  std::optional<std::array<double, 3>> CrisisPercents;
  // The UN's pyramid of the period's year, when there is one (the UN columns
  // are left empty otherwise).
  std::optional<AgeGroups> ReferenceFemale, ReferenceMale;
};

struct PeriodTable {
  int Handle = -1;
  std::string Path;
  bool WithReference = false;   // the UN columns are part of the table
  bool HeaderPending = false;   // the header goes out with the first rows (or at the close)
  long long CompleteBytes = 0;  // the length of the header and the periods written whole
  PeriodTable() = default;
  PeriodTable(const PeriodTable&) = delete;
  PeriodTable& operator=(const PeriodTable&) = delete;
  ~PeriodTable();  // closes without reporting (the normal paths call ClosePeriodTable)
};

// The header line and the two rows (women, then men) of one period, each
// ended by a line feed.
std::string FormatPeriodTableHeader(bool withReference);
std::string FormatPeriodTableRows(const ReportValues& report, const PeriodTableValues& values,
                                  bool withReference);

// Creates the file empty (replacing one of that name); the header reaches it
// with the first period's rows, or at the close. Throws FileError.
void CreatePeriodTable(PeriodTable& table, const std::string& path, bool withReference);
// Appends the period's two rows as the report appends its blocks: whole, the
// file cut back to its last whole period when the write fails. Throws
// FileError (ProgramEnd when an end request interrupts a waiting write).
void WritePeriodTableRows(PeriodTable& table, const ReportValues& report,
                          const PeriodTableValues& values);
// Closes the file if open. Throws FileError when the close fails.
void ClosePeriodTable(PeriodTable& table);

}  // namespace pop
