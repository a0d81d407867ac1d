#include "platform/sdl/sdl_keys.h"

#include "common/cp437.h"
#include "platform/keys.h"

namespace pc::sdl {
namespace {

KeyMeaning Plain(std::uint8_t code) {
  KeyMeaning meaning;
  meaning.Action = KeyAction::Codes;
  meaning.Codes[0] = code;
  meaning.Count = 1;
  return meaning;
}

KeyMeaning Extended(std::uint8_t scanCode) {
  KeyMeaning meaning;
  meaning.Action = KeyAction::Codes;
  meaning.Codes[0] = keys::ExtendedPrefix;
  meaning.Codes[1] = scanCode;
  meaning.Count = 2;
  return meaning;
}

KeyMeaning Only(KeyAction action) {
  KeyMeaning meaning;
  meaning.Action = action;
  return meaning;
}

// Scan codes of the PC's extended keys, by the key's position.
int ExtendedScanCode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_HOME:
      return keys::ScanHome;
    case SDL_SCANCODE_UP:
      return keys::ScanUp;
    case SDL_SCANCODE_PAGEUP:
      return keys::ScanPageUp;
    case SDL_SCANCODE_LEFT:
      return keys::ScanLeft;
    case SDL_SCANCODE_RIGHT:
      return keys::ScanRight;
    case SDL_SCANCODE_END:
      return keys::ScanEnd;
    case SDL_SCANCODE_DOWN:
      return keys::ScanDown;
    case SDL_SCANCODE_PAGEDOWN:
      return keys::ScanPageDown;
    case SDL_SCANCODE_INSERT:
      return keys::ScanInsert;
    case SDL_SCANCODE_DELETE:
      return keys::ScanDelete;
    case SDL_SCANCODE_F11:
      return keys::ScanF11;
    case SDL_SCANCODE_F12:
      return keys::ScanF12;
    default:
      break;
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return keys::ScanF1 + (scancode - SDL_SCANCODE_F1);
  }
  return -1;
}

// The keypad without Num Lock is a second set of cursor keys.
int KeypadCursorScanCode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7:
      return keys::ScanHome;
    case SDL_SCANCODE_KP_8:
      return keys::ScanUp;
    case SDL_SCANCODE_KP_9:
      return keys::ScanPageUp;
    case SDL_SCANCODE_KP_4:
      return keys::ScanLeft;
    case SDL_SCANCODE_KP_6:
      return keys::ScanRight;
    case SDL_SCANCODE_KP_1:
      return keys::ScanEnd;
    case SDL_SCANCODE_KP_2:
      return keys::ScanDown;
    case SDL_SCANCODE_KP_3:
      return keys::ScanPageDown;
    case SDL_SCANCODE_KP_0:
      return keys::ScanInsert;
    case SDL_SCANCODE_KP_PERIOD:
      return keys::ScanDelete;
    default:
      return -1;
  }
}

}  // namespace

KeyMeaning TranslateKeyDown(const SDL_Keysym& key) {
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const SDL_Scancode scancode = key.scancode;

  if (scancode == SDL_SCANCODE_PRINTSCREEN || key.sym == SDLK_PRINTSCREEN ||
      (ctrl && scancode == SDL_SCANCODE_F12)) {
    return Only(KeyAction::ScreenCopy);
  }
  if (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER)) {
    return Only(KeyAction::ToggleFullScreen);
  }
  if (alt && scancode == SDL_SCANCODE_F4) return Only(KeyAction::Close);

  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return Plain(keys::Enter);
    case SDL_SCANCODE_BACKSPACE:
      return Plain(keys::Backspace);
    case SDL_SCANCODE_ESCAPE:
      return Plain(keys::Escape);
    case SDL_SCANCODE_TAB:
      return Plain(keys::Tab);
    default:
      break;
  }

  if (const int scan = ExtendedScanCode(scancode); scan >= 0) {
    return Extended(static_cast<std::uint8_t>(scan));
  }
  if ((key.mod & KMOD_NUM) == 0) {
    if (const int scan = KeypadCursorScanCode(scancode); scan >= 0) {
      return Extended(static_cast<std::uint8_t>(scan));
    }
  }

  // Ctrl with a letter gives the control code of that letter (Ctrl+A = 1);
  // the letter is taken from the layout, not from the key's position.
  if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return Plain(static_cast<std::uint8_t>(key.sym - SDLK_a + 1));
  }
  return KeyMeaning{};
}

void AppendTextInput(std::string_view utf8, std::deque<std::uint8_t>& queue) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto codePoint = pop::DecodeUtf8(utf8, pos);
    if (!codePoint || *codePoint < 32 || *codePoint == 127) continue;
    if (const auto code = pop::UnicodeToCp437(*codePoint)) queue.push_back(*code);
  }
}

}  // namespace pc::sdl
