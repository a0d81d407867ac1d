#pragma once
// Every word the two programs show or write, one table per language
// (texts_fr.cpp, texts_en.cpp), with a part for each program where their
// words differ; the programs' profiles (profile.h) hold where the words go.
// Each table is constant data, written with designated initializers and
// every field given: a text left out is a compile error (GCC's warning of a
// missing initializer is made an error in those files). The texts of the
// screens and the report are ScreenTexts: written in UTF-8 here, they are
// code page 437 from the compilation on, and no one converts them again; the
// texts of the terminal, the window's title, the workbook and the file
// errors (shown on standard error too, with the file's name) stay UTF-8
// (std::string_view).
//
// A text stands where its French one stands, in the same cells: one that
// would be longer than the French is shortened, never moved.

#include <array>
#include <string_view>

#include "common/cp437.h"
#include "common/language.h"
#include "common/program.h"
#include "data/catalogue.h"
#include "data/reference.h"

namespace pop {

// A text that begins at a column of its row.
struct PlacedText {
  int Column;
  ScreenText Text;
};

// The letters a user types (upper case; either case is typed).
struct AnswerLetters {
  char Yes, No;
  char Constant, Variable;       // the mortality
  char Fertility, Growth;        // the objective: final fertility or constant growth rate
  char Un;                       // with --onu: the UN's mortality, fertility or migrations
  char NoMigration;              // with --onu: no migrations (the default)
  char Real, Proportional;       // the pyramid
  char Crisis, Duration, Shape;  // the pause's option menu: crisis, duration, pyramid type
  char Faster, Slower;           // popgraph's speed after a run
};

// The texts that differ between the two programs.
struct ProgramTexts {
  struct TitleTexts {
    ScreenText Subtitle;
    std::array<ScreenText, 4> Description;
  } Title;
  struct MenuTexts {
    ScreenText America, Special;  // region menu labels, as wide as the bar
  } Menu;
  struct ScenarioTexts {
    ScreenText FertilityLabel, LifeExpectancyLabel;
    std::array<ScreenText, 4> Previews;  // the questions shown before they are asked
    ScreenText Duration, Mortality, FinalLife, MortalityYears, Objective, FinalFertility,
        TargetGrowth, ObjectiveYears, Pyramid;
    // With --onu: the mortality and objective questions with the UN's letter
    // and the migration question, each with its preview.
    ScreenText UnMortalityPreview, UnObjectivePreview, MigrationPreview;
    ScreenText UnMortality, UnObjective, Migration;
  } Scenario;
  struct RunTexts {
    ScreenText Interrupt;
    ScreenText CountryLabel, PyramidLabel;
    ScreenText ObjectiveLabel, FertilityObjective, GrowthObjective;
    ScreenText MortalityLabel, VariableMortality, ConstantMortality;
    ScreenText YearLabel, PopulationLabel;
    ScreenText GrowthLabel, LifeLabel, SnrLabel, Under20Label, Over65Label, TgfLabel;
    // With the UN's assumptions: the UN's fertility and mortality, and the
    // migrations: the UN's (before their net rate) or none; popprint shows
    // them on its year line, whose population label is then a shorter one.
    ScreenText UnFertilityObjective, UnMortality;
    ScreenText MigrationPopulationLabel, UnMigration, NoMigration;
  } Run;
  ScreenText PyramidTitle;  // above the chart (empty: none)
  struct PauseTexts {
    ScreenText Continue, Overlay, ScreenCopy, Modify, End;
    std::array<ScreenText, 3> CrisisPrompts;
  } Pause;
  struct EndTexts {
    ScreenText Overlay, MoreDuration, MoreDurationValue, Print, Another;
  } End;
  struct ReportTexts {
    ScreenText CountryLabel, ObjectiveYearsWord, MortalityYearsWord;
    ScreenText ColumnHeading, LastAgeLabel, TotalLabel;
    ScreenText PopulationLabel, DeathRateLabel, BirthRateLabel, GrowthRateLabel,
        GeneralFertilityLabel;
    ScreenText MigrantsLabel, MigrationRateLabel;  // the UN's migration's line
  } Report;
  struct ReferenceTexts {
    ScreenText YearLabel, TotalLabel, Unit, GapLabel;
    std::string_view HelpLook;   // how the help names the outline's look
    std::string_view HelpGraph;  // what the help says of the curve (empty: none)
    // Past the UN's last period: "HeldLabel 2095-2100 HeldEnd".
    ScreenText HeldLabel, HeldEnd;
  } Reference;
  std::string_view HelpSummary;
};

// The screen that a file error leaves before the program ends, and the line
// on standard error that names the file before the runtime error's.
struct FileErrorReason {
  int Code;
  std::string_view Text;
};
struct FileErrorTexts {
  std::string_view Title;             // the error names a file
  std::string_view TitleWithoutFile;  // it does not
  std::string_view FileLabel, FolderLabel;
  std::string_view NameSeparator;      // between the file's name and the reason on standard error
  std::string_view FolderOnErrorLine;  // between the reason and the folder on standard error
  std::array<FileErrorReason, 8> Reasons;
  std::string_view ReadFailure;  // a file whose read failed (5): an input-output error
  std::string_view OtherReason;  // an error number without a reason of its own
  ScreenText PressKey;           // on the last row, until a key ends the program
};

struct LanguageTexts {
  ProgramTexts Popgraph, Popprint;
  AnswerLetters Letters;
  const char* Catalogue;   // the file of the country names in this language
  CountryOrder Countries;  // the order of the countries in the country menus
  struct KitTexts {
    ScreenText ErrorMark, PressAnyKey;
  } Kit;
  struct TitleTexts {
    ScreenText Credit;  // exactly 26 characters, between the stars of row 8
    ScreenText OptionsChoice;
  } Title;
  struct MenusTexts {
    PlacedText PlacesTitle, PlacesSubtitle, GraphsTitle, GraphsSubtitle;
    ScreenText MenuEnd, SingleColumnEnd, DoubleColumnEnd;  // as wide as the French ones
  } Menus;
  struct GraphsTexts {
    std::array<ScreenText, 3> Intro;  // rows 7, 8 and 10 of the graph choice
    // Rows 16 and 17: how the menus of other graphs are used; an empty
    // line is not written.
    std::array<ScreenText, 2> OrderRule;
    ScreenText OtherChoices;
    // By variable: the choice menu's labels (the default names are these
    // without their trailing blanks) and the panels' titles.
    std::array<ScreenText, 5> Labels;
    std::array<ScreenText, 5> Titles;
  } Graphs;
  struct ChartTexts {
    char MenLetter, WomenLetter;  // in the pyramid's two boxes
  } Chart;
  struct StartTexts {
    ScreenText Go, HowToInterrupt;
  } Start;
  struct ScenarioTexts {
    ScreenText SituationTitle, ObjectivesTitle;
    ScreenText TotalPopulationLabel, GrowthRateLabel;
    ScreenText Confirmation;
  } Scenario;
  struct RunTexts {
    ScreenText In, Years, YearsAtEnd;  // "... 2.10 en 20 ans "
    ScreenText RealPyramid, ProportionalPyramid;
  } Run;
  struct PauseTexts {
    ScreenText CrisisTitle;
    ScreenText DurationTitle, NewDuration;
    ScreenText PyramidTitle, PyramidQuestion;
    std::array<ScreenText, 3> Options;
    ScreenText YourChoice;
  } Pause;
  struct EndTexts {
    ScreenText SpeedQuestion, FasterOrSlower;
  } End;
  struct ReportTexts {
    ScreenText OptionsLabel, FertilityObjective, GrowthObjective, ConstantAfter;
    ScreenText MortalityLabel, VariableMortality, ConstantMortality;
    ScreenText PeriodLabel, Under20Label, Over65Label, MaleLifeLabel, FemaleLifeLabel;
    ScreenText FertilitySumLabel;
    // The UN's assumptions: the options' lines, then the line naming them.
    ScreenText UnFertility, UnMortality;
    ScreenText UnAssumptionsLabel, UnFertilityName, UnMortalityName, UnMigrationName;
    ScreenText UnHeldBefore, UnHeldAfter;  // around the years held past 2100
  } Report;
  struct HelpTexts {
    std::string_view Usage, Synopsis, Files, OptionsTitle, OnuStart, OnuEnd;
    std::string_view Migration;  // that the UN's figures include migration, the projection none
    std::string_view UnAnswers;  // the scenario's answers that take the UN's assumptions
    std::string_view Csv, Xlsx, Base, Language, Help;
  } Help;
  struct CommandLineTexts {
    std::string_view Separator;  // between the program's name and the refused line
    std::string_view HelpHint;   // after a refused line: "(NAME" HelpHint ")"
    std::string_view CsvWithoutFile, LanguageWithoutCode, UnknownOption, UnknownArgument;
    std::string_view BaseWithoutYear, Read;  // "--base needs 1990 or 2020" ", read: " the value
    std::string_view OwnFileAsTable;         // before the file's name, then ")", Read and the table
    std::string_view XlsxWithoutFile, OwnFileAsWorkbook;  // as for --csv
    std::string_view XlsxUnsupported;  // --xlsx in a build without the workbook's library
  } CommandLine;
  // The workbook of --xlsx (report/workbook.h): its columns, charts and the
  // lines of its scenario sheet, UTF-8.
  struct WorkbookTexts {
    std::string_view Year, Total, MenTotal, WomenTotal, MenGroupPrefix, WomenGroupPrefix;
    std::string_view Under20, Over65, LifeExpectancy, MenLifeExpectancy0, WomenLifeExpectancy0;
    std::string_view DeathRate, BirthRate, GrowthRate, Migrants, NetMigrationRate;
    std::string_view GeneralFertilityRate, FertilitySum;
    std::string_view MortalityKind, FinalLifeExpectancy, MortalityTransition;
    std::string_view ObjectiveKind, FinalFertility, TargetGrowthRate, ObjectiveTransition;
    std::string_view MigrationKind, PyramidKind, CrisisMen, CrisisOthers, CrisisBirths;
    std::string_view UnTotal, UnGap;
    std::array<std::string_view, 3> MortalityNames, ObjectiveNames;
    std::array<std::string_view, 2> MigrationNames, PyramidNames;
    std::string_view TotalChartTitle, YearAxis, PopulationAxis, ProjectionSeries, UnSeries;
    std::string_view PyramidChartTitle, AgeAxis, Men, Women;
    std::string_view ScenarioSheet, ScenarioItem, ScenarioValue, ProjectionLabel;
    // The scenario sheet's lines: the session's, then each projection's.
    std::string_view ProgramLabel, OptionsLabel, NoOption, DataLabel, DataLine;
    std::string_view EntryLabel, BaseYearLabel, DurationLabel;
    std::string_view CrisisLabel;  // before the period's year
    std::string_view CrisisParts;  // after the three shares: what they are
  } Workbook;
  ReferenceFileWords ReferenceFile;  // the faults of popref.csv
  struct WindowTexts {
    std::string_view Keys;                // the title's reminder of the window's keys
    std::string_view Saved, AlsoSaved;    // "ecran01.png saved (and ecran01-4x3.png)"
    std::string_view NoVideo, NoDisplay;  // why the window did not open
    std::string_view NoWindow, NoDrawing;
    std::string_view NeedsDisplay;  // after the reason the window did not open
  } Window;
  FileErrorTexts FileErrors;
  // popprint's print request that printed nothing: "NothingPrinted" then the
  // reason on one row, ResultsKept on the next; each within 40 columns.
  struct PrintFailureTexts {
    ScreenText NothingPrinted;  // before the reason
    ScreenText NoCommand;       // neither lp nor lpr
    ScreenText Failed;          // after the command's name
    ScreenText ExitCode;        // before its exit status, then ")."
    ScreenText Signal;          // before the signal that ended it, then ")."
    ScreenText NoAnswer;        // after the command's name, before the seconds waited
    ScreenText Seconds;         // after them
    ScreenText ResultsKept;     // the second row
  } PrintFailure;
};

const LanguageTexts& TextsOf(Language language);

// The words of one of the two programs.
constexpr const ProgramTexts& ProgramTextsOf(const LanguageTexts& texts, Program program) {
  return program == Program::Popprint ? texts.Popprint : texts.Popgraph;
}

// The table of a language, defined in its own file (texts_fr.cpp, ...).
template <Language L>
const LanguageTexts& TableOf();

}  // namespace pop
