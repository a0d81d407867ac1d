#pragma once
// Code page 437: every text of the programs is shown and written in it. The
// sources hold texts in UTF-8; a ScreenText is made from one when the program
// is compiled, and Cp437() turns a text read or made at run time into the
// bytes the console cells and the report file hold.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pop {

namespace cp437 {

// Unicode code point of every code page 437 byte.
inline constexpr std::array<char32_t, 256> CodePoints = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr std::optional<std::uint8_t> CodeOf(char32_t codePoint) {
  if (codePoint >= 32 && codePoint < 127) return static_cast<std::uint8_t>(codePoint);
  for (std::size_t i = 0; i < CodePoints.size(); ++i) {
    if (CodePoints[i] == codePoint) return static_cast<std::uint8_t>(i);
  }
  if (codePoint < 32) return static_cast<std::uint8_t>(codePoint);  // control codes as such
  return std::nullopt;
}

constexpr std::optional<char32_t> Decode(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(pos);
  int extra = 0;
  char32_t value = 0;
  if (first < 0x80) {
    ++pos;
    return first;
  } else if ((first & 0xE0) == 0xC0) {
    extra = 1;
    value = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2;
    value = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3;
    value = first & 0x07;
  } else {
    ++pos;
    return std::nullopt;
  }
  if (pos + static_cast<std::size_t>(extra) >= text.size()) {
    ++pos;
    return std::nullopt;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(pos + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return std::nullopt;
    }
    value = (value << 6) | (next & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return value;
}

// Stops the compilation of a ScreenText whose source cannot be shown.
inline void TextHasNoCode() {}
inline void TextTooLong() {}

}  // namespace cp437

// A text of the screens and the report in code page 437, turned from its
// UTF-8 source when the program is compiled: a character with no code, a
// malformed sequence or a text longer than a screen row does not compile.
struct ScreenText {
  static constexpr std::size_t Capacity = 80;
  std::array<char, Capacity> Bytes{};
  std::size_t Size = 0;

  template <std::size_t N>
  consteval ScreenText(const char (&utf8)[N]) {  // NOLINT: made from a literal
    const std::string_view source(utf8, N - 1);
    std::size_t pos = 0;
    while (pos < source.size()) {
      const auto codePoint = cp437::Decode(source, pos);
      const auto code = codePoint ? cp437::CodeOf(*codePoint) : std::nullopt;
      if (!code) cp437::TextHasNoCode();
      if (Size == Capacity) cp437::TextTooLong();
      Bytes[Size++] = static_cast<char>(*code);
    }
  }
  constexpr std::string_view View() const { return {Bytes.data(), Size}; }
  constexpr operator std::string_view() const { return View(); }  // NOLINT
  constexpr bool empty() const { return Size == 0; }
};

// The Unicode code point shown by a code page 437 byte (0 and the control
// codes are given their graphic forms: 1 is a smiling face, and so on).
char32_t Cp437ToUnicode(std::uint8_t code);

// The code page 437 byte of a code point, if it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// UTF-8 text to code page 437 bytes; a character with no code becomes '?'.
std::string Cp437(std::string_view utf8);

// A line made of texts: a ScreenText joined to a string.
inline std::string operator+(const ScreenText& text, const std::string& tail) {
  return std::string(text.View()) + tail;
}
inline std::string operator+(std::string head, const ScreenText& text) {
  return head += text.View();
}

// A ScreenText is code page 437 already: turning it again is refused.
template <typename Text>
requires std::same_as<Text, ScreenText> std::string Cp437(const Text&)
= delete;

// Code page 437 bytes to UTF-8 (byte 0 becomes a blank).
std::string Utf8FromCp437(std::string_view cp437);

// Decodes one UTF-8 character at `pos`, advancing it; returns nullopt on a
// malformed sequence (pos is then advanced by one byte).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace pop
