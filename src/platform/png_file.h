#pragma once
// Pictures as PNG files, for the native builds: the screen copies of the
// desktop and headless backends, the headless machine's snapshots and the
// tests' golden pictures.

#include <string>

#include "platform/machine.h"

namespace pc {

// Writes a picture as a PNG file; false on failure.
bool WritePng(const Picture& picture, const std::string& path);
// Reads a PNG file written by WritePng (or any 8-bit RGB/RGBA PNG).
bool ReadPng(const std::string& path, Picture& picture);
// Writes the current screen as ecranNN.png in `directory` (empty: the current
// directory) and, when `wide` is given, that picture as ecranNN-4x3.png beside
// it. NN is the first number from 01 for which neither name is taken; each
// file is created new, never over an existing file nor through a link. (What
// the desktop and headless backends do for SaveScreenCopy.)
struct ScreenCopyNames {
  std::string Screen;  // ecranNN.png, empty when nothing was written
  std::string Wide;    // ecranNN-4x3.png, empty when it was not written
};
ScreenCopyNames WriteScreenCopies(const Machine& machine, const std::string& directory,
                                  const Picture* wide);
// The same without the 4:3 picture; returns the name written, empty on failure.
std::string WriteScreenCopy(const Machine& machine, const std::string& directory);

}  // namespace pc
