# The message when no display can be opened.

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

no_display() {
  # None named: the answer comes at once, in the program's language.
  expect_no_display "none named" "" 1500
  expect_no_display "none named" "" 1500 --langue en
  # One named with no server on it: the same answer once the program has
  # stopped waiting for a server that might be resetting.
  absent=90
  while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done
  expect_no_display "no server on :$absent" ":$absent" 8000
}
