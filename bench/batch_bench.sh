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
year=2013
if [ ! -f "$work/bench.run" ]; then
  rm -rf "$work"
  mkdir -p "$work/Data$year"
  echo "Writing the installation into $work ..."
  for s in 1 2 3; do
    {
      echo "ST$s"; echo "55.4000N"; echo "10.2000W"
      for c in 1 2 3 4 5 6; do printf 'Flow %d\nl/s\n100\n0\n0\n' "$c"; done
      for d in 1 2 3; do echo "Pumpe $d"; done
      for d in 4 5 6 7 8; do echo ";"; done
    } > "$work/Station$s.cfg"
    # One file per month; rows one minute apart, record numbers 1..9999
    # wrapping to 0, six slow waves and three pumps switching by the hour.
    awk -v s="$s" -v yy="${year:2:2}" -v dir="$work/Data$year" 'BEGIN {
      split("31 28 31 30 31 30 31 31 30 31 30 31", days, " ")
      rec = 0; minute = 0
      for (m = 1; m <= 12; m++) {
        file = sprintf("%s/ST%d%s%02dm.dat", dir, s, yy, m)
        for (d = 1; d <= days[m]; d++) {
          for (t = 0; t < 1440; t++) {
            rec = (rec + 1) % 10000; minute++
            line = sprintf("    %4d %02d-%02d %02d:%02d:00", rec, d, m, int(t / 60), t % 60)
            for (c = 1; c <= 6; c++)
              line = line sprintf("%7.2f", 50 + 40 * sin(minute / 1440 * 6.2832 + c + s))
            h = int(minute / 60)
            line = line sprintf(" 00000%d%d%d", (h % 5) == 0, (h % 3) == 0, (h % 2) == 0)
            print line > file
          }
        }
        close(file)
      }
    }'
  done
  {
    echo "BENCH"
    echo "out"
    echo "bench"
    echo "1280,1024"
    echo "12,0,100 ; 12 weeks"
    for s in 1 2 3; do echo "ST$s,A1,A2,A3,A4,A5,A6,D1,D2,D3,"; done
  } > "$work/bench.run"
fi

cd "$work"
data_bytes=$(cat Data$year/*.dat | wc -c)
data_mb=$(awk -v b="$data_bytes" 'BEGIN { printf "%.1f", b / 1048576 }')

# One run first: it must succeed, and it warms the page cache.
"$kurvato" AUTORUN bench
[ -f out/bench.jpg ] || { echo "no picture written" >&2; exit 1; }

times=()
peak_kb=0
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  if [ -x /usr/bin/time ]; then
    kb=$( { /usr/bin/time -f '%M' "$kurvato" AUTORUN bench; } 2>&1 | tail -n1 )
    [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
  else
    "$kurvato" AUTORUN bench
  fi
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
median_us=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2) }')

echo "files loaded:   $data_mb MB (3 stations, a year of one-minute rows each)"
awk -v us="$median_us" -v n="$runs" 'BEGIN { printf "median time:    %.3f s over %d runs (target < 0.3 s)\n", us / 1e6, n }'
if [ "$peak_kb" -gt 0 ]; then
  awk -v kb="$peak_kb" -v b="$data_bytes" 'BEGIN {
    printf "peak memory:    %.1f MB = %.2f x the files (target < 1.6 x)\n", kb / 1024, kb * 1024 / b }'
else
  echo "peak memory:    not measured (/usr/bin/time is missing: apt-get install time)"
fi
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 1 --runs "$runs" "$kurvato AUTORUN bench"
fi
