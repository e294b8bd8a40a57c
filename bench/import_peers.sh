#!/bin/bash
# Times the peers run on this machine over the files that import_bench generates (run it
# first): python3-ezdxf reading each DXF file (its tolerant reader: the generated files
# carry no subclass markers), hp2xx turning each HPGL file into HPGL again. Wall time and peak resident memory per file; needs GNU time (package "time").
set -euo pipefail
folder=${1:-${TMPDIR:-/tmp}/kerf_import_bench}
for size in 10 100; do
  dxf=$folder/mix_${size}mb.dxf
  plt=$folder/mix_${size}mb.plt
  if [[ -f $dxf ]]; then
    /usr/bin/time -a -o /dev/stdout -f "ezdxf   ${size} MB DXF: %e s, peak %M KB" \
      /usr/bin/python3 -c 'import sys; from ezdxf import recover; recover.readfile(sys.argv[1])' \
      "$dxf" 2>/dev/null || echo "ezdxf failed on $dxf"
  fi
  if [[ -f $plt ]]; then
    /usr/bin/time -a -o /dev/stdout -f "hp2xx   ${size} MB HPGL: %e s, peak %M KB" \
      hp2xx -q -m hpgl -f /dev/null "$plt" </dev/null || echo "hp2xx failed on $plt"
  fi
done
