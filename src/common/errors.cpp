#include "common/errors.h"

#include <unistd.h>

#include <cerrno>

namespace pop {

void WriteMessage(int file, std::string_view text) {
  while (!text.empty()) {
    const ssize_t done = write(file, text.data(), text.size());
    if (done > 0) {
      text.remove_prefix(static_cast<std::size_t>(done));
    } else if (done < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // nowhere to say it
    }
  }
}

int FileErrorFromErrno(int errnoValue, int fallback) {
  switch (errnoValue) {
    case ENOENT:
      return FileNotFound;
    case ENOTDIR:
      return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
    case EPIPE:  // a pipe whose reader went away
      return WriteFailed;
    default:
      return fallback;
  }
}

}  // namespace pop
