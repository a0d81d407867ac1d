#include "main/windowed.h"

#include <new>
#include <string>

#include "common/errors.h"
#include "main/flow.h"
#include "main/texts.h"
#include "platform/sdl/sdl_backend.h"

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

int RunWindowed(Program program, const std::vector<std::string>& arguments) {
  ProgramOptions options;
  if (const auto status = ReadCommandLine(program, arguments, options)) {
    return *status;
  }
  // A table that would replace one of the program's files is refused before
  // the window opens (RunProgram refuses it too).
  std::string refusal;
  if (const auto status = RefuseOwnFileAsTable(program, options, {}, refusal)) {
    WriteMessage(2, refusal);
    return *status;
  }
  try {
    return OpenAndRun(program, options);
  } catch (const std::bad_alloc&) {
    // The program ends so by itself; this is the window's own start or end.
    WriteMessage(2, std::string(FileError(OutOfMemory, "RunWindowed").what()) + "\n");
    return OutOfMemory;
  }
}

}  // namespace pop
