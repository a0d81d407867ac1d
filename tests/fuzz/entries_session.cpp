#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/program.h"
#include "fuzz/entries.h"
#include "main/flow.h"
#include "platform/headless.h"
#include "platform/machine.h"

// Kept apart from the reader entries so that the reader targets link without
// the whole program.
namespace popfuzz {

void FuzzSession(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const pop::Program program = (data[0] & 1) ? pop::Program::Popprint : pop::Program::Popgraph;
  pc::Machine machine;
  pc::HeadlessBackend backend;
  machine.Io = &backend;
  backend.PushKeys(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    const int status = pop::RunProgram(program, machine);
    if (status != 0) {
      std::fprintf(stderr, "broken invariant: a session ended with status %d\n", status);
      std::abort();
    }
  } catch (const pc::ScriptExhausted&) {
    // The keys ran out before the program ended: the normal end of most inputs.
  }
}

}  // namespace popfuzz
