#!/usr/bin/env bash
# Measures the window's figures in a virtual X server (not a test: it only
# prints them): the time from starting popgraph to its title screen shown,
# the peak memory of a whole typical run, and the window benchmark (one frame
# of each screen, opening the window up to the title).
#
#   scripts/window_figures.sh [BUILD_DIR]    (default: build-figures)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev xvfb xdotool x11-utils \
  libx11-dev time

build="${1:-$ROOT/build-figures}"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOP_BENCHMARKS=ON >/dev/null
build="$(cd "$build" && pwd)"
work="$(mktemp -d /tmp/popfigures-XXXXXX)"
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb 1600x1200 /dev/null || { echo "Xvfb did not start" >&2; exit 1; }
copy_data_files "$work"

# Starts the program and watches the screen until the title's green
# background shows at the middle of the top of its window.
cat >"$work/title_time.cpp" <<'EOF'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>
#include <signal.h>
#include <sys/wait.h>
#include <chrono>
#include <cstdio>
#include <cstring>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || argc != 2) return 2;
  const Window root = DefaultRootWindow(display);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int i = 0; i < 20000; ++i) {
    // The screen's pixel at (800, 200): inside the centred window's title area.
    XImage* image = XGetImage(display, root, 800, 200, 1, 1, AllPlanes, ZPixmap);
    if (image != nullptr) {
      const unsigned long pixel = XGetPixel(image, 0, 0);
      XDestroyImage(image);
      if ((pixel & 0xFFFFFF) == 0x00AA00) {
        const double ms = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - start).count();
        std::printf("%.1f\n", ms);
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        return 0;
      }
    }
    usleep(500);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return 1;
}
EOF
g++ -O2 -o "$work/title_time" "$work/title_time.cpp" -lX11

echo "== start to title screen shown (popgraph, 5 starts, ms)"
(cd "$work" && for _ in 1 2 3 4 5; do ./title_time "$build/src/popgraph"; sleep 0.3; done) | tr '\n' ' '
echo

echo "== peak memory of a whole typical run (popgraph, 50 years, every answer by default)"
rm -f "$work/fichout.dat"
(cd "$work" && /usr/bin/time -v "$build/src/popgraph" 2>"$work/time.txt") &
run_pid=$!
for _ in $(seq 100); do
  wid="$(xdotool search --name '^popgraph ' 2>/dev/null | head -1)" || true
  [ -n "$wid" ] && break
  sleep 0.1
done
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.3
xdotool key --delay 80 space Return Return Return Return Return Return Return Return Return
sleep 17  # 3 s start screen and 11 periods of 1 s
xdotool key --delay 80 n n n n
wait "$run_pid"
grep -E 'Maximum resident|Elapsed' "$work/time.txt"
echo "   report blocks: $(grep -c '^PERIODE :' "$work/fichout.dat" 2>/dev/null || echo none)"

echo "== window benchmark: CPU time of one frame, median and range of 5 repetitions (ms)"
"$build/tests/bench_window" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_filter='PresentFrame|OpenToTitle' 2>&1 | grep -E '_(median|min|max) '
echo "== the same drawing without an X server (SDL's dummy driver)"
SDL_VIDEODRIVER=dummy "$build/tests/bench_window" --benchmark_filter=PresentFrame 2>&1 |
  grep -E '^PresentFrame'

