#include "platform/print_queue.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

// A process as /proc tells it.
struct ProcessEntry {
  pid_t Pid = 0;
  pid_t Parent = 0;
  unsigned long long StartTicks = 0;  // after the system's start
};

// Reads /proc/PID/stat: false when the process is gone.
bool ReadProcess(pid_t pid, ProcessEntry& entry) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  char text[1024];
  const ssize_t got = read(file, text, sizeof text - 1);
  close(file);
  if (got <= 0) return false;
  const std::string_view line(text, static_cast<std::size_t>(got));
  // "PID (NAME) STATE PARENT ...": the name may hold spaces and parentheses.
  const std::size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string_view::npos) return false;
  std::vector<std::string_view> fields;  // from the state on (field 3)
  std::size_t at = nameEnd + 1;
  while (at < line.size() && fields.size() < 20) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) fields.push_back(line.substr(at, end - at));
    at = end;
  }
  if (fields.size() < 20) return false;
  entry.Pid = pid;
  entry.Parent = static_cast<pid_t>(std::strtol(std::string(fields[1]).c_str(), nullptr, 10));
  entry.StartTicks = std::strtoull(std::string(fields[19]).c_str(), nullptr, 10);
  return true;
}

// Every process that /proc shows.
std::vector<ProcessEntry> Processes() {
  std::vector<ProcessEntry> all;
  DIR* listing = opendir("/proc");
  if (listing == nullptr) return all;
  while (const dirent* item = readdir(listing)) {
    const char* name = item->d_name;
    if (*name < '1' || *name > '9') continue;
    ProcessEntry entry;
    if (ReadProcess(static_cast<pid_t>(std::strtol(name, nullptr, 10)), entry)) {
      all.push_back(entry);
    }
  }
  closedir(listing);
  return all;
}

bool Holds(const std::vector<pid_t>& pids, pid_t pid) {
  return std::find(pids.begin(), pids.end(), pid) != pids.end();
}

// The processes of a job: the command while it runs, those that descend
// from it, and the children of the program that started with it or after
// (those that came back to the program when their parent ended: the program
// starts no other process while a job is under way), with their own
// descendants. Each is held (SIGSTOP) as it is found, so that none starts
// another unseen; a few rounds find what was started meanwhile.
std::vector<pid_t> HoldJobProcesses(const PrintJob& job) {
  std::vector<pid_t> held;
  if (job.Child > 0) held.push_back(job.Child);
  const pid_t self = getpid();
  for (int round = 0; round < 8; ++round) {
    bool more = false;
    for (const ProcessEntry& p : Processes()) {
      if (p.Pid == self || Holds(held, p.Pid)) continue;
      const bool cameBack = p.Parent == self && p.StartTicks >= job.StartTicks;
      if (!cameBack && !Holds(held, p.Parent)) continue;
      kill(p.Pid, SIGSTOP);
      held.push_back(p.Pid);
      more = true;
    }
    if (!more) break;
  }
  return held;
}

// Stops the processes of a job and waits for those that come back to the
// program (a process whose parent is stopped with it does, once that parent
// has ended); gives the program's own subreaper setting back.
void StopJobProcesses(PrintJob& job) {
  const std::vector<pid_t> held = HoldJobProcesses(job);
  if (job.Child > 0) kill(-job.Child, SIGKILL);
  for (const pid_t pid : held) kill(pid, SIGKILL);
  if (job.Child > 0) {
    while (waitpid(job.Child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  // The others are reaped here, or by their own parent if it outlives
  // them for a moment; a second at most.
  std::vector<pid_t> left(held.begin(), held.end());
  std::erase(left, job.Child);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!left.empty() && std::chrono::steady_clock::now() < until) {
    std::erase_if(left, [](pid_t pid) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
      ProcessEntry entry;
      return !ReadProcess(pid, entry);  // gone: another parent took it
    });
    if (!left.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!job.WasSubreaper) prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
  job.Child = -1;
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
  // The signals the program ignores or holds (a closed pipe, the file size
  // limit) are the command's usual ones again.
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);
  // What the command starts and leaves behind comes back to the program.
  int subreaper = 0;
  job.WasSubreaper = prctl(PR_GET_CHILD_SUBREAPER, &subreaper, 0, 0, 0) == 0 && subreaper != 0;
  prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
  std::string name = result.Command;
  std::string file = fileName;
  char* argv[] = {name.data(), file.data(), nullptr};
  pid_t child = 0;
  const int failed = posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    if (!job.WasSubreaper) prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
    result.What = PrintResult::Outcome::Failed;
    result.ExitStatus = -1;
    return result;
  }
  job.Child = child;
  ProcessEntry started;
  if (ReadProcess(child, started)) job.StartTicks = started.StartTicks;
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
  StopJobProcesses(job);  // what it left running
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
  StopJobProcesses(job);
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
