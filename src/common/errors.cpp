#include "common/errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/links.h"

namespace pop {
namespace {

// Whether the folder that would hold `path` (once the links it is are
// followed) is missing.
bool FolderMissing(const std::string& path) {
  const std::string name = FollowLinks(path);
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;  // the current folder, or /
  struct stat info {};
  return stat(name.substr(0, slash).c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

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

FileError ReadFailure(int errnoValue, std::string where, std::string file) {
  FileError error(AccessDenied, std::move(where), {}, std::move(file));
  switch (errnoValue) {
    case EACCES:
    case EPERM:
    case EISDIR:
      break;  // access denied, as at the open
    default:
      error.Reading = true;
  }
  return error;
}

int OpenErrorFromErrno(int errnoValue, const std::string& path, int fallback) {
  if (errnoValue == ENOENT && FolderMissing(path)) return PathNotFound;
  return FileErrorFromErrno(errnoValue, fallback);
}

}  // namespace pop
