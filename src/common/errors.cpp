#include "common/errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace pop {
namespace {

constexpr int kMaxLinks = 40;

// Whether the folder that would hold `path` (once the links it is are
// followed) is missing.
bool FolderMissing(const std::string& path) {
  std::string name = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = readlink(name.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) break;
    const std::string next(target.data(), static_cast<std::size_t>(length));
    const std::size_t slash = name.rfind('/');
    name = (next[0] == '/' || slash == std::string::npos) ? next : name.substr(0, slash + 1) + next;
  }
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

int OpenErrorFromErrno(int errnoValue, const std::string& path, int fallback) {
  if (errnoValue == ENOENT && FolderMissing(path)) return PathNotFound;
  return FileErrorFromErrno(errnoValue, fallback);
}

}  // namespace pop
