#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "common/file_names.h"
#include "common/whole_file.h"
#include "platform/frame.h"
#include "platform/key_table.h"

// The page's side of the backend: the object `page` that web/pop.js gives
// the module when it starts it (Module.page). Every call goes one way, from
// here to the page; the page calls into the program only to translate a key
// (pop_web_translate_key below), which never waits.

// clang-format off
EM_JS(void, pop_web_present, (const std::uint8_t* rgba, int width, int height, int cursorShown,
                               int cursorX, int cursorY, int cursorWidth, int cursorHeight,
                               int cursorRgb), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                      cursorShown, cursorX, cursorY, cursorWidth, cursorHeight, cursorRgb);
});

// The next key code of the page's queue, or -1 when it is empty.
EM_JS(int, pop_web_take_key, (), { return Module.page.takeKey(); });

// Whether a key code is waiting (one poll of the keyboard).
EM_JS(int, pop_web_key_waiting, (), { return Module.page.keyWaiting() ? 1 : 0; });

// Whether the program listens to the pointer (a list menu is open): the page
// queues clicks, taps and wheel turns only then; and whether it waits for any
// key at all (the title screen, "press any key"): a tap on the screen then
// stands for Enter. Told at every yield.
EM_JS(void, pop_web_listen, (int listening, int anyKey),
      { Module.page.listen(listening !== 0, anyKey !== 0); });

// The items of the list menu now open, for the page's buttons: a JSON array
// of {label, x, y, selected?}, (x, y) the pixel of the picture (as presented)
// that a press queues as a click, `selected` on the item the bar is on; []
// when no menu is open. Then the menu's title (UTF-8, may be empty). Told
// when they change.
EM_JS(void, pop_web_menu, (const char* json, const char* title),
      { Module.page.menu(JSON.parse(UTF8ToString(json)), UTF8ToString(title)); });

// The screen's text for a screen reader (UTF-8 lines, ScreenReaderText),
// told at a wait for a key when it changed.
EM_JS(void, pop_web_screen_text, (const char* text),
      { Module.page.screenText(UTF8ToString(text)); });

// Suspends the program while the page puts the UN's rows of catalogue entry
// `entry` in the work folder as popref.csv and hyponu.csv; 1 when it did
// (the files must be read again), 0 when they stay as they were.
EM_ASYNC_JS(int, pop_web_entry_files, (int entry),
            { return (await Module.page.entryFiles(entry)) ? 1 : 0; });

// The pointer event at the front of the page's queue, if any: writes its
// kind (0 click, 1 wheel), the click's pixel of the picture shown and the
// wheel's notches (positive towards the user) at `event`, returns 1.
EM_JS(int, pop_web_take_pointer, (int* event), {
  const taken = Module.page.takePointer();
  if (!taken) return 0;
  const at = event >> 2;
  HEAP32[at] = taken.wheel ? 1 : 0;
  HEAP32[at + 1] = taken.x | 0;
  HEAP32[at + 2] = taken.y | 0;
  HEAP32[at + 3] = taken.steps | 0;
  return 1;
});

// Suspends the program until a key is typed or `milliseconds` have passed.
EM_ASYNC_JS(void, pop_web_wait_for_key, (int milliseconds),
            { await Module.page.waitForKey(milliseconds); });

// Suspends the program for `milliseconds` (0: only what is pending).
EM_ASYNC_JS(void, pop_web_sleep, (int milliseconds), { await Module.page.sleep(milliseconds); });

// Suspends the program while the page puts the stored report back.
EM_ASYNC_JS(void, pop_web_restore_report, (const char* path),
            { await Module.page.restoreReport(UTF8ToString(path)); });

EM_JS(void, pop_web_keep_report, (const char* path),
      { Module.page.keepReport(UTF8ToString(path)); });

EM_JS(void, pop_web_ended, (int status), { Module.page.ended(status); });

// Opens the print dialogue on a text (UTF-8).
EM_JS(void, pop_web_print, (const char* text), { Module.page.print(UTF8ToString(text)); });

// Downloads a picture as ecranNN.png; returns NN, 0 when it cannot.
EM_JS(int, pop_web_screen_copy, (const std::uint8_t* rgba, int width, int height), {
  return Module.page.screenCopy(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
// clang-format on

namespace pc {
namespace {

// The screen composed, as the canvas's RGBA bytes.
std::vector<std::uint8_t> ScreenRgba(const Machine& machine, int& width, int& height) {
  Frame frame;
  ComposeScreen(machine, frame);
  width = frame.Width;
  height = frame.Height;
  return BytesOfColours(PictureOf(frame).Rgb, ColourBytes::Rgba);
}

// Longest time the program runs without letting the page see its keys, and
// the shortest between two pictures handed to the page while it runs: the
// page draws at most 60 times a second anyway.
constexpr double kSliceMs = 16;

}  // namespace

WebBackend::WebBackend(std::string workFolder)
    : WorkFolder(std::move(workFolder)),
      ReportPath(pop::files::FileIn(WorkFolder, pop::files::Report)) {}

void WebBackend::Present(Machine& machine) {
  if (!NeedsPresent(Last, machine, false)) return;
  const double now = emscripten_get_now();
  int width = 0, height = 0;
  const std::vector<std::uint8_t> rgba = ScreenRgba(machine, width, height);
  const CursorBox cursor = TextCursorBox(machine);
  pop_web_present(rgba.data(), width, height, cursor.Shown ? 1 : 0, cursor.X, cursor.Y,
                  cursor.Width, cursor.Height, static_cast<int>(cursor.Rgb));
  NotePresented(Last, machine, false, now);
}

void WebBackend::Yield(Machine& machine, int milliseconds, bool untilKey) {
  // The items again when they change, or the bar moves while a menu is open.
  if (machine.PointerTargetsChanges != TargetsTold || !machine.PointerTargets.empty()) {
    std::string json = PointerTargetsJson(machine);
    if (machine.PointerTargetsChanges != TargetsTold || json != MenuTold) {
      pop_web_menu(json.c_str(), pop::Utf8FromCp437(machine.PointerTargetsTitleCp437).c_str());
      TargetsTold = machine.PointerTargetsChanges;
      MenuTold = std::move(json);
    }
  }
  pop_web_listen(machine.PointerListening ? 1 : 0, machine.AnyKeyAwaited ? 1 : 0);
  // Before a wait for a key the picture is always the program's latest; a
  // running program's pictures are handed on at the page's own pace.
  if (untilKey || milliseconds >= kSliceMs ||
      !PresentedWithin(Last, emscripten_get_now(), kSliceMs)) {
    Present(machine);
  }
  if (untilKey) {
    // A screen reader is told the screen when the program waits for the
    // user, not at every picture of a run.
    std::string text = ScreenReaderText(machine);
    if (text != ScreenTextTold) {
      pop_web_screen_text(text.c_str());
      ScreenTextTold = std::move(text);
    }
    pop_web_wait_for_key(milliseconds);
  } else {
    pop_web_sleep(std::max(milliseconds, 0));
  }
  LastYieldMs = emscripten_get_now();
}

namespace {

bool KeyInStream(const Machine& machine) {
  return std::any_of(machine.Input.begin(), machine.Input.end(),
                     [](const InputEvent& e) { return e.Type == InputEvent::Kind::Key; });
}

}  // namespace

void WebBackend::GatherInput(Machine& machine, InputWait wait) {
  if (wait == InputWait::Poll) {
    if (emscripten_get_now() - LastYieldMs >= kSliceMs) Yield(machine, 0, false);
    // One poll of the page's keyboard; the key it finds joins the stream.
    if (!KeyInStream(machine) && pop_web_key_waiting() != 0) {
      const int code = pop_web_take_key();
      if (code >= 0) PushKey(machine, static_cast<std::uint8_t>(code));
    }
    return;
  }
  while (!TakePageInput(machine)) Yield(machine, 1000, true);
}

void WebBackend::Wait(Machine& machine, int milliseconds) {
  Yield(machine, milliseconds, false);
}

bool WebBackend::TakePageInput(Machine& machine) {
  const std::size_t before = machine.Input.size();
  int taken[4] = {};
  while (pop_web_take_pointer(taken) != 0) {
    PointerEvent event;
    if (taken[0] == 1) {
      if (taken[3] == 0) continue;
      event.Type = PointerEvent::Kind::Wheel;
      event.Steps = taken[3];
    } else if (!CellAtPicturePixel(machine, taken[1], taken[2], event.Column, event.Row)) {
      continue;  // off the cells, as on the window's bars
    }
    PushPointer(machine, event);
    if (machine.Input.size() > before) return true;
  }
  if (!KeyInStream(machine)) {
    const int code = pop_web_take_key();
    if (code >= 0) PushKey(machine, static_cast<std::uint8_t>(code));
  }
  return machine.Input.size() > before;
}

bool WebBackend::CanStartGraphics(Machine&, GraphicsMode) {
  return true;
}

PrintResult WebBackend::PrintReport(Machine&, const std::string& path) {
  std::string report;
  if (!pop::ReadWholeFile(path, report)) {
    PrintResult unread;
    unread.What = PrintResult::Outcome::Failed;
    unread.ExitStatus = -1;
    return unread;
  }
  // The report's lines end in CR LF; the rest is code page 437 text.
  std::string text;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find("\r\n", start);
    if (end == std::string::npos) end = report.size();
    text += pop::Utf8FromCp437(report.substr(start, end - start)) + "\n";
    start = end + 2;
  }
  pop_web_print(text.c_str());
  return {};
}

std::string WebBackend::SaveScreenCopy(Machine& machine, const std::string&) {
  int width = 0, height = 0;
  const std::vector<std::uint8_t> rgba = ScreenRgba(machine, width, height);
  const int number = pop_web_screen_copy(rgba.data(), width, height);
  if (number <= 0) return {};
  return pop::files::ScreenCopyName(number);
}

void WebBackend::ReportBlockWritten(Machine&, const std::string& path) {
  pop_web_keep_report(path.c_str());
}

void WebBackend::HoldLastScreen(Machine& machine) {
  Yield(machine, 0, false);
  while (pop_web_take_key() >= 0) {
  }
  std::erase_if(machine.Input, [](const InputEvent& e) { return e.Type == InputEvent::Kind::Key; });
  // The error screen waits for any key (a tap on a touch screen).
  AwaitAnyKey(machine, true);
  pc::ReadKey(machine);
  AwaitAnyKey(machine, false);
}

bool WebBackend::EntryChosen(Machine&, int entry) {
  return pop_web_entry_files(entry) != 0;
}

void WebBackend::RestoreStoredReport() {
  pop_web_restore_report(ReportPath.c_str());
}

void WebBackend::Ended(Machine& machine, int status) {
  // A screen left empty at the end (the text mode set on leaving) does not
  // replace the last picture shown.
  Frame frame;
  ComposeScreen(machine, frame);
  const bool empty = std::all_of(frame.Pixels.begin(), frame.Pixels.end(),
                                 [&](std::uint8_t index) { return frame.Palette[index] == 0; });
  if (!empty || !Last.Valid) {
    ForgetPresented(Last);
    Present(machine);
  }
  pop_web_ended(status);
}

}  // namespace pc

// Called by the page for the name of screen copy `number` (ecranNN.png):
// writes it at `name`, NUL-terminated in `size` bytes, and returns its length.
extern "C" EMSCRIPTEN_KEEPALIVE int pop_web_screen_copy_name(int number, char* name, int size) {
  if (size <= 0) return 0;
  const std::string text = pop::files::ScreenCopyName(number);
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
  text.copy(name, length);
  name[length] = '\0';
  return static_cast<int>(length);
}

// Called by the page on every key-down, also while the program waits (it
// does not wait itself): `key` is the event's key, a key name or the
// character typed (UTF-8). Writes up to two key codes at `codes` and returns
// their number; -1 asks the page for full screen, -2 for a screen copy.
extern "C" EMSCRIPTEN_KEEPALIVE int pop_web_translate_key(const char* key, int ctrl, int alt,
                                                          std::uint8_t* codes) {
  const pc::KeyMeaning meaning = pc::MeaningOfNamedOrTyped(key, ctrl != 0, alt != 0);
  switch (meaning.Action) {
    case pc::KeyAction::Codes:
      for (int i = 0; i < meaning.Count; ++i) codes[i] = meaning.Codes[i];
      return meaning.Count;
    case pc::KeyAction::ToggleFullScreen:
      return -1;
    case pc::KeyAction::ScreenCopy:
      return -2;
    case pc::KeyAction::Close:
    case pc::KeyAction::None:
      break;
  }
  return 0;
}
