#include "platform/print_queue.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace pc {

namespace {

std::string FindOnPath(std::string_view command) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view rest(path);
  while (true) {
    const size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + std::string(command);
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

PrintResult StartPrintJob(const std::string& fileName, PrintJob& job) {
  PrintResult result;
  std::string program;
  for (const char* candidate : {"lp", "lpr"}) {
    program = FindOnPath(candidate);
    if (!program.empty()) {
      result.Command = candidate;
      break;
    }
  }
  if (program.empty()) {
    result.What = PrintResult::Outcome::NoCommand;
    return result;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // A group of its own, so that a command that does not end can be stopped
  // with whatever it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::string name = result.Command;
  std::string file = fileName;
  char* argv[] = {name.data(), file.data(), nullptr};
  pid_t child = 0;
  const int failed = posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    result.What = PrintResult::Outcome::Failed;
    result.ExitStatus = -1;
    return result;
  }
  job.Child = child;
  return result;
}

bool PrintJobEnded(PrintJob& job, PrintResult& result) {
  if (job.Child < 0) return true;
  int status = 0;
  pid_t done = 0;
  do {
    done = waitpid(job.Child, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return false;
  job.Child = -1;
  if (done < 0) {
    result.What = PrintResult::Outcome::Failed;
    result.ExitStatus = -1;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result.What = PrintResult::Outcome::Sent;
  } else {
    result.What = PrintResult::Outcome::Failed;
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return true;
}

void StopPrintJob(PrintJob& job) {
  if (job.Child < 0) return;
  kill(-job.Child, SIGKILL);
  kill(job.Child, SIGKILL);
  while (waitpid(job.Child, nullptr, 0) < 0 && errno == EINTR) {
  }
  job.Child = -1;
}

bool PrintJobSettled(PrintJob& job, PrintResult& result,
                     std::chrono::steady_clock::time_point deadline) {
  if (PrintJobEnded(job, result)) return true;
  if (std::chrono::steady_clock::now() < deadline) return false;
  StopPrintJob(job);
  result.What = PrintResult::Outcome::NoAnswer;
  return true;
}

PrintResult SendToPrintQueue(const std::string& fileName, int waitMs) {
  PrintJob job;
  PrintResult result = StartPrintJob(fileName, job);
  if (result.What != PrintResult::Outcome::Sent) return result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (!PrintJobSettled(job, result, deadline)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return result;
}

}  // namespace pc
