// The window's picture: the composed screen and the cursor's blinking.

#include "platform/sdl/sdl_frame.h"

namespace pc::sdl {

bool CursorLit(std::chrono::milliseconds sinceOpen) {
  return (sinceOpen / kBlinkPhase) % 2 == 0;
}

std::chrono::milliseconds UntilBlink(std::chrono::milliseconds sinceOpen) {
  return kBlinkPhase - sinceOpen % kBlinkPhase;
}

bool CursorDrawn(const Machine& machine, bool lit) {
  return lit && !InGraphics(machine) && CursorShown(machine);
}

void ComposeFrame(const Machine& machine, bool lit, Frame& frame) {
  ComposeScreen(machine, frame, CursorDrawn(machine, lit));
}

}  // namespace pc::sdl
