#include "platform/sdl/sdl_keys.h"

#include <optional>

namespace pc::sdl {
namespace {

// The keys that are not characters, by the key's position.
std::optional<NamedKey> NamedKeyAt(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return NamedKey::Enter;
    case SDL_SCANCODE_BACKSPACE:
      return NamedKey::Backspace;
    case SDL_SCANCODE_ESCAPE:
      return NamedKey::Escape;
    case SDL_SCANCODE_TAB:
      return NamedKey::Tab;
    case SDL_SCANCODE_HOME:
      return NamedKey::Home;
    case SDL_SCANCODE_UP:
      return NamedKey::Up;
    case SDL_SCANCODE_PAGEUP:
      return NamedKey::PageUp;
    case SDL_SCANCODE_LEFT:
      return NamedKey::Left;
    case SDL_SCANCODE_RIGHT:
      return NamedKey::Right;
    case SDL_SCANCODE_END:
      return NamedKey::End;
    case SDL_SCANCODE_DOWN:
      return NamedKey::Down;
    case SDL_SCANCODE_PAGEDOWN:
      return NamedKey::PageDown;
    case SDL_SCANCODE_INSERT:
      return NamedKey::Insert;
    case SDL_SCANCODE_DELETE:
      return NamedKey::Delete;
    case SDL_SCANCODE_F11:
      return NamedKey::F11;
    case SDL_SCANCODE_F12:
      return NamedKey::F12;
    case SDL_SCANCODE_PRINTSCREEN:
      return NamedKey::PrintScreen;
    default:
      break;
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (scancode - SDL_SCANCODE_F1));
  }
  return std::nullopt;
}

// The keypad without Num Lock is a second set of cursor keys.
std::optional<NamedKey> KeypadCursorKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7:
      return NamedKey::Home;
    case SDL_SCANCODE_KP_8:
      return NamedKey::Up;
    case SDL_SCANCODE_KP_9:
      return NamedKey::PageUp;
    case SDL_SCANCODE_KP_4:
      return NamedKey::Left;
    case SDL_SCANCODE_KP_6:
      return NamedKey::Right;
    case SDL_SCANCODE_KP_1:
      return NamedKey::End;
    case SDL_SCANCODE_KP_2:
      return NamedKey::Down;
    case SDL_SCANCODE_KP_3:
      return NamedKey::PageDown;
    case SDL_SCANCODE_KP_0:
      return NamedKey::Insert;
    case SDL_SCANCODE_KP_PERIOD:
      return NamedKey::Delete;
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyMeaning TranslateKeyDown(const SDL_Keysym& key) {
  KeyDown down;
  down.Alt = (key.mod & KMOD_ALT) != 0;
  down.Ctrl = (key.mod & KMOD_CTRL) != 0;
  down.Key = key.sym == SDLK_PRINTSCREEN ? NamedKey::PrintScreen : NamedKeyAt(key.scancode);
  if (!down.Key && (key.mod & KMOD_NUM) == 0) down.Key = KeypadCursorKey(key.scancode);
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) down.Letter = static_cast<char>(key.sym);
  return MeaningOf(down);
}

void AppendTextInput(std::string_view utf8, std::deque<std::uint8_t>& queue) {
  AppendTypedText(utf8, queue);
}

}  // namespace pc::sdl
