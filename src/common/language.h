#pragma once
// The languages both programs speak. Every word a user sees comes from the
// table of texts of the language chosen (main/texts.h); French is the default.

#include <cstddef>
#include <optional>
#include <string_view>

namespace pop {

// A language is added here (its code below), with its table of texts
// (main/texts_xx.cpp) and its catalogue's row (common/file_names.h).
enum class Language { French, English };
inline constexpr std::size_t LanguageCount = 2;

// The code of the command line's --langue: "fr" or "en".
inline std::optional<Language> LanguageFromCode(std::string_view code) {
  if (code == "fr") return Language::French;
  if (code == "en") return Language::English;
  return std::nullopt;
}

}  // namespace pop
