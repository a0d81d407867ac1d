#pragma once
// The signals a running program answers, set once at its start (by the window
// and by popscript):
// - SIGINT, SIGTERM and SIGHUP (the terminal closed) request the end of the
//   program (pop::RequestEnd): it ends as the user's own end does, report
//   kept, status 0. They interrupt a blocking read or write, so that even a
//   read that waits for ever ends within a moment.
// - SIGPIPE and SIGXFSZ are ignored: a write to a pipe nobody reads any more,
//   or past the file-size limit, then fails like any other write (error 101).
// - SIGQUIT keeps its default.

namespace pc {

void InstallProgramSignals();

// SIGPIPE and SIGXFSZ alone, ignored as above: what a program does first,
// so that even the lines of its command line (--help, a refusal) written to
// a closed pipe fail as writes.
void IgnoreWriteSignals();

}  // namespace pc
