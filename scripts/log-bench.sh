#!/usr/bin/env bash
# Measures zemlan --log on logs of 100,000 contacts, the whole process as a
# user starts it (release build): the best of five runs for an EDI log by
# each rule, an ADIF log with --csv, the ADIF copy with distances and the
# EDI log drawn on the map (PNG and SVG); the contest's evaluation of 300 logs
# and of 2,000 logs with 500,000 contacts beside --log of four logs of 125,000,
# with the memory against the logs' bytes; then the library's own parts.
# Usage: log-bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DZEMLAN_BUILD_TESTS=OFF -DZEMLAN_BUILD_BENCH=ON
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/make_contest_log.py" edi 100000 "$work/log.edi"
python3 "$root/bench/make_contest_log.py" adi 100000 "$work/log.adi"
zemlan=$root/build-bench/src/app/zemlan

# best NAME ARGUMENT...: the shortest of five runs, in seconds of the clock
# and of the processor (user and system); on a machine shared with other work
# the second is what the program itself costs.
best() {
  local name=$1 wall= cpu=
  shift
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f '%e %U %S' -o "$work/time" env -u DISPLAY XDG_CONFIG_HOME="$work" "$zemlan" "$@" \
      >/dev/null 2>&1 || true
    read -r elapsed user system < <(tail -1 "$work/time")
    wall=$(echo "$elapsed ${wall:-$elapsed}" | awk '{print ($1 < $2) ? $1 : $2}')
    cpu=$(echo "$user $system ${cpu:-999}" | awk '{t = $1 + $2; print (t < $3) ? t : $3}')
  done
  printf '%-36s %6.2f s clock %6.2f s processor\n' "$name" "$wall" "$cpu"
}

echo "zemlan --log, 100,000 contacts, best of 5 ($(nproc) cores):"
best "EDI, IARU rule, table" --log "$work/log.edi"
best "EDI, activity contest, table" --log "$work/log.edi" --rules pa
best "ADIF, IARU rule, --csv" --log "$work/log.adi" --csv
best "ADIF, --csv --write-distance" --log "$work/log.adi" --csv --write-distance "$work/out.adi"
best "EDI, IARU rule, --map out.png" --log "$work/log.edi" --map "$work/map.png"
best "EDI, IARU rule, --map out.svg" --log "$work/log.edi" --map "$work/map.svg"

python3 "$root/bench/make_contest.py" 300 30000 "$work/contest-300"
python3 "$root/bench/make_contest.py" 2000 500000 "$work/contest-2000"
python3 "$root/bench/make_contest_log.py" edi 125000 "$work/log-125k.edi"
quarters=()
for i in 1 2 3 4; do
  cp "$work/log-125k.edi" "$work/log-125k-$i.edi"
  quarters+=("$work/log-125k-$i.edi")
done
echo "zemlan --cross, best of 5:"
best "--cross, 300 logs, 30,000 contacts" --cross "$work/contest-300"
best "--cross, 2,000 logs, 500,000" --cross "$work/contest-2000"
best "--log, 4 logs of 125,000" --log "${quarters[@]}"
# peak NAME ARGUMENT...: the largest resident memory against the bytes of the logs.
peak() {
  local name=$1 bytes=$2
  shift 2
  /usr/bin/time -f '%M' -o "$work/time" env -u DISPLAY XDG_CONFIG_HOME="$work" "$zemlan" "$@" >/dev/null 2>&1 || true
  local kib
  kib=$(tail -1 "$work/time")
  awk -v n="$name" -v k="$kib" -v b="$bytes" 'BEGIN { printf "%-36s %6.0f MB, %4.1f times the logs'"'"' %.1f MB\n", n, k / 1024, k * 1024 / b, b / 1048576 }'
}
peak "--cross, 2,000 logs, memory" "$(du -sb "$work/contest-2000" | cut -f1)" --cross "$work/contest-2000"
peak "--log, 4 × 125,000, memory" "$(cat "${quarters[@]}" | wc -c)" --log "${quarters[@]}"

# The SVG's memory beside the file it writes: 8 different logs of 150,000
# contacts (1.2 million markers, each an element with its title).
for seed in 1 2 3 4 5 6 7 8; do python3 "$root/bench/make_contest_log.py" edi 150000 "$work/big$seed.edi" "$seed"; done
/usr/bin/time -f '%M %e' -o "$work/time" env -u DISPLAY XDG_CONFIG_HOME="$work" "$zemlan" --log "$work"/big?.edi \
  --map "$work/big.svg" >/dev/null 2>&1 || true
read -r kilobytes seconds < <(tail -1 "$work/time")
printf '8 logs of 150,000 contacts as SVG: %d MB written in %.1f s, at most %d MB resident\n' \
  "$(($(stat -c %s "$work/big.svg") / 1000000))" "$seconds" "$((kilobytes / 1000))"
rm -f "$work"/big?.edi "$work/big.svg"
"$root/build-bench/bench/log_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
