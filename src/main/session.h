#pragma once
// The state the main flow owns for one run of a program, in parts (the run,
// its outputs, the UN comparison, the graphs, the screen), and the steps of
// the flow (what differs between the programs is their profile, profile.h). RunProgram
// (flow.h) is the only entry the programs use; the steps are declared here so
// that tests and benchmarks can drive one of them on its own.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "charts/evolution.h"
#include "charts/pyramid.h"
#include "common/errors.h"
#include "common/program.h"
#include "data/assumptions.h"
#include "data/catalogue.h"
#include "data/country_data.h"
#include "data/reference.h"
#include "engine/population.h"
#include "engine/projection.h"
#include "engine/scenario.h"
#include "main/graph_choice.h"
#include "main/options.h"
#include "main/profile.h"
#include "main/texts.h"
#include "platform/machine.h"
#include "report/period_table.h"
#include "report/report.h"
#include "report/workbook.h"
#include "screen/kit.h"

namespace pop {

constexpr int MaxAnimationDelayMs = 32767;

// The buffer that the header's and the panel's lines are made in, kept from
// one period to the next.
struct HeaderText {
  std::string Line;
};

// The state of the run: the country chosen, the scenario and the population
// it projects, the indicators of the period shown, and the counts of the
// projections.
struct RunState {
  Scenario Plan;
  PopulationState State;
  double ChartScale = 0;  // of the country's initial pyramid
  CountryNames Names;
  std::uint8_t CountryCode = 0;
  CountryData Data;
  PopulationFile Population;
  Indicators Values;
  std::int16_t AnimationDelayMs = 1000;
  int ProjectionCount = 1;   // popgraph's, shown at the start of each projection
  int ProjectionNumber = 0;  // of the run under way, from 1 (both programs)
  bool OverlayShown = false;
  // The crisis typed at this period's pause (per cent as typed), for the
  // table of periods; none when there was none.
  std::optional<std::array<double, 3>> CrisisPercents;
};

// What the run writes: the report, and on request the table of periods and
// the workbook.
struct Outputs {
  ReportFile Report;
  PeriodTable Periods;  // --csv
  WorkbookData Book;    // --xlsx
};

// --onu: the UN's pyramids (popref.csv) and assumptions (hyponu.csv), read
// together when a country is first chosen.
struct UnComparison {
  std::vector<ReferencePyramid> References;
  std::vector<UnAssumptions> Assumptions;
  bool Read = false;
};

// The three evolution graphs: which variables, and the curves drawn so far.
struct EvolutionGraphs {
  GraphChoice Choice;
  GraphState Curves;
};

// The screen the run draws on: the PC, the kit that writes on it, and what is
// kept of the run's header and pyramid bars to draw them again in parts.
struct RunScreen {
  pc::Machine& Machine;
  pop::Kit Kit;
  HeaderText Header;
  DrawnBars Bars;
};

struct Session {
  // `folder`: where the report and screen copies are written and popref.csv
  // and hyponu.csv read (empty: the current directory); the four data files
  // are read there too, or in its sub-folder 2020 (options.Base).
  Session(Program program, pc::Machine& machine, const ProgramOptions& options = {},
          std::filesystem::path folder = {});
  ProgramOptions Options;
  std::filesystem::path Folder;
  std::filesystem::path DataFolder;  // of the four data files (options.h, DataFolderOf)
  const ProgramProfile& Profile;
  const LanguageTexts& Words;        // the language's texts (code page 437 on the screens)
  const ProgramTexts& ProgramWords;  // those of this program
  RunScreen Screen;
  RunState Run;
  Outputs Out;
  UnComparison Un;
  EvolutionGraphs Graphs;
};

// The steps of the flow, in their order. A step that gives End has ended
// the program (the user chose to stop, the window was closed, an end
// signal came): its caller returns at once.
Next ShowTitleScreen(Session& session);
// Nothing when another projection follows; else the exit status.
std::optional<int> RunOneProjection(Session& session);
Next ChooseGraphs(Session& session);
Next ScenarioDialogue(Session& session);
Next ShowStartScreen(Session& session);
bool StartGraphicsAndFrame(Session& session);  // false when graphics fail (status 1)
Next RunProjection(Session& session);
// Whether the run shows another period: Elapsed within Duration, and one more
// step still within the 16-bit range of the years (a duration near 32767 ends
// with the last period whose step fits instead of wrapping round for ever).
bool RunGoesOn(const Session& session);
Next RunPeriod(Session& session);
void PlotGraphs(Session& session);  // the three evolution graphs of the period shown
void WriteHeader(Session& session);
void UpdateIndicators(Session& session, std::uint8_t foreground, std::uint8_t background);
Next PauseCheck(Session& session);
Next EndOfRunPrompts(Session& session);  // Go when another projection is wanted

// popprint's print request that printed nothing: the line that says why (empty
// for a job sent), and the two lines shown until a key, then the rows given
// back as they were.
std::string NothingPrintedLine(const LanguageTexts::PrintFailureTexts& texts,
                               const pc::PrintResult& result);
Next ShowNothingPrinted(Session& session, const pc::PrintResult& result);

// The speed change of the end of a run: faster multiplies the delay by 0.6,
// slower by 1.7, rounded half to even, kept within 1 .. MaxAnimationDelayMs.
enum class SpeedChange : std::uint8_t { Faster, Slower };
std::int16_t ChangedDelay(std::int16_t delay, SpeedChange change);

// The kit's words and the graph menu's texts of a language, in code page 437.
KitWords KitWordsOf(const LanguageTexts& texts);
GraphMenuTexts GraphMenuTextsOf(const LanguageTexts& texts);

// The line on standard error that names the file of a file error (the
// error's own detail when it has one; empty when it names no file).
std::string FileErrorLine(const FileErrorTexts& texts, const FileError& error);
// The file error on the text screen: what failed, the file and its folder,
// the "Runtime error N at X." line, and a key to press.
void ShowFileError(Session& session, const FileError& error);

// The initial pyramid's outline over the bars: the middle ages' part in the
// other colour and the rest in the middle colour, or the two exchanged.
void DrawInitialPyramidOverlay(Session& session, bool exchanged);

// A yes-or-no question of the run written at its prompt's cell, in white;
// Enter answers nothing.
Answer AskAt(Session& session, const Prompt& cell, std::string_view question);

// The values of the period shown, gathered once for the three outputs: the
// report block, what the period's rows of the table of periods hold beside
// them, and the UN's pyramid of the period's year (null when there is none),
// from which the workbook's row is filled too.
struct PeriodValues {
  ReportValues Report;
  PeriodTableValues Table;
  const ReferencePyramid* Un = nullptr;
};
PeriodValues CurrentPeriodValues(const Session& session);

// --onu: the UN's pyramid of the chosen entry in `year`, or null (no
// comparison asked, no such year, or an entry without reference).
const ReferencePyramid* ReferenceFor(const Session& session, int year);
// The first year of the UN's last period when the step that led to the period
// shown held it past the file's end; 0 otherwise.
int HeldUnAssumptionsYear(const RunState& run);
// The UN line of the period shown: "ONU 2025 : ..." with the projection's gap
// in per cent, or an empty text where the period has no UN pyramid.
std::string ReferenceLine(const Session& session);

}  // namespace pop
