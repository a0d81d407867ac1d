// end_of_run_time WINDOW SCALE: presses Enter in popgraph's window, through
// the X test extension, and prints the milliseconds until the run that this
// starts has ended: the graphics screen shows its end-of-run question on row
// 1 (columns 5 to 8 written in white) and no longer the interrupt line (whose
// dots stand in columns 44 to 46).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

bool AnyWhite(Display* display, Window window, int x, int y, int width, int height) {
  XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool found = false;
  for (int j = 0; j < height && !found; ++j) {
    for (int i = 0; i < width && !found; ++i) found = (XGetPixel(image, i, j) & 0xFFFFFF) == 0xFFFFFF;
  }
  XDestroyImage(image);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int scale = std::atoi(argv[2]);
  const KeyCode enter = XKeysymToKeycode(display, XK_Return);
  const auto start = std::chrono::steady_clock::now();
  XTestFakeKeyEvent(display, enter, True, 0);
  XTestFakeKeyEvent(display, enter, False, 0);
  XFlush(display);
  for (;;) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms > 120000) return 1;
    // The graphics screen: the pyramid box's left edge (x 1) white at row 300.
    const bool graphics = AnyWhite(display, window, scale, 300 * scale, scale, scale);
    if (graphics && AnyWhite(display, window, 32 * scale, 0, 32 * scale, 16 * scale) &&
        !AnyWhite(display, window, 344 * scale, 0, 24 * scale, 16 * scale)) {
      std::printf("%.1f\n", ms);
      return 0;
    }
    usleep(200);
  }
}
