#include "main/windowed.h"

#include <cstdio>
#include <string>

#include "main/flow.h"
#include "platform/sdl/sdl_backend.h"

namespace pop {

int RunWindowed(Program program, const std::vector<std::string>& arguments) {
  ProgramOptions options;
  if (const auto status = ReadCommandLine(program, arguments, options)) {
    return *status;
  }
  std::string error;
  auto window = pc::SdlBackend::Open(ProgramName(program), error);
  if (!window) {
    std::fprintf(stderr, "%s: %s; it needs a graphical session (a desktop or an X display).\n",
                 ProgramName(program), error.c_str());
    return 1;
  }
  pc::Machine machine;
  machine.Io = window.get();
  return RunProgram(program, machine, options);
}

}  // namespace pop
