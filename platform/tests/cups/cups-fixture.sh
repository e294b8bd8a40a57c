#!/bin/sh
# ctest fixture: "up" starts a private cupsd and adds the test queues, "down" stops it.
# Each test program prints to queues of its own, so programs may run side by side.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export CUPSROOT=${CUPSROOT:?set CUPSROOT}
export CUPS_SERVER="$CUPSROOT/run/cups.sock"
add() { lpadmin "$@" 2>/dev/null; }
case "$1" in
  up)
    "$here/cups-down.sh"
    "$here/cups-up.sh"
    # Cutters by driver name, for the spooler library and kerfcut.
    add -p VELTA_File  -E -v "file://$CUPSROOT/out/file.plt" -P "$here/velta.ppd"
    add -p VELTA_Cli   -E -v "file://$CUPSROOT/out/cli.plt"  -P "$here/velta.ppd"
    add -p VELTA_Net   -E -v socket://127.0.0.1:9100         -P "$here/velta.ppd"
    add -p Lower_Case  -E -v usb://lower/1                   -P "$here/velta-lower.ppd"
    add -p VELTA_Raw   -E -v parallel:/dev/velta             -m raw
    # Queues for portfeed's device list.
    add -p Feed_USB      -E -v usb://feed/1        -m raw
    add -p Feed_USB2     -E -v usb://feed/1        -m raw
    add -p Feed_Par      -E -v parallel:/dev/feed  -m raw
    add -p feed_lower    -E -v usb://feed/lower    -m raw
    add -p Feed_Stopped  -E -v usb://feed/stopped  -m raw
    add -p Feed_Rejects  -E -v serial:/dev/ttyS9   -m raw
    add -p Feed_Lpd      -E -v lpd://127.0.0.1/q   -m raw
    cupsdisable -r "cutter switched off" Feed_Stopped
    cupsreject -r "not today" Feed_Rejects
    lpadmin -d Feed_USB ;;
  down) "$here/cups-down.sh" ;;
  *) echo "usage: $0 up|down" >&2; exit 2 ;;
esac
