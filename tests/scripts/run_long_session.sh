#!/usr/bin/env bash
# Runs a long key script through popscript in a fresh directory holding the
# data files, checks that it ends with status 0, and reports the peak memory of
# the process. With --flat it also runs one default projection and fails when
# the long session's peak exceeds that one's by more than FLAT_MARGIN_KB
# (memory that grows with the number of projections); that check needs
# /usr/bin/time (Debian package time) and fails without it.
#   run_long_session.sh POPSCRIPT PROGRAM KEYS ASSETS_DIR [--flat]
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
popscript="$1" program="$2" keys="$3" assets="$4" flat="${5:-}"
margin_kb="${FLAT_MARGIN_KB:-8192}"
time_command="${POP_TIME_COMMAND:-/usr/bin/time}"  # GNU time, for its -v report

dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
if [ "$flat" = "--flat" ] && [ ! -x "$time_command" ]; then
  echo "the memory check needs $time_command (install the package time)" >&2
  exit 1
fi
copy_data_files --from "$assets" "$dir"

# Runs popscript; sets status and peak_kb (0 when GNU time is missing).
run() {
  local script="$1" log="$dir/time.log"
  status=0
  if [ -x "$time_command" ]; then
    "$time_command" -v -o "$log" "$popscript" "$program" "$script" --dir "$dir" 2>"$dir/stderr" || status=$?
    peak_kb="$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")"
    peak_kb="${peak_kb:-0}"
  else
    "$popscript" "$program" "$script" --dir "$dir" 2>"$dir/stderr" || status=$?
    peak_kb=0
  fi
  tail -n 1 "$dir/stderr"
}

start=$(date +%s%N)
run "$keys"
end=$(date +%s%N)
long_status=$status long_peak=$peak_kb
peak_text="${long_peak} kB"
[ "$long_peak" -gt 0 ] || peak_text="not measured (no $time_command)"
echo "long session $(basename "$keys") ($program): status $long_status," \
  "peak memory $peak_text, $(((end - start) / 1000000)) ms"
if [ "$long_status" -ne 0 ]; then
  cat "$dir/stderr" >&2
  exit 1
fi

if [ "$flat" = "--flat" ]; then
  if [ "$long_peak" -le 0 ]; then
    echo "no peak memory in the output of $time_command" >&2
    exit 1
  fi
  one="$dir/one.keys"
  # The world, the scenario with its defaults, no to every end-of-run question.
  keys_dir="$ROOT/tests/keys/$program"
  cat "$keys_dir/to_country1.keys" "$keys_dir/scenario.keys" "$keys_dir/end_of_run.keys" >"$one"
  run "$one"
  echo "one projection: status $status, peak memory ${peak_kb} kB"
  [ "$status" -eq 0 ] || exit 1
  if [ "$long_peak" -gt $((peak_kb + margin_kb)) ]; then
    echo "memory grows with the session: ${long_peak} kB against ${peak_kb} kB" >&2
    exit 1
  fi
fi
