#pragma once
// What a key pressed on the user's keyboard means to the PC, for every
// backend that has a real keyboard (the window, the browser page). A backend
// names the key that was pressed (the keys that are not characters have
// neutral names here), and the table gives the PC's key codes; printable
// characters come from the text the keyboard layout typed, so that every
// layout and dead key gives the character the user sees.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace pc {

// The keys that are not characters, whatever the backend calls them.
enum class NamedKey : std::uint8_t {
  Enter,
  Backspace,
  Escape,
  Tab,
  Home,
  Up,
  PageUp,
  Left,
  Right,
  End,
  Down,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  PrintScreen,
};

// A key's name as written in key tables and page events ("Enter",
// "ArrowUp", "PageDown", "F11"...); nullopt for a name that is not one of
// them (a character, a modifier alone).
std::optional<NamedKey> NamedKeyFromName(std::string_view name);

// A key's name in key scripts, whatever its case ("Enter", "Esc", "PgUp",
// "Ins", "F1"...); nullopt for any other word. Print Screen has none.
std::optional<NamedKey> NamedKeyFromScriptName(std::string_view name);

enum class KeyAction : std::uint8_t {
  None,              // nothing for the program (a printable key: its text follows)
  Codes,             // Codes[0..Count-1] go to the key queue
  ToggleFullScreen,  // Alt+Enter
  ScreenCopy,        // Print Screen, Ctrl+F12
  Close,             // Alt+F4, where no window manager takes it
};

struct KeyMeaning {
  KeyAction Action = KeyAction::None;
  std::uint8_t Codes[2] = {0, 0};
  int Count = 0;
};

// One key-down as the backend saw it.
struct KeyDown {
  std::optional<NamedKey> Key;  // the key, when it is not a character key
  char Letter = 0;              // 'a'..'z' when it is a letter key of the layout, else 0
  bool Alt = false, Ctrl = false;
};

// The PC's codes of a named key, as when it is pressed alone: one code, or
// 0 and the extended key's scan code. None for Print Screen.
KeyMeaning CodesOfKey(NamedKey key);

// The meaning of one key-down.
KeyMeaning MeaningOf(const KeyDown& key);

// The meaning of a key-down that names its key by the key's name or by the
// character typed, as a web page's key events do (UTF-8; "Enter", "é",
// "ArrowUp"): a character gives its code page 437 code, unless Ctrl alone is
// held (Ctrl and Alt together are AltGr, whose character is text).
KeyMeaning MeaningOfNamedOrTyped(std::string_view key, bool ctrl, bool alt);

// Appends the code page 437 codes of the printable characters of typed text
// (UTF-8); characters without a code and control characters are dropped.
void AppendTypedText(std::string_view utf8, std::deque<std::uint8_t>& queue);

}  // namespace pc
