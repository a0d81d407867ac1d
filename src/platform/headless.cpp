#include "platform/headless.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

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

void HeadlessBackend::GatherInput(Machine& machine, InputWait wait) {
  const bool keyInStream =
      std::any_of(machine.Input.begin(), machine.Input.end(),
                  [](const InputEvent& e) { return e.Type == InputEvent::Kind::Key; });
  if (wait == InputWait::Poll) {
    ++PollCount;
    // What stands behind a key not yet read waits for it.
    if (keyInStream) return;
    TakeItemsDue(machine, false);
    if (HeldPolls > 0) {
      --HeldPolls;
      return;
    }
  } else {
    const std::size_t before = machine.Input.size();
    TakeItemsDue(machine, true);
    if (machine.Input.size() > before) return;
    if (Queue.empty()) throw ScriptExhausted();
  }
  if (keyInStream || Queue.empty() || Queue.front().Type != ScriptEvent::Kind::Key) return;
  pc::PushKey(machine, Queue.front().Code);
  Queue.pop_front();
}

void HeadlessBackend::Wait(Machine&, int milliseconds) {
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
