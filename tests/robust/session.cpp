#include "robust/session.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <vector>

#include "main/flow.h"
#include "platform/key_script.h"
#include "platform/machine.h"

namespace robust {
namespace {

constexpr int kExhaustedStatus = 125;
constexpr int kChildFailed = 250;

std::vector<pc::ScriptEvent> Parse(std::string_view script) {
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  if (!pc::ParseKeyScript(script, events, error)) {
    ADD_FAILURE() << "key script line " << error.Line << ": " << error.Message;
  }
  return events;
}

}  // namespace

Outcome RunScriptOn(pop::Program program, std::string_view script, pc::HeadlessBackend& backend) {
  Outcome outcome;
  pc::Machine machine;
  machine.Io = &backend;
  backend.PushEvents(Parse(script));
  testing::internal::CaptureStderr();
  try {
    outcome.Status = pop::RunProgram(program, machine);
  } catch (const pc::ScriptExhausted&) {
    outcome.Exhausted = true;
  }
  outcome.Stderr = testing::internal::GetCapturedStderr();
  outcome.ClockMs = backend.ClockMs();
  outcome.Polls = backend.Polls();
  return outcome;
}

Outcome RunScript(pop::Program program, std::string_view script) {
  pc::HeadlessBackend backend;
  return RunScriptOn(program, script, backend);
}

Outcome RunScriptInChild(pop::Program program, std::string_view script,
                         const std::function<void()>& setUp) {
  ChildRun run;
  run.SetUp = setUp;
  return RunScriptInChild(program, script, run);
}

Outcome RunScriptInChild(pop::Program program, std::string_view script, const ChildRun& run) {
  const std::vector<pc::ScriptEvent> events = Parse(script);
  Outcome outcome;
  testing::internal::CaptureStderr();
  const pid_t child = fork();
  if (child == 0) {
    if (run.SetUp) run.SetUp();
    pc::Machine machine;
    pc::HeadlessBackend plain;
    pc::HeadlessBackend& backend = run.Backend != nullptr ? *run.Backend : plain;
    machine.Io = &backend;
    backend.PushEvents(events);
    int status = kChildFailed;
    try {
      status = pop::RunProgram(program, machine);
    } catch (const pc::ScriptExhausted&) {
      status = kExhaustedStatus;
    } catch (...) {
    }
    std::fflush(stderr);
    _exit(status);
  }
  using Clock = std::chrono::steady_clock;
  if (child > 0 && run.WhileRunning) run.WhileRunning(child);
  const Clock::time_point acted = Clock::now();
  const Clock::time_point deadline =
      acted + std::chrono::duration_cast<Clock::duration>(
                  std::chrono::duration<double>(run.TimeLimitSeconds));
  int raw = 0;
  rusage usage{};
  if (child < 0) {
    raw = kChildFailed << 8;
  } else {
    for (;;) {
      const pid_t ended = wait4(child, &raw, WNOHANG, &usage);
      if (ended == child) break;
      if (ended < 0) {
        raw = kChildFailed << 8;
        break;
      }
      if (Clock::now() > deadline) {
        outcome.TimedOut = true;
        kill(child, SIGKILL);
        wait4(child, &raw, 0, &usage);
        break;
      }
      usleep(2000);
    }
  }
  outcome.SecondsAfterAction = std::chrono::duration<double>(Clock::now() - acted).count();
  outcome.PeakKb = usage.ru_maxrss;
  outcome.Stderr = testing::internal::GetCapturedStderr();
  if (outcome.TimedOut) {
    ADD_FAILURE() << "the child process did not end within " << run.TimeLimitSeconds << " s\n"
                  << outcome.Stderr;
  } else if (WIFEXITED(raw)) {
    outcome.Status = WEXITSTATUS(raw);
  } else {
    outcome.Signal = WTERMSIG(raw);
    if (!run.MayDieOfSignal) {
      ADD_FAILURE() << "the child process died from signal " << outcome.Signal << "\n"
                    << outcome.Stderr;
    }
  }
  if (outcome.Status == kExhaustedStatus) outcome.Exhausted = true;
  return outcome;
}

bool DropRootPrivileges() {
  if (geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  return setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
}

const Road& RoadOf(pop::Program program) {
  // Held back from the run's pause checks, read by the end-of-run questions.
  static const std::string kEndOfRun = "<Polls 1000000>nnnn";
  static const std::string kToSpecialList = "x" + [] {
    std::string downs;
    for (int i = 0; i < 9; ++i) downs += "<Down>";
    return downs;
  }() + "<Enter><Down><Enter>";
  static const Road kPopgraph = {
      "x<Enter><Enter>",
      kToSpecialList + "<Enter>",
      "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
      "<Enter>v<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>",
      kEndOfRun,
  };
  static const Road kPopprint = {
      "x<Enter>",
      kToSpecialList,
      "<Enter><Enter><Enter>2.1<Enter><Enter><Enter>",
      "<Enter>v<Enter>70.5<Enter><Enter><Enter>2.1<Enter><Enter><Enter>",
      kEndOfRun,
  };
  return program == pop::Program::Popgraph ? kPopgraph : kPopprint;
}

int RuntimeErrorNumber(const std::string& stderrText) {
  // The line naming the file, then the runtime error's.
  static const std::regex kLine(
      "(?:[^\\n]+ : [^\\n]+\\n)?Runtime error ([0-9]+) at [^\\n]*[^.\\n ]\\.\\r?\\n?");
  std::smatch match;
  if (!std::regex_match(stderrText, match, kLine)) return -1;
  return std::atoi(match[1].str().c_str());
}

namespace {

// Offsets of the lines of 78 '-' that start the blocks.
std::vector<std::size_t> BlockStarts(const std::string& report) {
  const std::string rule = std::string(78, '-') + "\r\n";
  std::vector<std::size_t> starts;
  for (std::size_t at = report.find(rule); at != std::string::npos;
       at = report.find(rule, at + rule.size())) {
    if (at == 0 || report.compare(at - 2, 2, "\r\n") == 0) starts.push_back(at);
  }
  return starts;
}

}  // namespace

int CountBlocks(const std::string& report) {
  return static_cast<int>(BlockStarts(report).size());
}

std::string FirstBlocks(const std::string& report, int n) {
  const std::vector<std::size_t> starts = BlockStarts(report);
  if (n >= static_cast<int>(starts.size())) return report;
  return report.substr(0, starts[static_cast<std::size_t>(n)]);
}

}  // namespace robust
