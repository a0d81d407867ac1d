// The long key scripts of tests/scripts/ (200 projections each) run to their
// end: every key is used and the program ends with status 0. In the sanitizer
// build the leak checker then sees the whole session.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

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
  bool KeyWaiting(pc::Machine& machine) override {
    ++Seen;
    if (Seen >= kFirst && Seen % 50 == 0) {
      const long kb = ResidentKb();
      if (Seen == kFirst) First = kb;
      Highest = std::max(Highest, kb);
    }
    return HeadlessBackend::KeyWaiting(machine);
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

INSTANTIATE_TEST_SUITE_P(Scripts, LongSession,
                         testing::Values(LongScript{"long_session.keys", pop::Program::Popgraph},
                                         LongScript{"long_session_popprint.keys",
                                                    pop::Program::Popprint}),
                         [](const testing::TestParamInfo<LongScript>& info) {
                           return std::string(pop::ProgramName(info.param.Program));
                         });

}  // namespace
