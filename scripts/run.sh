#!/bin/bash
# Installs what is missing, builds kerfstudio and starts it with any arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $(id -u) == 0 ]]; then bash scripts/install-deps.sh; fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"
exec build/shell/kerfstudio "$@"
