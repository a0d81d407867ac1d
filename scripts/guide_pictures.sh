#!/usr/bin/env bash
# The pictures of GUIDE.md: replays every key script docs/guide/*.keys through
# popscript, each in a fresh folder holding the data files, and keeps the
# picture of each <Snap NAME> as docs/guide/NAME.png. A key script names its
# program and options on a line "# command: PROGRAM OPTIONS..." and ends the
# program (exit status 0).
#
#   scripts/guide_pictures.sh                     rewrites the pictures (builds
#                                                 popscript in build/ first)
#   scripts/guide_pictures.sh --check POPSCRIPT   writes nothing; fails when a
#                                                 picture differs from its
#                                                 replay, by a single byte
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

guide="$ROOT/docs/guide"
regenerate="bash scripts/guide_pictures.sh"
check=false
if [ "${1:-}" = --check ]; then
  check=true
  popscript="${2:?--check needs the path of popscript}"
else
  cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ROOT/build" -j "$BUILD_JOBS" --target popscript >/dev/null
  popscript="$ROOT/build/tools/popscript"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/pictures"
failures=0
declare -A made_by=()

for keys in "$guide"/*.keys; do
  script="docs/guide/$(basename "$keys")"
  command_line="$(sed -n 's/^# command: //p' "$keys" | head -n 1)"
  if [ -z "$command_line" ]; then
    echo "$script: no line '# command: PROGRAM OPTIONS...'" >&2
    failures=$((failures + 1))
    continue
  fi
  read -r -a words <<<"$command_line"
  run="$work/run-$(basename "$keys" .keys)"
  snaps="$work/snaps-$(basename "$keys" .keys)"
  mkdir -p "$snaps"
  copy_data_files "$run" popref.csv hyponu.csv
  status=0
  "$popscript" "${words[0]}" "$keys" --dir "$run" --snaps "$snaps" -- "${words[@]:1}" \
    >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$script: popscript ended with status $status, not 0:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
    continue
  fi
  for picture in "$snaps"/*.png; do
    [ -e "$picture" ] || continue
    name="$(basename "$picture")"
    if [ -n "${made_by[$name]:-}" ]; then
      echo "$script: the picture $name is also made by ${made_by[$name]}" >&2
      failures=$((failures + 1))
      continue
    fi
    made_by[$name]="$script"
    cp "$picture" "$work/pictures/$name"
  done
done

if $check; then
  for picture in "$work/pictures"/*.png; do
    [ -e "$picture" ] || continue
    name="$(basename "$picture")"
    if [ ! -e "$guide/$name" ]; then
      echo "docs/guide/$name, made by ${made_by[$name]}, is not in the tree; to make it: $regenerate" >&2
      failures=$((failures + 1))
    elif ! cmp -s "$picture" "$guide/$name"; then
      echo "docs/guide/$name no longer matches its replay of ${made_by[$name]}; to regenerate the pictures: $regenerate" >&2
      failures=$((failures + 1))
    fi
  done
  for picture in "$guide"/*.png; do
    [ -e "$picture" ] || continue
    name="$(basename "$picture")"
    if [ -z "${made_by[$name]:-}" ]; then
      echo "docs/guide/$name is made by no key script in docs/guide/ (remove it, or add the <Snap> that makes it)" >&2
      failures=$((failures + 1))
    fi
  done
  if [ "$failures" -ne 0 ]; then
    echo "$failures guide picture fault(s)" >&2
    exit 1
  fi
  echo "${#made_by[@]} guide pictures match their key scripts"
  exit 0
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures key script fault(s): no picture rewritten" >&2
  exit 1
fi
for picture in "$guide"/*.png; do
  [ -e "$picture" ] || continue
  [ -n "${made_by[$(basename "$picture")]:-}" ] || rm -f "$picture"
done
cp "$work/pictures"/*.png "$guide/"
echo "${#made_by[@]} pictures written in docs/guide/"
