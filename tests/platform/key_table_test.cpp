// Key-downs as a web page reports them (the key's name or the character
// typed) through the key table the window shares.

#include "platform/key_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pc::KeyAction;

TEST(KeyTable, PageKeyNamesAndCharactersGiveThePcCodes) {
  const struct {
    const char* Key;
    bool Ctrl, Alt;
    std::vector<int> Codes;
  } cases[] = {
      {"Enter", false, false, {13}},
      {"Backspace", false, false, {8}},
      {"Escape", false, false, {27}},
      {"Tab", false, false, {9}},
      {"Home", false, false, {0, 71}},
      {"ArrowUp", false, false, {0, 72}},
      {"PageUp", false, false, {0, 73}},
      {"ArrowLeft", false, false, {0, 75}},
      {"ArrowRight", false, false, {0, 77}},
      {"End", false, false, {0, 79}},
      {"ArrowDown", false, false, {0, 80}},
      {"PageDown", false, false, {0, 81}},
      {"Insert", false, false, {0, 82}},
      {"Delete", false, false, {0, 83}},
      {"F1", false, false, {0, 59}},
      {"F10", false, false, {0, 68}},
      {"F11", false, false, {0, 133}},
      {"F12", false, false, {0, 134}},
      {"Enter", true, false, {13}},  // Ctrl does not change a named key
      {"a", false, false, {97}},
      {"A", false, false, {65}},
      {" ", false, false, {32}},
      {"\xC3\xA9", false, false, {130}},  // é, as an AZERTY key gives it
      {"\xC3\xAA", false, false, {136}},  // ê, the end of a dead key
      {"\xC2\xBB", false, false, {175}},  // »
      {"a", true, false, {1}},            // Ctrl+A, the letter of the layout
      {"Z", true, false, {26}},           // Ctrl+Shift+Z
      {"@", true, true, {64}},            // AltGr is Ctrl and Alt: its character is text
      {"\xC3\xA9", false, true, {130}},   // Alt with a character (Option on a Mac)
      // Nothing for the program:
      {"\xE2\x82\xAC", false, false, {}},  // € has no code page 437 code
      {"1", true, false, {}},              // Ctrl with a character that is no letter
      {"Shift", false, false, {}},
      {"Dead", false, false, {}},
      {"Unidentified", false, false, {}},
      {"ab", false, false, {}},  // a name that is no key of the table
      {"", false, false, {}},
  };
  for (const auto& c : cases) {
    const pc::KeyMeaning meaning = pc::MeaningOfNamedOrTyped(c.Key, c.Ctrl, c.Alt);
    const std::vector<int> codes(meaning.Codes, meaning.Codes + meaning.Count);
    EXPECT_EQ(codes, c.Codes) << '"' << c.Key << "\" ctrl " << c.Ctrl << " alt " << c.Alt;
    EXPECT_EQ(meaning.Action, c.Codes.empty() ? KeyAction::None : KeyAction::Codes) << c.Key;
  }
}

TEST(KeyTable, PageKeysForTheWindowAreNotPassedToTheProgram) {
  EXPECT_EQ(pc::MeaningOfNamedOrTyped("Enter", false, true).Action, KeyAction::ToggleFullScreen);
  EXPECT_EQ(pc::MeaningOfNamedOrTyped("PrintScreen", false, false).Action, KeyAction::ScreenCopy);
  EXPECT_EQ(pc::MeaningOfNamedOrTyped("F4", false, true).Action, KeyAction::Close);
}

}  // namespace
