#include "data/text_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/errors.h"

namespace pop {
namespace {

constexpr int kCtrlZ = 0x1A;

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The next character without taking it; EOF at the end of the file.
int Peek(TextReader& reader) {
  if (reader.AtEnd) return EOF;
  const int c = std::getc(reader.File);
  if (c == EOF) {
    if (std::ferror(reader.File))
      throw FileError(FileErrorFromErrno(errno, ReadPastEnd), reader.Where);
    reader.AtEnd = true;
    return EOF;
  }
  if (c == kCtrlZ) {
    reader.AtEnd = true;
    return EOF;
  }
  std::ungetc(c, reader.File);
  return c;
}

void Take(TextReader& reader) {
  std::getc(reader.File);
}

// The characters up to the next blank, tab, line end or end of file; throws
// 100 when there is none before the end of the file.
std::string ReadToken(TextReader& reader) {
  if (!SkipSpace(reader)) throw FileError(ReadPastEnd, reader.Where);
  std::string token;
  for (int c = Peek(reader); c != EOF && !IsSpace(c); c = Peek(reader)) {
    token.push_back(static_cast<char>(c));
    Take(reader);
  }
  return token;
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

std::FILE* OpenDataFile(const std::string& fileName, const std::string& where) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) throw FileError(FileErrorFromErrno(errno, FileNotFound), where);
  return file;
}

bool SkipSpace(TextReader& reader) {
  for (int c = Peek(reader); c != EOF; c = Peek(reader)) {
    if (!IsSpace(c)) return true;
    Take(reader);
  }
  return false;
}

long long ReadIntegerItem(TextReader& reader, long long min, long long max) {
  const std::string token = ReadToken(reader);
  if (!IsIntegerToken(token)) throw FileError(BadNumber, reader.Where);
  errno = 0;
  const long long value = std::strtoll(token.c_str(), nullptr, 10);
  if (errno == ERANGE || value < min || value > max) throw FileError(BadNumber, reader.Where);
  return value;
}

double ReadRealItem(TextReader& reader) {
  const std::string token = ReadToken(reader);
  if (!IsRealToken(token)) throw FileError(BadNumber, reader.Where);
  const double value = std::strtod(token.c_str(), nullptr);
  if (value == HUGE_VAL || value == -HUGE_VAL) throw FileError(BadNumber, reader.Where);
  return value;
}

std::string ReadRestOfLine(TextReader& reader, std::size_t maxLength) {
  std::string text;
  for (int c = Peek(reader); c != EOF && c != '\r' && c != '\n' && text.size() < maxLength;
       c = Peek(reader)) {
    text.push_back(static_cast<char>(c));
    Take(reader);
  }
  return text;
}

bool SkipLine(TextReader& reader) {
  for (int c = Peek(reader); c != EOF; c = Peek(reader)) {
    Take(reader);
    if (c == '\n') return true;
  }
  return false;
}

}  // namespace pop
