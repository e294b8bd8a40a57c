#!/bin/sh
# Stops the private cupsd that cups-up.sh started under $CUPSROOT.
CUPSROOT=${CUPSROOT:?set CUPSROOT}
[ -f "$CUPSROOT/cupsd.pid" ] || exit 0
pid=$(cat "$CUPSROOT/cupsd.pid")
kill "$pid" 2>/dev/null || true
i=0; while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i+1)); done
rm -f "$CUPSROOT/cupsd.pid"
