# Many starts in a row on a loaded machine, none of which may fail.

# A bare X server resets itself each time its last client leaves, and drops
# the connections that come meanwhile. Starting the program while short-lived
# clients come and go (as the polling below does), on a loaded machine, meets
# that moment now and then: the program must wait for the server, not report
# that there is no display.
many_starts() {
  step "popgraph: 200 starts in a row under load"
  hogs=()
  for _ in $(seq "$(($(nproc) < 8 ? $(nproc) : 8))"); do
    timeout 600 sh -c 'while :; do :; done' &
    hogs+=($!)
  done
  dir="$(new_run_dir)"
  false_starts=0
  for i in $(seq 200); do
    (cd "$dir" && exec "$popgraph" >"$out/starts.stdout" 2>"$out/starts.stderr") &
    program_pid=$!
    shown=""
    for _ in $(seq 400); do
      if xdotool search --name '^popgraph' >/dev/null 2>&1; then
        shown=1
        break
      fi
      kill -0 "$program_pid" 2>/dev/null || break
      sleep 0.01
    done
    # SIGTERM ends the program with status 0, also when it comes at once.
    kill -TERM "$program_pid" 2>/dev/null || true
    status=0
    wait "$program_pid" || status=$?
    program_pid=""
    if [ -z "$shown" ] || [ "$status" -ne 0 ] || [ -s "$out/starts.stderr" ]; then
      false_starts=$((false_starts + 1))
      echo "   start $i: window ${shown:-not} shown, status $status: $(cat "$out/starts.stderr")"
    fi
  done
  kill "${hogs[@]}" 2>/dev/null || true
  wait "${hogs[@]}" 2>/dev/null || true
  [ "$false_starts" -eq 0 ] || fail "starts: $false_starts of 200 starts failed"
  echo "   200 windows shown, every start ended with status 0 and said nothing"
}
