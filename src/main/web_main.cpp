// The browser page's program: popgraph, or popprint when the page starts the
// module with the argument "popprint"; the options of the command line follow
// (the page gives --onu when "Comparer avec l'ONU" is ticked). The data files
// are packed into the build in the work folder /pop, where the report is
// written too.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "main/flow.h"
#include "main/options.h"
#include "platform/web/web_backend.h"

int main(int argc, char** argv) {
  const pop::Program program =
      pop::ProgramFromName(argc > 1 ? argv[1] : "").value_or(pop::Program::Popgraph);
  // The page's options after the program's name ("--onu" when the comparison
  // with the UN is ticked).
  const std::vector<std::string> options(argv + (argc > 1 ? 2 : 1), argv + argc);
  // The browser's C library starts with every permission masked, which would
  // make each new file unwritable; a process here starts with 022.
  umask(022);
  constexpr const char* kWorkFolder = "/pop";
  pc::WebBackend page(kWorkFolder);
  page.RestoreStoredReport();
  pc::Machine machine;
  machine.Io = &page;
  pop::ProgramOptions chosen;
  const std::optional<int> refused = pop::ReadCommandLine(program, options, chosen);
  const int status = refused ? *refused : pop::RunProgram(program, machine, chosen, kWorkFolder);
  page.Ended(machine, status);
  return status;
}
