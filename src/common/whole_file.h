#pragma once
// A file read whole with the system's calls (a stream would take a memory
// failure for a file it cannot read).

#include <string>

namespace pop {

// Appends the whole file to `bytes`; false when it cannot be opened or read
// (errno then says why). A memory failure is thrown as std::bad_alloc, the
// file closed.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace pop
