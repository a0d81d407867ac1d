#include <cmath>

#include "common/program.h"
#include "data/country_data.h"
#include "engine/projection.h"
#include "engine/scenario.h"
#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"

namespace popfuzz {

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
    Require(
        state.Current.Female == state.Initial.Female && state.Current.Male == state.Initial.Male,
        "current and initial pyramids differ after loading");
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

}  // namespace popfuzz
