#!/bin/sh
# Starts kerfstudio under a private Xvfb (1280 x 720 unless SCREEN says otherwise), lets it open a design (a small
# HPGL drawing made here when none is given) and saves a PNG of the screen for review.
# Usage: scripts/screenshot.sh BUILD_DIR OUT.png [DESIGN]
set -eu
BUILD=${1:?build folder holding shell/kerfstudio}
OUT=${2:?output png}
DESIGN=${3:-}
APP="$BUILD/shell/kerfstudio"
[ -x "$APP" ] || { echo "no $APP; build the kerfstudio target first" >&2; exit 1; }
tmp=$(mktemp -d)
XPID=
APID=
cleanup() {
  [ -z "$APID" ] || kill "$APID" 2>/dev/null || true
  [ -z "$XPID" ] || kill "$XPID" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
if [ -z "$DESIGN" ]; then
  DESIGN="$tmp/sample.plt"
  # A frame, a zigzag and a circle in plotter units (0.025 mm).
  printf 'IN;SP1;PU800,800;PD6800,800,6800,9600,800,9600,800,800;PU1600,2000;PD2400,4000,3200,2000,4000,4000,4800,2000,5600,4000;PU3800,6600;CI1200;PU;\n' > "$DESIGN"
fi
# A private settings folder and data home: the run leaves nothing in the user's profile.
mkdir -p "$tmp/home/Config" "$tmp/config" "$tmp/data"
export KERFSTUDIO_HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x720x24}" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
XPID=$!
i=0
until [ -s "$tmp/display" ]; do
  i=$((i + 1))
  [ $i -lt 100 ] || { cat "$tmp/xvfb.log"; kill $XPID; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(cat "$tmp/display")"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=${QT_SCALE_FACTOR:-1} "$APP" "$DESIGN" &
APID=$!
sleep "${SHOT_DELAY:-2.5}"
xwd -root -silent > "$tmp/screen.xwd"
python3 "$(dirname "$0")/xwd_to_png.py" "$tmp/screen.xwd" "$OUT"
echo "$OUT"
