#pragma once
// The picture the window shows at one moment: the screen as the composer
// gives it (frame.h), with the blinking cursor when it is in its lit phase.
// Scaling it into the window is sdl_layout's.

#include <chrono>

#include "platform/frame.h"
#include "platform/machine.h"

namespace pc::sdl {

// The text cursor blinks with the PC's rhythm: lit for 267 ms, dark for as
// long, from the moment the window opened.
constexpr std::chrono::milliseconds kBlinkPhase{267};
bool CursorLit(std::chrono::milliseconds sinceOpen);
// The time from `sinceOpen` to the next change of phase (1 to 267 ms).
std::chrono::milliseconds UntilBlink(std::chrono::milliseconds sinceOpen);

// Whether the cursor shows in the frame: lit, in text mode, not hidden.
bool CursorDrawn(const Machine& machine, bool lit);

// Composes the picture shown now into `frame`, reusing its storage; the
// cursor is drawn when `lit` and CursorDrawn says so.
void ComposeFrame(const Machine& machine, bool lit, Frame& frame);

}  // namespace pc::sdl
