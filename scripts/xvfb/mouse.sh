# The mouse in the list menus: the wheel and a click.

# mouse_cell COLUMN ROW: window coordinates of the middle of a text cell, in
# the largest 4:3 area of the window, where the 640 x 400 text screen is shown.
mouse_cell() {
  local width height area_w area_h x0 y0
  width="$(xwininfo -id "$wid" | awk '/Width:/ {print $2}')"
  height="$(xwininfo -id "$wid" | awk '/Height:/ {print $2}')"
  area_w=$((height * 4 / 3 < width ? height * 4 / 3 : width))
  area_h=$((area_w * 3 / 4))
  x0=$(((width - area_w) / 2))
  y0=$(((height - area_h) / 2))
  echo "$((x0 + (($1 - 1) * 8 + 4) * area_w / 640)) $((y0 + (($2 - 1) * 16 + 8) * area_h / 400))"
}
# bar_pixel FILE COLUMN ROW: colour near the top-left corner of a text cell,
# where a label shows its background (cyan under the menu's bar).
bar_pixel() {
  local width height area_w area_h x0 y0
  width="$(identify -format '%w' "$1")"
  height="$(identify -format '%h' "$1")"
  area_w=$((height * 4 / 3 < width ? height * 4 / 3 : width))
  area_h=$((area_w * 3 / 4))
  x0=$(((width - area_w) / 2))
  y0=$(((height - area_h) / 2))
  pixel "$1" $((x0 + ($2 - 1) * 8 * area_w / 640 + 2)) $((y0 + ($3 - 1) * 16 * area_h / 400 + 1))
}
mouse_click() {
  # shellcheck disable=SC2046
  xdotool mousemove --window "$wid" $(mouse_cell "$1" "$2")
  sleep 0.1
  xdotool click 1
  sleep 0.3
}

mouse_in_menus() {
  step "popgraph: the mouse in the list menus"
  dir="$(new_run_dir)"
  start "$popgraph" "$dir" mouse
  keys space  # title screen
  xdotool mousemove --window "$wid" $(mouse_cell 40 12)
  # The wheel: 7 notches down, 1 up, from the world to Europe (row 17); the
  # other rows lose the bar.
  xdotool click --repeat 7 --delay 80 5
  xdotool click 4
  sleep 0.4
  shot "$out/mouse-wheel.png"
  [ "$(bar_pixel "$out/mouse-wheel.png" 26 17)" = "00AAAA" ] ||
    fail "mouse: the wheel did not bring the bar to EUROPE (see $out/mouse-wheel.png)"
  [ "$(bar_pixel "$out/mouse-wheel.png" 26 11)" = "000000" ] ||
    fail "mouse: the bar is still on MONDE after the wheel (see $out/mouse-wheel.png)"
  # The country menu in a window of 1000 x 900: the picture fills its 1000 x 750
  # area between black bars, at no whole factor, and a click goes through that
  # layout.
  read -r first_width first_height < <(xwininfo -id "$wid" |
    awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
  xdotool windowsize "$wid" 1000 900
  sleep 0.5
  keys Return  # Europe's countries
  sleep 0.3
  shot "$out/mouse-countries.png"
  [ "$(identify -format '%wx%h' "$out/mouse-countries.png")" = "1000x900" ] ||
    fail "mouse: the window did not take 1000x900"
  # A click off the labels does nothing; a click on France (column 6, row 17)
  # chooses it at once.
  mouse_click 60 22
  shot "$out/mouse-click-off.png"
  [ "$(convert "$out/mouse-click-off.png" rgb:- | md5sum)" = \
    "$(convert "$out/mouse-countries.png" rgb:- | md5sum)" ] ||
    fail "mouse: a click off the labels changed the menu (see $out/mouse-click-off.png)"
  mouse_click 8 17
  shot "$out/mouse-after-click.png"
  xdotool windowsize "$wid" "$first_width" "$first_height"  # as the run's checks expect
  sleep 0.5
  # The graph question follows; clicks there and in the scenario do nothing.
  mouse_click 20 20
  xdotool click 5
  keys Return  # no other graphs
  type_script "$ROOT/tests/keys/popgraph/scenario.keys"
  wait_for_periods mouse 1
  "$out/close_window" "$wid" || fail "mouse: cannot send the close request"
  finish mouse 10
  [ "$status" -eq 0 ] || fail "mouse: exit status $status, expected 0"
  grep -q $'^PAYS : France\r$' "$dir/fichout.dat" ||
    fail "mouse: the report is not France's: $(grep '^PAYS' "$dir/fichout.dat")"
  grep -q 'SNR CONSTANT APRES 20 ANNEES' "$dir/fichout.dat" ||
    fail "mouse: the scenario's defaults did not arrive"
  echo "   the wheel moved the bar, a click chose France, clicks elsewhere did nothing"
}
