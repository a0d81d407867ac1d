#!/usr/bin/env bash
# Builds both programs for the browser (WebAssembly, with Debian's emscripten)
# into build-web/, a folder of static files that any web host can serve, and
# serves it at http://127.0.0.1:8000/ until stopped (Ctrl+C). Beside the site
# it makes build-web/populokinetoscope.html, the page in one file that opens
# from a disk (file://) with no server.
#
#   bash scripts/web.sh               build, then serve
#   bash scripts/web.sh --build-only  build only (the test stage uses this)
#   PORT=8080 bash scripts/web.sh     another port
#   JOBS=4 bash scripts/web.sh        at most 4 compilations at a time (default: all cores)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

build_only=false
case "${1:-}" in
  --build-only) build_only=true ;;
  "") ;;
  *) echo "usage: $0 [--build-only]" >&2; exit 2 ;;
esac

SITE_DIR="${WEB_SITE_DIR:-$ROOT/build-web}"
TREE_DIR="${WEB_BUILD_TREE:-$ROOT/build-wasm}"
PORT="${PORT:-8000}"

# brotli makes the .br copies of the site's files.
ensure_packages "${WEB_PACKAGES[@]}" brotli

# Debian's emcc runs its JavaScript optimizer with Node and finds the modules
# it needs (acorn) only there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# zlib and libxlsxwriter for the page's workbook module, from Debian's source
# packages; without them the page offers the table alone.
XLSX_PREFIX="$TREE_DIR/xlsx"
if ! bash "$ROOT/scripts/build_xlsx_wasm.sh" "$XLSX_PREFIX"; then
  echo "libxlsxwriter could not be built for the browser: the page offers no workbook" >&2
  XLSX_PREFIX=""
fi

emcmake cmake -S "$ROOT" -B "$TREE_DIR" -DCMAKE_BUILD_TYPE=Release \
  -DPOP_WEB_SITE_DIR="$SITE_DIR" -DPOP_XLSX_WASM_PREFIX="$XLSX_PREFIX" >/dev/null
cmake --build "$TREE_DIR" -j "$BUILD_JOBS"

echo "Site built in $SITE_DIR:"
(cd "$SITE_DIR" && ls -l)

$build_only && exit 0

echo "Serving $SITE_DIR at http://127.0.0.1:$PORT/ (Ctrl+C stops)"
cd "$SITE_DIR"
exec python3 -m http.server "$PORT" --bind 127.0.0.1
