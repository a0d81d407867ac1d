#pragma once
// The results report fichout.dat: one block per displayed period, code page
// 437, CR LF.

#include <cstdint>
#include <string>

#include "common/one_based.h"
#include "common/program.h"

namespace pop {

struct ReportValues {
  std::string CountryName;  // CountryNames[CountryCode], whole (cut here)
  char MortalityType = 'C';
  char ObjectiveType = 'F';
  std::int16_t StartYear = 0;
  std::int16_t MortalityTransitionYears = 0;
  std::int16_t ObjectiveTransitionYears = 0;
  std::int16_t Elapsed = 0;
  double FemaleLifeExpectancy0 = 0, MaleLifeExpectancy0 = 0;
  double Under20Share = 0, Over65Share = 0;
  double Fertility = 0, Total = 0, GrowthRate = 0;
  double GeneralFertilityRate = 0, BirthRate = 0, DeathRate = 0;
  AgeGroups Female, Male;
};

// The report file that popgraph keeps open during a run.
struct ReportFile {
  int Handle = -1;
  std::string Path = "fichout.dat";
  long long CompleteBytes = 0;  // popgraph: the length of the blocks written whole
  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  ~ReportFile();  // closes without reporting (the normal paths call CloseReport)
};

// The text of one block (for tests and for both writers).
std::string FormatReportBlock(Program program, const ReportValues& values);

// popgraph: creates the file empty (replacing one of that name). Throws FileError.
void CreateReport(ReportFile& file);
// popgraph appends to the open file; a block that cannot be written whole is
// cut off again, so that the file ends with the last complete block. popprint
// replaces file.Path with a file holding the block alone (file_writes.h):
// a failed write leaves the previous block. Throws FileError.
void WriteReportBlock(Program program, ReportFile& file, const ReportValues& values);
// Closes the file if open. Throws FileError when the close fails.
void CloseReport(ReportFile& file);

}  // namespace pop
