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

INSTANTIATE_TEST_SUITE_P(Scripts, LongSession,
                         testing::Values(LongScript{"long_session.keys", pop::Program::Popgraph},
                                         LongScript{"long_session_popprint.keys",
                                                    pop::Program::Popprint}),
                         [](const testing::TestParamInfo<LongScript>& info) {
                           return std::string(pop::ProgramName(info.param.Program));
                         });

}  // namespace
