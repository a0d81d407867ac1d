#include <algorithm>
#include <cmath>
#include <string>

#include "data/reference.h"
#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"
#include "main/texts.h"

namespace popfuzz {

namespace {

// The fuzzer's inputs are short (4,096 bytes); the reader's bounds lie far
// beyond (a field of 4,096 bytes, a line of 64 KiB). In an input, the byte
// 0xFE followed by two bytes n (low byte first) stands for n more copies of
// the byte before it, the whole text kept within 256 KiB, so that fields and
// lines past the bounds are reached.
std::string Expanded(std::string_view input) {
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

}  // namespace

void FuzzReference(const std::uint8_t* data, std::size_t size) {
  WriteBytes("fuzz-popref.csv", Expanded(AsText(data, size)));
  try {
    const std::vector<pop::ReferencePyramid> all = pop::ReadReferencePyramids(
        "fuzz-popref.csv", pop::TextsOf(pop::Language::French).ReferenceFile);
    for (const pop::ReferencePyramid& p : all) {
      Require(p.Entry >= 1 && p.Entry <= 184, "a UN pyramid outside the catalogue");
      Require(pop::FindReferencePyramid(all, p.Entry, p.Year) == &p, "an entry and year twice");
      for (int g = 1; g <= pop::AgeGroupCount; ++g) {
        Require(std::isfinite(p.Female[g]) && p.Female[g] >= 0, "a bad count of women");
        Require(std::isfinite(p.Male[g]) && p.Male[g] >= 0, "a bad count of men");
      }
    }
  } catch (const pop::FileError& error) {
    RequireKnownCode(error);
    Require(error.Detail.rfind("fuzz-popref.csv", 0) == 0, "the line does not name the file");
    Require(error.Detail.find('\n') == std::string::npos, "more than one line about the file");
  }
}

}  // namespace popfuzz
