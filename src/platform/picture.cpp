// The one place where console cells and the framebuffer become RGB pixels,
// and the PNG files made of them.

#include <png.h>

#include <array>
#include <filesystem>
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

bool WritePng(const Picture& picture, const std::string& path) {
  if (picture.Width <= 0 || picture.Height <= 0 ||
      picture.Rgb.size() !=
          static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height)) {
    return false;
  }
  std::vector<png_byte> bytes(picture.Rgb.size() * 3);
  for (std::size_t i = 0; i < picture.Rgb.size(); ++i) {
    bytes[3 * i] = static_cast<png_byte>(picture.Rgb[i] >> 16);
    bytes[3 * i + 1] = static_cast<png_byte>(picture.Rgb[i] >> 8);
    bytes[3 * i + 2] = static_cast<png_byte>(picture.Rgb[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width);
  image.height = static_cast<png_uint_32>(picture.Height);
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

bool ReadPng(const std::string& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  picture.Width = static_cast<int>(image.width);
  picture.Height = static_cast<int>(image.height);
  picture.Rgb.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < picture.Rgb.size(); ++i) {
    picture.Rgb[i] = (std::uint32_t{bytes[3 * i]} << 16) | (std::uint32_t{bytes[3 * i + 1]} << 8) |
                     std::uint32_t{bytes[3 * i + 2]};
  }
  png_image_free(&image);
  return true;
}

std::string WriteScreenCopy(const Machine& machine, const std::string& directory) {
  namespace fs = std::filesystem;
  for (int number = 1; number < 10000; ++number) {
    const std::string name =
        "ecran" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".png";
    std::error_code error;
    const fs::path path = fs::path(directory) / name;
    if (fs::exists(path, error) || error) {
      if (error) return {};
      continue;
    }
    return WritePng(RenderScreen(machine), path.string()) ? name : std::string();
  }
  return {};
}

}  // namespace pc
