#include "platform/web/libc_extras.h"

#include <cerrno>

extern "C" int renameat2(int, const char*, int, const char*, unsigned int) {
  errno = ENOSYS;
  return -1;
}

extern "C" int flock(int, int) {
  errno = ENOSYS;
  return -1;
}
