#pragma once
// Runs a program in its window (the SDL backend) with the options of its
// command line; prints one line on standard error and returns 1 when no
// display can be opened. --help and a bad command line end before any window
// opens.

#include <string>
#include <vector>

#include "common/language.h"
#include "common/program.h"
#include "main/texts.h"
#include "platform/sdl/sdl_backend.h"

namespace pop {

// The window's texts of a program in a language.
inline pc::WindowWords WindowWordsOf(Program program, Language language) {
  const LanguageTexts::WindowTexts& w = TextsOf(language).Window;
  return pc::WindowWords{.Program = ProgramName(program),
                         .Keys = std::string(w.Keys),
                         .Saved = std::string(w.Saved),
                         .AlsoSaved = std::string(w.AlsoSaved),
                         .NoVideo = std::string(w.NoVideo),
                         .NoDisplay = std::string(w.NoDisplay),
                         .NoWindow = std::string(w.NoWindow),
                         .NoDrawing = std::string(w.NoDrawing)};
}

int RunWindowed(Program program, const std::vector<std::string>& arguments);

}  // namespace pop
