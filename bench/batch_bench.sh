#!/usr/bin/env bash
# Times a whole batch run on a heavy job: 3 stations with a full year of
# one-minute rows (about 40 MB each), 6 analog channels and 3 digital inputs
# drawn over 12 weeks on a 1280 x 1024 picture. Prints the median wall time
# and the peak memory against the size of the files the run loads.
#   bench/batch_bench.sh [BUILD-FOLDER] [RUNS]
set -euo pipefail
export LC_ALL=C
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}
kurvato="$build/kurvato"
[ -x "$kurvato" ] || { echo "no program at $kurvato" >&2; exit 1; }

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
data_mb=$(awk -v b="$data_bytes" 'BEGIN { printf "%.1f", b / 1048576 }')

# One run first: it must succeed, and it warms the page cache.
"$kurvato" AUTORUN bench
[ -f out/bench.jpg ] || { echo "no picture written" >&2; exit 1; }

times=()
cpus=()
peak_kb=0
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  if [ -x /usr/bin/time ]; then
    read -r kb cpu < <( { /usr/bin/time -f '%M %U %S' "$kurvato" AUTORUN bench; } 2>&1 | tail -n1 |
                        awk '{ printf "%d %d\n", $1, ($2 + $3) * 1e6 }' )
    [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
    cpus+=("$cpu")
  else
    "$kurvato" AUTORUN bench
  fi
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }
median_us=$(median "${times[@]}")

echo "files loaded:   $data_mb MB (3 stations, a year of one-minute rows each)"
awk -v us="$median_us" -v n="$runs" 'BEGIN { printf "median time:    %.3f s over %d runs (target < 0.3 s)\n", us / 1e6, n }'
if [ ${#cpus[@]} -gt 0 ]; then
  # On a shared machine the processor time shows what the wall time hides.
  awk -v us="$(median "${cpus[@]}")" 'BEGIN { printf "median CPU:     %.3f s user + system\n", us / 1e6 }'
fi
if [ "$peak_kb" -gt 0 ]; then
  awk -v kb="$peak_kb" -v b="$data_bytes" 'BEGIN {
    printf "peak memory:    %.1f MB = %.2f x the files (target < 1.6 x)\n", kb / 1024, kb * 1024 / b }'
else
  echo "peak memory:    not measured (/usr/bin/time is missing: apt-get install time)"
fi
