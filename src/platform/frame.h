#pragma once
// The picture the screen shows, composed as palette indices: the text console
// drawn with its 8 x 16 font (640 x 400), or the graphics framebuffer as it
// is with the cell overlay over it. Every backend and RenderScreen start from
// this one composer; only the palette turns its indices into colours.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace pc {

struct Frame {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;          // palette indices, Width x Height, row-major
  std::array<std::uint32_t, 256> Palette{};  // 0xRRGGBB of every index
  friend bool operator==(const Frame&, const Frame&) = default;
};

// Composes the picture shown now into `frame`, reusing its storage. With
// `cursor`, the text cursor's box (TextCursorBox) is drawn in it too.
void ComposeScreen(const Machine& machine, Frame& frame, bool cursor = false);

// The frame's pixels as 0xRRGGBB.
Picture PictureOf(const Frame& frame);

}  // namespace pc
