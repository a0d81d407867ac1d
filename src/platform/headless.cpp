#include "platform/headless.h"

#include <filesystem>
#include <fstream>

#include "common/end_request.h"
#include "platform/keys.h"
#include "platform/png_file.h"

namespace pc {

void HeadlessBackend::TakeItemsDue(Machine& machine, bool blocking) {
  if (blocking) HeldPolls = 0;
  while (HeldPolls == 0 && !Queue.empty()) {
    ScriptEvent& front = Queue.front();
    if (front.Type == ScriptEvent::Kind::Key) return;
    if (front.Type == ScriptEvent::Kind::Click || front.Type == ScriptEvent::Kind::Wheel) {
      PointerEvent event;
      if (front.Type == ScriptEvent::Kind::Click) {
        event.Column = front.Column;
        event.Row = front.Row;
      } else {
        event.Type = PointerEvent::Kind::Wheel;
        event.Steps = front.Count;
      }
      Queue.pop_front();
      PushPointer(machine, event);
      // A listener handles it before anything behind it comes due.
      if (machine.PointerListening) return;
    } else if (front.Type == ScriptEvent::Kind::Snap) {
      const std::string name = front.Name;
      Queue.pop_front();
      WriteSnapshot(machine, name);
    } else {
      HeldPolls = blocking ? 0 : front.Count;
      Queue.pop_front();
    }
  }
}

void HeadlessBackend::WriteSnapshot(const Machine& machine, const std::string& name) const {
  const std::filesystem::path base = std::filesystem::path(SnapDirectory) / name;
  const std::string png = base.string() + ".png";
  const std::string txt = base.string() + ".txt";
  if (!WritePng(RenderScreen(machine), png)) {
    throw std::runtime_error("cannot write snapshot " + png);
  }
  std::ofstream out(txt, std::ios::binary | std::ios::trunc);
  out << ScreenText(machine);
  out.close();
  if (!out) throw std::runtime_error("cannot write snapshot " + txt);
}

// An end request (platform/signals.h) ends the program at the next call, as
// in the window.
std::uint8_t HeadlessBackend::ReadKey(Machine& machine) {
  pop::CheckEndRequest();
  TakeItemsDue(machine, true);
  if (Queue.empty()) throw ScriptExhausted();
  const std::uint8_t code = Queue.front().Code;
  Queue.pop_front();
  return code;
}

bool HeadlessBackend::KeyWaiting(Machine& machine) {
  pop::CheckEndRequest();
  ++PollCount;
  TakeItemsDue(machine, false);
  if (HeldPolls > 0) {
    --HeldPolls;
    return false;
  }
  return !Queue.empty();
}

void HeadlessBackend::WaitForInput(Machine& machine) {
  TakeItemsDue(machine, true);
  if (machine.Pointer.empty() && Queue.empty()) throw ScriptExhausted();
}

void HeadlessBackend::Wait(Machine&, int milliseconds) {
  pop::CheckEndRequest();
  if (milliseconds > 0) Clock += static_cast<std::uint64_t>(milliseconds);
}

bool HeadlessBackend::CanStartGraphics(Machine&, GraphicsMode) {
  return !GraphicsFails;
}

PrintResult HeadlessBackend::PrintReport(Machine&, const std::string& path) {
  PrintRequests.push_back(path);
  return PrintAnswer;
}

std::string HeadlessBackend::SaveScreenCopy(Machine& machine, const std::string& folder) {
  return WriteScreenCopy(machine, folder);
}

void HeadlessBackend::ReportBlockWritten(Machine&, const std::string&) {}

void HeadlessBackend::PushKey(std::uint8_t code) {
  ScriptEvent event;
  event.Code = code;
  Queue.push_back(event);
}

void HeadlessBackend::PushKeys(std::string_view cp437) {
  for (const char c : cp437) PushKey(static_cast<std::uint8_t>(c));
}

void HeadlessBackend::PushExtended(std::uint8_t scanCode) {
  PushKey(keys::ExtendedPrefix);
  PushKey(scanCode);
}

void HeadlessBackend::PushEvents(const std::vector<ScriptEvent>& events) {
  Queue.insert(Queue.end(), events.begin(), events.end());
}

bool HeadlessBackend::QueueEmpty() const {
  return Queue.empty();
}

void HeadlessBackend::TakeFinalSnaps(const Machine& machine) {
  while (HeldPolls == 0 && !Queue.empty() && Queue.front().Type == ScriptEvent::Kind::Snap) {
    const std::string name = Queue.front().Name;
    Queue.pop_front();
    WriteSnapshot(machine, name);
  }
}

}  // namespace pc
