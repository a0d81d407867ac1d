#pragma once
// The command line of the two programs: --onu (compare every period with the
// UN's pyramid of that year, read from popref.csv), --csv FILE (every period
// also written as rows of a table, see report/period_table.h), --xlsx FILE
// (a workbook of the session, see report/workbook.h), --base YEAR
// (1990 or 2020: the data set projected from), --langue fr|en (the language
// of the screens and the report) and --help.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/language.h"
#include "common/program.h"

namespace pop {

// The year a projection starts from: the position of its data set in
// files::DataSets, the data files of the data folder (1990) or those of its
// sub-folder "2020"; another row of that table is a year with no name here.
enum class BaseYear : std::uint8_t { From1990, From2020 };

struct ProgramOptions {
  Language Speaks = Language::French;  // --langue
  bool Onu = false;
  std::optional<std::string> CsvPath;
  std::optional<std::string> XlsxPath;  // --xlsx
  BaseYear Base = BaseYear::From1990;
};

// The folder of the four data files (catalogue, population records, life
// tables) within the program's folder: the folder itself, or its "2020".
std::filesystem::path DataFolderOf(const std::filesystem::path& folder, BaseYear base);

// The table of --csv and the workbook of --xlsx never take the place of one
// of the program's own files in `folder`: the report, popref.csv, hyponu.csv
// and the data files of both base years, named as they are or by another
// spelling of the same path, a link (or a chain of them, as long as the
// kernel follows), a mount or another name of the same file, whether the
// file exists yet or not; nor has either the name of a temporary file of the
// report's, nor does the workbook take the table's. The files are compared as
// the kernel opens them (device and inode): an output not there yet is
// created empty for the time of the check and removed again. When one would,
// puts one line naming the file in `errors` and gives BadCommandLineStatus;
// nothing is written.
std::optional<int> RefuseOwnFileAsOutput(Program program, const ProgramOptions& options,
                                         const std::filesystem::path& folder, std::string& errors);

// Exit status of a command line that cannot be run.
constexpr int BadCommandLineStatus = 2;

// The help of a program in a language (its options, its data files).
std::string HelpText(Program program, Language language = Language::French);

// Reads the arguments after the program's name. --help puts the help in
// `out` and gives 0 (a --langue after it that names no language is refused
// as before it); an unknown option or a missing file name puts one line
// naming it in `errors` and gives BadCommandLineStatus. Otherwise fills
// `options` and gives nullopt: the program runs.
std::optional<int> ParseCommandLine(Program program, const std::vector<std::string>& arguments,
                                    ProgramOptions& options, std::string& out, std::string& errors);
// The same, the help written to standard output and the line to standard
// error. A help that cannot be written whole (standard output a full disk,
// a pipe nobody reads) gives WriteFailed (101) with "Runtime error 101 at
// ReadCommandLine." on standard error; a refusal whose line cannot be
// written keeps its status.
std::optional<int> ReadCommandLine(Program program, const std::vector<std::string>& arguments,
                                   ProgramOptions& options);

}  // namespace pop
