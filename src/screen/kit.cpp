#include "screen/kit.h"

#include <cmath>

namespace pop {
namespace {

constexpr std::size_t kMaxTextLength = 79;

std::string_view Cut(std::string_view text) {
  return text.substr(0, kMaxTextLength);
}

pc::Machine& M(Kit& kit) {
  return *kit.Machine;
}

std::uint8_t UpperLetter(std::uint8_t code) {
  return (code >= 'a' && code <= 'z') ? static_cast<std::uint8_t>(code - 'a' + 'A') : code;
}

}  // namespace

void StartKit(Kit& kit, pc::Machine& machine, const KitWords& words) {
  kit.Machine = &machine;
  kit.Words = words;
  // Colour start-up: White on Black, the saved pair the same, screen cleared.
  kit.Foreground = 15;
  kit.Background = 0;
  ApplyColours(kit);
  kit.SavedForeground = 15;
  kit.SavedBackground = 0;
  pc::ClearWindow(machine);
  // Cursor start-up.
  SaveCursorShape(kit);
  ShowCursor(kit);
}

// ---- Colours --------------------------------------------------------------

void ApplyColours(Kit& kit) {
  pc::SetTextColour(M(kit), kit.Foreground);
  pc::SetTextBackground(M(kit), kit.Background);
}

void SetColours(Kit& kit, std::uint8_t fg, std::uint8_t bg, bool clear) {
  kit.Foreground = fg;
  kit.Background = bg;
  ApplyColours(kit);
  if (clear) pc::ClearWindow(M(kit));
}

void PushColours(Kit& kit, std::uint8_t fg, std::uint8_t bg, bool clear) {
  kit.SavedForeground = kit.Foreground;
  kit.SavedBackground = kit.Background;
  SetColours(kit, fg, bg, clear);
}

void PopColours(Kit& kit, bool clear) {
  SetColours(kit, kit.SavedForeground, kit.SavedBackground, clear);
}

void ReverseColours(Kit& kit) {
  // The console drops the bright bit of the background.
  pc::SetTextBackground(M(kit), kit.Foreground);
  pc::SetTextColour(M(kit), kit.Background);
}

void NormalColours(Kit& kit) {
  pc::SetTextBackground(M(kit), kit.Background);
  pc::SetTextColour(M(kit), kit.Foreground);
}

// ---- Writing --------------------------------------------------------------

void GotoCell(Kit& kit, int column, int row) {
  pc::GotoCell(M(kit), column, row);
}

void WriteText(Kit& kit, std::string_view text) {
  pc::WriteText(M(kit), Cut(text));
}

void WriteLineEnd(Kit& kit) {
  pc::NewLine(M(kit));
}

void WriteAt(Kit& kit, int column, int row, std::string_view text) {
  GotoCell(kit, column, row);
  WriteText(kit, text);
}

void WriteReversedAt(Kit& kit, int column, int row, std::string_view text) {
  ReverseColours(kit);
  WriteAt(kit, column, row, text);
  NormalColours(kit);
}

void WriteColouredAt(Kit& kit, int column, int row, std::uint8_t colour, std::string_view text) {
  // The prompt colour is used only on a monochrome display; a colour display
  // shows the prompt in the current colours.
  if (colour != kit.Background && IsMonochrome(kit)) {
    pc::SetTextColour(M(kit), colour);
    WriteAt(kit, column, row, text);
  } else {
    WriteAt(kit, column, row, text);
  }
  pc::SetTextColour(M(kit), kit.Foreground);
}

void WriteCentred(Kit& kit, int left, int right, int row, std::string_view text, bool reversed) {
  text = Cut(text);
  const double halfSpan = (right - left) / 2.0;
  const double halfText = static_cast<double>(text.size()) / 2.0;
  // An 8-bit cell number: a text wider than the span starts outside the
  // window, so the move is ignored and the text lands at the cursor.
  const auto start =
      static_cast<std::uint8_t>(left + static_cast<int>(std::trunc(halfSpan - halfText)));
  if (reversed) ReverseColours(kit);
  WriteAt(kit, start, row, text);
  if (reversed) NormalColours(kit);
}

void WriteRun(Kit& kit, int column, int row, int count, std::uint8_t character) {
  GotoCell(kit, column, row);
  for (int i = 0; i < count; ++i) pc::WriteChar(M(kit), character);
}

void WriteColumnRun(Kit& kit, int column, int row, int count, std::uint8_t character) {
  for (int i = 0; i < count; ++i) {
    GotoCell(kit, column, row + i);
    pc::WriteChar(M(kit), character);
  }
}

void ClearRun(Kit& kit, int column, int row, int count) {
  WriteRun(kit, column, row, count, ' ');
}

void NewLines(Kit& kit, int count) {
  for (int i = 0; i < count; ++i) pc::NewLine(M(kit));
}

// ---- The error mark -------------------------------------------------------

void EchoHiddenCells(Kit& kit, int column, int row, int count) {
  pc::Machine& machine = M(kit);
  pc::DropOverlay(machine);
  if (!pc::InGraphics(machine) || count < 1) return;
  const pc::Console& t = machine.Text;
  const int visible = machine.Screen.Width / machine.Screen.CellWidth;
  const int first = t.WindowLeft + column - 1;
  const int screenRow = t.WindowTop + row - 1;
  if (column < 1 || row < 1 || screenRow > t.WindowBottom || first <= visible ||
      first + count - 1 > t.WindowRight || count > visible) {
    return;
  }
  const int target = visible - count + 1;
  for (int c = target; c <= visible; ++c) {
    const std::uint8_t code = t.At(c, screenRow).Char;
    if (code != 0 && code != ' ') return;
  }
  constexpr std::uint8_t kMagenta = 2;  // of the 320 x 200 screen's four colours
  pc::ShowOverlay(machine, pc::CellOverlay{true, screenRow, first, target, count, kMagenta});
}

void DropCellEcho(Kit& kit) {
  pc::DropOverlay(M(kit));
}

void ShowError(Kit& kit, int column, int row) {
  PushColours(kit, 12, 0, false);
  // Code 0 shows blank; the 70 cells wrap like any other output.
  WriteRun(kit, column, row, 70, 0);
  const int markColumn = pc::CursorColumn(M(kit));
  const int markRow = pc::CursorRow(M(kit));
  WriteText(kit, kit.Words.ErrorMark);
  // A mark past the right edge of a narrow graphics screen is shown in the
  // last columns of its row too.
  EchoHiddenCells(kit, markColumn, markRow, static_cast<int>(kit.Words.ErrorMark.size()));
  PopColours(kit, false);
  GotoCell(kit, column, row);
}

void ClearError(Kit& kit, int column, int row) {
  DropCellEcho(kit);
  GotoCell(kit, column, row);
  WriteRun(kit, column, row, 9, 0);
}

// ---- Cursor and keys ------------------------------------------------------

void SaveCursorShape(Kit& kit) {
  kit.CursorStartLine = M(kit).Text.CursorStartLine;
  kit.CursorEndLine = M(kit).Text.CursorEndLine;
}

void HideCursor(Kit& kit) {
  pc::SetCursorShape(M(kit), 0x20, 0);
  kit.CursorVisible = false;
}

void ShowCursor(Kit& kit) {
  pc::SetCursorShape(M(kit), kit.CursorStartLine, kit.CursorEndLine);
  kit.CursorVisible = true;
}

bool IsMonochrome(Kit& kit) {
  return M(kit).Text.Monochrome;
}

bool InputEnded(Kit& kit) {
  return pc::InputEnded(M(kit));
}

std::optional<std::uint8_t> ReadKeyCode(Kit& kit) {
  const std::optional<std::uint8_t> code = pc::ReadKey(M(kit));
  if (!code || *code != pc::keys::ExtendedPrefix) return code;
  const std::optional<std::uint8_t> scan = pc::ReadKey(M(kit));
  if (!scan) return std::nullopt;
  switch (*scan) {
    case pc::keys::ScanHome:
      return KeyHome;
    case pc::keys::ScanUp:
      return KeyUp;
    case pc::keys::ScanLeft:
      return KeyLeft;
    case pc::keys::ScanRight:
      return KeyRight;
    case pc::keys::ScanEnd:
      return KeyEnd;
    case pc::keys::ScanDown:
      return KeyDown;
    default:
      return 0;
  }
}

namespace {

// While the program waits for any key at all.
struct AnyKeyWait {
  explicit AnyKeyWait(pc::Machine& machine) : Machine(machine) { pc::AwaitAnyKey(Machine, true); }
  ~AnyKeyWait() { pc::AwaitAnyKey(Machine, false); }
  AnyKeyWait(const AnyKeyWait&) = delete;
  AnyKeyWait& operator=(const AnyKeyWait&) = delete;
  pc::Machine& Machine;
};

}  // namespace

Next WaitKey(Kit& kit) {
  const AnyKeyWait wait(M(kit));
  return pc::ReadKey(M(kit)) ? Next::Go : Next::End;
}

std::optional<std::uint8_t> ReadAnyKeyCode(Kit& kit) {
  const AnyKeyWait wait(M(kit));
  return ReadKeyCode(kit);
}

Next PressAnyKey(Kit& kit) {
  WriteCentred(kit, 1, 80, 25, kit.Words.PressAnyKey, true);
  HideCursor(kit);
  return WaitKey(kit);
}

Answer AskYesNo(Kit& kit, const YesNoQuestion& question) {
  const int column = question.Column;
  const int row = question.Row;
  const std::string_view prompt = Cut(question.Prompt);
  const int length = static_cast<int>(prompt.size());
  WriteColouredAt(kit, column, row, question.Colour, prompt);
  std::uint8_t code = 0;
  do {
    GotoCell(kit, column + length, row);
    const std::optional<std::uint8_t> read = pc::ReadKey(M(kit));
    if (!read) return Answer::End;
    code = *read;
    if (code == pc::keys::ExtendedPrefix) {
      // An extended key is ignored whole: its scan code (79 for End is the
      // letter 'O') must not be taken for an answer.
      if (!pc::ReadKey(M(kit))) return Answer::End;
      continue;
    }
    if (code == KeyEnter && question.Enter != EnterAnswers::Nothing) {
      code = question.Enter == EnterAnswers::Yes ? kit.Words.Yes : kit.Words.No;
    }
    code = UpperLetter(code);
  } while (code != kit.Words.Yes && code != kit.Words.No);
  ClearRun(kit, column, row, length);
  return code == kit.Words.Yes ? Answer::Yes : Answer::No;
}

// ---- Range tests ----------------------------------------------------------

bool InRange(int lo, int hi, int value) {
  return lo <= value && value <= hi;
}

bool InRangeReal(double lo, double hi, double value) {
  return lo <= value && value <= hi;
}

}  // namespace pop
