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
source "$here/../../../scripts/lib.sh"
build="$1"
work="$2"
mkdir -p "$work"

program_pid=""
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then kill -9 "$program_pid"; fi
  stop_xvfb
}
trap cleanup EXIT

g++ -O2 -o "$work/end_of_run_time" "$here/end_of_run_time.cpp" -lX11 -lXtst

start_xvfb 1280x960 "$work/xvfb.log" || { echo "Xvfb did not start (see $work/xvfb.log)" >&2; exit 1; }

run="$work/run"
rm -rf "$run"
copy_data_files "$run"
(cd "$run" && exec "$build/src/popgraph" >"$work/popgraph.stdout" 2>"$work/popgraph.stderr") &
program_pid=$!
wid=""
for _ in $(seq 200); do
  wid="$(xdotool search --onlyvisible --name '^popgraph' 2>/dev/null | head -1)" || true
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
for projection in 1 2 3 4 5; do
  # After a run: no overlay, no prolongation, no change of speed, another one.
  [ "$projection" -gt 1 ] && keys n n n o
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
# The report holds the 21 periods of the last 100-year projection
# (WINDOW_RUN_PERIODS: another count, to see this check fail).
expected_periods="${WINDOW_RUN_PERIODS:-21}"
periods="$(grep -c '^PERIODE :' "$run/fichout.dat" || true)"
if [ "$status" -ne 0 ] || [ "$periods" -ne "$expected_periods" ]; then
  echo "the windowed session went wrong: exit $status, $periods periods in the report" >&2
  exit 1
fi
echo "${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
