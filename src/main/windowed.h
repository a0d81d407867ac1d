#pragma once
// Runs a program in its window (the SDL backend) with the options of its
// command line; prints one line on standard error and returns 1 when no
// display can be opened. --help and a bad command line end before any window
// opens.

#include <string>
#include <vector>

#include "common/program.h"

namespace pop {

int RunWindowed(Program program, const std::vector<std::string>& arguments);

}  // namespace pop
