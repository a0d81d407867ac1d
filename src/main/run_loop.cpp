// The run: period after period the header, the bars, the indicator panel,
// the pause check, the report block and the five-year step; popgraph then
// plots its three graphs and waits.

#include <algorithm>
#include <string_view>

#include "charts/pyramid.h"
#include "common/cp437.h"
#include "common/number_format.h"
#include "main/session.h"
#include "main/workbook_run.h"

namespace pop {

namespace {

// Ends a header or panel line that is rewritten every period: blanks the rest
// of its row up to the table's right column in the current colours, so that
// nothing of a longer line of the previous period remains, then leaves the
// cursor where the line itself left it (or at the next row after a line end).
void FinishLine(Session& session, int row, bool lineEnd) {
  pc::Machine& m = session.Screen.Machine;
  const int column = pc::CursorColumn(m);
  const int screenColumn = m.Text.WindowLeft + column - 1;
  if (pc::CursorRow(m) == row) {
    static constexpr std::string_view kBlanks =
        "                                                                                ";
    for (int c = screenColumn; c <= session.Profile.Run.LineRight;) {
      const int count =
          std::min(session.Profile.Run.LineRight - c + 1, static_cast<int>(kBlanks.size()));
      pc::WriteText(m, kBlanks.substr(0, static_cast<std::size_t>(count)));
      c += count;
    }
    if (lineEnd) {
      pc::GotoCell(m, 1, row + 1);
    } else {
      pc::GotoCell(m, column, row);
    }
  } else if (lineEnd) {
    WriteLineEnd(session.Screen.Kit);
  }
}

void WriteLine(Session& session, int row, const std::string& text, bool lineEnd) {
  GotoCell(session.Screen.Kit, 1, row);
  WriteText(session.Screen.Kit, text);
  FinishLine(session, row, lineEnd);
}

std::string PyramidName(const Session& session, PyramidScale type) {
  const LanguageTexts::RunTexts& words = session.Words.Run;
  return std::string(type == PyramidScale::Real ? words.RealPyramid : words.ProportionalPyramid);
}

}  // namespace

namespace {

// Rows 3 to 5 of the header: the entry and its base year, the objective and
// the mortality, the pyramid's kind on the first or the last.
void WriteScenarioLines(Session& session) {
  const RunScreenTable& t = session.Profile.Run;
  const ProgramTexts::RunTexts& runWords = session.ProgramWords.Run;
  const Scenario& plan = session.Run.Plan;
  std::string& line = session.Screen.Header.Line;

  const std::string& name = session.Run.Names[session.Run.CountryCode];
  line = runWords.CountryLabel;
  if (name.size() > 1) line.append(std::string_view(name).substr(1, 25));
  line += " (";
  AppendInteger(line, session.Run.Data.StartYear);
  line += ")";
  if (t.PyramidLine == PyramidNameLine::CountryLine) {
    line += runWords.PyramidLabel;
    line += PyramidName(session, plan.PyramidType);
  }
  WriteLine(session, 3, line, true);

  const LanguageTexts::RunTexts& words = session.Words.Run;
  const bool fertility = plan.ObjectiveType == Objective::Fertility;
  line = runWords.ObjectiveLabel;
  if (plan.ObjectiveType == Objective::Un) {
    line += runWords.UnFertilityObjective;
  } else {
    line += fertility ? runWords.FertilityObjective : runWords.GrowthObjective;
    AppendReal(line, fertility ? plan.FinalFertility : plan.TargetGrowthRatePercent, 4, 2);
    line += words.In;
    AppendInteger(line, plan.ObjectiveTransitionYears);
    line += words.Years;
  }
  WriteLine(session, 4, line, true);

  line = runWords.MortalityLabel;
  if (plan.MortalityType == Mortality::Un) {
    line += runWords.UnMortality;
  } else if (plan.MortalityType == Mortality::Variable) {
    line += runWords.VariableMortality;
    if (t.ShowsMortalityDetails) {
      AppendReal(line, plan.FinalLifeExpectancy, 4, 2);
      line += words.In;
      AppendInteger(line, plan.MortalityTransitionYears);
      line += words.YearsAtEnd;
    }
  } else {
    line += runWords.ConstantMortality;
  }
  if (t.PyramidLine == PyramidNameLine::MortalityLine) {
    line += runWords.PyramidLabel;
    line += PyramidName(session, plan.PyramidType);
  }
  WriteLine(session, 5, line, true);
}

// With any of the UN's assumptions: the UN's migrations with the net rate of
// the step that produced the period shown, or none.
std::string MigrationText(const Session& session) {
  const ProgramTexts::RunTexts& runWords = session.ProgramWords.Run;
  if (session.Run.Plan.MigrationType != Migration::Un) return std::string(runWords.NoMigration);
  // The period's own indicators, as the panel computes them after the header.
  Indicators values = session.Run.Values;
  ComputeIndicators(session.Run.State, values);
  return runWords.UnMigration + FormatReal(values.NetMigrationRate, 4, 1);
}

// Past the UN's last period the step holds that period's assumptions: the
// text that says so in the UN line, or an empty one.
std::string HeldAssumptionsLine(const Session& session) {
  const int held = HeldUnAssumptionsYear(session.Run);
  if (held == 0) return "";
  const ProgramTexts::ReferenceTexts& unWords = session.ProgramWords.Reference;
  return unWords.HeldLabel + FormatInteger(held) + "-" + FormatInteger(held + 5) + unWords.HeldEnd;
}

}  // namespace

void WriteHeader(Session& session) {
  const RunScreenTable& t = session.Profile.Run;
  const ProgramTexts::RunTexts& runWords = session.ProgramWords.Run;
  Kit& kit = session.Screen.Kit;
  const PopulationState& state = session.Run.State;
  pc::SetWindow(session.Screen.Machine, 1, 1, t.RunWindowRight, t.RunWindowBottom);
  WriteAt(kit, t.InterruptColumn, 1, runWords.Interrupt);
  PushColours(kit, 10, 0, false);

  WriteScenarioLines(session);

  const bool un = UsesUnAssumptions(session.Run.Plan);
  if (un && t.MigrationRow != 0) {
    WriteLine(session, t.MigrationRow, MigrationText(session), true);
  } else if (t.BlanksRow6) {
    WriteLine(session, 6, std::string(10, ' '), true);
  }

  if (session.Options.Onu) {
    const ReferenceTable& r = session.Profile.Reference;
    PopColours(kit, false);
    PushColours(kit, r.LineColour, 0, false);
    std::string reference = ReferenceLine(session);
    if (reference.empty()) reference = HeldAssumptionsLine(session);
    // Cut at the window's right column rather than wrap onto the header.
    WriteLine(session, r.LineRow, reference.substr(0, static_cast<std::size_t>(t.LineRight)),
              false);
  }

  PopColours(kit, false);
  PushColours(kit, t.YearForeground, 0, false);
  if (t.YearHasOwnWindow) {
    pc::SetWindow(session.Screen.Machine, 1, t.YearWindowTop, t.RunWindowRight, t.YearWindowBottom);
  }
  std::string& line = session.Screen.Header.Line;
  line = runWords.YearLabel;
  AppendInteger(line, session.Run.Data.StartYear + state.Elapsed);
  const bool migrationsOnYearLine = un && t.MigrationRow == 0;
  if (migrationsOnYearLine) {
    line += runWords.MigrationPopulationLabel;
  } else {
    line += "    ";
    line += runWords.PopulationLabel;
  }
  AppendReal(line, state.Total / t.PopulationDivisor, t.PopulationWidth, t.PopulationDecimals);
  if (migrationsOnYearLine) {
    line += ' ';
    line += MigrationText(session);
  }
  WriteLine(session, t.YearRow, line, true);
  PopColours(kit, false);
}

void UpdateIndicators(Session& session, std::uint8_t foreground, std::uint8_t background) {
  const RunScreenTable& t = session.Profile.Run;
  const ProgramTexts::RunTexts& runWords = session.ProgramWords.Run;
  const PopulationState& state = session.Run.State;
  Indicators& values = session.Run.Values;
  ComputeIndicators(state, values);
  PushColours(session.Screen.Kit, foreground, background, false);
  std::string& line = session.Screen.Header.Line;
  line = runWords.GrowthLabel;
  AppendReal(line, state.GrowthRate * 100, 4, 2);
  line += t.GapAfterGrowth;
  line += runWords.LifeLabel;
  AppendReal(line, state.LifeExpectancy, 4, 1);
  line += t.GapAfterLife;
  line += runWords.SnrLabel;
  AppendReal(line, state.Fertility, 4, 2);
  WriteLine(session, t.PanelRow, line, false);
  line = runWords.Under20Label;
  AppendReal(line, values.Under20Share * 100, 4, 1);
  line += t.GapAfterUnder20;
  line += runWords.Over65Label;
  AppendReal(line, values.Over65Share * 100, 4, 1);
  line += t.GapAfterOver65;
  line += runWords.TgfLabel;
  AppendReal(line, values.GeneralFertilityRate, 4, 1);
  WriteLine(session, t.PanelRow + 1, line, false);
  PopColours(session.Screen.Kit, false);
}

int HeldUnAssumptionsYear(const RunState& run) {
  // The step that led to the period held the UN's last period when the period
  // starts more than five years after that period's start.
  const int row = run.State.UnAssumptionsYear;
  const int year = run.Data.StartYear + run.State.Elapsed;
  return row != 0 && year > row + 5 ? row : 0;
}

const ReferencePyramid* ReferenceFor(const Session& session, int year) {
  if (!session.Options.Onu) return nullptr;
  return FindReferencePyramid(session.Un.References, session.Run.CountryCode, year);
}

std::string ReferenceLine(const Session& session) {
  const ReferenceTable& r = session.Profile.Reference;
  const ProgramTexts::ReferenceTexts& unWords = session.ProgramWords.Reference;
  const int year = session.Run.Data.StartYear + session.Run.State.Elapsed;
  const ReferencePyramid* un = ReferenceFor(session, year);
  if (un == nullptr) return "";
  const double total = ReferenceTotal(*un);
  // The projection against the UN: positive when the projection is above.
  const double gap = (session.Run.State.Total - total) / total * 100;
  std::string gapText = FormatReal(gap, 1, r.GapDecimals);
  if (gapText[0] != '-') gapText = "+" + gapText;
  // The line fits in the row with its " %": a gap too wide for it takes the
  // total's padding, then the blanks before the gap's label, then the total
  // itself (never cut into digits that would read as another number).
  const std::size_t room = static_cast<std::size_t>(session.Profile.Run.LineRight);
  const auto head = [&](int width) {
    return unWords.YearLabel + FormatInteger(year) + unWords.TotalLabel +
           FormatReal(total / r.TotalDivisor, width, r.TotalDecimals) + unWords.Unit;
  };
  std::string line = head(r.TotalWidth) + unWords.GapLabel + gapText + " %";
  if (line.size() <= room) return line;
  std::string tail = unWords.GapLabel + gapText + " %";
  std::string start = head(1);
  if (start.size() + tail.size() > room) {
    tail = " " + tail.substr(std::min(tail.find_first_not_of(' '), tail.size()));
  }
  if (start.size() + tail.size() > room) start = unWords.YearLabel + FormatInteger(year);
  return start + tail;
}

PeriodValues CurrentPeriodValues(const Session& session) {
  const PopulationState& state = session.Run.State;
  const Scenario& plan = session.Run.Plan;
  PeriodValues values;
  ReportValues& r = values.Report;
  r.CountryName = session.Run.Names[session.Run.CountryCode];
  r.MortalityType = session.Run.Plan.MortalityType;
  r.ObjectiveType = session.Run.Plan.ObjectiveType;
  r.StartYear = session.Run.Data.StartYear;
  r.MortalityTransitionYears = session.Run.Plan.MortalityTransitionYears;
  r.ObjectiveTransitionYears = session.Run.Plan.ObjectiveTransitionYears;
  r.Elapsed = state.Elapsed;
  r.FemaleLifeExpectancy0 = session.Run.Data.FemaleLifeExpectancy0;
  r.MaleLifeExpectancy0 = session.Run.Data.MaleLifeExpectancy0;
  r.Under20Share = session.Run.Values.Under20Share;
  r.Over65Share = session.Run.Values.Over65Share;
  r.Fertility = state.Fertility;
  r.Total = state.Total;
  r.GrowthRate = state.GrowthRate;
  r.GeneralFertilityRate = session.Run.Values.GeneralFertilityRate;
  r.BirthRate = session.Run.Values.BirthRate;
  r.DeathRate = session.Run.Values.DeathRate;
  r.Female = state.Current.Female;
  r.Male = state.Current.Male;
  r.MigrationType = session.Run.Plan.MigrationType;
  r.Migrants = state.Migrants;
  r.NetMigrationRate = session.Run.Values.NetMigrationRate;
  r.HeldUnAssumptionsYear = HeldUnAssumptionsYear(session.Run);
  values.Un = ReferenceFor(session, session.Run.Data.StartYear + state.Elapsed);
  PeriodTableValues& v = values.Table;
  v.Projection = session.Run.ProjectionNumber;
  v.CountryCode = session.Run.CountryCode;
  v.Duration = plan.DurationYears;
  v.FinalLifeExpectancy = plan.FinalLifeExpectancy;
  v.FinalFertility = plan.FinalFertility;
  v.TargetGrowthRate = plan.TargetGrowthRatePercent;
  v.PyramidType = plan.PyramidType;
  v.LifeExpectancy = session.Run.State.LifeExpectancy;
  v.CrisisPercents = session.Run.CrisisPercents;
  if (values.Un != nullptr) {
    v.ReferenceFemale = values.Un->Female;
    v.ReferenceMale = values.Un->Male;
  }
  return values;
}

Next RunPeriod(Session& session) {
  const RunScreenTable& t = session.Profile.Run;
  PopulationState& state = session.Run.State;
  WriteHeader(session);
  const PyramidBars bars{.Male = state.Current.Male,
                         .Female = state.Current.Female,
                         .ChartScale = session.Run.ChartScale,
                         .Total = state.Total,
                         .InitialTotal = state.InitialTotal,
                         .PyramidType = session.Run.Plan.PyramidType,
                         .MiddleColour = t.MiddleColour,
                         .OtherColour = t.OtherColour,
                         .EraseColour = 0};
  DrawPyramidBars(session.Screen.Machine, session.Profile.Pyramid, bars, session.Screen.Bars);
  if (const ReferencePyramid* un =
          ReferenceFor(session, session.Run.Data.StartYear + state.Elapsed)) {
    const ReferenceTable& r = session.Profile.Reference;
    DrawReferenceOutline(session.Screen.Machine, session.Profile.Pyramid,
                         ReferenceOutline{.Female = un->Female,
                                          .Male = un->Male,
                                          .ChartScale = session.Run.ChartScale,
                                          .InitialTotal = state.InitialTotal,
                                          .ReferenceTotal = ReferenceTotal(*un),
                                          .PyramidType = session.Run.Plan.PyramidType,
                                          .Colour = r.OutlineColour,
                                          .Trace = r.Trace});
  }
  UpdateIndicators(session, t.PanelForeground, 0);
  // An end at the pause leaves the period out of the report and the tables.
  if (PauseCheck(session) == Next::End) return Next::End;
  const PeriodValues values = CurrentPeriodValues(session);
  WriteReportBlock(session.Profile.Report, session.Out.Report, values.Report);
  if (session.Options.CsvPath)
    WritePeriodTableRows(session.Out.Periods, values.Report, values.Table);
  AddWorkbookPeriod(session, values);
  session.Run.CrisisPercents.reset();  // the next period's pause may type another
  pc::ReportBlockWritten(session.Screen.Machine, session.Out.Report.Path);
  // The UN's assumptions of the five years that start at the year shown (held
  // past the file's last period), for the parts of the scenario that take them.
  const UnAssumptions* un = UsesUnAssumptions(session.Run.Plan)
                                ? FindUnAssumptions(session.Un.Assumptions, session.Run.CountryCode,
                                                    session.Run.Data.StartYear + state.Elapsed)
                                : nullptr;
  ProjectStep(state, session.Run.Plan, session.DataFolder, un);
  return Next::Go;
}

bool RunGoesOn(const Session& session) {
  const std::int16_t elapsed = session.Run.State.Elapsed;
  return elapsed <= session.Run.Plan.DurationYears && elapsed <= INT16_MAX - 5;
}

void PlotGraphs(Session& session) {
  const PopulationState& state = session.Run.State;
  if (state.Elapsed == 5) session.Graphs.Curves.Over65Reference = session.Run.Values.Over65Share;
  for (int s = 1; s <= 3; ++s) {
    const GraphVariable variable = session.Graphs.Choice.Variable[s];
    double value = 0;
    switch (variable) {
      case GraphVariable::LifeExpectancy:
        value = state.LifeExpectancy;
        break;
      case GraphVariable::Fertility:
        value = state.Fertility;
        break;
      case GraphVariable::GrowthRate:
        value = state.GrowthRate;
        break;
      case GraphVariable::TotalPopulation:
        value = state.Total;
        break;
      case GraphVariable::Over65Share:
        value = session.Run.Values.Over65Share;
        break;
    }
    PlotEvolution(session.Screen.Machine, session.Graphs.Curves, s, variable, value,
                  session.Run.Plan.DurationYears);
    if (variable == GraphVariable::TotalPopulation && session.Options.Onu) {
      // From the UN total of the period just shown to that of the next.
      std::optional<double> from, to;
      const int year = session.Run.Data.StartYear + state.Elapsed;
      if (const ReferencePyramid* un = ReferenceFor(session, year - 5)) {
        from = ReferenceTotal(*un);
      }
      if (const ReferencePyramid* un = ReferenceFor(session, year)) to = ReferenceTotal(*un);
      PlotReferenceTotal(session.Screen.Machine, session.Graphs.Curves, s, from, to,
                         session.Run.Plan.DurationYears, session.Profile.Reference.CurveColour);
    }
  }
}

Next RunProjection(Session& session) {
  const RunLoopTable& t = session.Profile.Loop;
  while (RunGoesOn(session)) {
    if (RunPeriod(session) == Next::End) return Next::End;
    if (t.PlotsEvolutionGraphs) PlotGraphs(session);
    if (t.WaitsAfterEachPeriod &&
        pc::Delay(session.Screen.Machine, session.Run.AnimationDelayMs) == Next::End) {
      return Next::End;
    }
  }
  SaveSessionWorkbook(session);
  return Next::Go;
}

}  // namespace pop
