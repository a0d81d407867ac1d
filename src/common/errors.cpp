#include "common/errors.h"

#include <cerrno>

namespace pop {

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
