#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <string>

#include "common/cp437.h"

namespace pc::sdl {
namespace {

XErrorHandler HandlerBefore = nullptr;
bool Closing = false;

// The X window that SetWindowTitle last titled, and with what.
Window TitledWindow = 0;
std::string LastTitle;

// The X window behind an SDL window (0 when it is not on X).
Window XWindowOf(SDL_Window* window, Display** display) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
  if (display != nullptr) *display = info.info.x11.display;
  return info.info.x11.window;
}

int OnXError(Display* display, XErrorEvent* error) {
  if (Closing && error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return HandlerBefore != nullptr ? HandlerBefore(display, error) : 0;
}

}  // namespace

bool WithoutWindowManager(SDL_Window* window) {
  Display* display = nullptr;
  if (XWindowOf(window, &display) == 0) return false;
  // A window manager that follows the desktop conventions names its own
  // window in this property of the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  const bool found = status == Success && type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return !found;
}

std::optional<bool> AltDownAtKeyPress(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != KeyPress) return std::nullopt;
  return (x.xkey.state & Mod1Mask) != 0;
}

void SetWindowTitle(SDL_Window* window, const std::string& utf8) {
  SDL_SetWindowTitle(window, utf8.c_str());
  LastTitle = utf8;
  Display* display = nullptr;
  const Window xwindow = XWindowOf(window, &display);
  if (xwindow == 0) return;
  TitledWindow = xwindow;
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, xwindow, name, utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
  std::string latin1;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto codePoint = pop::DecodeUtf8(utf8, pos);
    if (!codePoint) continue;
    latin1.push_back(*codePoint < 256 ? static_cast<char>(*codePoint) : '-');
  }
  XChangeProperty(display, xwindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()),
                  static_cast<int>(latin1.size()));
  XFlush(display);
}

bool KeepTitle(SDL_Window* window) {
  const Window xwindow = XWindowOf(window, nullptr);
  if (xwindow == 0 || xwindow == TitledWindow || LastTitle.empty()) return false;
  SetWindowTitle(window, std::string(LastTitle));
  return true;
}

void TakeXErrors() {
  const XErrorHandler before = XSetErrorHandler(OnXError);
  if (before != OnXError) HandlerBefore = before;
  Closing = false;
}

void ForgiveSendsToClosedWindow() {
  Closing = true;
}

}  // namespace pc::sdl
