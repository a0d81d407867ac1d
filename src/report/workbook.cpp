// What every build of the workbook shares: the sheets' names and the safe
// replacement of the file. The workbook itself is written by
// workbook_xlsx.cpp (with libxlsxwriter) or refused by workbook_none.cpp.

#include "report/workbook.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/errors.h"
#include "common/number_format.h"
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

// The whole file, or false (errno set).
bool ReadWhole(const std::string& path, std::string& bytes) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(file, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      const int saved = errno;
      close(file);
      errno = saved;
      return false;
    }
  }
  close(file);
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
  std::string failure;
  std::string bytes;
  const bool written = WriteWorkbook(data, temporary, failure);
  const bool read = written && ReadWhole(temporary, bytes);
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
