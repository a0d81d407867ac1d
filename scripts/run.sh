#!/usr/bin/env bash
# Builds popgraph (or popprint: scripts/run.sh popprint) and starts it in run/,
# a folder beside the sources holding copies of the data files, so that the
# report fichout.dat is written there. Arguments after the program's name are
# its options: scripts/run.sh popgraph --onu --csv periodes.csv --xlsx classeur.xlsx
# (--langue en: in English).
# JOBS=4 builds with at most 4 compilations at a time (default: every core).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

program="${1:-popgraph}"
case "$program" in popgraph|popprint) ;; *) echo "usage: $0 [popgraph|popprint] [OPTIONS...]" >&2; exit 2 ;; esac
shift $(($# > 0 ? 1 : 0))

ensure_packages "${BUILD_PACKAGES[@]}"
configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOP_BENCHMARKS=OFF -DPOP_TESTS=OFF

# The UN's files, and the 2020 data set (--base 2020) in run/2020/.
copy_run_folder "$ROOT/run"
cd "$ROOT/run"
exec "$ROOT/build/src/$program" "$@"
