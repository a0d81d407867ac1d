// popscript's runner, with small stand-in programs in place of the real ones:
// exit status, the closing line, exhausted scripts, script errors, the run and
// snapshot directories, standard input.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "platform/machine.h"
#include "popscript/script_run.h"
#include "support/run_dir.h"

namespace {

namespace fs = std::filesystem;

pop::Program gProgramSeen = pop::Program::Popgraph;
std::string gKeysSeen;
std::vector<std::string> gArgumentsSeen;

// Reads keys up to 'q', testing for a key before each and waiting 500 ms
// after each; writes a file in its folder; exits with the number of keys read
// before 'q'.
fs::path gCurrentDirSeen;
int CountingProgram(pop::Program program, pc::Machine& machine, const fs::path& folder,
                    const std::vector<std::string>& arguments) {
  gCurrentDirSeen = fs::current_path();
  gProgramSeen = program;
  gArgumentsSeen = arguments;
  gKeysSeen.clear();
  pc::SetTextMode(machine);
  for (;;) {
    pc::KeyPressed(machine);
    const std::uint8_t key = pc::ReadKey(machine).value_or('q');
    if (key == 'q') break;
    gKeysSeen.push_back(static_cast<char>(key));
    pc::WriteChar(machine, key);
    pc::Delay(machine, 500);
  }
  std::ofstream(folder / "fichout.dat") << gKeysSeen;
  return static_cast<int>(gKeysSeen.size());
}

struct PopscriptTest : ::testing::Test {
  poptest::ScopedRunDir Dir{false};
  std::ostringstream Errors;
  std::istringstream Input;

  int Run(std::vector<std::string> arguments) {
    Errors.str("");
    return pc::RunPopscript(arguments, Input, Errors, &CountingProgram);
  }
  std::string LastLine() const {
    std::string text = Errors.str();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  }
};

TEST_F(PopscriptTest, RunsTheProgramInItsDirectoryAndEndsWithItsStatus) {
  Dir.WriteFile("keys.txt", "# three keys, then the end\nab<Enter>\nq");
  fs::create_directory(Dir.Path() / "run");
  EXPECT_EQ(Run({"popprint", "keys.txt", "--dir", "run"}), 3);
  EXPECT_EQ(gProgramSeen, pop::Program::Popprint);
  EXPECT_EQ(gKeysSeen, "ab\r");
  EXPECT_EQ(Errors.str(), "popscript: exit 3, clock 1500 ms, polls 4\n");
  EXPECT_EQ(poptest::ReadBytes(Dir.Path() / "run" / "fichout.dat"), "ab\r");
  EXPECT_EQ(gCurrentDirSeen, Dir.Path()) << "the working directory is not changed";
  EXPECT_EQ(fs::current_path(), Dir.Path());

  EXPECT_EQ(Run({"popgraph", "keys.txt"}), 3);
  EXPECT_EQ(gProgramSeen, pop::Program::Popgraph);
  EXPECT_TRUE(fs::exists(Dir.Path() / "fichout.dat")) << "the current directory by default";
}

TEST_F(PopscriptTest, EverythingAfterTheDoubleDashIsTheProgramsCommandLine) {
  Dir.WriteFile("keys.txt", "q");
  fs::create_directory(Dir.Path() / "run");
  EXPECT_EQ(Run({"popgraph", "keys.txt", "--", "--onu", "--dir", "x", "--"}), 0);
  EXPECT_EQ(gArgumentsSeen, (std::vector<std::string>{"--onu", "--dir", "x", "--"}));
  EXPECT_TRUE(fs::exists(Dir.Path() / "fichout.dat")) << "--dir after -- is not popscript's";
  EXPECT_EQ(Run({"popprint", "keys.txt", "--dir", "run", "--", "--csv", "t.csv"}), 0);
  EXPECT_EQ(gArgumentsSeen, (std::vector<std::string>{"--csv", "t.csv"}));
  EXPECT_TRUE(fs::exists(Dir.Path() / "run" / "fichout.dat"));
  EXPECT_EQ(Run({"popgraph", "keys.txt"}), 0);
  EXPECT_TRUE(gArgumentsSeen.empty());
}

TEST_F(PopscriptTest, AnExhaustedScriptEndsWith125) {
  Dir.WriteFile("short.txt", "xy");
  EXPECT_EQ(Run({"popgraph", "short.txt"}), 125);
  EXPECT_EQ(Errors.str(),
            "popscript: script exhausted\npopscript: exit 125, clock 1000 ms, polls 3\n");
}

TEST_F(PopscriptTest, ReadsTheScriptFromStandardInput) {
  Input.str("z<Code 113>");
  EXPECT_EQ(Run({"popgraph", "-"}), 1);
  EXPECT_EQ(gKeysSeen, "z");
}

TEST_F(PopscriptTest, SnapshotsGoToTheSnapsDirectoryOrTheRunDirectory) {
  Dir.WriteFile("snap.txt", "ab<Snap after-ab>q");
  fs::create_directory(Dir.Path() / "pictures");
  fs::create_directory(Dir.Path() / "run");
  EXPECT_EQ(Run({"popgraph", "snap.txt", "--snaps", "pictures", "--dir", "run"}), 2);
  EXPECT_TRUE(fs::exists(Dir.Path() / "pictures" / "after-ab.png"));
  EXPECT_EQ(poptest::ReadBytes(Dir.Path() / "pictures" / "after-ab.txt").substr(0, 3), "ab ");
  EXPECT_EQ(Run({"popgraph", "snap.txt", "--dir", "run"}), 2);
  EXPECT_TRUE(fs::exists(Dir.Path() / "run" / "after-ab.png"));
}

TEST_F(PopscriptTest, SnapshotsAfterTheLastKeyShowTheScreenTheProgramLeaves) {
  Dir.WriteFile("end.txt", "ab<Snap before-q>q<Snap last>");
  EXPECT_EQ(Run({"popgraph", "end.txt"}), 2);
  EXPECT_EQ(poptest::ReadBytes(Dir.Path() / "before-q.txt").substr(0, 3), "ab ");
  EXPECT_EQ(poptest::ReadBytes(Dir.Path() / "last.txt").substr(0, 3), "ab ");
  EXPECT_TRUE(fs::exists(Dir.Path() / "last.png"));
  Dir.WriteFile("unread.txt", "q<Snap no>x<Snap never>");
  EXPECT_EQ(Run({"popgraph", "unread.txt"}), 0);
  EXPECT_TRUE(fs::exists(Dir.Path() / "no.png"));
  EXPECT_FALSE(fs::exists(Dir.Path() / "never.png")) << "it stands behind a key never read";
}

TEST_F(PopscriptTest, BadCommandsAndScriptsEndWith2) {
  Dir.WriteFile("bad.txt", "ab\n<Enter>\n<Snap>\n");
  Dir.WriteFile("good.txt", "q");
  const struct {
    std::vector<std::string> Arguments;
    const char* Message;
  } cases[] = {
      {{"popgraph", "bad.txt"}, "popscript: bad.txt:3: "},
      {{"popgraph", "missing.txt"}, "cannot read the script missing.txt"},
      {{"popview", "good.txt"}, "unknown program popview"},
      {{"popgraph"}, "give a program and a script"},
      {{"popgraph", "good.txt", "extra"}, "give a program and a script"},
      {{"popgraph", "good.txt", "--fast"}, "unknown option --fast"},
      {{"popgraph", "good.txt", "--dir"}, "--dir needs a directory"},
      {{"popgraph", "good.txt", "--dir", "nowhere"}, "no directory nowhere"},
      {{"popgraph", "good.txt", "--snaps", "nowhere"}, "no directory nowhere"},
  };
  for (const auto& c : cases) {
    gKeysSeen = "untouched";
    EXPECT_EQ(Run(c.Arguments), 2) << c.Message;
    EXPECT_NE(Errors.str().find(c.Message), std::string::npos) << Errors.str();
    EXPECT_EQ(LastLine(), "popscript: exit 2, clock 0 ms, polls 0") << c.Message;
    EXPECT_EQ(gKeysSeen, "untouched") << "the program did not run: " << c.Message;
  }
}

TEST_F(PopscriptTest, ASnapshotThatCannotBeWrittenEndsWith2) {
  Dir.WriteFile("snap.txt", "a<Snap x>q");
  fs::create_directories(Dir.Path() / "pictures" / "x.png");  // a directory stands in the way
  EXPECT_EQ(Run({"popgraph", "snap.txt", "--snaps", "pictures"}), 2);
  EXPECT_NE(Errors.str().find("cannot write snapshot"), std::string::npos) << Errors.str();
}

// Memory that runs out outside the program's own end (which says so by
// itself): the runtime error of its own number, not a bad command's 2.
TEST_F(PopscriptTest, MemoryRunningOutEndsWithRuntimeError203) {
  Dir.WriteFile("keys.txt", "abq");
  const auto runsOut = [](pop::Program, pc::Machine& machine, const fs::path&,
                          const std::vector<std::string>&) -> int {
    pc::SetTextMode(machine);
    pc::ReadKey(machine);
    throw std::bad_alloc();
  };
  EXPECT_EQ(pc::RunPopscript({"popgraph", "keys.txt"}, Input, Errors, runsOut), 203);
  EXPECT_EQ(Errors.str(),
            "Runtime error 203 at RunPopscript.\npopscript: exit 203, clock 0 ms, polls 0\n");
}

}  // namespace
