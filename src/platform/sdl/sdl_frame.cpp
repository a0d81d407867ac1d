#include "platform/sdl/sdl_frame.h"

#include <algorithm>
#include <cstring>

#include "platform/font.h"

namespace pc::sdl {
namespace {

// The eight pixels of a glyph row: 0xFF where the bit is set, leftmost pixel
// first in memory.
struct RowMasks {
  std::array<std::uint64_t, 256> Mask{};
  RowMasks() {
    for (int bits = 0; bits < 256; ++bits) {
      std::uint8_t bytes[8];
      for (int dx = 0; dx < 8; ++dx) bytes[dx] = (bits & (0x80 >> dx)) ? 0xFF : 0x00;
      std::memcpy(&Mask[static_cast<std::size_t>(bits)], bytes, 8);
    }
  }
};

constexpr std::uint64_t Repeated(std::uint8_t value) {
  return 0x0101010101010101ull * value;
}

void ComposeConsole(const Machine& machine, Frame& frame) {
  static const RowMasks masks;
  frame.Width = kTextColumns * 8;
  frame.Height = kTextRows * 16;
  frame.Pixels.resize(static_cast<std::size_t>(frame.Width) *
                      static_cast<std::size_t>(frame.Height));
  for (int i = 0; i < 256; ++i) frame.Palette[static_cast<std::size_t>(i)] = TextPaletteRgb(i);
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const Cell& cell = machine.Text.At(column, row);
      const std::uint64_t ink = Repeated(cell.Attr & 15);
      const std::uint64_t paper = Repeated((cell.Attr >> 4) & 7);
      const std::uint8_t* glyph = Glyph8x16(cell.Char);
      std::uint8_t* out =
          frame.Pixels.data() +
          static_cast<std::size_t>((row - 1) * 16) * static_cast<std::size_t>(frame.Width) +
          static_cast<std::size_t>((column - 1) * 8);
      for (int dy = 0; dy < 16; ++dy, out += frame.Width) {
        const std::uint64_t mask = masks.Mask[cell.Char == 0 ? 0 : glyph[dy]];
        const std::uint64_t pixels = (ink & mask) | (paper & ~mask);
        std::memcpy(out, &pixels, 8);
      }
    }
  }
}

// The scan lines of the cursor's shape in the cell's foreground colour.
void ComposeCursor(const Machine& machine, Frame& frame) {
  const CursorBox box = TextCursorBox(machine);
  if (!box.Shown || box.X + box.Width > frame.Width || box.Y + box.Height > frame.Height) return;
  const Console& text = machine.Text;
  const auto colour =
      static_cast<std::uint8_t>(text.At(text.CursorColumn, text.CursorRow).Attr & 15);
  for (int y = box.Y; y < box.Y + box.Height; ++y) {
    std::uint8_t* row = frame.Pixels.data() + static_cast<std::size_t>(y) * frame.Width;
    std::fill(row + box.X, row + box.X + box.Width, colour);
  }
}

}  // namespace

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
  const Graphics& g = machine.Screen;
  if (g.Mode == GraphicsMode::Text) {
    ComposeConsole(machine, frame);
    if (CursorDrawn(machine, lit)) ComposeCursor(machine, frame);
    return;
  }
  frame.Width = g.Width;
  frame.Height = g.Height;
  frame.Pixels.assign(g.Pixels.begin(), g.Pixels.end());
  const bool cga = g.Mode == GraphicsMode::Cga320x200;
  for (int i = 0; i < 256; ++i) {
    frame.Palette[static_cast<std::size_t>(i)] = cga ? CgaPaletteRgb(i) : TextPaletteRgb(i);
  }
}

}  // namespace pc::sdl
