# A run ended by the window's closing and by SIGTERM: the periods shown so far
# are kept.

# The window closed during a run.
closed_during_run() {
  step "popgraph: window closed during the run"
  dir="$(new_run_dir)"
  start "$popgraph" "$dir" closed --csv periodes.csv
  typical_start
  wait_for_periods closed 3
  stop_run closed
  "$out/close_window" "$wid" || fail "closed: cannot send the close request"
  kill -CONT "$program_pid"
  finish closed 10
  [ "$status" -eq 0 ] || fail "closed: exit status $status, expected 0"
  check_blocks closed "$dir/fichout.dat" "$periods_seen"
  # The table of periods (--csv) holds the same periods: a header and one row
  # per period and sex, each line whole.
  [ -f "$dir/periodes.csv" ] || fail "closed: no table of periods"
  [ "$(wc -l <"$dir/periodes.csv")" -eq $((1 + 2 * periods_seen)) ] ||
    fail "closed: the table holds $(wc -l <"$dir/periodes.csv") lines, expected $((1 + 2 * periods_seen))"
  [ "$(tail -c 1 "$dir/periodes.csv" | od -An -c | tr -d ' ')" = '\n' ] ||
    fail "closed: the table does not end with a whole line"
  expected=""
  for ((i = 0; i < periods_seen; i++)); do expected+="$((1990 + 5 * i)),F $((1990 + 5 * i)),M "; done
  [ "$(cut -d, -f13,14 "$dir/periodes.csv" | tail -n +2 | tr '\n' ' ')" = "$expected" ] ||
    fail "closed: the table's periods"
  cp "$dir/periodes.csv" "$out/closed-periodes.csv"
  echo "   exit 0, the $periods_seen periods shown are in the report and in the table of periods"
}

# SIGTERM during a run.
sigterm_during_run() {
  step "popgraph: SIGTERM during the run"
  dir="$(new_run_dir)"
  start "$popgraph" "$dir" sigterm
  typical_start
  wait_for_periods sigterm 2
  stop_run sigterm
  kill -TERM "$program_pid"
  kill -CONT "$program_pid"
  finish sigterm 10
  [ "$status" -eq 0 ] || fail "sigterm: exit status $status, expected 0"
  check_blocks sigterm "$dir/fichout.dat" "$periods_seen"
  echo "   exit 0, the $periods_seen periods shown are in the report"
}
