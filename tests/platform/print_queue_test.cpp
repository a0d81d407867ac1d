// The desktop's print queue: the file goes to lp (or lpr) found on PATH, run
// without a shell; without either nothing is sent.

#include "platform/print_queue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
  struct Case {
    bool Lp, Lpr;  // the commands found on PATH
    int Status;    // what they exit with
    bool Sent;
    const char* Job;  // what the command that ran was given
  };
  const Case cases[] = {
      {true, false, 0, true, "lp fichout.dat\n"},
      {false, true, 0, true, "lpr fichout.dat\n"},
      {true, true, 0, true, "lp fichout.dat\n"},
      {true, false, 1, false, "lp fichout.dat\n"},  // the queue refused the job
      {false, false, 0, false, ""},                 // no queue at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lp " << c.Lp << " lpr " << c.Lpr << " exit " << c.Status);
    poptest::ScopedRunDir dir(false);
    fs::create_directories(dir.Path() / "bin");
    if (c.Lp) WriteCommand(dir, "lp", c.Status);
    if (c.Lpr) WriteCommand(dir, "lpr", c.Status);
    poptest::ScopedPath path((dir.Path() / "bin").string());
    EXPECT_EQ(pc::SendToPrintQueue("fichout.dat"), c.Sent);
    EXPECT_EQ(poptest::ReadBytes(dir.Path() / "job"), c.Job);
  }
}

}  // namespace
