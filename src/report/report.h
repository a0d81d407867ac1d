#pragma once
// The results report fichout.dat: one block per displayed period, code page
// 437, CR LF.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/choices.h"
#include "common/file_names.h"
#include "common/one_based.h"

namespace pop {

struct ReportValues {
  std::string CountryName;  // CountryNames[CountryCode], whole (cut here)
  Mortality MortalityType = Mortality::Constant;
  Objective ObjectiveType = Objective::Fertility;
  std::int16_t StartYear = 0;
  std::int16_t MortalityTransitionYears = 0;
  std::int16_t ObjectiveTransitionYears = 0;
  std::int16_t Elapsed = 0;
  double FemaleLifeExpectancy0 = 0, MaleLifeExpectancy0 = 0;
  double Under20Share = 0, Over65Share = 0;
  double Fertility = 0, Total = 0, GrowthRate = 0;
  double GeneralFertilityRate = 0, BirthRate = 0, DeathRate = 0;
  AgeGroups Female, Male;
  Migration MigrationType = Migration::None;
  // The net migrants of the five years that led to the period (thousands)
  // and their rate (per 1000 per year); 0 without the UN's migration.
  double Migrants = 0, NetMigrationRate = 0;
  // The first year of the UN's last period when the step that led to the
  // period held it past the file's end; 0 otherwise.
  int HeldUnAssumptionsYear = 0;
};

// How the report file is kept.
enum class ReportFileUse : std::uint8_t {
  KeptOpenDuringRun,   // created when a run starts, a block appended per period
  RewrittenEachBlock,  // created, written and closed again for each block
};

// A program's report: every word and line of its blocks (code page 437) and
// how the file is kept.
struct ReportLayout {
  std::string TopLine;  // the block's first line (a rule, or empty)
  std::string CountryLabel;
  std::string OptionsLabel;                         // before the objective
  std::string FertilityObjective, GrowthObjective;  // the objective's name
  std::string ConstantAfter;                        // between the objective and its years
  std::string ObjectiveYearsWord;                   // after the objective's transition years
  int MortalityIndent;
  std::string MortalityLabel;                        // after the indent
  std::string VariableMortality, ConstantMortality;  // a variable one is followed by its years
  std::string MortalityYearsWord;                    // after the mortality's transition years
  std::string UnFertility;  // after the options' label, for the UN's fertility
  std::string UnMortality;  // after the indent, for the UN's mortality
  // The line after the mortality's when any answer is the UN's: the label,
  // the names of the UN's assumptions taken (fertility, mortality,
  // migration, in that order, between commas), and when they are held past
  // the file's end the years held between the two texts of HeldBefore/After.
  std::string UnAssumptionsLabel;
  std::string UnFertilityName, UnMortalityName, UnMigrationName;
  std::string UnHeldBefore, UnHeldAfter;
  std::vector<std::string> LinesBeforePeriod;  // after the options and one empty line
  int PeriodRuleLength;
  std::string ColumnHeading;
  std::string LastAgeLabel;    // of the group of 85 and over
  bool PadsOneDigitAgeLabels;  // "  0-4" and "  5-9" align on the others
  std::string TotalLabel;      // with the blanks before the men's total
  int TotalGap;                // blanks between the men's and the women's total
  std::string PeriodLabel;     // before the period's years
  std::string PopulationLabel;
  std::string Under20Label, Over65Label;
  std::string MaleLifeLabel, FemaleLifeLabel;
  std::string DeathRateLabel, BirthRateLabel, GrowthRateLabel, GeneralFertilityLabel;
  int GrowthRateWidth, GrowthRateDecimals;
  // With the UN's migration, a line after the growth rate's: the net
  // migrants (8.0) and, after the second label, their rate (3.1).
  std::string MigrantsLabel, MigrationRateLabel;
  std::string FertilitySumLabel;  // the block's last line
  ReportFileUse FileUse;
  bool operator==(const ReportLayout&) const = default;
};

// The text of the blocks of a run: the lines that stay the same from one
// period to the next (made again only when what they are made from changes:
// the layout's texts, the entry, the scenario's kinds and transitions, the
// UN's assumptions taken and whether they are held), and
// the buffer the block is written into, kept from one block to the next.
struct ReportBlockText {
  ReportLayout Layout{};
  std::string CountryName;
  Mortality MortalityType = Mortality::Constant;
  Objective ObjectiveType = Objective::Fertility;
  std::int16_t MortalityTransitionYears = 0, ObjectiveTransitionYears = 0;
  Migration MigrationType = Migration::None;
  int HeldUnAssumptionsYear = 0;
  bool Made = false;
  std::string Head;                  // the lines before the period's line
  std::string Heading;               // the period's rule, the column heading and a blank line
  OneBased<std::string, 18> Labels;  // each age group's label and the blanks after it
  std::string Block;
};

// The report file (kept open during a run when the layout says so).
struct ReportFile {
  int Handle = -1;
  std::string Path = files::Report;
  long long CompleteBytes = 0;  // popgraph: the length of the blocks written whole
  ReportBlockText Text;
  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  ~ReportFile();  // closes without reporting (the normal paths call CloseReport)
};

// The text of one block (for tests and for both writers).
std::string FormatReportBlock(const ReportLayout& layout, const ReportValues& values);
// The same text made in `text.Block`, with the lines kept in `text` when
// they still hold.
const std::string& FormatReportBlock(const ReportLayout& layout, const ReportValues& values,
                                     ReportBlockText& text);

// Creates the file empty (replacing one of that name), for a file kept open
// during a run. Throws FileError.
void CreateReport(ReportFile& file);
// With a file kept open during a run, appends the block to it; a block that
// cannot be written whole is cut off again, so that the file ends with the
// last complete block. Otherwise replaces file.Path with a file holding the
// block alone (file_writes.h): a failed write leaves the previous block.
// Throws FileError.
void WriteReportBlock(const ReportLayout& layout, ReportFile& file, const ReportValues& values);
// Closes the file if open. Throws FileError when the close fails.
void CloseReport(ReportFile& file);

// Where a report of `layout`'s blocks that a program was killed while it
// appended a block to ends, the last block cut off: the length of its whole
// blocks, or -1 when `text` is no such report (it ends with a whole block,
// or holds anything but these blocks, or its length is not one where a kill
// cuts a write: a multiple of 4096 bytes).
long long TornReportEnd(const ReportLayout& layout, std::string_view text);
// Cuts the report file `path` back to its last whole block when TornReportEnd
// finds its last block cut off, and when it is a regular file of the
// program's own user that no running program holds open to append to (see
// CreateReport). Any other file stays as it is. True when the file was cut.
// Never fails.
bool CutTornReportBlock(const ReportLayout& layout, const std::string& path);

}  // namespace pop
