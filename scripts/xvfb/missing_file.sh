# A missing data file, told in the window.

# text_cells COLUMN COUNT ROW: the geometry of COUNT cells of the text screen
# from (COLUMN, ROW) in the window, where text rows are 1.2 times as high.
text_cells() {
  echo "$(($2 * 8 * scale))x$((19 * scale))+$((($1 - 1) * 8 * scale))+$((($3 - 1) * 192 * scale / 10))"
}

# The file error stays on the screen until a key (or the window's closing),
# then the program ends with the error's status.
missing_data_file() {
  for ending in key close; do
    step "popgraph: a missing data file shown in the window until a $ending"
    dir="$(new_run_dir)"
    rm "$dir/codonufr.dat"
    start "$popgraph" "$dir" "missing-$ending"
    keys space  # the title screen; the catalogue is read next
    sleep 1
    kill -0 "$program_pid" 2>/dev/null || fail "missing-$ending: the window vanished at the first key"
    shot "$out/missing-$ending.png"
    # The title of the message in light red on row 3 (columns 5 to 45), the
    # key to press reversed (light grey) on row 25.
    red="$(count_colour "$out/missing-$ending.png" "$(text_cells 5 41 3)" FF5555)"
    [ "$red" -gt 100 ] || fail "missing-$ending: no error title on row 3 (see $out/missing-$ending.png)"
    bar="$(count_colour "$out/missing-$ending.png" "$(text_cells 1 80 25)" AAAAAA)"
    [ "$bar" -gt 1000 ] || fail "missing-$ending: no key to press on row 25 (see $out/missing-$ending.png)"
    sleep 1
    kill -0 "$program_pid" 2>/dev/null || fail "missing-$ending: the message did not wait for a key"
    if [ "$ending" = key ]; then
      keys space
    else
      "$out/close_window" "$wid" || fail "missing-$ending: cannot send the close request"
    fi
    finish "missing-$ending" 10
    [ "$status" -eq 2 ] || fail "missing-$ending: exit status $status, expected 2"
    grep -qx "codonufr.dat : fichier introuvable (dossier $dir)" "$out/missing-$ending.stderr" &&
      grep -qx 'Runtime error 2 at ReadCatalogue.' "$out/missing-$ending.stderr" &&
      [ "$(wc -l <"$out/missing-$ending.stderr")" -eq 2 ] ||
      fail "missing-$ending: standard error: $(cat "$out/missing-$ending.stderr")"
    echo "   the message stayed until the $ending, exit 2"
  done
}
