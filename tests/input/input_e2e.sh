#!/usr/bin/env bash
# The clipboard and input layers on a real X display (run inside xvfb-run): a copied image is
# staged as a file when pasted; on a Russian layout Ctrl with the keys of C and V copies and
# pastes through the physical-key shortcuts, once each.
set -euo pipefail
probe=$1
work=$(mktemp -d)
holder=""
cleanup() {
  local rc=$?
  if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb
fail() { echo "FAIL: $*"; exit 1; }
pause() { timeout "$1" tail -f /dev/null || true; }

# A copied image, pasted: one new PNG in the private staging folder.
convert -size 40x30 xc:blue "png:$work/blue.png"
xclip -selection clipboard -t image/png -i "$work/blue.png"
got=$("$probe" stage "$work/base")
kind=${got%% *}
file=${got#* }
[ "$kind" = temp ] || fail "staged: $got"
case "$(basename "$file")" in screenshot_*.png) ;; *) fail "name: $file" ;; esac
[ "$(dirname "$file")" = "$work/base/korvel_clipboard" ] || fail "folder: $file"
[ "$(stat -c %a "$work/base/korvel_clipboard")" = 700 ] || fail "folder mode"
[ "$(identify -format '%wx%h' "$file")" = 40x30 ] || fail "image: $(identify "$file")"

# Physical keys on a Russian layout. The xclip servers started while the probe's stdin is
# held must not inherit the holding descriptor, or the probe never sees it close.
setxkbmap -layout us,ru -option grp:none
setxkbmap ru
mkfifo "$work/hold"
"$probe" keys "$work/field.txt" <"$work/hold" >"$work/ready" &
holder=$!
exec 4>"$work/hold"
for _ in $(seq 1 100); do [ -s "$work/ready" ] && break; pause 0.1; done
[ "$(cat "$work/ready")" = ready ] || fail "probe did not start"
win=""
for _ in $(seq 1 50); do win=$(xdotool search --name input-probe | head -1 || true); [ -n "$win" ] && break; pause 0.1; done
[ -n "$win" ] || fail "no probe window"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
pause 0.3
printf 'old clipboard' | xclip -selection clipboard 4>&-
pause 0.2
# "hello" is selected: Ctrl+С (the key of C) copies it.
xdotool key --clearmodifiers ctrl+Cyrillic_es
pause 0.5
[ "$(xclip -o -selection clipboard)" = hello ] || fail "copy: $(xclip -o -selection clipboard)"
printf 'Привет' | xclip -selection clipboard 4>&-
pause 0.2
# Ctrl+М (the key of V) pastes once over the selection.
xdotool key --clearmodifiers ctrl+a
xdotool key --clearmodifiers ctrl+Cyrillic_em
pause 0.5
exec 4>&-
wait "$holder" || fail "probe ended with $?"
holder=""
setxkbmap us
[ "$(cat "$work/field.txt")" = "Привет" ] || fail "paste: $(cat "$work/field.txt")"
echo "PASS: staged paste and physical-key shortcuts"
