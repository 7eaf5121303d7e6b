#!/usr/bin/env bash
# Runs clang-tidy with the checks in .clang-tidy over every source of the
# program, its tests, benchmarks and tools, using the compile commands of a
# configured build (default build/; make tidy builds it first so that the
# generated moc headers exist). Fails on any finding.
#   scripts/check-tidy.sh [build-dir]      TIDY_JOBS=2 runs two at once
#   TIDY_CHECKS='-*,clang-analyzer-*'      these checks instead (make analyze)
#   TIDY_FOLDERS='src'                     only the sources under these folders
# The fuzz targets are compiled only in the clang fuzz build; point the
# script at build-fuzz/ to check them too.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
jobs=${TIDY_JOBS:-2}

if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure and build first (make build)" >&2
  exit 2
fi
# Project sources only: not the moc files CMake generates into the build.
folders=${TIDY_FOLDERS:-src tests bench fuzz tools}
files="^$root/(${folders// /|})/.*\\.cpp\$"
checks=()
[ -n "${TIDY_CHECKS:-}" ] && checks=("-checks=$TIDY_CHECKS")
log=$(mktemp)
trap 'rm -f "$log"' EXIT

status=0
if command -v run-clang-tidy >/dev/null; then
  run-clang-tidy -quiet -p "$build" -j "$jobs" "${checks[@]}" "$files" >"$log" 2>&1 || status=$?
else
  mapfile -t sources < <(python3 -c 'import json,re,sys
for e in json.load(open(sys.argv[1])):
    if re.search(sys.argv[2], e["file"]): print(e["file"])' "$build/compile_commands.json" "$files")
  printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "$jobs" clang-tidy --quiet -p "$build" "${checks[@]}" >"$log" 2>&1 || status=$?
fi

# run-clang-tidy always colours its output. A header's finding is reported
# once for every file that includes it.
# A header reached through a layer's folder of links (build/layers/<layer>/)
# is named by its place under src/.
findings=$(sed -E 's/\x1b\[[0-9;]*m//g; s#^/[^:]*/layers/[^/]+/#'"$root"'/src/#' "$log" |
  grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo
  echo "clang-tidy: $(echo "$findings" | wc -l) findings, by check:"
  echo "$findings" | sed -n 's/.*\[\([^],]*\).*\]$/\1/p' | sort | uniq -c | sort -rn
  exit 1
fi
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
  echo "clang-tidy failed" >&2
  exit 1
fi
echo "clang-tidy: no findings"
