#include "main/windowed.h"

#include <new>
#include <string>

#include "common/errors.h"
#include "main/flow.h"
#include "main/texts.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/signals.h"

namespace pop {

namespace {

int OpenAndRun(Program program, const ProgramOptions& options) {
  std::string error;
  auto window = pc::SdlBackend::Open(WindowWordsOf(program, options.Speaks), error);
  if (!window) {
    WriteMessage(2, std::string(ProgramName(program)) + ": " + error +
                        std::string(TextsOf(options.Speaks).Window.NeedsDisplay) + "\n");
    return 1;
  }
  pc::Machine machine;
  machine.Io = window.get();
  return RunProgram(program, machine, options);
}

}  // namespace

int RunWindowed(Program program, int argc, char** argv) {
  // A write to a closed pipe, or past the file size limit, fails as a write
  // instead of ending the program, from its first line on.
  pc::IgnoreWriteSignals();
  try {
    ProgramOptions options;
    if (const auto status = ReadCommandLine(program, {argv + 1, argv + argc}, options)) {
      return *status;
    }
    // A table that would replace one of the program's files is refused before
    // the window opens (RunProgram refuses it too).
    std::string refusal;
    if (const auto status = RefuseOwnFileAsOutput(program, options, {}, refusal)) {
      WriteMessage(2, refusal);
      return *status;
    }
    return OpenAndRun(program, options);
  } catch (const std::bad_alloc&) {
    // The program ends so by itself; this is its command line, the window's
    // own start or end.
    WriteOutOfMemory("RunWindowed");
    return OutOfMemory;
  }
}

}  // namespace pop
