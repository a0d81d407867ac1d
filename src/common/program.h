#pragma once
// The two programs built from this tree. Every difference between them is data
// selected by this value, never a separate code path. A new program is added to
// the enum, and every switch on it (warned by -Wswitch) gets its case.

#include <optional>
#include <string_view>

namespace pop {

enum class Program { Popgraph, Popprint };

inline constexpr Program AllPrograms[] = {Program::Popgraph, Program::Popprint};

// The program's command name ("popgraph").
constexpr const char* ProgramName(Program program) {
  switch (program) {
    case Program::Popgraph:
      return "popgraph";
    case Program::Popprint:
      return "popprint";
  }
  return "";
}

// The program a command name names; nothing for any other text.
constexpr std::optional<Program> ProgramFromName(std::string_view name) {
  for (const Program program : AllPrograms) {
    if (name == ProgramName(program)) return program;
  }
  return std::nullopt;
}

}  // namespace pop
