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
  const std::string objective = v.ObjectiveType == 'T' ? "TX ACC." : "SNR";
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
  out << "OPTIONS : " << objective << " CONSTANT APRES "
      << FormatInteger(v.ObjectiveTransitionYears) << layout.ObjectiveYearsWord;
  out.End();
  out << Blanks(layout.MortalityIndent) << "MORTALITE ";
  if (v.MortalityType == 'V') {
    out << "VAR."
        << " CONSTANTE APRES " << FormatInteger(v.MortalityTransitionYears)
        << layout.MortalityYearsWord;
  } else {
    out << "CSTE";
  }
  out.End();
  out.End();
  for (const std::string& line : layout.LinesBeforePeriod) out.Line(line);
  out.Line("PERIODE :", FormatInteger(year), "-", FormatInteger(year + 4));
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
  out.Line("% < 20 ans : ", FormatReal(100 * v.Under20Share, 3, 1), Blanks(8),
           "% > 65 ans : ", FormatReal(100 * v.Over65Share, 3, 1));
  out.Line("ESP. VIE M : ", FormatReal(v.MaleLifeExpectancy0, 3, 1), Blanks(8),
           "ESP. VIE F : ", FormatReal(v.FemaleLifeExpectancy0, 3, 1));
  out.End();
  out.Line(layout.DeathRateLabel, FormatReal(v.DeathRate, 3, 1));
  out.Line(layout.BirthRateLabel, FormatReal(v.BirthRate, 3, 1));
  out.Line(layout.GrowthRateLabel,
           FormatReal(100 * v.GrowthRate, layout.GrowthRateWidth, layout.GrowthRateDecimals));
  out.Line(layout.GeneralFertilityLabel, FormatReal(v.GeneralFertilityRate, 4, 1));
  out.Line("SOMME DES NAISSANCES REDUITES : ", FormatReal(v.Fertility, 4, 2));
  return out.Text;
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
  const std::string block = FormatReportBlock(layout, values);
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
