#pragma once
// The text screen kit: the current colour pair with its one saved level,
// placement of texts and runs of characters, the yes/no question, the
// "ERREUR" mark, the cursor and the key reading that every dialogue uses.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/machine.h"

namespace pop {

// A set of 8-bit character codes.
struct AnswerSet {
  std::bitset<256> Members;
  bool Contains(std::uint8_t code) const { return Members.test(code); }
  void Add(std::uint8_t code) { Members.set(code); }
};

// The kit's own words, in the program's language (code page 437): the mark of
// a wrong answer, the line that asks for a key, and the two answer letters of
// a yes-or-no question (upper case; either case is typed).
struct KitWords {
  std::string ErrorMark;
  std::string PressAnyKey;
  std::uint8_t Yes, No;
};

struct Kit {
  pc::Machine* Machine = nullptr;
  std::uint8_t Foreground = 15;
  std::uint8_t Background = 0;
  std::uint8_t SavedForeground = 15;
  std::uint8_t SavedBackground = 0;
  std::uint8_t CursorStartLine = 0, CursorEndLine = 0;  // CursorShape, read at start-up
  bool CursorVisible = true;
  KitWords Words;
};

// Kit start-up on a machine: colours 15 on 0, saved pair 15 on 0, screen
// cleared, cursor shape read and cursor shown; the words are the language's.
void StartKit(Kit& kit, pc::Machine& machine, const KitWords& words);

// Folded key codes returned by ReadKeyCode.
constexpr std::uint8_t KeyEnter = pc::keys::Enter;
constexpr std::uint8_t KeyHome = 173, KeyUp = 161, KeyLeft = 158, KeyRight = 159, KeyEnd = 171,
                       KeyDown = 160;

void ApplyColours(Kit& kit);
void SetColours(Kit& kit, std::uint8_t fg, std::uint8_t bg, bool clear);
void PushColours(Kit& kit, std::uint8_t fg, std::uint8_t bg, bool clear);
void PopColours(Kit& kit, bool clear);
void ReverseColours(Kit& kit);
void NormalColours(Kit& kit);

// Texts are code page 437 bytes; a text longer than 79 characters is cut.
void GotoCell(Kit& kit, int column, int row);
void WriteAt(Kit& kit, int column, int row, std::string_view text);
void WriteText(Kit& kit, std::string_view text);  // at the cursor (cut to 79 too)
void WriteLineEnd(Kit& kit);                      // one line end
void WriteReversedAt(Kit& kit, int column, int row, std::string_view text);
void WriteColouredAt(Kit& kit, int column, int row, std::uint8_t colour, std::string_view text);
void WriteCentred(Kit& kit, int left, int right, int row, std::string_view text, bool reversed);
void WriteRun(Kit& kit, int column, int row, int count, std::uint8_t character);
void WriteColumnRun(Kit& kit, int column, int row, int count, std::uint8_t character);
void ClearRun(Kit& kit, int column, int row, int count);
void NewLines(Kit& kit, int count);

// The column where a field marks an answer taken after a wrong one: its
// "ERREUR" mark, nine cells wide, is cleared from here.
constexpr int ErrorMarkColumn = 70;

void ShowError(Kit& kit, int column, int row);
void ClearError(Kit& kit, int column, int row);

// On a graphics screen that leaves console columns past its right edge (the
// 320 x 200 one shows columns 1 to 40), shows the `count` cells from (column,
// row), relative to the window, once more in the last columns of the picture
// on the same row, in magenta, the screen's nearest colour to light red (a
// machine overlay, pc::ShowOverlay, which says when the picture stops
// showing it). The console's cells do not change. It is done only when all
// of the cells lie past the edge on one row and the columns that show them
// are blank. One echo at a time: a new one replaces the last.
void EchoHiddenCells(Kit& kit, int column, int row, int count);
void DropCellEcho(Kit& kit);

void SaveCursorShape(Kit& kit);
void HideCursor(Kit& kit);
void ShowCursor(Kit& kit);
bool IsMonochrome(Kit& kit);
// The reads below give nothing, or End, once the input stream has ended (the
// window closed, an end signal): the caller then ends what it does.
std::optional<std::uint8_t> ReadKeyCode(Kit& kit);
Next WaitKey(Kit& kit);
// ReadKeyCode where any key will do (a tap on a touch screen is Enter).
std::optional<std::uint8_t> ReadAnyKeyCode(Kit& kit);
Next PressAnyKey(Kit& kit);
// Whether the input stream has ended.
bool InputEnded(Kit& kit);
// What Enter answers to a yes-or-no question.
enum class EnterAnswers : std::uint8_t { Nothing, Yes, No };

struct YesNoQuestion {
  int Column, Row;
  std::uint8_t Colour;
  std::string_view Prompt;  // code page 437
  EnterAnswers Enter;
};

// Asks until the yes or the no letter (either case) is typed, then erases
// the prompt. Other keys are ignored, an extended key whole. End: the input
// stream ended first (the prompt then stays).
enum class Answer : std::uint8_t { No, Yes, End };
Answer AskYesNo(Kit& kit, const YesNoQuestion& question);

bool InRange(int lo, int hi, int value);
bool InRangeReal(double lo, double hi, double value);

}  // namespace pop
