#!/bin/sh
# ctest fixture of the cutting tests: a second private cupsd whose only cutters are theirs, so
# that these tests may stop and refuse queues while other programs list the first one's. Each
# program that reads back what a device received prints to a queue of its own.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export CUPSROOT=${CUPSROOT:?set CUPSROOT}
export CUPS_SERVER="$CUPSROOT/run/cups.sock"
add() { lpadmin "$@" 2>/dev/null; }
case "$1" in
  up)
    "$here/cups-down.sh"
    "$here/cups-up.sh"
    add -p VELTA_Cutter   -E -v "file://$CUPSROOT/out/cutter.plt"  -P "$here/velta.ppd"
    add -p VELTA_Jobs     -E -v "file://$CUPSROOT/out/jobs.plt"    -P "$here/velta.ppd"
    add -p VELTA_Spare    -E -v "file://$CUPSROOT/out/spare.plt"   -P "$here/velta.ppd"
    add -p VELTA_Stopped  -E -v "file://$CUPSROOT/out/stopped.plt" -P "$here/velta.ppd"
    add -p VELTA_Refuses  -E -v "file://$CUPSROOT/out/refuses.plt" -P "$here/velta.ppd"
    add -p Office_Printer -E -v "file://$CUPSROOT/out/office.prn"  -m raw
    cupsdisable -r "cutter switched off" VELTA_Stopped
    cupsreject -r "not today" VELTA_Refuses ;;
  down) "$here/cups-down.sh" ;;
  *) echo "usage: $0 up|down" >&2; exit 2 ;;
esac
