#pragma once
// Code page 437: every text of the programs is shown and written in it. The
// sources hold texts in UTF-8; Cp437() turns them into the bytes the console
// cells and the report file hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pop {

// The Unicode code point shown by a code page 437 byte (0 and the control
// codes are given their graphic forms: 1 is a smiling face, and so on).
char32_t Cp437ToUnicode(std::uint8_t code);

// The code page 437 byte of a code point, if it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// UTF-8 text to code page 437 bytes; a character with no code becomes '?'.
std::string Cp437(std::string_view utf8);

// Code page 437 bytes to UTF-8 (byte 0 becomes a blank).
std::string Utf8FromCp437(std::string_view cp437);

// Decodes one UTF-8 character at `pos`, advancing it; returns nullopt on a
// malformed sequence (pos is then advanced by one byte).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace pop
