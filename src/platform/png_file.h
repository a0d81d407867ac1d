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
// Writes the current screen as ecranNN.png in `directory`, NN the next free
// number from 01; returns the file name written, empty on failure. (What the
// desktop and headless backends do for SaveScreenCopy.)
std::string WriteScreenCopy(const Machine& machine, const std::string& directory);

}  // namespace pc
