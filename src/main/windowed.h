#pragma once
// Runs a program in its window (the SDL backend); prints one line on standard
// error and returns 1 when no display can be opened.

#include "common/program.h"

namespace pop {

int RunWindowed(Program program);

}  // namespace pop
