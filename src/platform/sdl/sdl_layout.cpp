#include "platform/sdl/sdl_layout.h"

#include <algorithm>

namespace pc::sdl {

Area PictureArea(int windowWidth, int windowHeight, int pictureWidth) {
  Area area;
  if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0) return area;
  // One step of the 4:3 area: the picture's width and three quarters of it.
  const int stepWidth = pictureWidth;
  const int stepHeight = pictureWidth * 3 / 4;
  const int steps = std::min(windowWidth / stepWidth, windowHeight / stepHeight);
  if (steps >= 1) {
    area.Width = steps * stepWidth;
    area.Height = steps * stepHeight;
  } else if (windowWidth * 3 <= windowHeight * 4) {
    area.Width = windowWidth;
    area.Height = windowWidth * 3 / 4;
  } else {
    area.Height = windowHeight;
    area.Width = windowHeight * 4 / 3;
  }
  area.Width = std::max(area.Width, 1);
  area.Height = std::max(area.Height, 1);
  area.X = (windowWidth - area.Width) / 2;
  area.Y = (windowHeight - area.Height) / 2;
  return area;
}

Enlargement PictureEnlargement(const Area& area, int pictureWidth, int pictureHeight) {
  Enlargement result;
  if (pictureWidth <= 0 || pictureHeight <= 0) return result;
  result.ScaleX = std::max(1, (area.Width + pictureWidth - 1) / pictureWidth);
  result.ScaleY = std::max(1, (area.Height + pictureHeight - 1) / pictureHeight);
  result.Exact =
      result.ScaleX * pictureWidth == area.Width && result.ScaleY * pictureHeight == area.Height;
  return result;
}

}  // namespace pc::sdl
