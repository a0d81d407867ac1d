#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/, and runs each one for a bounded
# time (POP_FUZZ_SECONDS, 30 by default) from its seed corpus in
# tests/fuzz/corpus/<target>/. Fails when any target finds a crash, a leak, a
# hang or a broken invariant; the input that did it is left in
# build-fuzz/findings/<target>/ (add it to the seed corpus once fixed).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# libclang-rt-14-dev holds libFuzzer and the sanitizer runtimes (only recommended by clang).
ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev libgtest-dev

seconds="${POP_FUZZ_SECONDS:-30}"
echo "== fuzzing (libFuzzer, clang, ${seconds} s per target)"
out="$ROOT/build-fuzz"
# The targets of tests/fuzz/targets.txt (its first column).
mapfile -t targets < <(grep -E "^[a-z]" "$ROOT/tests/fuzz/targets.txt" | cut -d" " -f1)
[ $# -gt 0 ] && targets=("$@")  # scripts/fuzz.sh [TARGET...]

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags="$flags -fsanitize=float-cast-overflow -fno-omit-frame-pointer"
# Painting pixels gives no coverage feedback (tests/fuzz/coverage_ignore.txt).
flags="$flags -fsanitize-coverage-ignorelist=$ROOT/tests/fuzz/coverage_ignore.txt"
cmake -S "$ROOT" -B "$out" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DPOP_FUZZ=ON -DPOP_WITH_SDL=OFF -DPOP_BENCHMARKS=OFF >/dev/null
cmake --build "$out" -j "$BUILD_JOBS" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets write their inputs as files: keep them in memory when possible.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR="/dev/shm/popfuzz.$$"
else
  export TMPDIR="$out/tmp"
fi

failed=()
for target in "${targets[@]}"; do
  work="$out/corpus/$target"
  findings="$out/findings/$target"
  rm -rf "$work" "$TMPDIR"
  mkdir -p "$work" "$findings" "$TMPDIR"
  cp "$ROOT/tests/fuzz/corpus/$target/"* "$work/"
  echo "== fuzz_$target for ${seconds} s"
  log="$out/fuzz_$target.log"
  if "$out/tests/fuzz/fuzz_$target" "$work" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$findings/" >"$log" 2>&1; then
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed "s/^/   /"
  else
    tail -n 40 "$log"
    echo "fuzz_$target FAILED: see $log and $findings/"
    failed+=("$target")
  fi
done
rm -rf "$TMPDIR"

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing: no fault found"
