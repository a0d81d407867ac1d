#pragma once
// The whole program: title screen, the cycle of projections and every end.

#include <filesystem>

#include "common/program.h"
#include "main/options.h"
#include "platform/machine.h"

namespace pop {

// Runs the program on a machine whose backend is set, with its files in
// `folder` (the data files read, the report and screen copies written; empty:
// the current directory); returns the exit status. A file error writes
// "Runtime error N at X." on standard error after the report file is closed.
// The options are those of the command line (see options.h).
int RunProgram(Program program, pc::Machine& machine, const ProgramOptions& options = {},
               const std::filesystem::path& folder = {});

}  // namespace pop
