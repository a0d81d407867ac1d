#pragma once
// The two programs built from this tree. Every difference between them is data
// selected by this value, never a separate code path.

namespace pop {

enum class Program { Popgraph, Popprint };

inline const char* ProgramName(Program program) {
  return program == Program::Popgraph ? "popgraph" : "popprint";
}

}  // namespace pop
