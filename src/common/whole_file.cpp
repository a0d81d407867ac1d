#include "common/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pop {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  char block[65536];
  for (;;) {
    const ssize_t got = read(file, block, sizeof block);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int saved = errno;
      close(file);
      errno = saved;
      return false;
    }
    try {
      bytes.append(block, static_cast<std::size_t>(got));
    } catch (...) {
      close(file);
      throw;
    }
  }
  close(file);
  return true;
}

}  // namespace pop
