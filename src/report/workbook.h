#pragma once
// The workbook of a session (--xlsx FILE): one sheet per projection, one row
// per period shown, with the total population's curve and the last period's
// pyramid drawn as the spreadsheet's own charts, and a sheet that says what
// was projected. The record below holds every value and every word the
// workbook shows, so that the code writing it knows no language: the
// programs fill it as their run goes (the words from their language tables).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/choices.h"
#include "common/one_based.h"

namespace pop {

// The words of a workbook, in the session's language, UTF-8.
struct WorkbookWords {
  // The columns of a projection's sheet, in their order.
  std::string Year, Total, MenTotal, WomenTotal;
  std::string MenGroupPrefix, WomenGroupPrefix;  // before an age group's label: "H 0-4"
  std::string Under20, Over65, LifeExpectancy, MenLifeExpectancy0, WomenLifeExpectancy0;
  std::string DeathRate, BirthRate, GrowthRate, Migrants, NetMigrationRate;
  std::string GeneralFertilityRate, FertilitySum;
  std::string MortalityKind, FinalLifeExpectancy, MortalityTransition;
  std::string ObjectiveKind, FinalFertility, TargetGrowthRate, ObjectiveTransition;
  std::string MigrationKind, PyramidKind;
  std::string CrisisMen, CrisisOthers, CrisisBirths;
  std::string UnTotal, UnGap;
  // The names of the scenario's choices, by the value of their enums.
  std::array<std::string, 3> MortalityNames, ObjectiveNames;
  std::array<std::string, 2> MigrationNames, PyramidNames;
  OneBased<std::string, AgeGroupCount> AgeLabels;  // "0-4" .. "85+"
  // The charts.
  std::string TotalChartTitle, YearAxis, PopulationAxis, ProjectionSeries, UnSeries;
  std::string PyramidChartTitle;  // followed by the period's year
  std::string AgeAxis, Men, Women;
  // The sheet that says what was projected: its name and its two columns.
  std::string ScenarioSheet, ScenarioItem, ScenarioValue;
  std::string ProjectionLabel;  // before a projection's number in a sheet's name and its block
};

// One period shown, as the screen and the report show it.
struct WorkbookPeriod {
  int Year = 0;
  double Total = 0, MenTotal = 0, WomenTotal = 0;  // thousands
  AgeGroups Men{}, Women{};
  double Under20Percent = 0, Over65Percent = 0;
  double LifeExpectancy = 0, MenLifeExpectancy0 = 0, WomenLifeExpectancy0 = 0;
  double DeathRate = 0, BirthRate = 0;  // per 1000
  double GrowthRatePercent = 0;
  double Migrants = 0, NetMigrationRate = 0;  // with the UN's migration only
  double GeneralFertilityRate = 0, FertilitySum = 0;
  // The scenario as it stands in the period.
  Mortality MortalityType = Mortality::Constant;
  double FinalLifeExpectancy = 0;  // with a variable mortality
  int MortalityTransitionYears = 0;
  Objective ObjectiveType = Objective::Fertility;
  double FinalFertility = 0;           // with a fertility objective
  double TargetGrowthRatePercent = 0;  // with a growth objective
  int ObjectiveTransitionYears = 0;    // with either
  Migration MigrationType = Migration::None;
  PyramidScale PyramidType = PyramidScale::Proportional;
  // The crisis typed at the period's pause, in per cent as typed (men aged
  // 20-39, the other groups, births).
  std::optional<std::array<double, 3>> CrisisPercents;
  // With --onu, the UN's total of the period's year when there is one, and
  // the projection's gap to it in per cent (positive when above).
  std::optional<double> UnTotal, UnGapPercent;
};

// A line of the scenario sheet: a label and a text or a number.
struct WorkbookFact {
  std::string Label;
  std::string Text;
  std::optional<double> Number;  // written as a number when given (the text is then unused)
};

struct WorkbookProjection {
  int Number = 1;  // from 1, over the session
  int EntryCode = 0;
  std::string EntryName;  // UTF-8, without the menus' blanks
  int BaseYear = 0;
  std::vector<WorkbookPeriod> Periods;
  std::vector<WorkbookFact> Facts;  // the dialogue's answers and the crises, for the scenario sheet
};

struct WorkbookData {
  WorkbookWords Words;
  bool WithReference = false;  // --onu: the UN's columns and series
  // The screen's three colours of the pyramid's age bands (0-19, 20-64,
  // 65 and over), as 0xRRGGBB.
  std::array<std::uint32_t, 3> BandColours{0x0000AA, 0xAA0000, 0x00AAAA};
  std::vector<WorkbookFact> SessionFacts;  // the program, its options, the data's provenance
  std::vector<WorkbookProjection> Projections;
};

// A sheet's name: the entry's name and the projection's number, within the
// 31 characters a sheet's name may have (counted in characters, not bytes),
// without the characters a name may not hold ([ ] : * ? / \), and different
// from the names in `taken`.
std::string WorkbookSheetName(const std::string& entryName, int number,
                              const std::vector<std::string>& taken);

// Whether this build can write workbooks.
bool WorkbookSupported();

// Writes the workbook to `path` directly (libxlsxwriter writes it to that
// name). False, with libxlsxwriter's reason in `failure`, when it fails or
// when the build has no workbook support.
bool WriteWorkbook(const WorkbookData& data, const std::string& path, std::string& failure);

// Replaces `path` with the workbook: written first to a private file of the
// system's temporary folder (TMPDIR, else /tmp), then put in place whole as
// the report's files are (file_writes.h ReplaceWhole), so that a program
// killed meanwhile leaves the previous complete workbook. Throws FileError
// (101 when libxlsxwriter fails or the build has no workbook support).
void SaveWorkbook(const WorkbookData& data, const std::string& path);

// The workbook's record as text, one value a line, numbers written so that
// they are read back exactly (the page writes it, and a second module turns
// it into the workbook), and read back: false when the text is not one.
std::string WriteWorkbookSource(const WorkbookData& data);
bool ReadWorkbookSource(std::string_view text, WorkbookData& data);

}  // namespace pop
