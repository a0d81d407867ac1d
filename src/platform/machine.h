#pragma once
// The PC the programs run on: an 80 x 25 colour text console, a graphics
// screen (640 x 480 x 16 colours or 320 x 200 x 4 colours), a keyboard and a
// clock. The screen contents are plain data that tests can read; a Backend
// supplies keys and time and shows the picture (a window, or nothing at all
// in the headless machine). Nothing outside src/platform/ knows which backend
// runs.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/end_request.h"

namespace pc {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

// Attribute byte of a cell: foreground 0..15 in the low nibble, background
// 0..7 in bits 4..6.
constexpr std::uint8_t MakeAttr(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground & 15) | ((background & 7) << 4));
}

struct Cell {
  std::uint8_t Char = ' ';  // code page 437 code; 0 shows as a blank
  std::uint8_t Attr = MakeAttr(7, 0);
};

// The text console. Positions stored here are absolute screen cells (1-based);
// the functions below take positions relative to the current window.
struct Console {
  std::array<Cell, kTextColumns * kTextRows> Cells{};
  int WindowLeft = 1, WindowTop = 1, WindowRight = kTextColumns, WindowBottom = kTextRows;
  int CursorColumn = 1, CursorRow = 1;
  std::uint8_t Attr = MakeAttr(7, 0);
  std::uint8_t StartupAttr = MakeAttr(7, 0);              // restored by SetTextMode
  std::uint8_t CursorStartLine = 13, CursorEndLine = 14;  // bit 5 of the start: hidden
  bool Monochrome = false;                                // display started in monochrome text mode

  Cell& At(int column, int row) {
    return Cells[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))];
  }
  const Cell& At(int column, int row) const {
    return Cells[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))];
  }
};

enum class GraphicsMode : std::uint8_t {
  Text,        // no graphics screen: the text console is shown
  Vga640x480,  // popgraph: 16 colours, text cells of 8 x 16 pixels
  Cga320x200,  // popprint: 4 colours (0 black, 1 cyan, 2 magenta, 3 light grey),
               // text cells of 8 x 8 pixels; a colour number selects colour & 3
};

// Console cells shown again over the graphics screen's picture, in one
// colour: `Count` cells from (SourceColumn, Row) drawn in the columns from
// TargetColumn of the same row (absolute screen cells), each glyph in `Ink`
// on black in place of what the framebuffer holds there. The screen kit
// decides what is shown (ShowOverlay); the picture's composer draws it.
struct CellOverlay {
  bool Shown = false;
  int Row = 0;
  int SourceColumn = 0, TargetColumn = 0;
  int Count = 0;
  std::uint8_t Ink = 0;  // palette index
};

// A rectangle of the graphics screen watched for drawing (WatchArea): every
// drawing that sets pixels inside it adds to Draws, and so does every mode
// change, which also ends the watch.
struct DrawWatch {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;  // pixels, inclusive
  std::uint64_t Draws = 0;
  bool operator==(const DrawWatch&) const = default;
};

struct Graphics {
  GraphicsMode Mode = GraphicsMode::Text;
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;  // palette indices, row-major, Width x Height
  std::uint8_t Colour = 15;          // current drawing colour (as given, before & 3)
  int LineWidth = 1;                 // 1 or 3
  int CellWidth = 8, CellHeight = 16;
  CellOverlay Overlay;  // ends with the mode
  DrawWatch Watch;
  // Per console cell (row by row): its pixels show what painting the cell
  // gives, its character in its colour on black, so that writing the same
  // character in the same colours again paints nothing. Any other drawing
  // over the cell clears its mark.
  std::array<bool, kTextColumns * kTextRows> Painted{};
};

// A mouse event in console terms. Only the list menus listen to the pointer;
// at any other time its events are dropped.
struct PointerEvent {
  enum class Kind : std::uint8_t { Click, Wheel };
  Kind Type = Kind::Click;
  int Column = 0, Row = 0;  // Click: the console cell under the pointer (absolute, 1-based)
  int Steps = 0;            // Wheel: notches, positive towards the user (down the list)
};

// A list menu's item, offered by the page as a button of its own: the
// label (code page 437, as written on the screen) and the console cells it
// covers, from (Column, Row) over Width cells of that row (absolute, 1-based).
// A press on it goes to the program as a click on those cells.
struct PointerTarget {
  std::string LabelCp437;
  int Column = 0, Row = 0;
  int Width = 0;
  bool operator==(const PointerTarget&) const = default;
};

// One item of the machine's input stream: a key code, a pointer event, or
// the end of the program asked for (the window closed, an end signal). The
// stream is read only through the functions below (ReadKey, TakePointer...).
struct InputEvent {
  enum class Kind : std::uint8_t { Key, Pointer, End };
  Kind Type = Kind::Key;
  std::uint8_t Code = 0;  // Key
  PointerEvent Pointer;   // Pointer
};

enum class InputWait : std::uint8_t { Poll, Block };

struct Machine;

// The longest wait for the print command; one that has not ended by then is
// stopped.
constexpr int kPrintWaitSeconds = 10;

// What became of a print request.
struct PrintResult {
  enum class Outcome : std::uint8_t {
    Sent,       // the print command took the job
    NoCommand,  // neither lp nor lpr is on PATH
    Failed,     // the command could not start, or ended with a failure
    NoAnswer,   // the command had not ended after the longest wait; it was stopped
  };
  Outcome What = Outcome::Sent;
  std::string Command;  // "lp" or "lpr"; empty when there is none
  int ExitStatus = 0;   // Failed: the command's exit status (-1 when it could not start)
  int Signal = 0;       // Failed: the signal that ended it, or 0
};

// What differs between a window and the headless machine: where keys and time
// come from, whether a picture is presented, and every effect the programs
// have outside their own files (printing, screen copies). Every blocking
// operation goes through it. The programs call it through the free functions
// below (ReadKey, PrintReport...), never directly.
class Backend {
 public:
  virtual ~Backend() = default;
  // Moves what the user has done into the machine's input stream (PushKey,
  // PushPointer, PushEnd): key codes (an extended key as 0 and then its scan
  // code), pointer events and the end of the program asked for by the
  // window. Poll takes only what is pending; Block returns once at least one
  // event has been added. Nothing else reads the backend's input.
  virtual void GatherInput(Machine& machine, InputWait wait) = 0;
  // Blocking wait; the window keeps answering meanwhile.
  virtual void Wait(Machine& machine, int milliseconds) = 0;
  // Whether the graphics screen of this mode can be started.
  virtual bool CanStartGraphics(Machine& machine, GraphicsMode mode) = 0;
  // The user asked for the report file at `path` to be printed. The desktop
  // hands it to the system's print queue; the headless machine only records
  // the request, so that no test or script ever sends a print job. Tells
  // whether the job was handed on (or recorded), and if not why.
  virtual PrintResult PrintReport(Machine& machine, const std::string& path) = 0;
  // Saves the visible screen as ecranNN.png in `folder` (empty: the current
  // directory), NN the next free number; returns the file name written, empty
  // on failure.
  virtual std::string SaveScreenCopy(Machine& machine, const std::string& folder) = 0;
  // The program has written and flushed one more block of the report file at
  // `path`: a backend whose files do not outlive the process keeps them here.
  // The desktop and the headless machine do nothing.
  virtual void ReportBlockWritten(Machine& machine, const std::string& path) = 0;
  // The program is about to end on an error that the screen now tells: a
  // window keeps it in view until a key is pressed (keys typed before do not
  // count) or the window is closed. The headless machine returns at once.
  virtual void HoldLastScreen(Machine& machine) { (void)machine; }
  // The entry of the catalogue (its position, 1-based) the user chose, told
  // before the UN's files are read. True when the backend has just replaced
  // those files in the work folder with the entry's own rows: they must then
  // be read again. The desktop and the headless machine answer false (the
  // whole files are read once).
  virtual bool EntryChosen(Machine& machine, int entry) {
    (void)machine;
    (void)entry;
    return false;
  }
};

struct Machine {
  Console Text;
  Graphics Screen;
  Backend* Io = nullptr;
  std::uint64_t Changes = 0;      // bumped on every visible change (for presenting)
  bool PointerListening = false;  // a list menu is open
  // What the user did, not yet taken, in the order it came; once the end
  // has been taken the stream stays at its end.
  std::deque<InputEvent> Input;
  bool EndTaken = false;
  // The items of the list menu open now (none when no menu is), and a count
  // bumped at every change of them, so that a backend tells them on only
  // when they change.
  std::vector<PointerTarget> PointerTargets;
  std::string PointerTargetsTitleCp437;  // the menu's title, for a page that names its items
  std::uint64_t PointerTargetsChanges = 0;
  // The program waits for any key (the title screen, "press any key"): a tap
  // on the page's screen then counts as Enter.
  bool AnyKeyAwaited = false;
  // Every picture painted whole, never in parts from what was painted before
  // (for tests that compare the two).
  bool PaintsWhole = false;
};

// ---- Text console -------------------------------------------------------

// 80 x 25 colour text mode: leaves graphics, clears the screen in the start-up
// attribute, window := whole screen, attribute := start-up one, cursor (1, 1).
void SetTextMode(Machine& machine);
// Current window, in absolute screen cells; invalid values are ignored. The
// cursor goes to the window's top-left cell.
void SetWindow(Machine& machine, int left, int top, int right, int bottom);
// Cursor move, relative to the window; a cell outside the window is ignored.
void GotoCell(Machine& machine, int column, int row);
int CursorColumn(const Machine& machine);  // relative to the window
int CursorRow(const Machine& machine);
void SetTextColour(Machine& machine, int foreground);      // 0..15
void SetTextBackground(Machine& machine, int background);  // taken modulo 8
// Writes one character as a glyph (every code, 0 shows blank) in the current
// attribute; advances, wraps at the window's right edge, scrolls at its end.
void WriteChar(Machine& machine, std::uint8_t code);
void WriteText(Machine& machine, std::string_view cp437);
// A line end: column 1 of the next row, scrolling on the window's last row.
void NewLine(Machine& machine);
// Clears the window in the current attribute; cursor to its top-left cell.
void ClearWindow(Machine& machine);
// Line input with echo in the current colours: printable codes (32..255 but
// 127) are taken, at most 126; Backspace erases the last one, Esc the whole
// line; other control codes and extended keys are ignored; Enter ends the line
// and moves to column 1 of the next row. Returns the code page 437 text, or
// nothing when the input stream ends first.
std::optional<std::string> ReadLine(Machine& machine);

void SetCursorShape(Machine& machine, std::uint8_t startLine, std::uint8_t endLine);
bool CursorShown(const Machine& machine);

// ---- Keyboard and clock ---------------------------------------------------

// The next key code of the input stream, waiting for one; nothing once the
// end has come (a closed window, an end signal), which every later read
// gives again. An end asked for meanwhile comes before keys typed ahead.
std::optional<std::uint8_t> ReadKey(Machine& machine);
// Non-blocking: is a key code, or the end, waiting?
bool KeyPressed(Machine& machine);
// Waits; the end coming meanwhile cuts the wait short and gives End.
pop::Next Delay(Machine& machine, int milliseconds);
// Whether the end has come (taken from the stream or now asked for).
bool InputEnded(Machine& machine);
// The backend's side of the stream.
void PushKey(Machine& machine, std::uint8_t code);
void PushEnd(Machine& machine);

// ---- Pointer ----------------------------------------------------------------

// While listening, the backends queue the pointer's clicks and wheel turns;
// when it stops, the events not taken are dropped.
void ListenToPointer(Machine& machine, bool listening);
// Queues an event (dropped when nobody listens).
void PushPointer(Machine& machine, const PointerEvent& event);
// Takes the pointer event at the front of the stream; false when a key, the
// end or nothing stands there.
bool TakePointer(Machine& machine, PointerEvent& event);
// Blocks until the stream holds something: a key code, a pointer event or
// the end.
void WaitForInput(Machine& machine);
// The items of the list menu now open, in place of those told before (empty:
// no menu is open), and the menu's title (code page 437; may be empty).
void SetPointerTargets(Machine& machine, std::vector<PointerTarget> targets,
                       std::string titleCp437 = {});
// Whether the program now waits for any key at all.
void AwaitAnyKey(Machine& machine, bool awaited);
// The size in pixels of the picture the screen shows (RenderScreen's).
void PictureSize(const Machine& machine, int& width, int& height);
// The console cell (absolute, 1-based) under pixel (x, y) of that picture;
// false outside the 80 x 25 cells.
bool CellAtPicturePixel(const Machine& machine, int x, int y, int& column, int& row);
// The pixel of that picture at the centre of console cell (column, row)
// (absolute, 1-based), which CellAtPicturePixel takes back to that cell;
// false when the cell is not in the picture (columns 41 to 80 of the 320 x
// 200 screen).
bool PicturePixelOfCell(const Machine& machine, int column, int row, int& x, int& y);
// The pixel at the centre of a run of `width` cells from (column, row) on one
// row, as PicturePixelOfCell; false when its first cell is not in the
// picture. The run's part past the picture's edge is left out.
bool PicturePixelOfCells(const Machine& machine, int column, int row, int width, int& x, int& y);

// ---- Effects outside the program (through the backend) -------------------

PrintResult PrintReport(Machine& machine, const std::string& path);
std::string SaveScreenCopy(Machine& machine, const std::string& folder);
void ReportBlockWritten(Machine& machine, const std::string& path);
void HoldLastScreen(Machine& machine);
bool EntryChosen(Machine& machine, int entry);

// ---- Graphics screen ------------------------------------------------------

// Starts the graphics screen (black, drawing colour 15 or 3, line width 1);
// false when it cannot be started (the screen then stays in text mode). The
// console cells are blanked and the cursor goes to the window's top-left cell
// (window and attribute stay); console output then draws into the
// framebuffer, each character in its foreground colour on a black cell. Cells
// are 8 x 16 pixels on the 640 x 480 screen; 8 x 8 on the 320 x 200 one, where
// columns 41 to 80 lie past the right edge (kept in the grid, not drawn).
bool StartGraphics(Machine& machine, GraphicsMode mode);
// Back to the text console, which the mode switch has blanked (window,
// attribute and cursor stay).
void LeaveGraphics(Machine& machine);
bool InGraphics(const Machine& machine);

// Shows `overlay` over the graphics screen (ignored in text mode), in place
// of the one shown before. The picture shows the target columns' own cells
// again as soon as a character other than a blank is written into one of
// them, one of the shown cells is written, the window is cleared or
// scrolls, the mode changes, or DropOverlay is called.
void ShowOverlay(Machine& machine, const CellOverlay& overlay);
void DropOverlay(Machine& machine);

// Watches the rectangle from (left, top) to (right, bottom) for drawing, in
// place of the one watched before (the count goes on). A picture drawn in
// parts can tell from the count whether anything else has drawn over it
// since it was drawn.
void WatchArea(Machine& machine, int left, int top, int right, int bottom);
const DrawWatch& WatchedArea(const Machine& machine);

void SetDrawColour(Machine& machine, int colour);
void SetLineWidth(Machine& machine, int width);  // 1 or 3
void PutPixel(Machine& machine, int x, int y, int colour);
// Palette index of a pixel (0 outside the screen).
std::uint8_t GetPixel(const Machine& machine, int x, int y);
// Solid line in the drawing colour and line width, end points included.
void DrawLine(Machine& machine, int x1, int y1, int x2, int y2);
// Outline of a rectangle in the drawing colour and line width.
void DrawRectangle(Machine& machine, int x1, int y1, int x2, int y2);
// Solid filled rectangle in the given colour, corners in either order.
void FillRectangle(Machine& machine, int x1, int y1, int x2, int y2, int colour);
// Text in the 8 x 8 font, top-left corner at (x, y), drawing colour, only the
// glyph's own pixels are set.
void DrawText(Machine& machine, int x, int y, std::string_view cp437);

// ---- Pictures ---------------------------------------------------------------

struct Picture {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Rgb;  // 0xRRGGBB, row-major
};

// The visible screen as pixels: the picture ComposeScreen (frame.h) composes,
// cursor not drawn, in its colours.
Picture RenderScreen(const Machine& machine);
// Where a window draws the blinking text cursor over the rendered console:
// the scan lines of the cursor's shape in its cell, in the cell's foreground
// colour. Not shown on the graphics screen or when the cursor is hidden.
struct CursorBox {
  bool Shown = false;
  int X = 0, Y = 0, Width = 0, Height = 0;
  std::uint8_t Ink = 0;  // the palette index of that colour
  std::uint32_t Rgb = 0;
};
CursorBox TextCursorBox(const Machine& machine);
// The 25 console rows as UTF-8 text, one line each, trailing blanks kept.
std::string ScreenText(const Machine& machine);

// The palette: the 16 text colours, and the 4 colours of the 320 x 200 mode.
std::uint32_t TextPaletteRgb(int colour);
std::uint32_t CgaPaletteRgb(int index);

}  // namespace pc
