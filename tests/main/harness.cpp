#include "main/harness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "common/cp437.h"
#include "main/flow.h"
#include "platform/key_script.h"

namespace poptest {

std::uint8_t RecordingBackend::ReadKey(pc::Machine& machine) {
  Frame frame;
  frame.Text = machine.Text;
  if (KeepGraphics) frame.Screen = machine.Screen;
  Frames.push_back(std::move(frame));
  return HeadlessBackend::ReadKey(machine);
}

bool RecordingBackend::KeyWaiting(pc::Machine& machine) {
  if (OnPoll) OnPoll(PollsSeen);
  ++PollsSeen;
  Frame frame;
  frame.Poll = true;
  frame.Text = machine.Text;
  if (KeepGraphics) frame.Screen = machine.Screen;
  Frames.push_back(std::move(frame));
  return HeadlessBackend::KeyWaiting(machine);
}

RunResult RunScript(pop::Program program, const std::string& script, const RunOptions& options) {
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  if (!pc::ParseKeyScript(script, events, error)) {
    throw std::runtime_error("bad script, line " + std::to_string(error.Line) + ": " +
                             error.Message);
  }
  ScopedRunDir dir;
  if (options.Prepare) options.Prepare(dir);
  RecordingBackend backend;
  backend.KeepGraphics = options.KeepGraphics;
  backend.SetGraphicsFails(options.GraphicsFails);
  backend.SnapDirectory = dir.Path().string();
  backend.PushEvents(events);
  if (options.OnPoll) {
    backend.OnPoll = [&options, &dir](int poll) { options.OnPoll(poll, dir); };
  }
  RunResult result;
  result.Final.Io = &backend;
  testing::internal::CaptureStderr();
  try {
    result.Status = pop::RunProgram(program, result.Final, options.Options, dir.Path());
  } catch (...) {
    result.Stderr = testing::internal::GetCapturedStderr();
    throw;
  }
  result.Stderr = testing::internal::GetCapturedStderr();
  result.Final.Io = nullptr;
  const std::filesystem::path report = dir.Path() / "fichout.dat";
  result.ReportExists = std::filesystem::exists(report);
  // (A test may have put a device in its place.)
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(report))) {
    result.Report = dir.ReadFile("fichout.dat");
  }
  for (const std::string& name : options.KeepFiles) {
    if (std::filesystem::exists(dir.Path() / name)) result.Kept[name] = dir.ReadFile(name);
  }
  result.ClockMs = backend.ClockMs();
  result.Polls = backend.Polls();
  result.ScriptLeft = !backend.QueueEmpty();
  result.Frames = std::move(backend.Frames);
  return result;
}

std::string TypicalStart(pop::Program program) {
  // Any key on the title screen, the world in the region menu; popgraph keeps
  // its graphs; then duration, mortality, objective, fertility, transition
  // and pyramid, and popgraph's confirmation.
  if (program == pop::Program::Popgraph) {
    return "x<Enter><Enter>"
           "<Enter><Enter><Enter><Enter><Enter><Enter>"
           "<Enter>";
  }
  return "x<Enter>"
         "<Enter><Enter><Enter>2.1<Enter><Enter><Enter>";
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

}  // namespace poptest

namespace poptest {

SessionRig::SessionRig(pop::Program program, int countryCode) {
  Machine.Io = &Backend;
  Backend.SnapDirectory = Dir.Path().string();
  Flow = std::make_unique<pop::Session>(program, Machine, pop::ProgramOptions{}, Dir.Path());
  pop::StartKit(Flow->Screen, Machine, pop::KitWordsOf(pop::TextsOf(pop::Language::French)));
  pc::SetTextMode(Machine);
  pop::ReadCatalogue((Dir.Path() / "codonufr.dat").string(), Flow->Names);
  Flow->CountryCode = static_cast<std::uint8_t>(countryCode);
  pop::LoadCountryData(Flow->Population, countryCode, Flow->Data);
  pop::StartProjection(Flow->Data, Flow->State, Dir.Path());
  Flow->ChartScale =
      pop::ChartScaleOf(Flow->Profile.Pyramid, Flow->Data.Population, Flow->State.InitialTotal);
}

void SessionRig::Keys(const std::string& script) {
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  if (!pc::ParseKeyScript(script, events, error)) {
    throw std::runtime_error("bad script: " + error.Message);
  }
  Backend.PushEvents(events);
}

void SessionRig::StartGraphics() {
  if (!pc::StartGraphics(Machine, Flow->Profile.Mode)) throw std::runtime_error("no graphics");
}

}  // namespace poptest
