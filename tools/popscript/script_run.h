#pragma once
// popscript's work: run one of the programs headless, in process, with its keys
// from a key script (see key_script.h).
//
//   popscript PROGRAM SCRIPT [--dir DIR] [--snaps DIR] [-- OPTIONS...]
//
// PROGRAM is popgraph or popprint; SCRIPT a file, or '-' for standard input;
// everything after "--" is the program's own command line (--onu, --csv FILE);
// the program runs with DIR (default: the current directory) as its files'
// folder (its data files, its report); snapshots go to --snaps (default DIR).
// Relative paths are taken from the directory popscript was started in.
// Snapshots that stand at the end of the script, after the last key the
// program reads, are taken of the screen the program leaves.
//
// Exit status: the program's; 125 when the program asks for a key after the
// script is used up ("popscript: script exhausted" on the error stream); 2 for
// a bad command line, an unreadable script, a script error (with its line
// number) or a snapshot that cannot be written. On every exit one line
// "popscript: exit S, clock MS ms, polls N" closes the error stream's output.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/program.h"
#include "platform/machine.h"

namespace pc {

// Runs the program on the machine with its files in `folder` and its command
// line (the arguments after "--"), and returns its exit status.
using ProgramBody = int (*)(pop::Program program, Machine& machine,
                            const std::filesystem::path& folder,
                            const std::vector<std::string>& programArguments);

// `arguments` are the command line after the tool's own name. The working
// directory is never changed.
int RunPopscript(const std::vector<std::string>& arguments, std::istream& standardInput,
                 std::ostream& errors, ProgramBody body);

}  // namespace pc
