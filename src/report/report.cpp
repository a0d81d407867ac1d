#include "report/report.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "common/number_format.h"
#include "report/file_writes.h"

namespace pop {
namespace {

constexpr const char* kWhere = "WriteReportBlock";

// Builds the block line by line, each line ended by CR LF. The parts of a
// line are appended one by one, with no string made for the whole line.
struct Lines {
  std::string Text;
  Lines& operator<<(std::string_view part) {
    Text += part;
    return *this;
  }
  void End() { Text += "\r\n"; }
  template <typename... Parts>
  void Line(const Parts&... parts) {
    (Text.append(std::string_view(parts)), ...);
    End();
  }
};

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

std::string AgeLabel(const ReportLayout& layout, int group) {
  if (group == AgeGroupCount) return layout.LastAgeLabel;
  std::string label = FormatInteger(5 * (group - 1)) + "-" + FormatInteger(5 * (group - 1) + 4);
  if (layout.PadsOneDigitAgeLabels && group <= 2) label = "  " + label;
  return label;
}

}  // namespace

std::string FormatReportBlock(const ReportLayout& layout, const ReportValues& v) {
  const std::string name = v.CountryName.size() > 1 ? v.CountryName.substr(1, 43) : "";
  const std::string& objective = v.ObjectiveType == Objective::GrowthRate
                                     ? layout.GrowthObjective
                                     : layout.FertilityObjective;
  const int year = v.StartYear + v.Elapsed;
  double men = 0, women = 0;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    men = men + v.Male[i];
    women = women + v.Female[i];
  }

  Lines out;
  out.Text.reserve(2048);  // a block is about 1 KB
  out.Line(layout.TopLine);
  out.End();
  out.Line(layout.CountryLabel, name);
  out.End();
  out << layout.OptionsLabel << objective << layout.ConstantAfter
      << FormatInteger(v.ObjectiveTransitionYears) << layout.ObjectiveYearsWord;
  out.End();
  out << Blanks(layout.MortalityIndent) << layout.MortalityLabel;
  if (v.MortalityType == Mortality::Variable) {
    out << layout.VariableMortality << FormatInteger(v.MortalityTransitionYears)
        << layout.MortalityYearsWord;
  } else {
    out << layout.ConstantMortality;
  }
  out.End();
  out.End();
  for (const std::string& line : layout.LinesBeforePeriod) out.Line(line);
  out.Line(layout.PeriodLabel, FormatInteger(year), "-", FormatInteger(year + 4));
  out.Line(std::string(static_cast<std::size_t>(layout.PeriodRuleLength), '-'));
  out.Line(layout.ColumnHeading);
  out.End();
  for (int i = 1; i <= AgeGroupCount; ++i) {
    out.Line(AgeLabel(layout, i), Blanks(9), FormatReal(v.Male[i], 8, 0), Blanks(9),
             FormatReal(v.Female[i], 8, 0));
  }
  out.Line(layout.TotalLabel, FormatReal(men, 8, 0), Blanks(layout.TotalGap),
           FormatReal(women, 8, 0));
  out.End();
  out.Line(layout.PopulationLabel, FormatReal(v.Total, 8, 0));
  out.Line(layout.Under20Label, FormatReal(100 * v.Under20Share, 3, 1), Blanks(8),
           layout.Over65Label, FormatReal(100 * v.Over65Share, 3, 1));
  out.Line(layout.MaleLifeLabel, FormatReal(v.MaleLifeExpectancy0, 3, 1), Blanks(8),
           layout.FemaleLifeLabel, FormatReal(v.FemaleLifeExpectancy0, 3, 1));
  out.End();
  out.Line(layout.DeathRateLabel, FormatReal(v.DeathRate, 3, 1));
  out.Line(layout.BirthRateLabel, FormatReal(v.BirthRate, 3, 1));
  out.Line(layout.GrowthRateLabel,
           FormatReal(100 * v.GrowthRate, layout.GrowthRateWidth, layout.GrowthRateDecimals));
  out.Line(layout.GeneralFertilityLabel, FormatReal(v.GeneralFertilityRate, 4, 1));
  out.Line(layout.FertilitySumLabel, FormatReal(v.Fertility, 4, 2));
  return out.Text;
}

ReportFile::~ReportFile() {
  if (Handle >= 0) close(Handle);
}

void CreateReport(ReportFile& file) {
  CloseReport(file);
  file.Handle = CreateWholeFile(file.Path, "CreateReport");
  file.CompleteBytes = 0;
}

void WriteReportBlock(const ReportLayout& layout, ReportFile& file, const ReportValues& values) {
  const std::string block = FormatReportBlock(layout, values);
  if (layout.FileUse == ReportFileUse::KeptOpenDuringRun) {
    if (file.Handle < 0) throw FileError(FileNotOpen, kWhere);
    AppendWhole(file.Handle, file.CompleteBytes, block, kWhere);
    return;
  }
  ReplaceWhole(file.Path, block, kWhere);
}

void CloseReport(ReportFile& file) {
  if (file.Handle < 0) return;
  const int handle = file.Handle;
  file.Handle = -1;
  if (close(handle) != 0) throw FileError(FileErrorFromErrno(errno, WriteFailed), "CloseReport");
}

}  // namespace pop
