#pragma once
// The mouse in the window: a click or a turn of the wheel as a pointer event
// of the machine, in console cells, through the window's current layout
// (scaling and black bars).

#include "platform/machine.h"
#include "platform/sdl/sdl_layout.h"

union SDL_Event;

namespace pc::sdl {

// The console cell under pixel (x, y) of the window's drawable, where the
// picture fills `area`; false on the bars or past the 80 x 25 cells.
bool CellAtWindowPixel(const Machine& machine, const Area& area, int x, int y, int& column,
                       int& row);

// A left click or a wheel turn as a pointer event; false for any other event
// and for a click off the cells. `pointsToPixels` turns the event's window
// coordinates into drawable pixels (1 but on high-density displays).
bool PointerFromEvent(const Machine& machine, const SDL_Event& event, const Area& area,
                      double pointsToPixels, PointerEvent& pointer);

}  // namespace pc::sdl
