#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/program.h"
#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"
#include "main/flow.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/machine.h"

// Kept apart from the reader entries so that the reader targets link without
// the whole program.
namespace popfuzz {
namespace {

pc::ScriptEvent Key(std::uint8_t code) {
  pc::ScriptEvent event;
  event.Code = code;
  return event;
}

// The keys of a session spelled in the keys the dialogues take, so that
// short inputs reach the runs, pauses and crises: each byte picks one.
std::vector<pc::ScriptEvent> SpelledKeys(const std::uint8_t* data, std::size_t size) {
  static constexpr std::string_view kPlain = "0123456789.-,eoncdpvtrax";
  constexpr std::size_t kEnter = 6;  // the first picks are Enter: the most frequent answer
  const std::size_t choices = kEnter + kPlain.size() + 6;
  std::vector<pc::ScriptEvent> events;
  for (std::size_t i = 0; i < size; ++i) {
    std::size_t pick = data[i] % choices;
    if (pick < kEnter) {
      events.push_back(Key(pc::keys::Enter));
      continue;
    }
    pick -= kEnter;
    if (pick < kPlain.size()) {
      events.push_back(Key(static_cast<std::uint8_t>(kPlain[pick])));
      continue;
    }
    pick -= kPlain.size();
    static constexpr std::uint8_t kExtended[] = {pc::keys::ScanUp, pc::keys::ScanDown,
                                                 pc::keys::ScanRight, pc::keys::ScanF1};
    if (pick < 4) {
      events.push_back(Key(pc::keys::ExtendedPrefix));
      events.push_back(Key(kExtended[pick]));
    } else if (pick == 4) {
      events.push_back(Key(pc::keys::Backspace));
    } else {
      // Keys held back from the next pause checks: the count is the next byte.
      pc::ScriptEvent hold;
      hold.Type = pc::ScriptEvent::Kind::HoldPolls;
      hold.Count = i + 1 < size ? data[++i] : 1000000;
      events.push_back(hold);
    }
  }
  return events;
}

// The screen copies are made as pictures but not written as files: a long
// run would fill its folder with them, each new one looking past all the
// others for a free name.
//
// A session also ends, as when its keys run out, at its 150th pause check: a
// run of thousands of periods (a duration of 9999 years is quickly typed)
// reaches no code that a run of a hundred does not, and a few of them took
// most of the fuzzing time. The long-session tests run such lengths.
class SessionBackend : public pc::HeadlessBackend {
 public:
  void GatherInput(pc::Machine& machine, pc::InputWait wait) override {
    constexpr std::uint64_t kMostPauseChecks = 150;
    if (wait == pc::InputWait::Poll && Polls() >= kMostPauseChecks) throw pc::ScriptExhausted();
    HeadlessBackend::GatherInput(machine, wait);
  }
  std::string SaveScreenCopy(pc::Machine& machine, const std::string&) override {
    const pc::Picture picture = pc::RenderScreen(machine);
    Require(picture.Width > 0 && picture.Height > 0, "a screen copy without a picture");
    return "ecran01.png";
  }
};

}  // namespace

void FuzzSession(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // Bit 0 of the first byte picks the program, bit 1 how the keys are given:
  // raw bytes, or spelled as above.
  const pop::Program program = (data[0] & 1) ? pop::Program::Popprint : pop::Program::Popgraph;
  pc::Machine machine;
  SessionBackend backend;
  machine.Io = &backend;
  if (data[0] & 2) {
    backend.PushEvents(SpelledKeys(data + 1, size - 1));
  } else {
    backend.PushKeys(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  }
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
