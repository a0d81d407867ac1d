#include "report/file_writes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "common/end_request.h"
#include "common/errors.h"
#include "common/links.h"

namespace pop {
namespace {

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

// Opens `path` for writing without emptying it.
int OpenForWriting(const std::string& path, const char* where) {
  // O_NONBLOCK: the open of a pipe does not wait for a reader. Writes then
  // wait as usual.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (file < 0) {
    // ENXIO: a pipe that nobody reads, where nothing can be written.
    throw FileError(errno == ENXIO ? WriteFailed : OpenErrorFromErrno(errno, path, AccessDenied),
                    where);
  }
  fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
  return file;
}

// Writes `text` over the file from its beginning. Each step leaves the file
// holding the beginning of one text, the previous or the new one, never a
// mixture: a longer previous text is first cut to the new one's length, and
// a write that fails leaves the part of the new text written. A text of up
// to a page (a popprint block) is written by one call, which Linux does not
// cut short for a kill.
void WriteInPlace(const std::string& path, const std::string& text, const char* where) {
  const int file = OpenForWriting(path, where);
  const auto fail = [&](int saved) {
    close(file);
    WriteFailure(saved, where);
  };
  struct stat info {};
  const bool regular = fstat(file, &info) == 0 && S_ISREG(info.st_mode);
  const off_t length = static_cast<off_t>(text.size());
  if (regular && info.st_size > length && ftruncate(file, length) != 0) fail(errno);
  if (!WriteAll(file, text)) {
    const int saved = errno;
    if (regular) {
      const off_t written = lseek(file, 0, SEEK_CUR);
      if (written >= 0 && ftruncate(file, written) != 0) {
        // The file keeps its length: what follows the part written stays.
      }
    }
    fail(saved);
  }
  if (close(file) != 0) WriteFailure(errno, where);
}

// The program's effective user, which owns the files it creates.
uid_t Owner() {
  static const uid_t owner = geteuid();
  return owner;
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

// The temporary files beside `target`: "." + its name + "." + six letters or
// digits + ".poptmp", a name no user picks by chance. The name alone proves
// nothing: a temporary file also bears the marker below while a program
// writes it.
constexpr std::string_view kTemporaryEnd = ".poptmp";
constexpr int kTemporaryRandom = 6;

std::string TemporaryPrefix(const std::string& target) {
  return "." + BaseOf(target) + ".";
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
  return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
         IsTemporaryFileName(name) &&
         name.size() == prefix.size() + kTemporaryRandom + kTemporaryEnd.size();
}

// The mark of a temporary file of ours: an extended attribute that names the
// device and inode of the file it was set on, so that a copy of a leftover
// (which is another file) does not bear a valid one. It leaves the file's
// bytes, which become the report's, untouched.
constexpr const char* kMarkName = "user.pop.report-temporary";

std::string MarkOf(const struct stat& info) {
  return std::to_string(static_cast<unsigned long long>(info.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(info.st_ino));
}

// Where the file system keeps no extended attributes the file stays without
// a mark.
void SetMark(int file) {
  struct stat info {};
  if (fstat(file, &info) != 0) return;
  const std::string mark = MarkOf(info);
  fsetxattr(file, kMarkName, mark.data(), mark.size(), XATTR_CREATE);
}

bool HasOwnMark(int file, const struct stat& info) {
  const std::string expected = MarkOf(info);
  std::string mark(expected.size() + 1, '\0');
  const ssize_t length = fgetxattr(file, kMarkName, mark.data(), mark.size());
  return length == static_cast<ssize_t>(expected.size()) &&
         mark.compare(0, expected.size(), expected) == 0;
}

// A lock given up when the object ends.
struct LockHeld {
  int Handle;
  explicit LockHeld(int handle) : Handle(handle) {}
  LockHeld(const LockHeld&) = delete;
  LockHeld& operator=(const LockHeld&) = delete;
  // The file bears its mark as long as the lock is held (a replaced
  // report keeps none).
  ~LockHeld() {
    if (Handle < 0) return;
    fremovexattr(Handle, kMarkName);
    close(Handle);
  }
};

// Creates a new temporary file beside `target` (its name in `temporary`)
// and holds a lock on it through a second descriptor of the same open file
// (`lock`), which stays open when the file itself is closed; the locked file
// then gets its mark. A program starting in the folder removes a temporary
// file only once it holds its lock and has found its mark, so a file removed
// before this one got its lock is made again. Where the file system has no
// locks or no extended attributes the file is used without a lock or a mark
// (and no start removes it). Returns the file, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& temporary, int& lock) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = FolderOf(target) + "/" + TemporaryPrefix(target) +
                std::string(kTemporaryRandom, 'X') + std::string(kTemporaryEnd);
    const int file = mkostemps(temporary.data(), static_cast<int>(kTemporaryEnd.size()), O_CLOEXEC);
    if (file < 0) return -1;
    lock = fcntl(file, F_DUPFD_CLOEXEC, 0);
    if (lock < 0) return file;
    int locked = flock(lock, LOCK_EX);
    while (locked != 0 && errno == EINTR) locked = flock(lock, LOCK_EX);
    if (locked != 0) return file;  // no locks here
    struct stat mine {};
    if (fstat(file, &mine) == 0 && mine.st_nlink > 0) {
      SetMark(lock);
      return file;
    }
    // Removed meanwhile by a program starting in the folder: another one.
    close(file);
    close(lock);
    lock = -1;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool IsTemporaryFileName(const std::string& name) {
  // "." + at least one character + "." + the random part + the end.
  const std::size_t tail = 1 + kTemporaryRandom + kTemporaryEnd.size();
  if (name.size() < 2 + tail || name[0] != '.') return false;
  if (name.compare(name.size() - kTemporaryEnd.size(), kTemporaryEnd.size(), kTemporaryEnd) != 0) {
    return false;
  }
  const std::size_t random = name.size() - kTemporaryEnd.size() - kTemporaryRandom;
  if (name[random - 1] != '.') return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(random),
                     name.begin() + static_cast<std::ptrdiff_t>(random + kTemporaryRandom),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

int CreateWholeFile(const std::string& path, const char* where) {
  const int file = OpenForWriting(path, where);
  // A shared lock, held while the file is open, tells a program starting in
  // the folder that the file is being appended to (CutTornReportBlock leaves
  // it alone). It is taken before the file is emptied, so that such a
  // program never cuts it after that; one that holds the file for longer
  // than a second (not one of ours) is not waited for. Without locks the
  // file is used as is.
  for (int attempt = 0; attempt < 100 && flock(file, LOCK_SH | LOCK_NB) != 0; ++attempt) {
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    usleep(10 * 1000);
  }
  struct stat info {};
  if (fstat(file, &info) == 0 && S_ISREG(info.st_mode) && ftruncate(file, 0) != 0) {
    const int saved = errno;
    close(file);
    throw FileError(FileErrorFromErrno(saved, AccessDenied), where);
  }
  return file;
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
  struct stat info {};
  bool exists = false;
  const std::string target = FollowLinks(path, exists, info);
  if (exists && (!S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != Owner())) {
    WriteInPlace(path, text, where);
    return;
  }
  // A file the program may not write stays as it is, replaceable or not.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    throw FileError(FileErrorFromErrno(errno, AccessDenied), where);
  }
  std::string temporary;
  int lock = -1;
  const int file = CreateTemporary(target, temporary, lock);
  if (file < 0) {
    // No room for a second copy: the previous text stays.
    if (errno == ENOSPC || errno == EDQUOT) WriteFailure(errno, where);
    WriteInPlace(path, text, where);
    return;
  }
  // The lock tells a program starting in this folder that the temporary
  // file is in use; it is given up once the file has its name, or is gone.
  const LockHeld held(lock);
  const auto fail = [&](int saved) {
    close(file);
    unlink(temporary.c_str());
    WriteFailure(saved, where);
  };
  // The previous file's group first (a change of group may clear the
  // set-group-ID bit), then its mode. A file of a group the user may not
  // give a file (one they are not a member of) is written in place instead,
  // so that it keeps its group.
  if (exists && fchown(file, static_cast<uid_t>(-1), info.st_gid) != 0) {
    close(file);
    unlink(temporary.c_str());
    WriteInPlace(path, text, where);
    return;
  }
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

void RemoveLeftoverTemporaries(const std::string& path) {
  const std::string target = FollowLinks(path);
  const std::string folder = FolderOf(target);
  const std::string prefix = TemporaryPrefix(target);
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  const int folderHandle = dirfd(listing);
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing)) {
    if (IsTemporaryName(entry->d_name, prefix)) names.emplace_back(entry->d_name);
  }
  for (const std::string& name : names) {
    struct stat info {};
    if (fstatat(folderHandle, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || info.st_uid != Owner()) {
      continue;
    }
    const int file = openat(folderHandle, name.c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) continue;
    // Locked: the temporary file of a program still running here. Without
    // its own mark: not a file of ours, whatever its name.
    struct stat opened {};
    if (flock(file, LOCK_EX | LOCK_NB) == 0 && fstat(file, &opened) == 0 && opened.st_nlink == 1 &&
        HasOwnMark(file, opened) &&
        fstatat(folderHandle, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        opened.st_ino == info.st_ino && opened.st_dev == info.st_dev) {
      unlinkat(folderHandle, name.c_str(), 0);
    }
    close(file);
  }
  closedir(listing);
}

}  // namespace pop
