#pragma once
// The PC's key codes, as the programs read them. A plain key is one code; an
// extended key (cursor keys, function keys...) is a 0 followed by its scan
// code, named here with the Scan prefix.

#include <cstdint>

namespace pc::keys {

// Plain keys.
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Tab = 9;
constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Escape = 27;
// The first code of every extended key.
constexpr std::uint8_t ExtendedPrefix = 0;

// Scan codes of the extended keys.
constexpr std::uint8_t ScanF1 = 59;  // F1 to F10 follow each other: 59 to 68
constexpr std::uint8_t ScanF10 = 68;
constexpr std::uint8_t ScanHome = 71;
constexpr std::uint8_t ScanUp = 72;
constexpr std::uint8_t ScanPageUp = 73;
constexpr std::uint8_t ScanLeft = 75;
constexpr std::uint8_t ScanRight = 77;
constexpr std::uint8_t ScanEnd = 79;
constexpr std::uint8_t ScanDown = 80;
constexpr std::uint8_t ScanPageDown = 81;
constexpr std::uint8_t ScanInsert = 82;
constexpr std::uint8_t ScanDelete = 83;
constexpr std::uint8_t ScanF11 = 133;
constexpr std::uint8_t ScanF12 = 134;

// Function key n (1..12).
constexpr std::uint8_t ScanFunction(int n) {
  return n <= 10 ? static_cast<std::uint8_t>(ScanF1 + n - 1)
                 : static_cast<std::uint8_t>(ScanF11 + n - 11);
}

}  // namespace pc::keys
