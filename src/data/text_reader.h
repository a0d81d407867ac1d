#pragma once
// Reading the data files as text: numbers in free format (blanks, tabs and
// line ends between them are skipped), the rest of a line as text, whole lines
// skipped. A Ctrl-Z ends the file like its physical end. Every failure throws
// FileError with the reader's `Where`.

#include <cstdio>
#include <string>

namespace pop {

struct TextReader {
  std::FILE* File = nullptr;
  std::string Where;   // the operation named in the error report
  bool AtEnd = false;  // the end of the file (or a Ctrl-Z) was reached
};

// Opens fileName for reading; throws FileError from errno when it cannot.
std::FILE* OpenDataFile(const std::string& fileName, const std::string& where);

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

}  // namespace pop
