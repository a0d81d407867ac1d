// A shared library preloaded (LD_PRELOAD) into a program to make one of its
// memory allocations fail, as when the machine has no memory left.
//
// Counting starts when the C library starts the program: the shared
// libraries (the C and C++ runtimes, SDL) have then set themselves up, and
// what follows is the program's own (its static objects, then main). Every
// call of malloc, calloc, realloc and the aligned allocations counts; C++'s
// operator new goes through malloc.
//
// The environment:
//   POP_FAIL_ALLOCATION=N  the N-th allocation (from 1) returns null with
//                          ENOMEM; the others succeed. Absent or 0: none fails.
//   POP_ALLOCATION_LOG=F   F is given the line "failed N" when the N-th
//                          allocation fails, followed by the calls that led
//                          to it (one "at" line each, "file(+offset)" for
//                          addr2line), and "total M" at a normal exit (M
//                          allocations were counted).
// Both are taken away from the environment at the start, with LD_PRELOAD, so
// that a command the program starts runs as it would without the library.

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<long> counted{0};
long failAt = 0;
int logFile = -1;

// The digits of a non-negative number, with a line end, into `out`.
std::size_t LineOf(const char* word, long value, char* out) {
  std::size_t n = 0;
  for (const char* c = word; *c != '\0'; ++c) out[n++] = *c;
  char digits[24];
  std::size_t d = 0;
  do {
    digits[d++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (d > 0) out[n++] = digits[--d];
  out[n++] = '\n';
  return n;
}

void Log(const char* word, long value) {
  if (logFile < 0) return;
  char line[64];
  const std::size_t size = LineOf(word, value, line);
  if (write(logFile, line, size) < 0) return;  // nowhere to tell it
}

// Counts an allocation; true when it is the one that fails.
bool Fails() {
  if (!counting.load(std::memory_order_relaxed)) return false;
  const long number = counted.fetch_add(1, std::memory_order_relaxed) + 1;
  if (number != failAt) return false;
  Log("failed ", number);
  if (logFile >= 0) {
    void* calls[48];
    const int depth = backtrace(calls, 48);
    backtrace_symbols_fd(calls, depth, logFile);
  }
  errno = ENOMEM;
  return true;
}

long NumberOf(const char* text) {
  if (text == nullptr) return 0;
  long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = value * 10 + (*text - '0');
  return value;
}

__attribute__((destructor)) void TellTotal() {
  if (counting.load()) Log("total ", counted.load());
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  return Fails() ? nullptr : __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  return Fails() ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
  return Fails() ? nullptr : __libc_realloc(block, size);
}

void free(void* block) {
  __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return Fails() ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return Fails() ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  if (Fails()) return ENOMEM;
  void* got = __libc_memalign(alignment, size);
  if (got == nullptr) return ENOMEM;
  *block = got;
  return 0;
}

void* valloc(std::size_t size) {
  return Fails() ? nullptr : __libc_memalign(static_cast<std::size_t>(getpagesize()), size);
}

using MainFunction = int (*)(int, char**, char**);
using StartFunction = int (*)(MainFunction, int, char**, void (*)(), void (*)(), void (*)(), void*);

// The C library's start of the program, through which the counting begins.
int __libc_start_main(MainFunction main, int argc, char** argv, void (*init)(), void (*fini)(),
                      void (*rtldFini)(), void* stackEnd) {
  const auto start = reinterpret_cast<StartFunction>(dlsym(RTLD_NEXT, "__libc_start_main"));
  failAt = NumberOf(getenv("POP_FAIL_ALLOCATION"));
  if (const char* log = getenv("POP_ALLOCATION_LOG")) {
    logFile = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  }
  if (logFile >= 0) {
    void* call[1];
    backtrace(call, 1);  // loads the unwinder now, while allocations still count for nothing
  }
  unsetenv("POP_FAIL_ALLOCATION");
  unsetenv("POP_ALLOCATION_LOG");
  unsetenv("LD_PRELOAD");
  counting.store(true);
  return start(main, argc, argv, init, fini, rtldFini, stackEnd);
}

}  // extern "C"
