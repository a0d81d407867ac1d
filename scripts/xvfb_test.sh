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
# Screenshots and the programs' output are kept in BUILD_DIR/xvfb-test/.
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

program_pid=""
runs=()

cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then kill -9 "$program_pid"; fi
  stop_xvfb
  local dir
  for dir in "${runs[@]}"; do rm -rf "$dir"; done
}
trap cleanup EXIT

fail() {
  echo "xvfb test FAILED: $*" >&2
  echo "(screenshots and program output in $out)" >&2
  exit 1
}

step() { echo "-- $*"; }

# ---- the virtual display ------------------------------------------------

# open_display SIZE NAME: a new virtual screen of SIZE (WIDTHxHEIGHT), with no
# window manager, made the DISPLAY.
open_display() {
  local size="$1" name="$2"
  start_xvfb "$size" "$out/$name-xvfb.log" || fail "Xvfb did not start (see $out/$name-xvfb.log)"
  echo "Xvfb of $size on display $DISPLAY"
}

# The first window takes the largest 4:3 size of the screen: here twice the
# graphics screen, so that each picture pixel is 2 x 2 window pixels.
open_display 1280x960 main

# A polite close, as a window manager's close button sends it.
cat >"$out/close_window.cpp" <<'EOF'
#include <X11/Xlib.h>
#include <cstdlib>
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::strtoul(argv[1], nullptr, 0);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
EOF
g++ -O1 -o "$out/close_window" "$out/close_window.cpp" -lX11 || fail "cannot build the close helper"

# ---- helpers --------------------------------------------------------------

# new_run_dir: a temporary run directory with the four data files.
new_run_dir() {
  local dir
  dir="$(mktemp -d /tmp/popxvfb-XXXXXX)"
  runs+=("$dir")
  copy_data_files "$dir"
  echo "$dir"
}

# start PROGRAM DIR NAME [OPTIONS...]: starts the program in DIR with its
# options; sets program_pid and wid (its window, focused), width and height
# (its size), scale (window pixels per picture pixel across, when whole).
start() {
  local binary="$1" dir="$2" name="$3" title
  shift 3
  title="$(basename "$binary")"
  # The title names the program and its window keys.
  local full="$title — Alt+Entrée : plein écran · Ctrl+F12 : copie d'écran"
  (cd "$dir" && exec "$binary" "$@" >"$out/$name.stdout" 2>"$out/$name.stderr") &
  program_pid=$!
  wid=""
  # The shown (mapped) window: one that is still being made may lack a title.
  for _ in $(seq 200); do
    wid="$(xdotool search --onlyvisible --name "^$title " 2>/dev/null | head -1)" || true
    [ -n "$wid" ] && break
    kill -0 "$program_pid" 2>/dev/null ||
      fail "$name: $title ended before opening its window: $(cat "$out/$name.stderr")"
    sleep 0.1
  done
  [ -n "$wid" ] || fail "$name: no window titled $title after 20 s (windows: $(xdotool search --name . 2>&1 | tr '\n' ' '))"
  # Both titles, as X reads them (Latin-1) and as desktops do (UTF-8, said to
  # be so), within 5 s.
  local latin1="" utf8=""
  for _ in $(seq 50); do
    latin1="$(xdotool getwindowname "$wid" 2>/dev/null)" || true
    utf8="$(LC_ALL=C.UTF-8 xprop -id "$wid" _NET_WM_NAME 2>&1)" || true
    [ "$latin1" = "$full" ] && [ "$utf8" = "_NET_WM_NAME(UTF8_STRING) = \"$full\"" ] && break
    sleep 0.1
  done
  [ "$latin1" = "$full" ] || fail "$name: the window is titled '$latin1', expected '$full'"
  [ "$utf8" = "_NET_WM_NAME(UTF8_STRING) = \"$full\"" ] ||
    fail "$name: the window's UTF-8 title is $utf8"
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  sleep 0.2
  geometry
  scale=$((width / 640))
  echo "   $title window $wid, ${width}x${height}"
}

# geometry: sets x, y, width and height of the window wid.
geometry() {
  local info
  info="$(xwininfo -id "$wid")"
  x="$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")"
  y="$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")"
  width="$(awk '/Width:/ {print $2}' <<<"$info")"
  height="$(awk '/Height:/ {print $2}' <<<"$info")"
}

# expect_geometry NAME X Y WIDTH HEIGHT: the window is there, of that size.
expect_geometry() {
  geometry
  [ "$x,$y,$width,$height" = "$2,$3,$4,$5" ] ||
    fail "$1: window at $x,$y of ${width}x$height, expected $2,$3 of $4x$5"
}

# finish NAME SECONDS: waits for the program to end; sets status.
finish() {
  local name="$1" seconds="$2"
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    kill -9 "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    fail "$name: the program did not end within $seconds s"
  fi
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
}

keys() {
  xdotool key --delay 60 "$@"
  sleep 0.15
}

shot() { import -window "$wid" "$1" 2>/dev/null || fail "cannot take a screenshot of the window"; }

# pixel FILE X Y: colour (RRGGBB) of a window pixel.
pixel() { convert "$1" -format "%[hex:u.p{$2,$3}]" info: | cut -c1-6; }

# graphics_pixel FILE X Y: colour of the pixel (X, Y) of a 640 x 480 screen,
# taken from the middle of its enlarged square.
graphics_pixel() { pixel "$1" $(($2 * scale + scale / 2)) $(($3 * scale + scale / 2)); }

# count_colour FILE GEOMETRY RRGGBB: pixels of that colour in a part of the image.
count_colour() {
  convert "$1" -crop "$2" +repage txt:- | grep -ci "#$3" || true
}

# crop_sum FILE GEOMETRY: a fingerprint of a part of the image.
crop_sum() { convert "$1" -crop "$2" +repage rgb:- | md5sum | cut -c1-32; }

expect_pyramid() {
  local file="$1" where="$2" x y want got
  # (x, y, colour): bars of groups 1 (ages 0-4), 8 (35-39), 16 (75-79) on
  # both sides of the centre, and the unpainted gap at the centre.
  while read -r x y want; do
    got="$(graphics_pixel "$file" "$x" "$y")"
    [ "$got" = "$want" ] || fail "$where: pixel ($x, $y) is $got, expected $want (see $file)"
  done <<'EOF'
230 470 FFFF55
250 470 FFFF55
230 357 5555FF
250 357 5555FF
232 229 FFFF55
248 229 FFFF55
240 470 000000
240 357 000000
EOF
}

# Graphics shown: the pyramid box's left edge (x 1) and the graph boxes'
# right edge (x 639) white at row 300.
in_graphics() {
  [ "$(graphics_pixel "$1" 1 300)" = "FFFFFF" ] && [ "$(graphics_pixel "$1" 639 300)" = "FFFFFF" ]
}

# The header's year line (row 7 of the console, rows 96..111 of the screen),
# empty until the first period writes it.
year_geometry() { echo "$((120 * scale))x$((16 * scale))+0+$((96 * scale))"; }

# wait_for_periods NAME COUNT: polls the window until COUNT different year
# lines have been shown; leaves their number in periods_seen and the last
# one's fingerprint in last_year.
periods_seen=0
last_year=""
wait_for_periods() {
  local name="$1" count="$2" now
  periods_seen=0
  last_year=""
  for _ in $(seq 300); do
    shot "$out/$name-poll.png"
    if in_graphics "$out/$name-poll.png" &&
      [ "$(count_colour "$out/$name-poll.png" "$(year_geometry)" FFFFFF)" -gt 0 ]; then
      now="$(crop_sum "$out/$name-poll.png" "$(year_geometry)")"
      if [ "$now" != "$last_year" ]; then
        periods_seen=$((periods_seen + 1))
        last_year="$now"
        [ "$periods_seen" -ge "$count" ] && return 0
      fi
    fi
    kill -0 "$program_pid" 2>/dev/null || fail "$name: the program ended during the run"
    sleep 0.1
  done
  fail "$name: $count periods were not shown within 30 s"
}

# stop_run NAME: stops the program where it is (SIGSTOP) and counts in
# periods_seen the period it may have shown since the last poll; the caller
# asks for the end, then lets it go on with SIGCONT. On a loaded machine the
# next period can come between the last poll and the end request.
stop_run() {
  kill -STOP "$program_pid"
  shot "$out/$1-stopped.png"
  [ "$(crop_sum "$out/$1-stopped.png" "$(year_geometry)")" = "$last_year" ] ||
    periods_seen=$((periods_seen + 1))
}

# check_blocks NAME FILE COUNT: the report holds COUNT complete blocks for the
# years 1990, 1995, ...
check_blocks() {
  local name="$1" file="$2" count="$3" blocks last years expected i
  [ -f "$file" ] || fail "$name: no report file"
  blocks="$(grep -c '^PERIODE :' "$file" || true)"
  [ "$blocks" -eq "$count" ] || fail "$name: the report holds $blocks blocks, expected $count"
  last="$(grep -c '^SOMME DES NAISSANCES REDUITES : ' "$file" || true)"
  [ "$last" -eq "$count" ] || fail "$name: $last of the $count blocks are complete"
  [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] ||
    fail "$name: the report does not end with a whole line"
  years="$(grep '^PERIODE :' "$file" | tr -d '\r' | sed 's/^PERIODE ://' | tr '\n' ' ')"
  expected=""
  for ((i = 0; i < count; i++)); do expected+="$((1990 + 5 * i))-$((1994 + 5 * i)) "; done
  [ "$years" = "$expected" ] || fail "$name: periods '$years', expected '$expected'"
}

# keys_of FILE...: the keys of key scripts (tests/keys/) as xdotool key names,
# one a line. The virtual clock's <Polls N> has nothing to type in a window.
keys_of() {
  local text token
  text="$(grep -hv '^#' "$@" | tr -d '\n')"
  while [ -n "$text" ]; do
    if [ "${text:0:1}" = "<" ]; then
      token="${text%%>*}"
      token="${token:1}"
      text="${text#*>}"
      case "$token" in
        Enter) echo Return ;;
        Esc) echo Escape ;;
        Backspace | Tab | Home | Up | Left | Right | End | Down) echo "$token" ;;
        PgUp) echo Prior ;;
        PgDn) echo Next ;;
        "Polls "*) ;;
        *) fail "keys_of: no key for <$token> in $*" ;;
      esac
    else
      case "${text:0:1}" in
        " ") echo space ;;
        .) echo period ;;
        ,) echo comma ;;
        -) echo minus ;;
        *) echo "${text:0:1}" ;;
      esac
      text="${text:1}"
    fi
  done
}

# type_script FILE...: types the keys of key scripts, one at a time.
type_script() {
  local list key
  list="$(keys_of "$@")" || exit 1
  for key in $list; do keys "$key"; done
}

# The typical answers up to the run (the key scripts the C++ tests use): a key
# on the title screen, the first row of the region menu (the world), no other
# graphs, every scenario question with Enter, and yes to the confirmation.
typical_start() {
  type_script "$ROOT/tests/keys/popgraph/to_country1.keys" "$ROOT/tests/keys/popgraph/scenario.keys"
}

# ---- 1. the typical use, on a French keyboard -------------------------------

step "popgraph: typical use on an AZERTY keyboard"
setxkbmap -layout fr || fail "setxkbmap cannot set the French layout"
dir="$(new_run_dir)"
start "$popgraph" "$dir" typical
keys space   # title screen
keys Return  # region menu: the world
keys Return  # no other graphs
# The duration question: é (a key of its own on AZERTY) is echoed, then
# rejected as no number.
keys eacute
sleep 0.4
keys Print
keys Return
sleep 0.4
shot "$out/typical-error.png"
keys Return  # 50 years
keys Return Return Return  # constant mortality, fertility objective, 2.1
# Digits need Shift on AZERTY: typed as characters they still give 10.
xdotool type --delay 60 10
keys Return
keys Return  # proportional pyramid
keys Return  # satisfied

# The screen copy taken while é was echoed: its cell after the 66 characters
# of the prompt (column 67, row 11) shows the same glyph as the é of
# "années" in the prompt itself (column 33).
copy="$dir/ecran01.png"
[ -f "$copy" ] || fail "typical: Print Screen wrote no ecran01.png"
cp "$copy" "$out/typical-ecran01.png"
[ "$(identify -format '%wx%h' "$copy")" = "640x400" ] || fail "typical: the text screen copy is not 640x400"
typed="$(crop_sum "$copy" 8x16+528+160)"
shown="$(crop_sum "$copy" 8x16+256+160)"
blank="$(crop_sum "$copy" 8x16+632+0)"
[ "$typed" = "$shown" ] && [ "$typed" != "$blank" ] ||
  fail "typical: the typed é did not arrive as the é of the font (see $out/typical-ecran01.png)"

# "ERREUR" in light red at columns 71 to 76 of row 11 (text rows are 1.2
# times as high in the 4:3 window).
red="$(count_colour "$out/typical-error.png" \
  "$((48 * scale))x$((19 * scale))+$((560 * scale))+$((192 * scale))" FF5555)"
[ "$red" -gt 0 ] || fail "typical: no ERREUR mark after é (see $out/typical-error.png)"

wait_for_periods typical 3
shot "$out/typical-run.png"
expect_pyramid "$out/typical-run.png" "typical run"
xdotool key Print  # not a key for the program: the run goes on

# The end of the run: the interrupt line of row 1 (its dots in columns 44 to
# 46) gives way to the overlay question (columns 5 to 40).
ended=""
for _ in $(seq 400); do
  shot "$out/typical-poll.png"
  dots="$(count_colour "$out/typical-poll.png" \
    "$((24 * scale))x$((16 * scale))+$((344 * scale))+0" FFFFFF)"
  prompt="$(count_colour "$out/typical-poll.png" \
    "$((32 * scale))x$((16 * scale))+$((32 * scale))+0" FFFFFF)"
  if [ "$dots" -eq 0 ] && [ "$prompt" -gt 0 ]; then
    ended=1
    break
  fi
  kill -0 "$program_pid" 2>/dev/null || fail "typical: the program ended during the run"
  sleep 0.1
done
[ -n "$ended" ] || fail "typical: the run did not end within 40 s"
shot "$out/typical-end.png"
expect_pyramid "$out/typical-end.png" "typical end of run"
keys n n n n  # no overlay, no extra duration, same speed, no other projection
finish typical 10
setxkbmap -layout us
[ "$status" -eq 0 ] || fail "typical: exit status $status, expected 0"
check_blocks typical "$dir/fichout.dat" 11
grep -q 'CONSTANT APRES 10 ANNEES' "$dir/fichout.dat" ||
  fail "typical: the objective transition typed as 10 on AZERTY did not arrive"
[ -f "$dir/ecran02.png" ] || fail "typical: Print Screen during the run wrote no ecran02.png"
[ "$(identify -format '%wx%h' "$dir/ecran02.png")" = "640x480" ] ||
  fail "typical: the screen copy of the run is not 640x480"
# Beside each copy, the 4:3 one: the text screen and the run at 1280x960.
for copy in ecran01 ecran02; do
  [ "$(identify -format '%wx%h' "$dir/$copy-4x3.png" 2>/dev/null)" = "1280x960" ] ||
    fail "typical: no 1280x960 $copy-4x3.png beside $copy.png"
  cp "$dir/$copy.png" "$out/typical-$copy.png"
  cp "$dir/$copy-4x3.png" "$out/typical-$copy-4x3.png"
done
cp "$dir/fichout.dat" "$out/typical-fichout.dat"
echo "   exit 0, 11 blocks, é and AZERTY digits arrived"

# ---- 2. closing the window during a run -------------------------------------

step "popgraph: window closed during the run"
dir="$(new_run_dir)"
start "$popgraph" "$dir" closed --csv periodes.csv
typical_start
wait_for_periods closed 3
stop_run closed
"$out/close_window" "$wid" || fail "closed: cannot send the close request"
kill -CONT "$program_pid"
finish closed 10
[ "$status" -eq 0 ] || fail "closed: exit status $status, expected 0"
check_blocks closed "$dir/fichout.dat" "$periods_seen"
# The table of periods (--csv) holds the same periods: a header and one row
# per period and sex, each line whole.
[ -f "$dir/periodes.csv" ] || fail "closed: no table of periods"
[ "$(wc -l <"$dir/periodes.csv")" -eq $((1 + 2 * periods_seen)) ] ||
  fail "closed: the table holds $(wc -l <"$dir/periodes.csv") lines, expected $((1 + 2 * periods_seen))"
[ "$(tail -c 1 "$dir/periodes.csv" | od -An -c | tr -d ' ')" = '\n' ] ||
  fail "closed: the table does not end with a whole line"
expected=""
for ((i = 0; i < periods_seen; i++)); do expected+="$((1990 + 5 * i)),F $((1990 + 5 * i)),M "; done
[ "$(cut -d, -f13,14 "$dir/periodes.csv" | tail -n +2 | tr '\n' ' ')" = "$expected" ] ||
  fail "closed: the table's periods"
cp "$dir/periodes.csv" "$out/closed-periodes.csv"
echo "   exit 0, the $periods_seen periods shown are in the report and in the table of periods"

# ---- 3. SIGTERM during a run ------------------------------------------------

step "popgraph: SIGTERM during the run"
dir="$(new_run_dir)"
start "$popgraph" "$dir" sigterm
typical_start
wait_for_periods sigterm 2
stop_run sigterm
kill -TERM "$program_pid"
kill -CONT "$program_pid"
finish sigterm 10
[ "$status" -eq 0 ] || fail "sigterm: exit status $status, expected 0"
check_blocks sigterm "$dir/fichout.dat" "$periods_seen"
echo "   exit 0, the $periods_seen periods shown are in the report"

# ---- a missing data file ------------------------------------------------------

# text_cells COLUMN COUNT ROW: the geometry of COUNT cells of the text screen
# from (COLUMN, ROW) in the window, where text rows are 1.2 times as high.
text_cells() {
  echo "$(($2 * 8 * scale))x$((19 * scale))+$((($1 - 1) * 8 * scale))+$((($3 - 1) * 192 * scale / 10))"
}

# The file error stays on the screen until a key (or the window's closing),
# then the program ends with the error's status.
for ending in key close; do
  step "popgraph: a missing data file shown in the window until a $ending"
  dir="$(new_run_dir)"
  rm "$dir/codonufr.dat"
  start "$popgraph" "$dir" "missing-$ending"
  keys space  # the title screen; the catalogue is read next
  sleep 1
  kill -0 "$program_pid" 2>/dev/null || fail "missing-$ending: the window vanished at the first key"
  shot "$out/missing-$ending.png"
  # The title of the message in light red on row 3 (columns 5 to 45), the
  # key to press reversed (light grey) on row 25.
  red="$(count_colour "$out/missing-$ending.png" "$(text_cells 5 41 3)" FF5555)"
  [ "$red" -gt 100 ] || fail "missing-$ending: no error title on row 3 (see $out/missing-$ending.png)"
  bar="$(count_colour "$out/missing-$ending.png" "$(text_cells 1 80 25)" AAAAAA)"
  [ "$bar" -gt 1000 ] || fail "missing-$ending: no key to press on row 25 (see $out/missing-$ending.png)"
  sleep 1
  kill -0 "$program_pid" 2>/dev/null || fail "missing-$ending: the message did not wait for a key"
  if [ "$ending" = key ]; then
    keys space
  else
    "$out/close_window" "$wid" || fail "missing-$ending: cannot send the close request"
  fi
  finish "missing-$ending" 10
  [ "$status" -eq 2 ] || fail "missing-$ending: exit status $status, expected 2"
  grep -qx "codonufr.dat : fichier introuvable (dossier $dir)" "$out/missing-$ending.stderr" &&
    grep -qx 'Runtime error 2 at ReadCatalogue.' "$out/missing-$ending.stderr" &&
    [ "$(wc -l <"$out/missing-$ending.stderr")" -eq 2 ] ||
    fail "missing-$ending: standard error: $(cat "$out/missing-$ending.stderr")"
  echo "   the message stayed until the $ending, exit 2"
done

# await_popprint_pyramid NAME: waits (15 s at most) for popprint's graphics
# screen, seen by the pyramid box's left edge (x 3) at row 100 of the
# 320 x 200 screen; NAME names the step in a failure.
await_popprint_pyramid() {
  local name="$1"
  for _ in $(seq 150); do
    shot "$out/$name-poll.png"
    if [ "$(pixel "$out/$name-poll.png" $((3 * 2 * scale + scale)) $((100 * 12 * scale / 5)))" \
      = "AAAAAA" ]; then
      return 0
    fi
    kill -0 "$program_pid" 2>/dev/null || fail "$name: the program ended during the run"
    sleep 0.1
  done
  fail "$name: no graphics screen within 15 s"
}

# ---- 4. popprint's screen -----------------------------------------------------

step "popprint: typical use"
dir="$(new_run_dir)"
start "$popprint" "$dir" popprint
# The title, the world, the scenario with its defaults (popprint wants the
# final fertility typed: 2.1).
type_script "$ROOT/tests/keys/popprint/to_country1.keys" "$ROOT/tests/keys/popprint/scenario.keys"
# The run does not wait between periods: its end shows the overlay question.
await_popprint_pyramid popprint
sleep 1
shot "$out/popprint-end.png"
# Bars: groups 5 to 13 in colour 1 (cyan), the others in 14 (magenta in the
# four colours); picture pixel (x, y) is 2 x scale across and 2.4 x scale high.
while read -r x y want; do
  got="$(pixel "$out/popprint-end.png" $((x * 2 * scale + scale)) $(((y * 12 + 6) * scale / 5)))"
  [ "$got" = "$want" ] || fail "popprint: pixel ($x, $y) is $got, expected $want"
done <<'EOF'
145 168 AA00AA
167 168 AA00AA
145 119 00AAAA
167 119 00AAAA
156 168 000000
EOF
keys n n n n
finish popprint 10
[ "$status" -eq 0 ] || fail "popprint: exit status $status, expected 0"
blocks="$(grep -c '^PERIODE :' "$dir/fichout.dat" || true)"
[ "$blocks" -eq 1 ] && grep -q '^PERIODE :2040-2044' "$dir/fichout.dat" ||
  fail "popprint: the report does not hold the one block of 2040"
echo "   exit 0, 320x200 pyramid shown, the report holds the last period"

step "popprint: a print request that the print command refuses"
dir="$(new_run_dir)"
mkdir "$dir/bin"
printf '#!/bin/sh\necho "$@" > "%s/job"\nexit 1\n' "$dir" >"$dir/bin/lp"
chmod +x "$dir/bin/lp"
PATH="$dir/bin:$PATH" start "$popprint" "$dir" print
type_script "$ROOT/tests/keys/popprint/to_country1.keys" "$ROOT/tests/keys/popprint/scenario.keys"
await_popprint_pyramid print
sleep 1
keys n n o  # no overlay, no extra duration, print
sleep 1
shot "$out/print-message.png"
# Rows 1 and 2 of the 320 x 200 screen (8 picture rows each) hold the two
# lines of the message, in light grey.
for row in 1 2; do
  lit="$(count_colour "$out/print-message.png" \
    "$((320 * 2 * scale))x$((8 * 12 * scale / 5))+0+$(((row - 1) * 8 * 12 * scale / 5))" AAAAAA)"
  [ "$lit" -gt 200 ] || fail "print: row $row of the message is empty (see $out/print-message.png)"
done
[ "$(cat "$dir/job" 2>/dev/null)" = "$dir/fichout.dat" ] || [ "$(cat "$dir/job" 2>/dev/null)" = "fichout.dat" ] ||
  fail "print: the print command was not given the report: $(cat "$dir/job" 2>/dev/null)"
kill -0 "$program_pid" 2>/dev/null || fail "print: the program did not wait for a key"
keys space  # the message goes; the last question comes
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "print: the key after the message ended the program"
keys n      # no other projection
finish print 10
[ "$status" -eq 0 ] || fail "print: exit status $status, expected 0"
echo "   the message stayed until a key, then the last question, exit 0"

# ---- 5. Alt+Enter bursts ------------------------------------------------------

# burst COUNT: COUNT presses of Alt+Enter 5 ms apart (an even number: the
# window ends as it was).
burst() {
  xdotool key --delay 5 $(for _ in $(seq "$1"); do echo alt+Return; done)
  sleep 0.5
}

step "popgraph: Alt+Enter bursts never reach the program as Enter"
dir="$(new_run_dir)"
start "$popgraph" "$dir" bursts
expect_geometry bursts 0 0 1280 960
shot "$out/bursts-title.png"
for count in 10 60; do
  burst "$count"
  expect_geometry "bursts of $count" 0 0 1280 960
  shot "$out/bursts-title-$count.png"
  [ "$(crop_sum "$out/bursts-title.png" 1280x960+0+0)" = \
    "$(crop_sum "$out/bursts-title-$count.png" 1280x960+0+0)" ] ||
    fail "bursts: $count presses of Alt+Enter changed the title screen (see $out/bursts-title-$count.png)"
done
# During a run, a key opens the pause dialogue: after the bursts the run
# must still go on to its 11th period by itself.
typical_start
wait_for_periods bursts 1
burst 10
burst 60
for _ in $(seq 300); do
  [ "$(grep -c '^PERIODE :' "$dir/fichout.dat" 2>/dev/null || true)" -ge 11 ] && break
  kill -0 "$program_pid" 2>/dev/null || fail "bursts: the program ended during the run"
  sleep 0.1
done
sleep 0.5
keys n n n n
finish bursts 10
[ "$status" -eq 0 ] || fail "bursts: exit status $status, expected 0"
check_blocks bursts "$dir/fichout.dat" 11
echo "   10 and 60 presses at the title and during the run: no key for the program"

# ---- the mouse in the list menus ---------------------------------------------

step "popgraph: the mouse in the list menus"
dir="$(new_run_dir)"
start "$popgraph" "$dir" mouse

# mouse_cell COLUMN ROW: window coordinates of the middle of a text cell, in
# the largest 4:3 area of the window, where the 640 x 400 text screen is shown.
mouse_cell() {
  local width height area_w area_h x0 y0
  width="$(xwininfo -id "$wid" | awk '/Width:/ {print $2}')"
  height="$(xwininfo -id "$wid" | awk '/Height:/ {print $2}')"
  area_w=$((height * 4 / 3 < width ? height * 4 / 3 : width))
  area_h=$((area_w * 3 / 4))
  x0=$(((width - area_w) / 2))
  y0=$(((height - area_h) / 2))
  echo "$((x0 + (($1 - 1) * 8 + 4) * area_w / 640)) $((y0 + (($2 - 1) * 16 + 8) * area_h / 400))"
}
# bar_pixel FILE COLUMN ROW: colour near the top-left corner of a text cell,
# where a label shows its background (cyan under the menu's bar).
bar_pixel() {
  local width height area_w area_h x0 y0
  width="$(identify -format '%w' "$1")"
  height="$(identify -format '%h' "$1")"
  area_w=$((height * 4 / 3 < width ? height * 4 / 3 : width))
  area_h=$((area_w * 3 / 4))
  x0=$(((width - area_w) / 2))
  y0=$(((height - area_h) / 2))
  pixel "$1" $((x0 + ($2 - 1) * 8 * area_w / 640 + 2)) $((y0 + ($3 - 1) * 16 * area_h / 400 + 1))
}
mouse_click() {
  # shellcheck disable=SC2046
  xdotool mousemove --window "$wid" $(mouse_cell "$1" "$2")
  sleep 0.1
  xdotool click 1
  sleep 0.3
}

keys space  # title screen
xdotool mousemove --window "$wid" $(mouse_cell 40 12)
# The wheel: 7 notches down, 1 up, from the world to Europe (row 17); the
# other rows lose the bar.
xdotool click --repeat 7 --delay 80 5
xdotool click 4
sleep 0.4
shot "$out/mouse-wheel.png"
[ "$(bar_pixel "$out/mouse-wheel.png" 26 17)" = "00AAAA" ] ||
  fail "mouse: the wheel did not bring the bar to EUROPE (see $out/mouse-wheel.png)"
[ "$(bar_pixel "$out/mouse-wheel.png" 26 11)" = "000000" ] ||
  fail "mouse: the bar is still on MONDE after the wheel (see $out/mouse-wheel.png)"
# The country menu in a window of 1000 x 900: the picture fills its 1000 x 750
# area between black bars, at no whole factor, and a click goes through that
# layout.
read -r first_width first_height < <(xwininfo -id "$wid" |
  awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
xdotool windowsize "$wid" 1000 900
sleep 0.5
keys Return  # Europe's countries
sleep 0.3
shot "$out/mouse-countries.png"
[ "$(identify -format '%wx%h' "$out/mouse-countries.png")" = "1000x900" ] ||
  fail "mouse: the window did not take 1000x900"
# A click off the labels does nothing; a click on France (column 6, row 17)
# chooses it at once.
mouse_click 60 22
shot "$out/mouse-click-off.png"
[ "$(convert "$out/mouse-click-off.png" rgb:- | md5sum)" = \
  "$(convert "$out/mouse-countries.png" rgb:- | md5sum)" ] ||
  fail "mouse: a click off the labels changed the menu (see $out/mouse-click-off.png)"
mouse_click 8 17
shot "$out/mouse-after-click.png"
xdotool windowsize "$wid" "$first_width" "$first_height"  # as the run's checks expect
sleep 0.5
# The graph question follows; clicks there and in the scenario do nothing.
mouse_click 20 20
xdotool click 5
keys Return  # no other graphs
type_script "$ROOT/tests/keys/popgraph/scenario.keys"
wait_for_periods mouse 1
"$out/close_window" "$wid" || fail "mouse: cannot send the close request"
finish mouse 10
[ "$status" -eq 0 ] || fail "mouse: exit status $status, expected 0"
grep -q $'^PAYS : France\r$' "$dir/fichout.dat" ||
  fail "mouse: the report is not France's: $(grep '^PAYS' "$dir/fichout.dat")"
grep -q 'SNR CONSTANT APRES 20 ANNEES' "$dir/fichout.dat" ||
  fail "mouse: the scenario's defaults did not arrive"
echo "   the wheel moved the bar, a click chose France, clicks elsewhere did nothing"

# ---- 6. many starts under load -----------------------------------------------

# A bare X server resets itself each time its last client leaves, and drops
# the connections that come meanwhile. Starting the program while short-lived
# clients come and go (as the polling below does), on a loaded machine, meets
# that moment now and then: the program must wait for the server, not report
# that there is no display.
step "popgraph: 200 starts in a row under load"
hogs=()
for _ in $(seq "$(($(nproc) < 8 ? $(nproc) : 8))"); do
  timeout 600 sh -c 'while :; do :; done' &
  hogs+=($!)
done
dir="$(new_run_dir)"
false_starts=0
for i in $(seq 200); do
  (cd "$dir" && exec "$popgraph" >"$out/starts.stdout" 2>"$out/starts.stderr") &
  program_pid=$!
  shown=""
  for _ in $(seq 400); do
    if xdotool search --name '^popgraph' >/dev/null 2>&1; then
      shown=1
      break
    fi
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.01
  done
  # SIGTERM ends the program with status 0, also when it comes at once.
  kill -TERM "$program_pid" 2>/dev/null || true
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
  if [ -z "$shown" ] || [ "$status" -ne 0 ] || [ -s "$out/starts.stderr" ]; then
    false_starts=$((false_starts + 1))
    echo "   start $i: window ${shown:-not} shown, status $status: $(cat "$out/starts.stderr")"
  fi
done
kill "${hogs[@]}" 2>/dev/null || true
wait "${hogs[@]}" 2>/dev/null || true
[ "$false_starts" -eq 0 ] || fail "starts: $false_starts of 200 starts failed"
echo "   200 windows shown, every start ended with status 0 and said nothing"

# ---- 7. the window on two common screens ------------------------------------

# The window fills the desktop with the largest 4:3 picture, in a window and
# in full screen; Alt+Enter without a window manager covers the screen and
# comes back; Ctrl+F12 writes the two screen copies and the title says so.
while read -r screen first_x first_w first_h; do
  screen_w="${screen%x*}"
  screen_h="${screen#*x}"
  step "popgraph on a $screen screen"
  open_display "$screen" "screen-$screen"
  [ "$screen" = 1920x1080 ] && wide_display="$DISPLAY"
  dir="$(new_run_dir)"
  start "$popgraph" "$dir" "screen-$screen"
  expect_geometry "first window on $screen" "$first_x" 0 "$first_w" "$first_h"
  # The title screen's green from edge to edge of the window.
  shot "$out/screen-$screen-window.png"
  for at in "2 2" "$((first_w - 3)) 2" "2 $((first_h - 3))" "$((first_w - 3)) $((first_h - 3))"; do
    [ "$(pixel "$out/screen-$screen-window.png" $at)" = "00AA00" ] ||
      fail "$screen: the picture does not fill the first window at ($at) (see $out/screen-$screen-window.png)"
  done

  keys alt+Return
  sleep 0.5
  expect_geometry "full screen on $screen" 0 0 "$screen_w" "$screen_h"
  import -window root "$out/screen-$screen-full.png" 2>/dev/null || fail "cannot take a screenshot"
  # The picture: the largest 4:3 area, centred; black bars beside it.
  [ "$(pixel "$out/screen-$screen-full.png" $((first_x + 2)) 2)" = "00AA00" ] &&
    [ "$(pixel "$out/screen-$screen-full.png" $((first_x + first_w - 3)) $((screen_h - 3)))" = "00AA00" ] ||
    fail "$screen: the full screen picture is not the 4:3 area at x $first_x (see $out/screen-$screen-full.png)"
  if [ "$first_x" -gt 0 ]; then
    [ "$(pixel "$out/screen-$screen-full.png" $((first_x - 2)) 100)" = "000000" ] &&
      [ "$(pixel "$out/screen-$screen-full.png" $((first_x + first_w + 1)) 100)" = "000000" ] ||
      fail "$screen: no black bars beside the full screen picture"
  fi

  # Ctrl+F12: both copies, and the title names the file for a few seconds.
  keys ctrl+F12
  sleep 0.3
  title_now="$(xdotool getwindowname "$wid")"
  [ "$title_now" = "popgraph — ecran01.png enregistré (et ecran01-4x3.png)" ] ||
    fail "$screen: after Ctrl+F12 the title is '$title_now'"
  [ "$(identify -format '%wx%h' "$dir/ecran01.png" 2>/dev/null)" = "640x400" ] &&
    [ "$(identify -format '%wx%h' "$dir/ecran01-4x3.png" 2>/dev/null)" = "1280x960" ] ||
    fail "$screen: Ctrl+F12 did not write ecran01.png (640x400) and ecran01-4x3.png (1280x960)"
  cp "$dir/ecran01.png" "$out/screen-$screen-ecran01.png"
  cp "$dir/ecran01-4x3.png" "$out/screen-$screen-ecran01-4x3.png"
  sleep 4.8
  [ "$(xdotool getwindowname "$wid")" = "popgraph — Alt+Entrée : plein écran · Ctrl+F12 : copie d'écran" ] ||
    fail "$screen: the title still reads '$(xdotool getwindowname "$wid")' 5 s after the copy"

  keys alt+Return
  sleep 0.5
  expect_geometry "back from full screen on $screen" "$first_x" 0 "$first_w" "$first_h"
  shot "$out/screen-$screen-back.png"
  [ "$(crop_sum "$out/screen-$screen-window.png" "${first_w}x${first_h}+0+0")" = \
    "$(crop_sum "$out/screen-$screen-back.png" "${first_w}x${first_h}+0+0")" ] ||
    fail "$screen: the window does not show the same picture after full screen"
  kill -TERM "$program_pid"
  finish "screen-$screen" 10
  echo "   first window ${first_w}x$first_h, full screen ${screen}, Ctrl+F12 wrote both copies"
done <<'EOF'
1920x1080 240 1440 1080
1366x768 171 1024 768
EOF

step "popgraph: a window resized by the user (on the 1920x1080 screen)"
export DISPLAY="$wide_display"
dir="$(new_run_dir)"
start "$popgraph" "$dir" resized
for size in "1366 768 171 0 1024 768" "1000 900 0 75 1000 750"; do
  read -r w h ax ay aw ah <<<"$size"
  xdotool windowsize "$wid" "$w" "$h"
  sleep 0.5
  shot "$out/resized-${w}x$h.png"
  [ "$(identify -format '%wx%h' "$out/resized-${w}x$h.png")" = "${w}x$h" ] ||
    fail "resized: the window did not take ${w}x$h"
  [ "$(pixel "$out/resized-${w}x$h.png" $((ax + 2)) $((ay + 2)))" = "00AA00" ] &&
    [ "$(pixel "$out/resized-${w}x$h.png" $((ax + aw - 3)) $((ay + ah - 3)))" = "00AA00" ] ||
    fail "resized: in ${w}x$h the picture is not the 4:3 area ${aw}x$ah at $ax,$ay"
  if [ "$ax" -gt 0 ]; then
    [ "$(pixel "$out/resized-${w}x$h.png" $((ax - 2)) 100)" = "000000" ] ||
      fail "resized: no black bar left of the picture in ${w}x$h"
  fi
  if [ "$ay" -gt 0 ]; then
    [ "$(pixel "$out/resized-${w}x$h.png" 100 $((ay - 2)))" = "000000" ] ||
      fail "resized: no black bar above the picture in ${w}x$h"
  fi
done
kill -TERM "$program_pid"
finish resized 10
echo "   1366x768: the 1024x768 area; 1000x900: the 1000x750 area"

step "popgraph with a window manager (openbox) on a 1920x1080 screen"
open_display 1920x1080 managed
openbox >"$out/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
dir="$(new_run_dir)"
start "$popgraph" "$dir" managed
sleep 0.5
# The window and its frame fit on the screen, and the window is the largest
# 4:3 size that does.
geometry
read -r frame_left frame_right frame_top frame_bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS |
  sed 's/.*= //; s/,//g')
[ $((width * 3)) -eq $((height * 4)) ] || fail "managed: window of ${width}x$height is not 4:3"
[ $((x - frame_left)) -ge 0 ] && [ $((y - frame_top)) -ge 0 ] &&
  [ $((x + width + frame_right)) -le 1920 ] && [ $((y + height + frame_bottom)) -le 1080 ] ||
  fail "managed: window at $x,$y of ${width}x$height with its frame ($frame_left $frame_right $frame_top $frame_bottom) leaves the screen"
[ $((height + 3 + frame_top + frame_bottom)) -gt 1080 ] ||
  fail "managed: a larger 4:3 window would fit than ${width}x$height"
import -window root "$out/managed-window.png" 2>/dev/null || fail "cannot take a screenshot"
read -r first_x first_y first_w first_h <<<"$x $y $width $height"
keys alt+Return
sleep 0.7
expect_geometry "managed full screen" 0 0 1920 1080
keys alt+Return
sleep 0.7
expect_geometry "managed back from full screen" "$first_x" "$first_y" "$first_w" "$first_h"
shot "$out/managed-title.png"
burst 10
shot "$out/managed-title-10.png"
[ "$(crop_sum "$out/managed-title.png" "${width}x$height+0+0")" = \
  "$(crop_sum "$out/managed-title-10.png" "${width}x$height+0+0")" ] ||
  fail "managed: 10 presses of Alt+Enter changed the title screen (see $out/managed-title-10.png)"
kill -TERM "$program_pid"
finish managed 10
kill "$wm_pid" 2>/dev/null || true
echo "   window ${width}x$height at $x,$y in its frame, full screen and back, a burst of Alt+Enter"

# ---- 8. no display --------------------------------------------------------------

# expect_no_display NAME DISPLAY LIMIT_MS [OPTION...]: popgraph started with
# DISPLAY (empty: none at all) and the options says, in the language they
# choose, that it needs a display, exits 1, and writes no report, within
# LIMIT_MS.
expect_no_display() {
  local name="$1" display="$2" limit="$3" started took said
  shift 3
  said="impossible d'ouvrir une fenêtre : aucun écran trouvé; il faut une session graphique"
  [ "$*" = "--langue en" ] && said='cannot open a window: no display was found; it needs a graphical session'
  step "popgraph without a display ($name) $*"
  dir="$(new_run_dir)"
  status=0
  started=$(date +%s%N)
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${display:+DISPLAY=$display} \
    timeout 20 "$popgraph" "$@" >"$out/nodisplay.stdout" 2>"$out/nodisplay.stderr") || status=$?
  took=$((($(date +%s%N) - started) / 1000000))
  [ "$status" -eq 1 ] || fail "no display ($name): exit status $status, expected 1"
  [ "$(wc -l <"$out/nodisplay.stderr")" -eq 1 ] &&
    grep -qF "$said" "$out/nodisplay.stderr" ||
    fail "no display ($name): expected one line on standard error, got: $(cat "$out/nodisplay.stderr")"
  [ ! -e "$dir/fichout.dat" ] || fail "no display ($name): a report file was written"
  [ "$took" -le "$limit" ] || fail "no display ($name): the answer took $took ms, more than $limit"
  echo "   exit 1 after $took ms: $(cat "$out/nodisplay.stderr")"
}

# None named: the answer comes at once, in the program's language.
expect_no_display "none named" "" 1500
expect_no_display "none named" "" 1500 --langue en
# One named with no server on it: the same answer once the program has
# stopped waiting for a server that might be resetting.
absent=90
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done
expect_no_display "no server on :$absent" ":$absent" 8000

echo "xvfb test passed"
