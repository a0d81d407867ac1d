#pragma once
// The whole program: title screen, the cycle of projections and every end.

#include <filesystem>

#include "common/program.h"
#include "platform/machine.h"

namespace pop {

// Runs the program on a machine whose backend is set, with its files in
// `folder` (the data files read, the report and screen copies written);
// returns the exit status. A file error writes "Runtime error N at X." on
// standard error after the report file is closed.
int RunProgram(Program program, pc::Machine& machine, const std::filesystem::path& folder);
// The same in the current directory.
int RunProgram(Program program, pc::Machine& machine);

}  // namespace pop
