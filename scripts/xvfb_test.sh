#!/usr/bin/env bash
# Runs the real programs in their windows, in a virtual X server, typed at with
# xdotool as a user would: the typical use of popgraph on a French keyboard
# (an accented letter and digits that need Shift), its pyramid on the screen
# and its 11 report blocks; closing the window and SIGTERM during a run, which
# keep the periods shown so far (in the report and in the --csv table);
# popprint's small screen and its print request refused by the print command;
# a missing data file shown in the window until a key or the window's close;
# bursts of Alt+Enter, which never reach the program; the mouse in the list
# menus (the wheel and a click); 200 starts in a row on a loaded machine, none
# of which may fail; the window on 1920x1080 and 1366x768 screens, in full
# screen, resized, and its screen copies by Ctrl+F12; and the message when no
# display can be opened.
#
#   scripts/xvfb_test.sh [BUILD_DIR]    (default: build-test, built if needed)
#
# Screenshots and the programs' output are kept in BUILD_DIR/xvfb-test/. The
# steps are in scripts/xvfb/: common.sh holds what they share.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

echo "== the programs in their windows, in a virtual X server"

ensure_packages "${BUILD_PACKAGES[@]}" xvfb xdotool imagemagick x11-utils x11-xkb-utils \
  xkb-data libx11-dev openbox

build="${1:-$ROOT/build-test}"
if [ ! -x "$build/src/popgraph" ] || [ ! -x "$build/src/popprint" ]; then
  configure_and_build "$build" -DPOP_BENCHMARKS=OFF
fi
build="$(cd "$build" && pwd)"
popgraph="$build/src/popgraph"
popprint="$build/src/popprint"
out="$build/xvfb-test"
rm -rf "$out"
mkdir -p "$out"

# The stage's steps, each a function of one concern, in scripts/xvfb/.
for part in common typical ends missing_file popprint alt_enter mouse starts screens no_display; do
  source "$ROOT/scripts/xvfb/$part.sh"
done
trap cleanup EXIT

# The first window takes the largest 4:3 size of the screen: here twice the
# graphics screen, so that each picture pixel is 2 x 2 window pixels.
open_display 1280x960 main
build_close_helper

typical_use
closed_during_run
sigterm_during_run
missing_data_file
popprint_typical
popprint_print_refused
alt_enter_bursts
mouse_in_menus
many_starts
common_screens
resized_window
managed_window
no_display

echo "xvfb test passed"
