#include "common/cp437.h"

#include <array>

namespace pop {

char32_t Cp437ToUnicode(std::uint8_t code) {
  return cp437::CodePoints[code];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  return cp437::CodeOf(codePoint);
}

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  return cp437::Decode(text, pos);
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto codePoint = DecodeUtf8(utf8, pos);
    const auto code = codePoint ? UnicodeToCp437(*codePoint) : std::nullopt;
    out.push_back(code ? static_cast<char>(*code) : '?');
  }
  return out;
}

std::string Utf8FromCp437(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char c : cp437) {
    const auto code = static_cast<std::uint8_t>(c);
    const char32_t cp = code == 0 ? U' ' : cp437::CodePoints[code];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace pop
