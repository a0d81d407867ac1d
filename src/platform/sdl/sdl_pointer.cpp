#include "platform/sdl/sdl_pointer.h"

#include <SDL.h>

#include <cmath>

namespace pc::sdl {

bool CellAtWindowPixel(const Machine& machine, const Area& area, int x, int y, int& column,
                       int& row) {
  if (area.Width <= 0 || area.Height <= 0 || x < area.X || y < area.Y || x >= area.X + area.Width ||
      y >= area.Y + area.Height) {
    return false;
  }
  int width = 0, height = 0;
  PictureSize(machine, width, height);
  const long long px = static_cast<long long>(x - area.X) * width / area.Width;
  const long long py = static_cast<long long>(y - area.Y) * height / area.Height;
  return CellAtPicturePixel(machine, static_cast<int>(px), static_cast<int>(py), column, row);
}

bool PointerFromEvent(const Machine& machine, const SDL_Event& event, const Area& area,
                      double pointsToPixels, PointerEvent& pointer) {
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (event.button.button != SDL_BUTTON_LEFT) return false;
    const int x = static_cast<int>(std::floor(event.button.x * pointsToPixels));
    const int y = static_cast<int>(std::floor(event.button.y * pointsToPixels));
    pointer = PointerEvent{};
    return CellAtWindowPixel(machine, area, x, y, pointer.Column, pointer.Row);
  }
  if (event.type == SDL_MOUSEWHEEL) {
    int notches = event.wheel.y;  // positive: away from the user
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches == 0) return false;
    pointer = PointerEvent{};
    pointer.Type = PointerEvent::Kind::Wheel;
    pointer.Steps = -notches;
    return true;
  }
  return false;
}

}  // namespace pc::sdl
