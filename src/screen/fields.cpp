#include "screen/fields.h"

#include <cmath>
#include <string>

#include "common/number_format.h"

namespace pop {
namespace {

constexpr std::size_t kConsideredLength = 79;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// An exponent text (optional sign, digits) as a number, held within +-10^6:
// only its sign and rough size matter once a conversion is out of range.
long long SaturatedExponent(const std::string& exponent) {
  long long value = 0;
  bool negative = false;
  for (char c : exponent) {
    if (c == '-') negative = true;
    if (IsDigit(c) && value < 1000000) value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// Reads the number syntax: leading blanks, an optional sign, digits with an
// optional '.' and fraction (at least one digit or the '.'), an optional
// exponent with at least one digit, and nothing after. Returns false on any
// other text or on a magnitude beyond the range of a double.
bool ConvertNumber(const std::string& text, double& value) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::size_t intStart = i;
  while (i < n && IsDigit(text[i])) ++i;
  std::string intPart = text.substr(intStart, i - intStart);
  bool point = false;
  std::string fracPart;
  if (i < n && text[i] == '.') {
    point = true;
    ++i;
    std::size_t fracStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    fracPart = text.substr(fracStart, i - fracStart);
  }
  if (intPart.empty() && fracPart.empty() && !point) return false;
  std::string exponent;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    std::size_t expStart = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t expDigits = i;
    while (i < n && IsDigit(text[i])) ++i;
    if (i == expDigits) return false;
    exponent = text.substr(expStart, i - expStart);
  }
  if (i != n) return false;

  std::string normal =
      (intPart.empty() ? "0" : intPart) + "." + (fracPart.empty() ? "0" : fracPart);
  if (!exponent.empty()) normal += "e" + exponent;
  double magnitude = 0;
  const std::errc error = ParseDecimal(normal, magnitude);
  if (error == std::errc::result_out_of_range) {
    // Too large is rejected; too small to hold reads as zero. The decimal
    // position of the first significant digit tells which.
    const std::string mantissa = intPart + fracPart;
    const std::size_t firstSignificant = mantissa.find_first_not_of('0');
    const long long leading =
        static_cast<long long>(intPart.size()) - static_cast<long long>(firstSignificant);
    if (firstSignificant != std::string::npos && leading + SaturatedExponent(exponent) > 0) {
      return false;
    }
    magnitude = 0;
  } else if (error != std::errc()) {
    return false;
  }
  if (!std::isfinite(magnitude)) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

std::string_view Considered(std::string_view text) {
  return text.substr(0, kConsideredLength);
}

// Where a line was echoed: the cursor before the line was read, in the
// window's cells.
struct Echo {
  int Column = 1, Row = 1;
  std::size_t Length = 0;
};

// Reads one line and remembers where it was echoed; nothing when the input
// stream ended.
std::optional<std::string> ReadEchoedLine(Kit& kit, Echo& echo) {
  echo.Column = pc::CursorColumn(*kit.Machine);
  echo.Row = pc::CursorRow(*kit.Machine);
  std::optional<std::string> line = pc::ReadLine(*kit.Machine);
  if (line) echo.Length = line->size();
  return line;
}

// After an accepted answer: removes the mark of an earlier wrong try from
// columns 70 to 78 of the prompt's row, but leaves the answer as it was
// echoed where it reaches into them.
void ClearErrorBesideAnswer(Kit& kit, int row, const Echo& echo) {
  DropCellEcho(kit);
  constexpr int kMarkColumn = ErrorMarkColumn, kMarkCells = 9;
  const pc::Console& t = kit.Machine->Text;
  const long long answerEnd = echo.Column + static_cast<long long>(echo.Length) - 1;
  // A row outside the window leaves the clearing at the cursor, below the
  // answer: nothing to keep then.
  const bool reachable = kMarkColumn <= t.WindowRight - t.WindowLeft + 1 && row >= 1 &&
                         row <= t.WindowBottom - t.WindowTop + 1;
  if (!reachable || echo.Row != row || answerEnd < kMarkColumn) {
    ClearError(kit, kMarkColumn, row);
    return;
  }
  const long long from = answerEnd + 1;
  const long long count = kMarkColumn + kMarkCells - from;
  if (count > 0) {
    WriteRun(kit, static_cast<int>(from), row, static_cast<int>(count), 0);
  } else {
    GotoCell(kit, kMarkColumn + kMarkCells, row);
  }
}

}  // namespace

void ParseReal(std::string_view text, double& value, int& status) {
  text = Considered(text);
  if (text.empty()) {
    value = 0;
    status = 0;
    return;
  }
  std::string line(text);
  for (char& c : line) {
    if (c == ',') c = '.';  // a decimal comma is accepted
  }
  double number = 0;
  if (ConvertNumber(line, number)) {
    value = number;
    status = 0;
  } else {
    value = 0;
    status = 1;
  }
}

void ParseInteger(std::string_view text, std::int16_t& value, int& status) {
  text = Considered(text);
  if (text.find_first_of(".,") != std::string_view::npos) {
    status = 1;
    return;
  }
  double x = 0;
  int realStatus = 0;
  ParseReal(text, x, realStatus);
  if (realStatus != 0) {
    status = 1;
    return;
  }
  if (x >= -32768.0 && x <= 32767.0) {
    value = static_cast<std::int16_t>(std::trunc(x));
    status = 0;
  } else {
    status = 1;
  }
}

bool IsLowerLetter(std::uint8_t character) {
  return character >= 'a' && character <= 'z';
}

std::optional<std::int16_t> ReadInteger(Kit& kit, int column, int row) {
  Echo echo;
  const std::optional<std::string> line = ReadEchoedLine(kit, echo);
  if (!line) return std::nullopt;
  std::int16_t value = 0;
  int status = 0;
  ParseInteger(*line, value, status);
  if (status == 1) {
    ShowError(kit, column, row);
    return std::nullopt;
  }
  ClearErrorBesideAnswer(kit, row, echo);
  return value;
}

std::optional<char> ReadLetterChoice(Kit& kit, const LetterField& field) {
  const std::optional<std::uint8_t> read = ReadKeyCode(kit);
  if (!read) return std::nullopt;
  std::uint8_t key = *read;
  if (key == KeyEnter) {
    // Nothing is echoed; the mark is cleared and the cursor stays after the
    // prompt.
    const int cursorColumn = pc::CursorColumn(*kit.Machine);
    const int cursorRow = pc::CursorRow(*kit.Machine);
    ClearError(kit, field.ErrorColumn, field.Row);
    GotoCell(kit, cursorColumn, cursorRow);
    return field.Default;
  }
  // The key is echoed and the user confirms with Enter; the rest of the line
  // is read and dropped.
  pc::WriteChar(*kit.Machine, key);
  if (!pc::ReadLine(*kit.Machine)) return std::nullopt;
  if (IsLowerLetter(key)) key = static_cast<std::uint8_t>(key - 'a' + 'A');
  // An extended key arrives as 0: never the absent third letter.
  const bool third = field.Third != 0 && key == static_cast<std::uint8_t>(field.Third);
  if (key == static_cast<std::uint8_t>(field.Other) ||
      key == static_cast<std::uint8_t>(field.Default) || third) {
    ClearError(kit, field.ErrorColumn, field.Row);
    return static_cast<char>(key);
  }
  ShowError(kit, field.Column, field.Row);
  return std::nullopt;
}

std::optional<double> ReadReal(Kit& kit, const RealField& field) {
  Echo echo;
  const std::optional<std::string> read = ReadEchoedLine(kit, echo);
  if (!read) return std::nullopt;
  const std::string& line = *read;
  if (line.empty() && field.Empty == EmptyAnswer::TakesTheDefault) {
    ClearError(kit, ErrorMarkColumn, field.Row);
    return field.Default;
  }
  if (line.empty() && field.Empty == EmptyAnswer::IsRefused) {
    ShowError(kit, field.Column, field.Row);
    return std::nullopt;
  }
  // An empty line that reads as zero is checked like a typed 0.
  double value = 0;
  int status = 0;
  ParseReal(line, value, status);
  if (status == 0 && InRangeReal(field.Lo, field.Hi, value)) {
    ClearErrorBesideAnswer(kit, field.Row, echo);
    return value;
  }
  ShowError(kit, field.Column, field.Row);
  return std::nullopt;
}

}  // namespace pop
