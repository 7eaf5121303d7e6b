#!/usr/bin/env bash
# Writes the demo installation into BUILD/demo and opens the viewer on it;
# with no display, runs the demo's batch jobs and says where the pictures are.
set -euo pipefail
build=${1:-build}
demo="$build/demo"
"$build/tools/demo/kurvato-demo" "$demo"
cd "$demo"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ../kurvato
fi
echo "No display: running the demo batch jobs instead of the viewer."
for job in *.run; do
  name=${job%.run}
  ../kurvato AUTORUN "$name"
done
echo "Pictures written:"
find "$PWD" -name '*.jpg' -newer "$(ls *.run | head -n1)" | sort
