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

// Builds text line by line into a buffer, each line ended by CR LF; numbers
// are written straight into it.
struct Lines {
  std::string& Text;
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
  Lines& Real(double value, int width, int decimals) {
    AppendReal(Text, value, width, decimals);
    return *this;
  }
  Lines& Integer(long long value) {
    AppendInteger(Text, value);
    return *this;
  }
  Lines& Blanks(int count) {
    Text.append(static_cast<std::size_t>(count), ' ');
    return *this;
  }
};

std::string AgeLabel(const ReportLayout& layout, int group) {
  if (group == AgeGroupCount) return layout.LastAgeLabel;
  std::string label = FormatInteger(5 * (group - 1)) + "-" + FormatInteger(5 * (group - 1) + 4);
  if (layout.PadsOneDigitAgeLabels && group <= 2) label = "  " + label;
  return label;
}

bool StillHolds(const ReportBlockText& text, const ReportLayout& layout, const ReportValues& v) {
  return text.Made && text.CountryName == v.CountryName && text.MortalityType == v.MortalityType &&
         text.ObjectiveType == v.ObjectiveType &&
         text.MortalityTransitionYears == v.MortalityTransitionYears &&
         text.ObjectiveTransitionYears == v.ObjectiveTransitionYears &&
         text.MigrationType == v.MigrationType &&
         text.HeldUnAssumptionsYear == v.HeldUnAssumptionsYear && text.Layout == layout;
}

// "HYPOTHESES ONU : FECONDITE, MIGRATIONS (CELLES DE 2095-2100)": the UN's
// assumptions the scenario takes, and the years held past the file's end.
void UnAssumptionsLine(Lines& head, const ReportLayout& layout, const ReportValues& v) {
  head << layout.UnAssumptionsLabel;
  const char* separator = "";
  const auto name = [&](bool taken, const std::string& text) {
    if (!taken) return;
    head << separator << text;
    separator = ", ";
  };
  name(v.ObjectiveType == Objective::Un, layout.UnFertilityName);
  name(v.MortalityType == Mortality::Un, layout.UnMortalityName);
  name(v.MigrationType == Migration::Un, layout.UnMigrationName);
  if (v.HeldUnAssumptionsYear != 0) {
    head << layout.UnHeldBefore;
    head.Integer(v.HeldUnAssumptionsYear) << "-";
    head.Integer(v.HeldUnAssumptionsYear + 5) << layout.UnHeldAfter;
  }
}

// The lines that only the layout, the entry and the scenario's kinds make.
void MakeConstantLines(ReportBlockText& text, const ReportLayout& layout, const ReportValues& v) {
  text.Layout = layout;
  text.CountryName = v.CountryName;
  text.MortalityType = v.MortalityType;
  text.ObjectiveType = v.ObjectiveType;
  text.MortalityTransitionYears = v.MortalityTransitionYears;
  text.ObjectiveTransitionYears = v.ObjectiveTransitionYears;
  text.MigrationType = v.MigrationType;
  text.HeldUnAssumptionsYear = v.HeldUnAssumptionsYear;
  text.Made = true;

  const std::string name = v.CountryName.size() > 1 ? v.CountryName.substr(1, 43) : "";
  const std::string& objective =
      v.ObjectiveType == Objective::GrowthRate ? layout.GrowthObjective : layout.FertilityObjective;
  text.Head.clear();
  Lines head{text.Head};
  head.Line(layout.TopLine);
  head.End();
  head.Line(layout.CountryLabel, name);
  head.End();
  head << layout.OptionsLabel;
  if (v.ObjectiveType == Objective::Un) {
    head << layout.UnFertility;  // no target, no transition
  } else {
    head << objective << layout.ConstantAfter;
    head.Integer(v.ObjectiveTransitionYears) << layout.ObjectiveYearsWord;
  }
  head.End();
  head.Blanks(layout.MortalityIndent);
  if (v.MortalityType == Mortality::Un) {
    head << layout.UnMortality;
  } else if (v.MortalityType == Mortality::Variable) {
    head << layout.MortalityLabel << layout.VariableMortality;
    head.Integer(v.MortalityTransitionYears) << layout.MortalityYearsWord;
  } else {
    head << layout.MortalityLabel << layout.ConstantMortality;
  }
  head.End();
  if (AnyUnAssumption(v.MortalityType, v.ObjectiveType, v.MigrationType)) {
    UnAssumptionsLine(head, layout, v);
  }
  head.End();
  for (const std::string& line : layout.LinesBeforePeriod) head.Line(line);

  text.Heading.clear();
  Lines heading{text.Heading};
  heading.Line(std::string(static_cast<std::size_t>(layout.PeriodRuleLength), '-'));
  heading.Line(layout.ColumnHeading);
  heading.End();

  for (int i = 1; i <= AgeGroupCount; ++i) text.Labels[i] = AgeLabel(layout, i) + "         ";
}

}  // namespace

const std::string& FormatReportBlock(const ReportLayout& layout, const ReportValues& v,
                                     ReportBlockText& text) {
  if (!StillHolds(text, layout, v)) MakeConstantLines(text, layout, v);
  const int year = v.StartYear + v.Elapsed;
  double men = 0, women = 0;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    men = men + v.Male[i];
    women = women + v.Female[i];
  }

  text.Block.clear();
  Lines out{text.Block};
  out << text.Head << layout.PeriodLabel;
  out.Integer(year) << "-";
  out.Integer(year + 4).End();
  out << text.Heading;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    out << text.Labels[i];
    out.Real(v.Male[i], 8, 0).Blanks(9).Real(v.Female[i], 8, 0).End();
  }
  out << layout.TotalLabel;
  out.Real(men, 8, 0).Blanks(layout.TotalGap).Real(women, 8, 0).End();
  out.End();
  out << layout.PopulationLabel;
  out.Real(v.Total, 8, 0).End();
  out << layout.Under20Label;
  out.Real(100 * v.Under20Share, 3, 1).Blanks(8) << layout.Over65Label;
  out.Real(100 * v.Over65Share, 3, 1).End();
  out << layout.MaleLifeLabel;
  out.Real(v.MaleLifeExpectancy0, 3, 1).Blanks(8) << layout.FemaleLifeLabel;
  out.Real(v.FemaleLifeExpectancy0, 3, 1).End();
  out.End();
  out << layout.DeathRateLabel;
  out.Real(v.DeathRate, 3, 1).End();
  out << layout.BirthRateLabel;
  out.Real(v.BirthRate, 3, 1).End();
  out << layout.GrowthRateLabel;
  out.Real(100 * v.GrowthRate, layout.GrowthRateWidth, layout.GrowthRateDecimals).End();
  if (v.MigrationType == Migration::Un) {
    out << layout.MigrantsLabel;
    out.Real(v.Migrants, 8, 0) << layout.MigrationRateLabel;
    out.Real(v.NetMigrationRate, 3, 1).End();
  }
  out << layout.GeneralFertilityLabel;
  out.Real(v.GeneralFertilityRate, 4, 1).End();
  out << layout.FertilitySumLabel;
  out.Real(v.Fertility, 4, 2).End();
  return text.Block;
}

std::string FormatReportBlock(const ReportLayout& layout, const ReportValues& values) {
  ReportBlockText text;
  return FormatReportBlock(layout, values, text);
}

ReportFile::~ReportFile() {
  if (Handle >= 0) close(Handle);
}

void CreateReport(ReportFile& file) {
  CloseReport(file);
  try {
    file.Handle = CreateWholeFile(file.Path, "CreateReport");
  } catch (FileError& error) {
    NameFile(error, file.Path);
    throw;
  }
  file.CompleteBytes = 0;
}

void WriteReportBlock(const ReportLayout& layout, ReportFile& file, const ReportValues& values) {
  const std::string& block = FormatReportBlock(layout, values, file.Text);
  try {
    if (layout.FileUse == ReportFileUse::KeptOpenDuringRun) {
      if (file.Handle < 0) throw FileError(FileNotOpen, kWhere);
      AppendWhole(file.Handle, file.CompleteBytes, block, kWhere);
      return;
    }
    ReplaceWhole(file.Path, block, kWhere);
  } catch (FileError& error) {
    NameFile(error, file.Path);
    throw;
  }
}

void CloseReport(ReportFile& file) {
  if (file.Handle < 0) return;
  const int handle = file.Handle;
  file.Handle = -1;
  if (close(handle) != 0) {
    throw FileError(FileErrorFromErrno(errno, WriteFailed), "CloseReport", {}, file.Path);
  }
}

}  // namespace pop
