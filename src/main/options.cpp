#include "main/options.h"

#include "common/errors.h"
#include "common/file_names.h"
#include "common/links.h"
#include "main/session.h"
#include "main/texts.h"
#include "report/workbook.h"

namespace pop {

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
  const ProgramProfile& profile = ProfileOf(program, language);
  return Joined({words.Usage, ProgramName(program), words.Synopsis, profile.HelpSummary,
                 words.Files, words.OptionsTitle, words.OnuStart, profile.Reference.HelpLook,
                 words.OnuEnd, profile.Reference.HelpGraph, words.Migration, words.UnAnswers,
                 words.Csv, words.Xlsx, words.Base, words.Language, words.Help});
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
    errors += Joined({name, " : ", line, " (", name, words.HelpHint, ")\n"});
    return BadCommandLineStatus;
  };
  const auto base = [&](const std::string& year) -> std::optional<BaseYear> {
    if (year == "1990") return BaseYear::From1990;
    if (year == "2020") return BaseYear::From2020;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help") {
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
  return base == BaseYear::From2020 ? folder / files::Data2020Folder : folder;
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

// Refuses the file `named` (as the command line gave it) with the words
// `refusal` when it is one of the program's own files or one of `alsoOwn`.
std::optional<int> RefuseOwnFile(Program program, const ProgramOptions& options,
                                 const std::filesystem::path& folder, const std::string& named,
                                 std::string_view refusal,
                                 const std::vector<std::filesystem::path>& alsoOwn,
                                 std::string& errors) {
  const std::filesystem::path output = folder / named;
  std::vector<std::filesystem::path> own = {files::Report, files::Reference, files::UnAssumptions};
  for (const BaseYear base : {BaseYear::From1990, BaseYear::From2020}) {
    for (const char* name : files::Data) own.push_back(DataFolderOf({}, base) / name);
  }
  own.insert(own.end(), alsoOwn.begin(), alsoOwn.end());
  for (const std::filesystem::path& file : own) {
    if (!SameFile(output, folder / file)) continue;
    const LanguageTexts::CommandLineTexts& words = TextsOf(options.Speaks).CommandLine;
    const std::string name = ProgramName(program);
    errors += Joined({name, " : ", refusal, file.generic_string(), ")", words.Read, named, " (",
                      name, words.HelpHint, ")\n"});
    return BadCommandLineStatus;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> RefuseOwnFileAsTable(Program program, const ProgramOptions& options,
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
  WriteMessage(1, out);
  WriteMessage(2, errors);
  return status;
}

}  // namespace pop
