#include "main/workbook_run.h"

#include "common/cp437.h"
#include "common/file_names.h"
#include "common/number_format.h"
#include "report/workbook.h"

namespace pop {
namespace {

std::string Text(std::string_view words) {
  return std::string(words);
}

// The catalogue name without the blanks that indent it in the menus.
std::string EntryName(const std::string& cp437) {
  const std::size_t first = cp437.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const std::size_t last = cp437.find_last_not_of(' ');
  return Utf8FromCp437(cp437.substr(first, last - first + 1));
}

double Sum(const AgeGroups& groups) {
  double sum = 0;
  for (int i = 1; i <= AgeGroupCount; ++i) sum = sum + groups[i];
  return sum;
}

// The colour a bar of the pyramid is drawn in, as the screen shows it.
std::uint32_t ScreenColour(const ProgramProfile& profile, std::uint8_t colour) {
  return profile.Mode == pc::GraphicsMode::Cga320x200 ? pc::CgaPaletteRgb(colour)
                                                      : pc::TextPaletteRgb(colour);
}

// The options of the command line, as they could be typed again.
std::string OptionsText(const ProgramOptions& options, std::string_view none) {
  std::string text;
  const auto add = [&](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  if (options.Onu) add("--onu");
  if (options.CsvPath) add("--csv " + *options.CsvPath);
  if (options.XlsxPath) add("--xlsx " + *options.XlsxPath);
  if (options.Base == BaseYear::From2020) add("--base 2020");
  if (options.Speaks != Language::French) {
    add(std::string("--langue ") +
        files::Catalogues[static_cast<std::size_t>(options.Speaks)].Code);
  }
  return text.empty() ? Text(none) : text;
}

WorkbookFact Fact(std::string_view label, std::string text) {
  return WorkbookFact{Text(label), std::move(text), std::nullopt};
}
WorkbookFact Fact(std::string_view label, double number) {
  return WorkbookFact{Text(label), "", number};
}

std::string Percent(double value) {
  return FormatPlainFullPrecision(value) + " %";
}

}  // namespace

WorkbookWords WorkbookWordsOf(const LanguageTexts& texts) {
  const LanguageTexts::WorkbookTexts& t = texts.Workbook;
  WorkbookWords w;
  w.Year = Text(t.Year);
  w.Total = Text(t.Total);
  w.MenTotal = Text(t.MenTotal);
  w.WomenTotal = Text(t.WomenTotal);
  w.MenGroupPrefix = Text(t.MenGroupPrefix);
  w.WomenGroupPrefix = Text(t.WomenGroupPrefix);
  w.Under20 = Text(t.Under20);
  w.Over65 = Text(t.Over65);
  w.LifeExpectancy = Text(t.LifeExpectancy);
  w.MenLifeExpectancy0 = Text(t.MenLifeExpectancy0);
  w.WomenLifeExpectancy0 = Text(t.WomenLifeExpectancy0);
  w.DeathRate = Text(t.DeathRate);
  w.BirthRate = Text(t.BirthRate);
  w.GrowthRate = Text(t.GrowthRate);
  w.Migrants = Text(t.Migrants);
  w.NetMigrationRate = Text(t.NetMigrationRate);
  w.GeneralFertilityRate = Text(t.GeneralFertilityRate);
  w.FertilitySum = Text(t.FertilitySum);
  w.MortalityKind = Text(t.MortalityKind);
  w.FinalLifeExpectancy = Text(t.FinalLifeExpectancy);
  w.MortalityTransition = Text(t.MortalityTransition);
  w.ObjectiveKind = Text(t.ObjectiveKind);
  w.FinalFertility = Text(t.FinalFertility);
  w.TargetGrowthRate = Text(t.TargetGrowthRate);
  w.ObjectiveTransition = Text(t.ObjectiveTransition);
  w.MigrationKind = Text(t.MigrationKind);
  w.PyramidKind = Text(t.PyramidKind);
  w.CrisisMen = Text(t.CrisisMen);
  w.CrisisOthers = Text(t.CrisisOthers);
  w.CrisisBirths = Text(t.CrisisBirths);
  w.UnTotal = Text(t.UnTotal);
  w.UnGap = Text(t.UnGap);
  for (std::size_t i = 0; i < 3; ++i) {
    w.MortalityNames[i] = Text(t.MortalityNames[i]);
    w.ObjectiveNames[i] = Text(t.ObjectiveNames[i]);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    w.MigrationNames[i] = Text(t.MigrationNames[i]);
    w.PyramidNames[i] = Text(t.PyramidNames[i]);
  }
  for (int i = 1; i < AgeGroupCount; ++i) {
    w.AgeLabels[i] = FormatInteger(5 * (i - 1)) + "-" + FormatInteger(5 * i - 1);
  }
  w.AgeLabels[AgeGroupCount] = FormatInteger(5 * (AgeGroupCount - 1)) + "+";
  w.TotalChartTitle = Text(t.TotalChartTitle);
  w.YearAxis = Text(t.YearAxis);
  w.PopulationAxis = Text(t.PopulationAxis);
  w.ProjectionSeries = Text(t.ProjectionSeries);
  w.UnSeries = Text(t.UnSeries);
  w.PyramidChartTitle = Text(t.PyramidChartTitle);
  w.AgeAxis = Text(t.AgeAxis);
  w.Men = Text(t.Men);
  w.Women = Text(t.Women);
  w.ScenarioSheet = Text(t.ScenarioSheet);
  w.ScenarioItem = Text(t.ScenarioItem);
  w.ScenarioValue = Text(t.ScenarioValue);
  w.ProjectionLabel = Text(t.ProjectionLabel);
  return w;
}

void StartWorkbook(Session& session, Program program) {
  if (!session.Options.XlsxPath) return;
  const LanguageTexts::WorkbookTexts& t = session.Words.Workbook;
  const RunScreenTable& run = session.Profile.Run;
  WorkbookData& book = session.Out.Book;
  book.Words = WorkbookWordsOf(session.Words);
  book.WithReference = session.Options.Onu;
  const std::uint32_t middle = ScreenColour(session.Profile, run.MiddleColour);
  const std::uint32_t other = ScreenColour(session.Profile, run.OtherColour);
  book.BandColours = {other, middle, other};
  book.SessionFacts = {Fact(t.ProgramLabel, ProgramName(program)),
                       Fact(t.OptionsLabel, OptionsText(session.Options, t.NoOption)),
                       Fact(t.DataLabel, Text(t.DataLine))};
}

void StartWorkbookProjection(Session& session) {
  if (!session.Options.XlsxPath) return;
  const LanguageTexts::WorkbookTexts& t = session.Words.Workbook;
  const Scenario& plan = session.Run.Plan;
  WorkbookProjection projection;
  projection.Number = session.Run.ProjectionNumber;
  projection.EntryCode = session.Run.CountryCode;
  projection.EntryName = EntryName(session.Run.Names[session.Run.CountryCode]);
  projection.BaseYear = session.Run.Data.StartYear;
  std::vector<WorkbookFact>& facts = projection.Facts;
  facts.push_back(
      Fact(t.EntryLabel, projection.EntryName + " (" + FormatInteger(projection.EntryCode) + ")"));
  facts.push_back(Fact(t.BaseYearLabel, projection.BaseYear));
  facts.push_back(Fact(t.DurationLabel, plan.DurationYears));
  facts.push_back(
      Fact(t.MortalityKind, Text(t.MortalityNames[static_cast<std::size_t>(plan.MortalityType)])));
  if (plan.MortalityType == Mortality::Variable) {
    facts.push_back(Fact(t.FinalLifeExpectancy, plan.FinalLifeExpectancy));
    facts.push_back(Fact(t.MortalityTransition, plan.MortalityTransitionYears));
  }
  facts.push_back(
      Fact(t.ObjectiveKind, Text(t.ObjectiveNames[static_cast<std::size_t>(plan.ObjectiveType)])));
  if (plan.ObjectiveType == Objective::Fertility) {
    facts.push_back(Fact(t.FinalFertility, plan.FinalFertility));
  } else if (plan.ObjectiveType == Objective::GrowthRate) {
    facts.push_back(Fact(t.TargetGrowthRate, Percent(plan.TargetGrowthRatePercent)));
  }
  if (plan.ObjectiveType != Objective::Un) {
    facts.push_back(Fact(t.ObjectiveTransition, plan.ObjectiveTransitionYears));
  }
  if (session.Options.Onu) {
    facts.push_back(Fact(t.MigrationKind,
                         Text(t.MigrationNames[static_cast<std::size_t>(plan.MigrationType)])));
  }
  facts.push_back(
      Fact(t.PyramidKind, Text(t.PyramidNames[static_cast<std::size_t>(plan.PyramidType)])));
  session.Out.Book.Projections.push_back(std::move(projection));
}

void AddWorkbookPeriod(Session& session, const PeriodValues& values) {
  if (!session.Options.XlsxPath || session.Out.Book.Projections.empty()) return;
  const ReportValues& r = values.Report;
  const PeriodTableValues& table = values.Table;
  WorkbookProjection& projection = session.Out.Book.Projections.back();
  WorkbookPeriod p;
  p.Year = r.StartYear + r.Elapsed;
  p.Total = r.Total;
  p.Men = r.Male;
  p.Women = r.Female;
  p.MenTotal = Sum(r.Male);
  p.WomenTotal = Sum(r.Female);
  p.Under20Percent = 100 * r.Under20Share;
  p.Over65Percent = 100 * r.Over65Share;
  p.LifeExpectancy = table.LifeExpectancy;
  p.MenLifeExpectancy0 = r.MaleLifeExpectancy0;
  p.WomenLifeExpectancy0 = r.FemaleLifeExpectancy0;
  p.DeathRate = r.DeathRate;
  p.BirthRate = r.BirthRate;
  p.GrowthRatePercent = 100 * r.GrowthRate;
  p.Migrants = r.Migrants;
  p.NetMigrationRate = r.NetMigrationRate;
  p.GeneralFertilityRate = r.GeneralFertilityRate;
  p.FertilitySum = r.Fertility;
  p.MortalityType = r.MortalityType;
  p.FinalLifeExpectancy = table.FinalLifeExpectancy;
  p.MortalityTransitionYears = r.MortalityTransitionYears;
  p.ObjectiveType = r.ObjectiveType;
  p.FinalFertility = table.FinalFertility;
  p.TargetGrowthRatePercent = table.TargetGrowthRate;
  p.ObjectiveTransitionYears = r.ObjectiveTransitionYears;
  p.MigrationType = r.MigrationType;
  p.PyramidType = table.PyramidType;
  p.CrisisPercents = table.CrisisPercents;
  if (values.Un != nullptr) {
    const double total = ReferenceTotal(*values.Un);
    p.UnTotal = total;
    // As the screen's UN line: positive when the projection is above.
    p.UnGapPercent = (r.Total - total) / total * 100;
  }
  if (p.CrisisPercents) {
    const LanguageTexts::WorkbookTexts& t = session.Words.Workbook;
    const std::array<double, 3>& shares = *p.CrisisPercents;
    projection.Facts.push_back(Fact(Text(t.CrisisLabel) + FormatInteger(p.Year),
                                    Percent(shares[0]) + " ; " + Percent(shares[1]) + " ; " +
                                        Percent(shares[2]) + Text(t.CrisisParts)));
  }
  projection.Periods.push_back(p);
}

void SaveSessionWorkbook(Session& session) {
  if (!session.Options.XlsxPath) return;
  SaveWorkbook(session.Out.Book, (session.Folder / *session.Options.XlsxPath).string());
}

}  // namespace pop
