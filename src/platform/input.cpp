// The PC's input stream (keys, pointer events and the end of the program, in
// the order they came), its clock, and the backend's other calls. This is the
// one place that reads the stream and that turns an end request into its end.

#include <algorithm>
#include <utility>

#include "common/end_request.h"
#include "platform/machine.h"

namespace pc {
namespace {

bool IsKey(const InputEvent& event) {
  return event.Type == InputEvent::Kind::Key;
}

// An end asked for by a signal, or pushed by the backend, ends the stream at
// once: it comes before what was typed ahead.
bool EndCame(Machine& machine) {
  if (!machine.EndTaken && pop::EndRequested()) machine.EndTaken = true;
  if (!machine.EndTaken) {
    const auto end =
        std::find_if(machine.Input.begin(), machine.Input.end(),
                     [](const InputEvent& e) { return e.Type == InputEvent::Kind::End; });
    if (end != machine.Input.end()) machine.EndTaken = true;
  }
  if (machine.EndTaken) machine.Input.clear();
  return machine.EndTaken;
}

}  // namespace

// ---- Keyboard and clock ---------------------------------------------------

std::optional<std::uint8_t> ReadKey(Machine& machine) {
  for (;;) {
    if (EndCame(machine)) return std::nullopt;
    const auto key = std::find_if(machine.Input.begin(), machine.Input.end(), IsKey);
    if (key != machine.Input.end()) {
      const std::uint8_t code = key->Code;
      machine.Input.erase(key);
      return code;
    }
    machine.Io->GatherInput(machine, InputWait::Block);
  }
}

bool KeyPressed(Machine& machine) {
  if (EndCame(machine)) return true;
  machine.Io->GatherInput(machine, InputWait::Poll);
  return EndCame(machine) || std::any_of(machine.Input.begin(), machine.Input.end(), IsKey);
}

pop::Next Delay(Machine& machine, int milliseconds) {
  if (EndCame(machine)) return pop::Next::End;
  machine.Io->Wait(machine, milliseconds);
  return EndCame(machine) ? pop::Next::End : pop::Next::Go;
}

bool InputEnded(Machine& machine) {
  return EndCame(machine);
}

void PushKey(Machine& machine, std::uint8_t code) {
  InputEvent event;
  event.Code = code;
  machine.Input.push_back(event);
}

void PushEnd(Machine& machine) {
  InputEvent event;
  event.Type = InputEvent::Kind::End;
  machine.Input.push_back(event);
}

PrintResult PrintReport(Machine& machine, const std::string& path) {
  return machine.Io->PrintReport(machine, path);
}
std::string SaveScreenCopy(Machine& machine, const std::string& folder) {
  return machine.Io->SaveScreenCopy(machine, folder);
}
void ReportBlockWritten(Machine& machine, const std::string& path) {
  machine.Io->ReportBlockWritten(machine, path);
}
void HoldLastScreen(Machine& machine) {
  machine.Io->HoldLastScreen(machine);
}
bool EntryChosen(Machine& machine, int entry) {
  return machine.Io->EntryChosen(machine, entry);
}

// ---- Pointer ----------------------------------------------------------------

void ListenToPointer(Machine& machine, bool listening) {
  machine.PointerListening = listening;
  if (!listening) {
    std::erase_if(machine.Input,
                  [](const InputEvent& e) { return e.Type == InputEvent::Kind::Pointer; });
  }
}

void PushPointer(Machine& machine, const PointerEvent& event) {
  if (!machine.PointerListening) return;
  InputEvent input;
  input.Type = InputEvent::Kind::Pointer;
  input.Pointer = event;
  machine.Input.push_back(input);
}

bool TakePointer(Machine& machine, PointerEvent& event) {
  if (EndCame(machine) || machine.Input.empty() ||
      machine.Input.front().Type != InputEvent::Kind::Pointer) {
    return false;
  }
  event = machine.Input.front().Pointer;
  machine.Input.pop_front();
  return true;
}

void WaitForInput(Machine& machine) {
  while (!EndCame(machine) && machine.Input.empty()) {
    machine.Io->GatherInput(machine, InputWait::Block);
  }
}

void SetPointerTargets(Machine& machine, std::vector<PointerTarget> targets,
                       std::string titleCp437) {
  machine.PointerTargets = std::move(targets);
  machine.PointerTargetsTitleCp437 = std::move(titleCp437);
  ++machine.PointerTargetsChanges;
}

// ---- Keyboard waits ---------------------------------------------------------

void AwaitAnyKey(Machine& machine, bool awaited) {
  machine.AnyKeyAwaited = awaited;
}

}  // namespace pc
