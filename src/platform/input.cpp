// The PC's keyboard, clock and pointer queue, and the backend's other calls.

#include <utility>

#include "platform/machine.h"

namespace pc {

// ---- Keyboard and clock ---------------------------------------------------

std::uint8_t ReadKey(Machine& machine) {
  return machine.Io->ReadKey(machine);
}
bool KeyPressed(Machine& machine) {
  return machine.Io->KeyWaiting(machine);
}
void Delay(Machine& machine, int milliseconds) {
  machine.Io->Wait(machine, milliseconds);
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
  if (!listening) machine.Pointer.clear();
}

void PushPointer(Machine& machine, const PointerEvent& event) {
  if (machine.PointerListening) machine.Pointer.push_back(event);
}

bool TakePointer(Machine& machine, PointerEvent& event) {
  if (machine.Pointer.empty()) return false;
  event = machine.Pointer.front();
  machine.Pointer.pop_front();
  return true;
}

void WaitForInput(Machine& machine) {
  if (machine.Pointer.empty()) machine.Io->WaitForInput(machine);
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
