#!/bin/sh
# ctest fixture for the tests of an installed copy.
#   up BUILD PREFIX PROGRAM...  installs BUILD into PREFIX, adds the given test programs to its
#                               bin/ and a shipped plotter definition of 2000 units per inch,
#                               and makes PREFIX read-only
#   run PREFIX PROGRAM          runs bin/PROGRAM of the installed copy (ctest cannot name a
#                               program that only the fixture makes)
#   down PREFIX                 removes it again
# Permission bits do not stop root, so as root PREFIX also becomes a read-only bind mount
# (skipped with a note where mounting is not allowed); the tests compare the prefix before
# and after in any case.
set -eu
CMAKE=${CMAKE:-cmake}

# The definition file "VELTA220.drv" with the built-in values except the resolution (2000):
# length-prefixed strings, little-endian int32 and floats.
shipped_definition() {
  printf '\010VELTA220\012HPGL/HPGL2\001,\001;'
  printf '\320\007\000\000'                    # resolution 2000
  printf '\000\000\200\077'                    # value1 1.0
  printf '\002LT\002PU\002PA\002PD\003SP1\003SP5\002IN\002PG'
  printf '\000\000\310\103\000\000\040\103'    # value2 400, value3 160
  printf '\000\000\200\077\000\000\200\077\000\000\200\077\000\000\200\077'  # value4-7 1.0
  printf '\000\000\000\000\000\000\000\000'    # length and width calibration 0
  printf '\315\314\314\075\000\000\200\077\315\314\314\075'  # value8 0.1, value9 1, value10 0.1
}

case "$1" in
  up)
    build=$2 prefix=$3
    shift 3
    "$0" down "$prefix"
    "$CMAKE" --install "$build" --prefix "$prefix" >/dev/null
    for program in "$@"; do cp "$program" "$prefix/bin/"; done
    mkdir -p "$prefix/share/kerfstudio/Plotter"
    shipped_definition > "$prefix/share/kerfstudio/Plotter/VELTA220.drv"
    chmod -R a-w "$prefix"
    if [ "$(id -u)" = 0 ]; then
      if mount --bind "$prefix" "$prefix" 2>/dev/null; then
        mount -o remount,ro,bind "$prefix" || { umount "$prefix"; echo "note: no read-only remount" >&2; }
      else
        echo "note: mounting is not allowed here; the prefix is read-only by its bits only" >&2
      fi
    fi ;;
  run) exec "$2/bin/$3" ;;
  down)
    prefix=$2
    while mountpoint -q "$prefix" 2>/dev/null; do umount "$prefix"; done
    if [ -e "$prefix" ]; then chmod -R u+w "$prefix"; rm -rf "$prefix"; fi ;;
  *) echo "usage: $0 up BUILD PREFIX [PROGRAM...] | run PREFIX PROGRAM | down PREFIX" >&2; exit 2 ;;
esac
