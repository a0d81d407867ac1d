#pragma once
// Where the PC's picture goes in the window, and how it is scaled there. The
// picture always fills a 4:3 area, as on the PC's monitor: 640 x 480 fills it
// with square pixels, while 640 x 400 and 320 x 200 have taller pixels. The
// area is the largest 4:3 one the window holds, centred with black bars
// around it.

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_frame.h"

namespace pc::sdl {

struct Area {
  int X = 0, Y = 0, Width = 0, Height = 0;
  friend bool operator==(const Area&, const Area&) = default;
};

// The 4:3 area in a window of the given drawable size (empty in a window
// smaller than 4 x 3).
Area PictureArea(int windowWidth, int windowHeight);

// The largest size of 4k x 3k pixels that fits in width x height, at (0, 0).
Area LargestFourThirds(int width, int height);

// For each window pixel along one axis: the first picture pixel it covers
// and the share of it (out of 256) that falls on that one; the rest falls on
// the next picture pixel.
struct Tap {
  int Index = 0;
  int Weight = 256;
};

// The scaling of a picture to width x height pixels: a window pixel that lies
// inside one picture pixel, or three quarters of it, takes its colour
// unchanged, so that whole factors give sharp pixels; one shared more evenly
// by two picture pixels takes their colours mixed by how much of each it
// covers. The tables are built once for each pair of sizes.
struct Scaler {
  int PictureWidth = 0, PictureHeight = 0, Width = 0, Height = 0;
  int Factor = 0;  // the whole factor across, or 0 when there is none
  std::vector<Tap> Columns, Rows;
  std::vector<std::uint32_t> Scratch[2];  // picture rows scaled across, for mixed rows
};

// Makes the scaler's tables those of these sizes (kept when they already are).
void Prepare(Scaler& scaler, int pictureWidth, int pictureHeight, int width, int height);

struct RowSpan {
  int First = 0, End = 0;
};

// Draws the frame scaled (the scaler prepared for its size) at `out`,
// `outPitch` pixels from one row to the next, each pixel 0xRRGGBB | `alpha`.
// Only the window rows that show something of the picture rows from
// `firstRow` to `endRow` - 1 are drawn; returns the first window row drawn and
// the one after the last (equal when none).
RowSpan DrawRows(Scaler& scaler, const Frame& frame, std::uint32_t* out, int outPitch,
                 std::uint32_t alpha, int firstRow = 0, int endRow = 1 << 30);

}  // namespace pc::sdl
