#include "data/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/end_request.h"
#include "common/errors.h"
#include "common/number_format.h"

namespace pop {
namespace {

constexpr int kCtrlZ = 0x1A;
constexpr std::size_t kChunk = 64 * 1024;        // one read from a large file or a device
constexpr std::size_t kWholeFile = 1024 * 1024;  // a regular file up to this is read at once

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the next part of the file into the buffer; false at its end.
bool Refill(TextReader& reader) {
  for (;;) {
    CheckEndRequest();
    const ssize_t got = read(reader.File, reader.Buffer.data(), reader.Buffer.size());
    if (got > 0) {
      reader.Pos = 0;
      reader.Filled = static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) return false;
    if (errno != EINTR) throw ReadFailure(errno, reader.Where, reader.FileName);
  }
}

// The next character without taking it; EOF at the end of the file.
int Peek(TextReader& reader) {
  if (reader.AtEnd) return EOF;
  if (reader.Pos == reader.Filled && (reader.File < 0 || !Refill(reader))) {
    reader.AtEnd = true;
    return EOF;
  }
  const int c = static_cast<unsigned char>(reader.Buffer[reader.Pos]);
  if (c == kCtrlZ) {
    reader.AtEnd = true;
    return EOF;
  }
  return c;
}

// The characters up to the next blank, tab, line end or end of file; throws
// 100 when there is none before the end of the file.
std::string ReadToken(TextReader& reader) {
  if (!SkipSpace(reader)) throw FileError(ReadPastEnd, reader.Where, {}, reader.FileName);
  std::string token;
  for (;;) {
    // The part of the token that the buffer holds (it holds no line end).
    const char* data = reader.Buffer.data();
    std::size_t pos = reader.Pos;
    while (pos < reader.Filled && !IsSpace(data[pos]) && data[pos] != kCtrlZ) ++pos;
    const std::size_t length = pos - reader.Pos;
    if (token.size() + length > MaxTokenLength)
      throw FileError(BadNumber, reader.Where, {}, reader.FileName);
    if (reader.LineLength + length > MaxLineLength)
      throw FileError(BadNumber, reader.Where, {}, reader.FileName);
    token.append(data + reader.Pos, length);
    reader.LineLength += length;
    reader.Pos = pos;
    if (pos < reader.Filled || Peek(reader) == EOF) return token;
  }
}

// Skips the digits from `pos`; returns how many there were.
std::size_t Digits(const std::string& text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos - start;
}

bool IsIntegerToken(const std::string& token) {
  std::size_t pos = (!token.empty() && (token[0] == '+' || token[0] == '-')) ? 1 : 0;
  return Digits(token, pos) > 0 && pos == token.size();
}

bool IsRealToken(const std::string& token) {
  std::size_t pos = (!token.empty() && (token[0] == '+' || token[0] == '-')) ? 1 : 0;
  std::size_t digits = Digits(token, pos);
  if (pos < token.size() && token[pos] == '.') {
    ++pos;
    digits += Digits(token, pos);
  }
  if (digits == 0) return false;
  if (pos < token.size() && (token[pos] == 'e' || token[pos] == 'E')) {
    ++pos;
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) ++pos;
    if (Digits(token, pos) == 0) return false;
  }
  return pos == token.size();
}

}  // namespace

void OpenTextReader(TextReader& reader, const std::string& fileName, const std::string& where) {
  // Without O_NONBLOCK the open of a pipe would wait for a writer.
  const int file = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) {
    // ENXIO: a socket, which cannot be opened as a file.
    const int code =
        errno == ENXIO ? AccessDenied : OpenErrorFromErrno(errno, fileName, FileNotFound);
    throw FileError(code, where, {}, fileName);
  }
  struct stat info {};
  const bool known = fstat(file, &info) == 0;
  const bool regular = known && S_ISREG(info.st_mode);
  if (!regular &&
      !(known && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISDIR(info.st_mode)))) {
    close(file);
    throw FileError(AccessDenied, where, {}, fileName);
  }
  // A device is then read as usual, waiting for its data (a regular file
  // never waits).
  if (!regular) fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
  reader.File = file;
  reader.Where = where;
  reader.FileName = fileName;
  reader.AtEnd = false;
  reader.Pos = reader.Filled = reader.LineLength = 0;
  std::size_t size = kChunk;
  if (regular && info.st_size >= 0 && static_cast<std::size_t>(info.st_size) < kWholeFile) {
    // One more byte than the file holds: a file that has grown meanwhile is
    // still read to its end, in further reads.
    size = std::max<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, 512);
  }
  reader.Buffer.resize(size);
}

bool CloseDataFile(int file) {
  return close(file) == 0;
}

bool SkipSpace(TextReader& reader) {
  if (reader.AtEnd) return false;
  for (;;) {
    const char* data = reader.Buffer.data();
    std::size_t pos = reader.Pos;
    for (; pos < reader.Filled && IsSpace(data[pos]); ++pos) {
      if (data[pos] == '\n') {
        reader.LineLength = 0;
      } else if (++reader.LineLength > MaxLineLength) {
        reader.Pos = pos;
        throw FileError(BadNumber, reader.Where, {}, reader.FileName);
      }
    }
    reader.Pos = pos;
    if (pos < reader.Filled) return Peek(reader) != EOF;  // EOF: a Ctrl-Z
    if (Peek(reader) == EOF) return false;                // else read further
  }
}

// The number of a token that IsIntegerToken or IsRealToken accepted.
bool Convert(const std::string& token, long long& value) {
  const char* first = token.data() + (token[0] == '+' ? 1 : 0);
  const char* last = token.data() + token.size();
  const auto [end, failure] = std::from_chars(first, last, value);
  return failure == std::errc() && end == last;
}

bool Convert(const std::string& token, double& value) {
  const std::string_view text(token);
  return ParseDecimal(text.substr(token[0] == '+' ? 1 : 0), value) == std::errc();
}

long long ReadIntegerItem(TextReader& reader, long long min, long long max) {
  const std::string token = ReadToken(reader);
  long long value = 0;
  if (!IsIntegerToken(token) || !Convert(token, value) || value < min || value > max) {
    throw FileError(BadNumber, reader.Where, {}, reader.FileName);
  }
  return value;
}

double ReadRealItem(TextReader& reader) {
  const std::string token = ReadToken(reader);
  if (!IsRealToken(token)) throw FileError(BadNumber, reader.Where, {}, reader.FileName);
  double value = 0;
  if (Convert(token, value)) return value;
  // Out of range: a value too small to be told from 0 is taken as such, as
  // strtod gives it; one beyond the largest real is not a number.
  value = std::strtod(token.c_str(), nullptr);
  if (value == HUGE_VAL || value == -HUGE_VAL)
    throw FileError(BadNumber, reader.Where, {}, reader.FileName);
  return value;
}

std::string ReadRestOfLine(TextReader& reader, std::size_t maxLength) {
  std::string text;
  while (text.size() < maxLength && Peek(reader) != EOF) {
    // The part of the line that the buffer holds.
    const char* data = reader.Buffer.data();
    const std::size_t last =
        reader.Pos + std::min(reader.Filled - reader.Pos, maxLength - text.size());
    std::size_t pos = reader.Pos;
    while (pos < last && data[pos] != '\r' && data[pos] != '\n' && data[pos] != kCtrlZ) ++pos;
    const std::size_t length = pos - reader.Pos;
    if (reader.LineLength + length > MaxLineLength)
      throw FileError(BadNumber, reader.Where, {}, reader.FileName);
    text.append(data + reader.Pos, length);
    reader.LineLength += length;
    reader.Pos = pos;
    if (pos < reader.Filled) break;  // the line end, a Ctrl-Z or maxLength
  }
  return text;
}

bool SkipLine(TextReader& reader) {
  while (Peek(reader) != EOF) {
    const char* data = reader.Buffer.data() + reader.Pos;
    const std::size_t held = reader.Filled - reader.Pos;
    const char* newline = static_cast<const char*>(std::memchr(data, '\n', held));
    const std::size_t length = newline != nullptr ? static_cast<std::size_t>(newline - data) : held;
    // A Ctrl-Z before the line end ends the file there.
    const char* ctrlZ = static_cast<const char*>(std::memchr(data, kCtrlZ, length));
    const std::size_t taken = ctrlZ != nullptr ? static_cast<std::size_t>(ctrlZ - data) : length;
    if (reader.LineLength + taken > MaxLineLength)
      throw FileError(BadNumber, reader.Where, {}, reader.FileName);
    reader.LineLength += taken;
    reader.Pos += taken;
    if (ctrlZ != nullptr) {
      reader.AtEnd = true;
      return false;
    }
    if (newline != nullptr) {
      ++reader.Pos;
      reader.LineLength = 0;
      return true;
    }
  }
  return false;
}

bool ReadRawLine(TextReader& reader, std::string& line, std::size_t maxLength) {
  line.clear();
  bool any = false;
  for (;;) {
    if (reader.Pos == reader.Filled) {
      if (reader.AtEnd || reader.File < 0 || !Refill(reader)) {
        reader.AtEnd = true;
        return any;
      }
    }
    any = true;
    const char* data = reader.Buffer.data() + reader.Pos;
    const std::size_t held = reader.Filled - reader.Pos;
    const char* newline = static_cast<const char*>(std::memchr(data, '\n', held));
    const std::size_t length = newline != nullptr ? static_cast<std::size_t>(newline - data) : held;
    const std::size_t room = maxLength + 1 - line.size();
    if (length >= room) {
      line.append(data, room);
      reader.Pos += room;
      return true;
    }
    line.append(data, length);
    reader.Pos += length;
    if (newline != nullptr) {
      ++reader.Pos;
      return true;
    }
  }
}

}  // namespace pop
