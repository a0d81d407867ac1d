// Keyboard events of the window as the PC's key codes.

#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using pc::sdl::KeyAction;

SDL_Keysym Key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return key;
}

struct KeyCase {
  const char* Name;
  SDL_Keysym Key;
  std::vector<int> Codes;
};

TEST(SdlKeys, NonPrintableKeysGiveThePcCodes) {
  const KeyCase cases[] = {
      {"Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN), {13}},
      {"keypad Enter", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM), {13}},
      {"Backspace", Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), {8}},
      {"Esc", Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), {27}},
      {"Tab", Key(SDL_SCANCODE_TAB, SDLK_TAB), {9}},
      {"Home", Key(SDL_SCANCODE_HOME, SDLK_HOME), {0, 71}},
      {"Up", Key(SDL_SCANCODE_UP, SDLK_UP), {0, 72}},
      {"PgUp", Key(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), {0, 73}},
      {"Left", Key(SDL_SCANCODE_LEFT, SDLK_LEFT), {0, 75}},
      {"Right", Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT), {0, 77}},
      {"End", Key(SDL_SCANCODE_END, SDLK_END), {0, 79}},
      {"Down", Key(SDL_SCANCODE_DOWN, SDLK_DOWN), {0, 80}},
      {"PgDn", Key(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), {0, 81}},
      {"Ins", Key(SDL_SCANCODE_INSERT, SDLK_INSERT), {0, 82}},
      {"Del", Key(SDL_SCANCODE_DELETE, SDLK_DELETE), {0, 83}},
      {"F1", Key(SDL_SCANCODE_F1, SDLK_F1), {0, 59}},
      {"F5", Key(SDL_SCANCODE_F5, SDLK_F5), {0, 63}},
      {"F10", Key(SDL_SCANCODE_F10, SDLK_F10), {0, 68}},
      {"F11", Key(SDL_SCANCODE_F11, SDLK_F11), {0, 133}},
      {"F12", Key(SDL_SCANCODE_F12, SDLK_F12), {0, 134}},
      {"keypad 7 without Num Lock is Home", Key(SDL_SCANCODE_KP_7, SDLK_KP_7), {0, 71}},
      {"keypad 2 without Num Lock is Down", Key(SDL_SCANCODE_KP_2, SDLK_KP_2), {0, 80}},
      {"keypad . without Num Lock is Del", Key(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), {0, 83}},
      {"Ctrl+A (letter from the layout)", Key(SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL), {1}},
      {"Ctrl+Z", Key(SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL), {26}},
      // Printable keys give nothing here: their character comes as text input.
      {"letter", Key(SDL_SCANCODE_A, SDLK_a), {}},
      {"keypad 7 with Num Lock", Key(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), {}},
      {"keypad +", Key(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NUM), {}},
      {"Shift alone", Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), {}},
  };
  for (const KeyCase& c : cases) {
    const pc::sdl::KeyMeaning meaning = pc::sdl::TranslateKeyDown(c.Key);
    std::vector<int> codes(meaning.Codes, meaning.Codes + meaning.Count);
    EXPECT_EQ(codes, c.Codes) << c.Name;
    EXPECT_EQ(meaning.Action, c.Codes.empty() ? KeyAction::None : KeyAction::Codes) << c.Name;
  }
}

TEST(SdlKeys, WindowKeysAreNotPassedToTheProgram) {
  const struct {
    const char* Name;
    SDL_Keysym Key;
    KeyAction Action;
  } cases[] = {
      {"Alt+Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), KeyAction::ToggleFullScreen},
      {"Alt+keypad Enter", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT),
       KeyAction::ToggleFullScreen},
      {"Print Screen", Key(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), KeyAction::ScreenCopy},
      {"Ctrl+F12", Key(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL), KeyAction::ScreenCopy},
      {"right Ctrl+F12", Key(SDL_SCANCODE_F12, SDLK_F12, KMOD_RCTRL), KeyAction::ScreenCopy},
      {"Alt+F4", Key(SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT), KeyAction::Close},
  };
  for (const auto& c : cases) {
    const pc::sdl::KeyMeaning meaning = pc::sdl::TranslateKeyDown(c.Key);
    EXPECT_EQ(meaning.Action, c.Action) << c.Name;
    EXPECT_EQ(meaning.Count, 0) << c.Name;
  }
}

TEST(SdlKeys, TextInputGivesCodePage437Codes) {
  const struct {
    const char* Utf8;
    std::vector<int> Codes;
  } cases[] = {
      {"a", {97}},
      {"\xC3\xA9", {130}},                            // é
      {"\xC3\xA8\xC3\xA7\xC3\xA0", {138, 135, 133}},  // è ç à, one event
      {"\xC3\xAA", {136}},                            // ê, from a dead key
      {"\xC3\x89", {144}},                            // É
      {"\xC2\xAB\xC2\xBB", {174, 175}},               // « »
      {"7+", {55, 43}},                               // keypad digits and operators
      {"\xE2\x82\xAC", {}},                           // € has no code: dropped
      {"\t", {}},                                     // control characters come as key-downs
      {"\x7F", {}},
      {"a\xFF"
       "b",
       {97, 98}},  // a malformed byte is skipped
  };
  for (const auto& c : cases) {
    std::deque<std::uint8_t> queue{7};  // what is already waiting stays first
    pc::sdl::AppendTextInput(c.Utf8, queue);
    std::vector<int> codes(queue.begin(), queue.end());
    std::vector<int> expected{7};
    expected.insert(expected.end(), c.Codes.begin(), c.Codes.end());
    EXPECT_EQ(codes, expected) << c.Utf8;
  }
}

}  // namespace
