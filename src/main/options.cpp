#include "main/options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/errors.h"
#include "common/file_names.h"
#include "common/links.h"
#include "main/session.h"
#include "main/texts.h"
#include "report/file_writes.h"
#include "report/workbook.h"

namespace pop {

static_assert(files::DataSets.size() <= 256, "a base year is the position of its data set");

namespace {

// The parts one after the other.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) joined += part;
  return joined;
}

}  // namespace

std::string HelpText(Program program, Language language) {
  const LanguageTexts::HelpTexts& words = TextsOf(language).Help;
  const ProgramTexts& own = ProgramTextsOf(TextsOf(language), program);
  return Joined({words.Usage, ProgramName(program), words.Synopsis, own.HelpSummary, words.Files,
                 words.OptionsTitle, words.OnuStart, own.Reference.HelpLook, words.OnuEnd,
                 own.Reference.HelpGraph, words.Migration, words.UnAnswers, words.Csv, words.Xlsx,
                 words.Base, words.Language, words.Help});
}

namespace {

// The language of a command line: that of its last well-formed --langue, so
// that the help and every refusal are already in it.
Language LanguageOf(const std::vector<std::string>& arguments) {
  Language language = Language::French;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::optional<Language> named;
    if (arguments[i] == "--langue" && i + 1 < arguments.size()) {
      named = LanguageFromCode(arguments[i + 1]);
    } else if (arguments[i].rfind("--langue=", 0) == 0) {
      named = LanguageFromCode(arguments[i].substr(9));
    }
    if (named) language = *named;
  }
  return language;
}

}  // namespace

std::optional<int> ParseCommandLine(Program program, const std::vector<std::string>& arguments,
                                    ProgramOptions& options, std::string& out,
                                    std::string& errors) {
  const std::string name = ProgramName(program);
  ProgramOptions read;
  read.Speaks = LanguageOf(arguments);
  const LanguageTexts::CommandLineTexts& words = TextsOf(read.Speaks).CommandLine;
  const auto refuse = [&](std::string_view line) {
    errors += Joined({name, words.Separator, line, " (", name, words.HelpHint, ")\n"});
    return BadCommandLineStatus;
  };
  const auto base = [&](const std::string& year) -> std::optional<BaseYear> {
    for (std::size_t i = 0; i < files::DataSets.size(); ++i) {
      if (year == files::DataSets[i].Year) return static_cast<BaseYear>(i);
    }
    return std::nullopt;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help") {
      // The help speaks the language of the line's last --langue wherever it
      // stands, so one after it that names no language is refused as one
      // before it is.
      for (std::size_t j = i + 1; j < arguments.size(); ++j) {
        const std::string& later = arguments[j];
        const bool joined = later.rfind("--langue=", 0) == 0;
        if (later != "--langue" && !joined) continue;
        if (!joined && j + 1 == arguments.size()) return refuse(words.LanguageWithoutCode);
        if (!LanguageFromCode(joined ? later.substr(9) : arguments[++j])) {
          return refuse(words.LanguageWithoutCode);
        }
      }
      out += HelpText(program, read.Speaks);
      return 0;
    }
    if (a == "--onu") {
      read.Onu = true;
    } else if (a == "--csv") {
      const bool named = i + 1 < arguments.size() && !arguments[i + 1].empty() &&
                         arguments[i + 1].rfind("--", 0) != 0;
      if (!named) return refuse(words.CsvWithoutFile);
      read.CsvPath = arguments[++i];
    } else if (a.rfind("--csv=", 0) == 0) {
      if (a.size() == 6) return refuse(words.CsvWithoutFile);
      read.CsvPath = a.substr(6);
    } else if (a == "--xlsx" || a.rfind("--xlsx=", 0) == 0) {
      const bool joined = a != "--xlsx";
      const bool named = joined ? a.size() > 7
                                : i + 1 < arguments.size() && !arguments[i + 1].empty() &&
                                      arguments[i + 1].rfind("--", 0) != 0;
      if (!named) return refuse(words.XlsxWithoutFile);
      if (!WorkbookSupported()) return refuse(words.XlsxUnsupported);
      read.XlsxPath = joined ? a.substr(7) : arguments[++i];
    } else if (a == "--base" || a.rfind("--base=", 0) == 0) {
      const bool joined = a != "--base";
      if (!joined && i + 1 >= arguments.size()) return refuse(words.BaseWithoutYear);
      const std::string year = joined ? a.substr(7) : arguments[++i];
      const std::optional<BaseYear> chosen = base(year);
      if (!chosen) return refuse(Joined({words.BaseWithoutYear, words.Read, year}));
      read.Base = *chosen;
    } else if (a == "--langue" || a.rfind("--langue=", 0) == 0) {
      const bool joined = a != "--langue";
      if (!joined && i + 1 == arguments.size()) return refuse(words.LanguageWithoutCode);
      const std::string code = joined ? a.substr(9) : arguments[++i];
      if (!LanguageFromCode(code)) return refuse(words.LanguageWithoutCode);
    } else if (!a.empty() && a[0] == '-') {
      return refuse(Joined({words.UnknownOption, a}));
    } else {
      return refuse(Joined({words.UnknownArgument, a}));
    }
  }
  options = read;
  return std::nullopt;
}

std::filesystem::path DataFolderOf(const std::filesystem::path& folder, BaseYear base) {
  const std::string_view sub = files::DataSets[static_cast<std::size_t>(base)].Folder;
  return sub.empty() ? folder : folder / sub;
}

namespace {

// The path with its links followed, a link to a file not yet there
// included, and its "." and ".." taken away.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code failed;
  fs::path absolute = fs::absolute(path, failed);
  if (failed) absolute = path;
  const fs::path followed = FollowLinks(absolute.string());
  const fs::path canonical = fs::weakly_canonical(followed, failed);
  return failed ? followed.lexically_normal() : canonical;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code failed;
  if (std::filesystem::equivalent(a, b, failed) && !failed) return true;
  return Resolved(a) == Resolved(b);
}

// A file as the kernel finds it when it opens a name: its links followed
// (as many as it follows), its mounts crossed.
struct FileIdentity {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

// The file the table would be written to. A name that leads to no file yet
// (a link to a file not there included) is created for the time of the
// check, empty, where writing the table would create it: a file that does
// not exist yet has no identity. `created` then holds its handle; nothing
// else is opened, so that a pipe's reader sees no writer come and go.
std::optional<FileIdentity> TableIdentity(const std::filesystem::path& table, int& created) {
  created = -1;
  if (std::optional<FileIdentity> found = IdentityOf(table)) return found;
  if (errno != ENOENT) return std::nullopt;  // a loop of links, a folder not there...
  created = open(table.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
  struct stat info {};
  if (created < 0 || fstat(created, &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

// Removes the empty file that TableIdentity created, by the name the kernel
// gives its open file or else by where the table's links lead, once that name
// is found to be that very file.
void RemoveCreatedTable(const std::filesystem::path& table, int created) {
  if (created < 0) return;
  struct stat mine {};
  if (fstat(created, &mine) == 0) {
    std::vector<std::string> names;
    std::error_code failed;
    const std::filesystem::path opened =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(created), failed);
    if (!failed) names.push_back(opened.string());
    names.push_back(FollowLinks(table.string()));
    for (const std::string& name : names) {
      struct stat info {};
      if (lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0 &&
          info.st_dev == mine.st_dev && info.st_ino == mine.st_ino && unlink(name.c_str()) == 0) {
        break;
      }
    }
  }
  close(created);
}

// The file name the refusal gives: the program's own file the table would
// be, or a temporary file's name; nullopt for a table that is none of them.
std::optional<std::string> OwnFileOf(const std::filesystem::path& table,
                                     const std::filesystem::path& folder,
                                     const std::vector<std::filesystem::path>& alsoOwn) {
  std::vector<std::filesystem::path> own = {files::Report, files::Reference, files::UnAssumptions};
  for (const files::DataSet& set : files::DataSets) {
    for (const char* name : files::Data) own.push_back(std::filesystem::path(set.Folder) / name);
  }
  // The name of a temporary copy of the report (or of the file a report's
  // link leads to) is never a table's: the report's copies are made, and
  // their leftovers removed, under such names.
  for (const std::filesystem::path& name : {table, std::filesystem::path(FollowLinks(table))}) {
    if (IsTemporaryFileName(name.filename().string())) return name.filename().string();
  }
  own.insert(own.end(), alsoOwn.begin(), alsoOwn.end());
  int created = -1;
  const std::optional<FileIdentity> identity = TableIdentity(table, created);
  std::optional<std::string> found;
  for (const std::filesystem::path& file : own) {
    if ((identity && IdentityOf(folder / file) == identity) || SameFile(table, folder / file)) {
      found = file.generic_string();
      break;
    }
  }
  RemoveCreatedTable(table, created);
  return found;
}

// Refuses the file `named` (as the command line gave it) with the words
// `refusal` when it is one of the program's own files or one of `alsoOwn`.
std::optional<int> RefuseOwnFile(Program program, const ProgramOptions& options,
                                 const std::filesystem::path& folder, const std::string& named,
                                 std::string_view refusal,
                                 const std::vector<std::filesystem::path>& alsoOwn,
                                 std::string& errors) {
  const std::optional<std::string> file = OwnFileOf(folder / named, folder, alsoOwn);
  if (!file) return std::nullopt;
  const LanguageTexts::CommandLineTexts& words = TextsOf(options.Speaks).CommandLine;
  const std::string name = ProgramName(program);
  errors += Joined({name, words.Separator, refusal, *file, ")", words.Read, named, " (", name,
                    words.HelpHint, ")\n"});
  return BadCommandLineStatus;
}

}  // namespace

std::optional<int> RefuseOwnFileAsOutput(Program program, const ProgramOptions& options,
                                         const std::filesystem::path& folder, std::string& errors) {
  const LanguageTexts::CommandLineTexts& words = TextsOf(options.Speaks).CommandLine;
  if (options.CsvPath) {
    if (std::optional<int> refused = RefuseOwnFile(program, options, folder, *options.CsvPath,
                                                   words.OwnFileAsTable, {}, errors)) {
      return refused;
    }
  }
  if (options.XlsxPath) {
    std::vector<std::filesystem::path> table;
    if (options.CsvPath) table.emplace_back(*options.CsvPath);
    return RefuseOwnFile(program, options, folder, *options.XlsxPath, words.OwnFileAsWorkbook,
                         table, errors);
  }
  return std::nullopt;
}

std::optional<int> ReadCommandLine(Program program, const std::vector<std::string>& arguments,
                                   ProgramOptions& options) {
  std::string out, errors;
  const std::optional<int> status = ParseCommandLine(program, arguments, options, out, errors);
  // A refusal keeps its status whether its line could be said or not; a help
  // that could not be written whole is a failed write.
  if (!WriteMessage(1, out)) {
    WriteMessage(2, std::string(FileError(WriteFailed, "ReadCommandLine").what()) + "\n");
    return WriteFailed;
  }
  WriteMessage(2, errors);
  return status;
}

}  // namespace pop
