#pragma once
// The command line of the two programs: --onu (compare every period with the
// UN's pyramid of that year, read from popref.csv), --csv FILE (every period
// also written as rows of a table, see report/period_table.h) and --help.

#include <optional>
#include <string>
#include <vector>

#include "common/program.h"

namespace pop {

struct ProgramOptions {
  bool Onu = false;
  std::optional<std::string> CsvPath;
};

// Exit status of a command line that cannot be run.
constexpr int BadCommandLineStatus = 2;

// The French help of a program (its options, its data files).
std::string HelpText(Program program);

// Reads the arguments after the program's name. --help puts the help in
// `out` and gives 0; an unknown option or a missing file name puts one line
// naming it in `errors` and gives BadCommandLineStatus. Otherwise fills
// `options` and gives nullopt: the program runs.
std::optional<int> ParseCommandLine(Program program, const std::vector<std::string>& arguments,
                                    ProgramOptions& options, std::string& out, std::string& errors);
// The same, the help written to standard output and the line to standard
// error.
std::optional<int> ReadCommandLine(Program program, const std::vector<std::string>& arguments,
                                   ProgramOptions& options);

}  // namespace pop
