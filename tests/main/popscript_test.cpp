// Both programs run by the popscript tool, as a user of the tool sees them:
// its exit status, its clock line and the report left in the run directory.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/harness.h"

namespace poptest {
namespace {

std::filesystem::path PopscriptBinary() {
  // The tests are built in <build>/tests, the tool in <build>/tools.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "tools" / "popscript";
}

struct ToolRun {
  int Status = -1;
  std::string Stderr;
  std::string Report;
};

ToolRun RunTool(const char* program, const std::string& script) {
  ScopedRunDir dir;
  dir.WriteFile("keys.txt", script);
  const std::string command = PopscriptBinary().string() + " " + program + " keys.txt --dir " +
                              dir.Path().string() + " 2> " + (dir.Path() / "err.txt").string();
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.Stderr = dir.ReadFile("err.txt");
  run.Report = dir.ReadFile("fichout.dat");
  return run;
}

TEST(Popscript, TypicalUseOfBothPrograms) {
  ASSERT_TRUE(std::filesystem::exists(PopscriptBinary())) << PopscriptBinary();
  const ToolRun graph =
      RunTool("popgraph", TypicalStart(pop::Program::Popgraph) + "\n<Polls 11>\nNNNN\n");
  EXPECT_EQ(graph.Status, 0);
  EXPECT_EQ(graph.Stderr, "popscript: exit 0, clock 14000 ms, polls 11\n");
  EXPECT_EQ(ReportPeriods(graph.Report).size(), 11u);

  const ToolRun print =
      RunTool("popprint", TypicalStart(pop::Program::Popprint) + "\n<Polls 11>\nNNNN\n");
  EXPECT_EQ(print.Status, 0);
  EXPECT_EQ(print.Stderr, "popscript: exit 0, clock 3000 ms, polls 11\n");
  EXPECT_EQ(ReportPeriods(print.Report), std::vector<std::string>{"2040-2044"});
}

TEST(Popscript, SpeedChangesShowOnTheClock) {
  // Two faster animations (1000 -> 600 -> 360 ms), each followed by a new
  // projection of the world with every default.
  const std::string again =
      "<Enter><Enter>"
      "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
      "<Polls 11>";
  const std::string script = TypicalStart(pop::Program::Popgraph) +
                             "\n# first run\n<Polls 11>NN\nOA<Enter>\nO\n" + again +
                             "NN\nOA<Enter>\nO\n" + again + "NNNN\n";
  const ToolRun run = RunTool("popgraph", script);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Stderr, "popscript: exit 0, clock " +
                            std::to_string(3 * 3000 + 11 * (1000 + 600 + 360)) + " ms, polls 33\n");
}

TEST(Popscript, AScriptThatStopsInTheDialogueIsReportedByTheTool) {
  // The flow lets the exhausted script through to the tool instead of
  // taking it for an end of the program.
  const ToolRun run = RunTool("popprint", "x<Enter><Enter>");
  EXPECT_EQ(run.Status, 125);
  EXPECT_NE(run.Stderr.find("popscript: script exhausted"), std::string::npos) << run.Stderr;
}

}  // namespace
}  // namespace poptest
