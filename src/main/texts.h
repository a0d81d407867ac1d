#pragma once
// Every word the two programs show or write, one table per language
// (texts_fr.cpp, texts_en.cpp). Each table is built with designated
// initializers and every field given: a text left out is a compile error
// (GCC's warning of a missing initializer is made an error in those files),
// as in the programs' profiles, which take their texts from here. Texts are
// UTF-8 here; the profile and the flow turn them into code page 437.
//
// A text stands where its French one stands, in the same cells: one that
// would be longer than the French is shortened, never moved.

#include <array>
#include <string>

#include "common/language.h"
#include "common/program.h"
#include "data/reference.h"

namespace pop {

// A text that begins at a column of its row.
struct PlacedText {
  int Column;
  std::string Text;
};

// The letters a user types (upper case; either case is typed).
struct AnswerLetters {
  char Yes, No;
  char Constant, Variable;       // the mortality
  char Fertility, Growth;        // the objective: final fertility or constant growth rate
  char Real, Proportional;       // the pyramid
  char Crisis, Duration, Shape;  // the pause's option menu: crisis, duration, pyramid type
  char Faster, Slower;           // popgraph's speed after a run
};

// The texts that differ between the two programs.
struct ProgramTexts {
  struct TitleTexts {
    std::string Subtitle;
    std::array<std::string, 4> Description;
  } Title;
  struct MenuTexts {
    std::string America, Special;  // region menu labels, as wide as the bar
  } Menu;
  struct ScenarioTexts {
    std::string FertilityLabel, LifeExpectancyLabel;
    std::array<std::string, 4> Previews;  // the questions shown before they are asked
    std::string Duration, Mortality, FinalLife, MortalityYears, Objective, FinalFertility,
        TargetGrowth, ObjectiveYears, Pyramid;
  } Scenario;
  struct RunTexts {
    std::string Interrupt;
    std::string CountryLabel, PyramidLabel;
    std::string ObjectiveLabel, FertilityObjective, GrowthObjective;
    std::string MortalityLabel, VariableMortality, ConstantMortality;
    std::string YearLabel, PopulationLabel;
    std::string GrowthLabel, LifeLabel, SnrLabel, Under20Label, Over65Label, TgfLabel;
  } Run;
  std::string PyramidTitle;  // above the chart (empty: none)
  struct PauseTexts {
    std::string Continue, Overlay, ScreenCopy, Modify, End;
    std::array<std::string, 3> CrisisPrompts;
  } Pause;
  struct EndTexts {
    std::string Overlay, MoreDuration, MoreDurationValue, Print, Another;
  } End;
  struct ReportTexts {
    std::string CountryLabel, ObjectiveYearsWord, MortalityYearsWord;
    std::string ColumnHeading, LastAgeLabel, TotalLabel;
    std::string PopulationLabel, DeathRateLabel, BirthRateLabel, GrowthRateLabel,
        GeneralFertilityLabel;
  } Report;
  struct ReferenceTexts {
    std::string YearLabel, TotalLabel, Unit, GapLabel;
    std::string HelpLook;   // how the help names the outline's look
    std::string HelpGraph;  // what the help says of the curve (empty: none)
  } Reference;
  std::string HelpSummary;
};

// The screen that a file error leaves before the program ends, and the line
// on standard error that names the file before the runtime error's.
struct FileErrorReason {
  int Code;
  std::string Text;
};
struct FileErrorTexts {
  std::string Title;             // the error names a file
  std::string TitleWithoutFile;  // it does not
  std::string FileLabel, FolderLabel;
  std::string FolderOnErrorLine;  // between the reason and the folder on standard error
  std::array<FileErrorReason, 8> Reasons;
  std::string OtherReason;  // an error number without a reason of its own
  std::string PressKey;     // on the last row, until a key ends the program
};

struct LanguageTexts {
  ProgramTexts Popgraph, Popprint;
  AnswerLetters Letters;
  std::string Catalogue;  // the file of the country names in this language
  struct KitTexts {
    std::string ErrorMark, PressAnyKey;
  } Kit;
  struct TitleTexts {
    std::string Credit;  // exactly 26 characters, between the stars of row 8
    std::string OptionsChoice;
  } Title;
  struct MenusTexts {
    PlacedText PlacesTitle, PlacesSubtitle, GraphsTitle, GraphsSubtitle;
    std::string MenuEnd, SingleColumnEnd, DoubleColumnEnd;  // as wide as the French ones
  } Menus;
  struct GraphsTexts {
    std::array<std::string, 3> Intro;  // rows 7, 8 and 10 of the graph choice
    std::string OtherChoices;
    // By variable: the choice menu's labels (the default names are these
    // without their trailing blanks) and the panels' titles.
    std::array<std::string, 5> Labels;
    std::array<std::string, 5> Titles;
  } Graphs;
  struct ChartTexts {
    char MenLetter, WomenLetter;  // in the pyramid's two boxes
  } Chart;
  struct StartTexts {
    std::string Go, HowToInterrupt;
  } Start;
  struct ScenarioTexts {
    std::string SituationTitle, ObjectivesTitle;
    std::string TotalPopulationLabel, GrowthRateLabel;
    std::string Confirmation;
  } Scenario;
  struct RunTexts {
    std::string In, Years, YearsAtEnd;  // "... 2.10 en 20 ans "
    std::string RealPyramid, ProportionalPyramid;
  } Run;
  struct PauseTexts {
    std::string CrisisTitle;
    std::string DurationTitle, NewDuration;
    std::string PyramidTitle, PyramidQuestion;
    std::array<std::string, 3> Options;
    std::string YourChoice;
  } Pause;
  struct EndTexts {
    std::string SpeedQuestion, FasterOrSlower;
  } End;
  struct ReportTexts {
    std::string OptionsLabel, FertilityObjective, GrowthObjective, ConstantAfter;
    std::string MortalityLabel, VariableMortality, ConstantMortality;
    std::string PeriodLabel, Under20Label, Over65Label, MaleLifeLabel, FemaleLifeLabel;
    std::string FertilitySumLabel;
  } Report;
  struct HelpTexts {
    std::string Usage, Synopsis, Files, OptionsTitle, OnuStart, OnuEnd;
    std::string Migration;  // that the UN's figures include migration, the projection none
    std::string Csv, Base, Language, Help;
  } Help;
  struct CommandLineTexts {
    std::string HelpHint;  // after a refused line: "(NAME" HelpHint ")"
    std::string CsvWithoutFile, LanguageWithoutCode, UnknownOption, UnknownArgument;
    std::string BaseWithoutYear, Read;  // "--base needs 1990 or 2020" ", read: " the value
    std::string OwnFileAsTable;         // before the file's name, then ")", Read and the table
  } CommandLine;
  ReferenceFileWords ReferenceFile;  // the faults of popref.csv
  struct WindowTexts {
    std::string Keys;                // the title's reminder of the window's keys
    std::string Saved, AlsoSaved;    // "ecran01.png saved (and ecran01-4x3.png)"
    std::string NoVideo, NoDisplay;  // why the window did not open
    std::string NoWindow, NoDrawing;
    std::string NeedsDisplay;  // after the reason the window did not open
  } Window;
  FileErrorTexts FileErrors;
  // popprint's print request that printed nothing: "NothingPrinted" then the
  // reason on one row, ResultsKept on the next; each within 40 columns.
  struct PrintFailureTexts {
    std::string NothingPrinted;  // before the reason
    std::string NoCommand;       // neither lp nor lpr
    std::string Failed;          // after the command's name
    std::string ExitCode;        // before its exit status, then ")."
    std::string Signal;          // before the signal that ended it, then ")."
    std::string NoAnswer;        // after the command's name, before the seconds waited
    std::string Seconds;         // after them
    std::string ResultsKept;     // the second row
  } PrintFailure;
};

const LanguageTexts& TextsOf(Language language);

// The tables themselves.
const LanguageTexts& FrenchTexts();
const LanguageTexts& EnglishTexts();

// The texts of one program in a language.
const ProgramTexts& ProgramTextsOf(Language language, Program program);

}  // namespace pop
