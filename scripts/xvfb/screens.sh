# The window on two common screens, resized by the user, and with a window
# manager.

# The window fills the desktop with the largest 4:3 picture, in a window and
# in full screen; Alt+Enter without a window manager covers the screen and
# comes back; Ctrl+F12 writes the two screen copies and the title says so.
common_screens() {
  while read -r screen first_x first_w first_h; do
    screen_w="${screen%x*}"
    screen_h="${screen#*x}"
    step "popgraph on a $screen screen"
    open_display "$screen" "screen-$screen"
    [ "$screen" = 1920x1080 ] && wide_display="$DISPLAY"
    dir="$(new_run_dir)"
    start "$popgraph" "$dir" "screen-$screen"
    expect_geometry "first window on $screen" "$first_x" 0 "$first_w" "$first_h"
    # The title screen's green from edge to edge of the window.
    shot "$out/screen-$screen-window.png"
    for at in "2 2" "$((first_w - 3)) 2" "2 $((first_h - 3))" "$((first_w - 3)) $((first_h - 3))"; do
      [ "$(pixel "$out/screen-$screen-window.png" $at)" = "00AA00" ] ||
        fail "$screen: the picture does not fill the first window at ($at) (see $out/screen-$screen-window.png)"
    done

    keys alt+Return
    sleep 0.5
    expect_geometry "full screen on $screen" 0 0 "$screen_w" "$screen_h"
    import -window root "$out/screen-$screen-full.png" 2>/dev/null || fail "cannot take a screenshot"
    # The picture: the largest 4:3 area, centred; black bars beside it.
    [ "$(pixel "$out/screen-$screen-full.png" $((first_x + 2)) 2)" = "00AA00" ] &&
      [ "$(pixel "$out/screen-$screen-full.png" $((first_x + first_w - 3)) $((screen_h - 3)))" = "00AA00" ] ||
      fail "$screen: the full screen picture is not the 4:3 area at x $first_x (see $out/screen-$screen-full.png)"
    if [ "$first_x" -gt 0 ]; then
      [ "$(pixel "$out/screen-$screen-full.png" $((first_x - 2)) 100)" = "000000" ] &&
        [ "$(pixel "$out/screen-$screen-full.png" $((first_x + first_w + 1)) 100)" = "000000" ] ||
        fail "$screen: no black bars beside the full screen picture"
    fi

    # Ctrl+F12: both copies, and the title names the file for a few seconds.
    keys ctrl+F12
    sleep 0.3
    title_now="$(xdotool getwindowname "$wid")"
    [ "$title_now" = "popgraph — ecran01.png enregistré (et ecran01-4x3.png)" ] ||
      fail "$screen: after Ctrl+F12 the title is '$title_now'"
    [ "$(identify -format '%wx%h' "$dir/ecran01.png" 2>/dev/null)" = "640x400" ] &&
      [ "$(identify -format '%wx%h' "$dir/ecran01-4x3.png" 2>/dev/null)" = "1280x960" ] ||
      fail "$screen: Ctrl+F12 did not write ecran01.png (640x400) and ecran01-4x3.png (1280x960)"
    cp "$dir/ecran01.png" "$out/screen-$screen-ecran01.png"
    cp "$dir/ecran01-4x3.png" "$out/screen-$screen-ecran01-4x3.png"
    sleep 4.8
    [ "$(xdotool getwindowname "$wid")" = "popgraph — Alt+Entrée : plein écran · Ctrl+F12 : copie d'écran" ] ||
      fail "$screen: the title still reads '$(xdotool getwindowname "$wid")' 5 s after the copy"

    keys alt+Return
    sleep 0.5
    expect_geometry "back from full screen on $screen" "$first_x" 0 "$first_w" "$first_h"
    shot "$out/screen-$screen-back.png"
    [ "$(crop_sum "$out/screen-$screen-window.png" "${first_w}x${first_h}+0+0")" = \
      "$(crop_sum "$out/screen-$screen-back.png" "${first_w}x${first_h}+0+0")" ] ||
      fail "$screen: the window does not show the same picture after full screen"
    kill -TERM "$program_pid"
    finish "screen-$screen" 10
    echo "   first window ${first_w}x$first_h, full screen ${screen}, Ctrl+F12 wrote both copies"
  done <<'EOF'
1920x1080 240 1440 1080
1366x768 171 1024 768
EOF
}

# A window resized by the user, on the wide screen that common_screens opened.
resized_window() {
  step "popgraph: a window resized by the user (on the 1920x1080 screen)"
  export DISPLAY="$wide_display"
  dir="$(new_run_dir)"
  start "$popgraph" "$dir" resized
  for size in "1366 768 171 0 1024 768" "1000 900 0 75 1000 750"; do
    read -r w h ax ay aw ah <<<"$size"
    xdotool windowsize "$wid" "$w" "$h"
    sleep 0.5
    shot "$out/resized-${w}x$h.png"
    [ "$(identify -format '%wx%h' "$out/resized-${w}x$h.png")" = "${w}x$h" ] ||
      fail "resized: the window did not take ${w}x$h"
    [ "$(pixel "$out/resized-${w}x$h.png" $((ax + 2)) $((ay + 2)))" = "00AA00" ] &&
      [ "$(pixel "$out/resized-${w}x$h.png" $((ax + aw - 3)) $((ay + ah - 3)))" = "00AA00" ] ||
      fail "resized: in ${w}x$h the picture is not the 4:3 area ${aw}x$ah at $ax,$ay"
    if [ "$ax" -gt 0 ]; then
      [ "$(pixel "$out/resized-${w}x$h.png" $((ax - 2)) 100)" = "000000" ] ||
        fail "resized: no black bar left of the picture in ${w}x$h"
    fi
    if [ "$ay" -gt 0 ]; then
      [ "$(pixel "$out/resized-${w}x$h.png" 100 $((ay - 2)))" = "000000" ] ||
        fail "resized: no black bar above the picture in ${w}x$h"
    fi
  done
  kill -TERM "$program_pid"
  finish resized 10
  echo "   1366x768: the 1024x768 area; 1000x900: the 1000x750 area"
}

# The window with a window manager (openbox).
managed_window() {
  step "popgraph with a window manager (openbox) on a 1920x1080 screen"
  open_display 1920x1080 managed
  openbox >"$out/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  dir="$(new_run_dir)"
  start "$popgraph" "$dir" managed
  sleep 0.5
  # The window and its frame fit on the screen, and the window is the largest
  # 4:3 size that does.
  geometry
  read -r frame_left frame_right frame_top frame_bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS |
    sed 's/.*= //; s/,//g')
  [ $((width * 3)) -eq $((height * 4)) ] || fail "managed: window of ${width}x$height is not 4:3"
  [ $((x - frame_left)) -ge 0 ] && [ $((y - frame_top)) -ge 0 ] &&
    [ $((x + width + frame_right)) -le 1920 ] && [ $((y + height + frame_bottom)) -le 1080 ] ||
    fail "managed: window at $x,$y of ${width}x$height with its frame ($frame_left $frame_right $frame_top $frame_bottom) leaves the screen"
  [ $((height + 3 + frame_top + frame_bottom)) -gt 1080 ] ||
    fail "managed: a larger 4:3 window would fit than ${width}x$height"
  import -window root "$out/managed-window.png" 2>/dev/null || fail "cannot take a screenshot"
  read -r first_x first_y first_w first_h <<<"$x $y $width $height"
  keys alt+Return
  sleep 0.7
  expect_geometry "managed full screen" 0 0 1920 1080
  keys alt+Return
  sleep 0.7
  expect_geometry "managed back from full screen" "$first_x" "$first_y" "$first_w" "$first_h"
  shot "$out/managed-title.png"
  burst 10
  shot "$out/managed-title-10.png"
  [ "$(crop_sum "$out/managed-title.png" "${width}x$height+0+0")" = \
    "$(crop_sum "$out/managed-title-10.png" "${width}x$height+0+0")" ] ||
    fail "managed: 10 presses of Alt+Enter changed the title screen (see $out/managed-title-10.png)"
  kill -TERM "$program_pid"
  finish managed 10
  kill "$wm_pid" 2>/dev/null || true
  echo "   window ${width}x$height at $x,$y in its frame, full screen and back, a burst of Alt+Enter"
}
