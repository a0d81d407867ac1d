#include "popscript/key_script.h"

#include <cctype>
#include <charconv>

#include "common/cp437.h"
#include "platform/key_table.h"
#include "platform/keys.h"

namespace pc {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

ScriptEvent KeyEvent(std::uint8_t code) {
  ScriptEvent event;
  event.Code = code;
  return event;
}

// A whole non-negative decimal number, at most `limit`.
bool ParseNumber(std::string_view text, long long limit, int& value) {
  if (text.empty() || text.size() > 9) return false;
  long long number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size() || number < 0 || number > limit) {
    return false;
  }
  value = static_cast<int>(number);
  return true;
}

// One "<...>" token (without the brackets).
bool ParseToken(std::string_view token, std::vector<ScriptEvent>& events, std::string& message) {
  const std::size_t blank = token.find(' ');
  const std::string_view word = token.substr(0, blank);
  std::string_view argument;
  if (blank != std::string_view::npos) {
    argument = token.substr(blank + 1);
    while (!argument.empty() && argument.front() == ' ') argument.remove_prefix(1);
    while (!argument.empty() && argument.back() == ' ') argument.remove_suffix(1);
  }
  const std::string shown = "<" + std::string(token) + ">";
  if (SameName(word, "Code") || SameName(word, "Polls")) {
    const bool code = SameName(word, "Code");
    int value = 0;
    if (!ParseNumber(argument, code ? 255 : 1000000000, value)) {
      message = code ? shown + ": a key code is a number from 0 to 255"
                     : shown + ": the number of polls is a whole number from 0";
      return false;
    }
    if (code) {
      events.push_back(KeyEvent(static_cast<std::uint8_t>(value)));
    } else {
      ScriptEvent event;
      event.Type = ScriptEvent::Kind::HoldPolls;
      event.Count = value;
      events.push_back(event);
    }
    return true;
  }
  if (SameName(word, "Click")) {
    const std::size_t gap = argument.find(' ');
    std::string_view rowText =
        gap == std::string_view::npos ? std::string_view() : argument.substr(gap + 1);
    while (!rowText.empty() && rowText.front() == ' ') rowText.remove_prefix(1);
    ScriptEvent event;
    event.Type = ScriptEvent::Kind::Click;
    if (gap == std::string_view::npos || !ParseNumber(argument.substr(0, gap), 80, event.Column) ||
        !ParseNumber(rowText, 25, event.Row) || event.Column < 1 || event.Row < 1) {
      message = shown + ": a click names a column from 1 to 80 and a row from 1 to 25";
      return false;
    }
    events.push_back(event);
    return true;
  }
  if (SameName(word, "Wheel")) {
    std::string_view number = argument;
    const bool up = !number.empty() && number.front() == '-';
    if (up) number.remove_prefix(1);
    int notches = 0;
    if (!ParseNumber(number, 100, notches) || notches == 0) {
      message = shown + ": the wheel turns by a number of notches from -100 to 100, not 0";
      return false;
    }
    ScriptEvent event;
    event.Type = ScriptEvent::Kind::Wheel;
    event.Count = up ? -notches : notches;
    events.push_back(event);
    return true;
  }
  if (SameName(word, "Snap")) {
    if (argument.empty() || argument.find(' ') != std::string_view::npos ||
        argument.find('/') != std::string_view::npos || argument == "." || argument == "..") {
      message = shown + ": a snapshot needs one file name, without blanks or '/'";
      return false;
    }
    ScriptEvent event;
    event.Type = ScriptEvent::Kind::Snap;
    event.Name = std::string(argument);
    events.push_back(event);
    return true;
  }
  if (blank == std::string_view::npos) {
    if (SameName(word, "lt")) {
      events.push_back(KeyEvent('<'));
      return true;
    }
    if (const std::optional<NamedKey> key = NamedKeyFromScriptName(word)) {
      const KeyMeaning codes = CodesOfKey(*key);
      for (int i = 0; i < codes.Count; ++i) events.push_back(KeyEvent(codes.Codes[i]));
      return true;
    }
  }
  message = "unknown key name " + shown;
  return false;
}

}  // namespace

bool ParseKeyScript(std::string_view utf8, std::vector<ScriptEvent>& events, ScriptError& error) {
  events.clear();
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < utf8.size()) {
    ++lineNumber;
    std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '#') continue;
    std::size_t pos = 0;
    while (pos < line.size()) {
      if (line[pos] == '<') {
        const std::size_t close = line.find('>', pos + 1);
        if (close == std::string_view::npos) {
          error = {lineNumber, "'<' without its '>' (write <lt> for the key '<')"};
          return false;
        }
        std::string message;
        if (!ParseToken(line.substr(pos + 1, close - pos - 1), events, message)) {
          error = {lineNumber, message};
          return false;
        }
        pos = close + 1;
        continue;
      }
      const std::size_t at = pos;
      const auto codePoint = pop::DecodeUtf8(line, pos);
      if (!codePoint) {
        error = {lineNumber, "the script is not valid UTF-8"};
        return false;
      }
      const auto code = pop::UnicodeToCp437(*codePoint);
      if (!code || *codePoint == 0) {
        error = {lineNumber, "the character '" + std::string(line.substr(at, pos - at)) +
                                 "' has no key in code page 437"};
        return false;
      }
      events.push_back(KeyEvent(*code));
    }
  }
  return true;
}

}  // namespace pc
