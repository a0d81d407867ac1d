// The two programs' profiles: their texts, cells, colours, layouts and
// behaviours.

#include "common/cp437.h"
#include "main/profile.h"
#include "main/session.h"
#include "main/texts.h"

// Every field of every table is given below: one left out is an error.
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace pop {

namespace {

Prompt At(int column, int row, std::string_view utf8) {
  return Prompt{.Column = column, .Row = row, .Text = Cp437(utf8)};
}

MenuTitle Placed(const PlacedText& text) {
  return MenuTitle{.Column = text.Column, .Text = Cp437(text.Text)};
}

// The menus' titles and fixed labels of a program in a language.
CountryMenuLabels MenuLabels(const LanguageTexts& w, const ProgramTexts& p,
                             std::size_t fillerLength) {
  return CountryMenuLabels{
      .Title = Placed(w.Menus.PlacesTitle),
      .Subtitle = Placed(w.Menus.PlacesSubtitle),
      .America = Cp437(p.Menu.America),
      .Special = Cp437(p.Menu.Special),
      .MenuEnd = Cp437(w.Menus.MenuEnd),
      .SingleColumnEnd = Cp437(w.Menus.SingleColumnEnd),
      .DoubleColumnEnd = Cp437(w.Menus.DoubleColumnEnd),
      .FillerLength = fillerLength,
      .Order = w.Countries,
  };
}

template <std::size_t N>
std::array<std::string, N> Cp437All(const std::array<std::string_view, N>& utf8) {
  std::array<std::string, N> texts;
  for (std::size_t i = 0; i < N; ++i) texts[i] = Cp437(utf8[i]);
  return texts;
}

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// The same for both programs (popgraph asks for no printout).
PrintFailureTable PrintFailureOf(const LanguageTexts& w) {
  const LanguageTexts::PrintFailureTexts& t = w.PrintFailure;
  return PrintFailureTable{
      .Column = 1,
      .Row = 1,
      .NothingPrinted = Cp437(t.NothingPrinted),
      .NoCommand = Cp437(t.NoCommand),
      .Failed = Cp437(t.Failed),
      .ExitCode = Cp437(t.ExitCode),
      .Signal = Cp437(t.Signal),
      .NoAnswer = Cp437(t.NoAnswer),
      .Seconds = Cp437(t.Seconds),
      .ResultsKept = Cp437(t.ResultsKept),
  };
}

ProgramProfile MakePopgraph(const LanguageTexts& w) {
  const ProgramTexts& p = w.Popgraph;
  return ProgramProfile{
      .Mode = pc::GraphicsMode::Vga640x480,
      .Title =
          {
              .Foreground = 14,
              .Background = 10,
              .Subtitle = Cp437(p.Title.Subtitle),
              .Description = Cp437All(p.Title.Description),
          },
      .Menu = MenuLabels(w, p, 24),
      .Scenario =
          {
              .ShowsSituationTitles = true,
              .NameRow = 3,
              .FertilityLabel = Cp437(p.Scenario.FertilityLabel),
              .LifeExpectancyLabel = Cp437(p.Scenario.LifeExpectancyLabel),
              .LowerStarRow = 8,
              .Previews = {At(1, 11, p.Scenario.Previews[0]), At(1, 13, p.Scenario.Previews[1]),
                           At(1, 17, p.Scenario.Previews[2]), At(1, 21, p.Scenario.Previews[3])},
              .Duration = At(1, 11, p.Scenario.Duration),
              .Mortality = At(1, 13, p.Scenario.Mortality),
              .FinalLife = At(3, 14, p.Scenario.FinalLife),
              .MortalityYears = At(3, 15, p.Scenario.MortalityYears),
              .Objective = At(1, 17, p.Scenario.Objective),
              .FinalFertility = At(3, 18, p.Scenario.FinalFertility),
              .TargetGrowth = At(3, 18, p.Scenario.TargetGrowth),
              .ObjectiveYears = At(3, 19, p.Scenario.ObjectiveYears),
              .Pyramid = At(1, 21, p.Scenario.Pyramid),
              .UnMortalityPreview = At(1, 13, p.Scenario.UnMortalityPreview),
              .UnObjectivePreview = At(1, 17, p.Scenario.UnObjectivePreview),
              .MigrationPreview = At(1, 20, p.Scenario.MigrationPreview),
              .UnMortality = At(1, 13, p.Scenario.UnMortality),
              .UnObjective = At(1, 17, p.Scenario.UnObjective),
              .Migration = At(1, 20, p.Scenario.Migration),
              .EmptyReal = EmptyAnswer::TakesTheDefault,
              .AsksConfirmation = true,
          },
      .Run =
          {
              .MiddleColour = 9,
              .OtherColour = 14,
              .PanelForeground = 15,
              .YearForeground = 15,
              .RunWindowRight = 60,
              .RunWindowBottom = 12,
              .LineRight = 60,
              .InterruptText = Cp437(p.Run.Interrupt),
              .InterruptColumn = 5,
              .CountryLabel = Cp437(p.Run.CountryLabel),
              .PyramidLine = PyramidNameLine::CountryLine,
              .PyramidLabel = Cp437(p.Run.PyramidLabel),
              .ObjectiveLabel = Cp437(p.Run.ObjectiveLabel),
              .FertilityObjective = Cp437(p.Run.FertilityObjective),
              .GrowthObjective = Cp437(p.Run.GrowthObjective),
              .MortalityLabel = Cp437(p.Run.MortalityLabel),
              .VariableMortality = Cp437(p.Run.VariableMortality),
              .ConstantMortality = Cp437(p.Run.ConstantMortality),
              .ShowsMortalityDetails = true,
              .BlanksRow6 = true,
              .YearHasOwnWindow = false,
              .YearWindowTop = 1,
              .YearWindowBottom = 12,
              .YearRow = 7,
              .YearLabel = Cp437(p.Run.YearLabel),
              .PopulationLabel = Cp437(p.Run.PopulationLabel),
              .PopulationDivisor = 1000,
              .PopulationWidth = 10,
              .PopulationDecimals = 3,
              .PanelRow = 8,
              .GrowthLabel = Cp437(p.Run.GrowthLabel),
              .LifeLabel = Cp437(p.Run.LifeLabel),
              .SnrLabel = Cp437(p.Run.SnrLabel),
              .GapAfterGrowth = Blanks(9),
              .GapAfterLife = Blanks(11),
              .Under20Label = Cp437(p.Run.Under20Label),
              .Over65Label = Cp437(p.Run.Over65Label),
              .TgfLabel = Cp437(p.Run.TgfLabel),
              .GapAfterUnder20 = Blanks(10),
              .GapAfterOver65 = Blanks(10),
              .UnFertilityObjective = Cp437(p.Run.UnFertilityObjective),
              .UnMortality = Cp437(p.Run.UnMortality),
              .MigrationRow = 6,
              .MigrationPopulationLabel = Cp437(p.Run.MigrationPopulationLabel),
              .UnMigration = Cp437(p.Run.UnMigration),
              .NoMigration = Cp437(p.Run.NoMigration),
          },
      .Pyramid =
          {
              .MaleInner = 234,
              .FemaleInner = 246,
              .BaseY = 478,
              .RowHeight = 16,
              .BarsClamped = true,
              .MaleLimit = 3,
              .FemaleLimit = 477,
              .LeftEraseYoung = 4,
              .LeftEraseOld = 40,
              .RightEraseYoung = 476,
              .RightEraseOld = 440,
              .YoungMenWidth = 600,
              .MiddleMenWidth = 432,
              .Frame = {.Left = 1, .Top = 151, .Right = 479, .Bottom = 479},
              .FrameLineWidth = 3,
              .Title = Cp437(p.PyramidTitle),
              .TitleAt = {.X = 180, .Y = 158},
              .MenBox = {.X = 16, .Y = 169},
              .WomenBox = {.X = 443, .Y = 169},
              .MenLetter = w.Chart.MenLetter,
              .WomenLetter = w.Chart.WomenLetter,
              .RedrawsFrameAfterBars = false,
              .FrameColour = 15,
          },
      .Pause =
          {
              .Blanking = InterruptLineBlanking::BeforeTheKey,
              .WindowBottom = 12,
              .BlankWidth = 60,
              .Continue = At(10, 1, p.Pause.Continue),
              .Overlay = At(5, 1, p.Pause.Overlay),
              .ScreenCopy = At(1, 1, p.Pause.ScreenCopy),
              .Modify = At(5, 1, p.Pause.Modify),
              .End = At(10, 1, p.Pause.End),
              .AsksScreenCopy = false,
              .MenuRows = 9,
              .CrisisPrompts = Cp437All(p.Pause.CrisisPrompts),
              .CrisisEmpty = EmptyAnswer::TakesTheDefault,
              .BlanksAfterCrisisAcceptance = true,
              .PyramidFieldColumn = 1,
              .PyramidErrorColumn = ErrorMarkColumn,
          },
      .End =
          {
              .WindowBottom = 12,
              .BlankWidth = 60,
              .Overlay = At(5, 1, p.End.Overlay),
              .MoreDuration = At(5, 1, p.End.MoreDuration),
              .MoreDurationValue = At(5, 1, p.End.MoreDurationValue),
              .Print = At(1, 1, p.End.Print),
              .Another = At(5, 1, p.End.Another),
              .AfterRun = AfterRunQuestion::SpeedChange,
              .PrintFailure = PrintFailureOf(w),
          },
      .Loop =
          {
              .ChoosesGraphs = true,
              .ClearsBeforeScenario = true,
              .PlotsEvolutionGraphs = true,
              .WaitsAfterEachPeriod = true,
              .CountsProjections = true,
          },
      .Report =
          {
              .TopLine = std::string(78, '-'),
              .CountryLabel = Cp437(p.Report.CountryLabel),
              .OptionsLabel = Cp437(w.Report.OptionsLabel),
              .FertilityObjective = Cp437(w.Report.FertilityObjective),
              .GrowthObjective = Cp437(w.Report.GrowthObjective),
              .ConstantAfter = Cp437(w.Report.ConstantAfter),
              .ObjectiveYearsWord = Cp437(p.Report.ObjectiveYearsWord),
              .MortalityIndent = 11,
              .MortalityLabel = Cp437(w.Report.MortalityLabel),
              .VariableMortality = Cp437(w.Report.VariableMortality),
              .ConstantMortality = Cp437(w.Report.ConstantMortality),
              .MortalityYearsWord = Cp437(p.Report.MortalityYearsWord),
              .UnFertility = Cp437(w.Report.UnFertility),
              .UnMortality = Cp437(w.Report.UnMortality),
              .UnAssumptionsLabel = Cp437(w.Report.UnAssumptionsLabel),
              .UnFertilityName = Cp437(w.Report.UnFertilityName),
              .UnMortalityName = Cp437(w.Report.UnMortalityName),
              .UnMigrationName = Cp437(w.Report.UnMigrationName),
              .UnHeldBefore = Cp437(w.Report.UnHeldBefore),
              .UnHeldAfter = Cp437(w.Report.UnHeldAfter),
              .LinesBeforePeriod = {""},
              .PeriodRuleLength = 40,
              .ColumnHeading = Cp437(p.Report.ColumnHeading),
              .LastAgeLabel = Cp437(p.Report.LastAgeLabel),
              .PadsOneDigitAgeLabels = true,
              .TotalLabel = Cp437(p.Report.TotalLabel),
              .TotalGap = 9,
              .PeriodLabel = Cp437(w.Report.PeriodLabel),
              .PopulationLabel = Cp437(p.Report.PopulationLabel),
              .Under20Label = Cp437(w.Report.Under20Label),
              .Over65Label = Cp437(w.Report.Over65Label),
              .MaleLifeLabel = Cp437(w.Report.MaleLifeLabel),
              .FemaleLifeLabel = Cp437(w.Report.FemaleLifeLabel),
              .DeathRateLabel = Cp437(p.Report.DeathRateLabel),
              .BirthRateLabel = Cp437(p.Report.BirthRateLabel),
              .GrowthRateLabel = Cp437(p.Report.GrowthRateLabel),
              .GeneralFertilityLabel = Cp437(p.Report.GeneralFertilityLabel),
              .GrowthRateWidth = 4,
              .GrowthRateDecimals = 2,
              .MigrantsLabel = Cp437(p.Report.MigrantsLabel),
              .MigrationRateLabel = Cp437(p.Report.MigrationRateLabel),
              .FertilitySumLabel = Cp437(w.Report.FertilitySumLabel),
              .FileUse = ReportFileUse::KeptOpenDuringRun,
          },
      .Reference =
          {
              .OutlineColour = 12,  // LightRed: nothing else on the chart is drawn in it
              .Trace = OutlineTrace::Solid,
              .LineRow = 2,
              .LineColour = 12,
              .YearLabel = Cp437(p.Reference.YearLabel),
              .TotalLabel = Cp437(p.Reference.TotalLabel),
              .TotalDivisor = 1000,
              .TotalWidth = 10,
              .TotalDecimals = 3,
              .Unit = Cp437(p.Reference.Unit),
              .GapLabel = Cp437(p.Reference.GapLabel),
              .GapDecimals = 2,
              .CurveColour = 12,
              .HelpLook = p.Reference.HelpLook,
              .HelpGraph = p.Reference.HelpGraph,
              .HeldLabel = Cp437(p.Reference.HeldLabel),
              .HeldEnd = Cp437(p.Reference.HeldEnd),
          },
      .FileErrors = w.FileErrors,
      .HelpSummary = p.HelpSummary,
  };
}

ProgramProfile MakePopprint(const LanguageTexts& w) {
  const ProgramTexts& p = w.Popprint;
  return ProgramProfile{
      .Mode = pc::GraphicsMode::Cga320x200,
      .Title =
          {
              .Foreground = 10,
              .Background = 9,
              .Subtitle = Cp437(p.Title.Subtitle),
              .Description = Cp437All(p.Title.Description),
          },
      .Menu = MenuLabels(w, p, 20),
      .Scenario =
          {
              .ShowsSituationTitles = false,
              .NameRow = 2,
              .FertilityLabel = Cp437(p.Scenario.FertilityLabel),
              .LifeExpectancyLabel = Cp437(p.Scenario.LifeExpectancyLabel),
              .LowerStarRow = 9,
              .Previews = {At(1, 11, p.Scenario.Previews[0]), At(1, 14, p.Scenario.Previews[1]),
                           At(1, 19, p.Scenario.Previews[2]), At(1, 24, p.Scenario.Previews[3])},
              .Duration = At(1, 11, p.Scenario.Duration),
              .Mortality = At(1, 14, p.Scenario.Mortality),
              .FinalLife = At(3, 15, p.Scenario.FinalLife),
              .MortalityYears = At(3, 16, p.Scenario.MortalityYears),
              .Objective = At(1, 19, p.Scenario.Objective),
              .FinalFertility = At(3, 20, p.Scenario.FinalFertility),
              .TargetGrowth = At(3, 20, p.Scenario.TargetGrowth),
              .ObjectiveYears = At(3, 21, p.Scenario.ObjectiveYears),
              .Pyramid = At(1, 24, p.Scenario.Pyramid),
              .UnMortalityPreview = At(1, 14, p.Scenario.UnMortalityPreview),
              .UnObjectivePreview = At(1, 19, p.Scenario.UnObjectivePreview),
              .MigrationPreview = At(1, 22, p.Scenario.MigrationPreview),
              .UnMortality = At(1, 14, p.Scenario.UnMortality),
              .UnObjective = At(1, 19, p.Scenario.UnObjective),
              .Migration = At(1, 22, p.Scenario.Migration),
              .EmptyReal = EmptyAnswer::IsRefused,
              .AsksConfirmation = false,
          },
      .Run =
          {
              .MiddleColour = 1,
              .OtherColour = 14,
              .PanelForeground = 10,
              .YearForeground = 10,
              .RunWindowRight = 80,
              .RunWindowBottom = 6,
              .LineRight = 40,
              .InterruptText = Cp437(p.Run.Interrupt),
              .InterruptColumn = 1,
              .CountryLabel = Cp437(p.Run.CountryLabel),
              .PyramidLine = PyramidNameLine::MortalityLine,
              .PyramidLabel = Cp437(p.Run.PyramidLabel),
              .ObjectiveLabel = Cp437(p.Run.ObjectiveLabel),
              .FertilityObjective = Cp437(p.Run.FertilityObjective),
              .GrowthObjective = Cp437(p.Run.GrowthObjective),
              .MortalityLabel = Cp437(p.Run.MortalityLabel),
              .VariableMortality = Cp437(p.Run.VariableMortality),
              .ConstantMortality = Cp437(p.Run.ConstantMortality),
              .ShowsMortalityDetails = false,
              .BlanksRow6 = false,
              .YearHasOwnWindow = true,
              .YearWindowTop = 23,
              .YearWindowBottom = 25,
              .YearRow = 1,
              .YearLabel = Cp437(p.Run.YearLabel),
              .PopulationLabel = Cp437(p.Run.PopulationLabel),
              .PopulationDivisor = 1,
              .PopulationWidth = 8,
              .PopulationDecimals = 0,
              .PanelRow = 2,
              .GrowthLabel = Cp437(p.Run.GrowthLabel),
              .LifeLabel = Cp437(p.Run.LifeLabel),
              .SnrLabel = Cp437(p.Run.SnrLabel),
              .GapAfterGrowth = Blanks(2),
              .GapAfterLife = Blanks(2),
              .Under20Label = Cp437(p.Run.Under20Label),
              .Over65Label = Cp437(p.Run.Over65Label),
              .TgfLabel = Cp437(p.Run.TgfLabel),
              .GapAfterUnder20 = Blanks(2),
              .GapAfterOver65 = Blanks(2),
              .UnFertilityObjective = Cp437(p.Run.UnFertilityObjective),
              .UnMortality = Cp437(p.Run.UnMortality),
              // Rows 6 and 22 cross the chart's frame: the migrations end the
              // year line instead.
              .MigrationRow = 0,
              .MigrationPopulationLabel = Cp437(p.Run.MigrationPopulationLabel),
              .UnMigration = Cp437(p.Run.UnMigration),
              .NoMigration = Cp437(p.Run.NoMigration),
          },
      .Pyramid =
          {
              .MaleInner = 150,
              .FemaleInner = 162,
              .BaseY = 172,
              .RowHeight = 7,
              .BarsClamped = false,
              .MaleLimit = 0,
              .FemaleLimit = 0,
              .LeftEraseYoung = 4,
              .LeftEraseOld = 31,
              .RightEraseYoung = 315,
              .RightEraseOld = 289,
              .YoungMenWidth = 400,
              .MiddleMenWidth = 288,
              .Frame = {.Left = 3, .Top = 45, .Right = 316, .Bottom = 172},
              .FrameLineWidth = 1,
              .Title = Cp437(p.PyramidTitle),
              .TitleAt = {.X = 0, .Y = 0},
              .MenBox = {.X = 10, .Y = 50},
              .WomenBox = {.X = 290, .Y = 50},
              .MenLetter = w.Chart.MenLetter,
              .WomenLetter = w.Chart.WomenLetter,
              .RedrawsFrameAfterBars = true,
              .FrameColour = 15,
          },
      .Pause =
          {
              .Blanking = InterruptLineBlanking::AfterTheKey,
              .WindowBottom = 6,
              .BlankWidth = 80,
              .Continue = At(10, 1, p.Pause.Continue),
              .Overlay = At(1, 1, p.Pause.Overlay),
              .ScreenCopy = At(10, 1, p.Pause.ScreenCopy),
              .Modify = At(1, 1, p.Pause.Modify),
              .End = At(10, 1, p.Pause.End),
              .AsksScreenCopy = true,
              .MenuRows = 5,
              .CrisisPrompts = Cp437All(p.Pause.CrisisPrompts),
              .CrisisEmpty = EmptyAnswer::ReadsAsZero,
              .BlanksAfterCrisisAcceptance = false,
              .PyramidFieldColumn = ErrorMarkColumn,
              .PyramidErrorColumn = 1,
          },
      .End =
          {
              .WindowBottom = 5,
              .BlankWidth = 80,
              .Overlay = At(1, 1, p.End.Overlay),
              .MoreDuration = At(5, 1, p.End.MoreDuration),
              .MoreDurationValue = At(5, 1, p.End.MoreDurationValue),
              .Print = At(5, 1, p.End.Print),
              .Another = At(5, 1, p.End.Another),
              .AfterRun = AfterRunQuestion::PrintReport,
              .PrintFailure = PrintFailureOf(w),
          },
      .Loop =
          {
              .ChoosesGraphs = false,
              .ClearsBeforeScenario = false,
              .PlotsEvolutionGraphs = false,
              .WaitsAfterEachPeriod = false,
              .CountsProjections = false,
          },
      .Report =
          {
              .TopLine = "",
              .CountryLabel = Cp437(p.Report.CountryLabel),
              .OptionsLabel = Cp437(w.Report.OptionsLabel),
              .FertilityObjective = Cp437(w.Report.FertilityObjective),
              .GrowthObjective = Cp437(w.Report.GrowthObjective),
              .ConstantAfter = Cp437(w.Report.ConstantAfter),
              .ObjectiveYearsWord = Cp437(p.Report.ObjectiveYearsWord),
              .MortalityIndent = 10,
              .MortalityLabel = Cp437(w.Report.MortalityLabel),
              .VariableMortality = Cp437(w.Report.VariableMortality),
              .ConstantMortality = Cp437(w.Report.ConstantMortality),
              .MortalityYearsWord = Cp437(p.Report.MortalityYearsWord),
              .UnFertility = Cp437(w.Report.UnFertility),
              .UnMortality = Cp437(w.Report.UnMortality),
              .UnAssumptionsLabel = Cp437(w.Report.UnAssumptionsLabel),
              .UnFertilityName = Cp437(w.Report.UnFertilityName),
              .UnMortalityName = Cp437(w.Report.UnMortalityName),
              .UnMigrationName = Cp437(w.Report.UnMigrationName),
              .UnHeldBefore = Cp437(w.Report.UnHeldBefore),
              .UnHeldAfter = Cp437(w.Report.UnHeldAfter),
              .LinesBeforePeriod = {std::string(80, '-'), "", ""},
              .PeriodRuleLength = 28,
              .ColumnHeading = Cp437(p.Report.ColumnHeading),
              .LastAgeLabel = Cp437(p.Report.LastAgeLabel),
              .PadsOneDigitAgeLabels = false,
              .TotalLabel = Cp437(p.Report.TotalLabel),
              .TotalGap = 10,
              .PeriodLabel = Cp437(w.Report.PeriodLabel),
              .PopulationLabel = Cp437(p.Report.PopulationLabel),
              .Under20Label = Cp437(w.Report.Under20Label),
              .Over65Label = Cp437(w.Report.Over65Label),
              .MaleLifeLabel = Cp437(w.Report.MaleLifeLabel),
              .FemaleLifeLabel = Cp437(w.Report.FemaleLifeLabel),
              .DeathRateLabel = Cp437(p.Report.DeathRateLabel),
              .BirthRateLabel = Cp437(p.Report.BirthRateLabel),
              .GrowthRateLabel = Cp437(p.Report.GrowthRateLabel),
              .GeneralFertilityLabel = Cp437(p.Report.GeneralFertilityLabel),
              .GrowthRateWidth = 3,
              .GrowthRateDecimals = 1,
              .MigrantsLabel = Cp437(p.Report.MigrantsLabel),
              .MigrationRateLabel = Cp437(p.Report.MigrationRateLabel),
              .FertilitySumLabel = Cp437(w.Report.FertilitySumLabel),
              .FileUse = ReportFileUse::RewrittenEachBlock,
          },
      // Four colours: the UN outline is told apart by its dotted trace, in the
      // frame's colour, which neither the bars nor the initial outline use.
      .Reference =
          {
              .OutlineColour = 15,
              .Trace = OutlineTrace::Dotted,
              .LineRow = 2,
              .LineColour = 15,
              .YearLabel = Cp437(p.Reference.YearLabel),
              .TotalLabel = Cp437(p.Reference.TotalLabel),
              .TotalDivisor = 1,
              .TotalWidth = 8,
              .TotalDecimals = 0,
              .Unit = Cp437(p.Reference.Unit),
              .GapLabel = Cp437(p.Reference.GapLabel),
              .GapDecimals = 1,
              .CurveColour = 15,
              .HelpLook = p.Reference.HelpLook,
              .HelpGraph = p.Reference.HelpGraph,
              .HeldLabel = Cp437(p.Reference.HeldLabel),
              .HeldEnd = Cp437(p.Reference.HeldEnd),
          },
      .FileErrors = w.FileErrors,
      .HelpSummary = p.HelpSummary,
  };
}

}  // namespace

const ProgramProfile& ProfileOf(Program program, Language language) {
  static const ProgramProfile frenchPopgraph = MakePopgraph(TextsOf(Language::French));
  static const ProgramProfile frenchPopprint = MakePopprint(TextsOf(Language::French));
  static const ProgramProfile englishPopgraph = MakePopgraph(TextsOf(Language::English));
  static const ProgramProfile englishPopprint = MakePopprint(TextsOf(Language::English));
  const bool english = language == Language::English;
  switch (program) {
    case Program::Popgraph:
      return english ? englishPopgraph : frenchPopgraph;
    case Program::Popprint:
      return english ? englishPopprint : frenchPopprint;
  }
  return frenchPopgraph;
}

}  // namespace pop
