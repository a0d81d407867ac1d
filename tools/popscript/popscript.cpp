// popscript: runs popgraph or popprint headless from a key script (see
// src/platform/script_run.h).

#include <iostream>
#include <string>
#include <vector>

#include "main/flow.h"
#include "platform/script_run.h"
#include "platform/signals.h"

int main(int argc, char** argv) {
  pc::InstallProgramSignals();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return pc::RunPopscript(arguments, std::cin, std::cerr, &pop::RunProgram);
}
