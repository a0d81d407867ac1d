// The two programs' profiles: their texts, cells, colours, layouts and
// behaviours.

#include <new>

#include "main/profile.h"
#include "main/session.h"
#include "main/texts.h"

// Every field of every table is given below: one left out is an error.
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace pop {

namespace {

// A profile is one aggregate of many texts, each on a string of its own. No
// initializer of that aggregate may throw: an exception part way through a
// nested aggregate's initializers makes GCC 12 destroy the members already
// made a second time. So every text below is made by a function that does not
// throw: when memory runs out it gives an empty text and notes it here, and
// the profile, once whole, is given up with std::bad_alloc (Built).
thread_local bool textMissing = false;

template <typename Make>
auto OrEmpty(const Make& make) noexcept -> decltype(make()) {
  try {
    return make();
  } catch (const std::bad_alloc&) {
    textMissing = true;
    return {};
  }
}

// A text of the language's table (code page 437 already) on a string of its own.
std::string Text(std::string_view cp437) noexcept {
  return OrEmpty([cp437] { return std::string(cp437); });
}

std::string Repeated(char c, int count) noexcept {
  return OrEmpty([c, count] { return std::string(static_cast<std::size_t>(count), c); });
}

std::vector<std::string> Lines(std::initializer_list<std::string> lines) noexcept {
  return OrEmpty([lines] { return std::vector<std::string>(lines); });
}

Prompt At(int column, int row, std::string_view cp437) noexcept {
  return Prompt{.Column = column, .Row = row, .Text = Text(cp437)};
}

MenuTitle Placed(const PlacedText& text) noexcept {
  return MenuTitle{.Column = text.Column, .Text = Text(text.Text)};
}

// The menus' titles and fixed labels of a program in a language.
CountryMenuLabels MenuLabels(const LanguageTexts& w, const ProgramTexts& p,
                             std::size_t fillerLength) noexcept {
  return CountryMenuLabels{
      .Title = Placed(w.Menus.PlacesTitle),
      .Subtitle = Placed(w.Menus.PlacesSubtitle),
      .America = Text(p.Menu.America),
      .Special = Text(p.Menu.Special),
      .MenuEnd = Text(w.Menus.MenuEnd),
      .SingleColumnEnd = Text(w.Menus.SingleColumnEnd),
      .DoubleColumnEnd = Text(w.Menus.DoubleColumnEnd),
      .FillerLength = fillerLength,
      .Order = w.Countries,
  };
}

template <std::size_t N>
std::array<std::string, N> TextAll(const std::array<ScreenText, N>& cp437) noexcept {
  std::array<std::string, N> texts;
  for (std::size_t i = 0; i < N; ++i) texts[i] = Text(cp437[i]);
  return texts;
}

std::string Blanks(int count) noexcept {
  return Repeated(' ', count);
}

// The same for both programs (popgraph asks for no printout).
PrintFailureTable PrintFailureOf(const LanguageTexts& w) noexcept {
  const LanguageTexts::PrintFailureTexts& t = w.PrintFailure;
  return PrintFailureTable{
      .Column = 1,
      .Row = 1,
      .NothingPrinted = Text(t.NothingPrinted),
      .NoCommand = Text(t.NoCommand),
      .Failed = Text(t.Failed),
      .ExitCode = Text(t.ExitCode),
      .Signal = Text(t.Signal),
      .NoAnswer = Text(t.NoAnswer),
      .Seconds = Text(t.Seconds),
      .ResultsKept = Text(t.ResultsKept),
  };
}

ProgramProfile MakePopgraph(const LanguageTexts& w) noexcept {
  const ProgramTexts& p = w.Popgraph;
  return ProgramProfile{
      .Mode = pc::GraphicsMode::Vga640x480,
      .Title =
          {
              .Foreground = 14,
              .Background = 10,
              .Subtitle = Text(p.Title.Subtitle),
              .Description = TextAll(p.Title.Description),
          },
      .Menu = MenuLabels(w, p, 24),
      .Scenario =
          {
              .ShowsSituationTitles = true,
              .NameRow = 3,
              .FertilityLabel = Text(p.Scenario.FertilityLabel),
              .LifeExpectancyLabel = Text(p.Scenario.LifeExpectancyLabel),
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
              .InterruptText = Text(p.Run.Interrupt),
              .InterruptColumn = 5,
              .CountryLabel = Text(p.Run.CountryLabel),
              .PyramidLine = PyramidNameLine::CountryLine,
              .PyramidLabel = Text(p.Run.PyramidLabel),
              .ObjectiveLabel = Text(p.Run.ObjectiveLabel),
              .FertilityObjective = Text(p.Run.FertilityObjective),
              .GrowthObjective = Text(p.Run.GrowthObjective),
              .MortalityLabel = Text(p.Run.MortalityLabel),
              .VariableMortality = Text(p.Run.VariableMortality),
              .ConstantMortality = Text(p.Run.ConstantMortality),
              .ShowsMortalityDetails = true,
              .BlanksRow6 = true,
              .YearHasOwnWindow = false,
              .YearWindowTop = 1,
              .YearWindowBottom = 12,
              .YearRow = 7,
              .YearLabel = Text(p.Run.YearLabel),
              .PopulationLabel = Text(p.Run.PopulationLabel),
              .PopulationDivisor = 1000,
              .PopulationWidth = 10,
              .PopulationDecimals = 3,
              .PanelRow = 8,
              .GrowthLabel = Text(p.Run.GrowthLabel),
              .LifeLabel = Text(p.Run.LifeLabel),
              .SnrLabel = Text(p.Run.SnrLabel),
              .GapAfterGrowth = Blanks(9),
              .GapAfterLife = Blanks(11),
              .Under20Label = Text(p.Run.Under20Label),
              .Over65Label = Text(p.Run.Over65Label),
              .TgfLabel = Text(p.Run.TgfLabel),
              .GapAfterUnder20 = Blanks(10),
              .GapAfterOver65 = Blanks(10),
              .UnFertilityObjective = Text(p.Run.UnFertilityObjective),
              .UnMortality = Text(p.Run.UnMortality),
              .MigrationRow = 6,
              .MigrationPopulationLabel = Text(p.Run.MigrationPopulationLabel),
              .UnMigration = Text(p.Run.UnMigration),
              .NoMigration = Text(p.Run.NoMigration),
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
              .Title = Text(p.PyramidTitle),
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
              .CrisisPrompts = TextAll(p.Pause.CrisisPrompts),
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
              .TopLine = Repeated('-', 78),
              .CountryLabel = Text(p.Report.CountryLabel),
              .OptionsLabel = Text(w.Report.OptionsLabel),
              .FertilityObjective = Text(w.Report.FertilityObjective),
              .GrowthObjective = Text(w.Report.GrowthObjective),
              .ConstantAfter = Text(w.Report.ConstantAfter),
              .ObjectiveYearsWord = Text(p.Report.ObjectiveYearsWord),
              .MortalityIndent = 11,
              .MortalityLabel = Text(w.Report.MortalityLabel),
              .VariableMortality = Text(w.Report.VariableMortality),
              .ConstantMortality = Text(w.Report.ConstantMortality),
              .MortalityYearsWord = Text(p.Report.MortalityYearsWord),
              .UnFertility = Text(w.Report.UnFertility),
              .UnMortality = Text(w.Report.UnMortality),
              .UnAssumptionsLabel = Text(w.Report.UnAssumptionsLabel),
              .UnFertilityName = Text(w.Report.UnFertilityName),
              .UnMortalityName = Text(w.Report.UnMortalityName),
              .UnMigrationName = Text(w.Report.UnMigrationName),
              .UnHeldBefore = Text(w.Report.UnHeldBefore),
              .UnHeldAfter = Text(w.Report.UnHeldAfter),
              .LinesBeforePeriod = Lines({""}),
              .PeriodRuleLength = 40,
              .ColumnHeading = Text(p.Report.ColumnHeading),
              .LastAgeLabel = Text(p.Report.LastAgeLabel),
              .PadsOneDigitAgeLabels = true,
              .TotalLabel = Text(p.Report.TotalLabel),
              .TotalGap = 9,
              .PeriodLabel = Text(w.Report.PeriodLabel),
              .PopulationLabel = Text(p.Report.PopulationLabel),
              .Under20Label = Text(w.Report.Under20Label),
              .Over65Label = Text(w.Report.Over65Label),
              .MaleLifeLabel = Text(w.Report.MaleLifeLabel),
              .FemaleLifeLabel = Text(w.Report.FemaleLifeLabel),
              .DeathRateLabel = Text(p.Report.DeathRateLabel),
              .BirthRateLabel = Text(p.Report.BirthRateLabel),
              .GrowthRateLabel = Text(p.Report.GrowthRateLabel),
              .GeneralFertilityLabel = Text(p.Report.GeneralFertilityLabel),
              .GrowthRateWidth = 4,
              .GrowthRateDecimals = 2,
              .MigrantsLabel = Text(p.Report.MigrantsLabel),
              .MigrationRateLabel = Text(p.Report.MigrationRateLabel),
              .FertilitySumLabel = Text(w.Report.FertilitySumLabel),
              .FileUse = ReportFileUse::KeptOpenDuringRun,
          },
      .Reference =
          {
              .OutlineColour = 12,  // LightRed: nothing else on the chart is drawn in it
              .Trace = OutlineTrace::Solid,
              .LineRow = 2,
              .LineColour = 12,
              .YearLabel = Text(p.Reference.YearLabel),
              .TotalLabel = Text(p.Reference.TotalLabel),
              .TotalDivisor = 1000,
              .TotalWidth = 10,
              .TotalDecimals = 3,
              .Unit = Text(p.Reference.Unit),
              .GapLabel = Text(p.Reference.GapLabel),
              .GapDecimals = 2,
              .CurveColour = 12,
              .HelpLook = p.Reference.HelpLook,
              .HelpGraph = p.Reference.HelpGraph,
              .HeldLabel = Text(p.Reference.HeldLabel),
              .HeldEnd = Text(p.Reference.HeldEnd),
          },
      .FileErrors = w.FileErrors,
      .HelpSummary = p.HelpSummary,
  };
}

ProgramProfile MakePopprint(const LanguageTexts& w) noexcept {
  const ProgramTexts& p = w.Popprint;
  return ProgramProfile{
      .Mode = pc::GraphicsMode::Cga320x200,
      .Title =
          {
              .Foreground = 10,
              .Background = 9,
              .Subtitle = Text(p.Title.Subtitle),
              .Description = TextAll(p.Title.Description),
          },
      .Menu = MenuLabels(w, p, 20),
      .Scenario =
          {
              .ShowsSituationTitles = false,
              .NameRow = 2,
              .FertilityLabel = Text(p.Scenario.FertilityLabel),
              .LifeExpectancyLabel = Text(p.Scenario.LifeExpectancyLabel),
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
              .InterruptText = Text(p.Run.Interrupt),
              .InterruptColumn = 1,
              .CountryLabel = Text(p.Run.CountryLabel),
              .PyramidLine = PyramidNameLine::MortalityLine,
              .PyramidLabel = Text(p.Run.PyramidLabel),
              .ObjectiveLabel = Text(p.Run.ObjectiveLabel),
              .FertilityObjective = Text(p.Run.FertilityObjective),
              .GrowthObjective = Text(p.Run.GrowthObjective),
              .MortalityLabel = Text(p.Run.MortalityLabel),
              .VariableMortality = Text(p.Run.VariableMortality),
              .ConstantMortality = Text(p.Run.ConstantMortality),
              .ShowsMortalityDetails = false,
              .BlanksRow6 = false,
              .YearHasOwnWindow = true,
              .YearWindowTop = 23,
              .YearWindowBottom = 25,
              .YearRow = 1,
              .YearLabel = Text(p.Run.YearLabel),
              .PopulationLabel = Text(p.Run.PopulationLabel),
              .PopulationDivisor = 1,
              .PopulationWidth = 8,
              .PopulationDecimals = 0,
              .PanelRow = 2,
              .GrowthLabel = Text(p.Run.GrowthLabel),
              .LifeLabel = Text(p.Run.LifeLabel),
              .SnrLabel = Text(p.Run.SnrLabel),
              .GapAfterGrowth = Blanks(2),
              .GapAfterLife = Blanks(2),
              .Under20Label = Text(p.Run.Under20Label),
              .Over65Label = Text(p.Run.Over65Label),
              .TgfLabel = Text(p.Run.TgfLabel),
              .GapAfterUnder20 = Blanks(2),
              .GapAfterOver65 = Blanks(2),
              .UnFertilityObjective = Text(p.Run.UnFertilityObjective),
              .UnMortality = Text(p.Run.UnMortality),
              // Rows 6 and 22 cross the chart's frame: the migrations end the
              // year line instead.
              .MigrationRow = 0,
              .MigrationPopulationLabel = Text(p.Run.MigrationPopulationLabel),
              .UnMigration = Text(p.Run.UnMigration),
              .NoMigration = Text(p.Run.NoMigration),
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
              .Title = Text(p.PyramidTitle),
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
              .CrisisPrompts = TextAll(p.Pause.CrisisPrompts),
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
              .CountryLabel = Text(p.Report.CountryLabel),
              .OptionsLabel = Text(w.Report.OptionsLabel),
              .FertilityObjective = Text(w.Report.FertilityObjective),
              .GrowthObjective = Text(w.Report.GrowthObjective),
              .ConstantAfter = Text(w.Report.ConstantAfter),
              .ObjectiveYearsWord = Text(p.Report.ObjectiveYearsWord),
              .MortalityIndent = 10,
              .MortalityLabel = Text(w.Report.MortalityLabel),
              .VariableMortality = Text(w.Report.VariableMortality),
              .ConstantMortality = Text(w.Report.ConstantMortality),
              .MortalityYearsWord = Text(p.Report.MortalityYearsWord),
              .UnFertility = Text(w.Report.UnFertility),
              .UnMortality = Text(w.Report.UnMortality),
              .UnAssumptionsLabel = Text(w.Report.UnAssumptionsLabel),
              .UnFertilityName = Text(w.Report.UnFertilityName),
              .UnMortalityName = Text(w.Report.UnMortalityName),
              .UnMigrationName = Text(w.Report.UnMigrationName),
              .UnHeldBefore = Text(w.Report.UnHeldBefore),
              .UnHeldAfter = Text(w.Report.UnHeldAfter),
              .LinesBeforePeriod = Lines({Repeated('-', 80), "", ""}),
              .PeriodRuleLength = 28,
              .ColumnHeading = Text(p.Report.ColumnHeading),
              .LastAgeLabel = Text(p.Report.LastAgeLabel),
              .PadsOneDigitAgeLabels = false,
              .TotalLabel = Text(p.Report.TotalLabel),
              .TotalGap = 10,
              .PeriodLabel = Text(w.Report.PeriodLabel),
              .PopulationLabel = Text(p.Report.PopulationLabel),
              .Under20Label = Text(w.Report.Under20Label),
              .Over65Label = Text(w.Report.Over65Label),
              .MaleLifeLabel = Text(w.Report.MaleLifeLabel),
              .FemaleLifeLabel = Text(w.Report.FemaleLifeLabel),
              .DeathRateLabel = Text(p.Report.DeathRateLabel),
              .BirthRateLabel = Text(p.Report.BirthRateLabel),
              .GrowthRateLabel = Text(p.Report.GrowthRateLabel),
              .GeneralFertilityLabel = Text(p.Report.GeneralFertilityLabel),
              .GrowthRateWidth = 3,
              .GrowthRateDecimals = 1,
              .MigrantsLabel = Text(p.Report.MigrantsLabel),
              .MigrationRateLabel = Text(p.Report.MigrationRateLabel),
              .FertilitySumLabel = Text(w.Report.FertilitySumLabel),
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
              .YearLabel = Text(p.Reference.YearLabel),
              .TotalLabel = Text(p.Reference.TotalLabel),
              .TotalDivisor = 1,
              .TotalWidth = 8,
              .TotalDecimals = 0,
              .Unit = Text(p.Reference.Unit),
              .GapLabel = Text(p.Reference.GapLabel),
              .GapDecimals = 1,
              .CurveColour = 15,
              .HelpLook = p.Reference.HelpLook,
              .HelpGraph = p.Reference.HelpGraph,
              .HeldLabel = Text(p.Reference.HeldLabel),
              .HeldEnd = Text(p.Reference.HeldEnd),
          },
      .FileErrors = w.FileErrors,
      .HelpSummary = p.HelpSummary,
  };
}

// A program's profile in a language, made whole; std::bad_alloc when one of
// its texts could not be made.
ProgramProfile Built(Program program, Language language) {
  textMissing = false;
  const LanguageTexts& w = TextsOf(language);
  ProgramProfile profile = program == Program::Popgraph ? MakePopgraph(w) : MakePopprint(w);
  if (textMissing) throw std::bad_alloc();
  return profile;
}

}  // namespace

const ProgramProfile& ProfileOf(Program program, Language language) {
  static const ProgramProfile frenchPopgraph = Built(Program::Popgraph, Language::French);
  static const ProgramProfile frenchPopprint = Built(Program::Popprint, Language::French);
  static const ProgramProfile englishPopgraph = Built(Program::Popgraph, Language::English);
  static const ProgramProfile englishPopprint = Built(Program::Popprint, Language::English);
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
