#include "report/report.h"

#include <unistd.h>

#include <cerrno>

#include "common/errors.h"
#include "common/number_format.h"
#include "report/file_writes.h"

namespace pop {
namespace {

constexpr const char* kWhere = "WriteReportBlock";

// Builds the block line by line, each line ended by CR LF.
struct Lines {
  std::string Text;
  Lines& operator<<(const std::string& part) {
    Text += part;
    return *this;
  }
  void End() { Text += "\r\n"; }
  void Line(const std::string& line) {
    Text += line;
    End();
  }
};

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

std::string AgeLabel(Program program, int group) {
  if (group == AgeGroupCount) return program == Program::Popgraph ? "85 &+" : "85 et +";
  std::string label = FormatInteger(5 * (group - 1)) + "-" + FormatInteger(5 * (group - 1) + 4);
  // popgraph aligns the one-digit labels on the others
  if (program == Program::Popgraph && group <= 2) label = "  " + label;
  return label;
}

}  // namespace

std::string FormatReportBlock(Program program, const ReportValues& v) {
  const bool graph = program == Program::Popgraph;
  const std::string name = v.CountryName.size() > 1 ? v.CountryName.substr(1, 43) : "";
  const std::string objective = v.ObjectiveType == 'T' ? "TX ACC." : "SNR";
  const int year = v.StartYear + v.Elapsed;
  double men = 0, women = 0;
  for (int i = 1; i <= AgeGroupCount; ++i) {
    men = men + v.Male[i];
    women = women + v.Female[i];
  }
  const std::string years = graph ? " ANNEES" : "ANNEES.";
  const std::string mortality = Blanks(graph ? 11 : 10) + "MORTALITE ";

  Lines out;
  if (graph) {
    out.Line(std::string(78, '-'));
  } else {
    out.End();
  }
  out.End();
  out.Line((graph ? "PAYS : " : "pays : ") + name);
  out.End();
  out << "OPTIONS : " << objective << " CONSTANT APRES "
      << FormatInteger(v.ObjectiveTransitionYears) << years;
  out.End();
  if (v.MortalityType == 'V') {
    out << mortality << "VAR."
        << " CONSTANTE APRES " << FormatInteger(v.MortalityTransitionYears)
        << (graph ? " ANNEES." : "ANNEES.");
  } else {
    out << mortality << "CSTE";
  }
  out.End();
  out.End();
  if (graph) {
    out.End();
  } else {
    out.Line(std::string(80, '-'));
    out.End();
    out.End();
  }
  out.Line("PERIODE :" + FormatInteger(year) + "-" + FormatInteger(year + 4));
  out.Line(std::string(graph ? 40 : 28, '-'));
  out.Line(graph ? " AGE           HOMMES           FEMMES"
                 : "AGE          HOMMES              FEMMES");
  out.End();
  for (int i = 1; i <= AgeGroupCount; ++i) {
    out.Line(AgeLabel(program, i) + Blanks(9) + FormatReal(v.Male[i], 8, 0) + Blanks(9) +
             FormatReal(v.Female[i], 8, 0));
  }
  if (graph) {
    out.Line("TOTAL : " + Blanks(6) + FormatReal(men, 8, 0) + Blanks(9) + FormatReal(women, 8, 0));
  } else {
    out.Line(" TOTAL : " + Blanks(11) + FormatReal(men, 8, 0) + Blanks(10) +
             FormatReal(women, 8, 0));
  }
  out.End();
  out.Line((graph ? "POPUL. TOTALE (milliers):" : "POPULATION TOTALE :") +
           FormatReal(v.Total, 8, 0));
  out.Line("% < 20 ans : " + FormatReal(100 * v.Under20Share, 3, 1) + Blanks(8) +
           "% > 65 ans : " + FormatReal(100 * v.Over65Share, 3, 1));
  out.Line("ESP. VIE M : " + FormatReal(v.MaleLifeExpectancy0, 3, 1) + Blanks(8) +
           "ESP. VIE F : " + FormatReal(v.FemaleLifeExpectancy0, 3, 1));
  out.End();
  if (graph) {
    out.Line("TX BRUT MORTALITE (p.1000): " + FormatReal(v.DeathRate, 3, 1));
    out.Line("TX BRUT NATALITE  (p.1000): " + FormatReal(v.BirthRate, 3, 1));
    out.Line("TX D'ACCROISSEMENT (%): " + FormatReal(100 * v.GrowthRate, 4, 2));
    out.Line("TX GLOBAL DE FECONDITE (p.1000): " + FormatReal(v.GeneralFertilityRate, 4, 1));
  } else {
    out.Line("TX BRUT MORTALITE : " + FormatReal(v.DeathRate, 3, 1));
    out.Line("TX BRUT NATALITE : " + FormatReal(v.BirthRate, 3, 1));
    out.Line("TX D'ACCROISSEMENT : " + FormatReal(100 * v.GrowthRate, 3, 1));
    out.Line("TX GLOBAL DE FECONDITE : " + FormatReal(v.GeneralFertilityRate, 4, 1));
  }
  out.Line("SOMME DES NAISSANCES REDUITES : " + FormatReal(v.Fertility, 4, 2));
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

void WriteReportBlock(Program program, ReportFile& file, const ReportValues& values) {
  const std::string block = FormatReportBlock(program, values);
  if (program == Program::Popgraph) {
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
