#pragma once
// Runs a program in its window (the SDL backend) with the options of its
// command line; prints one line on standard error and returns 1 when no
// display can be opened. --help and a bad command line end before any window
// opens; a write of their text that fails (a closed pipe, a full disk) does
// not end the program by a signal (see ReadCommandLine).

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

// The whole program from its main: its status. Memory that runs out at any
// point ends it with "Runtime error 203 at ..." and status 203.
int RunWindowed(Program program, int argc, char** argv);

}  // namespace pop
