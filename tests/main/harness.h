#pragma once
// Runs a whole program on the headless machine from a key script, in a
// temporary run directory with the four data files, and keeps what a test
// looks at: the exit status, standard error, the report file, the virtual
// clock and copies of the screen each time the program reads a key or tests
// whether one is waiting.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/program.h"
#include "main/options.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "support/run_dir.h"

namespace poptest {

struct Frame {
  bool Poll = false;  // a key-waiting test (else a key read)
  pc::Console Text;
  pc::Graphics Screen;  // only when RunOptions::KeepGraphics
};

class RecordingBackend : public pc::HeadlessBackend {
 public:
  std::uint8_t ReadKey(pc::Machine& machine) override;
  bool KeyWaiting(pc::Machine& machine) override;
  bool KeepGraphics = false;
  std::vector<Frame> Frames;
  std::function<void(int poll)> OnPoll;  // before each key-waiting test, from 0
  int PollsSeen = 0;
};

struct RunOptions {
  bool GraphicsFails = false;
  bool KeepGraphics = false;
  // Called in the run directory before the program starts.
  std::function<void(const ScopedRunDir&)> Prepare;
  // Called before each key-waiting test (numbered from 0), in the run directory.
  std::function<void(int poll, const ScopedRunDir&)> OnPoll;
  // The program's command line options.
  pop::ProgramOptions Options;
  // Files of the run directory to keep in RunResult::Kept, by name.
  std::vector<std::string> KeepFiles;
};

struct RunResult {
  int Status = -1;
  std::string Stderr;
  bool ReportExists = false;
  std::string Report;  // fichout.dat as written
  std::uint64_t ClockMs = 0;
  std::uint64_t Polls = 0;
  bool ScriptLeft = false;  // keys left unread in the script
  std::vector<Frame> Frames;
  pc::Machine Final;                        // the machine after RunProgram returned
  std::map<std::string, std::string> Kept;  // RunOptions::KeepFiles that exist
};

// The script is in the key-script syntax; a script that runs out throws.
RunResult RunScript(pop::Program program, const std::string& script,
                    const RunOptions& options = {});

// The first line of the region menu (the world) and the scenario answered
// with Enter everywhere (popprint needs a final fertility: 2.1).
std::string TypicalStart(pop::Program program);
// Answers "no" to every end-of-run question, ending the program.
std::string DeclineEverything(pop::Program program);

// Text of row `row` (1-based), columns `from`..`to`, as UTF-8.
std::string RowText(const pc::Console& console, int row, int from = 1, int to = 80);
// The first frame at or after `start` whose row holds `text` (UTF-8).
int FindFrame(const std::vector<Frame>& frames, int row, const std::string& text, int start = 0);
// The frames of the key-waiting tests, one per period shown.
std::vector<const Frame*> PollFrames(const RunResult& result);

// The report's blocks: one string per "PERIODE :" line, its years.
std::vector<std::string> ReportPeriods(const std::string& report);
// Males and females of group 1..18 in the report's block `block` (0-based).
struct BlockPopulation {
  std::vector<long> Male, Female;
};
BlockPopulation ReportBlockPopulation(const std::string& report, int block);

}  // namespace poptest

#include <memory>

#include "main/session.h"

namespace poptest {

// One Session on the headless machine for driving a single step of the flow:
// the kit started, the catalogue read and a country loaded.
struct SessionRig {
  explicit SessionRig(pop::Program program, int countryCode = 1);
  void Keys(const std::string& script);  // appends a key script to the queue
  void StartGraphics();                  // the graphics screen of the program, cleared
  ScopedRunDir Dir;
  RecordingBackend Backend;
  pc::Machine Machine;
  std::unique_ptr<pop::Session> Flow;
};

}  // namespace poptest
