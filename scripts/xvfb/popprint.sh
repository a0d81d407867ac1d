# popprint's small screen, and its print request refused by the print command.

# await_popprint_pyramid NAME: waits (15 s at most) for popprint's graphics
# screen, seen by the pyramid box's left edge (x 3) at row 100 of the
# 320 x 200 screen; NAME names the step in a failure.
await_popprint_pyramid() {
  local name="$1"
  for _ in $(seq 150); do
    shot "$out/$name-poll.png"
    if [ "$(pixel "$out/$name-poll.png" $((3 * 2 * scale + scale)) $((100 * 12 * scale / 5)))" \
      = "AAAAAA" ]; then
      return 0
    fi
    kill -0 "$program_pid" 2>/dev/null || fail "$name: the program ended during the run"
    sleep 0.1
  done
  fail "$name: no graphics screen within 15 s"
}

# The typical use.
popprint_typical() {
  step "popprint: typical use"
  dir="$(new_run_dir)"
  start "$popprint" "$dir" popprint
  # The title, the world, the scenario with its defaults (popprint wants the
  # final fertility typed: 2.1).
  type_script "$ROOT/tests/keys/popprint/to_country1.keys" "$ROOT/tests/keys/popprint/scenario.keys"
  # The run does not wait between periods: its end shows the overlay question.
  await_popprint_pyramid popprint
  sleep 1
  shot "$out/popprint-end.png"
  # Bars: groups 5 to 13 in colour 1 (cyan), the others in 14 (magenta in the
  # four colours); picture pixel (x, y) is 2 x scale across and 2.4 x scale high.
  while read -r x y want; do
    got="$(pixel "$out/popprint-end.png" $((x * 2 * scale + scale)) $(((y * 12 + 6) * scale / 5)))"
    [ "$got" = "$want" ] || fail "popprint: pixel ($x, $y) is $got, expected $want"
  done <<'EOF'
145 168 AA00AA
167 168 AA00AA
145 119 00AAAA
167 119 00AAAA
156 168 000000
EOF
  keys n n n n
  finish popprint 10
  [ "$status" -eq 0 ] || fail "popprint: exit status $status, expected 0"
  blocks="$(grep -c '^PERIODE :' "$dir/fichout.dat" || true)"
  [ "$blocks" -eq 1 ] && grep -q '^PERIODE :2040-2044' "$dir/fichout.dat" ||
    fail "popprint: the report does not hold the one block of 2040"
  echo "   exit 0, 320x200 pyramid shown, the report holds the last period"
}

# A print request that the print command refuses.
popprint_print_refused() {
  step "popprint: a print request that the print command refuses"
  dir="$(new_run_dir)"
  mkdir "$dir/bin"
  printf '#!/bin/sh\necho "$@" > "%s/job"\nexit 1\n' "$dir" >"$dir/bin/lp"
  chmod +x "$dir/bin/lp"
  PATH="$dir/bin:$PATH" start "$popprint" "$dir" print
  type_script "$ROOT/tests/keys/popprint/to_country1.keys" "$ROOT/tests/keys/popprint/scenario.keys"
  await_popprint_pyramid print
  sleep 1
  keys n n o  # no overlay, no extra duration, print
  sleep 1
  shot "$out/print-message.png"
  # Rows 1 and 2 of the 320 x 200 screen (8 picture rows each) hold the two
  # lines of the message, in light grey.
  for row in 1 2; do
    lit="$(count_colour "$out/print-message.png" \
      "$((320 * 2 * scale))x$((8 * 12 * scale / 5))+0+$(((row - 1) * 8 * 12 * scale / 5))" AAAAAA)"
    [ "$lit" -gt 200 ] || fail "print: row $row of the message is empty (see $out/print-message.png)"
  done
  [ "$(cat "$dir/job" 2>/dev/null)" = "$dir/fichout.dat" ] || [ "$(cat "$dir/job" 2>/dev/null)" = "fichout.dat" ] ||
    fail "print: the print command was not given the report: $(cat "$dir/job" 2>/dev/null)"
  kill -0 "$program_pid" 2>/dev/null || fail "print: the program did not wait for a key"
  keys space  # the message goes; the last question comes
  sleep 0.5
  kill -0 "$program_pid" 2>/dev/null || fail "print: the key after the message ended the program"
  keys n      # no other projection
  finish print 10
  [ "$status" -eq 0 ] || fail "print: exit status $status, expected 0"
  echo "   the message stayed until a key, then the last question, exit 0"
}
