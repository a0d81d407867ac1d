#pragma once
// The desktop's print queue: a file goes to the system's print queue when
// there is one (lp, else lpr, looked up on PATH and run directly, without a
// shell, in a process group of its own, its output discarded); otherwise
// nothing happens. The wait for the command is bounded: a command that does
// not end is stopped, so that it cannot hold the program.
//
// Stopped with it is everything it started, even a process that left its
// group or its session (setsid) or whose parent has ended: while a command
// runs, the program is the "child subreaper" of its processes (Linux), so
// that one whose parent ends comes back to the program instead of the
// system's first process, and at the end of the request every process that
// descends from the command, or came back so, is stopped and waited for.
// The same holds for what a command that has ended by itself leaves running.
// Out of reach: what the command has another program start for it (a
// service manager, a print server it talks to), a process that has left
// through a second subreaper of its own, and processes of another user.

#include <sys/types.h>

#include <chrono>
#include <string>

#include "platform/machine.h"

namespace pc {

constexpr int kPrintWaitMs = kPrintWaitSeconds * 1000;

// A print command under way.
struct PrintJob {
  pid_t Child = -1;
  unsigned long long StartTicks = 0;  // when it started, in the clock ticks of /proc
  bool WasSubreaper = false;          // the program's own setting, given back at the end
};

// Starts the print command on `fileName`. The result is Sent when it runs
// (the job then tells when it has ended), NoCommand or Failed otherwise.
PrintResult StartPrintJob(const std::string& fileName, PrintJob& job);

// Whether the command has ended, without waiting; when it has, `result`
// tells whether it took the job (Sent) or failed (Failed, its exit status or
// signal), and what it left running is stopped.
bool PrintJobEnded(PrintJob& job, PrintResult& result);

// Stops a command that has not ended (its whole process group and every
// process it started) and waits for it.
void StopPrintJob(PrintJob& job);

// One look at a command under way: true when it has ended (`result` as
// PrintJobEnded gives it) or `deadline` has passed, when it is stopped and
// `result` is NoAnswer; false while it may still run.
bool PrintJobSettled(PrintJob& job, PrintResult& result,
                     std::chrono::steady_clock::time_point deadline);

// The whole request: starts the command and waits at most `waitMs` for it.
PrintResult SendToPrintQueue(const std::string& fileName, int waitMs = kPrintWaitMs);

}  // namespace pc
