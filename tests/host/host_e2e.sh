#!/usr/bin/env bash
# korvel under an X display (run it inside xvfb-run): a second start hands its link to the
# first instance, which brings its window up and dispatches the link (signed out, it waits for
# its handler in the preferences); the second exits with 0. A screenshot of the window goes to
# $2 when given.
set -euo pipefail
korvel=$1
shot=${2:-}
work=$(mktemp -d)
first=""
bus_pid=""
cleanup() {
  local rc=$?
  if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null || true; fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
# A private home, temp dir (the instance socket lives there) and session bus.
export HOME=$work TMPDIR=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
chmod 700 "$work"
dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$work/bus"
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$work/bus")
bus_pid=$(sed -n 2p "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

"$korvel" >"$work/first.log" 2>&1 &
first=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$first" --name '^Korvel$' | head -n 1)
[ -n "$wid" ] || { echo "FAIL: the first korvel showed no window"; cat "$work/first.log"; exit 1; }

timeout 60 "$korvel" "korvel://invite/e2e" >"$work/second.log" 2>&1 || { echo "FAIL: second start exited with $?"; cat "$work/second.log"; exit 1; }
kill -0 "$first" || { echo "FAIL: the first korvel died"; cat "$work/first.log"; exit 1; }

for _ in $(seq 1 100); do
  grep -q "\[HostQt\] second start: window brought up, 1 argument(s) forwarded" "$work/first.log" && break
  timeout 0.1 tail -f /dev/null || true
done
grep -q "\[HostQt\] second start: window brought up, 1 argument(s) forwarded" "$work/first.log" \
  || { echo "FAIL: the first korvel was not activated"; cat "$work/first.log"; exit 1; }
xdotool search --onlyvisible --pid "$first" --name '^Korvel$' | grep -qx "$wid" || { echo "FAIL: window not visible"; exit 1; }
held="\[DeepLinkService\] holding a academy invite link until its handler exists"
for _ in $(seq 1 100); do
  grep -q "$held" "$work/first.log" && break
  timeout 0.1 tail -f /dev/null || true
done
grep -q "$held" "$work/first.log" || { echo "FAIL: the first korvel did not dispatch the link"; cat "$work/first.log"; exit 1; }
grep -rqs "pending_deep_link_uri_v1=korvel://invite/e2e" "$work/config" \
  || { echo "FAIL: the link waits in no preferences file"; find "$work/config" -type f -exec cat {} + ; exit 1; }
if grep -q "invite/e2e" "$work/first.log"; then echo "FAIL: a forwarded link reached the log"; exit 1; fi
if [ -n "$shot" ]; then import -window "$wid" "$shot"; fi
echo "PASS: second start handed over and exited 0; window $wid up; the link was dispatched in the first"
