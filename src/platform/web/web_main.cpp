// The browser page's program: popgraph, or popprint when the page starts the
// module with the argument "popprint". The data files are packed into the
// build in the work folder /pop, where the report is written too.

#include <sys/stat.h>

#include <string_view>

#include "main/flow.h"
#include "platform/web/web_backend.h"

int main(int argc, char** argv) {
  const pop::Program program = argc > 1 && std::string_view(argv[1]) == "popprint"
                                   ? pop::Program::Popprint
                                   : pop::Program::Popgraph;
  // The browser's C library starts with every permission masked, which would
  // make each new file unwritable; a process here starts with 022.
  umask(022);
  constexpr const char* kWorkFolder = "/pop";
  pc::WebBackend page(kWorkFolder);
  page.RestoreStoredReport();
  pc::Machine machine;
  machine.Io = &page;
  const int status = pop::RunProgram(program, machine, {}, kWorkFolder);
  page.Ended(machine, status);
  return status;
}
