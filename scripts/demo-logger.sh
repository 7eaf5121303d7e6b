#!/usr/bin/env bash
# Lets a demo station's logger go on writing while the viewer runs: appends
# the station's next row to its current data file every few seconds.
#   terminal 1: make demo
#   terminal 2: scripts/demo-logger.sh [BUILD] [SECONDS] [STATION_ID]
# Ctrl-C stops it; the file keeps every row written whole.
set -euo pipefail
build=${1:-build}
seconds=${2:-3}
station=${3:-}
demo="$build/demo"
if [ ! -f "$demo/.kurvato-demo" ]; then
  echo "No demo installation in $demo: run 'make demo' first." >&2
  exit 1
fi
exec "$build/tools/demo/kurvato-demo" --logger "$demo" "$seconds" ${station:+"$station"}
