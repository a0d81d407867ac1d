// Every way a data file or the report can fail, end to end through the whole
// program: the program must end with "Runtime error N at X." on standard
// error and status N, and keep what the report held.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "common/errors.h"
#include "data/catalogue.h"
#include "main/options.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/png_file.h"
#include "platform/signals.h"
#include "report/workbook.h"
#include "support/harness.h"
#include "support/run_dir.h"

namespace {

namespace fs = std::filesystem;
using pop::Program;
using poptest::RoadOf;
using poptest::RunResult;

const Program kPrograms[] = {Program::Popgraph, Program::Popprint};

std::string Asset(const char* name) {
  return poptest::ReadBytes(poptest::AssetsDir() / name);
}

// Byte offset of the start of a 1-based line.
std::size_t LineStart(const std::string& text, int line) {
  std::size_t at = 0;
  for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
  return at;
}

// Bounds [first, last) of the n-th blank-separated token (n from 1) after `from`.
std::pair<std::size_t, std::size_t> Token(const std::string& text, std::size_t from, int n) {
  std::size_t at = from;
  std::size_t start = 0;
  for (int i = 0; i < n; ++i) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    start = at;
    while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  return {start, at};
}

std::string CutAfterToken(const std::string& text, std::size_t from, int n) {
  return text.substr(0, Token(text, from, n).second);
}

std::string ReplaceToken(const std::string& text, std::size_t from, int n,
                         const std::string& replacement) {
  const auto [first, last] = Token(text, from, n);
  return text.substr(0, first) + replacement + text.substr(last);
}

// Where the error must stop the program.
enum class Stage { Catalogue, Country1, Country184, Run };

std::string ScriptFor(Program program, Stage stage) {
  const auto& road = RoadOf(program);
  // The whole session follows, so a missed error shows as status 0, not as a
  // script that ran out.
  const std::string& start = stage == Stage::Country184 ? road.ToCountry184 : road.ToCountry1;
  return start + road.Scenario + road.EndOfRun;
}

enum class Runner { InProcess, Unprivileged };

struct BadFileCase {
  const char* Name;
  Stage At;
  int Code;
  std::function<void(const poptest::ScopedRunDir&)> Spoil;
  Runner How = Runner::InProcess;
};

std::function<void(const poptest::ScopedRunDir&)> Remove(const char* name) {
  return [name](const poptest::ScopedRunDir& dir) { fs::remove(dir.Path() / name); };
}

std::function<void(const poptest::ScopedRunDir&)> MakeDirectory(const char* name) {
  return [name](const poptest::ScopedRunDir& dir) {
    fs::remove(dir.Path() / name);
    fs::create_directory(dir.Path() / name);
  };
}

std::function<void(const poptest::ScopedRunDir&)> Unreadable(const char* name) {
  return [name](const poptest::ScopedRunDir& dir) {
    fs::permissions(dir.Path() / name, fs::perms::none);
  };
}

std::function<void(const poptest::ScopedRunDir&)> Write(const char* name, std::string bytes) {
  return [name, bytes](const poptest::ScopedRunDir& dir) { dir.WriteFile(name, bytes); };
}

std::vector<BadFileCase> BadFileCases() {
  const std::string catalogue = Asset("codonufr.dat");
  const std::string population = Asset("poponu90.dat");
  const std::string female = Asset("mlt100.f");
  const std::string male = Asset("mlt100.m");
  const std::size_t record1 = LineStart(population, 2);  // the numbers of record 1
  const std::size_t record184 = LineStart(population, 11 * 183 + 2);

  std::vector<BadFileCase> cases;
  for (const char* name : {"codonufr.dat", "poponu90.dat", "mlt100.f", "mlt100.m"}) {
    const Stage at = std::string(name) == "codonufr.dat" ? Stage::Catalogue : Stage::Country1;
    cases.push_back({name, at, pop::FileNotFound, Remove(name)});
    cases.push_back({name, at, pop::AccessDenied, Unreadable(name), Runner::Unprivileged});
    cases.push_back({name, at, pop::AccessDenied, MakeDirectory(name)});
  }
  const auto add = [&](const char* name, Stage at, int code, const char* file, std::string bytes) {
    cases.push_back({name, at, code, Write(file, std::move(bytes))});
  };
  // Files that end too early.
  add("catalogue ends after the first item of a line", Stage::Catalogue, pop::ReadPastEnd,
      "codonufr.dat", catalogue.substr(0, LineStart(catalogue, 58)) + "58");
  add("population file ends after the code of record 1", Stage::Country1, pop::ReadPastEnd,
      "poponu90.dat", "1");
  add("population file ends after line 1", Stage::Country1, pop::ReadPastEnd, "poponu90.dat",
      population.substr(0, record1));
  add("population file ends after 20 of the 41 numbers", Stage::Country1, pop::ReadPastEnd,
      "poponu90.dat", CutAfterToken(population, record1, 20));
  add("population file ends after 40 of the 41 numbers", Stage::Country1, pop::ReadPastEnd,
      "poponu90.dat", CutAfterToken(population, record1, 40));
  add("population file empty", Stage::Country1, pop::ReadPastEnd, "poponu90.dat", "");
  add("population file holds 183 records", Stage::Country184, pop::ReadPastEnd, "poponu90.dat",
      population.substr(0, LineStart(population, 11 * 183 + 1)));
  add("population file ends inside record 184", Stage::Country184, pop::ReadPastEnd, "poponu90.dat",
      CutAfterToken(population, record184, 30));
  add("women's life table holds 33 numbers", Stage::Country1, pop::ReadPastEnd, "mlt100.f",
      CutAfterToken(female, 0, 33));
  add("men's life table empty", Stage::Country1, pop::ReadPastEnd, "mlt100.m", "");
  // Tokens that are not numbers where numbers are read.
  add("catalogue position with a letter", Stage::Catalogue, pop::BadNumber, "codonufr.dat",
      ReplaceToken(catalogue, LineStart(catalogue, 10), 1, "1O"));
  add("catalogue second item with a letter", Stage::Catalogue, pop::BadNumber, "codonufr.dat",
      ReplaceToken(catalogue, LineStart(catalogue, 3), 2, "0x"));
  add("record code that is a word", Stage::Country1, pop::BadNumber, "poponu90.dat",
      ReplaceToken(population, 0, 1, "one"));
  add("start year with a letter", Stage::Country1, pop::BadNumber, "poponu90.dat",
      ReplaceToken(population, record1, 1, "199O"));
  add("start year with a decimal part", Stage::Country1, pop::BadNumber, "poponu90.dat",
      ReplaceToken(population, record1, 1, "1990.5"));
  add("start year beyond 16 bits", Stage::Country1, pop::BadNumber, "poponu90.dat",
      ReplaceToken(population, record1, 1, "99999"));
  add("count with a decimal comma", Stage::Country1, pop::BadNumber, "poponu90.dat",
      ReplaceToken(population, record1, 7, "12,5"));
  add("fertility that is a word", Stage::Country1, pop::BadNumber, "poponu90.dat",
      ReplaceToken(population, record1, 39, "abc"));
  add("last number of record 184 with a letter", Stage::Country184, pop::BadNumber, "poponu90.dat",
      ReplaceToken(population, record184, 41, "6O.1"));
  add("women's life table starts with a letter", Stage::Country1, pop::BadNumber, "mlt100.f",
      ReplaceToken(female, 0, 1, "x"));
  add("men's life table ends with two points", Stage::Country1, pop::BadNumber, "mlt100.m",
      ReplaceToken(male, 0, 34, "0.5.5"));
  // The report.
  cases.push_back({"report in a read-only directory", Stage::Run, pop::AccessDenied,
                   [](const poptest::ScopedRunDir& dir) {
                     fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                     fs::perms::group_read | fs::perms::group_exec |
                                                     fs::perms::others_read |
                                                     fs::perms::others_exec);
                   },
                   Runner::Unprivileged});
  cases.push_back({"report file left read-only", Stage::Run, pop::AccessDenied,
                   [](const poptest::ScopedRunDir& dir) {
                     dir.WriteFile("fichout.dat", "an earlier report\r\n");
                     fs::permissions(dir.Path() / "fichout.dat", fs::perms::owner_read |
                                                                     fs::perms::group_read |
                                                                     fs::perms::others_read);
                   },
                   Runner::Unprivileged});
  cases.push_back({"report name taken by a directory", Stage::Run, pop::AccessDenied,
                   MakeDirectory("fichout.dat")});
  cases.push_back(
      {"report on a full disk", Stage::Run, pop::WriteFailed, [](const poptest::ScopedRunDir& dir) {
         fs::create_symlink("/dev/full", dir.Path() / "fichout.dat");
       }});
  // A folder missing on the way (3, not 2 as for a missing file): a data
  // file or the report that is a link into one.
  for (const char* name : {"codonufr.dat", "poponu90.dat", "mlt100.f", "mlt100.m", "fichout.dat"}) {
    const std::string file = name;
    const Stage at = file == "codonufr.dat"  ? Stage::Catalogue
                     : file == "fichout.dat" ? Stage::Run
                                             : Stage::Country1;
    cases.push_back({name, at, pop::PathNotFound, [file](const poptest::ScopedRunDir& dir) {
                       fs::remove(dir.Path() / file);
                       fs::create_symlink("nowhere/" + file, dir.Path() / file);
                     }});
  }
  return cases;
}

// Lets an unprivileged child into the run directory and its files.
void OpenUpForChild(const poptest::ScopedRunDir& dir) {
  fs::permissions(dir.Path(), fs::perms::all);
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    if (entry.is_regular_file()) {
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read | fs::perms::others_read);
    }
  }
}

TEST(BadFiles, EveryFileErrorEndsWithItsRuntimeErrorAndStatus) {
  const auto cases = BadFileCases();
  int tried = 0;
  for (const BadFileCase& c : cases) {
    for (const Program program : kPrograms) {
      SCOPED_TRACE(std::string(c.Name) + " / " + pop::ProgramName(program) + " / code " +
                   std::to_string(c.Code));
      poptest::ScopedRunDir dir;
      RunResult outcome;
      if (c.How == Runner::Unprivileged) {
        OpenUpForChild(dir);
        c.Spoil(dir);
        constexpr int kCannotDrop = 251;
        outcome = poptest::RunScriptInChild(program, ScriptFor(program, c.At), [] {
          if (!poptest::DropRootPrivileges()) _exit(kCannotDrop);
        });
        // Root without the right to change user cannot test permissions:
        // that is a failure of the check, not a pass.
        if (outcome.Status == kCannotDrop) {
          ADD_FAILURE() << "running as root and unable to become another user: the permission "
                           "case was not tried";
          continue;
        }
      } else {
        c.Spoil(dir);
        outcome = poptest::RunScriptHere(program, ScriptFor(program, c.At));
      }
      ++tried;
      EXPECT_FALSE(outcome.Exhausted) << "the program asked for more keys than a whole session";
      EXPECT_EQ(outcome.Status, c.Code) << outcome.Stderr;
      EXPECT_EQ(poptest::RuntimeErrorNumber(outcome.Stderr), c.Code)
          << "stderr: " << outcome.Stderr;
      if (c.At != Stage::Run) {
        EXPECT_FALSE(fs::exists(dir.Path() / "fichout.dat"))
            << "a report was created before any run";
      }
    }
  }
  RecordProperty("cases_tried", tried);
  std::printf("bad-file cases tried: %d\n", tried);
}

// The report of a whole default run with the shipped files.
std::string ReferenceReport(Program program, const std::string& scenario) {
  poptest::ScopedRunDir dir;
  const auto& road = RoadOf(program);
  const RunResult outcome =
      poptest::RunScriptHere(program, road.ToCountry1 + scenario + road.EndOfRun);
  EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
  return dir.ReadFile("fichout.dat");
}

// A backend that does something at the n-th key-waiting test, that is during
// the pause check of the n-th period (after n - 1 report blocks).
class ActingBackend : public pc::HeadlessBackend {
 public:
  ActingBackend(int poll, std::function<void()> act) : Poll(poll), Act(std::move(act)) {}
  void GatherInput(pc::Machine& machine, pc::InputWait wait) override {
    if (wait == pc::InputWait::Poll && ++Seen == Poll) Act();
    HeadlessBackend::GatherInput(machine, wait);
  }

 private:
  int Poll;
  int Seen = 0;
  std::function<void()> Act;
};

// The report as it stands after `periods` periods of the road's default run:
// popgraph's first blocks, popprint's block of that period; "" for none.
std::string ReportAfter(Program program, int periods) {
  if (periods == 0) return "";
  poptest::ScopedRunDir dir;
  std::string seen;
  ActingBackend backend(periods + 1, [&] { seen = dir.ReadFile("fichout.dat"); });
  const auto& road = RoadOf(program);
  const RunResult outcome =
      poptest::RunScriptHere(program, road.ToCountry1 + road.Scenario + road.EndOfRun, backend);
  EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
  return seen;
}

void LimitFileSize(rlim_t bytes) {
  const rlimit size{bytes, bytes};
  if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(252);
}

// A terminal that never types anything: reading it waits for ever.
struct SilentTerminal {
  int Master = posix_openpt(O_RDWR | O_NOCTTY);
  std::string Name() const {
    if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) return "";
    const char* name = ptsname(Master);
    return name != nullptr ? name : "";
  }
  ~SilentTerminal() {
    if (Master >= 0) close(Master);
  }
};

// What one case sets up in the run directory and around the child.
struct HostileSetUp {
  const poptest::ScopedRunDir& Dir;
  Program Which;
  poptest::ChildRun Run;
  std::unique_ptr<pc::HeadlessBackend> Backend;
  std::shared_ptr<void> Keep;       // whatever must live until the child has ended
  std::string* FromPipe = nullptr;  // the report is what the test read from a pipe
  std::string ExpectedFromPipe;     // every block the program wrote into it
};

struct HostileCase {
  std::string Name;
  Stage At;
  int Status;       // the exit status
  int ErrorNumber;  // of the single error line; 0: standard error stays empty
  int Periods;      // the report holds what it held after that many periods (0: none)
  std::function<void(HostileSetUp&)> Prepare;
  int Signal = 0;          // the child must die of this signal instead
  std::string Words = {};  // the words of the error line, when they matter
};

std::function<void(HostileSetUp&)> LinkTo(const char* name, std::string target) {
  return [name, target](HostileSetUp& s) {
    fs::remove(s.Dir.Path() / name);
    fs::create_symlink(target, s.Dir.Path() / name);
  };
}

std::function<void(HostileSetUp&)> PipeInPlaceOf(const char* name) {
  return [name](HostileSetUp& s) {
    fs::remove(s.Dir.Path() / name);
    ASSERT_EQ(mkfifo((s.Dir.Path() / name).c_str(), 0644), 0);
  };
}

// A signal sent to the child once it waits in the read of a silent terminal
// given as the men's life table (or another file).
std::function<void(HostileSetUp&)> SignalDuringWaitingRead(int signal,
                                                           const char* file = "mlt100.m") {
  return [signal, file](HostileSetUp& s) {
    auto terminal = std::make_shared<SilentTerminal>();
    const std::string name = terminal->Name();
    ASSERT_FALSE(name.empty()) << "no pseudo-terminal";
    fs::remove(s.Dir.Path() / file);
    fs::create_symlink(name, s.Dir.Path() / file);
    s.Keep = terminal;
    s.Run.WhileRunning = [signal](int pid) {
      usleep(300 * 1000);
      kill(pid, signal);
    };
  };
}

std::function<void(HostileSetUp&)> SignalAtPeriod3(int signal) {
  return [signal](HostileSetUp& s) {
    s.Backend = std::make_unique<ActingBackend>(3, [signal] { raise(signal); });
  };
}

// The report is a pipe read by the test, which stops reading and closes it
// once it has the report of `periods` periods.
std::function<void(HostileSetUp&)> PipeReaderLeavesAfter(int periods) {
  return [periods](HostileSetUp& s) {
    const fs::path report = s.Dir.Path() / "fichout.dat";
    ASSERT_EQ(mkfifo(report.c_str(), 0644), 0);
    const int reader = open(report.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    fcntl(reader, F_SETPIPE_SZ, 4096);  // the smallest: the program cannot run far ahead
    // popgraph's blocks follow each other; popprint writes each period's
    // block alone.
    s.ExpectedFromPipe = ReportAfter(s.Which, periods);
    if (s.Which == Program::Popprint) {
      s.ExpectedFromPipe.clear();
      for (int k = 1; k <= periods; ++k) s.ExpectedFromPipe += ReportAfter(s.Which, k);
    }
    const std::size_t wanted = s.ExpectedFromPipe.size();
    auto got = std::make_shared<std::string>();
    s.Keep = got;
    s.FromPipe = got.get();
    const auto setUp = s.Run.SetUp;
    s.Run.SetUp = [setUp, reader] {
      close(reader);  // the child is no reader
      setUp();
    };
    s.Run.WhileRunning = [reader, wanted, got](int) {
      char buffer[4096];
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (got->size() < wanted && std::chrono::steady_clock::now() < until) {
        const ssize_t n = read(reader, buffer, std::min(sizeof buffer, wanted - got->size()));
        if (n > 0) {
          got->append(buffer, static_cast<std::size_t>(n));
        } else {
          usleep(1000);
        }
      }
      close(reader);
    };
  };
}

// The report is a pipe that the test holds open but never empties, and
// SIGTERM comes once the program waits in its write.
void SignalDuringWaitingWrite(HostileSetUp& s) {
  const fs::path report = s.Dir.Path() / "fichout.dat";
  ASSERT_EQ(mkfifo(report.c_str(), 0644), 0);
  const int reader = open(report.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fcntl(reader, F_SETPIPE_SZ, 4096);  // full within the third block
  s.Keep = std::shared_ptr<void>(nullptr, [reader](void*) { close(reader); });
  const auto setUp = s.Run.SetUp;
  s.Run.SetUp = [setUp, reader] {
    close(reader);
    setUp();
  };
  s.Run.WhileRunning = [](int pid) {
    usleep(300 * 1000);
    kill(pid, SIGTERM);
  };
}

// The comparison with the UN asked for: `file` made by `make`, the UN's files
// read before it (the pyramids come first) as shipped.
std::function<void(HostileSetUp&)> WithUnFile(const char* file,
                                              std::function<void(HostileSetUp&)> make) {
  return [file, make](HostileSetUp& s) {
    s.Run.Options.Onu = true;
    if (std::string(file) != "popref.csv") {
      fs::copy_file(poptest::AssetsDir() / "popref.csv", s.Dir.Path() / "popref.csv");
    }
    make(s);
  };
}

std::vector<HostileCase> HostileCases() {
  using pop::BadNumber;
  using pop::WriteFailed;
  std::vector<HostileCase> cases = {
      // Endless and enormous files end with error 106 at the first token or
      // line beyond the bounds.
      {"population file endless, record 184 looked for by its lines", Stage::Country184, BadNumber,
       BadNumber, 0, LinkTo("poponu90.dat", "/dev/zero")},
      {"population file endless, record 1", Stage::Country1, BadNumber, BadNumber, 0,
       LinkTo("poponu90.dat", "/dev/zero")},
      {"catalogue endless", Stage::Catalogue, BadNumber, BadNumber, 0,
       LinkTo("codonufr.dat", "/dev/zero")},
      {"women's life table endless", Stage::Country1, BadNumber, BadNumber, 0,
       LinkTo("mlt100.f", "/dev/zero")},
      {"population file of 1 GB of NULs", Stage::Country184, BadNumber, BadNumber, 0,
       [](HostileSetUp& s) {
         const fs::path name = s.Dir.Path() / "poponu90.dat";
         fs::resize_file(name, 0);
         fs::resize_file(name, std::uintmax_t{1} << 30);  // sparse: costs no disk
       }},
      {"population record name on a line beyond 64 KiB", Stage::Country1, BadNumber, BadNumber, 0,
       [](HostileSetUp& s) {
         const std::string population = Asset("poponu90.dat");
         s.Dir.WriteFile("poponu90.dat", "1 1 " + std::string(70000, 'N') +
                                             population.substr(population.find('\r')));
       }},
      // An end signal during a read that waits ends the program at once.
      {"SIGTERM while a life table read waits", Stage::Country1, 0, 0, 0,
       SignalDuringWaitingRead(SIGTERM)},
      {"SIGINT while a life table read waits", Stage::Country1, 0, 0, 0,
       SignalDuringWaitingRead(SIGINT)},
      {"SIGHUP while a life table read waits", Stage::Country1, 0, 0, 0,
       SignalDuringWaitingRead(SIGHUP)},
      // A pipe is no data file (5), and opening one never waits.
      {"pipe as the catalogue", Stage::Catalogue, pop::AccessDenied, pop::AccessDenied, 0,
       PipeInPlaceOf("codonufr.dat")},
      {"pipe as the population file", Stage::Country1, pop::AccessDenied, pop::AccessDenied, 0,
       PipeInPlaceOf("poponu90.dat")},
      {"pipe as the women's life table", Stage::Country1, pop::AccessDenied, pop::AccessDenied, 0,
       PipeInPlaceOf("mlt100.f")},
      {"pipe as the men's life table", Stage::Country1, pop::AccessDenied, pop::AccessDenied, 0,
       PipeInPlaceOf("mlt100.m")},
      // A file that fails to be read (an input-output error: the memory of
      // the process reading it, from address 0 on) is a read error, never
      // the failed write of the report.
      {"women's life table with an input-output error", Stage::Country1, pop::AccessDenied,
       pop::AccessDenied, 0, LinkTo("mlt100.f", "/proc/self/mem"), 0,
       "mlt100.f : lecture impossible (erreur d'entrée-sortie)"},
      {"catalogue with an input-output error", Stage::Catalogue, pop::AccessDenied,
       pop::AccessDenied, 0, LinkTo("codonufr.dat", "/proc/self/mem"), 0,
       "codonufr.dat : lecture impossible (erreur d'entrée-sortie)"},
      // The report on a pipe nobody reads, or whose reader goes away: a
      // failed write, never a hang nor a death by SIGPIPE.
      {"report on a pipe nobody reads", Stage::Run, WriteFailed, WriteFailed, 0,
       PipeInPlaceOf("fichout.dat")},
      {"report on a pipe whose reader leaves after 2 periods", Stage::Run, WriteFailed, WriteFailed,
       2, PipeReaderLeavesAfter(2)},
      {"SIGTERM while a write to a full report pipe waits", Stage::Run, 0, 0, 0,
       SignalDuringWaitingWrite},
      // Past the file-size limit (no death by SIGXFSZ): popgraph cuts the
      // cut-off block away, popprint keeps the previous block.
      {"file-size limit reached at period 3", Stage::Run, WriteFailed, WriteFailed, 2,
       [](HostileSetUp& s) {
         if (s.Which == Program::Popgraph) {
           const std::string two = ReportAfter(s.Which, 2);
           const std::string three = ReportAfter(s.Which, 3);
           const rlim_t inside3 = static_cast<rlim_t>((two.size() + three.size()) / 2);
           const auto setUp = s.Run.SetUp;
           s.Run.SetUp = [setUp, inside3] {
             setUp();
             LimitFileSize(inside3);
           };
         } else {
           s.Backend = std::make_unique<ActingBackend>(3, [] { LimitFileSize(1000); });
         }
       }},
      // The end signals end the run as the user's own end does.
      {"SIGHUP during period 3", Stage::Run, 0, 0, 2, SignalAtPeriod3(SIGHUP)},
      {"SIGTERM during period 3", Stage::Run, 0, 0, 2, SignalAtPeriod3(SIGTERM)},
      {"SIGINT during period 3", Stage::Run, 0, 0, 2, SignalAtPeriod3(SIGINT)},
      {"SIGQUIT during period 3 keeps its default", Stage::Run, 0, 0, 2, SignalAtPeriod3(SIGQUIT),
       SIGQUIT},
      // Memory that runs out is an error of its own, the report closed with
      // the periods written.
      {"memory runs out during period 3", Stage::Run, pop::OutOfMemory, pop::OutOfMemory, 2,
       [](HostileSetUp& s) {
         s.Backend = std::make_unique<ActingBackend>(3, [] { throw std::bad_alloc(); });
       }},
  };
  // The UN's files (--onu, read when the first country is chosen: the
  // pyramids, then the assumptions) have the same bounds.
  for (const auto& [file, what] :
       {std::pair{"popref.csv", "UN pyramids"}, std::pair{"hyponu.csv", "UN assumptions"}}) {
    const char* name = file;
    const std::string title = what;
    auto with = [name](std::function<void(HostileSetUp&)> make) { return WithUnFile(name, make); };
    const std::vector<HostileCase> more = {
        {title + " endless", Stage::Country1, BadNumber, BadNumber, 0,
         with(LinkTo(name, "/dev/zero"))},
        {title + " random and endless", Stage::Country1, BadNumber, BadNumber, 0,
         with(LinkTo(name, "/dev/urandom"))},
        {title + " of 1 GB: the shipped file, then NULs", Stage::Country1, BadNumber, BadNumber, 0,
         with([name](HostileSetUp& s) {
           const fs::path path = s.Dir.Path() / name;
           fs::copy_file(poptest::AssetsDir() / name, path);
           fs::resize_file(path, std::uintmax_t{1} << 30);  // sparse: costs no disk
         })},
        {title + " with a line of 16 MB", Stage::Country1, BadNumber, BadNumber, 0,
         with([name](HostileSetUp& s) {
           const std::string shipped = Asset(name);
           s.Dir.WriteFile(name, shipped.substr(0, shipped.find('\n') + 1) + "1," +
                                     std::string(std::size_t{16} << 20, '7') + "\n");
         })},
        {"pipe as the " + title, Stage::Country1, pop::AccessDenied, pop::AccessDenied, 0,
         with(PipeInPlaceOf(name))},
        {title + " with an input-output error", Stage::Country1, pop::AccessDenied,
         pop::AccessDenied, 0, with(LinkTo(name, "/proc/self/mem")), 0,
         std::string(name) + " : lecture impossible, nécessaire pour --onu"},
        {"SIGTERM while the " + title + "' read waits", Stage::Country1, 0, 0, 0,
         with(SignalDuringWaitingRead(SIGTERM, name))},
    };
    cases.insert(cases.end(), more.begin(), more.end());
  }
  return cases;
}

TEST(BadFiles, EndlessSpecialAndFailingFilesAndSignalsEndInTime) {
  constexpr double kTimeLimit = 10;
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator keeps up to 256 MB of freed blocks of this test
  // process on purpose, and every child starts as a copy of it.
  constexpr long kMemoryLimitKb = 512 * 1024;
#else
  constexpr long kMemoryLimitKb = 256 * 1024;
#endif
  for (const HostileCase& c : HostileCases()) {
    for (const Program program : kPrograms) {
      SCOPED_TRACE(std::string(c.Name) + " / " + pop::ProgramName(program));
      const std::string expectedReport = ReportAfter(program, c.Periods);
      poptest::ScopedRunDir dir;
      HostileSetUp s{dir, program, poptest::ChildRun{}, nullptr, nullptr, nullptr, ""};
      // The programs' own signal set-up, then no core file from SIGQUIT.
      s.Run.SetUp = [] {
        pc::InstallProgramSignals();
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
      };
      s.Run.TimeLimitSeconds = kTimeLimit;
      s.Run.MayDieOfSignal = c.Signal != 0;
      c.Prepare(s);
      if (testing::Test::HasFatalFailure()) return;
      s.Run.Backend = s.Backend.get();
      const RunResult outcome = poptest::RunScriptInChild(program, ScriptFor(program, c.At), s.Run);
      EXPECT_FALSE(outcome.TimedOut);
      EXPECT_LT(outcome.SecondsAfterAction, s.Run.WhileRunning ? 1.0 : kTimeLimit);
      EXPECT_LT(outcome.PeakKb, kMemoryLimitKb);
      EXPECT_EQ(outcome.Signal, c.Signal);
      if (c.Signal != 0) continue;
      EXPECT_FALSE(outcome.Exhausted) << "the program asked for more keys than a whole session";
      EXPECT_EQ(outcome.Status, c.Status) << outcome.Stderr;
      if (c.ErrorNumber != 0) {
        // The UN's file is named on a line of its own before the error.
        std::string error = outcome.Stderr;
        if (error.rfind("popref.csv", 0) == 0 || error.rfind("hyponu.csv", 0) == 0) {
          error.erase(0, error.find('\n') + 1);
        }
        EXPECT_EQ(poptest::RuntimeErrorNumber(error), c.ErrorNumber) << outcome.Stderr;
        if (!c.Words.empty()) {
          EXPECT_EQ(outcome.Stderr.rfind(c.Words, 0), 0u) << outcome.Stderr;
        }
      } else {
        EXPECT_EQ(outcome.Stderr, "");
      }
      const fs::path report = dir.Path() / "fichout.dat";
      if (s.FromPipe != nullptr) {
        EXPECT_EQ(*s.FromPipe, s.ExpectedFromPipe);
      } else if (c.Periods == 0 && !fs::is_fifo(report)) {
        EXPECT_FALSE(fs::exists(report)) << "a report was written";
      } else if (c.Periods > 0) {
        EXPECT_EQ(dir.ReadFile("fichout.dat"), expectedReport);
      }
    }
  }
}

// Every file of the run directory (and of its 2020 folder) with its bytes,
// links as their targets' names.
std::map<std::string, std::string> FilesOf(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    if (entry.is_symlink()) {
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      files[name] = poptest::ReadBytes(entry.path());
    }
  }
  return files;
}

// `name` in the run directory, a link to a link ... to `target`: `links`
// links in all.
void LinkChain(const poptest::ScopedRunDir& dir, int links, const std::string& name,
               const std::string& target) {
  std::string next = target;
  for (int i = 1; i < links; ++i) {
    const std::string link = name + ".lien" + std::to_string(i);
    fs::create_symlink(next, dir.Path() / link);
    next = link;
  }
  fs::create_symlink(next, dir.Path() / name);
}

// A run with --onu and the table `csv`: refused with one line naming the
// program's file `names`, before it runs and before anything is written.
// The table of --csv, or the workbook of --xlsx (with, when `tableToo`, a
// table elsewhere), named `named`: refused with one line naming `names`,
// before anything is run or written.
enum class Output { Table, Workbook };
void ExpectRefusedAsOutput(Program program, const poptest::ScopedRunDir& dir,
                           const std::string& named, const std::string& names,
                           Output output = Output::Table, bool tableToo = false) {
  SCOPED_TRACE(named + " / " + pop::ProgramName(program) +
               (output == Output::Workbook ? " / --xlsx" : ""));
  const std::map<std::string, std::string> before = FilesOf(dir.Path());
  poptest::ChildRun run;
  if (output == Output::Table) {
    run.Options.CsvPath = named;
  } else {
    run.Options.XlsxPath = named;
    if (tableToo) run.Options.CsvPath = "periodes.csv";
  }
  run.Options.Onu = true;
  const RunResult outcome = poptest::RunScriptInChild(program, ScriptFor(program, Stage::Run), run);
  EXPECT_EQ(outcome.Status, pop::BadCommandLineStatus);
  EXPECT_EQ(std::count(outcome.Stderr.begin(), outcome.Stderr.end(), '\n'), 1) << outcome.Stderr;
  EXPECT_NE(outcome.Stderr.find("fichier du programme (" + names + ")"), std::string::npos)
      << outcome.Stderr;
  EXPECT_NE(outcome.Stderr.find(output == Output::Table ? "--csv " : "--xlsx "), std::string::npos)
      << outcome.Stderr;
  EXPECT_EQ(outcome.Polls, 0u) << "the program ran";
  EXPECT_EQ(FilesOf(dir.Path()), before) << "a file was written";
}

TEST(BadFiles, TheTableNeverTakesThePlaceOfTheProgramsOwnFiles) {
  // The report, the UN's pyramids and assumptions and the data files of both
  // base years, by their names, other spellings of them, links (chains of
  // them, to files not there yet) and another name of the same file, and the
  // names of the report's temporary files: refused before anything is
  // written.
  const struct Case {
    const char* Csv;
    const char* Names;  // the file the refusal names
    std::function<void(const poptest::ScopedRunDir&)> Prepare;
  } cases[] = {
      {"fichout.dat", "fichout.dat", nullptr},
      {"fichout.dat", "fichout.dat",
       [](const poptest::ScopedRunDir& dir) {
         dir.WriteFile("fichout.dat", "an earlier report\r\n");
       }},
      {"popref.csv", "popref.csv", nullptr},
      {"hyponu.csv", "hyponu.csv", nullptr},
      {"./HYPONU.CSV/../hyponu.csv", "hyponu.csv",
       [](const poptest::ScopedRunDir& dir) { fs::create_directory(dir.Path() / "HYPONU.CSV"); }},
      {"hypotheses.csv", "hyponu.csv",  // a link to a file not there
       [](const poptest::ScopedRunDir& dir) {
         fs::create_symlink("hyponu.csv", dir.Path() / "hypotheses.csv");
       }},
      {"codonufr.dat", "codonufr.dat", nullptr},
      {"poponu90.dat", "poponu90.dat", nullptr},
      {"mlt100.f", "mlt100.f", nullptr},
      {"mlt100.m", "mlt100.m", nullptr},
      {"2020/poponu90.dat", "2020/poponu90.dat",
       [](const poptest::ScopedRunDir& dir) {
         fs::create_directory(dir.Path() / "2020");
         fs::copy_file(poptest::AssetsDir() / "2020" / "poponu90.dat",
                       dir.Path() / "2020" / "poponu90.dat");
       }},
      {"./poponu90.dat", "poponu90.dat", nullptr},
      {"sous/../mlt100.m", "mlt100.m",
       [](const poptest::ScopedRunDir& dir) { fs::create_directory(dir.Path() / "sous"); }},
      {".//codonufr.dat", "codonufr.dat", nullptr},
      {"ABSOLUTE", "mlt100.f", nullptr},  // the absolute path of mlt100.f
      {"lien.csv", "poponu90.dat",
       [](const poptest::ScopedRunDir& dir) {
         fs::create_symlink("poponu90.dat", dir.Path() / "lien.csv");
       }},
      {"rapport.csv", "fichout.dat",  // a link to a report not yet written
       [](const poptest::ScopedRunDir& dir) {
         fs::create_symlink("fichout.dat", dir.Path() / "rapport.csv");
       }},
      {"ici/popref.csv", "popref.csv",  // a link to the run directory itself
       [](const poptest::ScopedRunDir& dir) {
         fs::create_directory_symlink(".", dir.Path() / "ici");
       }},
      {"dur.csv", "mlt100.f",  // a hard link: another name of the same file
       [](const poptest::ScopedRunDir& dir) {
         fs::create_hard_link(dir.Path() / "mlt100.f", dir.Path() / "dur.csv");
       }},
      {"chaine1.csv", "fichout.dat",  // chains of links to a report not yet written
       [](const poptest::ScopedRunDir& dir) { LinkChain(dir, 1, "chaine1.csv", "fichout.dat"); }},
      {"chaine39.csv", "fichout.dat",
       [](const poptest::ScopedRunDir& dir) { LinkChain(dir, 39, "chaine39.csv", "fichout.dat"); }},
      {"chaine40.csv", "fichout.dat",  // as many links as the kernel follows
       [](const poptest::ScopedRunDir& dir) { LinkChain(dir, 40, "chaine40.csv", "fichout.dat"); }},
      {"ici/chaine40.csv", "fichout.dat",  // the same, its first link the run directory
       [](const poptest::ScopedRunDir& dir) {
         fs::create_directory_symlink(".", dir.Path() / "ici");
         LinkChain(dir, 39, "chaine40.csv", "fichout.dat");
       }},
      {"rapport.csv", "fichout.dat",  // a hard link to the report
       [](const poptest::ScopedRunDir& dir) {
         dir.WriteFile("fichout.dat", "an earlier report\r\n");
         fs::create_hard_link(dir.Path() / "fichout.dat", dir.Path() / "rapport.csv");
       }},
      {".fichout.dat.Ab12Cd.poptmp", ".fichout.dat.Ab12Cd.poptmp",  // a report's temporary name
       nullptr},
      {"brouillon.csv", ".notes.txt.draft1.poptmp",  // a link to such a name
       [](const poptest::ScopedRunDir& dir) {
         fs::create_symlink(".notes.txt.draft1.poptmp", dir.Path() / "brouillon.csv");
       }},
      {"ici/copie.csv", "hyponu.csv",  // a hard link to the UN's assumptions, through a link
       [](const poptest::ScopedRunDir& dir) {
         fs::copy_file(poptest::AssetsDir() / "hyponu.csv", dir.Path() / "hyponu.csv");
         fs::create_hard_link(dir.Path() / "hyponu.csv", dir.Path() / "copie.csv");
         fs::create_directory_symlink(".", dir.Path() / "ici");
       }},
  };
  // The same guard for the workbook of --xlsx (with a table elsewhere), which
  // may not take the table's place either.
  const auto refused = [&](const Case& c, Output output, bool tableToo) {
    for (const Program program : kPrograms) {
      poptest::ScopedRunDir dir;
      if (c.Prepare) c.Prepare(dir);
      const std::string named =
          std::string(c.Csv) == "ABSOLUTE" ? (dir.Path() / "mlt100.f").string() : c.Csv;
      ExpectRefusedAsOutput(program, dir, named, c.Names, output, tableToo);
    }
  };
  for (const Case& c : cases) {
    refused(c, Output::Table, false);
    if (pop::WorkbookSupported()) refused(c, Output::Workbook, true);
  }
  if (pop::WorkbookSupported()) {
    const Case table[] = {
        {"periodes.csv", "periodes.csv", nullptr},
        {"./periodes.csv", "periodes.csv", nullptr},
        {"classeur.xlsx", "periodes.csv",
         [](const poptest::ScopedRunDir& dir) {
           fs::create_symlink("periodes.csv", dir.Path() / "classeur.xlsx");
         }},
    };
    for (const Case& c : table) refused(c, Output::Workbook, true);
  }
  // A chain longer than the kernel follows leads to no file: the table's
  // usual error, and nothing is written either.
  for (const Program program : kPrograms) {
    poptest::ScopedRunDir dir;
    LinkChain(dir, 41, "chaine41.csv", "fichout.dat");
    const std::map<std::string, std::string> before = FilesOf(dir.Path());
    poptest::ChildRun run;
    run.Options.CsvPath = "chaine41.csv";
    const RunResult outcome =
        poptest::RunScriptInChild(program, ScriptFor(program, Stage::Run), run);
    EXPECT_EQ(outcome.Status, pop::AccessDenied) << outcome.Stderr;
    EXPECT_EQ(outcome.Stderr.rfind("chaine41.csv : ", 0), 0u) << outcome.Stderr;
    EXPECT_EQ(FilesOf(dir.Path()), before) << "a file was written";
  }
  // Any other name is a table, with --base 2020 as without.
  for (const pop::BaseYear base : {pop::BaseYear::From1990, pop::BaseYear::From2020}) {
    poptest::ScopedRunDir dir;
    fs::create_directory(dir.Path() / "2020");
    for (const char* name : {"codonufr.dat", "poponu90.dat", "mlt100.f", "mlt100.m"}) {
      fs::copy_file(poptest::AssetsDir() / "2020" / name, dir.Path() / "2020" / name);
    }
    poptest::ChildRun run;
    run.Options.CsvPath = "periodes.csv";
    run.Options.Base = base;
    const RunResult outcome =
        poptest::RunScriptInChild(Program::Popprint, ScriptFor(Program::Popprint, Stage::Run), run);
    EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_NE(dir.ReadFile("periodes.csv").find("projection,entree,nom"), std::string::npos);
  }
}

// The report through a bind mount of the run directory on a folder of its
// own: the same file under another path, which no link shows.
TEST(BadFiles, TheTableIsNotTheReportThroughABindMount) {
  for (const Program program : kPrograms) {
    poptest::ScopedRunDir dir;
    fs::create_directory(dir.Path() / "monte");
    if (mount(dir.Path().c_str(), (dir.Path() / "monte").c_str(), nullptr, MS_BIND, nullptr) != 0) {
      GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
    }
    ExpectRefusedAsOutput(program, dir, "monte/fichout.dat", "fichout.dat");
    EXPECT_EQ(umount2((dir.Path() / "monte").c_str(), MNT_DETACH), 0) << std::strerror(errno);
  }
}

// A workbook that cannot be written ends the program at its start, as a
// table that cannot be created does, before a period is run.
TEST(BadFiles, AWorkbookThatCannotBeWrittenEndsTheProgramAtItsStart) {
  if (!pop::WorkbookSupported()) GTEST_SKIP() << "built without libxlsxwriter";
  for (const Program program : kPrograms) {
    SCOPED_TRACE(pop::ProgramName(program));
    poptest::ScopedRunDir dir;
    poptest::ChildRun run;
    run.Options.XlsxPath = "absent/classeur.xlsx";
    const RunResult outcome =
        poptest::RunScriptInChild(program, ScriptFor(program, Stage::Run), run);
    EXPECT_EQ(outcome.Status, pop::PathNotFound) << outcome.Stderr;
    EXPECT_NE(outcome.Stderr.find("Runtime error 3 at SaveWorkbook."), std::string::npos)
        << outcome.Stderr;
    EXPECT_FALSE(fs::exists(dir.Path() / "fichout.dat")) << "a period was run";
  }
}

// popprint killed while it wrote a block leaves its temporary file beside
// the report: the next start of either program in the folder removes it,
// but never the temporary file of a program still running there (the one
// the test holds locked, as a writing program does), nor a user's files
// that look like one: a table the program accepted, notes, and, when the
// report is a link, such files beside the file it leads to.
TEST(BadFiles, AStartRemovesTheReportCopiesOfAKilledPopprintOnly) {
  const auto killedPopprint = [](const poptest::ScopedRunDir& dir) {
    std::set<fs::path> before;
    for (const auto& entry : fs::directory_iterator(dir.Path())) before.insert(entry.path());
    poptest::ChildRun run;
    run.SetUp = [] {
      LimitFileSize(64);
      std::signal(SIGXFSZ, SIG_DFL);
    };
    run.MayDieOfSignal = true;
    const RunResult outcome = poptest::RunScriptInChild(
        Program::Popprint, ScriptFor(Program::Popprint, Stage::Country1), run);
    EXPECT_EQ(outcome.Signal, SIGXFSZ);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      if (before.count(entry.path()) == 0) left.push_back(entry.path());
    }
    EXPECT_EQ(left.size(), 1u) << "popprint killed in its first block";
    return left.empty() ? fs::path{} : left[0];
  };
  for (const Program program : kPrograms) {
    SCOPED_TRACE(pop::ProgramName(program));
    poptest::ScopedRunDir dir;
    const fs::path leftover = killedPopprint(dir);
    const fs::path inUse = killedPopprint(dir);
    ASSERT_FALSE(leftover.empty() || inUse.empty());
    const int lock = open(inUse.c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    // A table of the form of the temporary names of earlier versions,
    // which a run accepts and writes.
    poptest::ChildRun table;
    table.Options.CsvPath = ".fichout.dat.backup";
    const RunResult tabled =
        poptest::RunScriptInChild(program, ScriptFor(program, Stage::Run), table);
    EXPECT_EQ(tabled.Status, 0) << tabled.Stderr;
    const std::string rows = dir.ReadFile(".fichout.dat.backup");
    EXPECT_NE(rows.find("projection,entree,nom"), std::string::npos);
    dir.WriteFile(".fichout.dat.notes1", "notes\n");
    dir.WriteFile(".fichout.dat.Notes1.poptmp", "notes\n");
    const RunResult outcome = poptest::RunScriptHere(program, ScriptFor(program, Stage::Country1));
    close(lock);
    EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_FALSE(fs::exists(leftover)) << leftover;
    EXPECT_TRUE(fs::exists(inUse)) << inUse;
    EXPECT_EQ(dir.ReadFile(".fichout.dat.backup"), rows);
    EXPECT_EQ(dir.ReadFile(".fichout.dat.notes1"), "notes\n");
    EXPECT_EQ(dir.ReadFile(".fichout.dat.Notes1.poptmp"), "notes\n");
  }
  // The report a link to notes.txt in another folder: the leftover goes
  // from there, the user's drafts stay.
  for (const Program program : kPrograms) {
    SCOPED_TRACE(std::string(pop::ProgramName(program)) + " / a report that is a link");
    poptest::ScopedRunDir dir;
    poptest::ScopedRunDir notes(false);
    notes.WriteFile("notes.txt", "");
    fs::create_symlink(notes.Path() / "notes.txt", dir.Path() / "fichout.dat");
    fs::current_path(dir.Path());
    const fs::path leftover = poptest::TemporaryOfAKilledWriter("fichout.dat", notes.Path());
    ASSERT_FALSE(leftover.empty());
    notes.WriteFile(".notes.txt.draft1", "a draft\n");
    notes.WriteFile(".notes.txt.draft1.poptmp", "a draft\n");
    const RunResult outcome = poptest::RunScriptHere(program, ScriptFor(program, Stage::Country1));
    EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_FALSE(fs::exists(leftover)) << leftover;
    EXPECT_EQ(notes.ReadFile(".notes.txt.draft1"), "a draft\n");
    EXPECT_EQ(notes.ReadFile(".notes.txt.draft1.poptmp"), "a draft\n");
  }
}

// popprint's screen copy (asked in the pause) with its names planted: a
// link leading out of the folder, an existing 4:3 picture. Nothing is
// written through the link nor over a file; the copy takes the next number.
TEST(BadFiles, PlantedScreenCopyNamesAreNeverWrittenThrough) {
  poptest::ScopedRunDir outside(false);
  const fs::path victim = outside.Path() / "victim.png";
  poptest::ScopedRunDir dir;
  fs::create_symlink(victim, dir.Path() / "ecran01.png");
  dir.WriteFile("ecran02-4x3.png", "an earlier wide copy");
  const auto& road = RoadOf(Program::Popprint);
  const RunResult outcome = poptest::RunScriptHere(
      Program::Popprint, road.ToCountry1 + road.Scenario + "xNNONN" + road.EndOfRun);
  EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
  EXPECT_FALSE(fs::exists(victim));
  EXPECT_EQ(dir.ReadFile("ecran02-4x3.png"), "an earlier wide copy");
  EXPECT_FALSE(fs::exists(dir.Path() / "ecran02.png"));
  pc::Picture copy;
  EXPECT_TRUE(pc::ReadPng((dir.Path() / "ecran03.png").string(), copy));
}

TEST(BadFiles, CatalogueLinesForPlacesOutside1To184AreNotStored) {
  // Positions that wrap round onto 1 or 184 in 8 or 16 bits, and the ones
  // just outside: skipped, so that every report reads as with the shipped file.
  const std::string intruders =
      "0 1        Zero\r\n185 1        Intrus\r\n257 1        Intrus\r\n"
      "-255 1        Intrus\r\n440 1        Intrus\r\n65537 1        Intrus\r\n"
      "-72 1        Intrus\r\n99999999999 1        Intrus\r\n";
  const std::string catalogue = intruders + Asset("codonufr.dat") + intruders;
  for (const Program program : kPrograms) {
    for (const Stage stage : {Stage::Country1, Stage::Country184}) {
      SCOPED_TRACE(std::string(pop::ProgramName(program)) +
                   (stage == Stage::Country1 ? " / entry 1" : " / entry 184"));
      std::string expected;
      {
        poptest::ScopedRunDir dir;
        const RunResult outcome = poptest::RunScriptHere(program, ScriptFor(program, stage));
        ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
        expected = dir.ReadFile("fichout.dat");
      }
      poptest::ScopedRunDir dir;
      dir.WriteFile("codonufr.dat", catalogue);
      const RunResult outcome = poptest::RunScriptHere(program, ScriptFor(program, stage));
      EXPECT_FALSE(outcome.Exhausted);
      EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
      EXPECT_EQ(dir.ReadFile("fichout.dat"), expected);
    }
  }
}

// A backend that takes a file away at the n-th key-waiting test, that is
// during the pause check of the n-th period.
class LosingBackend : public pc::HeadlessBackend {
 public:
  LosingBackend(int poll, fs::path victim) : Poll(poll), Victim(std::move(victim)) {}
  void GatherInput(pc::Machine& machine, pc::InputWait wait) override {
    if (wait == pc::InputWait::Poll && ++Seen == Poll) fs::remove(Victim);
    HeadlessBackend::GatherInput(machine, wait);
  }

 private:
  int Poll;
  int Seen = 0;
  fs::path Victim;
};

TEST(BadFiles, ALifeTableLostMidRunEndsTheRunWithTheReportClosed) {
  for (const Program program : kPrograms) {
    SCOPED_TRACE(pop::ProgramName(program));
    const auto& road = RoadOf(program);
    const std::string reference = ReferenceReport(program, road.VariableMortality);
    std::string expected = reference;
    if (program == Program::Popgraph) {
      // The first three blocks of the whole run.
      ASSERT_EQ(poptest::CountBlocks(reference), 11);
      expected = poptest::FirstBlocks(reference, 3);
    } else {
      // popprint keeps the last block: that of the same run ending at 10 years.
      poptest::ScopedRunDir dir;
      const RunResult outcome = poptest::RunScriptHere(
          program, road.ToCountry1 + "10" + road.VariableMortality + road.EndOfRun);
      ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
      expected = dir.ReadFile("fichout.dat");
    }
    poptest::ScopedRunDir dir;
    LosingBackend backend(3, dir.Path() / "mlt100.m");
    const RunResult outcome = poptest::RunScriptHere(
        program, road.ToCountry1 + road.VariableMortality + road.EndOfRun, backend);
    EXPECT_EQ(outcome.Status, pop::FileNotFound) << outcome.Stderr;
    EXPECT_EQ(poptest::RuntimeErrorNumber(outcome.Stderr), pop::FileNotFound) << outcome.Stderr;
    EXPECT_EQ(dir.ReadFile("fichout.dat"), expected);
  }
}

TEST(BadFiles, ThePopulationFileLostBetweenProjectionsEndsTheNextOne) {
  // The file is opened anew for every projection: taken away during the last
  // period of the first run, the second projection cannot load its country,
  // and the report keeps the first run.
  for (const Program program : kPrograms) {
    SCOPED_TRACE(pop::ProgramName(program));
    const auto& road = RoadOf(program);
    const std::string expected = ReferenceReport(program, road.Scenario);
    const std::string secondCountry = road.ToCountry1.substr(1);  // no title screen now
    poptest::ScopedRunDir dir;
    LosingBackend backend(11, dir.Path() / "poponu90.dat");
    const RunResult outcome =
        poptest::RunScriptHere(program,
                               road.ToCountry1 + road.Scenario + "<Polls 1000000>nnno" +
                                   secondCountry + road.Scenario + road.EndOfRun,
                               backend);
    EXPECT_EQ(outcome.Status, pop::FileNotFound) << outcome.Stderr;
    EXPECT_EQ(poptest::RuntimeErrorNumber(outcome.Stderr), pop::FileNotFound) << outcome.Stderr;
    EXPECT_EQ(dir.ReadFile("fichout.dat"), expected);
  }
}

// Record 1 of the population file with every figure pushed to an extreme.
std::string ExtremeRecord(const std::string& counts, const std::string& menCounts,
                          const std::string& fertility, const std::string& lifeExpectancies) {
  std::string women, men;
  for (int i = 0; i < 18; ++i) {
    women += counts + " ";
    men += menCounts + " ";
  }
  return "1 1 EXTREME\r\n1990 17.58\r\n" + women + "\r\n" + men + "\r\n" + fertility + "\r\n" +
         lifeExpectancies + "\r\n\r\n\r\n\r\n\r\n\r\n";
}

// Every cell of the table's rows that is no text nor code is empty or a
// number in plain decimal notation: never "inf" nor "nan".
void ExpectNumbersOnly(const std::string& table) {
  const auto cells = [](const std::string& line) {
    std::vector<std::string> split(1);
    for (const char c : line) {
      if (c == ',') {
        split.emplace_back();
      } else {
        split.back() += c;
      }
    }
    return split;
  };
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = table.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(table.substr(start, end - start));
  }
  ASSERT_GE(lines.size(), 3u) << table;
  const std::vector<std::string> header = cells(lines[0]);
  const std::vector<std::string> texts = {"nom",        "mortalite", "objectif",
                                          "migrations", "pyramide",  "sexe"};
  for (std::size_t row = 1; row < lines.size(); ++row) {
    const std::vector<std::string> values = cells(lines[row]);
    ASSERT_EQ(values.size(), header.size()) << lines[row];
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (std::find(texts.begin(), texts.end(), header[i]) != texts.end()) continue;
      const std::string& v = values[i];
      const std::size_t first = !v.empty() && v[0] == '-' ? 1 : 0;
      const bool number =
          v.empty() || (v.size() > first && std::isdigit(static_cast<unsigned char>(v[first])) &&
                        v.find_first_not_of("0123456789.", first) == std::string::npos &&
                        std::count(v.begin(), v.end(), '.') <= 1);
      EXPECT_TRUE(number) << header[i] << " = " << v << " in row " << row;
    }
  }
}

TEST(BadFiles, ExtremeFiguresInARecordNeverCrashTheProgram) {
  struct Extreme {
    const char* Name;
    std::string Record;
  };
  const Extreme extremes[] = {
      {"huge counts", ExtremeRecord("1e300", "1e300", "3.3", "66 61")},
      {"a total beyond the reals", ExtremeRecord("1e308", "1e308", "3.3", "66 61")},
      {"tiny counts", ExtremeRecord("1e-300", "1e-300", "3.3", "66 61")},
      {"no men at all", ExtremeRecord("100", "0", "2", "70 65")},
      {"nobody at all", ExtremeRecord("0", "0", "2", "70 65")},
      {"negative counts", ExtremeRecord("-100", "50", "2", "70 65")},
      {"life expectancy 100", ExtremeRecord("100", "100", "2", "100 100")},
      {"life expectancy beyond 100", ExtremeRecord("100", "100", "2", "150 120")},
      {"negative life expectancy", ExtremeRecord("100", "100", "2", "-40 -60")},
      {"fertility 0", ExtremeRecord("100", "100", "0", "70 65")},
      {"fertility 1e200", ExtremeRecord("100", "100", "1e200", "70 65")},
  };
  const std::string population = Asset("poponu90.dat");
  const std::string others = population.substr(LineStart(population, 12));
  for (const Program program : kPrograms) {
    const auto& road = RoadOf(program);
    for (const Extreme& extreme : extremes) {
      for (const std::string& scenario : {road.Scenario, road.VariableMortality}) {
        SCOPED_TRACE(std::string(pop::ProgramName(program)) + " / " + extreme.Name + " / " +
                     scenario);
        poptest::ScopedRunDir dir;
        dir.WriteFile("poponu90.dat", extreme.Record + others);
        poptest::ChildRun run;
        run.Options.CsvPath = "periodes.csv";
        const RunResult outcome =
            poptest::RunScriptInChild(program, road.ToCountry1 + scenario + road.EndOfRun, run);
        EXPECT_FALSE(outcome.Exhausted);
        // A normal end, or the end of a file error with its report.
        if (outcome.Status != 0) {
          EXPECT_EQ(poptest::RuntimeErrorNumber(outcome.Stderr), outcome.Status) << outcome.Stderr;
        }
        ExpectNumbersOnly(dir.ReadFile("periodes.csv"));
      }
    }
  }
}

TEST(BadFiles, CatalogueNamesOfAnyLengthRunToTheEnd) {
  // Entry 1 is shown in the menus, the scenario screen, the run header and
  // the report, each cutting its own part of the name.
  struct Name {
    const char* What;
    std::string Line;
    std::string Expected;  // the name kept
  };
  const Name names[] = {
      {"no name at all", "1 1", ""},
      {"shorter than the 8 dropped characters", "1 1   abc", ""},
      {"one character", "1 1        X", "X"},
      {"two characters", "1 1        XY", "XY"},
      {"beyond 255 characters", "1 1        " + std::string(300, 'N'), std::string(247, 'N')},
      {"control codes and code page 437 letters", "1 1        \x01\x07\x08\x09\x1b\x7f\x82\xff",
       "\x01\x07\x08\x09\x1b\x7f\x82\xff"},
  };
  const std::string catalogue = Asset("codonufr.dat");
  const std::string others = catalogue.substr(LineStart(catalogue, 2));
  for (const Program program : kPrograms) {
    for (const Name& name : names) {
      SCOPED_TRACE(std::string(pop::ProgramName(program)) + " / " + name.What);
      poptest::ScopedRunDir dir;
      dir.WriteFile("codonufr.dat", name.Line + "\r\n" + others);
      pop::CountryNames read;
      pop::ReadCatalogue("codonufr.dat", read);
      EXPECT_EQ(read[1], name.Expected);
      const RunResult outcome =
          poptest::RunScriptHere(program, ScriptFor(program, Stage::Country1));
      EXPECT_FALSE(outcome.Exhausted);
      EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
      // The report carries characters 2 to 44 of the name.
      const std::string report = dir.ReadFile("fichout.dat");
      const std::string shown = name.Expected.size() > 1 ? name.Expected.substr(1, 43) : "";
      const std::string label = program == Program::Popgraph ? "PAYS : " : "pays : ";
      EXPECT_NE(report.find("\r\n" + label + shown + "\r\n"), std::string::npos)
          << report.substr(0, 200);
    }
  }
}

}  // namespace
