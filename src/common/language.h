#pragma once
// The languages both programs speak. Every word a user sees comes from the
// table of texts of the language chosen (main/texts.h); French is the default.

#include <cstddef>

namespace pop {

// A language is added here, with its catalogue's row, which gives its code
// (common/file_names.h), and its table of texts (main/texts_xx.cpp).
enum class Language { French, English };
inline constexpr std::size_t LanguageCount = 2;

}  // namespace pop
