#!/usr/bin/env bash
# Runs every benchmark program of the build, then times the whole batch run.
set -euo pipefail
build=${1:-build}
for b in "$build"/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
echo "== batch run"
bash "$(dirname "$0")/../bench/batch_bench.sh" "$build" 10
