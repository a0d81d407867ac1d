// What every build of the workbook shares: the sheets' names and the safe
// replacement of the file. The workbook itself is written by
// workbook_xlsx.cpp (with libxlsxwriter) or refused by workbook_none.cpp.

#include "report/workbook.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>

#include "common/errors.h"
#include "common/number_format.h"
#include "common/whole_file.h"
#include "report/file_writes.h"

namespace pop {
namespace {

constexpr std::size_t kSheetNameLimit = 31;  // characters

// The UTF-8 text cut to at most `limit` characters (never inside one).
std::string FirstCharacters(const std::string& text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80 && count++ == limit) return text.substr(0, i);
  }
  return text;
}

std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The same name whatever the letters' case: a workbook's sheet names differ
// in more than case (ASCII letters are enough for the names the programs make).
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string WorkbookSheetName(const std::string& entryName, int number,
                              const std::vector<std::string>& taken) {
  std::string name;
  for (char c : entryName) {
    // A sheet's name may hold none of these, nor begin or end with a quote.
    name += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
  }
  while (!name.empty() && (name.front() == '\'' || name.front() == ' ')) name.erase(0, 1);
  for (int attempt = 0;; ++attempt) {
    std::string suffix = (name.empty() ? "" : " ") + FormatInteger(number);
    if (attempt > 0) suffix += "-" + FormatInteger(attempt + 1);
    std::string candidate = FirstCharacters(name, kSheetNameLimit - CharacterCount(suffix));
    while (!candidate.empty() && (candidate.back() == '\'' || candidate.back() == ' ')) {
      candidate.pop_back();
    }
    candidate += suffix;
    bool free = true;
    for (const std::string& other : taken) free = free && !SameName(other, candidate);
    if (free) return candidate;
  }
}

namespace {

// Writes the workbook to `path` in a child process where there is one.
// libxlsxwriter does not get over every failed allocation (in places it goes
// on with the null pointer) and says its failures on standard error: apart,
// its failure costs the program nothing but that workbook, and the program
// ends as memory that runs out makes it end. Where no process can be made
// (the page, a limit of processes) the workbook is written here. Throws
// std::bad_alloc when memory ran out.
bool WriteWorkbookApart(const WorkbookData& data, const std::string& path) {
  std::string failure;
  const pid_t child = fork();
  if (child < 0) {
    if (errno == ENOMEM) throw std::bad_alloc();
    return WriteWorkbook(data, path, failure);
  }
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    int code = 1;
    try {
      errno = 0;
      // A failure of the library's (a part of the zip not added, say) that
      // comes from an allocation leaves errno as the allocation set it.
      code = WriteWorkbook(data, path, failure) ? 0 : errno == ENOMEM ? 2 : 1;
    } catch (const std::bad_alloc&) {
      code = 2;
    } catch (...) {
      code = 1;
    }
    _exit(code);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  // A writer that said its memory ran out, or that the library's use of a
  // failed allocation ended.
  if ((WIFEXITED(status) && WEXITSTATUS(status) == 2) || WIFSIGNALED(status)) {
    throw std::bad_alloc();
  }
  return false;
}

}  // namespace

void SaveWorkbook(const WorkbookData& data, const std::string& path) {
  constexpr const char* kWhere = "SaveWorkbook";
  // libxlsxwriter writes to a name: a private file of the system's temporary
  // folder, read back whole and then put in place of `path` as the report's
  // files are, so that the file of that name is only ever a whole workbook.
  const char* folder = std::getenv("TMPDIR");
  std::string temporary =
      std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/.workbook.XXXXXX";
  const int file = mkostemp(temporary.data(), O_CLOEXEC);
  if (file < 0) throw FileError(FileErrorFromErrno(errno, WriteFailed), kWhere, {}, path);
  close(file);
  std::string bytes;
  bool written = false;
  try {
    written = WriteWorkbookApart(data, temporary);
  } catch (const std::bad_alloc&) {
    unlink(temporary.c_str());
    throw;
  }
  const bool read = written && ReadWholeFile(temporary, bytes);
  const int saved = errno;
  unlink(temporary.c_str());
  if (!written) throw FileError(WriteFailed, kWhere, {}, path);
  if (!read) throw FileError(FileErrorFromErrno(saved, WriteFailed), kWhere, {}, path);
  try {
    ReplaceWhole(path, bytes, kWhere);
  } catch (FileError& error) {
    NameFile(error, path);
    throw;
  }
}

}  // namespace pop
