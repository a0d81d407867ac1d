#include <cmath>
#include <string>

#include "data/reference.h"
#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"
#include "main/texts.h"

namespace popfuzz {

void FuzzReference(const std::uint8_t* data, std::size_t size) {
  WriteBytes("fuzz-popref.csv", ExpandedRepeats(AsText(data, size)));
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
