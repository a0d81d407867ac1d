#include "platform/key_table.h"

#include <array>

#include "common/cp437.h"
#include "platform/keys.h"

namespace pc {
namespace {

struct KeyEntry {
  NamedKey Key;
  std::string_view Name;
  std::uint8_t Code;      // the key's code, or the extended keys' prefix
  std::uint8_t ScanCode;  // an extended key's scan code, its second code
};

// Enter, Backspace, Esc and Tab give one code; the others are extended keys,
// 0 and then their scan code.
constexpr std::array<KeyEntry, 26> kKeys = {{
    {NamedKey::Enter, "Enter", keys::Enter, 0},
    {NamedKey::Backspace, "Backspace", keys::Backspace, 0},
    {NamedKey::Escape, "Escape", keys::Escape, 0},
    {NamedKey::Tab, "Tab", keys::Tab, 0},
    {NamedKey::Home, "Home", keys::ExtendedPrefix, keys::ScanHome},
    {NamedKey::Up, "ArrowUp", keys::ExtendedPrefix, keys::ScanUp},
    {NamedKey::PageUp, "PageUp", keys::ExtendedPrefix, keys::ScanPageUp},
    {NamedKey::Left, "ArrowLeft", keys::ExtendedPrefix, keys::ScanLeft},
    {NamedKey::Right, "ArrowRight", keys::ExtendedPrefix, keys::ScanRight},
    {NamedKey::End, "End", keys::ExtendedPrefix, keys::ScanEnd},
    {NamedKey::Down, "ArrowDown", keys::ExtendedPrefix, keys::ScanDown},
    {NamedKey::PageDown, "PageDown", keys::ExtendedPrefix, keys::ScanPageDown},
    {NamedKey::Insert, "Insert", keys::ExtendedPrefix, keys::ScanInsert},
    {NamedKey::Delete, "Delete", keys::ExtendedPrefix, keys::ScanDelete},
    {NamedKey::F1, "F1", keys::ExtendedPrefix, keys::ScanFunction(1)},
    {NamedKey::F2, "F2", keys::ExtendedPrefix, keys::ScanFunction(2)},
    {NamedKey::F3, "F3", keys::ExtendedPrefix, keys::ScanFunction(3)},
    {NamedKey::F4, "F4", keys::ExtendedPrefix, keys::ScanFunction(4)},
    {NamedKey::F5, "F5", keys::ExtendedPrefix, keys::ScanFunction(5)},
    {NamedKey::F6, "F6", keys::ExtendedPrefix, keys::ScanFunction(6)},
    {NamedKey::F7, "F7", keys::ExtendedPrefix, keys::ScanFunction(7)},
    {NamedKey::F8, "F8", keys::ExtendedPrefix, keys::ScanFunction(8)},
    {NamedKey::F9, "F9", keys::ExtendedPrefix, keys::ScanFunction(9)},
    {NamedKey::F10, "F10", keys::ExtendedPrefix, keys::ScanFunction(10)},
    {NamedKey::F11, "F11", keys::ExtendedPrefix, keys::ScanFunction(11)},
    {NamedKey::F12, "F12", keys::ExtendedPrefix, keys::ScanFunction(12)},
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

KeyMeaning MeaningOf(const KeyDown& key) {
  // Print Screen, and Ctrl+F12 for the desktops that keep Print Screen for
  // their own screenshots.
  if (key.Key == NamedKey::PrintScreen || (key.Ctrl && key.Key == NamedKey::F12)) {
    return Only(KeyAction::ScreenCopy);
  }
  if (key.Alt && key.Key == NamedKey::Enter) return Only(KeyAction::ToggleFullScreen);
  if (key.Alt && key.Key == NamedKey::F4) return Only(KeyAction::Close);
  if (key.Key) {
    if (const KeyEntry* entry = EntryOf(*key.Key)) return CodesOf(*entry);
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
