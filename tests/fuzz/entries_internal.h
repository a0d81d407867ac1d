#pragma once
// Helpers shared by the fuzz entry points.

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

}  // namespace popfuzz
