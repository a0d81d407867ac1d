#include "platform/web/libc_extras.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>

extern "C" int renameat2(int, const char*, int, const char*, unsigned int) {
  errno = ENOSYS;
  return -1;
}

extern "C" int flock(int, int) {
  errno = ENOSYS;
  return -1;
}

extern "C" int fsetxattr(int, const char*, const void*, size_t, int) {
  errno = ENOTSUP;
  return -1;
}

extern "C" ssize_t fgetxattr(int, const char*, void*, size_t) {
  errno = ENOTSUP;
  return -1;
}

extern "C" int fremovexattr(int, const char*) {
  errno = ENOTSUP;
  return -1;
}

extern "C" pid_t fork() {
  errno = ENOSYS;
  return -1;
}

extern "C" pid_t waitpid(pid_t, int*, int) {
  errno = ECHILD;
  return -1;
}
