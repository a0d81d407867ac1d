#include "report/file_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/end_request.h"
#include "common/errors.h"

namespace pop {
namespace {

constexpr int kMaxLinks = 40;

// Writes the whole text; false (errno set) when a write fails.
bool WriteAll(int file, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t done = write(file, data, left);
    if (done > 0) {
      data += done;
      left -= static_cast<std::size_t>(done);
    } else if (done < 0 && errno == EINTR) {
      if (EndRequested()) return false;
    } else {
      if (done == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

// The end of a failed write: the end of the program when the user asked for
// it meanwhile, else error 101 (or the number errno gives).
[[noreturn]] void WriteFailure(int savedErrno, const char* where) {
  if (savedErrno == EINTR && EndRequested()) throw ProgramEnd{0};
  throw FileError(FileErrorFromErrno(savedErrno, WriteFailed), where);
}

int OpenForWriting(const std::string& path, const char* where) {
  // O_NONBLOCK: the open of a pipe does not wait for a reader. Writes then
  // wait as usual.
  const int file =
      open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (file < 0) {
    // ENXIO: a pipe that nobody reads, where nothing can be written.
    throw FileError(errno == ENXIO ? WriteFailed : FileErrorFromErrno(errno, AccessDenied), where);
  }
  fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
  return file;
}

void WriteInPlace(const std::string& path, const std::string& text, const char* where) {
  const int file = OpenForWriting(path, where);
  if (!WriteAll(file, text)) {
    const int saved = errno;
    close(file);
    WriteFailure(saved, where);
  }
  if (close(file) != 0) WriteFailure(errno, where);
}

// The name the links from `path` lead to (path itself when it is no link;
// the name a dangling link gives, which writing creates).
std::string FollowLinks(const std::string& path) {
  std::string name = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = readlink(name.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return path;
    const std::string next(target.data(), static_cast<std::size_t>(length));
    const std::size_t slash = name.rfind('/');
    name = (next[0] == '/' || slash == std::string::npos) ? next : name.substr(0, slash + 1) + next;
  }
  return path;  // a loop: writing in place reports it
}

std::string FolderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string BaseOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

mode_t NewFileMode() {
  static const mode_t mask = [] {
    const mode_t m = umask(0);
    umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

}  // namespace

int CreateWholeFile(const std::string& path, const char* where) {
  return OpenForWriting(path, where);
}

void AppendWhole(int file, long long& length, const std::string& text, const char* where) {
  if (!WriteAll(file, text)) {
    const int saved = errno;
    if (ftruncate(file, static_cast<off_t>(length)) != 0) {
      // A pipe or a device cannot be cut back: what reached it stays.
    }
    WriteFailure(saved, where);
  }
  length += static_cast<long long>(text.size());
}

void ReplaceWhole(const std::string& path, const std::string& text, const char* where) {
  const std::string target = FollowLinks(path);
  struct stat info {};
  const bool exists = lstat(target.c_str(), &info) == 0;
  if (exists && (!S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != geteuid())) {
    WriteInPlace(path, text, where);
    return;
  }
  // A file the program may not write stays as it is, replaceable or not.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    throw FileError(FileErrorFromErrno(errno, AccessDenied), where);
  }
  std::string temporary = FolderOf(target) + "/." + BaseOf(target) + ".XXXXXX";
  const int file = mkostemp(temporary.data(), O_CLOEXEC);
  if (file < 0) {
    // No room for a second copy: the previous text stays.
    if (errno == ENOSPC || errno == EDQUOT) WriteFailure(errno, where);
    WriteInPlace(path, text, where);
    return;
  }
  const auto fail = [&](int saved) {
    close(file);
    unlink(temporary.c_str());
    WriteFailure(saved, where);
  };
  if (fchmod(file, exists ? (info.st_mode & 07777) : NewFileMode()) != 0) fail(errno);
  if (!WriteAll(file, text)) fail(errno);
  if (close(file) != 0) {
    const int saved = errno;
    unlink(temporary.c_str());
    WriteFailure(saved, where);
  }
  // Exchanging the two names leaves the previous text under the temporary
  // one, removed next; unlike a rename over it, this does not make the file
  // system write the new file out at once.
  if (exists &&
      renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    unlink(temporary.c_str());
    return;
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    unlink(temporary.c_str());
    WriteFailure(saved, where);
  }
}

}  // namespace pop
