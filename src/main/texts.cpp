// The table of texts of each language.

#include "main/texts.h"

#include <array>
#include <utility>

namespace pop {

namespace {

using TableMaker = const LanguageTexts& (*)();

template <std::size_t... I>
constexpr std::array<TableMaker, LanguageCount> TablesOf(std::index_sequence<I...>) {
  // Slot i holds the function for the Language of value i; a language whose TableOf is defined
  // nowhere fails at link time.
  return {&TableOf<static_cast<Language>(I)>...};
}

constexpr std::array<TableMaker, LanguageCount> Tables =
    TablesOf(std::make_index_sequence<LanguageCount>());

}  // namespace

const LanguageTexts& TextsOf(Language language) {
  // The value is the index itself, so it must be below LanguageCount.
  return Tables[static_cast<std::size_t>(language)]();
}

}  // namespace pop
