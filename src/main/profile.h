#pragma once
// Everything that differs between popgraph and popprint but their words, as one
// profile made of one small table per subsystem: cells, rows, colours,
// windows, layouts and which questions are asked. The words are the language
// table's (main/texts.h: a screen takes a question's cell from here and its
// text from there); only the records of the lower libraries (the country
// menu's labels, the pyramid's geometry, the report's layout) carry words of
// their own, filled from the table. The two programs' data are written in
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

// The cell a question or a text is written at (its words: the language's).
struct Prompt {
  int Column;
  int Row;
};

// The title screen and the start screen.
struct TitleScreenTable {
  std::uint8_t Foreground, Background;
};

// The scenario dialogue.
struct ScenarioTable {
  bool ShowsSituationTitles;  // "SITUATION INITIALE :" and "CHOIX DES OBJECTIFS :"
  int NameRow;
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
  int InterruptColumn;
  PyramidNameLine PyramidLine;
  bool ShowsMortalityDetails;  // final life expectancy and years on the mortality line
  bool BlanksRow6;
  // The year line and the panel below it: in the run's window, or in a window
  // of their own (screen rows YearWindowTop to YearWindowBottom).
  bool YearHasOwnWindow;
  int YearWindowTop, YearWindowBottom;
  int YearRow;  // in the window the year line is written in
  double PopulationDivisor;
  int PopulationWidth, PopulationDecimals;
  int PanelRow;  // relative to the year window
  std::string_view GapAfterGrowth, GapAfterLife, GapAfterUnder20, GapAfterOver65;  // blanks
  // With any of the UN's assumptions the migrations (the UN's with their net
  // rate, or none) have a row of their own, or, with MigrationRow 0, end the
  // year line, whose population label is then the shorter one.
  int MigrationRow;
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
  EmptyAnswer CrisisEmpty;  // an empty crisis share: 0 either way, but checked or not
  bool BlanksAfterCrisisAcceptance;
  int PyramidFieldColumn, PyramidErrorColumn;
};

// The question asked after a run's last "more years" answer.
enum class AfterRunQuestion : std::uint8_t { SpeedChange, PrintReport };

// The end of a run.
struct EndTable {
  int WindowBottom;
  int BlankWidth;
  Prompt Overlay, MoreDuration, MoreDurationValue, Print, Another;
  AfterRunQuestion AfterRun;
  // What the end of a run says when a print request printed nothing: why, on
  // this cell, and where the results are, on the next row, until a key.
  Prompt PrintFailure;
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
// the colour of the UN curve in the population graph.
struct ReferenceTable {
  std::uint8_t OutlineColour;
  OutlineTrace Trace;
  int LineRow;
  std::uint8_t LineColour;
  double TotalDivisor;
  int TotalWidth, TotalDecimals;
  int GapDecimals;
  std::uint8_t CurveColour;
};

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
};

// A program's profile, its texts in the language.
const ProgramProfile& ProfileOf(Program program, Language language = Language::French);

}  // namespace pop
