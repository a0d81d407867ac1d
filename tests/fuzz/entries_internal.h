#pragma once
// Helpers shared by the fuzz entry points.

#include <string>
#include <string_view>

#include "common/errors.h"

namespace popfuzz {

// Prints what broke and aborts.
[[noreturn]] void Broken(const char* what);
void Require(bool condition, const char* what);
// Writes the bytes as a file of the current directory.
void WriteBytes(const char* name, std::string_view bytes);
// The error is one of the known numbers with its "Runtime error" text.
void RequireKnownCode(const pop::FileError& error);
std::string_view AsText(const unsigned char* data, std::size_t size);

// The fuzzer's inputs are short (4,096 bytes); the readers' bounds lie far
// beyond (a field of 4,096 bytes, a line of 64 KiB). In an input, the byte
// 0xFE followed by two bytes n (low byte first) stands for n more copies of
// the byte before it, the whole text kept within 256 KiB, so that fields and
// lines past the bounds are reached.
std::string ExpandedRepeats(std::string_view input);

}  // namespace popfuzz
