// The one place where console cells and the framebuffer become RGB pixels.

#include <algorithm>
#include <array>
#include <string>

#include "common/cp437.h"
#include "platform/font.h"
#include "platform/machine.h"

namespace pc {
namespace {

constexpr std::array<std::uint32_t, 16> kTextPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

constexpr std::array<std::uint32_t, 4> kCgaPalette = {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};

}  // namespace

std::uint32_t TextPaletteRgb(int colour) {
  return kTextPalette[static_cast<std::size_t>(colour & 15)];
}
std::uint32_t CgaPaletteRgb(int index) {
  return kCgaPalette[static_cast<std::size_t>(index & 3)];
}

Picture RenderScreen(const Machine& machine) {
  Picture picture;
  const Graphics& g = machine.Screen;
  if (g.Mode != GraphicsMode::Text) {
    picture.Width = g.Width;
    picture.Height = g.Height;
    picture.Rgb.resize(g.Pixels.size());
    const bool cga = g.Mode == GraphicsMode::Cga320x200;
    for (std::size_t i = 0; i < g.Pixels.size(); ++i) {
      picture.Rgb[i] = cga ? CgaPaletteRgb(g.Pixels[i]) : TextPaletteRgb(g.Pixels[i]);
    }
    return picture;
  }
  picture.Width = kTextColumns * 8;
  picture.Height = kTextRows * 16;
  picture.Rgb.assign(
      static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height), 0);
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const Cell& cell = machine.Text.At(column, row);
      const std::uint32_t ink = TextPaletteRgb(cell.Attr & 15);
      const std::uint32_t paper = TextPaletteRgb((cell.Attr >> 4) & 7);
      const std::uint8_t* glyph = Glyph8x16(cell.Char);
      for (int dy = 0; dy < 16; ++dy) {
        const std::uint8_t bits = cell.Char == 0 ? 0 : glyph[dy];
        std::uint32_t* out = &picture.Rgb[static_cast<std::size_t>((row - 1) * 16 + dy) *
                                              static_cast<std::size_t>(picture.Width) +
                                          static_cast<std::size_t>((column - 1) * 8)];
        for (int dx = 0; dx < 8; ++dx) out[dx] = (bits & (0x80 >> dx)) ? ink : paper;
      }
    }
  }
  return picture;
}

CursorBox TextCursorBox(const Machine& machine) {
  CursorBox box;
  const Console& text = machine.Text;
  if (InGraphics(machine) || !CursorShown(machine) || text.CursorColumn < 1 ||
      text.CursorColumn > kTextColumns || text.CursorRow < 1 || text.CursorRow > kTextRows) {
    return box;
  }
  constexpr int kCellWidth = 8, kCellHeight = 16;
  int first = text.CursorStartLine & 31;
  int last = text.CursorEndLine & 31;
  if (first > last || first >= kCellHeight) {
    first = kCellHeight - 2;
    last = kCellHeight - 1;
  }
  last = std::min(last, kCellHeight - 1);
  box.Shown = true;
  box.X = (text.CursorColumn - 1) * kCellWidth;
  box.Y = (text.CursorRow - 1) * kCellHeight + first;
  box.Width = kCellWidth;
  box.Height = last - first + 1;
  box.Rgb = TextPaletteRgb(text.At(text.CursorColumn, text.CursorRow).Attr & 15);
  return box;
}

std::string ScreenText(const Machine& machine) {
  std::string text;
  for (int row = 1; row <= kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= kTextColumns; ++column) {
      line.push_back(static_cast<char>(machine.Text.At(column, row).Char));
    }
    text += pop::Utf8FromCp437(line);
    text += '\n';
  }
  return text;
}

}  // namespace pc
