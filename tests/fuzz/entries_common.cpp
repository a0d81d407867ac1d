#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"

namespace popfuzz {

void Broken(const char* what) {
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::abort();
}

void Require(bool condition, const char* what) {
  if (!condition) Broken(what);
}

void WriteBytes(const char* name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "the fuzz input could not be written to a file");
}

// The error numbers a file operation may end the program with.
void RequireKnownCode(const pop::FileError& error) {
  switch (error.Code) {
    case pop::FileNotFound:
    case pop::PathNotFound:
    case pop::AccessDenied:
    case pop::ReadPastEnd:
    case pop::WriteFailed:
    case pop::FileNotOpen:
    case pop::BadNumber:
      break;
    default:
      Broken("a file error with an unknown number");
  }
  Require(!error.Where.empty(), "a file error without a location");
  const std::string expected =
      "Runtime error " + std::to_string(error.Code) + " at " + error.Where + ".";
  Require(expected == error.what(), "a file error whose message is not the runtime error line");
}

std::string_view AsText(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::string ExpandedRepeats(std::string_view input) {
  constexpr std::size_t kMost = 256 * 1024;
  constexpr unsigned char kRepeat = 0xFE;
  std::string text;
  for (std::size_t i = 0; i < input.size() && text.size() < kMost; ++i) {
    const unsigned char c = static_cast<unsigned char>(input[i]);
    if (c == kRepeat && !text.empty() && i + 2 < input.size()) {
      const std::size_t n =
          static_cast<unsigned char>(input[i + 1]) +
          256 * static_cast<std::size_t>(static_cast<unsigned char>(input[i + 2]));
      text.append(std::min(n, kMost - text.size()), text.back());
      i += 2;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

void EnterScratchDirectory(bool allDataFiles) {
  std::string pattern = (std::filesystem::temp_directory_path() / "popfuzz-XXXXXX").string();
  Require(mkdtemp(pattern.data()) != nullptr, "no scratch directory");
  const std::filesystem::path assets = POP_ASSETS_DIR;
  std::vector<const char*> names = {"mlt100.f", "mlt100.m"};
  if (allDataFiles) {
    names.push_back("codonufr.dat");
    names.push_back("poponu90.dat");
  }
  for (const char* name : names) {
    std::filesystem::copy_file(assets / name, std::filesystem::path(pattern) / name);
  }
  std::filesystem::current_path(pattern);
}

}  // namespace popfuzz
