# The typical use of popgraph, on a French keyboard.

typical_use() {
  step "popgraph: typical use on an AZERTY keyboard"
  setxkbmap -layout fr || fail "setxkbmap cannot set the French layout"
  dir="$(new_run_dir)"
  start "$popgraph" "$dir" typical
  keys space   # title screen
  keys Return  # region menu: the world
  keys Return  # no other graphs
  # The duration question: é (a key of its own on AZERTY) is echoed, then
  # rejected as no number.
  keys eacute
  sleep 0.4
  keys Print
  keys Return
  sleep 0.4
  shot "$out/typical-error.png"
  keys Return  # 50 years
  keys Return Return Return  # constant mortality, fertility objective, 2.1
  # Digits need Shift on AZERTY: typed as characters they still give 10.
  xdotool type --delay 60 10
  keys Return
  keys Return  # proportional pyramid
  keys Return  # satisfied

  # The screen copy taken while é was echoed: its cell after the 66 characters
  # of the prompt (column 67, row 11) shows the same glyph as the é of
  # "années" in the prompt itself (column 33).
  copy="$dir/ecran01.png"
  [ -f "$copy" ] || fail "typical: Print Screen wrote no ecran01.png"
  cp "$copy" "$out/typical-ecran01.png"
  [ "$(identify -format '%wx%h' "$copy")" = "640x400" ] || fail "typical: the text screen copy is not 640x400"
  typed="$(crop_sum "$copy" 8x16+528+160)"
  shown="$(crop_sum "$copy" 8x16+256+160)"
  blank="$(crop_sum "$copy" 8x16+632+0)"
  [ "$typed" = "$shown" ] && [ "$typed" != "$blank" ] ||
    fail "typical: the typed é did not arrive as the é of the font (see $out/typical-ecran01.png)"

  # "ERREUR" in light red at columns 71 to 76 of row 11 (text rows are 1.2
  # times as high in the 4:3 window).
  red="$(count_colour "$out/typical-error.png" \
    "$((48 * scale))x$((19 * scale))+$((560 * scale))+$((192 * scale))" FF5555)"
  [ "$red" -gt 0 ] || fail "typical: no ERREUR mark after é (see $out/typical-error.png)"

  wait_for_periods typical 3
  shot "$out/typical-run.png"
  expect_pyramid "$out/typical-run.png" "typical run"
  xdotool key Print  # not a key for the program: the run goes on

  # The end of the run: the interrupt line of row 1 (its dots in columns 44 to
  # 46) gives way to the overlay question (columns 5 to 40).
  ended=""
  for _ in $(seq 400); do
    shot "$out/typical-poll.png"
    dots="$(count_colour "$out/typical-poll.png" \
      "$((24 * scale))x$((16 * scale))+$((344 * scale))+0" FFFFFF)"
    prompt="$(count_colour "$out/typical-poll.png" \
      "$((32 * scale))x$((16 * scale))+$((32 * scale))+0" FFFFFF)"
    if [ "$dots" -eq 0 ] && [ "$prompt" -gt 0 ]; then
      ended=1
      break
    fi
    kill -0 "$program_pid" 2>/dev/null || fail "typical: the program ended during the run"
    sleep 0.1
  done
  [ -n "$ended" ] || fail "typical: the run did not end within 40 s"
  shot "$out/typical-end.png"
  expect_pyramid "$out/typical-end.png" "typical end of run"
  keys n n n n  # no overlay, no extra duration, same speed, no other projection
  finish typical 10
  setxkbmap -layout us
  [ "$status" -eq 0 ] || fail "typical: exit status $status, expected 0"
  check_blocks typical "$dir/fichout.dat" 11
  grep -q 'CONSTANT APRES 10 ANNEES' "$dir/fichout.dat" ||
    fail "typical: the objective transition typed as 10 on AZERTY did not arrive"
  [ -f "$dir/ecran02.png" ] || fail "typical: Print Screen during the run wrote no ecran02.png"
  [ "$(identify -format '%wx%h' "$dir/ecran02.png")" = "640x480" ] ||
    fail "typical: the screen copy of the run is not 640x480"
  # Beside each copy, the 4:3 one: the text screen and the run at 1280x960.
  for copy in ecran01 ecran02; do
    [ "$(identify -format '%wx%h' "$dir/$copy-4x3.png" 2>/dev/null)" = "1280x960" ] ||
      fail "typical: no 1280x960 $copy-4x3.png beside $copy.png"
    cp "$dir/$copy.png" "$out/typical-$copy.png"
    cp "$dir/$copy-4x3.png" "$out/typical-$copy-4x3.png"
  done
  cp "$dir/fichout.dat" "$out/typical-fichout.dat"
  echo "   exit 0, 11 blocks, é and AZERTY digits arrived"
}
