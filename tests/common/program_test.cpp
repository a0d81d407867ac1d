// The programs' names: each names its program, and nothing else names one.

#include "common/program.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using pop::Program;

TEST(ProgramNames, EachProgramIsFoundByItsOwnName) {
  for (const Program program : pop::AllPrograms) {
    EXPECT_EQ(pop::ProgramFromName(pop::ProgramName(program)), program)
        << pop::ProgramName(program);
  }
  EXPECT_EQ(pop::ProgramFromName("popgraph"), Program::Popgraph);
  EXPECT_EQ(pop::ProgramFromName("popprint"), Program::Popprint);
}

TEST(ProgramNames, OtherWordsNameNoProgram) {
  for (const std::string_view word : {"", "Popgraph", "POPPRINT", "popgraph ", " popprint",
                                      "popgrap", "popprints", "popscript"}) {
    EXPECT_EQ(pop::ProgramFromName(word), std::nullopt) << "'" << word << "'";
  }
}

}  // namespace
