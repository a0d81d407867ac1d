// The whole pyramid of a real country at the start of a run, with the initial
// pyramid laid over it in the exchanged colours, against reference pictures.

#include "support/golden.h"

#include <gtest/gtest.h>

#include <string>

#include "chart_screen.h"
#include "charts/pyramid.h"
#include "data/country_data.h"
#include "engine/population.h"
#include "support/run_dir.h"

namespace {

using pop::Program;

struct Case {
  Program Which;
  int CountryCode;
  std::uint8_t Middle;
  const char* Golden;
};

TEST(PyramidPicture, FullPyramidWithTheInitialOutlineOverIt) {
  const Case cases[] = {
      {Program::Popgraph, 152, 9, "charts/golden/popgraph_france"},  // an old population
      {Program::Popprint, 9, 1, "charts/golden/popprint_kenya"},     // a young one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Golden);
    poptest::ScopedRunDir run;
    pop::PopulationFile file;
    pop::CountryData data;
    pop::PopulationState state;
    pop::LoadCountryData(c.Which, file, c.CountryCode, data, state);

    charttest::ChartScreen screen(c.Which);
    ASSERT_TRUE(screen.Started);
    for (int g = 1; g <= 18; ++g)
      pop::DrawAgeGroupBars(screen.Machine, c.Which, g, 0, c.Middle, 14, state.ChartScale,
                            state.Total, state.InitialTotal, state.Current.Male,
                            state.Current.Female, 'P');
    pop::DrawInitialOutline(screen.Machine, c.Which, state.Initial.Female, state.Initial.Male,
                            state.ChartScale, state.InitialTotal, c.Middle, 14);
    EXPECT_TRUE(poptest::MatchesGolden(pc::RenderScreen(screen.Machine), c.Golden));
  }
}

}  // namespace
