#!/usr/bin/env bash
# End to end under Xvfb: the devserver and the client start; the splash, then the sign-in
# screen; a sign-in through the devserver's sign-in stand-in reaches home; the tray's Quit ends
# the client with exit code 0; a second start resumes the stored session (gnome-keyring on a
# private session bus) straight to home; signing out returns to the sign-in screen.
#
# Usage: sign_in_round_trip.sh BIN_FOLDER [SCREENSHOT_FOLDER]
# (the screenshot folder may also come from KORVEL_E2E_SHOTS; without one none are taken)
# Exits 77 (skipped) when a tool it needs is missing. Every wait is on a condition with a
# deadline; nothing waits a fixed time.
set -euo pipefail

bin=${1:?usage: sign_in_round_trip.sh BIN_FOLDER [SCREENSHOT_FOLDER]}
bin=$(cd "$bin" && pwd)
shots=${2:-${KORVEL_E2E_SHOTS:-}}
here=$(cd "$(dirname "$0")" && pwd)

if [ "${KORVEL_E2E_INSIDE:-}" != 1 ]; then
  for tool in Xvfb dbus-run-session dbus-daemon gnome-keyring-daemon gdbus trayer xdotool curl; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed (scripts/setup installs it)"
      exit 77
    fi
  done
  work=$(mktemp -d "${TMPDIR:-/tmp}/korvel-e2e.XXXXXX")
  chmod 700 "$work"
  mkdir -p "$work/home" "$work/runtime" "$work/tmp" "$work/path"
  chmod 700 "$work/runtime"
  # A bus with no service folders: nothing starts on demand, the test decides what runs.
  cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work/runtime</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  status=0
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_KEYRING_CONTROL -u DISPLAY \
    -u WAYLAND_DISPLAY -u QT_QUICK_BACKEND \
    KORVEL_E2E_INSIDE=1 KORVEL_E2E_WORK="$work" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" \
    TMPDIR="$work/tmp" \
    dbus-run-session --config-file="$work/bus.conf" -- bash "$0" "$bin" "$shots" || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    for log in "$work"/*.log; do
      [ -f "$log" ] || continue
      echo "----- $(basename "$log") (last lines)"
      tail -n 60 "$log"
    done
  fi
  rm -rf "$work"
  exit "$status"
fi

# ---- inside the private session bus ----
work=$KORVEL_E2E_WORK
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
# wait_for SECONDS WHAT COMMAND...: polls the condition until it holds or the deadline passes.
wait_for() {
  local limit=$1 what=$2
  shift 2
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${limit}s waiting for $what"
    sleep 0.05
  done
}
logged() { grep -qF -- "$2" "$1" 2>/dev/null; }
count_logged() { grep -cF -- "$2" "$1" || true; }
screenshot() {
  [ -n "$shots" ] || return 0
  mkdir -p "$shots"
  if command -v xwd >/dev/null 2>&1 && command -v convert >/dev/null 2>&1; then
    xwd -root -silent | convert xwd:- "png:$shots/$1.png" 2>/dev/null || echo "note: screenshot $1 not written"
  fi
}

# Secrets: gnome-keyring with an unlocked login keyring (an empty password read from stdin).
echo "" | gnome-keyring-daemon --foreground --unlock --components=secrets >"$work/keyring.log" 2>&1 &
pids+=($!)
gdbus wait --session --timeout 20 org.freedesktop.secrets >>"$work/keyring.log" 2>&1 \
  || fail "the Secret Service did not appear"

# The X server, on a display number of its own choosing.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 20 "Xvfb" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"

# The tray host: bare Xvfb has no system tray.
trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true >"$work/trayer.log" 2>&1 &
pids+=($!)
# trayer's panel window (class "panel", "trayer") holds the embedded icons.
tray_panel() { xdotool search --onlyvisible --classname '^panel$' 2>/dev/null | head -n1; }
tray_owned() { [ -n "$(tray_panel)" ]; }
wait_for 20 "the tray host" tray_owned

# The devserver in test mode, on ports of its choice.
"$bin/korvel-devserver" --test-mode --port 0 >"$work/devserver.log" 2>&1 &
pids+=($!)
wait_for 20 "the devserver" logged "$work/devserver.log" "korvel-devserver listening on "
server=$(sed -n 's/^korvel-devserver listening on //p' "$work/devserver.log" | head -n1)
signin=$(sed -n 's/^sign-in service on \([^ ]*\).*/\1/p' "$work/devserver.log" | head -n1)
socket=$(sed -n 's/^real-time socket on //p' "$work/devserver.log" | head -n1)
# No newer release: the client offers one from its first frame, and that dialog would cover
# what this test clicks.
wait_for 20 "the control API" logged "$work/devserver.log" "X-Korvel-Test-Token: "
token=$(sed -n 's/.*X-Korvel-Test-Token: \([A-Za-z0-9_-]*\).*/\1/p' "$work/devserver.log" | head -n1)
curl -fsS -X POST -H 'Content-Type: application/json' -H "X-Korvel-Test-Token: $token" \
  -d '{"current_version":"0.0.1"}' "$server/__test__/app-version" >/dev/null || fail "the devserver refused the release feed"

# The "browser": records the address it was given, waits until the driver lets it go on, then
# follows the sign-in page's redirects to the client's loopback listener.
cat >"$work/path/xdg-open" <<BROWSER
#!/usr/bin/env bash
printf '%s\n' "\$1" >"$work/browser.url"
deadline=\$((SECONDS + 30))
until [ -e "$work/browser.go" ]; do
  [ "\$SECONDS" -lt "\$deadline" ] || exit 1
  sleep 0.05
done
exec curl -sS -L --max-redirs 5 -o /dev/null "\$1"
BROWSER
chmod +x "$work/path/xdg-open"

# Reduced motion (the user's preference): the screens stand still at once, so a click lands where
# the screenshot shows the control, with no entrance animation to wait out.
mkdir -p "$XDG_CONFIG_HOME/Unknown Organization"
printf '[accessibility]\nreduceMotion=true\n' >"$XDG_CONFIG_HOME/Unknown Organization/korvel.conf"

run_client() { # LOG: starts the client in the background; its pid in $client
  PATH="$work/path:$PATH" KORVEL_SERVER="$server" KORVEL_SIGNIN_URL="$signin" KORVEL_GOOGLE_SIGNIN_URL="$signin" \
    KORVEL_SOCKET_URL="$socket" KORVEL_INTERNET_PROBE_HOST=localhost KORVEL_FALLBACK_INTERNET_PROBE_HOST=localhost \
    QT_QPA_PLATFORM=xcb "$bin/korvel" --server "$server" >"$1" 2>&1 &
  client=$!
  pids+=("$client")
}
# The client's main window: its largest visible window titled Korvel.
client_window() {
  local id best="" area=0 geometry
  for id in $(xdotool search --onlyvisible --name '^Korvel$' 2>/dev/null); do
    geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
    eval "$geometry"
    if [ "$((WIDTH * HEIGHT))" -gt "$area" ]; then
      area=$((WIDTH * HEIGHT))
      best=$id
    fi
  done
  echo "$best"
}
has_client_window() { [ -n "$(client_window)" ]; }
# click_in_window X Y [BUTTON]: a click at a point of the client's window.
click_in_window() {
  local window
  window=$(client_window)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "click at $1,$2 in the window at $X,$Y (${WIDTH}x${HEIGHT})"
  xdotool mousemove "$((X + $1))" "$((Y + $2))" click "${3:-1}"
}
# quit_from_tray: opens the tray icon's menu and clicks its last row, Quit.
quit_from_tray() {
  local tray menu="" id
  tray=$(tray_panel)
  visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
  visible_windows >"$work/windows.before"
  eval "$(xdotool getwindowgeometry --shell "$tray")"
  local tray_x=$((X + WIDTH / 2)) tray_y=$((Y + HEIGHT / 2))
  # The menu: the largest window that appeared with the click.
  new_menu() {
    local area=0 geometry
    menu=""
    for id in $(visible_windows | comm -13 "$work/windows.before" -); do
      # A window can be gone by the time it is asked about (a tooltip): skip it.
      geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
      eval "$geometry"
      if [ "$((WIDTH * HEIGHT))" -gt "$area" ] && [ "$HEIGHT" -gt 40 ]; then
        area=$((WIDTH * HEIGHT))
        menu=$id
      fi
    done
    [ -n "$menu" ]
  }
  # A click while the icon is still being embedded (a loaded machine) opens nothing: ask again.
  local attempt deadline
  for attempt in 1 2 3 4; do
    xdotool mousemove "$tray_x" "$tray_y" click 3
    deadline=$((SECONDS + 5))
    until new_menu || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
    [ -z "$menu" ] || break
  done
  [ -n "$menu" ] || fail "no tray menu after $attempt right-clicks"
  screenshot tray_menu
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT - 12))"
  xdotool click 1
}
# quit_client LOG: Quit from the tray, again when the click reached no row (a menu that closed
# under a loaded machine), then waits for the client to end.
quit_client() {
  local attempt clicked
  clicked=$(count_logged "$1" "[TrayService] Action clicked")
  for attempt in 1 2 3; do
    quit_from_tray
    wait_for_tray_action 10 "$1" "$clicked" && break
  done
  wait_for 20 "the client to quit" client_gone
}
# wait_for_tray_action SECONDS LOG BEFORE: true once the log shows a tray action after the first BEFORE.
wait_for_tray_action() {
  local deadline=$((SECONDS + $1))
  until [ "$(count_logged "$2" "[TrayService] Action clicked")" -gt "$3" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
exited_with() { # PID: waits for the process; its exit code in $code
  code=0
  wait "$1" || code=$?
}
client_gone() { ! kill -0 "$client" 2>/dev/null; }

# ---- first start: splash, sign-in screen, sign-in, home, quit from the tray ----
run_client "$work/client1.log"
wait_for 30 "the splash" logged "$work/client1.log" "[KorvelApp] Showing splash"
wait_for 30 "the sign-in screen" logged "$work/client1.log" "[KorvelApp] Showing login"
wait_for 10 "the window" has_client_window
wait_for 20 "the tray icon" logged "$work/client1.log" "[TrayService] Initialized successfully"
screenshot sign_in
click_in_window "${KORVEL_E2E_SIGN_IN_X:-640}" "${KORVEL_E2E_SIGN_IN_Y:-455}"
wait_for 20 "the browser" test -s "$work/browser.url"
screenshot sign_in_waiting
touch "$work/browser.go"
wait_for 30 "home after sign-in" logged "$work/client1.log" "[KorvelApp] Showing home"
screenshot home
quit_client "$work/client1.log"
exited_with "$client"
[ "$code" -eq 0 ] || fail "the tray's Quit ended the client with exit code $code"

# ---- second start: the stored session resumes straight to home; sign-out returns ----
rm -f "$work/browser.url" "$work/browser.go"
run_client "$work/client2.log"
wait_for 30 "home from the stored session" logged "$work/client2.log" "[KorvelApp] Showing home"
logged "$work/client2.log" "[KorvelApp] Showing login" && fail "the stored session showed the sign-in screen"
wait_for 10 "the window" has_client_window
screenshot home_resumed
click_in_window "${KORVEL_E2E_SIGN_OUT_X:-1240}" "${KORVEL_E2E_SIGN_OUT_Y:-55}"
wait_for 20 "the sign-in screen after sign-out" logged "$work/client2.log" "[KorvelApp] Showing login"
logged "$work/client2.log" "Your session expired" && fail "a sign-out read as an expired session"
quit_client "$work/client2.log"
exited_with "$client"
[ "$code" -eq 0 ] || fail "the tray's Quit ended the client with exit code $code"
echo "PASS: sign-in, quit, resumed session, sign-out"
