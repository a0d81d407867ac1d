#include "report/report.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "common/number_format.h"
#include "report/file_writes.h"

namespace pop {
namespace {

constexpr const char* kWhere = "WriteReportBlock";

// A write that a kill cuts short ends on a page of the file: the report
// then has a multiple of this length.
constexpr std::size_t kKillCutUnit = 4096;
// Longer reports (about 45,000 blocks) are never looked into.
constexpr std::size_t kLargestRepairedReport = std::size_t{64} << 20;
// The longest a cut block may be (a whole one has about 1,400 bytes).
constexpr std::size_t kLongestCutBlock = 16 * 1024;

// The first bytes of every block: its first line, an empty one and the
// country's label.
std::string BlockStart(const ReportLayout& layout) {
  return layout.TopLine + "\r\n\r\n" + layout.CountryLabel;
}

// Whether `text` is the beginning of a block: its first bytes, or, shorter
// than them, their beginning.
bool BeginsBlock(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return start.substr(0, text.size()) == text;
  return text.substr(0, start.size()) == start;
}

// The number after the label of a block's last line: digits, a point, a sign.
bool IsLastLineNumber(std::string_view number) {
  const auto blank = std::find_if(number.begin(), number.end(), [](char c) { return c != ' '; });
  if (blank == number.end()) return false;
  return std::all_of(blank, number.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; });
}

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

long long TornReportEnd(const ReportLayout& layout, std::string_view text) {
  if (text.empty() || text.size() % kKillCutUnit != 0 || layout.FertilitySumLabel.empty() ||
      text.find('\0') != std::string_view::npos) {
    return -1;
  }
  const std::string start = BlockStart(layout);
  const std::string lastLine = "\r\n" + layout.FertilitySumLabel;
  // The whole blocks, each from its first bytes to its last line.
  std::size_t whole = 0;
  for (;;) {
    const std::string_view rest = text.substr(whole);
    if (!BeginsBlock(rest, start)) return -1;
    const std::size_t last = rest.find(lastLine);
    if (last == std::string_view::npos) break;
    const std::size_t numberAt = last + lastLine.size();
    const std::size_t end = rest.find("\r\n", numberAt);
    if (end == std::string_view::npos) break;  // the last line itself is cut
    if (!IsLastLineNumber(rest.substr(numberAt, end - numberAt))) return -1;
    whole += end + 2;
    if (whole == text.size()) return -1;  // the last block is whole
  }
  if (text.size() - whole > kLongestCutBlock) return -1;
  return static_cast<long long>(whole);
}

bool CutTornReportBlock(const ReportLayout& layout, const std::string& path) {
  struct stat named {};
  if (stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != geteuid() ||
      named.st_size <= 0 || static_cast<std::size_t>(named.st_size) % kKillCutUnit != 0 ||
      static_cast<std::size_t>(named.st_size) > kLargestRepairedReport) {
    return false;
  }
  const int file = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return false;
  bool cut = false;
  struct stat opened {};
  // A program appending to the report holds a shared lock on it (see
  // CreateWholeFile): its file is never cut. Without locks, nothing is.
  if (fstat(file, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
      flock(file, LOCK_EX | LOCK_NB) == 0 && fstat(file, &opened) == 0 &&
      opened.st_size == named.st_size) {
    std::string text(static_cast<std::size_t>(opened.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = pread(file, text.data() + got, text.size() - got, static_cast<off_t>(got));
      if (n > 0) {
        got += static_cast<std::size_t>(n);
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    const long long end = got == text.size() ? TornReportEnd(layout, text) : -1;
    cut = end >= 0 && ftruncate(file, static_cast<off_t>(end)) == 0;
  }
  close(file);
  return cut;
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
