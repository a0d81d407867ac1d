#!/usr/bin/env bash
# Measures the speed figures of a run (not a test: it only prints them): the
# one-period benchmarks of both programs and the floors they are measured
# against, in the same run (5 repetitions interleaved: median, range and the
# ratio of the medians),
# and a whole 1000-period session of each program through popscript (a
# 995-year projection prolonged four times by 1000 years), timed 7 times.
#
#   scripts/speed_figures.sh [BUILD_DIR]    (default: build-release, a Release build)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev

build="${1:-$ROOT/build-release}"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DPOP_BENCHMARKS=ON >/dev/null
build="$(cd "$build" && pwd)"
work="$(mktemp -d /tmp/popspeed-XXXXXX)"
trap 'rm -rf "$work"' EXIT
copy_data_files "$work"

echo "== one period beside its floor (Google Benchmark, 5 repetitions interleaved; load average $(cut -d' ' -f1-3 /proc/loadavg))"
(cd "$work" && "$build/tests/bench_flow_bench" --benchmark_filter='^(Period|Floor)/' \
  --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true 2>/dev/null) |
  awk '/^(Period|Floor)\/[a-z]+ / { runs[$1] = runs[$1] " " $2 }
       /_median / { name = $1; sub(/_median$/, "", name); median[name] = $2 }
       END {
         for (name in runs) {
           n = split(runs[name], t, " "); lo = t[1]; hi = t[1]
           for (i = 2; i <= n; ++i) { if (t[i] < lo) lo = t[i]; if (t[i] > hi) hi = t[i] }
           printf "%s: median %s us, range %s..%s us (wall)\n", name, median[name], lo, hi
         }
         for (name in median) {
           if (name !~ /^Period\//) continue
           floor = name; sub(/^Period/, "Floor", floor)
           if (median[floor] > 0) printf "%s / %s: %.2f (medians)\n", name, floor, median[name] / median[floor]
         }
       }' | sort

# The first period is the start year; 995 years give 200 periods, each
# prolongation of 1000 years 200 more. Each end-of-run answer is held back
# until the run has polled the keyboard, so that no key interrupts a period.
more='<Polls 1000000>NO1000<Enter>'
printf 'x<Enter><Enter>995<Enter><Enter><Enter><Enter><Enter><Enter><Enter>%s%s%s%s<Polls 1000000>NNNN\n' \
  "$more" "$more" "$more" "$more" >"$work/popgraph.keys"
printf 'x<Enter>995<Enter><Enter><Enter>2.1<Enter><Enter><Enter>%s%s%s%s<Polls 1000000>NNNN\n' \
  "$more" "$more" "$more" "$more" >"$work/popprint.keys"

echo "== a 1000-period session (popscript, 7 runs; load average $(cut -d' ' -f1-3 /proc/loadavg))"
for program in popgraph popprint; do
  : >"$work/times"
  for _ in 1 2 3 4 5 6 7; do
    # Wall, user and system seconds, to the millisecond.
    TIMEFORMAT='%3R %3U %3S'
    { time "$build/tools/popscript" "$program" "$work/$program.keys" --dir "$work" \
      2>"$work/stderr"; } 2>>"$work/times" || {
      cat "$work/stderr" >&2
      exit 1
    }
    grep -q 'polls 1000$' "$work/stderr" || {
      echo "the $program session did not show 1000 periods: $(tail -1 "$work/stderr")" >&2
      exit 1
    }
  done
  # Median and range of 7 values, in milliseconds.
  stats() { sort -n | awk '{ v[NR] = $1 * 1000 } END { printf "%.0f ms (%.0f..%.0f)", v[4], v[1], v[NR] }'; }
  wall="$(awk '{ print $1 }' "$work/times" | stats)"
  cpu="$(awk '{ print $2 + $3 }' "$work/times" | stats)"
  echo "$program: wall median $wall, CPU (user + system) median $cpu; per period: the same in us"
done
