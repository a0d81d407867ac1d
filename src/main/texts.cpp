// The table of texts of each language.

#include "main/texts.h"

namespace pop {

const LanguageTexts& TextsOf(Language language) {
  switch (language) {
    case Language::French:
      return FrenchTexts();
    case Language::English:
      return EnglishTexts();
  }
  return FrenchTexts();
}

}  // namespace pop
