#pragma once
// Whole sessions of either program on the headless machine, with the keys of
// a key script, in the current directory: in this process, or in a child
// process when a test must change what the process may do (its user, its file
// size limit).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/program.h"
#include "platform/headless.h"

namespace robust {

struct Outcome {
  int Status = -1;         // what RunProgram returned
  bool Exhausted = false;  // the keys ran out before the program ended
  std::string Stderr;      // everything written on standard error
  std::uint64_t ClockMs = 0;
  std::uint64_t Polls = 0;
  long PeakKb = 0;                // RunScriptInChild: the child's peak resident memory
  int Signal = 0;                 // RunScriptInChild: the signal the child died of, if any
  bool TimedOut = false;          // killed at the end of its time limit
  double SecondsAfterAction = 0;  // from the end of WhileRunning to the child's end
};

// Parses the script (a failed parse is a test failure) and runs the program
// with a backend fed by it. The backend may be one of the tests' own.
Outcome RunScript(pop::Program program, std::string_view script);
Outcome RunScriptOn(pop::Program program, std::string_view script, pc::HeadlessBackend& backend);

// The same in a forked child. `setUp` runs in the child first (drop
// privileges, lower a limit); a child that cannot run reports status 250.
Outcome RunScriptInChild(pop::Program program, std::string_view script,
                         const std::function<void()>& setUp);

struct ChildRun {
  std::function<void()> SetUp;                // runs in the child first
  pc::HeadlessBackend* Backend = nullptr;     // the child's copy feeds the keys (else a plain one)
  std::function<void(int pid)> WhileRunning;  // the parent's part, while the child runs
  double TimeLimitSeconds = 30;               // then the child is killed: a test failure
  bool MayDieOfSignal = false;                // else a death by a signal is a test failure
};
Outcome RunScriptInChild(pop::Program program, std::string_view script, const ChildRun& run);

// Makes the child an unprivileged user when it runs as root, so that file
// permissions hold; returns false when that is impossible.
bool DropRootPrivileges();

// Key scripts for the usual road of each program.
struct Road {
  std::string ToCountry1;    // title, then the first region entry (and popgraph's graph question)
  std::string ToCountry184;  // title, the special list, its second entry
  std::string Scenario;      // every question with its default (popprint: 2.1 typed)
  std::string VariableMortality;  // as Scenario, with mortality 'V' towards 70.5 over 25 years
  std::string EndOfRun;  // held from the run's pause checks: no to every end-of-run question
};
const Road& RoadOf(pop::Program program);

// "Runtime error N at X." on one line, after the line that names the file (if
// any): N, or -1 when the text is not such a report.
int RuntimeErrorNumber(const std::string& stderrText);

// Number of popgraph report blocks in a report text (each starts with 78 '-').
int CountBlocks(const std::string& report);
// The text of the first n blocks of a popgraph report.
std::string FirstBlocks(const std::string& report, int n);

}  // namespace robust
