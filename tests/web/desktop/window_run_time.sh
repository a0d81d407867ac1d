#!/usr/bin/env bash
# Times a whole 100-year popgraph run at the 1 ms animation delay in the
# desktop window, in a virtual X server: 13 projections of one period, each
# ended by a speed-up, bring the delay from 1000 ms to 1 ms, then the time
# from the confirmation of a 100-year projection to its end-of-run question
# shown is measured (end_of_run_time.cpp), five times in the session. The
# next to last line printed holds the five times, the last one their median, in
# milliseconds, start screen's 3 s included.
#
#   tests/web/desktop/window_run_time.sh BUILD_DIR WORK_DIR
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
build="$1"
work="$2"
mkdir -p "$work"

xvfb_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then kill -9 "$program_pid"; fi
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then kill "$xvfb_pid"; fi
}
trap cleanup EXIT

g++ -O2 -o "$work/end_of_run_time" "$here/end_of_run_time.cpp" -lX11 -lXtst

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

run="$work/run"
rm -rf "$run"
mkdir -p "$run"
cp "$root"/assets/{codonufr.dat,poponu90.dat,mlt100.f,mlt100.m} "$run/"
(cd "$run" && exec "$build/src/popgraph" >"$work/popgraph.stdout" 2>"$work/popgraph.stderr") &
program_pid=$!
wid=""
for _ in $(seq 200); do
  wid="$(xdotool search --name '^popgraph' 2>/dev/null | head -1)" || true
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no popgraph window" >&2; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 0.3
width="$(xwininfo -id "$wid" | awk '/Width:/ {print $2}')"
scale=$((width / 640))

keys() { xdotool key --delay 30 "$@"; }
keys space
delay=1000
for _ in $(seq 13); do
  keys Return Return 1 Return Return Return Return Return Return Return
  # The start screen's 3 s, the one period and its delay.
  sleep "$(awk -v d="$delay" 'BEGIN { print 3.8 + d / 1000 }')"
  keys n n o A Return o
  delay="$(awk -v d="$delay" 'BEGIN { x = d * 0.6; r = int(x + 0.5); if (r - x == 0.5 && r % 2) r--; if (r < 1) r = 1; print r }')"
  sleep 0.3
done
times=()
for run in 1 2 3 4 5; do
  # After a run: no overlay, no prolongation, no change of speed, another one.
  [ "$run" -gt 1 ] && keys n n n o
  keys Return Return 1 0 0 Return Return Return Return Return Return
  sleep 0.5
  times+=("$("$work/end_of_run_time" "$wid" "$scale")")
  sleep 0.3
done
keys n n n n
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
status=0
wait "$program_pid" || status=$?
program_pid=""
periods="$(grep -c '^PERIODE :' "$run/fichout.dat" || true)"
if [ "$status" -ne 0 ] || [ "$periods" -ne 21 ]; then
  echo "the windowed session went wrong: exit $status, $periods periods in the report" >&2
  exit 1
fi
echo "${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
