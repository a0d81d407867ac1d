#pragma once
// How the program ends from deep inside a file operation. The top level
// (RunProgram) catches these, closes the files it owns, and turns them into
// the exit status.

#include <stdexcept>
#include <string>
#include <string_view>

namespace pop {

// Error numbers of the "Runtime error N at X." report; the number is also the
// exit status.
enum FileErrorCode : int {
  FileNotFound = 2,   // a data file does not exist
  PathNotFound = 3,   // a directory on the way does not exist
  AccessDenied = 5,   // no permission, a read-only place, a directory; a failed read
  ReadPastEnd = 100,  // the file ended before the number or record asked for
  WriteFailed = 101,  // writing or closing the report failed (full disk...)
  FileNotOpen = 103,  // an operation on a file that is not open
  BadNumber = 106,    // a token that is not a number where one is read
  OutOfMemory = 203,  // not enough memory for what the program had to hold
};

// Maps an errno value of a failed open/write/close to our error number.
int FileErrorFromErrno(int errnoValue, int fallback);
// The same for a failed open of `path`: a name missing because a folder on
// its way (or on the way of the link it is) does not exist gives 3, not 2.
int OpenErrorFromErrno(int errnoValue, const std::string& path, int fallback);

// Writes a message whole to an open file: standard output (1) or standard
// error (2); false when it could not be written whole (a full disk, a pipe
// nobody reads: the caller ignores SIGPIPE). The programs' messages go
// through the file calls rather than the C++ streams, which the browser build
// then does without.
bool WriteMessage(int file, std::string_view text);

// Says "Runtime error 203 at WHERE." on standard error, the line of
// FileError(OutOfMemory, WHERE), without taking any memory: there may be
// none left.
void WriteOutOfMemory(std::string_view where);

// A failed file operation: ends the program with "Runtime error N at X.",
// the text of what() (the only place that spells it).
struct FileError : std::runtime_error {
  int Code;
  std::string Where;     // the operation that failed, e.g. "LoadCountryData"
  std::string Detail;    // a line said before the report (naming the file), or empty
  std::string File;      // the file's path as the program opened it, or empty
  bool Reading = false;  // a read of the file failed: told in words of its own
  FileError(int code, std::string where, std::string detail = {}, std::string file = {})
      : std::runtime_error("Runtime error " + std::to_string(code) + " at " + where + "."),
        Code(code),
        Where(std::move(where)),
        Detail(std::move(detail)),
        File(std::move(file)) {}
};

// The error of a read that failed (errno `errnoValue`) in the file opened as
// `file`: 5, told as a failed read (an input-output error) unless it is a
// refused access (a folder read as a file). Never 101, which is for writes.
FileError ReadFailure(int errnoValue, std::string where, std::string file);

// Names the file of a failure that does not name one yet.
inline void NameFile(FileError& error, const std::string& file) {
  if (error.File.empty()) error.File = file;
}

// An end signal that came while a file was read or written (the read or
// write it interrupted is not taken up again): the program ends as the
// user's own end does, status 0. Every other end (the user's choice, a
// closed window, a signal while the program waits for input) reaches the
// flow as the end of its input stream and a returned result.
struct ProgramEnd {
  int Status = 0;
};

}  // namespace pop
