#pragma once
// Runs whole programs on the headless machine from key scripts, and keeps what
// a test looks at: the exit status, standard error, the report, the virtual
// clock and, when asked, copies of the screen each time the program reads a
// key or tests whether one is waiting. A run goes in a fresh run directory
// (RunScript), in the current directory that the test has prepared
// (RunScriptHere), or in a forked child when a test must change what the
// process may do: its user, its file size limit (RunScriptInChild).
// The usual roads through the programs are key scripts in tests/keys/, read
// also by the web tests and the X server stage.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/program.h"
#include "main/options.h"
#include "main/session.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "support/run_dir.h"

namespace poptest {

struct Frame {
  bool Poll = false;  // a key-waiting test (else a wait for input)
  pc::Console Text;
  pc::Graphics Screen;  // only when RunOptions::KeepGraphics
};

class RecordingBackend : public pc::HeadlessBackend {
 public:
  // Records the screen at each wait for input and each key-waiting test.
  void GatherInput(pc::Machine& machine, pc::InputWait wait) override;
  bool KeepGraphics = false;
  std::vector<Frame> Frames;
  std::function<void(int poll)> OnPoll;  // before each key-waiting test, from 0
  int PollsSeen = 0;
  // The blocking wait (numbered from 0) at which the window is closed: the
  // end then comes in place of the input; -1: never.
  int EndAtWait = -1;
  int WaitsSeen = 0;
};

struct RunOptions {
  bool GraphicsFails = false;
  bool KeepGraphics = false;
  // A script that runs out before the program ends is a test failure, unless
  // the test looks at that itself (RunResult::Exhausted).
  bool MayRunOut = false;
  // Called in the run directory before the program starts.
  std::function<void(const ScopedRunDir&)> Prepare;
  // The blocking wait for input (numbered from 0) at which the window is
  // closed; -1: never.
  int EndAtWait = -1;
  // Called before each key-waiting test (numbered from 0), in the run directory.
  std::function<void(int poll, const ScopedRunDir&)> OnPoll;
  // The program's command line options.
  pop::ProgramOptions Options;
  // Every picture painted whole (pc::Machine::PaintsWhole).
  bool PaintsWhole = false;
  // Files of the run directory to keep in RunResult::Kept, by name.
  std::vector<std::string> KeepFiles;
};

struct RunResult {
  int Status = -1;         // what the program returned (its exit status)
  bool Exhausted = false;  // the keys ran out before the program ended
  std::string Stderr;      // everything written on standard error
  std::uint64_t ClockMs = 0;
  std::uint64_t Polls = 0;
  bool ScriptLeft = false;  // keys left unread in the script
  // RunScript only:
  bool ReportExists = false;
  std::string Report;  // fichout.dat as written
  std::vector<Frame> Frames;
  pc::Machine Final;                        // the machine after the program returned
  std::map<std::string, std::string> Kept;  // RunOptions::KeepFiles that exist
  // RunScriptInChild only:
  long PeakKb = 0;                // the child's peak resident memory
  int Signal = 0;                 // the signal the child died of, if any
  bool TimedOut = false;          // killed at the end of its time limit
  double SecondsAfterAction = 0;  // from the end of WhileRunning to the child's end
};

// The events of a key script; a script that does not parse throws, with its
// line number.
std::vector<pc::ScriptEvent> ParseScript(std::string_view script);

// In a fresh run directory with the four data files (the process works in it
// during the run).
RunResult RunScript(pop::Program program, const std::string& script,
                    const RunOptions& options = {});

// In the current directory, with the files as the test left them; the
// backend may be one of the test's own. Running out of keys is not a failure.
RunResult RunScriptHere(pop::Program program, std::string_view script);
RunResult RunScriptHere(pop::Program program, std::string_view script,
                        pc::HeadlessBackend& backend);

// The same in a forked child, in the current directory. A child that cannot
// run reports status 250.
struct ChildRun {
  std::function<void()> SetUp;                // runs in the child first
  pc::HeadlessBackend* Backend = nullptr;     // the child's copy feeds the keys (else a plain one)
  std::function<void(int pid)> WhileRunning;  // the parent's part, while the child runs
  double TimeLimitSeconds = 30;               // then the child is killed: a test failure
  bool MayDieOfSignal = false;                // else a death by a signal is a test failure
  pop::ProgramOptions Options;                // the program's command line options
};
RunResult RunScriptInChild(pop::Program program, std::string_view script, const ChildRun& run);
RunResult RunScriptInChild(pop::Program program, std::string_view script,
                           const std::function<void()>& setUp);

// Makes the child an unprivileged user when it runs as root, so that file
// permissions hold; returns false when that is impossible.
bool DropRootPrivileges();

// What a program killed while it replaced the file `path` whole (popprint
// writing a block) leaves in `folder`, the folder of the file that path's
// links lead to: a child replaces it under a file-size limit, which kills it
// in the middle of the write. The path of its temporary file, empty (a test
// failure) when it left none.
std::filesystem::path TemporaryOfAKilledWriter(const std::filesystem::path& path,
                                               const std::filesystem::path& folder);

// The key scripts of tests/keys/PROGRAM/ for the usual road of each program.
struct Road {
  std::string ToCountry1;         // title, the first region entry (and popgraph's graph question)
  std::string ToCountry184;       // title, the special list, its second entry
  std::string Scenario;           // every question with its default (popprint: 2.1 typed)
  std::string VariableMortality;  // as Scenario, with a variable mortality
  std::string EndOfRun;     // held from the run's pause checks: no to every end-of-run question
  std::string OnuScenario;  // as Scenario, with --onu: the migration question too (none)
  std::string UnScenario;   // with --onu: the UN's mortality, fertility and migrations
};
const Road& RoadOf(pop::Program program);

// The world and the scenario answered with its defaults: up to the run.
std::string TypicalStart(pop::Program program);
// Answers "no" to every end-of-run question, ending the program.
std::string DeclineEverything(pop::Program program);

// Text of row `row` (1-based), columns `from`..`to`, as UTF-8.
std::string RowText(const pc::Console& console, int row, int from = 1, int to = 80);
// The first frame at or after `start` whose row holds `text` (UTF-8).
int FindFrame(const std::vector<Frame>& frames, int row, const std::string& text, int start = 0);
// The frames of the key-waiting tests, one per period shown.
std::vector<const Frame*> PollFrames(const RunResult& result);

// "Runtime error N at X." on one line, after the line that names the file (if
// any): N, or -1 when the text is not such a report.
int RuntimeErrorNumber(const std::string& stderrText);

// The report's blocks: one string per "PERIODE :" line, its years.
std::vector<std::string> ReportPeriods(const std::string& report);
// Males and females of group 1..18 in the report's block `block` (0-based).
struct BlockPopulation {
  std::vector<long> Male, Female;
};
BlockPopulation ReportBlockPopulation(const std::string& report, int block);
// Number of popgraph report blocks in a report text (each starts with 78 '-').
int CountBlocks(const std::string& report);
// The text of the first n blocks of a popgraph report.
std::string FirstBlocks(const std::string& report, int n);

// One Session on the headless machine for driving a single step of the flow:
// the kit started, the catalogue read and a country loaded; `options` as on
// the program's command line.
struct SessionRig {
  explicit SessionRig(pop::Program program, int countryCode = 1,
                      const pop::ProgramOptions& options = {});
  void Keys(const std::string& script);  // appends a key script to the queue
  void StartGraphics();                  // the graphics screen of the program, cleared
  ScopedRunDir Dir;
  RecordingBackend Backend;
  pc::Machine Machine;
  std::unique_ptr<pop::Session> Flow;
};

}  // namespace poptest
