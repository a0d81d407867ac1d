// The run: period after period the header, the bars, the indicator panel,
// the pause check, the report block and the five-year step; popgraph then
// plots its three graphs and waits.

#include "charts/pyramid.h"
#include "common/cp437.h"
#include "common/number_format.h"
#include "main/session.h"

namespace pop {

namespace {

// Ends a header or panel line that is rewritten every period: blanks the rest
// of its row up to the table's right column in the current colours, so that
// nothing of a longer line of the previous period remains, then leaves the
// cursor where the line itself left it (or at the next row after a line end).
void FinishLine(Session& session, int row, bool lineEnd) {
  pc::Machine& m = session.Machine;
  const int column = pc::CursorColumn(m);
  const int screenColumn = m.Text.WindowLeft + column - 1;
  if (pc::CursorRow(m) == row) {
    for (int c = screenColumn; c <= session.Profile.Run.LineRight; ++c) pc::WriteChar(m, ' ');
    if (lineEnd) {
      pc::GotoCell(m, 1, row + 1);
    } else {
      pc::GotoCell(m, column, row);
    }
  } else if (lineEnd) {
    WriteLineEnd(session.Screen);
  }
}

void WriteLine(Session& session, int row, const std::string& text, bool lineEnd) {
  GotoCell(session.Screen, 1, row);
  WriteText(session.Screen, text);
  FinishLine(session, row, lineEnd);
}

std::string PyramidName(const Session& session, PyramidScale type) {
  const LanguageTexts::RunTexts& words = session.Words.Run;
  return Cp437(type == PyramidScale::Real ? words.RealPyramid : words.ProportionalPyramid);
}

}  // namespace

void WriteHeader(Session& session) {
  const RunScreenTable& t = session.Profile.Run;
  Kit& kit = session.Screen;
  const Scenario& plan = session.Plan;
  const PopulationState& state = session.State;
  pc::SetWindow(session.Machine, 1, 1, t.RunWindowRight, t.RunWindowBottom);
  WriteAt(kit, t.InterruptColumn, 1, t.InterruptText);
  PushColours(kit, 10, 0, false);

  const std::string& name = session.Names[session.CountryCode];
  std::string line = t.CountryLabel + (name.size() > 1 ? name.substr(1, 25) : std::string()) +
                     " (" + FormatInteger(session.Data.StartYear) + ")";
  if (t.PyramidLine == PyramidNameLine::CountryLine) {
    line += t.PyramidLabel + PyramidName(session, plan.PyramidType);
  }
  WriteLine(session, 3, line, true);

  const LanguageTexts::RunTexts& words = session.Words.Run;
  const bool fertility = plan.ObjectiveType == Objective::Fertility;
  line = t.ObjectiveLabel + (fertility ? t.FertilityObjective : t.GrowthObjective) +
         FormatReal(fertility ? plan.FinalFertility : plan.TargetGrowthRatePercent, 4, 2) +
         Cp437(words.In) + FormatInteger(plan.ObjectiveTransitionYears) + Cp437(words.Years);
  WriteLine(session, 4, line, true);

  line = t.MortalityLabel;
  if (plan.MortalityType == Mortality::Variable) {
    line += t.VariableMortality;
    if (t.ShowsMortalityDetails) {
      line += FormatReal(plan.FinalLifeExpectancy, 4, 2) + Cp437(words.In) +
              FormatInteger(plan.MortalityTransitionYears) + Cp437(words.YearsAtEnd);
    }
  } else {
    line += t.ConstantMortality;
  }
  if (t.PyramidLine == PyramidNameLine::MortalityLine) {
    line += t.PyramidLabel + PyramidName(session, plan.PyramidType);
  }
  WriteLine(session, 5, line, true);

  if (t.BlanksRow6) WriteLine(session, 6, std::string(10, ' '), true);

  if (session.Options.Onu) {
    const ReferenceTable& r = session.Profile.Reference;
    PopColours(kit, false);
    PushColours(kit, r.LineColour, 0, false);
    // Cut at the window's right column rather than wrap onto the header.
    WriteLine(session, r.LineRow,
              ReferenceLine(session).substr(0, static_cast<std::size_t>(t.LineRight)), false);
  }

  PopColours(kit, false);
  PushColours(kit, t.YearForeground, 0, false);
  if (t.YearHasOwnWindow) {
    pc::SetWindow(session.Machine, 1, t.YearWindowTop, t.RunWindowRight, t.YearWindowBottom);
  }
  line = t.YearLabel + FormatInteger(session.Data.StartYear + state.Elapsed) + "    " +
         t.PopulationLabel +
         FormatReal(state.Total / t.PopulationDivisor, t.PopulationWidth, t.PopulationDecimals);
  WriteLine(session, t.YearRow, line, true);
  PopColours(kit, false);
}

void UpdateIndicators(Session& session, std::uint8_t foreground, std::uint8_t background) {
  const RunScreenTable& t = session.Profile.Run;
  const PopulationState& state = session.State;
  Indicators& values = session.Values;
  ComputeIndicators(state, values);
  PushColours(session.Screen, foreground, background, false);
  WriteLine(session, t.PanelRow,
            t.GrowthLabel + FormatReal(state.GrowthRate * 100, 4, 2) + t.GapAfterGrowth +
                t.LifeLabel + FormatReal(state.LifeExpectancy, 4, 1) + t.GapAfterLife + t.SnrLabel +
                FormatReal(state.Fertility, 4, 2),
            false);
  WriteLine(session, t.PanelRow + 1,
            t.Under20Label + FormatReal(values.Under20Share * 100, 4, 1) + t.GapAfterUnder20 +
                t.Over65Label + FormatReal(values.Over65Share * 100, 4, 1) + t.GapAfterOver65 +
                t.TgfLabel + FormatReal(values.GeneralFertilityRate, 4, 1),
            false);
  PopColours(session.Screen, false);
}

const ReferencePyramid* ReferenceFor(const Session& session, int year) {
  if (!session.Options.Onu) return nullptr;
  return FindReferencePyramid(session.References, session.CountryCode, year);
}

std::string ReferenceLine(const Session& session) {
  const ReferenceTable& r = session.Profile.Reference;
  const int year = session.Data.StartYear + session.State.Elapsed;
  const ReferencePyramid* un = ReferenceFor(session, year);
  if (un == nullptr) return "";
  const double total = ReferenceTotal(*un);
  // The projection against the UN: positive when the projection is above.
  const double gap = (session.State.Total - total) / total * 100;
  std::string gapText = FormatReal(gap, 1, r.GapDecimals);
  if (gapText[0] != '-') gapText = "+" + gapText;
  return r.YearLabel + FormatInteger(year) + r.TotalLabel +
         FormatReal(total / r.TotalDivisor, r.TotalWidth, r.TotalDecimals) + r.Unit + r.GapLabel +
         gapText + " %";
}

ReportValues CurrentReportValues(const Session& session) {
  const PopulationState& state = session.State;
  ReportValues r;
  r.CountryName = session.Names[session.CountryCode];
  r.MortalityType = session.Plan.MortalityType;
  r.ObjectiveType = session.Plan.ObjectiveType;
  r.StartYear = session.Data.StartYear;
  r.MortalityTransitionYears = session.Plan.MortalityTransitionYears;
  r.ObjectiveTransitionYears = session.Plan.ObjectiveTransitionYears;
  r.Elapsed = state.Elapsed;
  r.FemaleLifeExpectancy0 = session.Data.FemaleLifeExpectancy0;
  r.MaleLifeExpectancy0 = session.Data.MaleLifeExpectancy0;
  r.Under20Share = session.Values.Under20Share;
  r.Over65Share = session.Values.Over65Share;
  r.Fertility = state.Fertility;
  r.Total = state.Total;
  r.GrowthRate = state.GrowthRate;
  r.GeneralFertilityRate = session.Values.GeneralFertilityRate;
  r.BirthRate = session.Values.BirthRate;
  r.DeathRate = session.Values.DeathRate;
  r.Female = state.Current.Female;
  r.Male = state.Current.Male;
  return r;
}

PeriodTableValues CurrentTableValues(const Session& session) {
  const Scenario& plan = session.Plan;
  PeriodTableValues v;
  v.Projection = session.ProjectionNumber;
  v.CountryCode = session.CountryCode;
  v.Duration = plan.DurationYears;
  v.FinalLifeExpectancy = plan.FinalLifeExpectancy;
  v.FinalFertility = plan.FinalFertility;
  v.TargetGrowthRate = plan.TargetGrowthRatePercent;
  v.PyramidType = plan.PyramidType;
  if (const ReferencePyramid* un =
          ReferenceFor(session, session.Data.StartYear + session.State.Elapsed)) {
    v.ReferenceFemale = un->Female;
    v.ReferenceMale = un->Male;
  }
  return v;
}

void RunPeriod(Session& session) {
  const RunScreenTable& t = session.Profile.Run;
  PopulationState& state = session.State;
  WriteHeader(session);
  const PyramidBars bars{.Male = state.Current.Male,
                         .Female = state.Current.Female,
                         .ChartScale = session.ChartScale,
                         .Total = state.Total,
                         .InitialTotal = state.InitialTotal,
                         .PyramidType = session.Plan.PyramidType,
                         .MiddleColour = t.MiddleColour,
                         .OtherColour = t.OtherColour,
                         .EraseColour = 0};
  for (int g = 1; g <= AgeGroupCount; ++g) {
    DrawAgeGroupBars(session.Machine, session.Profile.Pyramid, bars, g);
  }
  if (const ReferencePyramid* un = ReferenceFor(session, session.Data.StartYear + state.Elapsed)) {
    const ReferenceTable& r = session.Profile.Reference;
    DrawReferenceOutline(session.Machine, session.Profile.Pyramid,
                         ReferenceOutline{.Female = un->Female,
                                          .Male = un->Male,
                                          .ChartScale = session.ChartScale,
                                          .InitialTotal = state.InitialTotal,
                                          .ReferenceTotal = ReferenceTotal(*un),
                                          .PyramidType = session.Plan.PyramidType,
                                          .Colour = r.OutlineColour,
                                          .Trace = r.Trace});
  }
  UpdateIndicators(session, t.PanelForeground, 0);
  PauseCheck(session);
  const ReportValues report = CurrentReportValues(session);
  WriteReportBlock(session.Profile.Report, session.Report, report);
  if (session.Options.CsvPath) {
    WritePeriodTableRows(session.Periods, report, CurrentTableValues(session));
  }
  pc::ReportBlockWritten(session.Machine, session.Report.Path);
  ProjectStep(state, session.Plan, session.Folder);
}

bool RunGoesOn(const Session& session) {
  const std::int16_t elapsed = session.State.Elapsed;
  return elapsed <= session.Plan.DurationYears && elapsed <= INT16_MAX - 5;
}

void PlotGraphs(Session& session) {
  const PopulationState& state = session.State;
  if (state.Elapsed == 5) session.Curves.Over65Reference = session.Values.Over65Share;
  for (int s = 1; s <= 3; ++s) {
    const GraphVariable variable = session.Graphs.Variable[s];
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
        value = session.Values.Over65Share;
        break;
    }
    PlotEvolution(session.Machine, session.Curves, s, variable, value, session.Plan.DurationYears);
    if (variable == GraphVariable::TotalPopulation && session.Options.Onu) {
      // From the UN total of the period just shown to that of the next.
      std::optional<double> from, to;
      const int year = session.Data.StartYear + state.Elapsed;
      if (const ReferencePyramid* un = ReferenceFor(session, year - 5)) {
        from = ReferenceTotal(*un);
      }
      if (const ReferencePyramid* un = ReferenceFor(session, year)) to = ReferenceTotal(*un);
      PlotReferenceTotal(session.Machine, session.Curves, s, from, to, session.Plan.DurationYears,
                         session.Profile.Reference.CurveColour);
    }
  }
}

void RunProjection(Session& session) {
  const RunLoopTable& t = session.Profile.Loop;
  while (RunGoesOn(session)) {
    RunPeriod(session);
    if (t.PlotsEvolutionGraphs) PlotGraphs(session);
    if (t.WaitsAfterEachPeriod) pc::Delay(session.Machine, session.AnimationDelayMs);
  }
}

}  // namespace pop
