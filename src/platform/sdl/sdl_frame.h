#pragma once
// The picture the window shows at one moment, composed from the machine as
// palette indices: the text console drawn with its 8 x 16 font (640 x 400),
// with the blinking cursor when it is in its lit phase, or the graphics
// framebuffer as it is. Composing is plain computation on the machine's
// screen; scaling it into the window is sdl_layout's.

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace pc::sdl {

struct Frame {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;          // palette indices, Width x Height, row-major
  std::array<std::uint32_t, 256> Palette{};  // 0xRRGGBB of every index
  friend bool operator==(const Frame&, const Frame&) = default;
};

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
