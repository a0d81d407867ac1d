#pragma once
// The picture the screen shows, composed as palette indices: the text console
// drawn with its 8 x 16 font (640 x 400), or the graphics framebuffer as it
// is with the cell overlay over it. Every backend and RenderScreen start from
// this one composer; only the palette turns its indices into colours.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace pc {

struct Frame {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;          // palette indices, Width x Height, row-major
  std::array<std::uint32_t, 256> Palette{};  // 0xRRGGBB of every index
  friend bool operator==(const Frame&, const Frame&) = default;
};

// Composes the picture shown now into `frame`, reusing its storage. With
// `cursor`, the text cursor's box (TextCursorBox) is drawn in it too.
void ComposeScreen(const Machine& machine, Frame& frame, bool cursor = false);

// The frame's pixels as 0xRRGGBB.
Picture PictureOf(const Frame& frame);

// The byte layouts that colours leave the platform in.
enum class ColourBytes : std::uint8_t {
  Rgb,   // red, green, blue (PNG files)
  Rgba,  // red, green, blue and an opaque alpha (the page's canvas)
};
// The colours (0xRRGGBB) as bytes in `layout`, one pixel after another.
std::vector<std::uint8_t> BytesOfColours(const std::vector<std::uint32_t>& rgb, ColourBytes layout);

// What a backend last presented, so that it draws the picture again only
// when it changed: the machine's count of changes then, whether the cursor
// was drawn in it, and when (on the backend's clock, in milliseconds). A
// backend that loses what it showed (a window resized or exposed) forgets it.
struct Presented {
  bool Valid = false;
  std::uint64_t Changes = 0;
  bool Cursor = false;
  double AtMs = 0;
};
// Whether the picture to show now, with the cursor drawn or not, differs
// from the one presented (or nothing valid was).
bool NeedsPresent(const Presented& presented, const Machine& machine, bool cursor);
void NotePresented(Presented& presented, const Machine& machine, bool cursor, double nowMs);
void ForgetPresented(Presented& presented);
// Whether a valid picture was presented less than `intervalMs` before `nowMs`.
bool PresentedWithin(const Presented& presented, double nowMs, double intervalMs);

// The list menu's items (Machine::PointerTargets) for a page that offers
// them as buttons: a JSON array of {"label": text, "x": N, "y": N}, the label
// in UTF-8 without its leading and trailing blanks, (x, y) the pixel of the
// picture at the centre of its cells (PicturePixelOfCells), in the machine's
// mode now; the item whose cells hold the console's cursor (where the menu
// keeps it: on the bar) also has "selected": true. An item whose cells are
// not in the picture is left out; no items give "[]".
std::string PointerTargetsJson(const Machine& machine);

// The screen as a screen reader is given it, in UTF-8: the console's rows
// that the picture shows (the first 40 columns of the 320 x 200 screen, with
// the hidden cells echoed where they are shown), top to bottom, one line
// each. A row's blanks between words are made one and those at its ends are
// left out, and so are the runs of three or more of one sign that draw
// rules and fillers ("****", "FIN....."); a row without a letter or a digit
// is empty. The empty rows before the first row of text and after the last
// are left out, those between two make one empty line. What the graphics
// screen draws as pixels (the charts and their titles) is not in it.
std::string ScreenReaderText(const Machine& machine);

}  // namespace pc
