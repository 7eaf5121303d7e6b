#!/usr/bin/env bash
# Runs clang-tidy with the checks in .clang-tidy over every source of the
# program, its tests, benchmarks and tools, using the compile commands of a
# configured build (default build/; make tidy builds it first so that the
# generated moc headers exist). Fails on any finding.
#   scripts/check-tidy.sh [build-dir]      TIDY_JOBS=2 runs two at once
#   TIDY_CHECKS='-*,clang-analyzer-*'      these checks instead (make analyze)
#   TIDY_FOLDERS='src'                     only the sources under these folders
# A file found clean before with the same preprocessed text, checks and
# clang-tidy is not checked again (scripts/tidy-cached.py says where the
# cache lives and how to turn it off).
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
python3 scripts/tidy-cached.py "$build" "$files" "$jobs" "${checks[@]}" >"$log" 2>&1 || status=$?
tail -n 1 "$log"

# A header's finding is reported once for every file that includes it.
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
