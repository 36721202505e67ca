#!/usr/bin/env bash
# The input channel on the real X clipboard (run inside xvfb-run): what xclip puts there the
# host reads, and the files the host copies xclip reads back.
set -euo pipefail
probe=$1
work=$(mktemp -d)
server=""
cleanup() {
  local rc=$?
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb
fail() { echo "FAIL: $*"; exit 1; }

convert -size 64x48 xc:red "png:$work/red.png"
xclip -selection clipboard -t image/png -i "$work/red.png"
got=$("$probe" read)
want="{\"format\":\"png\",\"kind\":\"image\",\"size\":$(stat -c %s "$work/red.png")}"
[ "$got" = "$want" ] || fail "png: $got, want $want"

printf 'Grüße, world' | xclip -selection clipboard
got=$("$probe" read)
[ "$got" = '{"kind":"text","text":"Grüße, world"}' ] || fail "text: $got"

mkfifo "$work/hold"
"$probe" copy-files "$work/a b.txt" "$work/Übung.pdf" <"$work/hold" >"$work/copied" &
server=$!
exec 4>"$work/hold"
for _ in $(seq 1 100); do [ -s "$work/copied" ] && break; timeout 0.1 tail -f /dev/null || true; done
[ "$(cat "$work/copied")" = true ] || fail "copy-files answered $(cat "$work/copied")"
uris=$(xclip -o -selection clipboard -t text/uri-list)
echo "$uris" | grep -q "a%20b.txt" || fail "uri-list: $uris"
echo "$uris" | grep -q "%C3%9Cbung.pdf" || fail "uri-list: $uris"
exec 4>&-
wait "$server"
server=""
echo "PASS: clipboard crosses processes both ways"
