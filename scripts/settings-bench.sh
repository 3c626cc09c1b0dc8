#!/usr/bin/env bash
# Start and close of the real program with a zemlan.ini just under the 16 MB
# that the program reads (a hand-kept file with other sections around the
# program's own, and room for the keys that the save adds) on a virtual display:
# milliseconds from the start to the window on screen, and from Alt+F4 to the
# end of the process, which includes the save. settings-bench.sh [ZEMLAN] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zemlan=${1:-}
runs=${2:-5}
if [[ -z "$zemlan" ]]; then
  "$root/scripts/ensure-packages.sh"
  "$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DZEMLAN_BUILD_TESTS=OFF
  zemlan="$root/build-bench/src/app/zemlan"
fi
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
source "$root/scripts/virtual-display.sh"
start_virtual_display 1280x800
openbox --sm-disable >/dev/null 2>&1 &
export XDG_CONFIG_HOME="$work" QT_QPA_PLATFORM=xcb
python3 - "$work/zemlan.ini" <<'PY'
import sys
bound = 16 << 20
head = "[Main]\ntop=100\nleft=100\n[Locator]\nLoc1=JO70GQ\nLoc2=JN89PR\n"
tail = "[Volacka]\nExpedice=Kopec\n[Language]\nStart=1\n"
room = 4096  # for the keys that the save adds
body, size, section = [], len(head) + len(tail), 0
while True:
    block = f"[Log{section}]\n" + "".join(f"qso{i}=JO70GQ JN89PR 223 km 59 59 remarks of the contact\n"
                                          for i in range(200))
    if size + len(block) > bound - room:
        break
    body.append(block)
    size += len(block)
    section += 1
line = "pad=" + "x" * 60 + "\n"
body.append("[Pad]\n" + line * ((bound - room - size - 6) // len(line)))
open(sys.argv[1], "w").write(head + "".join(body) + tail)
PY
ms() { echo $(($(date +%s%N) / 1000000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "zemlan.ini: $(stat -c %s "$work/zemlan.ini") bytes, the bound $((16 << 20))"
for _ in $(seq "$runs"); do
  begin=$(ms)
  "$zemlan" 2>/dev/null &
  pid=$!
  window=
  until window=$(xdotool search --onlyvisible --name '^ZEMLAN' 2>/dev/null | head -n 1) && [[ -n "$window" ]]; do
    sleep 0.005
  done
  echo $(($(ms) - begin)) >>"$work/start"
  sleep 3  # past the first tick, which reads the file again
  xdotool windowactivate --sync "$window"
  begin=$(ms)
  xdotool key alt+F4
  wait "$pid"
  echo $(($(ms) - begin)) >>"$work/close"
done
echo "start to window on screen: median $(median <"$work/start") ms; close with the save: median $(median <"$work/close") ms ($runs runs)"
