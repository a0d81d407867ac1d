#include "popscript/script_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <new>
#include <optional>

#include "common/errors.h"
#include "common/whole_file.h"
#include "platform/headless.h"
#include "popscript/key_script.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr int kUsageStatus = 2;
constexpr int kExhaustedStatus = 125;

struct Options {
  pop::Program Program = pop::Program::Popgraph;
  std::string Script;
  std::string Dir = ".";
  std::optional<std::string> Snaps;
  std::vector<std::string> ProgramArguments;
};

bool ParseArguments(const std::vector<std::string>& arguments, Options& options,
                    std::string& problem) {
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--") {
      options.ProgramArguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                      arguments.end());
      break;
    }
    if (a == "--dir" || a == "--snaps") {
      if (i + 1 >= arguments.size()) {
        problem = a + " needs a directory";
        return false;
      }
      (a == "--dir" ? options.Dir : options.Snaps.emplace()) = arguments[++i];
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      problem = "unknown option " + a;
      return false;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) {
    problem = "give a program and a script";
    return false;
  }
  const std::optional<pop::Program> program = pop::ProgramFromName(positional[0]);
  if (!program) {
    problem = "unknown program " + positional[0] + " (popgraph or popprint)";
    return false;
  }
  options.Program = *program;
  options.Script = positional[1];
  return true;
}

// Runs the parsed command; the closing line is written by the caller.
int Run(const std::vector<std::string>& arguments, std::istream& standardInput,
        std::ostream& errors, ProgramBody body, HeadlessBackend& backend) {
  Options options;
  std::string problem;
  if (!ParseArguments(arguments, options, problem)) {
    errors
        << "popscript: " << problem << "\n"
        << "usage: popscript popgraph|popprint SCRIPT [--dir DIR] [--snaps DIR] [-- OPTIONS...]\n";
    return kUsageStatus;
  }

  std::string text;
  if (options.Script == "-") {
    text.assign(std::istreambuf_iterator<char>(standardInput), std::istreambuf_iterator<char>());
  } else if (!pop::ReadWholeFile(options.Script, text)) {
    errors << "popscript: cannot read the script " << options.Script << "\n";
    return kUsageStatus;
  }
  std::vector<ScriptEvent> events;
  ScriptError error;
  if (!ParseKeyScript(text, events, error)) {
    errors << "popscript: " << options.Script << ":" << error.Line << ": " << error.Message << "\n";
    return kUsageStatus;
  }

  std::error_code failed;
  const fs::path runDir = fs::absolute(options.Dir, failed);
  if (failed || !fs::is_directory(runDir, failed)) {
    errors << "popscript: no directory " << options.Dir << "\n";
    return kUsageStatus;
  }
  const fs::path snapDir = options.Snaps ? fs::absolute(*options.Snaps, failed) : runDir;
  if (failed || !fs::is_directory(snapDir, failed)) {
    errors << "popscript: no directory " << options.Snaps.value_or(options.Dir) << "\n";
    return kUsageStatus;
  }
  backend.SnapDirectory = snapDir.string();
  backend.PushEvents(events);

  Machine machine;
  machine.Io = &backend;
  int status = 0;
  try {
    status = body(options.Program, machine, runDir, options.ProgramArguments);
    backend.TakeFinalSnaps(machine);
  } catch (const ScriptExhausted&) {
    errors << "popscript: script exhausted\n";
    status = kExhaustedStatus;
  } catch (const std::bad_alloc&) {
    throw;  // the memory error of the whole command, below
  } catch (const std::exception& e) {
    errors << "popscript: " << e.what() << "\n";
    status = kUsageStatus;
  }
  return status;
}

}  // namespace

int RunPopscript(const std::vector<std::string>& arguments, std::istream& standardInput,
                 std::ostream& errors, ProgramBody body) {
  HeadlessBackend backend;
  int status = 0;
  try {
    status = Run(arguments, standardInput, errors, body, backend);
  } catch (const std::bad_alloc&) {
    // Out of memory outside the program (which ends so by itself): a script
    // too large to hold, a snapshot.
    errors << pop::FileError(pop::OutOfMemory, "RunPopscript").what() << "\n";
    status = pop::OutOfMemory;
  }
  errors << "popscript: exit " << status << ", clock " << backend.ClockMs() << " ms, polls "
         << backend.Polls() << "\n";
  errors.flush();
  return status;
}

}  // namespace pc
