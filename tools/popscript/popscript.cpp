// popscript: runs popgraph or popprint headless from a key script (see
// src/platform/script_run.h), with the program's own options after "--".

#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "common/errors.h"
#include "main/flow.h"
#include "main/options.h"
#include "platform/signals.h"
#include "popscript/script_run.h"

namespace {

int RunWithCommandLine(pop::Program program, pc::Machine& machine,
                       const std::filesystem::path& folder,
                       const std::vector<std::string>& programArguments) {
  pop::ProgramOptions options;
  if (const auto status = pop::ReadCommandLine(program, programArguments, options)) {
    return *status;
  }
  return pop::RunProgram(program, machine, options, folder);
}

}  // namespace

int main(int argc, char** argv) {
  pc::InstallProgramSignals();
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return pc::RunPopscript(arguments, std::cin, std::cerr, &RunWithCommandLine);
  } catch (const std::bad_alloc&) {
    // No memory for the command line itself.
    pop::WriteOutOfMemory("main");
    return pop::OutOfMemory;
  }
}
