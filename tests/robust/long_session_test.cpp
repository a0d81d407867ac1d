// The long key scripts of tests/scripts/ (200 projections each) run to their
// end: every key is used and the program ends with status 0. In the sanitizer
// build the leak checker then sees the whole session. A long run killed at
// random moments leaves its report whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "main/profile.h"
#include "platform/headless.h"
#include "support/harness.h"
#include "support/run_dir.h"

namespace {

struct LongScript {
  const char* File;
  pop::Program Program;
};

void PrintTo(const LongScript& script, std::ostream* out) {
  *out << script.File;
}

class LongSession : public testing::TestWithParam<LongScript> {};

TEST_P(LongSession, TwoHundredProjectionsEndWithStatusZero) {
  const std::string script = poptest::ReadBytes(poptest::TestsDir() / "scripts" / GetParam().File);
  ASSERT_FALSE(script.empty());
  poptest::ScopedRunDir dir;
  pc::HeadlessBackend backend;
  const poptest::RunResult outcome = poptest::RunScriptHere(GetParam().Program, script, backend);
  EXPECT_FALSE(outcome.Exhausted) << "the script fell out of step with the program";
  EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
  EXPECT_TRUE(backend.QueueEmpty()) << "the program ended before the script did";
  EXPECT_EQ(outcome.Stderr, "");
  std::printf("%s: virtual clock %llu ms, %llu polls\n", GetParam().File,
              static_cast<unsigned long long>(outcome.ClockMs),
              static_cast<unsigned long long>(outcome.Polls));
}

// Resident memory of this process, from /proc.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Samples the resident memory every 50 periods (at the pause checks) from
// period 200 on, when every lasting allocation of the program has been made.
class SamplingBackend : public pc::HeadlessBackend {
 public:
  void GatherInput(pc::Machine& machine, pc::InputWait wait) override {
    if (wait != pc::InputWait::Poll) {
      HeadlessBackend::GatherInput(machine, wait);
      return;
    }
    ++Seen;
    if (Seen >= kFirst && Seen % 50 == 0) {
      const long kb = ResidentKb();
      if (Seen == kFirst) First = kb;
      Highest = std::max(Highest, kb);
    }
    HeadlessBackend::GatherInput(machine, wait);
  }
  static constexpr int kFirst = 200;
  long First = 0;
  long Highest = 0;
  int Seen = 0;
};

TEST_P(LongSession, MemoryStaysFlatFromProjectionToProjection) {
  // POP_LONG_SESSION_DIR can point at longer scripts of the same names
  // (make_long_session.py popgraph 2000 DIR/long_session.keys).
  const char* other = std::getenv("POP_LONG_SESSION_DIR");
  const std::filesystem::path dir =
      other ? std::filesystem::path(other) : poptest::TestsDir() / "scripts";
  const std::string script = poptest::ReadBytes(dir / GetParam().File);
  ASSERT_FALSE(script.empty());
  poptest::ScopedRunDir run;
  SamplingBackend backend;
  const poptest::RunResult outcome = poptest::RunScriptHere(GetParam().Program, script, backend);
  ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
  ASSERT_GT(backend.Seen, SamplingBackend::kFirst + 500);
  // A memory that cannot be read would make the check below pass unseen.
  ASSERT_GT(backend.First, 0) << "the resident memory could not be read (/proc/self/statm)";
  std::printf("%s: %d periods; resident memory %ld kB at period %d, at most %ld kB after\n",
              GetParam().File, backend.Seen, backend.First, SamplingBackend::kFirst,
              backend.Highest);
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer build keeps freed memory on purpose; its leak checker
  // watches the session there instead.
  constexpr long kMarginKb = 1024;
  EXPECT_LE(backend.Highest, backend.First + kMarginKb)
      << "memory grows with the number of projections";
#endif
}

// One projection of 500 years: 101 blocks, some 137,000 bytes of report, the
// appended blocks crossing a page of 4096 bytes about 33 times.
std::string FiveHundredYears(pop::Program program) {
  const poptest::Road& road = poptest::RoadOf(program);
  return road.ToCountry1 + "500" + road.Scenario + road.EndOfRun;
}

// Where each block of `report` ends: after its line of the total fertility.
std::vector<std::size_t> BlockEnds(const std::string& report, pop::Program program) {
  const std::string last = "\r\n" + pop::ProfileOf(program).Report.FertilitySumLabel;
  std::vector<std::size_t> ends;
  for (std::size_t at = report.find(last); at != std::string::npos;
       at = report.find(last, at + 1)) {
    ends.push_back(report.find("\r\n", at + 2) + 2);
  }
  return ends;
}

// Runs `script` in a child killed with SIGKILL after `delay` (none: never).
void RunKilled(pop::Program program, const std::string& script, std::chrono::microseconds delay,
               bool kills) {
  poptest::ChildRun run;
  run.MayDieOfSignal = true;
  run.TimeLimitSeconds = 10;
  if (kills) {
    run.WhileRunning = [delay](int pid) {
      usleep(static_cast<useconds_t>(delay.count()));
      kill(pid, SIGKILL);
    };
  }
  const poptest::RunResult outcome = poptest::RunScriptInChild(program, script, run);
  EXPECT_FALSE(outcome.TimedOut);
  if (!kills) {
    EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
  }
}

// The shortest of three whole runs of `script` in a child (the first one
// leaving its report).
std::chrono::microseconds WholeRunTime(pop::Program program, const std::string& script) {
  auto shortest = std::chrono::microseconds::max();
  for (int run = 0; run < 3; ++run) {
    const auto started = std::chrono::steady_clock::now();
    RunKilled(program, script, {}, false);
    shortest = std::min(shortest, std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - started));
  }
  return shortest;
}

// popgraph killed at random moments of a long run: the report ends with a
// whole block, or, when the kill cut the block being appended, the next
// start cuts it back to the block before, and never further. About one kill
// in a hundred cuts a block: the kills go on until a few have (or a bound).
TEST(KilledRun, PopgraphsReportIsWholeBlocksOnceStartedAgain) {
  constexpr pop::Program program = pop::Program::Popgraph;
  const std::string script = FiveHundredYears(program);
  poptest::ScopedRunDir dir;
  const std::chrono::microseconds whole = WholeRunTime(program, script);
  const std::string full = dir.ReadFile("fichout.dat");
  const std::vector<std::size_t> ends = BlockEnds(full, program);
  ASSERT_EQ(ends.size(), 101u);
  ASSERT_EQ(ends.back(), full.size());
  std::mt19937 random(20270104);
  std::uniform_int_distribution<long long> moment(0, whole.count());
  constexpr int kLeastKills = 300, kMostKills = 5000, kCutsWanted = 3;
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int kills = 0, cut = 0, emptied = 0;
  for (; kills < kMostKills && !(kills >= kLeastKills && cut >= kCutsWanted) &&
         std::chrono::steady_clock::now() < bound;
       ++kills) {
    std::filesystem::remove(dir.Path() / "fichout.dat");
    RunKilled(program, script, std::chrono::microseconds(moment(random)), true);
    const std::string left = dir.ReadFile("fichout.dat");
    ASSERT_EQ(full.compare(0, left.size(), left), 0)
        << "kill " << kills << ": not the run's report";
    std::size_t last = 0;
    for (const std::size_t end : ends) {
      if (end <= left.size()) last = end;
    }
    if (last != left.size()) ++cut;
    // The next start, ended at the title screen.
    const poptest::RunResult again = poptest::RunScriptHere(program, "");
    EXPECT_TRUE(again.Exhausted);
    const std::string after = dir.ReadFile("fichout.dat");
    if (after.empty()) ++emptied;
    ASSERT_EQ(after, full.substr(0, last))
        << "kill " << kills << " left " << left.size() << " bytes, the start " << after.size();
  }
  std::printf(
      "popgraph: %d kills in a run of %lld us; %d cut the block being appended, each cut back by "
      "the next start; %d left no whole block\n",
      kills, static_cast<long long>(whole.count()), cut, emptied);
}

// popprint writing in place (the report has a second name) and killed at
// random moments: the report is never empty, and holds one whole block but
// in the rare case below.
TEST(KilledRun, PopprintsReportInPlaceIsAlwaysOneWholeBlock) {
  constexpr pop::Program program = pop::Program::Popprint;
  const std::string script = FiveHundredYears(program);
  poptest::ScopedRunDir dir;
  const std::chrono::microseconds whole = WholeRunTime(program, script);
  const std::string last = dir.ReadFile("fichout.dat");
  ASSERT_EQ(BlockEnds(last, program), std::vector<std::size_t>{last.size()});
  std::filesystem::create_hard_link(dir.Path() / "fichout.dat", dir.Path() / "second.dat");
  const pop::ReportLayout& layout = pop::ProfileOf(program).Report;
  const std::string start = layout.TopLine + "\r\n\r\n" + layout.CountryLabel;
  const auto lines = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
  };
  std::mt19937 random(20270104);
  std::uniform_int_distribution<long long> moment(0, whole.count());
  int cutInLastLine = 0, other = 0;
  constexpr int kKills = 300;
  for (int kill = 0; kill < kKills; ++kill) {
    RunKilled(program, script, std::chrono::microseconds(moment(random)), true);
    const std::string left = dir.ReadFile("second.dat");
    const bool begins = left.rfind(start, 0) == 0;
    const bool oneWholeBlock = begins && lines(left) == lines(last) &&
                               BlockEnds(left, program) == std::vector<std::size_t>{left.size()};
    // A block a few bytes shorter than the one before replaces it once that
    // one is cut to its length: a kill between the two leaves the previous
    // block without the end of its last line.
    const std::size_t lastLine = left.rfind("\r\n");
    const bool previousCutInLastLine =
        begins && lines(left) == lines(last) - 1 && lastLine != std::string::npos &&
        left.compare(lastLine + 2, layout.FertilitySumLabel.size(), layout.FertilitySumLabel) == 0;
    if (previousCutInLastLine) ++cutInLastLine;
    if (!oneWholeBlock && !previousCutInLastLine) ++other;
    EXPECT_TRUE(oneWholeBlock || previousCutInLastLine)
        << "kill " << kill << " left " << left.size() << " bytes";
  }
  std::printf(
      "popprint in place: %d kills in a run of %lld us; %d left the previous block cut in "
      "its last line, %d anything else than a whole block\n",
      kKills, static_cast<long long>(whole.count()), cutInLastLine, other);
}

INSTANTIATE_TEST_SUITE_P(Scripts, LongSession,
                         testing::Values(LongScript{"long_session.keys", pop::Program::Popgraph},
                                         LongScript{"long_session_popprint.keys",
                                                    pop::Program::Popprint}),
                         [](const testing::TestParamInfo<LongScript>& info) {
                           return std::string(pop::ProgramName(info.param.Program));
                         });

}  // namespace
