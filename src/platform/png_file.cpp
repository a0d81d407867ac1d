// Pictures as PNG files, for the native builds (the browser page makes its
// own from the canvas).

#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_names.h"
#include "platform/machine.h"

namespace pc {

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
    const std::string name = pop::files::ScreenCopyName(number);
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
