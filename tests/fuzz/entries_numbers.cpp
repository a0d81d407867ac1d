#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"
#include "screen/fields.h"

namespace popfuzz {

void FuzzNumbers(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  const std::string_view considered = text.substr(0, 79);

  double real = -1;
  int realStatus = -1;
  pop::ParseReal(text, real, realStatus);
  Require(realStatus == 0 || realStatus == 1, "ParseReal status other than 0 or 1");
  if (realStatus == 0) {
    Require(std::isfinite(real), "ParseReal accepted a number that is not finite");
  } else {
    Require(real == 0, "ParseReal rejected a text without setting the value to 0");
  }
  if (considered.empty()) Require(realStatus == 0 && real == 0, "empty text is not 0");

  const std::int16_t before = 12345;
  std::int16_t integer = before;
  int integerStatus = -1;
  pop::ParseInteger(text, integer, integerStatus);
  Require(integerStatus == 0 || integerStatus == 1, "ParseInteger status other than 0 or 1");
  if (integerStatus == 1) {
    Require(integer == before, "ParseInteger rejected a text but changed the value");
  } else {
    Require(considered.find_first_of(".,") == std::string_view::npos,
            "ParseInteger accepted a text with a decimal point or comma");
    Require(realStatus == 0, "ParseInteger accepted what ParseReal rejects");
    Require(real >= -32768 && real <= 32767, "ParseInteger accepted a number out of 16 bits");
    Require(integer == static_cast<std::int16_t>(std::trunc(real)),
            "ParseInteger did not truncate toward zero");
  }
}

}  // namespace popfuzz
