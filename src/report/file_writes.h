#pragma once
// The two ways the programs write a file that must never be seen holding a
// cut-off block: appended to whole, or replaced whole. Both throw FileError
// 101 (or the number of errno) when the write fails, and ProgramEnd{0} when
// an end request interrupts a write that waits (a pipe nobody empties).

#include <string>

namespace pop {

// Opens `path` for writing from its beginning, empty, without ever waiting
// (a pipe without a reader fails with 101), and holds a shared lock on it
// while it is open: the sign that a program appends to it. Throws FileError
// naming `where`.
int CreateWholeFile(const std::string& path, const char* where);

// Writes `text` at the end of the open file, whose first `length` bytes are
// complete blocks, and adds its size to `length`. When the write fails, the
// file is cut back to `length` bytes before the error is thrown. A program
// killed meanwhile may leave the text cut at a page of the file (a multiple
// of 4096 bytes), which CutTornReportBlock (report.h) finds for the report.
void AppendWhole(int file, long long& length, const std::string& text, const char* where);

// Makes the file `path` hold exactly `text`. A regular file (or a name not
// yet taken) is replaced only once the new text is written whole in a
// temporary file beside it, so that a failed write leaves the previous text
// in place. Links are followed: the file they lead to is replaced and the
// link stays. The replacement keeps the file's group and permissions, and a
// file the program may not write is refused (5) as before. Where a
// replacement would change more than the text (a device, a pipe, a file with
// other names, another owner or a group the user may not give a file) or
// cannot be made beside it (a folder without write access), the file is
// written in place instead.
void ReplaceWhole(const std::string& path, const std::string& text, const char* where);

// Whether a file name (without its folder) has the form of the temporary
// files of ReplaceWhole: "." + the replaced file's name + "." + six letters
// or digits + ".poptmp".
bool IsTemporaryFileName(const std::string& name);

// Removes the temporary files that ReplaceWhole left beside `path` (the file
// its links lead to) when a program was killed while writing. Only files of
// the program's own making go: a regular file of the temporary name's form,
// of the program's user, with no other name, bearing the mark that
// ReplaceWhole gives its temporary file (an extended attribute naming that
// very file) and whose lock nobody holds: those of a program still running
// there are in use, and stay. Never fails.
void RemoveLeftoverTemporaries(const std::string& path);

}  // namespace pop
