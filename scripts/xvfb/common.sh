# The X server stage's shared pieces: the run's end, the virtual displays,
# the window's close request, starting a program in its window, typing at it
# and reading its pixels. Sourced by scripts/xvfb_test.sh, which sets ROOT,
# popgraph, popprint and out.

program_pid=""
runs=()

cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then kill -9 "$program_pid"; fi
  stop_xvfb
  local dir
  for dir in "${runs[@]}"; do rm -rf "$dir"; done
}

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

# A polite close, as a window manager's close button sends it.
build_close_helper() {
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
}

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
