// The workbook's record as text: a first line naming the format, then one
// value a line in the record's order, each projection, period and fact
// preceded by its count. Texts are written with their line ends and
// backslashes escaped; numbers in the shortest decimal text that reads back
// exactly; a value that may be absent as "-" when it is.

#include <limits>

#include "common/number_format.h"
#include "report/workbook.h"

namespace pop {
namespace {

// Must change whenever the order or meaning of the lines does: the values carry no names, so a
// text in another order could be read into the wrong members. The reader compares this line whole
// before reading anything else.
constexpr std::string_view kFirstLine = "workbook 1";

// Has the same Field and Count names as SourceReader, so that the Visit templates below compile
// for both. Each Field overload must write exactly the lines that its counterpart reads.
struct SourceWriter {
  std::string Text;

  void Line(std::string_view value) {
    Text += value;
    // The last value gets its line end too; the reader refuses a line without one, which is how a
    // text cut short in its last line is noticed.
    Text += '\n';
  }
  // A raw line end would split the value in two and shift all that follow. The backslash is
  // doubled so that a typed backslash and "n" come back as those two characters, not as a line
  // end. An empty text is an empty line.
  void Field(const std::string& value) {
    std::string escaped;
    for (char c : value) {
      if (c == '\\') {
        escaped += "\\\\";
      } else if (c == '\n') {
        escaped += "\\n";
      } else if (c == '\r') {
        escaped += "\\r";
      } else {
        escaped += c;
      }
    }
    Line(escaped);
  }
  void Field(double value) { Line(FormatFullPrecision(value)); }
  void Field(int value) { Line(FormatInteger(value)); }
  void Field(std::uint32_t value) { Line(FormatInteger(value)); }
  void Field(bool value) { Line(value ? "1" : "0"); }
  template <class Enum>
  void Choice(const Enum& value) {
    Line(FormatInteger(static_cast<int>(value)));
  }
  void Field(const std::optional<double>& value) {
    if (value) {
      Field(*value);
    } else {
      Line("-");
    }
  }
  void Field(const std::optional<std::array<double, 3>>& value) {
    if (!value) {
      Line("-");
      return;
    }
    // The mark takes a line of its own: percentages 20, 5 and 10 give the four lines "+", "20",
    // "5", "10", an absent crisis the single line "-".
    Line("+");
    for (double share : *value) Field(share);
  }
  // A list's count; the writer gives it, the reader sizes the list by it.
  template <class T>
  void Count(const std::vector<T>& list) {
    Line(FormatInteger(static_cast<long long>(list.size())));
  }
};

// Text is what remains to be read, a view of the caller's characters, which must outlive the
// reader. Good goes false at the first fault and stays so; the traversal still runs to its end,
// and the caller looks at Good once afterwards.
struct SourceReader {
  std::string_view Text;
  bool Good = true;

  std::string_view Line() {
    const std::size_t end = Text.find('\n');
    // After a fault nothing more is consumed and each further line is empty. An empty line alone
    // is no fault, since an empty text is written as one.
    if (!Good || end == std::string_view::npos) {
      Good = false;
      return {};
    }
    const std::string_view line = Text.substr(0, end);
    Text.remove_prefix(end + 1);
    return line;
  }
  void Field(std::string& value) {
    const std::string_view line = Line();
    value.clear();
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '\\') {
        value += line[i];
        continue;
      }
      // Steps onto the character after the backslash; a backslash that ends the line has none, and
      // the text is refused.
      if (++i == line.size()) {
        Good = false;
        return;
      }
      switch (line[i]) {
        case '\\':
          value += '\\';
          break;
        case 'n':
          value += '\n';
          break;
        case 'r':
          value += '\r';
          break;
        default:
          Good = false;
          return;
      }
    }
  }
  // Not-a-number and the infinities are matched by their spelling before the decimal parser is
  // tried. Leaves Good alone, so that the callers decide what a false result means.
  static bool Number(std::string_view line, double& value) {
    if (line == "nan") {
      value = std::numeric_limits<double>::quiet_NaN();
    } else if (line == "inf" || line == "-inf") {
      value = (line[0] == '-' ? -1 : 1) * std::numeric_limits<double>::infinity();
    } else {
      return ParseDecimal(line, value) == std::errc{};
    }
    return true;
  }
  void Field(double& value) {
    if (!Number(Line(), value)) Good = false;
  }
  long long Integer(long long low, long long high) {
    const std::string_view line = Line();
    double value = 0;
    // Whole numbers only: "3.0" and "1e3" are refused. The range is checked before the cast, as
    // converting a double that does not fit is undefined; the limits of int and of 32 unsigned
    // bits are exact in a double.
    if (!Good || line.empty() || line.find_first_of(".eE") != std::string_view::npos ||
        ParseDecimal(line, value) != std::errc{} || value < static_cast<double>(low) ||
        value > static_cast<double>(high)) {
      Good = false;
      // The lowest value keeps the rest of the traversal harmless: a faulty count gives an empty
      // list, a faulty choice the enum's value 0.
      return low;
    }
    return static_cast<long long>(value);
  }
  void Field(int& value) {
    value =
        static_cast<int>(Integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  void Field(std::uint32_t& value) {
    value = static_cast<std::uint32_t>(Integer(0, std::numeric_limits<std::uint32_t>::max()));
  }
  void Field(bool& value) { value = Integer(0, 1) == 1; }
  template <class Enum>
  void Choice(Enum& value, int count) {
    // Takes 0 to count - 1, so the enumerators must run from 0 without gaps. The workbook's writer
    // indexes its arrays of names with these values unchecked, so a larger one must not pass here.
    value = static_cast<Enum>(Integer(0, count - 1));
  }
  void Field(std::optional<double>& value) {
    const std::string_view line = Line();
    double number = 0;
    // Only a lone "-" means absent; "-5" and "-inf" go on to Number.
    if (line == "-") {
      value.reset();
    } else if (Number(line, number)) {
      value = number;
    } else {
      Good = false;
    }
  }
  void Field(std::optional<std::array<double, 3>>& value) {
    const std::string_view line = Line();
    if (line == "-") {
      value.reset();
      return;
    }
    if (line != "+") {
      Good = false;
      return;
    }
    value.emplace();
    for (double& share : *value) Field(share);
  }
  template <class T>
  void Count(std::vector<T>& list) {
    // No list of the record comes near this; a larger count is not a record.
    list.assign(static_cast<std::size_t>(Integer(0, 1'000'000)), T{});
  }
};

// The writer's choices take no count; the reader's check the value is one.
template <class Enum>
void Choice(SourceWriter& io, const Enum& value, int) {
  io.Choice(value);
}
template <class Enum>
void Choice(SourceReader& io, Enum& value, int count) {
  io.Choice(value, count);
}

// Both directions go through the record in one order; the record is const
// for the writer.
template <class Io, class Words>
void VisitWords(Io& io, Words& w) {
  // This order is the format. A word added to WorkbookWords but not here is lost without an error:
  // neither side visits it, and it comes back empty.
  for (auto* text : {&w.Year,
                     &w.Total,
                     &w.MenTotal,
                     &w.WomenTotal,
                     &w.MenGroupPrefix,
                     &w.WomenGroupPrefix,
                     &w.Under20,
                     &w.Over65,
                     &w.LifeExpectancy,
                     &w.MenLifeExpectancy0,
                     &w.WomenLifeExpectancy0,
                     &w.DeathRate,
                     &w.BirthRate,
                     &w.GrowthRate,
                     &w.Migrants,
                     &w.NetMigrationRate,
                     &w.GeneralFertilityRate,
                     &w.FertilitySum,
                     &w.MortalityKind,
                     &w.FinalLifeExpectancy,
                     &w.MortalityTransition,
                     &w.ObjectiveKind,
                     &w.FinalFertility,
                     &w.TargetGrowthRate,
                     &w.ObjectiveTransition,
                     &w.MigrationKind,
                     &w.PyramidKind,
                     &w.CrisisMen,
                     &w.CrisisOthers,
                     &w.CrisisBirths,
                     &w.UnTotal,
                     &w.UnGap,
                     &w.TotalChartTitle,
                     &w.YearAxis,
                     &w.PopulationAxis,
                     &w.ProjectionSeries,
                     &w.UnSeries,
                     &w.PyramidChartTitle,
                     &w.AgeAxis,
                     &w.Men,
                     &w.Women,
                     &w.ScenarioSheet,
                     &w.ScenarioItem,
                     &w.ScenarioValue,
                     &w.ProjectionLabel}) {
    io.Field(*text);
  }
  for (auto& name : w.MortalityNames) io.Field(name);
  for (auto& name : w.ObjectiveNames) io.Field(name);
  for (auto& name : w.MigrationNames) io.Field(name);
  for (auto& name : w.PyramidNames) io.Field(name);
  for (int i = 1; i <= AgeGroupCount; ++i) io.Field(w.AgeLabels[i]);
}

template <class Io, class Period>
void VisitPeriod(Io& io, Period& p) {
  io.Field(p.Year);
  for (auto* number : {&p.Total, &p.MenTotal, &p.WomenTotal}) io.Field(*number);
  for (int i = 1; i <= AgeGroupCount; ++i) io.Field(p.Men[i]);
  for (int i = 1; i <= AgeGroupCount; ++i) io.Field(p.Women[i]);
  for (auto* number :
       {&p.Under20Percent, &p.Over65Percent, &p.LifeExpectancy, &p.MenLifeExpectancy0,
        &p.WomenLifeExpectancy0, &p.DeathRate, &p.BirthRate, &p.GrowthRatePercent, &p.Migrants,
        &p.NetMigrationRate, &p.GeneralFertilityRate, &p.FertilitySum}) {
    io.Field(*number);
  }
  // The counts here must follow the enums and the sizes of the name arrays in WorkbookWords.
  Choice(io, p.MortalityType, 3);
  io.Field(p.FinalLifeExpectancy);
  io.Field(p.MortalityTransitionYears);
  Choice(io, p.ObjectiveType, 3);
  // Values that do not apply to the period's objective are written all the same, so the sequence
  // does not depend on the choices; only a crisis changes the number of lines, by three.
  io.Field(p.FinalFertility);
  io.Field(p.TargetGrowthRatePercent);
  io.Field(p.ObjectiveTransitionYears);
  Choice(io, p.MigrationType, 2);
  Choice(io, p.PyramidType, 2);
  io.Field(p.CrisisPercents);
  io.Field(p.UnTotal);
  io.Field(p.UnGapPercent);
}

template <class Io, class Facts>
void VisitFacts(Io& io, Facts& facts) {
  // The count comes before the loop because the reader sizes the list there, and the loop then
  // fills the elements it made.
  io.Count(facts);
  for (auto& fact : facts) {
    io.Field(fact.Label);
    io.Field(fact.Text);
    io.Field(fact.Number);
  }
}

template <class Io, class Data>
void Visit(Io& io, Data& data) {
  VisitWords(io, data.Words);
  io.Field(data.WithReference);
  for (auto& colour : data.BandColours) io.Field(colour);
  VisitFacts(io, data.SessionFacts);
  io.Count(data.Projections);
  for (auto& projection : data.Projections) {
    io.Field(projection.Number);
    io.Field(projection.EntryCode);
    io.Field(projection.EntryName);
    io.Field(projection.BaseYear);
    io.Count(projection.Periods);
    for (auto& period : projection.Periods) VisitPeriod(io, period);
    VisitFacts(io, projection.Facts);
  }
}

}  // namespace

std::string WriteWorkbookSource(const WorkbookData& data) {
  SourceWriter writer;
  writer.Line(kFirstLine);
  Visit(writer, data);
  return writer.Text;
}

bool ReadWorkbookSource(std::string_view text, WorkbookData& data) {
  SourceReader reader{text};
  if (reader.Line() != kFirstLine) return false;
  // Read into a record of its own, so that a refused text leaves the caller's data as it was.
  WorkbookData read;
  Visit(reader, read);
  // Text left over after the last value is refused as well.
  if (!reader.Good || !reader.Text.empty()) return false;
  data = std::move(read);
  return true;
}

}  // namespace pop
