// Where the picture goes in the window, and how it is scaled there.

#include "platform/sdl/sdl_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using pc::sdl::Area;

TEST(SdlLayout, PictureAreaIsTheLargestFourThirdsCentred) {
  const struct {
    const char* Name;
    int WindowWidth, WindowHeight;
    Area Expected;
  } cases[] = {
      {"exact window", 640, 480, {0, 0, 640, 480}},
      {"twice", 1280, 960, {0, 0, 1280, 960}},
      {"full HD screen: 2.25 times", 1920, 1080, {240, 0, 1440, 1080}},
      {"laptop screen: 1.6 times", 1366, 768, {171, 0, 1024, 768}},
      {"tall window", 700, 1000, {0, 237, 700, 525}},
      {"a little more than twice", 1300, 1000, {0, 12, 1300, 975}},
      {"smaller than 640 x 480, wide", 600, 300, {100, 0, 400, 300}},
      {"smaller than 640 x 480, tall", 400, 500, {0, 100, 400, 300}},
      {"sizes not divisible by 4 and 3", 1023, 767, {1, 1, 1020, 765}},
      {"too small for any picture", 3, 2, {1, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pc::sdl::PictureArea(c.WindowWidth, c.WindowHeight), c.Expected) << c.Name;
  }
}

// Scales a picture of the given colours (one palette index per pixel) to
// width x height; rows the scaling does not draw keep 0xDEADBE.
std::vector<std::uint32_t> Scale(const std::vector<std::uint32_t>& colours, int pictureWidth,
                                 int width, int height, int firstRow = 0, int endRow = 1 << 30) {
  pc::Frame frame;
  frame.Width = pictureWidth;
  frame.Height = static_cast<int>(colours.size()) / pictureWidth;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    frame.Pixels.push_back(static_cast<std::uint8_t>(i));
    frame.Palette[i] = colours[i];
  }
  pc::sdl::Scaler scaler;
  pc::sdl::Prepare(scaler, frame.Width, frame.Height, width, height);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width * height), 0xDEADBEu);
  pc::sdl::DrawRows(scaler, frame, out.data(), width, 0, firstRow, endRow);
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

TEST(SdlLayout, PixelsThatStraddleTwoPictureOnesMixThem) {
  // Two rows shown on three: the middle one covers half of each.
  EXPECT_EQ(Scale({0xFF0000, 0x0000FF}, 1, 1, 3),
            (std::vector<std::uint32_t>{0xFF0000, 0x800080, 0x0000FF}));
  // The same across, as a 4:3 area of no whole factor makes it.
  EXPECT_EQ(Scale({0xFF0000, 0x0000FF}, 2, 3, 1),
            (std::vector<std::uint32_t>{0xFF0000, 0x800080, 0x0000FF}));
  // 5 rows on 6 (the 1.2 of text rows): each window row covers 5/6 of a
  // picture row. Row 1 lies 20 % on picture row 0 and 80 % on row 1, so it
  // is row 1; row 2 is 40 % row 1 and 60 % row 2, mixed; row 4 is 80 %
  // row 3.
  const auto tall = Scale({0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000}, 1, 1, 6);
  EXPECT_EQ(tall, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF, 0x666666, 0x676767, 0xFFFFFF,
                                              0x000000}));
  // Mixed both ways: the middle pixel of 2 x 2 on 3 x 3 is the mean of all four.
  const auto both = Scale({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, 2, 3, 3);
  EXPECT_EQ(both[4], 0x808080u);
}

TEST(SdlLayout, OnlyTheWindowRowsShowingTheChangedRowsAreDrawn) {
  // Rows 2 and 3 of five on six window rows: window rows 2 (mixed from rows
  // 1 and 2), 3 and 4 (row 3, 80 %) show them; the others are left alone.
  const auto part = Scale({0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000}, 1, 1, 6, 2, 4);
  EXPECT_EQ(part, (std::vector<std::uint32_t>{0xDEADBE, 0xDEADBE, 0x666666, 0x676767, 0xFFFFFF,
                                              0xDEADBE}));
}

}  // namespace
