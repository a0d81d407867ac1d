#pragma once
// The headless machine: keys from a queue, a virtual clock (waits return at
// once and advance it), no window, and print requests recorded instead of
// sent. Used by every end-to-end test, by popscript and by the fuzzers.

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace pc {

// One item of a key script (see popscript/key_script.h).
struct ScriptEvent {
  enum class Kind : std::uint8_t { Key, HoldPolls, Snap, Click, Wheel };
  Kind Type = Kind::Key;
  std::uint8_t Code = 0;    // Key: the key code
  int Count = 0;            // HoldPolls: number of key-waiting tests that answer no;
                            // Wheel: notches, positive towards the user (down)
  int Column = 0, Row = 0;  // Click: the console cell clicked
  std::string Name;         // Snap: file name without extension
};

// Thrown when the program waits for input and the script has none left: the
// script, not the program, is at fault.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("script exhausted") {}
};

class HeadlessBackend : public Backend {
 public:
  // Moves the script's next key into the machine's input stream when the
  // stream holds none; clicks and wheel turns of the script reach it as they
  // come due (dropped when nobody listens). A poll is counted, and answers
  // nothing while a hold of polls runs. A blocking gather with nothing left
  // throws ScriptExhausted.
  void GatherInput(Machine& machine, InputWait wait) override;
  void Wait(Machine& machine, int milliseconds) override;
  bool CanStartGraphics(Machine& machine, GraphicsMode mode) override;
  PrintResult PrintReport(Machine& machine, const std::string& path) override;  // recorded only
  std::string SaveScreenCopy(Machine& machine, const std::string& folder) override;
  void ReportBlockWritten(Machine& machine, const std::string& path) override;

  void PushKey(std::uint8_t code);
  void PushKeys(std::string_view cp437);     // each byte one key
  void PushExtended(std::uint8_t scanCode);  // 0, then the scan code
  void PushEvents(const std::vector<ScriptEvent>& events);

  void SetGraphicsFails(bool fails) { GraphicsFails = fails; }
  std::uint64_t ClockMs() const { return Clock; }
  std::uint64_t Polls() const { return PollCount; }
  bool QueueEmpty() const;
  // Writes the snapshots that stand next in the script (before any further
  // key or hold): used when the program has ended, so that a script's last
  // <Snap NAME> shows the final screen.
  void TakeFinalSnaps(const Machine& machine);

  std::string SnapDirectory = ".";         // where <Snap NAME> writes NAME.png / NAME.txt
  std::vector<std::string> PrintRequests;  // the paths given to PrintReport, in order
  PrintResult PrintAnswer;                 // what PrintReport answers (for tests)

 private:
  // Takes the script items that come due at a key read or key-waiting test:
  // snapshots are written, a hold of polls starts. A blocking read ends any
  // hold; otherwise items behind a hold wait for it to run out.
  void TakeItemsDue(Machine& machine, bool blocking);
  void WriteSnapshot(const Machine& machine, const std::string& name) const;
  std::deque<ScriptEvent> Queue;
  bool GraphicsFails = false;
  std::uint64_t Clock = 0;
  std::uint64_t PollCount = 0;
  int HeldPolls = 0;
};

}  // namespace pc
