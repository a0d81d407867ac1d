// The two programs' profiles: their cells, colours, layouts and behaviours,
// one table of data per program, made into a profile in a language by one
// function that adds the words of the lower libraries' records.

#include <new>
#include <utility>

#include "main/profile.h"
#include "main/session.h"
#include "main/texts.h"

// Every field of every table is given below: one left out is an error.
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace pop {

namespace {

// The report's layout but its words.
struct ReportShape {
  int TopRuleLength;  // the block's first line: a rule of this length (0: an empty line)
  int MortalityIndent;
  int RuleBeforePeriod;        // a rule of this length after the options (0: none)
  int BlankLinesBeforePeriod;  // then so many empty lines
  int PeriodRuleLength;
  bool PadsOneDigitAgeLabels;
  int TotalGap;
  int GrowthRateWidth, GrowthRateDecimals;
  ReportFileUse FileUse;
};

// What differs between the programs, whatever their language.
struct ProgramData {
  pc::GraphicsMode Mode;
  TitleScreenTable Title;
  std::size_t MenuFiller;  // of an even two-column country menu
  ScenarioTable Scenario;
  RunScreenTable Run;
  PyramidGeometry Pyramid;  // its title and letters are the language's
  PauseTable Pause;
  EndTable End;
  RunLoopTable Loop;
  ReportShape Report;
  ReferenceTable Reference;
};

const ProgramData PopgraphData = {
    .Mode = pc::GraphicsMode::Vga640x480,
    .Title = {.Foreground = 14, .Background = 10},
    .MenuFiller = 24,
    .Scenario =
        {
            .ShowsSituationTitles = true,
            .NameRow = 3,
            .LowerStarRow = 8,
            .Previews = {{{1, 11}, {1, 13}, {1, 17}, {1, 21}}},
            .Duration = {1, 11},
            .Mortality = {1, 13},
            .FinalLife = {3, 14},
            .MortalityYears = {3, 15},
            .Objective = {1, 17},
            .FinalFertility = {3, 18},
            .TargetGrowth = {3, 18},
            .ObjectiveYears = {3, 19},
            .Pyramid = {1, 21},
            .UnMortalityPreview = {1, 13},
            .UnObjectivePreview = {1, 17},
            .MigrationPreview = {1, 20},
            .UnMortality = {1, 13},
            .UnObjective = {1, 17},
            .Migration = {1, 20},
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
            .InterruptColumn = 5,
            .PyramidLine = PyramidNameLine::CountryLine,
            .ShowsMortalityDetails = true,
            .BlanksRow6 = true,
            .YearHasOwnWindow = false,
            .YearWindowTop = 1,
            .YearWindowBottom = 12,
            .YearRow = 7,
            .PopulationDivisor = 1000,
            .PopulationWidth = 10,
            .PopulationDecimals = 3,
            .PanelRow = 8,
            .GapAfterGrowth = "         ",
            .GapAfterLife = "           ",
            .GapAfterUnder20 = "          ",
            .GapAfterOver65 = "          ",
            .MigrationRow = 6,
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
            .Title = {},
            .TitleAt = {.X = 180, .Y = 158},
            .MenBox = {.X = 16, .Y = 169},
            .WomenBox = {.X = 443, .Y = 169},
            .MenLetter = 0,
            .WomenLetter = 0,
            .RedrawsFrameAfterBars = false,
            .FrameColour = 15,
        },
    .Pause =
        {
            .Blanking = InterruptLineBlanking::BeforeTheKey,
            .WindowBottom = 12,
            .BlankWidth = 60,
            .Continue = {10, 1},
            .Overlay = {5, 1},
            .ScreenCopy = {1, 1},
            .Modify = {5, 1},
            .End = {10, 1},
            .AsksScreenCopy = false,
            .MenuRows = 9,
            .CrisisEmpty = EmptyAnswer::TakesTheDefault,
            .BlanksAfterCrisisAcceptance = true,
            .PyramidFieldColumn = 1,
            .PyramidErrorColumn = ErrorMarkColumn,
        },
    .End =
        {
            .WindowBottom = 12,
            .BlankWidth = 60,
            .Overlay = {5, 1},
            .MoreDuration = {5, 1},
            .MoreDurationValue = {5, 1},
            .Print = {1, 1},
            .Another = {5, 1},
            .AfterRun = AfterRunQuestion::SpeedChange,
            .PrintFailure = {1, 1},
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
            .TopRuleLength = 78,
            .MortalityIndent = 11,
            .RuleBeforePeriod = 0,
            .BlankLinesBeforePeriod = 1,
            .PeriodRuleLength = 40,
            .PadsOneDigitAgeLabels = true,
            .TotalGap = 9,
            .GrowthRateWidth = 4,
            .GrowthRateDecimals = 2,
            .FileUse = ReportFileUse::KeptOpenDuringRun,
        },
    .Reference =
        {
            .OutlineColour = 12,  // LightRed: nothing else on the chart is drawn in it
            .Trace = OutlineTrace::Solid,
            .LineRow = 2,
            .LineColour = 12,
            .TotalDivisor = 1000,
            .TotalWidth = 10,
            .TotalDecimals = 3,
            .GapDecimals = 2,
            .CurveColour = 12,
        },
};

const ProgramData PopprintData = {
    .Mode = pc::GraphicsMode::Cga320x200,
    .Title = {.Foreground = 10, .Background = 9},
    .MenuFiller = 20,
    .Scenario =
        {
            .ShowsSituationTitles = false,
            .NameRow = 2,
            .LowerStarRow = 9,
            .Previews = {{{1, 11}, {1, 14}, {1, 19}, {1, 24}}},
            .Duration = {1, 11},
            .Mortality = {1, 14},
            .FinalLife = {3, 15},
            .MortalityYears = {3, 16},
            .Objective = {1, 19},
            .FinalFertility = {3, 20},
            .TargetGrowth = {3, 20},
            .ObjectiveYears = {3, 21},
            .Pyramid = {1, 24},
            .UnMortalityPreview = {1, 14},
            .UnObjectivePreview = {1, 19},
            .MigrationPreview = {1, 22},
            .UnMortality = {1, 14},
            .UnObjective = {1, 19},
            .Migration = {1, 22},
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
            .InterruptColumn = 1,
            .PyramidLine = PyramidNameLine::MortalityLine,
            .ShowsMortalityDetails = false,
            .BlanksRow6 = false,
            .YearHasOwnWindow = true,
            .YearWindowTop = 23,
            .YearWindowBottom = 25,
            .YearRow = 1,
            .PopulationDivisor = 1,
            .PopulationWidth = 8,
            .PopulationDecimals = 0,
            .PanelRow = 2,
            .GapAfterGrowth = "  ",
            .GapAfterLife = "  ",
            .GapAfterUnder20 = "  ",
            .GapAfterOver65 = "  ",
            // Rows 6 and 22 cross the chart's frame: the migrations end the
            // year line instead.
            .MigrationRow = 0,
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
            .Title = {},
            .TitleAt = {.X = 0, .Y = 0},
            .MenBox = {.X = 10, .Y = 50},
            .WomenBox = {.X = 290, .Y = 50},
            .MenLetter = 0,
            .WomenLetter = 0,
            .RedrawsFrameAfterBars = true,
            .FrameColour = 15,
        },
    .Pause =
        {
            .Blanking = InterruptLineBlanking::AfterTheKey,
            .WindowBottom = 6,
            .BlankWidth = 80,
            .Continue = {10, 1},
            .Overlay = {1, 1},
            .ScreenCopy = {10, 1},
            .Modify = {1, 1},
            .End = {10, 1},
            .AsksScreenCopy = true,
            .MenuRows = 5,
            .CrisisEmpty = EmptyAnswer::ReadsAsZero,
            .BlanksAfterCrisisAcceptance = false,
            .PyramidFieldColumn = ErrorMarkColumn,
            .PyramidErrorColumn = 1,
        },
    .End =
        {
            .WindowBottom = 5,
            .BlankWidth = 80,
            .Overlay = {1, 1},
            .MoreDuration = {5, 1},
            .MoreDurationValue = {5, 1},
            .Print = {5, 1},
            .Another = {5, 1},
            .AfterRun = AfterRunQuestion::PrintReport,
            .PrintFailure = {1, 1},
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
            .TopRuleLength = 0,
            .MortalityIndent = 10,
            .RuleBeforePeriod = 80,
            .BlankLinesBeforePeriod = 2,
            .PeriodRuleLength = 28,
            .PadsOneDigitAgeLabels = false,
            .TotalGap = 10,
            .GrowthRateWidth = 3,
            .GrowthRateDecimals = 1,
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
            .TotalDivisor = 1,
            .TotalWidth = 8,
            .TotalDecimals = 0,
            .GapDecimals = 1,
            .CurveColour = 15,
        },
};

const ProgramData& DataOf(Program program) {
  return program == Program::Popprint ? PopprintData : PopgraphData;
}

// A profile is one aggregate, and the lower libraries' records in it hold
// their words on strings of their own. No initializer of that aggregate may
// throw: an exception part way through a nested aggregate's initializers
// makes GCC 12 destroy the members already made a second time. So every text
// below is made by a function that does not throw: when memory runs out it
// gives an empty text and notes it here, and the profile, once whole, is
// given up with std::bad_alloc (Built).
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

// The lines between the options and the first period: a rule, if any, then
// empty lines.
std::vector<std::string> LinesBeforePeriod(const ReportShape& shape) noexcept {
  return OrEmpty([&shape] {
    std::vector<std::string> lines;
    if (shape.RuleBeforePeriod > 0)
      lines.emplace_back(static_cast<std::size_t>(shape.RuleBeforePeriod), '-');
    lines.resize(lines.size() + static_cast<std::size_t>(shape.BlankLinesBeforePeriod));
    return lines;
  });
}

MenuTitle Placed(const PlacedText& text) noexcept {
  return MenuTitle{.Column = text.Column, .Text = Text(text.Text)};
}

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

PyramidGeometry PyramidOf(const PyramidGeometry& geometry, const LanguageTexts& w,
                          const ProgramTexts& p) noexcept {
  PyramidGeometry pyramid = geometry;  // its title is empty: nothing to allocate
  pyramid.Title = Text(p.PyramidTitle);
  pyramid.MenLetter = w.Chart.MenLetter;
  pyramid.WomenLetter = w.Chart.WomenLetter;
  return pyramid;
}

ReportLayout ReportOf(const ReportShape& shape, const LanguageTexts& w,
                      const ProgramTexts& p) noexcept {
  return ReportLayout{
      .TopLine = Repeated('-', shape.TopRuleLength),
      .CountryLabel = Text(p.Report.CountryLabel),
      .OptionsLabel = Text(w.Report.OptionsLabel),
      .FertilityObjective = Text(w.Report.FertilityObjective),
      .GrowthObjective = Text(w.Report.GrowthObjective),
      .ConstantAfter = Text(w.Report.ConstantAfter),
      .ObjectiveYearsWord = Text(p.Report.ObjectiveYearsWord),
      .MortalityIndent = shape.MortalityIndent,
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
      .LinesBeforePeriod = LinesBeforePeriod(shape),
      .PeriodRuleLength = shape.PeriodRuleLength,
      .ColumnHeading = Text(p.Report.ColumnHeading),
      .LastAgeLabel = Text(p.Report.LastAgeLabel),
      .PadsOneDigitAgeLabels = shape.PadsOneDigitAgeLabels,
      .TotalLabel = Text(p.Report.TotalLabel),
      .TotalGap = shape.TotalGap,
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
      .GrowthRateWidth = shape.GrowthRateWidth,
      .GrowthRateDecimals = shape.GrowthRateDecimals,
      .MigrantsLabel = Text(p.Report.MigrantsLabel),
      .MigrationRateLabel = Text(p.Report.MigrationRateLabel),
      .FertilitySumLabel = Text(w.Report.FertilitySumLabel),
      .FileUse = shape.FileUse,
  };
}

ProgramProfile Made(const ProgramData& d, const LanguageTexts& w, const ProgramTexts& p) noexcept {
  return ProgramProfile{
      .Mode = d.Mode,
      .Title = d.Title,
      .Menu = MenuLabels(w, p, d.MenuFiller),
      .Scenario = d.Scenario,
      .Run = d.Run,
      .Pyramid = PyramidOf(d.Pyramid, w, p),
      .Pause = d.Pause,
      .End = d.End,
      .Loop = d.Loop,
      .Report = ReportOf(d.Report, w, p),
      .Reference = d.Reference,
  };
}

// A program's profile in a language, made whole; std::bad_alloc when one of
// its texts could not be made.
ProgramProfile Built(Program program, Language language) {
  textMissing = false;
  const LanguageTexts& w = TextsOf(language);
  ProgramProfile profile = Made(DataOf(program), w, ProgramTextsOf(w, program));
  if (textMissing) throw std::bad_alloc();
  return profile;
}

// Each profile is made once, when first asked for.
template <Program P, Language L>
const ProgramProfile& Cached() {
  static const ProgramProfile profile = Built(P, L);
  return profile;
}

using ProfileMaker = const ProgramProfile& (*)();

template <Program P, std::size_t... I>
constexpr std::array<ProfileMaker, LanguageCount> MakersOf(std::index_sequence<I...>) {
  return {&Cached<P, static_cast<Language>(I)>...};
}

constexpr std::array<ProfileMaker, LanguageCount> PopgraphMakers =
    MakersOf<Program::Popgraph>(std::make_index_sequence<LanguageCount>());
constexpr std::array<ProfileMaker, LanguageCount> PopprintMakers =
    MakersOf<Program::Popprint>(std::make_index_sequence<LanguageCount>());

}  // namespace

const ProgramProfile& ProfileOf(Program program, Language language) {
  const auto& makers = program == Program::Popprint ? PopprintMakers : PopgraphMakers;
  return makers[static_cast<std::size_t>(language)]();
}

}  // namespace pop
