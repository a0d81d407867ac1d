#include "platform/sdl/sdl_layout.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pc::sdl {
namespace {

// For each window pixel along one axis: the first picture pixel it covers
// and the share of it (out of 256) that falls on that one; the rest falls on
// the next picture pixel. A share of three quarters or more counts as whole.
struct Tap {
  int Index = 0;
  int Weight = 256;
};

std::vector<Tap> Taps(int pictureSize, int size) {
  std::vector<Tap> taps(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    // The window pixel covers [i, i + 1) x pictureSize / size of the picture,
    // counted here in 1/size picture pixels.
    const long long from = static_cast<long long>(i) * pictureSize;
    const long long to = from + pictureSize;
    const int first = static_cast<int>(from / size);
    const int last = static_cast<int>((to - 1) / size);
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.Index = std::min(first, pictureSize - 1);
    if (last != first && first + 1 < pictureSize) {
      tap.Weight =
          static_cast<int>((static_cast<long long>(first + 1) * size - from) * 256 / (to - from));
      // Mostly on one picture pixel: take that one whole, which keeps the
      // edges sharp; only a pixel shared more evenly is mixed.
      if (tap.Weight <= 64) {
        tap.Index = first + 1;
        tap.Weight = 256;
      } else if (tap.Weight >= 192) {
        tap.Weight = 256;
      }
    }
  }
  return taps;
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int weightOfA) {
  const int weightOfB = 256 - weightOfA;
  const auto channel = [&](int shift) {
    const int value = (static_cast<int>((a >> shift) & 0xFF) * weightOfA +
                       static_cast<int>((b >> shift) & 0xFF) * weightOfB + 128) >>
                      8;
    return static_cast<std::uint32_t>(value) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

void ScaleRow(const std::uint32_t* row, const std::vector<Tap>& columns, int factor,
              int pictureWidth, std::uint32_t* out) {
  if (factor > 0) {
    // A whole factor across: each picture pixel repeated.
    for (int i = 0; i < pictureWidth; ++i) {
      const std::uint32_t value = row[i];
      for (int k = 0; k < factor; ++k) *out++ = value;
    }
    return;
  }
  for (std::size_t x = 0; x < columns.size(); ++x) {
    const Tap& tap = columns[x];
    out[x] =
        tap.Weight == 256 ? row[tap.Index] : Mix(row[tap.Index], row[tap.Index + 1], tap.Weight);
  }
}

}  // namespace

Area PictureArea(int windowWidth, int windowHeight, int pictureWidth) {
  Area area;
  if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0) return area;
  // One step of the 4:3 area: the picture's width and three quarters of it.
  const int stepWidth = pictureWidth;
  const int stepHeight = pictureWidth * 3 / 4;
  const int steps = std::min(windowWidth / stepWidth, windowHeight / stepHeight);
  if (steps >= 1) {
    area.Width = steps * stepWidth;
    area.Height = steps * stepHeight;
  } else if (windowWidth * 3 <= windowHeight * 4) {
    area.Width = windowWidth;
    area.Height = windowWidth * 3 / 4;
  } else {
    area.Height = windowHeight;
    area.Width = windowHeight * 4 / 3;
  }
  area.Width = std::max(area.Width, 1);
  area.Height = std::max(area.Height, 1);
  area.X = (windowWidth - area.Width) / 2;
  area.Y = (windowHeight - area.Height) / 2;
  return area;
}

RowSpan ScalePicture(const std::uint32_t* picture, int pictureWidth, int pictureHeight,
                     std::uint32_t* out, int width, int height, int outPitch, int firstRow,
                     int endRow) {
  RowSpan span;
  if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0) return span;
  const std::vector<Tap> columns = Taps(pictureWidth, width);
  const std::vector<Tap> rows = Taps(pictureHeight, height);
  const int factor = width % pictureWidth == 0 ? width / pictureWidth : 0;
  std::vector<std::uint32_t> upper(static_cast<std::size_t>(width));
  std::vector<std::uint32_t> lower(static_cast<std::size_t>(width));
  const auto source = [&](int row) {
    return picture + static_cast<std::size_t>(row) * static_cast<std::size_t>(pictureWidth);
  };
  const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  const auto shows = [&](const Tap& tap) {
    const int last = tap.Weight == 256 ? tap.Index : tap.Index + 1;
    return last >= firstRow && tap.Index < endRow;
  };
  bool previousDrawn = false;
  for (int y = 0; y < height; ++y) {
    std::uint32_t* target = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(outPitch);
    const Tap& tap = rows[static_cast<std::size_t>(y)];
    if (!shows(tap)) {
      previousDrawn = false;
      continue;
    }
    if (span.End == span.First) span.First = y;
    span.End = y + 1;
    const bool sameAsPrevious = previousDrawn &&
                                rows[static_cast<std::size_t>(y - 1)].Weight == 256 &&
                                rows[static_cast<std::size_t>(y - 1)].Index == tap.Index;
    previousDrawn = true;
    if (tap.Weight == 256) {
      if (sameAsPrevious) {
        std::memcpy(target, target - outPitch, rowBytes);  // the same picture row again
      } else {
        ScaleRow(source(tap.Index), columns, factor, pictureWidth, target);
      }
      continue;
    }
    ScaleRow(source(tap.Index), columns, factor, pictureWidth, upper.data());
    ScaleRow(source(tap.Index + 1), columns, factor, pictureWidth, lower.data());
    for (int x = 0; x < width; ++x) {
      target[x] =
          Mix(upper[static_cast<std::size_t>(x)], lower[static_cast<std::size_t>(x)], tap.Weight);
    }
  }
  return span;
}

}  // namespace pc::sdl
