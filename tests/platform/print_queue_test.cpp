// The desktop's print queue: the file goes to lp (or lpr) found on PATH, run
// without a shell; without either nothing is sent; a command that does not
// end is stopped after the longest wait.

#include "platform/print_queue.h"

#include <gtest/gtest.h>
#include <signal.h>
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

}  // namespace
