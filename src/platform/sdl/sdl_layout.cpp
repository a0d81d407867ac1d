#include "platform/sdl/sdl_layout.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pc::sdl {
namespace {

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

// Each channel (a x weightOfA + b x (256 - weightOfA) + 128) / 256, red and
// blue together: no sum leaves its 16 bits.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int weightOfA) {
  const auto wa = static_cast<std::uint32_t>(weightOfA);
  const std::uint32_t wb = 256 - wa;
  const std::uint32_t redBlue =
      (((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb + 0x800080u) >> 8) & 0xFF00FFu;
  const std::uint32_t green = (((a & 0xFF00u) * wa + (b & 0xFF00u) * wb + 0x8000u) >> 8) & 0xFF00u;
  return redBlue | green;
}

using Colours = std::array<std::uint32_t, 256>;

// One picture row of indices scaled across into window pixels.
void ScaleRow(const Scaler& scaler, const std::uint8_t* row, const Colours& colours,
              std::uint32_t alpha, std::uint32_t* out) {
  const int width = scaler.PictureWidth;
  switch (scaler.Factor) {
    case 1:
      for (int i = 0; i < width; ++i) out[i] = colours[row[i]];
      return;
    case 2:
      for (int i = 0; i < width; ++i) out[2 * i] = out[2 * i + 1] = colours[row[i]];
      return;
    case 0:
      break;
    default:
      for (int i = 0; i < width; ++i) {
        const std::uint32_t value = colours[row[i]];
        for (int k = 0; k < scaler.Factor; ++k) *out++ = value;
      }
      return;
  }
  for (std::size_t x = 0; x < scaler.Columns.size(); ++x) {
    const Tap& tap = scaler.Columns[x];
    out[x] = tap.Weight == 256
                 ? colours[row[tap.Index]]
                 : Mix(colours[row[tap.Index]], colours[row[tap.Index + 1]], tap.Weight) | alpha;
  }
}

}  // namespace

Area LargestFourThirds(int width, int height) {
  const int unit = std::max(0, std::min(width / 4, height / 3));
  return Area{0, 0, 4 * unit, 3 * unit};
}

Area PictureArea(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return Area{};
  Area area = LargestFourThirds(windowWidth, windowHeight);
  area.X = (windowWidth - area.Width) / 2;
  area.Y = (windowHeight - area.Height) / 2;
  return area;
}

void Prepare(Scaler& scaler, int pictureWidth, int pictureHeight, int width, int height) {
  if (scaler.PictureWidth == pictureWidth && scaler.PictureHeight == pictureHeight &&
      scaler.Width == width && scaler.Height == height) {
    return;
  }
  scaler.PictureWidth = pictureWidth;
  scaler.PictureHeight = pictureHeight;
  scaler.Width = width;
  scaler.Height = height;
  if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0) {
    scaler.Columns.clear();
    scaler.Rows.clear();
    scaler.Factor = 0;
    return;
  }
  scaler.Columns = Taps(pictureWidth, width);
  scaler.Rows = Taps(pictureHeight, height);
  scaler.Factor = width % pictureWidth == 0 ? width / pictureWidth : 0;
  for (auto& scratch : scaler.Scratch) scratch.assign(static_cast<std::size_t>(width), 0);
}

RowSpan DrawRows(Scaler& scaler, const Frame& frame, std::uint32_t* out, int outPitch,
                 std::uint32_t alpha, int firstRow, int endRow) {
  RowSpan span;
  if (frame.Width != scaler.PictureWidth || frame.Height != scaler.PictureHeight ||
      scaler.Rows.empty() ||
      frame.Pixels.size() != static_cast<std::size_t>(frame.Width) * frame.Height) {
    return span;
  }
  Colours colours;
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = frame.Palette[i] | alpha;
  const auto source = [&](int row) {
    return frame.Pixels.data() +
           static_cast<std::size_t>(row) * static_cast<std::size_t>(frame.Width);
  };
  const std::size_t rowBytes = static_cast<std::size_t>(scaler.Width) * sizeof(std::uint32_t);
  const auto shows = [&](const Tap& tap) {
    const int last = tap.Weight == 256 ? tap.Index : tap.Index + 1;
    return last >= firstRow && tap.Index < endRow;
  };
  // Picture rows already scaled across in this call: the window row or the
  // scratch row that holds them.
  struct Scaled {
    int Row = -1;
    const std::uint32_t* Pixels = nullptr;
  } scaled[2];
  // The picture row scaled across, in the scratch row that does not hold
  // `keep`.
  const auto scaledRow = [&](int row, const std::uint32_t* keep) {
    for (const Scaled& s : scaled) {
      if (s.Row == row) return s.Pixels;
    }
    const int slot = scaled[0].Pixels != nullptr && scaled[0].Pixels == keep ? 1 : 0;
    std::uint32_t* target = scaler.Scratch[slot].data();
    ScaleRow(scaler, source(row), colours, alpha, target);
    scaled[slot] = Scaled{row, target};
    return static_cast<const std::uint32_t*>(target);
  };

  bool previousDrawn = false;
  for (int y = 0; y < scaler.Height; ++y) {
    std::uint32_t* target = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(outPitch);
    const Tap& tap = scaler.Rows[static_cast<std::size_t>(y)];
    if (!shows(tap)) {
      previousDrawn = false;
      continue;
    }
    if (span.End == span.First) span.First = y;
    span.End = y + 1;
    const bool sameAsPrevious = previousDrawn &&
                                scaler.Rows[static_cast<std::size_t>(y - 1)].Weight == 256 &&
                                scaler.Rows[static_cast<std::size_t>(y - 1)].Index == tap.Index;
    previousDrawn = true;
    if (tap.Weight == 256) {
      if (sameAsPrevious) {
        std::memcpy(target, target - outPitch, rowBytes);  // the same picture row again
      } else {
        ScaleRow(scaler, source(tap.Index), colours, alpha, target);
      }
      continue;
    }
    if (scaler.Factor > 0) {
      // Whole across: each pair of picture pixels mixed once, repeated.
      const std::uint8_t* upper = source(tap.Index);
      const std::uint8_t* lower = source(tap.Index + 1);
      std::uint32_t* pixel = target;
      for (int i = 0; i < frame.Width; ++i) {
        const std::uint32_t a = colours[upper[i]];
        const std::uint32_t b = colours[lower[i]];
        const std::uint32_t value = a == b ? a : Mix(a, b, tap.Weight) | alpha;
        for (int k = 0; k < scaler.Factor; ++k) *pixel++ = value;
      }
      continue;
    }
    const std::uint32_t* upper = scaledRow(tap.Index, nullptr);
    const std::uint32_t* lower = scaledRow(tap.Index + 1, upper);
    for (int x = 0; x < scaler.Width; ++x) target[x] = Mix(upper[x], lower[x], tap.Weight) | alpha;
  }
  return span;
}

}  // namespace pc::sdl
