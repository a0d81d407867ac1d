// The window programs built with AddressSanitizer: LeakSanitizer's own
// suppressions. The X and D-Bus client libraries keep a few blocks that they
// never give back (about 1.2 KB at every window's end); leaks allocated
// inside those two libraries are not reported, so that a window run ends
// with its own status and standard error holds only the program's own lines.
// A leak anywhere else, ours included, is still reported and still fails the
// run. Without the sanitizer nothing calls these.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libX11.so\n"
         "leak:libdbus-1.so\n";
}

// No table of the suppressions used at the end of every run.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
