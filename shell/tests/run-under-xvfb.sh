#!/bin/sh
# Runs a command on a private Xvfb display (the real X clipboard, not the offscreen one),
# then stops that server. The display number is the one Xvfb picks.
set -eu
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xpid=$!
trap 'kill $xpid 2>/dev/null || true; wait $xpid 2>/dev/null || true; rm -rf "$tmp"' EXIT
i=0
until [ -s "$tmp/display" ]; do
  i=$((i + 1))
  if [ $i -ge 200 ]; then cat "$tmp/xvfb.log"; exit 1; fi
  sleep 0.05
done
DISPLAY=":$(cat "$tmp/display")" QT_QPA_PLATFORM=xcb "$@"
