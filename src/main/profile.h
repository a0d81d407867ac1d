#pragma once
// Everything that differs between popgraph and popprint, as one profile made
// of one small table per subsystem. The two profiles are assembled in
// profiles.cpp, every table with designated initializers and every field
// given: a field left out there is a compile error (GCC's warning of a
// missing initializer is made an error in that file), never a silent value.
// The tables hold no default values for the same reason.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "charts/pyramid.h"
#include "common/language.h"
#include "common/program.h"
#include "main/texts.h"
#include "platform/machine.h"
#include "report/report.h"
#include "screen/country_menu.h"
#include "screen/fields.h"

namespace pop {

// A text written at a cell (texts are code page 437).
struct Prompt {
  int Column;
  int Row;
  std::string Text;
};

// The title screen and the start screen.
struct TitleScreenTable {
  std::uint8_t Foreground, Background;
  std::string Subtitle;
  std::array<std::string, 4> Description;
};

// The scenario dialogue.
struct ScenarioTable {
  bool ShowsSituationTitles;  // "SITUATION INITIALE :" and "CHOIX DES OBJECTIFS :"
  int NameRow;
  std::string FertilityLabel;
  std::string LifeExpectancyLabel;
  int LowerStarRow;
  std::array<Prompt, 4> Previews;
  Prompt Duration, Mortality, FinalLife, MortalityYears, Objective, FinalFertility, TargetGrowth,
      ObjectiveYears, Pyramid;
  // With --onu: the mortality and objective questions that offer the UN's
  // letter (at the cells of the others), and the migration question, asked
  // after the objective's; each with its preview.
  Prompt UnMortalityPreview, UnObjectivePreview, MigrationPreview;
  Prompt UnMortality, UnObjective, Migration;
  EmptyAnswer EmptyReal;  // of the real-number questions
  bool AsksConfirmation;
};

// Which header line names the pyramid type.
enum class PyramidNameLine : std::uint8_t { CountryLine, MortalityLine };

// The run's screen: chart colours, windows, the header and the indicator panel.
struct RunScreenTable {
  std::uint8_t MiddleColour, OtherColour;
  std::uint8_t PanelForeground;
  std::uint8_t YearForeground;
  int RunWindowRight, RunWindowBottom;
  int LineRight;  // rewritten header and panel lines are blanked up to this column
  std::string InterruptText;
  int InterruptColumn;
  std::string CountryLabel;
  PyramidNameLine PyramidLine;
  std::string PyramidLabel;  // before the pyramid type's name
  std::string ObjectiveLabel, FertilityObjective, GrowthObjective;
  std::string MortalityLabel, VariableMortality, ConstantMortality;
  bool ShowsMortalityDetails;  // final life expectancy and years on the mortality line
  bool BlanksRow6;
  // The year line and the panel below it: in the run's window, or in a window
  // of their own (screen rows YearWindowTop to YearWindowBottom).
  bool YearHasOwnWindow;
  int YearWindowTop, YearWindowBottom;
  int YearRow;  // in the window the year line is written in
  std::string YearLabel, PopulationLabel;
  double PopulationDivisor;
  int PopulationWidth, PopulationDecimals;
  int PanelRow;  // relative to the year window
  std::string GrowthLabel, LifeLabel, SnrLabel, GapAfterGrowth, GapAfterLife;
  std::string Under20Label, Over65Label, TgfLabel, GapAfterUnder20, GapAfterOver65;
  // With any of the UN's assumptions: the objective and mortality lines name
  // the UN's, and the migrations (the UN's with their net rate, or none) have
  // a row of their own, or, with MigrationRow 0, end the year line, whose
  // population label is then MigrationPopulationLabel (with its gap).
  std::string UnFertilityObjective, UnMortality;
  int MigrationRow;
  std::string MigrationPopulationLabel;
  std::string UnMigration, NoMigration;  // the UN's: before the rate
};

// When the pause blanks the interrupt line: before or after it takes the key.
enum class InterruptLineBlanking : std::uint8_t { BeforeTheKey, AfterTheKey };

// The pause dialogue.
struct PauseTable {
  InterruptLineBlanking Blanking;
  int WindowBottom;
  int BlankWidth;
  Prompt Continue, Overlay, ScreenCopy, Modify, End;
  bool AsksScreenCopy;
  int MenuRows;
  std::array<std::string, 3> CrisisPrompts;
  EmptyAnswer CrisisEmpty;  // an empty crisis share: 0 either way, but checked or not
  bool BlanksAfterCrisisAcceptance;
  int PyramidFieldColumn, PyramidErrorColumn;
};

// The question asked after a run's last "more years" answer.
enum class AfterRunQuestion : std::uint8_t { SpeedChange, PrintReport };

// What the end of a run says when a print request printed nothing: why, on
// the row of the question, and where the results are, on the next row, until
// a key. Each line fits in the 40 columns of popprint's screen.
struct PrintFailureTable {
  int Column, Row;
  std::string NothingPrinted;  // before the reason
  std::string NoCommand;       // neither lp nor lpr
  std::string Failed;          // after the command's name
  std::string ExitCode;        // before its exit status
  std::string Signal;          // before the signal that ended it
  std::string NoAnswer;        // after the command's name, before the seconds waited
  std::string Seconds;         // after them
  std::string ResultsKept;     // the second line
};

// The end of a run.
struct EndTable {
  int WindowBottom;
  int BlankWidth;
  Prompt Overlay, MoreDuration, MoreDurationValue, Print, Another;
  AfterRunQuestion AfterRun;
  PrintFailureTable PrintFailure;
};

// The cycle of projections.
struct RunLoopTable {
  bool ChoosesGraphs;         // the graph choice after the country menu
  bool ClearsBeforeScenario;  // the window is cleared before the scenario dialogue
  bool PlotsEvolutionGraphs;  // the three graphs beside the pyramid
  bool WaitsAfterEachPeriod;  // the animation delay after each period
  bool CountsProjections;     // the graph defaults are set for the first one only
};

// The comparison with the UN (--onu): the outline's colour and trace, the
// line of the UN total and of the projection's gap in per cent (its row of the
// run window, which no other text of a run uses, its colour and its pieces),
// the colour of the UN curve in the population graph, and what the help says
// of them.
struct ReferenceTable {
  std::uint8_t OutlineColour;
  OutlineTrace Trace;
  int LineRow;
  std::uint8_t LineColour;
  std::string YearLabel;   // before the year
  std::string TotalLabel;  // between the year and the total
  double TotalDivisor;
  int TotalWidth, TotalDecimals;
  std::string Unit;      // after the total
  std::string GapLabel;  // before the gap
  int GapDecimals;
  std::uint8_t CurveColour;
  std::string_view HelpLook;   // how the help names the outline's look (UTF-8)
  std::string_view HelpGraph;  // what the help says of the curve (UTF-8, empty: none)
  // The line's text past the UN's last period, when the step holds it:
  // HeldLabel, the period's years ("2095-2100"), HeldEnd.
  std::string HeldLabel, HeldEnd;
};

// The screen that a file error leaves before the program ends, and the line
// on standard error that names the file (the texts are UTF-8: the screen
// shows them in code page 437).
using FileErrorTable = FileErrorTexts;

struct ProgramProfile {
  pc::GraphicsMode Mode;
  TitleScreenTable Title;
  CountryMenuLabels Menu;
  ScenarioTable Scenario;
  RunScreenTable Run;
  PyramidGeometry Pyramid;
  PauseTable Pause;
  EndTable End;
  RunLoopTable Loop;
  ReportLayout Report;
  ReferenceTable Reference;
  FileErrorTable FileErrors;
  std::string_view HelpSummary;  // command line help (UTF-8, for the terminal)
};

// A program's profile, its texts in the language.
const ProgramProfile& ProfileOf(Program program, Language language = Language::French);

}  // namespace pop
