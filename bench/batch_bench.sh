#!/usr/bin/env bash
# Times a whole batch run on a heavy job: 3 stations with a full year of
# one-minute rows (about 40 MB each), 6 analog channels and 3 digital inputs
# drawn over 12 weeks on a 1280 x 1024 picture.
#   bench/batch_bench.sh [BUILD-FOLDER] [RUNS] [SECOND-PROGRAM]
# For each program it prints the median wall and CPU time of RUNS runs back
# to back, the same for IDLE_RUNS runs (default: RUNS, at most 5) that each
# follow 4 s of idling (as a user starts a job: caches and CPU clocks cold),
# the peak memory (the largest maximum resident set of the timed runs, from
# /usr/bin/time) and the peak private memory (RssAnon in /proc/PID/status,
# read every 5 ms during one more run, so a lower bound), both against the
# bytes of the data files. SECOND-PROGRAM (a kurvato program or a build
# folder holding one) is timed in the same runs, alternating with the first,
# so that two builds compare under the same load.
set -euo pipefail
export LC_ALL=C
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}
idle_runs=${IDLE_RUNS:-$((runs < 5 ? runs : 5))}
idle_seconds=4

programs=("$build/kurvato")
if [ -n "${3:-}" ]; then
  second=$3
  [ -d "$second" ] && second="$second/kurvato"
  programs+=("$(cd "$(dirname "$second")" && pwd)/$(basename "$second")")
fi
for p in "${programs[@]}"; do
  [ -x "$p" ] || { echo "no program at $p" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

work="$build/bench-batch"
generator="$build/bench/tools/batch_bench_data"
if [ ! -f "$work/bench.run" ]; then
  [ -x "$generator" ] || { echo "no generator at $generator" >&2; exit 1; }
  rm -rf "$work"
  echo "Writing the installation into $work ..."
  "$generator" "$work"
fi

cd "$work"
data_bytes=$(cat Data*/*.dat | wc -c)

# One run of each first: it must succeed, and it warms the page cache.
for p in "${programs[@]}"; do
  rm -f out/bench.jpg
  "$p" AUTORUN bench
  [ -f out/bench.jpg ] || { echo "$p wrote no picture" >&2; exit 1; }
done

# One timed run of program $1: appends "wall-us cpu-us peak-kb" to the
# file $2.
timed_run() {
  local start end kb cpu
  start=$(date +%s%N)
  read -r kb cpu < <({ /usr/bin/time -f '%M %U %S' "$1" AUTORUN bench; } 2>&1 | tail -n1 |
                     awk '{ printf "%d %d\n", $1, ($2 + $3) * 1e6 }')
  end=$(date +%s%N)
  echo "$(((end - start) / 1000)) $cpu $kb" >>"$2"
}

# The largest RssAnon seen in kB while program $1 runs once.
private_peak_kb() {
  local pid key value max=0
  "$1" AUTORUN bench >/dev/null &
  pid=$!
  while [ -r "/proc/$pid/status" ]; do
    while read -r key value _; do
      [ "$key" = "RssAnon:" ] && [ "$value" -gt "$max" ] && max=$value
    done <"/proc/$pid/status" 2>/dev/null || true
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  wait "$pid"
  echo "$max"
}

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for _ in $(seq "$runs"); do
  for i in "${!programs[@]}"; do timed_run "${programs[$i]}" "$results/$i.back"; done
done
for _ in $(seq "$idle_runs"); do
  for i in "${!programs[@]}"; do
    sleep "$idle_seconds"
    timed_run "${programs[$i]}" "$results/$i.idle"
  done
done

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }
column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }
times_line() { # label file runs
  awk -v label="$1" -v wall="$(column_median "$2" 1)" -v cpu="$(column_median "$2" 2)" -v n="$3" 'BEGIN {
    printf "%-16s median %.3f s wall, %.3f s CPU (user + system) over %d runs (target < 0.3 s)\n", label, wall / 1e6, cpu / 1e6, n }'
}

awk -v b="$data_bytes" 'BEGIN { printf "files loaded:    %.1f MB (3 stations, a year of one-minute rows each)\n", b / 1048576 }'
for i in "${!programs[@]}"; do
  p=${programs[$i]}
  echo "program:         $p"
  times_line "back to back:" "$results/$i.back" "$runs"
  [ "$idle_runs" -gt 0 ] && times_line "after ${idle_seconds} s idle:" "$results/$i.idle" "$idle_runs"
  peak_kb=$(cat "$results/$i".* | awk '$3 > m { m = $3 } END { print m + 0 }')
  anon_kb=$(private_peak_kb "$p")
  awk -v kb="$peak_kb" -v b="$data_bytes" 'BEGIN {
    printf "peak memory:     %.1f MB = %.2f x the files (target < 1.6 x)\n", kb / 1024, kb * 1024 / b }'
  awk -v kb="$anon_kb" -v b="$data_bytes" 'BEGIN {
    printf "private memory:  %.1f MB = %.2f x the files (largest RssAnon seen, every 5 ms)\n", kb / 1024, kb * 1024 / b }'
done
