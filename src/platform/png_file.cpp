// Pictures as PNG files, for the native builds (the browser page makes its
// own from the canvas).

#include "platform/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_names.h"
#include "platform/frame.h"

namespace pc {

namespace {

// Whether the pixels fill the picture's size.
bool Whole(const Picture& picture) {
  return picture.Width > 0 && picture.Height > 0 &&
         picture.Rgb.size() ==
             static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height);
}

// Writes the picture as PNG to `file` (left open); false on failure.
bool WritePngTo(const Picture& picture, std::FILE* file) {
  if (!Whole(picture)) return false;
  const std::vector<png_byte> bytes = BytesOfColours(picture.Rgb, ColourBytes::Rgb);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width);
  image.height = static_cast<png_uint_32>(picture.Height);
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_stdio(&image, file, 0, bytes.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

// Opens `path` as a new file: never one that exists, nor the file a link of
// that name leads to. Null (errno set) when it cannot.
std::FILE* CreateNew(const std::string& path) {
  const int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (handle < 0) return nullptr;
  std::FILE* file = fdopen(handle, "wb");
  if (file == nullptr) {
    const int saved = errno;
    close(handle);
    unlink(path.c_str());
    errno = saved;
  }
  return file;
}

// Writes the picture into the new file and closes it; a file not written
// whole is removed.
bool WriteNewPng(const Picture& picture, std::FILE* file, const std::string& path) {
  const bool wrote = WritePngTo(picture, file);
  const bool closed = std::fclose(file) == 0;
  if (wrote && closed) return true;
  unlink(path.c_str());
  return false;
}

}  // namespace

bool WritePng(const Picture& picture, const std::string& path) {
  if (!Whole(picture)) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  return WriteNewPng(picture, file, path);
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

ScreenCopyNames WriteScreenCopies(const Machine& machine, const std::string& directory,
                                  const Picture* wide) {
  const std::filesystem::path folder(directory.empty() ? "." : directory);
  for (int number = 1; number < 10000; ++number) {
    const std::string name = pop::files::ScreenCopyName(number);
    const std::string wideName = name.substr(0, name.size() - 4) + "-4x3.png";  // without ".png"
    const std::string path = (folder / name).string();
    const std::string widePath = (folder / wideName).string();
    // A number is free when neither name of its pair is taken (by a file,
    // a folder or a link, even one that leads nowhere).
    struct stat info {};
    if (lstat(widePath.c_str(), &info) == 0) continue;
    std::FILE* file = CreateNew(path);
    if (file == nullptr) {
      if (errno == EEXIST) continue;
      return {};
    }
    std::FILE* wideFile = nullptr;
    if (wide != nullptr) {
      wideFile = CreateNew(widePath);
      if (wideFile == nullptr) {
        const int saved = errno;
        std::fclose(file);
        unlink(path.c_str());
        if (saved == EEXIST) continue;
        return {};
      }
    }
    if (!WriteNewPng(RenderScreen(machine), file, path)) {
      if (wideFile != nullptr) {
        std::fclose(wideFile);
        unlink(widePath.c_str());
      }
      return {};
    }
    ScreenCopyNames names{name, ""};
    if (wideFile != nullptr && WriteNewPng(*wide, wideFile, widePath)) names.Wide = wideName;
    return names;
  }
  return {};
}

std::string WriteScreenCopy(const Machine& machine, const std::string& directory) {
  return WriteScreenCopies(machine, directory, nullptr).Screen;
}

}  // namespace pc
