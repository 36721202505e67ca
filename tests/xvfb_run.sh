#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. xvfb-run's -a looks for a free display
# number and can race another run starting at the same moment; Xvfb -displayfd takes a free one
# itself. Usage: xvfb_run.sh [-a] [-s "SERVER ARGUMENTS"] COMMAND...
set -u
server_args="-screen 0 1280x1024x24 -nolisten tcp"
while [ $# -gt 0 ]; do
  case "$1" in
    -a) shift ;;
    -s) server_args=$2; shift 2 ;;
    *) break ;;
  esac
done
dir=$(mktemp -d "${TMPDIR:-/tmp}/korvel-xvfb.XXXXXX")
# shellcheck disable=SC2086
Xvfb -displayfd 3 $server_args 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
stop() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT
deadline=$((SECONDS + 30))
until [ -s "$dir/display" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(head -n1 "$dir/display")" "$@"
status=$?
exit "$status"
