#pragma once
// Where the PC's picture goes in the window. The picture always fills a 4:3
// area, as on the PC's monitor: 640 x 480 fills it with square pixels, while
// 640 x 400 and 320 x 200 have taller pixels. The area grows by whole factors
// of the picture's width (k x 640 or k x 320, sharp pixels) while the window
// allows it, and is centred with black bars around it; a window smaller than
// one such step gets the largest 4:3 area that fits.

#include <cstdint>

namespace pc::sdl {

struct Area {
  int X = 0, Y = 0, Width = 0, Height = 0;
  friend bool operator==(const Area&, const Area&) = default;
};

// The 4:3 area for a picture `pictureWidth` pixels wide in a window of the
// given drawable size.
Area PictureArea(int windowWidth, int windowHeight, int pictureWidth);

// Scales a picture (0xRRGGBB pixels, row-major) to width x height pixels at
// `out`, `outPitch` pixels from one row to the next. A window pixel that lies
// inside one picture pixel, or three quarters of it, takes its colour
// unchanged, so that whole factors give sharp pixels; one shared more evenly
// by two picture pixels (the taller rows of 640 x 400 in a 4:3 area) takes
// their colours mixed by how much of each it covers.
// Only the window rows that show something of the picture rows from
// `firstRow` to `endRow` - 1 are drawn; returns the first window row drawn and
// the one after the last (equal when none).
struct RowSpan {
  int First = 0, End = 0;
};
RowSpan ScalePicture(const std::uint32_t* picture, int pictureWidth, int pictureHeight,
                     std::uint32_t* out, int width, int height, int outPitch, int firstRow = 0,
                     int endRow = 1 << 30);

}  // namespace pc::sdl
