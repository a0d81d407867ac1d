#pragma once
// Reading the data files as text: numbers in free format (blanks, tabs and
// line ends between them are skipped), the rest of a line as text, whole lines
// skipped. A Ctrl-Z ends the file like its physical end. Every failure throws
// FileError with the reader's `Where`.
//
// No real data file comes near the bounds below: a longer token or line is
// bad data (error 106), so that an endless file such as /dev/zero ends in
// bounded time and memory. Between two reads from the file the reader looks
// at the end request (common/end_request.h) and throws ProgramEnd{0} when it
// is set.

#include <cstddef>
#include <string>
#include <vector>

namespace pop {

constexpr std::size_t MaxTokenLength = 4096;      // characters of one token
constexpr std::size_t MaxLineLength = 64 * 1024;  // characters between two line ends

struct TextReader {
  int File = -1;         // the open file (not owned), or -1 when there is none
  std::string Where;     // the operation named in the error report
  std::string FileName;  // the file's path, named by every failure
  bool AtEnd = false;    // the end of the file (or a Ctrl-Z) was reached
  std::vector<char> Buffer;
  std::size_t Pos = 0, Filled = 0;  // the next character, the end of what was read
  std::size_t LineLength = 0;       // characters taken since the last line end
};

// Opens fileName for reading without ever waiting (a pipe in its place does
// not block the open) and starts reading it from its beginning: a regular
// file of ordinary size is read whole by the first read. reader.File is then
// the open file, which the caller closes with CloseDataFile. Throws FileError
// from errno when it cannot be opened, and 5 (access denied) when the name is
// a pipe or a socket: a data file is a regular file or a device that can be
// read (a directory fails at its first read, with 5 too).
void OpenTextReader(TextReader& reader, const std::string& fileName, const std::string& where);

// Closes a file opened by OpenTextReader; false when the close failed (errno
// tells why).
bool CloseDataFile(int file);

// Closes a reader's file when the scope ends, whether it ends normally or by
// an exception (a file only read has nothing to lose at its close).
class ScopedDataFile {
 public:
  explicit ScopedDataFile(TextReader& reader) : Reader(reader) {}
  ~ScopedDataFile() {
    if (Reader.File >= 0) CloseDataFile(Reader.File);
    Reader.File = -1;
  }
  ScopedDataFile(const ScopedDataFile&) = delete;
  ScopedDataFile& operator=(const ScopedDataFile&) = delete;

 private:
  TextReader& Reader;
};

// Skips blanks, tabs and line ends; false at the end of the file.
bool SkipSpace(TextReader& reader);

// The next integer token (an optional sign and decimal digits). Throws
// FileError 100 at the end of the file, 106 for a token that is not an
// integer or does not fit in min..max.
long long ReadIntegerItem(TextReader& reader, long long min, long long max);

// The next real token (an optional sign, digits, an optional decimal part, an
// optional exponent). Throws FileError 100 at the end of the file, 106 for a
// token that is not a number.
double ReadRealItem(TextReader& reader);

// The characters up to the line end (not included), at most maxLength of
// them; the reader stays on the line.
std::string ReadRestOfLine(TextReader& reader, std::size_t maxLength);

// Skips past the next line end; false when the file ended first.
bool SkipLine(TextReader& reader);

// The bytes of the next line as they are, for a text file that is not one of
// the data files (no Ctrl-Z rule, a CR before the LF kept): false at the end
// of the file when no byte is left. At most maxLength + 1 bytes of a line are
// taken, so that the caller tells a line longer than maxLength by its length
// without the rest of it ever being held.
bool ReadRawLine(TextReader& reader, std::string& line, std::size_t maxLength);

}  // namespace pop
