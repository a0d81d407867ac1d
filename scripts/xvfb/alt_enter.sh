# Bursts of Alt+Enter, which never reach the program.

# burst COUNT: COUNT presses of Alt+Enter 5 ms apart (an even number: the
# window ends as it was).
burst() {
  xdotool key --delay 5 $(for _ in $(seq "$1"); do echo alt+Return; done)
  sleep 0.5
}

alt_enter_bursts() {
  step "popgraph: Alt+Enter bursts never reach the program as Enter"
  dir="$(new_run_dir)"
  start "$popgraph" "$dir" bursts
  expect_geometry bursts 0 0 1280 960
  shot "$out/bursts-title.png"
  for count in 10 60; do
    burst "$count"
    expect_geometry "bursts of $count" 0 0 1280 960
    shot "$out/bursts-title-$count.png"
    [ "$(crop_sum "$out/bursts-title.png" 1280x960+0+0)" = \
      "$(crop_sum "$out/bursts-title-$count.png" 1280x960+0+0)" ] ||
      fail "bursts: $count presses of Alt+Enter changed the title screen (see $out/bursts-title-$count.png)"
  done
  # During a run, a key opens the pause dialogue: after the bursts the run
  # must still go on to its 11th period by itself.
  typical_start
  wait_for_periods bursts 1
  burst 10
  burst 60
  for _ in $(seq 300); do
    [ "$(grep -c '^PERIODE :' "$dir/fichout.dat" 2>/dev/null || true)" -ge 11 ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "bursts: the program ended during the run"
    sleep 0.1
  done
  sleep 0.5
  keys n n n n
  finish bursts 10
  [ "$status" -eq 0 ] || fail "bursts: exit status $status, expected 0"
  check_blocks bursts "$dir/fichout.dat" 11
  echo "   10 and 60 presses at the title and during the run: no key for the program"
}
