// Where the picture goes in the window.

#include "platform/sdl/sdl_layout.h"

#include <gtest/gtest.h>

namespace {

using pc::sdl::Area;

TEST(SdlLayout, PictureAreaIsFourThirdsByWholeStepsAndCentred) {
  const struct {
    const char* Name;
    int WindowWidth, WindowHeight, PictureWidth;
    Area Expected;
  } cases[] = {
      {"640 wide, exact window", 640, 480, 640, {0, 0, 640, 480}},
      {"640 wide, twice", 1280, 960, 640, {0, 0, 1280, 960}},
      {"640 wide, wide desktop", 1920, 1080, 640, {320, 60, 1280, 960}},
      {"640 wide, tall window", 700, 1000, 640, {30, 260, 640, 480}},
      {"640 wide, between steps", 1900, 1400, 640, {310, 220, 1280, 960}},
      {"320 wide, steps of 320 x 240", 1000, 750, 320, {20, 15, 960, 720}},
      {"320 wide, one step", 320, 240, 320, {0, 0, 320, 240}},
      {"smaller than a step: largest fit, wide", 600, 300, 640, {100, 0, 400, 300}},
      {"smaller than a step: largest fit, tall", 400, 500, 640, {0, 100, 400, 300}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pc::sdl::PictureArea(c.WindowWidth, c.WindowHeight, c.PictureWidth), c.Expected)
        << c.Name;
  }
}

TEST(SdlLayout, EnlargementIsWholeAndCoversTheArea) {
  const struct {
    const char* Name;
    Area Target;
    int PictureWidth, PictureHeight;
    int ScaleX, ScaleY;
    bool Exact;
  } cases[] = {
      {"640 x 480 twice", {0, 0, 1280, 960}, 640, 480, 2, 2, true},
      {"640 x 480 once", {0, 0, 640, 480}, 640, 480, 1, 1, true},
      {"text 640 x 400 in 640 x 480", {0, 0, 640, 480}, 640, 400, 1, 2, false},
      {"text 640 x 400 in 1280 x 960", {0, 0, 1280, 960}, 640, 400, 2, 3, false},
      {"320 x 200 in 960 x 720", {0, 0, 960, 720}, 320, 200, 3, 4, false},
      {"smaller than the picture", {0, 0, 400, 300}, 640, 480, 1, 1, false},
  };
  for (const auto& c : cases) {
    const auto e = pc::sdl::PictureEnlargement(c.Target, c.PictureWidth, c.PictureHeight);
    EXPECT_EQ(e.ScaleX, c.ScaleX) << c.Name;
    EXPECT_EQ(e.ScaleY, c.ScaleY) << c.Name;
    EXPECT_EQ(e.Exact, c.Exact) << c.Name;
  }
}

}  // namespace
