// Where the picture goes in the window.

#include "platform/sdl/sdl_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

std::vector<std::uint32_t> Scale(const std::vector<std::uint32_t>& picture, int pictureWidth,
                                 int width, int height) {
  const int pictureHeight = static_cast<int>(picture.size()) / pictureWidth;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width * height), 0xDEADBEu);
  pc::sdl::ScalePicture(picture.data(), pictureWidth, pictureHeight, out.data(), width, height,
                        width);
  return out;
}

TEST(SdlLayout, WholeFactorsCopyEveryPixelUnchanged) {
  const std::vector<std::uint32_t> picture = {0xFF0000, 0x00FF00,  //
                                              0x0000FF, 0xFFFFFF};
  EXPECT_EQ(Scale(picture, 2, 2, 2), picture);
  EXPECT_EQ(Scale(picture, 2, 4, 4),
            (std::vector<std::uint32_t>{0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00,  //
                                        0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00,  //
                                        0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF,  //
                                        0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF}));
  // Three times across, twice down.
  EXPECT_EQ(
      Scale({0x102030, 0x405060}, 2, 6, 2),
      (std::vector<std::uint32_t>{0x102030, 0x102030, 0x102030, 0x405060, 0x405060, 0x405060,
                                  0x102030, 0x102030, 0x102030, 0x405060, 0x405060, 0x405060}));
}

TEST(SdlLayout, RowsThatStraddleTwoPictureRowsMixThem) {
  // Two rows shown on three: the middle one covers half of each.
  EXPECT_EQ(Scale({0xFF0000, 0x0000FF}, 1, 1, 3),
            (std::vector<std::uint32_t>{0xFF0000, 0x800080, 0x0000FF}));
  // 5 rows on 6 (the 1.2 of text rows): each window row covers 5/6 of a
  // picture row. Row 1 lies 20 % on picture row 0 and 80 % on row 1, so it
  // is row 1; row 2 is 40 % row 1 and 60 % row 2, mixed; row 4 is 80 %
  // row 3.
  const auto tall = Scale({0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000}, 1, 1, 6);
  EXPECT_EQ(tall, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF, 0x666666, 0x676767, 0xFFFFFF,
                                              0x000000}));
}

}  // namespace
