// The screen as text for a screen reader: what the picture shows of the
// console's cells, row by row, without the blanks and the rules that only
// lay the screen out.

#include <algorithm>
#include <string>

#include "common/cp437.h"
#include "platform/frame.h"

namespace pc {
namespace {

bool IsBlankCode(std::uint8_t code) {
  return code == 0 || code == ' ';
}

// Letters and digits: ASCII's, code page 437's accented letters and its Greek
// letters.
bool IsWordCode(std::uint8_t code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
         (code >= 'a' && code <= 'z') || (code >= 128 && code <= 154) ||
         (code >= 160 && code <= 165) || (code >= 224 && code <= 235);
}

// A run of this many of the same sign or more draws a rule or a filler
// ("*****", "FIN.......", a row of small squares): it is left out.
constexpr std::size_t kRuleRun = 3;

// One row's codes as read: blanks between words made one, rules left out,
// nothing at either end; empty when the row holds no letter or digit (a rule,
// a frame's sides).
std::string ReadRow(const std::string& codes) {
  bool words = false;
  for (const char c : codes) words = words || IsWordCode(static_cast<std::uint8_t>(c));
  if (!words) return {};
  std::string row;
  bool gap = false;
  for (std::size_t i = 0; i < codes.size();) {
    const auto code = static_cast<std::uint8_t>(codes[i]);
    std::size_t end = i + 1;
    while (end < codes.size() && codes[end] == codes[i]) ++end;
    if (IsBlankCode(code) || (!IsWordCode(code) && end - i >= kRuleRun)) {
      gap = true;
      i = end;
      continue;
    }
    if (gap && !row.empty()) row += ' ';
    gap = false;
    row.append(codes, i, end - i);
    i = end;
  }
  return pop::Utf8FromCp437(row);
}

}  // namespace

std::string ScreenReaderText(const Machine& machine) {
  int width = 0, height = 0;
  PictureSize(machine, width, height);
  const bool graphics = InGraphics(machine);
  const int cellWidth = graphics ? machine.Screen.CellWidth : 8;
  const int cellHeight = graphics ? machine.Screen.CellHeight : 16;
  const int columns = std::min(kTextColumns, width / cellWidth);
  const int rows = std::min(kTextRows, height / cellHeight);
  const CellOverlay& overlay = machine.Screen.Overlay;

  std::string text;
  bool emptyBefore = false;  // an empty row since the last row of text
  for (int row = 1; row <= rows; ++row) {
    std::string codes;
    for (int column = 1; column <= columns; ++column) {
      codes.push_back(static_cast<char>(machine.Text.At(column, row).Char));
    }
    // The hidden cells echoed over the picture read where they are shown.
    if (graphics && overlay.Shown && overlay.Row == row) {
      for (int i = 0; i < overlay.Count; ++i) {
        const int target = overlay.TargetColumn + i;
        if (target < 1 || target > columns) continue;
        codes[static_cast<std::size_t>(target - 1)] =
            static_cast<char>(machine.Text.At(overlay.SourceColumn + i, row).Char);
      }
    }
    const std::string line = ReadRow(codes);
    if (line.empty()) {
      emptyBefore = !text.empty();
      continue;
    }
    if (!text.empty()) text += emptyBefore ? "\n\n" : "\n";
    text += line;
    emptyBefore = false;
  }
  return text;
}

}  // namespace pc
