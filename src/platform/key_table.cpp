#include "platform/key_table.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/cp437.h"
#include "platform/keys.h"

namespace pc {
namespace {

struct KeyEntry {
  NamedKey Key;
  std::string_view Name;        // in key tables and page events
  std::string_view ScriptName;  // in key scripts, between '<' and '>'
  std::uint8_t Code;            // the key's code, or the extended keys' prefix
  std::uint8_t ScanCode;        // an extended key's scan code, its second code
};

// Enter, Backspace, Esc and Tab give one code; the others are extended keys,
// 0 and then their scan code.
constexpr std::array<KeyEntry, 26> kKeys = {{
    {NamedKey::Enter, "Enter", "Enter", keys::Enter, 0},
    {NamedKey::Backspace, "Backspace", "Backspace", keys::Backspace, 0},
    {NamedKey::Escape, "Escape", "Esc", keys::Escape, 0},
    {NamedKey::Tab, "Tab", "Tab", keys::Tab, 0},
    {NamedKey::Home, "Home", "Home", keys::ExtendedPrefix, keys::ScanHome},
    {NamedKey::Up, "ArrowUp", "Up", keys::ExtendedPrefix, keys::ScanUp},
    {NamedKey::PageUp, "PageUp", "PgUp", keys::ExtendedPrefix, keys::ScanPageUp},
    {NamedKey::Left, "ArrowLeft", "Left", keys::ExtendedPrefix, keys::ScanLeft},
    {NamedKey::Right, "ArrowRight", "Right", keys::ExtendedPrefix, keys::ScanRight},
    {NamedKey::End, "End", "End", keys::ExtendedPrefix, keys::ScanEnd},
    {NamedKey::Down, "ArrowDown", "Down", keys::ExtendedPrefix, keys::ScanDown},
    {NamedKey::PageDown, "PageDown", "PgDn", keys::ExtendedPrefix, keys::ScanPageDown},
    {NamedKey::Insert, "Insert", "Ins", keys::ExtendedPrefix, keys::ScanInsert},
    {NamedKey::Delete, "Delete", "Del", keys::ExtendedPrefix, keys::ScanDelete},
    {NamedKey::F1, "F1", "F1", keys::ExtendedPrefix, keys::ScanFunction(1)},
    {NamedKey::F2, "F2", "F2", keys::ExtendedPrefix, keys::ScanFunction(2)},
    {NamedKey::F3, "F3", "F3", keys::ExtendedPrefix, keys::ScanFunction(3)},
    {NamedKey::F4, "F4", "F4", keys::ExtendedPrefix, keys::ScanFunction(4)},
    {NamedKey::F5, "F5", "F5", keys::ExtendedPrefix, keys::ScanFunction(5)},
    {NamedKey::F6, "F6", "F6", keys::ExtendedPrefix, keys::ScanFunction(6)},
    {NamedKey::F7, "F7", "F7", keys::ExtendedPrefix, keys::ScanFunction(7)},
    {NamedKey::F8, "F8", "F8", keys::ExtendedPrefix, keys::ScanFunction(8)},
    {NamedKey::F9, "F9", "F9", keys::ExtendedPrefix, keys::ScanFunction(9)},
    {NamedKey::F10, "F10", "F10", keys::ExtendedPrefix, keys::ScanFunction(10)},
    {NamedKey::F11, "F11", "F11", keys::ExtendedPrefix, keys::ScanFunction(11)},
    {NamedKey::F12, "F12", "F12", keys::ExtendedPrefix, keys::ScanFunction(12)},
}};

const KeyEntry* EntryOf(NamedKey key) {
  for (const KeyEntry& entry : kKeys) {
    if (entry.Key == key) return &entry;
  }
  return nullptr;
}

KeyMeaning Only(KeyAction action) {
  KeyMeaning meaning;
  meaning.Action = action;
  return meaning;
}

KeyMeaning CodesOf(const KeyEntry& entry) {
  KeyMeaning meaning;
  meaning.Action = KeyAction::Codes;
  if (entry.Code != keys::ExtendedPrefix) {
    meaning.Codes[0] = entry.Code;
    meaning.Count = 1;
  } else {
    meaning.Codes[0] = keys::ExtendedPrefix;
    meaning.Codes[1] = entry.ScanCode;
    meaning.Count = 2;
  }
  return meaning;
}

}  // namespace

std::optional<NamedKey> NamedKeyFromName(std::string_view name) {
  if (name == "PrintScreen") return NamedKey::PrintScreen;
  for (const KeyEntry& entry : kKeys) {
    if (entry.Name == name) return entry.Key;
  }
  return std::nullopt;
}

std::optional<NamedKey> NamedKeyFromScriptName(std::string_view name) {
  const auto sameLetter = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  for (const KeyEntry& entry : kKeys) {
    if (std::equal(name.begin(), name.end(), entry.ScriptName.begin(), entry.ScriptName.end(),
                   sameLetter)) {
      return entry.Key;
    }
  }
  return std::nullopt;
}

KeyMeaning CodesOfKey(NamedKey key) {
  if (const KeyEntry* entry = EntryOf(key)) return CodesOf(*entry);
  return KeyMeaning{};
}

KeyMeaning MeaningOf(const KeyDown& key) {
  // Print Screen, and Ctrl+F12 for the desktops that keep Print Screen for
  // their own screenshots.
  if (key.Key == NamedKey::PrintScreen || (key.Ctrl && key.Key == NamedKey::F12)) {
    return Only(KeyAction::ScreenCopy);
  }
  if (key.Alt && key.Key == NamedKey::Enter) return Only(KeyAction::ToggleFullScreen);
  if (key.Alt && key.Key == NamedKey::F4) return Only(KeyAction::Close);
  if (key.Key) {
    const KeyMeaning codes = CodesOfKey(*key.Key);
    if (codes.Action == KeyAction::Codes) return codes;
  }
  // Ctrl with a letter gives the control code of that letter (Ctrl+A = 1);
  // the letter is taken from the layout, not from the key's position.
  if (key.Ctrl && !key.Alt && key.Letter >= 'a' && key.Letter <= 'z') {
    KeyMeaning meaning;
    meaning.Action = KeyAction::Codes;
    meaning.Codes[0] = static_cast<std::uint8_t>(key.Letter - 'a' + 1);
    meaning.Count = 1;
    return meaning;
  }
  return KeyMeaning{};
}

void AppendTypedText(std::string_view utf8, std::deque<std::uint8_t>& queue) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto codePoint = pop::DecodeUtf8(utf8, pos);
    if (!codePoint || *codePoint < 32 || *codePoint == 127) continue;
    if (const auto code = pop::UnicodeToCp437(*codePoint)) queue.push_back(*code);
  }
}

KeyMeaning MeaningOfNamedOrTyped(std::string_view key, bool ctrl, bool alt) {
  std::size_t end = 0;
  const auto character = pop::DecodeUtf8(key, end);
  const bool oneCharacter = character && end == key.size();
  KeyDown down;
  down.Ctrl = ctrl;
  down.Alt = alt;
  down.Key = NamedKeyFromName(key);
  if (oneCharacter && *character >= 'a' && *character <= 'z') {
    down.Letter = static_cast<char>(*character);
  } else if (oneCharacter && *character >= 'A' && *character <= 'Z') {
    down.Letter = static_cast<char>(*character - 'A' + 'a');
  }
  if (down.Key || (ctrl && !alt)) return MeaningOf(down);
  KeyMeaning meaning;
  if (!oneCharacter) return meaning;
  std::deque<std::uint8_t> typed;
  AppendTypedText(key, typed);
  if (typed.empty()) return meaning;
  meaning.Action = KeyAction::Codes;
  meaning.Codes[0] = typed.front();
  meaning.Count = 1;
  return meaning;
}

}  // namespace pc
