// The desktop's print queue: the file goes to lp (or lpr) found on PATH, run
// without a shell; without either nothing is sent; a command that does not
// end is stopped after the longest wait.

#include "platform/print_queue.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_dir.h"

namespace {

namespace fs = std::filesystem;

// A print command in `bin` that records its arguments in `job` and exits
// with `status`.
void WriteCommand(const poptest::ScopedRunDir& dir, const std::string& name, int status) {
  fs::create_directories(dir.Path() / "bin");
  dir.WriteFile("bin/" + name, "#!/bin/sh\necho " + name + " \"$@\" > \"" +
                                   (dir.Path() / "job").string() + "\"\necho queued\nexit " +
                                   std::to_string(status) + "\n");
  fs::permissions(dir.Path() / "bin" / name, fs::perms::owner_all);
}

TEST(PrintQueue, HandsTheFileToLpOrElseLpr) {
  using Outcome = pc::PrintResult::Outcome;
  struct Case {
    bool Lp, Lpr;  // the commands found on PATH
    int Status;    // what they exit with
    Outcome What;
    const char* Command;
    const char* Job;  // what the command that ran was given
  };
  const Case cases[] = {
      {true, false, 0, Outcome::Sent, "lp", "lp fichout.dat\n"},
      {false, true, 0, Outcome::Sent, "lpr", "lpr fichout.dat\n"},
      {true, true, 0, Outcome::Sent, "lp", "lp fichout.dat\n"},
      {true, false, 1, Outcome::Failed, "lp", "lp fichout.dat\n"},  // the queue refused the job
      {false, true, 3, Outcome::Failed, "lpr", "lpr fichout.dat\n"},
      {false, false, 0, Outcome::NoCommand, "", ""},  // no queue at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lp " << c.Lp << " lpr " << c.Lpr << " exit " << c.Status);
    poptest::ScopedRunDir dir(false);
    fs::create_directories(dir.Path() / "bin");
    if (c.Lp) WriteCommand(dir, "lp", c.Status);
    if (c.Lpr) WriteCommand(dir, "lpr", c.Status);
    poptest::ScopedPath path((dir.Path() / "bin").string());
    const pc::PrintResult result = pc::SendToPrintQueue("fichout.dat");
    EXPECT_EQ(result.What, c.What);
    EXPECT_EQ(result.Command, c.Command);
    EXPECT_EQ(result.ExitStatus, c.What == Outcome::Failed ? c.Status : 0);
    EXPECT_EQ(result.Signal, 0);
    EXPECT_EQ(poptest::ReadBytes(dir.Path() / "job"), c.Job);
  }
}

TEST(PrintQueue, ACommandEndedByASignalFailedWithIt) {
  poptest::ScopedRunDir dir(false);
  fs::create_directories(dir.Path() / "bin");
  dir.WriteFile("bin/lp", "#!/bin/sh\nkill -9 $$\n");
  fs::permissions(dir.Path() / "bin" / "lp", fs::perms::owner_all);
  poptest::ScopedPath path((dir.Path() / "bin").string());
  const pc::PrintResult result = pc::SendToPrintQueue("fichout.dat");
  EXPECT_EQ(result.What, pc::PrintResult::Outcome::Failed);
  EXPECT_EQ(result.Signal, SIGKILL);
}

// A command that never ends, with a child of its own: both are stopped at the
// end of the wait, which is all the program waits.
TEST(PrintQueue, ACommandThatDoesNotEndIsStoppedAfterTheWait) {
  poptest::ScopedRunDir dir(false);
  fs::create_directories(dir.Path() / "bin");
  const std::string pidFile = (dir.Path() / "child").string();
  dir.WriteFile("bin/lpr", "#!/bin/sh\n/bin/sleep 60 &\necho $! > \"" + pidFile + "\"\nwait\n");
  fs::permissions(dir.Path() / "bin" / "lpr", fs::perms::owner_all);
  poptest::ScopedPath path((dir.Path() / "bin").string());
  const auto start = std::chrono::steady_clock::now();
  const pc::PrintResult result = pc::SendToPrintQueue("fichout.dat", 500);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(result.What, pc::PrintResult::Outcome::NoAnswer);
  EXPECT_EQ(result.Command, "lpr");
  EXPECT_GE(took, std::chrono::milliseconds(500));
  EXPECT_LT(took, std::chrono::seconds(5));
  const std::string child = poptest::ReadBytes(pidFile);
  ASSERT_FALSE(child.empty());
  const pid_t pid = std::stoi(child);
  // The child is gone (a zombie of init's at most, for a moment).
  bool gone = false;
  for (int i = 0; i < 100 && !gone; ++i) {
    gone = kill(pid, 0) != 0 ||
           poptest::ReadBytes("/proc/" + std::to_string(pid) + "/stat").find(" Z ") !=
               std::string::npos;
    if (!gone) usleep(20000);
  }
  EXPECT_TRUE(gone) << "the command's child " << pid << " still runs";
}

// What a command started is stopped with it, even a process that left its
// group and session (setsid), or one whose parent ended at once so that it
// belongs to no process of the command any more; whether the command hangs
// until the end of the wait or ends by itself at once. Each detached process
// writes its own number to a file before the command goes on.
TEST(PrintQueue, WhatTheCommandStartedIsStoppedWithIt) {
  using Outcome = pc::PrintResult::Outcome;
  const struct Case {
    const char* What;
    const char* Starts;  // the command's first line ($DETACH: the detached process)
    const char* Then;    // once the process has written its number
    Outcome Result;
  } cases[] = {
      {"setsid child, the command hangs", "/usr/bin/setsid \"$DETACH\" &", "/usr/bin/sleep 60",
       Outcome::NoAnswer},
      {"setsid grandchild of an ended parent, the command hangs",
       "/bin/sh -c '/usr/bin/setsid \"$0\" &' \"$DETACH\"", "/usr/bin/sleep 60", Outcome::NoAnswer},
      {"setsid child, the command ends at once", "/usr/bin/setsid \"$DETACH\" &", "exit 0",
       Outcome::Sent},
      {"setsid grandchild of an ended parent, the command fails",
       "/bin/sh -c '/usr/bin/setsid \"$0\" &' \"$DETACH\"", "exit 4", Outcome::Failed},
  };
  if (!fs::exists("/usr/bin/setsid") || !fs::exists("/usr/bin/sleep")) {
    GTEST_SKIP() << "no /usr/bin/setsid or /usr/bin/sleep here";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    poptest::ScopedRunDir dir(false);
    fs::create_directories(dir.Path() / "bin");
    const std::string pidFile = (dir.Path() / "detached").string();
    const std::string detach = (dir.Path() / "detach").string();
    dir.WriteFile("detach", "#!/bin/sh\necho $$ > \"" + pidFile + "\"\nexec /usr/bin/sleep 600\n");
    fs::permissions(detach, fs::perms::owner_all);
    dir.WriteFile("bin/lp", "#!/bin/sh\nDETACH=\"" + detach + "\"\n" + c.Starts +
                                "\nwhile [ ! -s \"" + pidFile +
                                "\" ]; do /usr/bin/sleep 0.01; done\n" + c.Then + "\n");
    fs::permissions(dir.Path() / "bin" / "lp", fs::perms::owner_all);
    poptest::ScopedPath path((dir.Path() / "bin").string());
    const pc::PrintResult result = pc::SendToPrintQueue("fichout.dat", 2000);
    EXPECT_EQ(result.What, c.Result);
    const std::string number = poptest::ReadBytes(pidFile);
    ASSERT_FALSE(number.empty());
    const pid_t pid = std::stoi(number);
    // Gone and waited for (no zombie left to the program): at once, or
    // within a moment when its last parent is not the program.
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
      gone = kill(pid, 0) != 0;
      if (!gone) usleep(20000);
    }
    EXPECT_TRUE(gone) << "the detached process " << pid << " still runs";
    if (!gone) kill(pid, SIGKILL);
    int subreaper = -1;
    ASSERT_EQ(prctl(PR_GET_CHILD_SUBREAPER, &subreaper, 0, 0, 0), 0);
    EXPECT_EQ(subreaper, 0) << "the program's own setting is given back";
  }
}

}  // namespace
