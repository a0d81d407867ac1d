// Memory that runs out at any point of a run: each allocation of a short
// session is made to fail in turn (the library of tests/support/
// failing_malloc.cpp, preloaded into the program), and every run must end as
// the program ends: its usual status with its usual files, or "Runtime error
// 203 at X." and status 203 with the report closed (absent, or holding whole
// blocks, never a temporary copy left) and the table cut at a row's end;
// never by a signal, never with another status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/file_names.h"
#include "main/flow.h"
#include "main/options.h"
#include "platform/headless.h"
#include "support/harness.h"
#include "support/run_dir.h"

namespace poptest {
namespace {

namespace fs = std::filesystem;
using pop::Program;

// A session swept: its program run headless from a key script through
// popscript, or the window program itself (whose runs here end before a
// window: --help, or no display).
struct Sweep {
  const char* Name;
  Program Which;
  bool Headless;
  std::string Keys;                    // the headless session
  std::vector<std::string> Arguments;  // the program's own command line
  int Every;                  // 1: every allocation fails in turn; k: one in k (a run of thousands)
  int Shard = 0, Shards = 1;  // this test takes the Shard-th of every Shards allocations tried
};

// What a run left.
struct Outcome {
  bool Injected = false;  // the allocation that was to fail was made
  long Total = 0;         // allocations counted, when the run ended normally
  int Status = -1;        // -1: ended by a signal, or stopped after its time
  int Signal = 0;
  std::string Out, Err, Report, Table;
  bool ReportExists = false;
  std::vector<std::string> Leftovers;  // temporary copies of the report
};

std::string Script(Program program, std::initializer_list<const char*> names) {
  std::string keys;
  for (const char* name : names) {
    keys += ReadBytes(TestsDir() / "keys" / pop::ProgramName(program) / name);
  }
  return keys;
}

// Runs the sweep's program once, the `failAt`-th allocation failing (0:
// none), in `dir` (its data files in place; the run's own files removed
// first).
Outcome RunOnce(const Sweep& sweep, const fs::path& dir, long failAt) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name == pop::files::Report || name == "table.csv" || name == "book.xlsx" ||
        name.rfind(".fichout", 0) == 0 || name.rfind(".book.xlsx", 0) == 0 || name == "log" ||
        name == "out" || name == "err") {
      fs::remove(entry.path());
    }
  }
  std::vector<std::string> words;
  if (sweep.Headless) {
    words = {POP_POPSCRIPT, pop::ProgramName(sweep.Which), "keys", "--dir", dir.string(), "--"};
  } else {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    words = {(self.parent_path().parent_path() / "src" / pop::ProgramName(sweep.Which)).string()};
  }
  words.insert(words.end(), sweep.Arguments.begin(), sweep.Arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const std::string preload = std::string("LD_PRELOAD=") + POP_FAILING_MALLOC;
  const std::string fail = "POP_FAIL_ALLOCATION=" + std::to_string(failAt);
  const std::string log = "POP_ALLOCATION_LOG=" + (dir / "log").string();
  std::vector<char*> environment = {const_cast<char*>(preload.c_str()),
                                    const_cast<char*>(fail.c_str()), const_cast<char*>(log.c_str()),
                                    const_cast<char*>("PATH=/bin"), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(argv[0], argv.data(), environment.data());
    _exit(127);
  }
  Outcome outcome;
  int raw = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pid_t done = 0;
  while ((done = waitpid(child, &raw, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &raw, 0);
    return outcome;  // stopped after its time
  }
  outcome.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.Signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  outcome.Out = ReadBytes(dir / "out");
  outcome.Err = ReadBytes(dir / "err");
  const std::string said = ReadBytes(dir / "log");
  outcome.Injected = said.find("failed ") != std::string::npos;
  const std::size_t total = said.rfind("total ");
  if (total != std::string::npos) outcome.Total = std::stol(said.substr(total + 6));
  outcome.ReportExists = fs::exists(dir / pop::files::Report);
  outcome.Report = ReadBytes(dir / pop::files::Report);
  outcome.Table = ReadBytes(dir / "table.csv");
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".fichout", 0) == 0) outcome.Leftovers.push_back(name);
  }
  return outcome;
}

// Keeps the report each time a block of it is written.
class BlockKeeper : public pc::HeadlessBackend {
 public:
  void ReportBlockWritten(pc::Machine& machine, const std::string& path) override {
    pc::HeadlessBackend::ReportBlockWritten(machine, path);
    Reports.push_back(ReadBytes(path));
  }
  std::vector<std::string> Reports;
};

// The reports a run may leave when it ends early: none, an empty one, or
// the report as it stood after each of its blocks (the same session run in
// this process).
std::vector<std::string> WholeReports(const Sweep& sweep) {
  ScopedRunDir dir;
  dir.CopyUnFiles();
  pop::ProgramOptions options;
  std::string out, errors;
  EXPECT_FALSE(pop::ParseCommandLine(sweep.Which, sweep.Arguments, options, out, errors));
  BlockKeeper backend;
  backend.PushEvents(ParseScript(sweep.Keys));
  pc::Machine machine;
  machine.Io = &backend;
  EXPECT_EQ(pop::RunProgram(sweep.Which, machine, options, dir.Path()), 0);
  backend.Reports.insert(backend.Reports.begin(), "");
  return backend.Reports;
}

// "Runtime error 203 at X." alone on standard error (popscript closes it
// with its own line once it has started).
bool SaysOutOfMemory(const std::string& err, bool headless) {
  static const std::regex line("Runtime error 203 at [A-Za-z]+\\.\n");
  static const std::regex closed(
      "Runtime error 203 at [A-Za-z]+\\.\n"
      "(popscript: exit 203, clock [0-9]+ ms, polls [0-9]+\n)?");
  return std::regex_match(err, headless ? closed : line);
}

void PrintTo(const Sweep& sweep, std::ostream* out) {
  *out << pop::ProgramName(sweep.Which) << " " << sweep.Name;
}

class MemorySweep : public testing::TestWithParam<Sweep> {};

TEST_P(MemorySweep, EveryFailedAllocationEndsTheProgramAsItEnds) {
  const Sweep& sweep = GetParam();
  if (std::string(POP_FAILING_MALLOC).empty()) {
    GTEST_SKIP() << "no failing allocator in this build (the sanitizers' takes its place)";
  }
  if (!sweep.Headless) {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    if (!fs::exists(self.parent_path().parent_path() / "src" / pop::ProgramName(sweep.Which))) {
      GTEST_SKIP() << "the window programs are not built here";
    }
  }
  ScopedRunDir dir;
  dir.CopyUnFiles();
  dir.WriteFile("keys", sweep.Keys);
  const Outcome normal = RunOnce(sweep, dir.Path(), 0);
  ASSERT_EQ(normal.Signal, 0) << normal.Err;
  ASSERT_FALSE(normal.Injected);
  // The library counts (a session makes hundreds of allocations, the help
  // a few: its texts are the language table's, made when compiled).
  ASSERT_GT(normal.Total, 5) << normal.Err;
  const std::vector<std::string> whole =
      sweep.Headless ? WholeReports(sweep) : std::vector<std::string>{""};
  if (sweep.Headless) {
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole.back(), normal.Report) << "the session in this process is popscript's";
  }
  int outOfMemory = 0;
  int faults = 0;
  const long step = static_cast<long>(sweep.Every) * sweep.Shards;
  // Past the program's own count, a run is still swept while its allocation
  // is made: a child that writes the workbook counts on from the parent's.
  for (long n = 1 + static_cast<long>(sweep.Every) * sweep.Shard; n <= normal.Total + 100000;
       n += step) {
    const Outcome run = RunOnce(sweep, dir.Path(), n);
    if (!run.Injected && n > normal.Total) break;
    std::string fault;
    if (run.Status < 0) {
      fault = run.Signal != 0 ? "ended by signal " + std::to_string(run.Signal)
                              : "still running after 30 s";
    } else if (run.Status == 203) {
      ++outOfMemory;
      if (!SaysOutOfMemory(run.Err, sweep.Headless)) fault = "standard error is not the 203 line";
      if (!run.Out.empty() && run.Out != normal.Out) fault = "standard output cut";
      if (run.ReportExists && std::find(whole.begin(), whole.end(), run.Report) == whole.end()) {
        fault = "the report is not whole";
      }
      if (!run.Leftovers.empty()) fault = "a temporary copy is left: " + run.Leftovers[0];
      const bool rowsCut = !run.Table.empty() && run.Table.back() != '\n';
      if (rowsCut || normal.Table.rfind(run.Table, 0) != 0) fault = "the table is cut in a row";
    } else if (run.Status == normal.Status) {
      // A failure that the program gets over (a system call that had no
      // memory and is done without) changes nothing it writes.
      if (run.Out != normal.Out) fault = "standard output differs";
      if (run.Report != normal.Report) fault = "the report differs";
      if (run.Table != normal.Table) fault = "the table differs";
    } else {
      fault = "status " + std::to_string(run.Status);
    }
    if (!fault.empty() && ++faults <= 10) {
      ADD_FAILURE() << sweep.Name << ": allocation " << n << ": " << fault << "\n" << run.Err;
    }
  }
  EXPECT_EQ(faults, 0) << sweep.Name;
  EXPECT_GT(outOfMemory, 0) << sweep.Name << ": no run ran out of memory";
}

std::vector<Sweep> Sweeps() {
  const char* start[] = {"to_country1.keys", "scenario.keys", "end_of_run.keys"};
  std::vector<Sweep> sweeps;
  for (const Program program : {Program::Popgraph, Program::Popprint}) {
    sweeps.push_back(
        {"session", program, true, Script(program, {start[0], start[1], start[2]}), {}, 1});
    sweeps.push_back({"help", program, false, "", {"--help"}, 1});
    sweeps.push_back({"help_english", program, false, "", {"--langue", "en", "--help"}, 1});
    sweeps.push_back({"no_display", program, false, "", {"--onu"}, 1});
  }
  // The workbook written at the start and at the end of the run, by a child
  // process (most of its allocations are the library's: one in five fails),
  // in two tests that can run side by side.
  for (int shard = 0; shard < 2; ++shard) {
    sweeps.push_back({shard == 0 ? "workbook_1" : "workbook_2",
                      Program::Popgraph,
                      true,
                      Script(Program::Popgraph, {start[0], start[1], start[2]}),
                      {"--xlsx", "book.xlsx"},
                      5,
                      shard,
                      2});
  }
  // With the UN's files read (most of its allocations are their lines: one
  // in seven fails), the table written, in English; in three tests that can
  // run side by side.
  const char* shards[] = {"un_session_1", "un_session_2", "un_session_3"};
  for (int shard = 0; shard < 3; ++shard) {
    sweeps.push_back(
        {shards[shard],
         Program::Popgraph,
         true,
         Script(Program::Popgraph, {"to_country1.keys", "onu_scenario.keys", "end_of_run.keys"}),
         {"--onu", "--csv", "table.csv", "--langue", "en"},
         7,
         shard,
         3});
  }
  return sweeps;
}

INSTANTIATE_TEST_SUITE_P(Runs, MemorySweep, testing::ValuesIn(Sweeps()),
                         [](const testing::TestParamInfo<Sweep>& info) {
                           return std::string(pop::ProgramName(info.param.Which)) + "_" +
                                  info.param.Name;
                         });

}  // namespace
}  // namespace poptest
