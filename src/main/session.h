#pragma once
// The state the main flow owns for one run of a program, the per-program
// table of texts, cells and colours, and the steps of the flow. RunProgram
// (flow.h) is the only entry the programs use; the steps are declared here so
// that tests and benchmarks can drive one of them on its own.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "charts/evolution.h"
#include "charts/pyramid.h"
#include "common/program.h"
#include "data/catalogue.h"
#include "data/country_data.h"
#include "data/reference.h"
#include "engine/population.h"
#include "engine/projection.h"
#include "engine/scenario.h"
#include "main/options.h"
#include "platform/machine.h"
#include "report/period_table.h"
#include "report/report.h"
#include "screen/kit.h"

namespace pop {

// A text written at a cell (texts are code page 437).
struct Prompt {
  int Column = 1;
  int Row = 1;
  std::string Text;
};

// A question of the scenario dialogue: the prompt and the row its field uses.
struct Question {
  Prompt Ask;
  int FieldColumn = 1;
};

// Everything that differs between the two programs.
struct FlowTable {
  Program Which = Program::Popgraph;
  pc::GraphicsMode Mode = pc::GraphicsMode::Vga640x480;

  // Title and start screens.
  std::uint8_t TitleForeground = 14, TitleBackground = 10;
  std::string Subtitle;
  std::array<std::string, 4> Description;

  // Scenario dialogue.
  bool HasSituationTitles = true;  // "SITUATION INITIALE :" and "CHOIX DES OBJECTIFS :"
  int NameRow = 3;
  std::string FertilityLabel;
  std::string LifeExpectancyLabel;
  int LowerStarRow = 8;
  std::array<Prompt, 4> Previews;
  Prompt DurationPrompt, MortalityPrompt, FinalLifePrompt, MortalityYearsPrompt, ObjectivePrompt,
      FinalFertilityPrompt, TargetGrowthPrompt, ObjectiveYearsPrompt, PyramidPrompt;
  bool RealAnswersRequired = false;  // popprint: no default for the real fields
  bool AsksConfirmation = true;

  // Run: chart colours, windows, header and panel.
  std::uint8_t MiddleColour = 9, OtherColour = 14;
  std::uint8_t PanelForeground = 15;
  std::uint8_t YearForeground = 15;
  int RunWindowRight = 60, RunWindowBottom = 12;
  int LineRight = 60;  // rewritten header and panel lines are blanked up to this column
  std::string InterruptText;
  int InterruptColumn = 5;
  std::string CountryLabel;
  bool PyramidOnCountryLine = true;
  std::string PyramidLabelOnCountryLine;  // "      PYR="
  std::string ObjectiveLabel, FertilityObjective, GrowthObjective;
  std::string MortalityLabel, VariableMortality, ConstantMortality;
  bool MortalityDetails = true;             // final life expectancy and years on the mortality line
  std::string PyramidLabelOnMortalityLine;  // popprint: "   Pyramide : "
  bool HasBlankRow6 = true;
  int YearWindowTop = 1, YearWindowBottom = 12, YearRow = 7;  // screen rows of the year window
  std::string YearLabel, PopulationLabel;
  double PopulationDivisor = 1000;
  int PopulationWidth = 10, PopulationDecimals = 3;
  int PanelRow = 8;  // relative to the year window
  std::string GrowthLabel, LifeLabel, SnrLabel, GapAfterGrowth, GapAfterLife;
  std::string Under20Label, Over65Label, TgfLabel, GapAfterUnder20, GapAfterOver65;
  bool HasGraphs = true;  // evolution graphs and the delay after each period

  // Pause dialogue.
  int PauseWindowBottom = 12;
  int PauseBlankWidth = 60;
  Prompt ContinuePrompt, PauseOverlayPrompt, ScreenCopyPrompt, ModifyPrompt, EndPrompt;
  bool AsksScreenCopy = false;
  int MenuRows = 9;
  std::array<std::string, 3> CrisisPrompts;
  bool BlanksAfterCrisisAcceptance = true;
  int PyramidFieldColumn = 1, PyramidErrorColumn = 70;

  // End of run.
  int EndWindowBottom = 12;
  int EndBlankWidth = 60;
  Prompt EndOverlayPrompt, MoreDurationPrompt, MoreDurationValuePrompt, PrintPrompt, AnotherPrompt;
  bool HasSpeedPrompt = true;

  // The comparison with the UN (--onu): the outline's colour and trace, the
  // line of the UN total and of the projection's gap in per cent (its row of
  // the run window, which no other text of a run uses, its colour and its
  // pieces), and the colour of the UN curve in the population graph.
  std::uint8_t ReferenceOutlineColour = 12;
  pop::OutlineTrace ReferenceOutlineTrace = pop::OutlineTrace::Solid;
  int ReferenceLineRow = 2;
  std::uint8_t ReferenceLineColour = 12;
  std::string ReferenceYearLabel;   // "ONU "
  std::string ReferenceTotalLabel;  // " : "
  double ReferenceTotalDivisor = 1000;
  int ReferenceTotalWidth = 10, ReferenceTotalDecimals = 3;
  std::string ReferenceUnit;      // after the total
  std::string ReferenceGapLabel;  // before the gap
  int ReferenceGapDecimals = 2;
  std::uint8_t ReferenceCurveColour = 12;

  // Command line help (UTF-8, for the terminal).
  std::string HelpSummary;
  std::string HelpOutlineLook;  // how the UN outline is drawn
  std::string HelpOnuGraph;     // what --onu adds to the graphs
};

const FlowTable& TableFor(Program program);

// The 26 characters of the title screen's row 8, columns 28 to 53.
extern const char* const CreditLine;

constexpr int MaxAnimationDelay = 32767;

struct Session {
  // `folder`: where the data files are read and the report and screen copies
  // written (empty: the current directory).
  Session(Program program, pc::Machine& machine, const ProgramOptions& options = {},
          std::filesystem::path folder = {});
  Program Which;
  ProgramOptions Options;
  std::filesystem::path Folder;
  const FlowTable& Table;
  pc::Machine& Machine;
  Kit Screen;
  Scenario Plan;
  PopulationState State;
  CountryNames Names;
  std::uint8_t CountryCode = 0;
  CountryData Data;
  Indicators Values;
  std::int16_t AnimationDelay = 1000;
  int ProjectionCount = 1;
  GraphChoice Graphs;
  GraphState Curves;
  bool OverlayShown = false;
  bool PrintRequested = false;
  int PrintJobsSent = 0;
  int ScreenCopiesSaved = 0;
  PopulationFile Population;
  ReportFile Report;
  int ProjectionNumber = 0;                  // of the run under way, from 1 (both programs)
  PeriodTable Periods;                       // --csv
  std::vector<ReferencePyramid> References;  // --onu: popref.csv
};

// The steps of the flow, in their order.
void ShowTitleScreen(Session& session);
void RunOneProjection(Session& session);
void ChooseGraphs(Session& session);
void ScenarioDialogue(Session& session);
void ShowStartScreen(Session& session);
void StartGraphicsAndFrame(Session& session);  // throws ProgramEnd{1} when graphics fail
void RunProjection(Session& session);
// Whether the run shows another period: Elapsed within Duration, and one more
// step still within the 16-bit range of the years (a duration near 32767 ends
// with the last period whose step fits instead of wrapping round for ever).
bool RunGoesOn(const Session& session);
void RunPeriod(Session& session);
void WriteHeader(Session& session);
void UpdateIndicators(Session& session, std::uint8_t foreground, std::uint8_t background);
void PauseCheck(Session& session);
void EndOfRunPrompts(Session& session);  // returns when another projection is wanted

// The speed change of the end of a run: 'A' multiplies by 0.6, 'R' by 1.7,
// rounded half to even, kept within 1 .. MaxAnimationDelay.
std::int16_t ChangedDelay(std::int16_t delay, char letter);

// The report values of the current period, and what its rows of the table of
// periods hold beside them.
ReportValues CurrentReportValues(const Session& session);
PeriodTableValues CurrentTableValues(const Session& session);

// --onu: the UN's pyramid of the chosen entry in `year`, or null (no
// comparison asked, no such year, or an entry without reference).
const ReferencePyramid* ReferenceFor(const Session& session, int year);
// The UN line of the period shown: "ONU 2025 : ..." with the projection's gap
// in per cent, or an empty text where the period has no UN pyramid.
std::string ReferenceLine(const Session& session);

}  // namespace pop
