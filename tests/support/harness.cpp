#include "support/harness.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "common/cp437.h"
#include "common/end_request.h"
#include "common/file_names.h"
#include "main/flow.h"
#include "popscript/key_script.h"
#include "report/file_writes.h"

namespace poptest {
namespace {

constexpr int kExhaustedStatus = 125;
constexpr int kChildFailed = 250;

// Runs the program on the backend, which holds the keys, with its files in
// `folder` (empty: the current directory).
void RunOn(pop::Program program, pc::HeadlessBackend& backend, const std::filesystem::path& folder,
           const pop::ProgramOptions& options, RunResult& result) {
  result.Final.Io = &backend;
  testing::internal::CaptureStderr();
  // An end signal a test sent ends this run only.
  struct EndRequestClearer {
    ~EndRequestClearer() { pop::ClearEndRequest(); }
  } clearer;
  try {
    result.Status = pop::RunProgram(program, result.Final, options, folder);
  } catch (const pc::ScriptExhausted&) {
    result.Exhausted = true;
  } catch (...) {
    result.Stderr = testing::internal::GetCapturedStderr();
    result.Final.Io = nullptr;
    throw;
  }
  result.Stderr = testing::internal::GetCapturedStderr();
  result.Final.Io = nullptr;
  result.ClockMs = backend.ClockMs();
  result.Polls = backend.Polls();
  result.ScriptLeft = !backend.QueueEmpty();
}

}  // namespace

void RecordingBackend::GatherInput(pc::Machine& machine, pc::InputWait wait) {
  const bool poll = wait == pc::InputWait::Poll;
  if (poll) {
    if (OnPoll) OnPoll(PollsSeen);
    ++PollsSeen;
  } else if (WaitsSeen++ == EndAtWait) {
    pc::PushEnd(machine);
    return;
  }
  Frame frame;
  frame.Poll = poll;
  frame.Text = machine.Text;
  if (KeepGraphics) frame.Screen = machine.Screen;
  Frames.push_back(std::move(frame));
  HeadlessBackend::GatherInput(machine, wait);
}

std::vector<pc::ScriptEvent> ParseScript(std::string_view script) {
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  if (!pc::ParseKeyScript(script, events, error)) {
    throw std::runtime_error("bad key script, line " + std::to_string(error.Line) + ": " +
                             error.Message);
  }
  return events;
}

RunResult RunScript(pop::Program program, const std::string& script, const RunOptions& options) {
  const std::vector<pc::ScriptEvent> events = ParseScript(script);
  ScopedRunDir dir;
  if (options.Prepare) options.Prepare(dir);
  RecordingBackend backend;
  backend.KeepGraphics = options.KeepGraphics;
  backend.EndAtWait = options.EndAtWait;
  backend.SetGraphicsFails(options.GraphicsFails);
  backend.SnapDirectory = dir.Path().string();
  backend.PushEvents(events);
  if (options.OnPoll) {
    backend.OnPoll = [&options, &dir](int poll) { options.OnPoll(poll, dir); };
  }
  RunResult result;
  result.Final.PaintsWhole = options.PaintsWhole;
  RunOn(program, backend, dir.Path(), options.Options, result);
  if (result.Exhausted && !options.MayRunOut) {
    ADD_FAILURE() << "the key script ran out before the program ended\n" << result.Stderr;
  }
  const std::filesystem::path report = dir.Path() / pop::files::Report;
  result.ReportExists = std::filesystem::exists(report);
  // (A test may have put a device in its place.)
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(report))) {
    result.Report = dir.ReadFile(pop::files::Report);
  }
  for (const std::string& name : options.KeepFiles) {
    if (std::filesystem::exists(dir.Path() / name)) result.Kept[name] = dir.ReadFile(name);
  }
  result.Frames = std::move(backend.Frames);
  return result;
}

RunResult RunScriptHere(pop::Program program, std::string_view script,
                        pc::HeadlessBackend& backend) {
  backend.PushEvents(ParseScript(script));
  RunResult result;
  RunOn(program, backend, {}, {}, result);
  return result;
}

RunResult RunScriptHere(pop::Program program, std::string_view script) {
  pc::HeadlessBackend backend;
  return RunScriptHere(program, script, backend);
}

RunResult RunScriptInChild(pop::Program program, std::string_view script,
                           const std::function<void()>& setUp) {
  ChildRun run;
  run.SetUp = setUp;
  return RunScriptInChild(program, script, run);
}

RunResult RunScriptInChild(pop::Program program, std::string_view script, const ChildRun& run) {
  const std::vector<pc::ScriptEvent> events = ParseScript(script);
  RunResult result;
  testing::internal::CaptureStderr();
  const pid_t child = fork();
  if (child == 0) {
    if (run.SetUp) run.SetUp();
    pc::Machine machine;
    pc::HeadlessBackend plain;
    pc::HeadlessBackend& backend = run.Backend != nullptr ? *run.Backend : plain;
    machine.Io = &backend;
    backend.PushEvents(events);
    int status = kChildFailed;
    try {
      status = pop::RunProgram(program, machine, run.Options);
    } catch (const pc::ScriptExhausted&) {
      status = kExhaustedStatus;
    } catch (...) {
    }
    std::fflush(stderr);
    _exit(status);
  }
  using Clock = std::chrono::steady_clock;
  if (child > 0 && run.WhileRunning) run.WhileRunning(child);
  const Clock::time_point acted = Clock::now();
  const Clock::time_point deadline =
      acted + std::chrono::duration_cast<Clock::duration>(
                  std::chrono::duration<double>(run.TimeLimitSeconds));
  int raw = 0;
  rusage usage{};
  if (child < 0) {
    raw = kChildFailed << 8;
  } else {
    for (;;) {
      const pid_t ended = wait4(child, &raw, WNOHANG, &usage);
      if (ended == child) break;
      if (ended < 0) {
        raw = kChildFailed << 8;
        break;
      }
      if (Clock::now() > deadline) {
        result.TimedOut = true;
        kill(child, SIGKILL);
        wait4(child, &raw, 0, &usage);
        break;
      }
      usleep(2000);
    }
  }
  result.SecondsAfterAction = std::chrono::duration<double>(Clock::now() - acted).count();
  result.PeakKb = usage.ru_maxrss;
  result.Stderr = testing::internal::GetCapturedStderr();
  if (result.TimedOut) {
    ADD_FAILURE() << "the child process did not end within " << run.TimeLimitSeconds << " s\n"
                  << result.Stderr;
  } else if (WIFEXITED(raw)) {
    result.Status = WEXITSTATUS(raw);
  } else {
    result.Signal = WTERMSIG(raw);
    if (!run.MayDieOfSignal) {
      ADD_FAILURE() << "the child process died from signal " << result.Signal << "\n"
                    << result.Stderr;
    }
  }
  if (result.Status == kExhaustedStatus) result.Exhausted = true;
  return result;
}

bool DropRootPrivileges() {
  if (geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  return setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
}

const Road& RoadOf(pop::Program program) {
  const auto read = [](pop::Program p) {
    const std::filesystem::path dir = TestsDir() / "keys" / pop::ProgramName(p);
    const auto keys = [&dir](const char* name) {
      const std::filesystem::path file = dir / (std::string(name) + ".keys");
      const std::string text = ReadBytes(file);
      if (text.empty()) throw std::runtime_error("no key script " + file.string());
      // Its keys without its comments and line ends, to be joined to others.
      std::string keys;
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') keys += line;
      }
      return keys;
    };
    return Road{.ToCountry1 = keys("to_country1"),
                .ToCountry184 = keys("to_country184"),
                .Scenario = keys("scenario"),
                .VariableMortality = keys("variable_mortality"),
                .EndOfRun = keys("end_of_run"),
                .OnuScenario = keys("onu_scenario"),
                .UnScenario = keys("un_scenario")};
  };
  static const Road kPopgraph = read(pop::Program::Popgraph);
  static const Road kPopprint = read(pop::Program::Popprint);
  switch (program) {
    case pop::Program::Popgraph:
      return kPopgraph;
    case pop::Program::Popprint:
      return kPopprint;
  }
  return kPopgraph;
}

std::string TypicalStart(pop::Program program) {
  return RoadOf(program).ToCountry1 + RoadOf(program).Scenario;
}

std::string DeclineEverything(pop::Program program) {
  // Overlay, more duration, speed or print, another projection.
  (void)program;
  return "NNNN";
}

std::string RowText(const pc::Console& console, int row, int from, int to) {
  std::string bytes;
  for (int c = from; c <= to; ++c) bytes += static_cast<char>(console.At(c, row).Char);
  return pop::Utf8FromCp437(bytes);
}

int FindFrame(const std::vector<Frame>& frames, int row, const std::string& text, int start) {
  for (int i = start; i < static_cast<int>(frames.size()); ++i) {
    if (RowText(frames[static_cast<size_t>(i)].Text, row).find(text) != std::string::npos) {
      return i;
    }
  }
  return -1;
}

std::vector<const Frame*> PollFrames(const RunResult& result) {
  std::vector<const Frame*> polls;
  for (const Frame& f : result.Frames) {
    if (f.Poll) polls.push_back(&f);
  }
  return polls;
}

int RuntimeErrorNumber(const std::string& stderrText) {
  // The line naming the file, then the runtime error's.
  static const std::regex kLine(
      "(?:[^\\n]+ : [^\\n]+\\n)?Runtime error ([0-9]+) at [^\\n]*[^.\\n ]\\.\\r?\\n?");
  std::smatch match;
  if (!std::regex_match(stderrText, match, kLine)) return -1;
  return std::atoi(match[1].str().c_str());
}

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Offsets of the lines of 78 '-' that start the blocks.
std::vector<std::size_t> BlockStarts(const std::string& report) {
  const std::string rule = std::string(78, '-') + "\r\n";
  std::vector<std::size_t> starts;
  for (std::size_t at = report.find(rule); at != std::string::npos;
       at = report.find(rule, at + rule.size())) {
    if (at == 0 || report.compare(at - 2, 2, "\r\n") == 0) starts.push_back(at);
  }
  return starts;
}

}  // namespace

std::vector<std::string> ReportPeriods(const std::string& report) {
  std::vector<std::string> periods;
  for (const std::string& line : Lines(report)) {
    if (line.rfind("PERIODE :", 0) == 0) periods.push_back(line.substr(9));
  }
  return periods;
}

BlockPopulation ReportBlockPopulation(const std::string& report, int block) {
  const std::vector<std::string> lines = Lines(report);
  int seen = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("PERIODE :", 0) != 0 || ++seen != block) continue;
    // The period line, a rule, the column titles, an empty line, 18 groups.
    BlockPopulation population;
    for (size_t g = i + 4; g < i + 22 && g < lines.size(); ++g) {
      std::istringstream words(lines[g]);
      std::vector<std::string> tokens;
      for (std::string w; words >> w;) tokens.push_back(w);
      if (tokens.size() < 3) throw std::runtime_error("short group line: " + lines[g]);
      population.Male.push_back(std::stol(tokens[tokens.size() - 2]));
      population.Female.push_back(std::stol(tokens[tokens.size() - 1]));
    }
    return population;
  }
  throw std::runtime_error("no block " + std::to_string(block));
}

int CountBlocks(const std::string& report) {
  return static_cast<int>(BlockStarts(report).size());
}

std::string FirstBlocks(const std::string& report, int n) {
  const std::vector<std::size_t> starts = BlockStarts(report);
  if (n >= static_cast<int>(starts.size())) return report;
  return report.substr(0, starts[static_cast<std::size_t>(n)]);
}

SessionRig::SessionRig(pop::Program program, int countryCode, const pop::ProgramOptions& options) {
  Machine.Io = &Backend;
  Backend.SnapDirectory = Dir.Path().string();
  Flow = std::make_unique<pop::Session>(program, Machine, options, Dir.Path());
  pop::StartKit(Flow->Screen.Kit, Machine, pop::KitWordsOf(Flow->Words));
  pc::SetTextMode(Machine);
  pop::ReadCatalogue(pop::files::FileIn(Dir.Path(), pop::files::CatalogueOf(pop::Language::French)),
                     Flow->Run.Names);
  Flow->Run.CountryCode = static_cast<std::uint8_t>(countryCode);
  pop::LoadCountryData(Flow->Run.Population, countryCode, Flow->Run.Data);
  pop::StartProjection(Flow->Run.Data, Flow->Run.State, Dir.Path());
  Flow->Run.ChartScale = pop::ChartScaleOf(Flow->Profile.Pyramid, Flow->Run.Data.Population,
                                           Flow->Run.State.InitialTotal);
}

void SessionRig::Keys(const std::string& script) {
  Backend.PushEvents(ParseScript(script));
}

void SessionRig::StartGraphics() {
  if (!pc::StartGraphics(Machine, Flow->Profile.Mode)) throw std::runtime_error("no graphics");
}

std::filesystem::path TemporaryOfAKilledWriter(const std::filesystem::path& path,
                                               const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const auto names = [&folder] {
    std::set<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path());
    return found;
  };
  const std::set<fs::path> before = names();
  const pid_t writer = fork();
  if (writer == 0) {
    const rlimit size{64, 64};
    setrlimit(RLIMIT_FSIZE, &size);
    std::signal(SIGXFSZ, SIG_DFL);
    try {
      pop::ReplaceWhole(path.string(), std::string(4096, 'x'), "TemporaryOfAKilledWriter");
    } catch (...) {
    }
    _exit(0);
  }
  int raw = 0;
  EXPECT_GT(writer, 0);
  if (writer <= 0 || waitpid(writer, &raw, 0) != writer) return {};
  EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGXFSZ) << "the writer was not killed";
  std::vector<fs::path> left;
  for (const fs::path& name : names()) {
    if (before.count(name) == 0) left.push_back(name);
  }
  EXPECT_EQ(left.size(), 1u) << "files the writer left";
  return left.size() == 1 ? left[0] : fs::path{};
}

}  // namespace poptest
