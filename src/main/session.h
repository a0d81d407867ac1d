#pragma once
// The state the main flow owns for one run of a program and the steps of the
// flow (what differs between the programs is their profile, profile.h). RunProgram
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
  const LanguageTexts& Words;  // the language's texts that both programs share
  pc::Machine& Machine;
  Kit Screen;
  Scenario Plan;
  PopulationState State;
  double ChartScale = 0;  // of the country's initial pyramid
  CountryNames Names;
  std::uint8_t CountryCode = 0;
  CountryData Data;
  Indicators Values;
  std::int16_t AnimationDelayMs = 1000;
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
  WorkbookData Book;                         // --xlsx
  std::vector<ReferencePyramid> References;  // --onu: popref.csv
  std::vector<UnAssumptions> UnRows;         // --onu: hyponu.csv, read with popref.csv
  bool ReferencesRead = false;               // read when a country is first chosen
  // The crisis typed at this period's pause (per cent as typed), for the
  // table of periods; none when there was none.
  std::optional<std::array<double, 3>> CrisisPercents;
  HeaderText Header;
  DrawnBars Bars;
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
std::string NothingPrintedLine(const PrintFailureTable& texts, const pc::PrintResult& result);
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
std::string FileErrorLine(const FileErrorTable& texts, const FileError& error);
// The file error on the text screen: what failed, the file and its folder,
// the "Runtime error N at X." line, and a key to press.
void ShowFileError(Session& session, const FileError& error);

// The initial pyramid's outline over the bars: the middle ages' part in the
// other colour and the rest in the middle colour, or the two exchanged.
void DrawInitialPyramidOverlay(Session& session, bool exchanged);

// A yes-or-no question of the run written at its prompt's cell, in white;
// Enter answers nothing.
Answer AskAt(Session& session, const Prompt& prompt);

// The report values of the current period, and what its rows of the table of
// periods hold beside them.
ReportValues CurrentReportValues(const Session& session);
PeriodTableValues CurrentTableValues(const Session& session);

// --onu: the UN's pyramid of the chosen entry in `year`, or null (no
// comparison asked, no such year, or an entry without reference).
const ReferencePyramid* ReferenceFor(const Session& session, int year);
// The first year of the UN's last period when the step that led to the period
// shown held it past the file's end; 0 otherwise.
int HeldUnAssumptionsYear(const Session& session);
// The UN line of the period shown: "ONU 2025 : ..." with the projection's gap
// in per cent, or an empty text where the period has no UN pyramid.
std::string ReferenceLine(const Session& session);

}  // namespace pop
