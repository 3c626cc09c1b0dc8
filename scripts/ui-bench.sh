#!/usr/bin/env bash
# Window benchmarks on a virtual display: start-up to first paint and peak
# memory against a plain Qt window with as many widgets, and the time from a
# key to the painted distance (also while the rotator set never answers, and
# while the profile follows the pair over a folder of 10,000 files), and
# the map window (first paint, memory, repaint, export, a contest log of
# 10,000 contacts over it). The plain window is
# measured once more with the main window's fonts, which shows what those
# fonts cost Qt. ui-bench.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DZEMLAN_BUILD_TESTS=OFF -DZEMLAN_BUILD_BENCH=ON
bench="$root/build-bench/bench/ui_bench"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
source "$root/scripts/virtual-display.sh"
start_virtual_display 1280x800
export XDG_CONFIG_HOME="$work" QT_QPA_PLATFORM=xcb
# A benchmark that fails (a paint that never came within its bound) is told,
# and the script goes on to the next.
failed() { echo "$1: the benchmark failed (status $2)"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Medians of the runs: milliseconds to the first paint, and peak kilobytes.
# The modes take turns, so that a slower spell of the machine falls on all.
modes=(startup minimal fonts)
for _ in $(seq "$runs"); do
  for mode in "${modes[@]}"; do "$bench" "$mode" 2>/dev/null >>"$work/$mode" || failed "$mode" $?; done
done
for mode in "${modes[@]}"; do
  echo "$mode: first paint median $(awk '{ print $3 }' "$work/$mode" | median) ms," \
    "peak memory median $(awk '{ print $7 }' "$work/$mode" | median) kB ($runs runs)"
done
echo "== latency"
"$bench" latency 2>/dev/null || failed latency $?
# The same while the rotator set is a rotctld that accepts and never answers.
silent=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -c '
import socket, sys
s = socket.create_server(("127.0.0.1", int(sys.argv[1]))); kept = []
while True: kept.append(s.accept())' "$silent" &
until (exec 3<>"/dev/tcp/127.0.0.1/$silent") 2>/dev/null; do sleep 0.1; done
printf '[Rotator]\nRotator=127.0.0.1:%s\n' "$silent" >"$work/zemlan.ini"
echo "with a rotator that never answers: $("$bench" latency 2>/dev/null || failed latency $?)"
rm "$work/zemlan.ini"
# The same with the window "Profil" open on a folder of a tile and 10,000
# files that are none, into which a file comes every 200 ms, as downloads do.
mkdir "$work/dem"
python3 -c '
import struct, sys
with open(sys.argv[1], "wb") as f:
    f.write(struct.pack(">h", 300) * 3601 * 3601)' "$work/dem/N50E014.hgt"
for i in $(seq 10000); do echo x >"$work/dem/other-$i.hgt"; done
printf '[Profil]\nData=%s\n' "$work/dem" >"$work/zemlan.ini"
(for i in $(seq 1000); do echo x >"$work/dem/new-$i.txt"; sleep 0.2; done) &
arriving=$!
echo "with the profile open on 10,000 other files, more arriving: $("$bench" latency-profile 2>/dev/null ||
  failed latency-profile $?)"
kill "$arriving"
rm -r "$work/zemlan.ini" "$work/dem"
echo "== map"
map_bench="$root/build-bench/bench/map_bench"
for _ in $(seq "$runs"); do "$map_bench" open 2>/dev/null >>"$work/map-open" || failed "map open" $?; done
echo "click on the course to the map's first paint: median $(awk '{ print $5 }' "$work/map-open" | median) ms," \
  "resident memory added median $(awk '{ print $10 }' "$work/map-open" | median) kB ($runs runs)"
"$map_bench" repaint 2>/dev/null || failed "map repaint" $?
"$map_bench" export 2>/dev/null || failed "map export" $?
for contacts in 10000 100000; do
  echo "== a contest log of $contacts contacts on the map"
  python3 "$root/bench/make_contest_log.py" edi "$contacts" "$work/log.edi"
  "$map_bench" log "$work/log.edi" 2>/dev/null || failed "map log" $?
done
