#pragma once
// Where the PC's picture goes in the window. The picture always fills a 4:3
// area, as on the PC's monitor: 640 x 480 fills it with square pixels, while
// 640 x 400 and 320 x 200 have taller pixels. The area grows by whole factors
// of the picture's width (k x 640 or k x 320, sharp pixels) while the window
// allows it, and is centred with black bars around it; a window smaller than
// one such step gets the largest 4:3 area that fits.

namespace pc::sdl {

struct Area {
  int X = 0, Y = 0, Width = 0, Height = 0;
  friend bool operator==(const Area&, const Area&) = default;
};

// The 4:3 area for a picture `pictureWidth` pixels wide in a window of the
// given drawable size.
Area PictureArea(int windowWidth, int windowHeight, int pictureWidth);

// The whole-number enlargement of the picture from which the area is drawn:
// each picture pixel becomes ScaleX x ScaleY pixels, at least as many as the
// area needs on each axis, so that only a final smoothing reduction (none
// when the factors match the area exactly) remains.
struct Enlargement {
  int ScaleX = 1, ScaleY = 1;
  bool Exact = true;  // the enlarged picture is the area's size
};
Enlargement PictureEnlargement(const Area& area, int pictureWidth, int pictureHeight);

}  // namespace pc::sdl
