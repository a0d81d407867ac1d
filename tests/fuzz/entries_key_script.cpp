#include <cstddef>
#include <vector>

#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "popscript/key_script.h"

namespace popfuzz {

void FuzzKeyScript(const std::uint8_t* data, std::size_t size) {
  const std::string_view script = AsText(data, size);
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  if (!pc::ParseKeyScript(script, events, error)) {
    std::size_t lines = 1;
    for (const char c : script) lines += c == '\n' ? 1 : 0;
    Require(error.Line >= 1 && static_cast<std::size_t>(error.Line) <= lines,
            "a script error outside the script's lines");
    Require(!error.Message.empty(), "a script error without a message");
    return;
  }
  // Play it, without the snapshots (they would write pictures at every input).
  std::vector<pc::ScriptEvent> played;
  std::size_t keys = 0;
  for (const pc::ScriptEvent& event : events) {
    if (event.Type == pc::ScriptEvent::Kind::Snap) continue;
    if (event.Type == pc::ScriptEvent::Kind::Key) ++keys;
    played.push_back(event);
  }
  pc::Machine machine;
  pc::HeadlessBackend backend;
  machine.Io = &backend;
  backend.PushEvents(played);
  std::size_t read = 0;
  try {
    for (;;) {
      pc::ReadKey(machine);
      ++read;
      Require(read <= keys, "the backend gave more keys than the script holds");
    }
  } catch (const pc::ScriptExhausted&) {
  }
  Require(read == keys, "the backend gave fewer keys than the script holds");
}

}  // namespace popfuzz
