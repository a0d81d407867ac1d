#!/usr/bin/env bash
# Runs both programs' web page in Debian's headless Chromium, driven by
# playwright-core from npm (tests/web/, node's own test runner): its pictures,
# reports, kept report and keys must be those of the desktop build for the
# same keys, replayed by popscript.
#
#   scripts/web_test.sh [--figures] [BUILD_DIR]
#   WEB_TEST_JOBS=2 scripts/web_test.sh   at most 2 test files at a time (default 4)
#
# BUILD_DIR is the desktop build for popscript (default: build-test, built if
# needed). With --figures the tests are not run; tests/web/perf.mjs prints the
# page's figures instead: its compressed size, the time to the title screen
# and a whole 100-year run against the desktop's.
#
# Screenshots, the desktop runs and the server's log are kept in BUILD_DIR/web-test/.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

figures=""
if [ "${1:-}" = "--figures" ]; then
  figures=1
  shift
  echo "== the web page's figures in headless Chromium"
else
  echo "== the web page in headless Chromium"
fi

# python3-openpyxl reads back the page's workbook.
ensure_packages "${BUILD_PACKAGES[@]}" chromium emscripten python3 python3-openpyxl
# The machine's Node.js comes with its own npm; Debian's are only a fallback.
command -v node >/dev/null 2>&1 || ensure_packages nodejs
command -v npm >/dev/null 2>&1 || ensure_packages npm

build="${1:-$ROOT/build-test}"
if [ ! -x "$build/tools/popscript" ]; then
  configure_and_build "$build" -DPOP_BENCHMARKS=OFF
fi
build="$(cd "$build" && pwd)"
out="$build/web-test"
rm -rf "$out"
mkdir -p "$out"

bash "$ROOT/scripts/web.sh" --build-only
[ -f "$ROOT/build-web/index.html" ] || { echo "web test FAILED: no build-web/index.html" >&2; exit 1; }

(cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error)

server_pid=""
cleanup() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then kill "$server_pid"; fi
}
trap cleanup EXIT

# The server picks a free port itself and says which.
python3 -u -m http.server --bind 127.0.0.1 --directory "$ROOT/build-web" 0 >"$out/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/^Serving HTTP on .* port \([0-9][0-9]*\) .*/\1/p' "$out/server.log" | head -1)"
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { echo "web test FAILED: the web server did not start: $(cat "$out/server.log")" >&2; exit 1; }
echo "serving build-web/ at http://127.0.0.1:$port/"

export POP_WEB_URL="http://127.0.0.1:$port/"
export POPSCRIPT="$build/tools/popscript"
export POP_ASSETS_DIR="$ROOT/assets"
export POP_WEB_SITE="$ROOT/build-web"
export POP_WEB_OUT="$out"
CHROMIUM="$(command -v chromium)"
export CHROMIUM

cd "$ROOT/tests/web"
if [ -n "$figures" ]; then
  ensure_packages xvfb xdotool x11-utils libx11-dev libxtst-dev
  echo "timing the same 100-year run in the desktop window (a virtual X server, about a minute)"
  window_times="$(bash "$ROOT/tests/web/desktop/window_run_time.sh" "$build" "$out/window")"
  DESKTOP_WINDOW_RUN_MS="$(tail -1 <<<"$window_times")"
  DESKTOP_WINDOW_RUNS_MS="$(tail -2 <<<"$window_times" | head -1)"
  export DESKTOP_WINDOW_RUN_MS DESKTOP_WINDOW_RUNS_MS
  node perf.mjs
else
  # The page's modules on their own, then the whole page in the browser.
  node --test unit/*.test.mjs
  # A few browsers at a time: the tests type against the programs' timing,
  # and a machine loaded with a browser per core delays the page's events.
  node --test --test-concurrency="${WEB_TEST_JOBS:-4}" ./*.test.mjs
fi
