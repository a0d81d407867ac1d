// The long key scripts of tests/scripts/ (200 projections each) run to their
// end: every key is used and the program ends with status 0. In the sanitizer
// build the leak checker then sees the whole session.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/headless.h"
#include "robust/session.h"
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
  const robust::Outcome outcome = robust::RunScriptOn(GetParam().Program, script, backend);
  EXPECT_FALSE(outcome.Exhausted) << "the script fell out of step with the program";
  EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
  EXPECT_TRUE(backend.QueueEmpty()) << "the program ended before the script did";
  EXPECT_EQ(outcome.Stderr, "");
  std::printf("%s: virtual clock %llu ms, %llu polls\n", GetParam().File,
              static_cast<unsigned long long>(outcome.ClockMs),
              static_cast<unsigned long long>(outcome.Polls));
}

TEST_P(LongSession, PeakMemoryStaysNearThatOfOneProjection) {
  const std::string script = poptest::ReadBytes(poptest::TestsDir() / "scripts" / GetParam().File);
  const auto& road = robust::RoadOf(GetParam().Program);
  const auto noSetUp = [] {};
  long onePeak = 0;
  {
    poptest::ScopedRunDir dir;
    const robust::Outcome one = robust::RunScriptInChild(
        GetParam().Program, road.ToCountry1 + road.Scenario + road.EndOfRun, noSetUp);
    ASSERT_EQ(one.Status, 0) << one.Stderr;
    onePeak = one.PeakKb;
  }
  poptest::ScopedRunDir dir;
  const robust::Outcome all = robust::RunScriptInChild(GetParam().Program, script, noSetUp);
  ASSERT_EQ(all.Status, 0) << all.Stderr;
  std::printf("%s: peak memory %ld kB for one projection, %ld kB for the whole script\n",
              GetParam().File, onePeak, all.PeakKb);
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer build keeps freed memory on purpose; its leak checker
  // watches the session there instead.
  constexpr long kMarginKb = 8 * 1024;
  EXPECT_LE(all.PeakKb, onePeak + kMarginKb) << "memory grows with the number of projections";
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
