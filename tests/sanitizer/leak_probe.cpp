// Leaks on purpose, in the sanitizer build: `ours` one block from this
// program's own code, `x` inside the X library, `dbus` inside the D-Bus
// library. Linked with the window programs' leak suppressions, LeakSanitizer
// must report the first and not the others; linked without them, it reports
// all three (so the probe's leaks are real).

#include <X11/Xresource.h>

#include <cstring>

// A D-Bus message (dbus/dbus-message.h), declared here so that the probe
// needs no D-Bus headers; the library allocates its parts itself.
extern "C" void* dbus_message_new_signal(const char* path, const char* interface, const char* name);

namespace {

// Out of line and forgotten on return, so that no register or stack slot
// still points at the block when the leaks are looked for.
[[gnu::noinline]] void LeakOfOurs() {
  char* block = new char[4242];
  std::memset(block, 1, 4242);
}

[[gnu::noinline]] void LeakInsideX() {
  XrmInitialize();
  XrmGetStringDatabase("probe.leak: inside the X library");
}

[[gnu::noinline]] void LeakInsideDbus() {
  dbus_message_new_signal("/probe", "probe.Leak", "InsideDbus");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "ours") == 0) {
    LeakOfOurs();
  } else if (std::strcmp(argv[1], "x") == 0) {
    LeakInsideX();
  } else if (std::strcmp(argv[1], "dbus") == 0) {
    LeakInsideDbus();
  } else {
    return 2;
  }
  return 0;
}
