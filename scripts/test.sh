#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build, then the same tests
# built with AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz
# targets for a bounded time (scripts/fuzz.sh), the programs in their windows
# in a virtual X server, and the web page in headless Chromium.
#   JOBS=4 bash scripts/test.sh   at most 4 compilations and 4 tests at a time (default: every core)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# time: the long-session test measures the peak memory with /usr/bin/time.
ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev python3 python3-openpyxl time

# JOBS (default: every core) bounds the compilations and the tests run at a time.
jobs="$BUILD_JOBS"

echo "== normal build"
configure_and_build "$ROOT/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$ROOT/build-test" --output-on-failure -j "$jobs"

echo "== sanitizer build (address, undefined)"
configure_and_build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPOP_SANITIZE=ON -DPOP_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$ROOT/build-asan" --output-on-failure -j "$jobs"

bash "$ROOT/scripts/fuzz.sh"
bash "$ROOT/scripts/xvfb_test.sh" "$ROOT/build-test"
bash "$ROOT/scripts/web_test.sh" "$ROOT/build-test"
