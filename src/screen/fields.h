#pragma once
// Input fields: a whole number, a real within bounds, one of two or three
// letters; and the parsers of the numbers (status 0 = accepted, 1 = rejected).

#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/kit.h"

namespace pop {

void ParseReal(std::string_view text, double& value, int& status);
void ParseInteger(std::string_view text, std::int16_t& value, int& status);
bool IsLowerLetter(std::uint8_t character);

// What an empty answer to a real field means.
enum class EmptyAnswer : std::uint8_t {
  TakesTheDefault,  // the field's Default (the mark cleared, no range check)
  IsRefused,        // marked like a wrong answer
  ReadsAsZero,      // 0, checked against the range like a typed 0
};

struct RealField {
  int Column, Row;  // of the prompt: where a wrong answer is marked
  double Lo, Hi;
  EmptyAnswer Empty;
  double Default;  // with EmptyAnswer::TakesTheDefault
};

struct LetterField {
  int Column, Row;  // of the prompt
  int ErrorColumn;  // where the mark of an earlier wrong answer is cleared
  char Other;       // the letter besides the default, upper case
  char Default;     // what Enter answers
  char Third = 0;   // a third letter, upper case (0: only two letters)
};

// Each field reads one answer: nullopt when it was refused, "ERREUR" then
// marked after the prompt at (Column, Row); an accepted answer clears the
// mark of an earlier wrong one.
// Each gives nothing, and marks nothing, when the input stream ends first.
// A whole number; an empty line is 0.
std::optional<std::int16_t> ReadInteger(Kit& kit, int column, int row);
// One of the field's two (or three) letters, either case, confirmed with Enter.
std::optional<char> ReadLetterChoice(Kit& kit, const LetterField& field);
// A real within [Lo, Hi].
std::optional<double> ReadReal(Kit& kit, const RealField& field);

// Asks until an answer is accepted: `ask` writes the question and reads one
// answer with one of the fields above (nothing when refused, or when the
// input stream ended). Nothing when the stream ended.
template <class Ask>
auto UntilAccepted(Kit& kit, Ask ask) -> decltype(ask()) {
  for (;;) {
    if (auto answer = ask()) return answer;
    if (InputEnded(kit)) return std::nullopt;
  }
}

}  // namespace pop
