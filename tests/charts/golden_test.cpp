// The whole pyramid of a real country at the start of a run, with the initial
// pyramid laid over it in the exchanged colours, against reference pictures.

#include "support/golden.h"

#include <gtest/gtest.h>

#include <string>

#include "chart_screen.h"
#include "charts/pyramid.h"
#include "data/country_data.h"
#include "engine/projection.h"
#include "main/profile.h"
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
    pop::LoadCountryData(file, c.CountryCode, data);
    pop::StartProjection(data, state, {});
    const double chartScale =
        pop::ChartScaleOf(pop::ProfileOf(c.Which).Pyramid, data.Population, state.InitialTotal);

    charttest::ChartScreen screen(c.Which);
    ASSERT_TRUE(screen.Started);
    for (int g = 1; g <= 18; ++g)
      pop::DrawAgeGroupBars(screen.Machine, pop::ProfileOf(c.Which).Pyramid,
                            {.Male = state.Current.Male,
                             .Female = state.Current.Female,
                             .ChartScale = chartScale,
                             .Total = state.Total,
                             .InitialTotal = state.InitialTotal,
                             .PyramidType = pop::PyramidScale::Proportional,
                             .MiddleColour = c.Middle,
                             .OtherColour = 14,
                             .EraseColour = 0},
                            g);
    pop::DrawInitialOutline(screen.Machine, pop::ProfileOf(c.Which).Pyramid,
                            {.Female = state.Initial.Female,
                             .Male = state.Initial.Male,
                             .ChartScale = chartScale,
                             .InitialTotal = state.InitialTotal,
                             .OuterColour = c.Middle,
                             .InnerColour = 14});
    EXPECT_TRUE(poptest::MatchesGolden(pc::RenderScreen(screen.Machine), c.Golden));
  }
}

}  // namespace
