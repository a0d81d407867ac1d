// The one place where the screen becomes a picture, and the palettes.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/cp437.h"
#include "platform/font.h"
#include "platform/frame.h"
#include "platform/glyph_paint.h"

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

void ComposeScreen(const Machine& machine, Frame& frame, bool cursor) {
  const Graphics& g = machine.Screen;
  if (g.Mode != GraphicsMode::Text) {
    frame.Width = g.Width;
    frame.Height = g.Height;
    frame.Pixels.assign(g.Pixels.begin(), g.Pixels.end());
    const bool cga = g.Mode == GraphicsMode::Cga320x200;
    for (int i = 0; i < 256; ++i) {
      frame.Palette[static_cast<std::size_t>(i)] = cga ? CgaPaletteRgb(i) : TextPaletteRgb(i);
    }
    const CellOverlay& o = g.Overlay;
    if (!o.Shown) return;
    const PixelPlane plane{frame.Pixels.data(), frame.Width, frame.Height};
    for (int i = 0; i < o.Count; ++i) {
      const Cell& source = machine.Text.At(o.SourceColumn + i, o.Row);
      PaintGlyphCell(plane, (o.TargetColumn + i - 1) * g.CellWidth, (o.Row - 1) * g.CellHeight,
                     CellGlyph(source.Char, g.CellHeight), g.CellHeight, o.Ink);
    }
    return;
  }
  frame.Width = kTextColumns * 8;
  frame.Height = kTextRows * 16;
  frame.Pixels.resize(static_cast<std::size_t>(frame.Width) *
                      static_cast<std::size_t>(frame.Height));
  for (int i = 0; i < 256; ++i) frame.Palette[static_cast<std::size_t>(i)] = TextPaletteRgb(i);
  const PixelPlane plane{frame.Pixels.data(), frame.Width, frame.Height};
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const Cell& cell = machine.Text.At(column, row);
      PaintGlyphCell(plane, (column - 1) * 8, (row - 1) * 16, CellGlyph(cell.Char, 16), 16,
                     static_cast<std::uint8_t>(cell.Attr & 15),
                     static_cast<std::uint8_t>((cell.Attr >> 4) & 7));
    }
  }
  const CursorBox box = TextCursorBox(machine);
  if (!cursor || !box.Shown) return;
  for (int y = box.Y; y < box.Y + box.Height; ++y) {
    std::uint8_t* line = frame.Pixels.data() + static_cast<std::size_t>(y) * frame.Width;
    std::fill(line + box.X, line + box.X + box.Width, box.Ink);
  }
}

Picture PictureOf(const Frame& frame) {
  Picture picture;
  picture.Width = frame.Width;
  picture.Height = frame.Height;
  picture.Rgb.resize(frame.Pixels.size());
  for (std::size_t i = 0; i < frame.Pixels.size(); ++i) {
    picture.Rgb[i] = frame.Palette[frame.Pixels[i]];
  }
  return picture;
}

std::vector<std::uint8_t> BytesOfColours(const std::vector<std::uint32_t>& rgb,
                                         ColourBytes layout) {
  const std::size_t size = layout == ColourBytes::Rgba ? 4 : 3;
  std::vector<std::uint8_t> bytes(rgb.size() * size);
  std::uint8_t* out = bytes.data();
  for (const std::uint32_t colour : rgb) {
    out[0] = static_cast<std::uint8_t>(colour >> 16);
    out[1] = static_cast<std::uint8_t>(colour >> 8);
    out[2] = static_cast<std::uint8_t>(colour);
    if (size == 4) out[3] = 255;
    out += size;
  }
  return bytes;
}

Picture RenderScreen(const Machine& machine) {
  Frame frame;
  ComposeScreen(machine, frame);
  return PictureOf(frame);
}

bool NeedsPresent(const Presented& presented, const Machine& machine, bool cursor) {
  return !presented.Valid || machine.Changes != presented.Changes || cursor != presented.Cursor;
}

void NotePresented(Presented& presented, const Machine& machine, bool cursor, double nowMs) {
  presented = Presented{true, machine.Changes, cursor, nowMs};
}

void ForgetPresented(Presented& presented) {
  presented.Valid = false;
}

bool PresentedWithin(const Presented& presented, double nowMs, double intervalMs) {
  return presented.Valid && nowMs - presented.AtMs < intervalMs;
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
  box.Ink = static_cast<std::uint8_t>(text.At(text.CursorColumn, text.CursorRow).Attr & 15);
  box.Rgb = TextPaletteRgb(box.Ink);
  return box;
}

void PictureSize(const Machine& machine, int& width, int& height) {
  if (InGraphics(machine)) {
    width = machine.Screen.Width;
    height = machine.Screen.Height;
  } else {
    width = kTextColumns * 8;
    height = kTextRows * 16;
  }
}

bool CellAtPicturePixel(const Machine& machine, int x, int y, int& column, int& row) {
  int width = 0, height = 0;
  PictureSize(machine, width, height);
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  const int cellWidth = InGraphics(machine) ? machine.Screen.CellWidth : 8;
  const int cellHeight = InGraphics(machine) ? machine.Screen.CellHeight : 16;
  column = x / cellWidth + 1;
  row = y / cellHeight + 1;
  return column <= kTextColumns && row <= kTextRows;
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

bool PicturePixelOfCells(const Machine& machine, int column, int row, int width, int& x, int& y) {
  int pictureWidth = 0, pictureHeight = 0;
  PictureSize(machine, pictureWidth, pictureHeight);
  const int cellWidth = InGraphics(machine) ? machine.Screen.CellWidth : 8;
  const int cellHeight = InGraphics(machine) ? machine.Screen.CellHeight : 16;
  if (column < 1 || row < 1 || column > kTextColumns || row > kTextRows || width < 1) return false;
  const int left = (column - 1) * cellWidth, top = (row - 1) * cellHeight;
  if (left >= pictureWidth || top >= pictureHeight) return false;
  const int right = std::min((column - 1 + width) * cellWidth, pictureWidth);
  // The middle of the run's pixels, rounded down: inside its cells.
  x = left + (right - left) / 2;
  y = top + cellHeight / 2;
  return true;
}

bool PicturePixelOfCell(const Machine& machine, int column, int row, int& x, int& y) {
  return PicturePixelOfCells(machine, column, row, 1, x, y);
}

namespace {

// `utf8` as a JSON string, quotes included.
std::string JsonString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 15];
    } else {
      json += c;
    }
  }
  return json + '"';
}

}  // namespace

std::string PointerTargetsJson(const Machine& machine) {
  std::string json = "[";
  for (const PointerTarget& target : machine.PointerTargets) {
    int x = 0, y = 0;
    if (!PicturePixelOfCells(machine, target.Column, target.Row, target.Width, x, y)) continue;
    std::string_view label = target.LabelCp437;
    const auto blank = [](char c) { return c == ' ' || c == '\0'; };
    while (!label.empty() && blank(label.front())) label.remove_prefix(1);
    while (!label.empty() && blank(label.back())) label.remove_suffix(1);
    if (json.size() > 1) json += ',';
    json += "{\"label\":" + JsonString(pop::Utf8FromCp437(label)) + ",\"x\":" + std::to_string(x) +
            ",\"y\":" + std::to_string(y);
    const Console& t = machine.Text;
    if (t.CursorRow == target.Row && t.CursorColumn >= target.Column &&
        t.CursorColumn < target.Column + target.Width) {
      json += ",\"selected\":true";
    }
    json += "}";
  }
  return json + "]";
}

}  // namespace pc
