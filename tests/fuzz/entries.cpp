#include "fuzz/entries.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/program.h"
#include "data/catalogue.h"
#include "data/country_data.h"
#include "data/life_table.h"
#include "engine/projection.h"
#include "engine/scenario.h"
#include "platform/headless.h"
#include "platform/key_script.h"
#include "platform/machine.h"
#include "screen/fields.h"

namespace popfuzz {
namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::abort();
}

void Require(bool condition, const char* what) {
  if (!condition) Broken(what);
}

void WriteBytes(const char* name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "the fuzz input could not be written to a file");
}

// The error numbers a file operation may end the program with.
void RequireKnownCode(const pop::FileError& error) {
  switch (error.Code) {
    case pop::FileNotFound:
    case pop::PathNotFound:
    case pop::AccessDenied:
    case pop::ReadPastEnd:
    case pop::WriteFailed:
    case pop::FileNotOpen:
    case pop::BadNumber:
      break;
    default:
      Broken("a file error with an unknown number");
  }
  Require(!error.Where.empty(), "a file error without a location");
  const std::string expected =
      "Runtime error " + std::to_string(error.Code) + " at " + error.Where + ".";
  Require(expected == error.what(), "a file error whose message is not the runtime error line");
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

void FuzzCatalogue(const std::uint8_t* data, std::size_t size) {
  WriteBytes("fuzz-catalogue.dat", AsText(data, size));
  pop::CountryNames names;
  const std::string untouched = "\x01untouched";
  for (int k = 1; k <= pop::CountryCount; ++k) names[k] = untouched;
  try {
    pop::ReadCatalogue("fuzz-catalogue.dat", names);
  } catch (const pop::FileError& error) {
    RequireKnownCode(error);
  }
  for (int k = 1; k <= pop::CountryCount; ++k) {
    // At most 255 characters of a line are read, and the first 8 are dropped.
    Require(names[k] == untouched || names[k].size() <= 247, "a catalogue name above 247 bytes");
  }
}

void FuzzCountryData(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const int code = 1 + data[0] % 4;
  const pop::Program program = (data[0] & 0x80) ? pop::Program::Popprint : pop::Program::Popgraph;
  WriteBytes("poponu90.dat", AsText(data + 1, size - 1));
  pop::PopulationFile file;
  try {
    pop::CountryData country;
    pop::PopulationState state;
    pop::LoadCountryData(program, file, code, country, state);
    Require(state.Current == state.Initial, "current and initial pyramids differ after loading");
    Require(state.Total == state.InitialTotal ||
                (std::isnan(state.Total) && std::isnan(state.InitialTotal)),
            "total and initial total differ after loading");
    // A second projection reopens the file that is still open.
    pop::LoadCountryData(program, file, 1, country, state);
    pop::Scenario scenario;
    scenario.Duration = 50;
    scenario.MortalityType = 'C';
    scenario.ObjectiveType = (data[0] & 0x40) ? 'T' : 'F';
    scenario.FinalFertility = 2.1;
    scenario.TargetGrowthRate = 1.5;
    scenario.ObjectiveTransitionYears = 20;
    scenario.PyramidType = 'P';
    pop::ProjectStep(state, scenario);
    Require(state.Elapsed == 5, "a step that does not add 5 years");
    pop::ClosePopulationFile(file);
  } catch (const pop::FileError& error) {
    RequireKnownCode(error);
  }
}

void FuzzLifeTable(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const double e0 = 20 + data[0] % 80;
  const std::string_view rest = AsText(data + 1, size - 1);
  const std::size_t split = rest.find('\0');
  if (split == std::string_view::npos) {
    WriteBytes("mlt100.f", rest);
    WriteBytes("mlt100.m", rest);
  } else {
    WriteBytes("mlt100.f", rest.substr(0, split));
    WriteBytes("mlt100.m", rest.substr(split + 1));
  }
  try {
    pop::MortalitySchedule schedule;
    pop::ComputeMortalitySchedule(e0, schedule);
    Require(schedule.Female[18] == 1 && schedule.Male[18] == 1, "entry 18 of a schedule is not 1");
    pop::MortalitySchedule again;
    pop::ComputeMortalitySchedule(e0, again);
    for (int i = 1; i <= pop::AgeGroupCount; ++i) {
      const bool same = (schedule.Female[i] == again.Female[i] ||
                         (std::isnan(schedule.Female[i]) && std::isnan(again.Female[i]))) &&
                        (schedule.Male[i] == again.Male[i] ||
                         (std::isnan(schedule.Male[i]) && std::isnan(again.Male[i])));
      Require(same, "two schedules for the same life expectancy differ");
    }
  } catch (const pop::FileError& error) {
    RequireKnownCode(error);
  }
}

void FuzzNumbers(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  const std::string_view considered = text.substr(0, 79);

  double real = -1;
  int realStatus = -1;
  pop::ParseReal(text, real, realStatus);
  Require(realStatus == 0 || realStatus == 1, "ParseReal status other than 0 or 1");
  if (realStatus == 0) {
    Require(std::isfinite(real), "ParseReal accepted a number that is not finite");
  } else {
    Require(real == 0, "ParseReal rejected a text without setting the value to 0");
  }
  if (considered.empty()) Require(realStatus == 0 && real == 0, "empty text is not 0");

  const std::int16_t before = 12345;
  std::int16_t integer = before;
  int integerStatus = -1;
  pop::ParseInteger(text, integer, integerStatus);
  Require(integerStatus == 0 || integerStatus == 1, "ParseInteger status other than 0 or 1");
  if (integerStatus == 1) {
    Require(integer == before, "ParseInteger rejected a text but changed the value");
  } else {
    Require(considered.find_first_of(".,") == std::string_view::npos,
            "ParseInteger accepted a text with a decimal point or comma");
    Require(realStatus == 0, "ParseInteger accepted what ParseReal rejects");
    Require(real >= -32768 && real <= 32767, "ParseInteger accepted a number out of 16 bits");
    Require(integer == static_cast<std::int16_t>(std::trunc(real)),
            "ParseInteger did not truncate toward zero");
  }
}

void FuzzKeyScript(const std::uint8_t* data, std::size_t size) {
  const std::string_view script = AsText(data, size);
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  if (!pc::ParseKeyScript(script, events, error)) {
    std::size_t lines = 1;
    for (const char c : script) lines += c == '\n' ? 1 : 0;
    Require(error.Line >= 1 && static_cast<std::size_t>(error.Line) <= lines,
            "a script error outside the script's lines");
    Require(!error.Message.empty(), "a script error without a message");
    return;
  }
  // Play it, without the snapshots (they would write pictures at every input).
  std::vector<pc::ScriptEvent> played;
  std::size_t keys = 0;
  for (const pc::ScriptEvent& event : events) {
    if (event.Type == pc::ScriptEvent::Kind::Snap) continue;
    if (event.Type == pc::ScriptEvent::Kind::Key) ++keys;
    played.push_back(event);
  }
  pc::Machine machine;
  pc::HeadlessBackend backend;
  machine.Io = &backend;
  backend.PushEvents(played);
  std::size_t read = 0;
  try {
    for (;;) {
      pc::ReadKey(machine);
      ++read;
      Require(read <= keys, "the backend gave more keys than the script holds");
    }
  } catch (const pc::ScriptExhausted&) {
  }
  Require(read == keys, "the backend gave fewer keys than the script holds");
}

void EnterScratchDirectory(bool allDataFiles) {
  std::string pattern = (std::filesystem::temp_directory_path() / "popfuzz-XXXXXX").string();
  Require(mkdtemp(pattern.data()) != nullptr, "no scratch directory");
  const std::filesystem::path assets = POP_ASSETS_DIR;
  std::vector<const char*> names = {"mlt100.f", "mlt100.m"};
  if (allDataFiles) {
    names.push_back("codonufr.dat");
    names.push_back("poponu90.dat");
  }
  for (const char* name : names) {
    std::filesystem::copy_file(assets / name, std::filesystem::path(pattern) / name);
  }
  std::filesystem::current_path(pattern);
}

}  // namespace popfuzz
