#pragma once
// Key scripts (UTF-8): every character other than '<' and line ends is the key
// of that character, in code page 437; line ends are ignored and a line whose
// first character is '#' is a comment. Tokens: <Enter> <Esc> <Backspace> <Tab>,
// the extended keys <Home> <Up> <PgUp> <Left> <Right> <End> <Down> <PgDn>
// <Ins> <Del> <F1>..<F12> (0 then the scan code), <lt> for '<', <Code N>
// (0..255), <Polls N>, <Snap NAME>, and the mouse: <Click C R> (a click on
// console column C, row R) and <Wheel N> (N notches towards the user, as the
// Down key; negative: away, as Up).

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.h"

namespace pc {

struct ScriptError {
  int Line = 0;
  std::string Message;
};

// Parses a whole script; on failure returns false and fills `error` with the
// 1-based line number and what is wrong.
bool ParseKeyScript(std::string_view utf8, std::vector<ScriptEvent>& events, ScriptError& error);

}  // namespace pc
