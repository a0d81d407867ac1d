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

const ProgramTexts& ProgramTextsOf(Language language, Program program) {
  const LanguageTexts& texts = TextsOf(language);
  switch (program) {
    case Program::Popgraph:
      return texts.Popgraph;
    case Program::Popprint:
      return texts.Popprint;
  }
  return texts.Popgraph;
}

}  // namespace pop
