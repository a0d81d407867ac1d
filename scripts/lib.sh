# Shared by run.sh and test.sh: installs the Debian packages that are missing,
# then configures and builds into a build folder.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# JOBS: at most that many compilations (and tests) at a time; every core when
# it is unset or empty.
BUILD_JOBS="${JOBS:-$(nproc)}"
case "$BUILD_JOBS" in
  '' | *[!0-9]* | 0*)
    echo "JOBS must be a whole number from 1 (it is '$BUILD_JOBS')" >&2
    exit 2
    ;;
esac

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "These packages are missing and this is not root (no sudo either): ${missing[*]}" >&2
      exit 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# libxlsxwriter-dev: the workbook of --xlsx (a build without it refuses the option).
BUILD_PACKAGES=(g++ cmake make pkg-config libpng-dev libsdl2-dev libxlsxwriter-dev)
# The browser build (scripts/web.sh): Debian's emscripten, and python3 to
# serve the site.
WEB_PACKAGES=(emscripten cmake make python3)

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
  local dir="$1"
  shift
  cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$BUILD_JOBS"
}

# read_data_sets: DATA_FILES (the files of every data set), BASE_YEARS and
# BASE_FOLDERS (each base year's folder in a run folder, '' for the folder
# itself) and UN_FILES (the UN's reference and assumptions, read only with
# --onu), as the programs name them (src/common/file_names.h, read by
# cmake/data_sets.cmake).
read_data_sets() {
  [ ${#DATA_FILES[@]} -gt 0 ] && return 0
  local lines
  lines="$(cmake -P "$ROOT/cmake/data_sets.cmake")"
  eval "$lines"
}
DATA_FILES=()

# copy_data_files [--from FOLDER] DIR [FILE...]: copies the data files, and the
# other FILEs named, from FOLDER (default: assets/) into the run folder DIR;
# a file already there with the same bytes is left as it is.
copy_data_files() {
  read_data_sets
  local from="$ROOT/assets"
  if [ "${1:-}" = --from ]; then
    from="$2"
    shift 2
  fi
  local dir="$1" name
  shift
  mkdir -p "$dir"
  for name in "${DATA_FILES[@]}" "$@"; do
    cmp -s "$from/$name" "$dir/$name" || cp "$from/$name" "$dir/$name"
  done
}

# copy_run_folder DIR: the UN's files and every base year's data set, each in
# its folder, copied from assets/ into DIR.
copy_run_folder() {
  read_data_sets
  local dir="$1" folder
  copy_data_files "$dir" "${UN_FILES[@]}"
  for folder in "${BASE_FOLDERS[@]}"; do
    [ -n "$folder" ] && copy_data_files --from "$ROOT/assets/$folder" "$dir/$folder"
  done
  return 0
}

# start_xvfb SIZE LOG: starts a virtual X server with one screen of SIZE
# (WIDTHxHEIGHT, 24-bit colour), its messages in the file LOG, and makes it
# the DISPLAY; its process id is added to XVFB_PIDS, for the caller to stop.
# Xvfb picks a free display number itself and tells it on a descriptor.
# Returns 1 when the server does not start within 5 s.
XVFB_PIDS=()
start_xvfb() {
  local size="$1" log="$2" number
  number="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" >"$log" 2>&1 &
  XVFB_PIDS+=($!)
  for _ in $(seq 50); do
    [ -s "$number" ] && break
    sleep 0.1
  done
  if [ ! -s "$number" ]; then
    rm -f "$number"
    return 1
  fi
  export DISPLAY=":$(head -1 "$number")"
  rm -f "$number"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# stop_xvfb: stops the virtual X servers that start_xvfb started.
stop_xvfb() {
  local pid
  for pid in "${XVFB_PIDS[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  done
}
