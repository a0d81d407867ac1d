#pragma once
// Input fields: a whole number, a real within bounds, one of two letters.
// Status 0 = accepted, 1 = rejected (already marked "ERREUR" by the field).

#include <cstdint>
#include <string_view>

#include "screen/kit.h"

namespace pop {

void ParseReal(std::string_view text, double& value, int& status);
void ParseInteger(std::string_view text, std::int16_t& value, int& status);
bool IsLowerLetter(std::uint8_t character);

void ReadInteger(Kit& kit, std::int16_t& value, int& status, int column, int row);
void ReadLetterChoice(Kit& kit, char& letter, int& status, int column, int errorColumn, int row,
                      char firstLetter, char defaultLetter);
// popgraph's form: an empty line leaves value unchanged and sets given = false.
void ReadRealInRange(Kit& kit, double& value, bool& given, int& status, int column, int row,
                     double lo, double hi);
// popprint's form: an empty line is rejected when required, else reads as 0.
void ReadRealInRangeRequired(Kit& kit, double& value, bool required, int& status, int column,
                             int row, double lo, double hi);

}  // namespace pop
