#!/usr/bin/env bash
# The main window under Wayland, in the frame that Qt draws itself: a
# headless weston, the window's screenshot, and the caption's words counted
# as the columns of the title bar that hold its text. The design's caption,
# 47 spaces between its parts, leaves only its middle part in the bar.
# Usage: wayland_caption_test.sh PATH_TO_ZEMLAN; with ZEMLAN_SHOT=FILE the last
# screenshot stays in FILE.
set -uo pipefail
zemlan=$1
source "$(dirname "$0")/cli_work.sh"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$config WAYLAND_DISPLAY=zemlan-test
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '[Language]\nStart=1\n' >"$config/zemlan.ini"  # the about dialog closes itself at start
weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --debug --width=1024 \
  --height=768 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] && break; sleep 0.1; done
QT_QPA_PLATFORM=wayland "$zemlan" >"$work/zemlan.log" 2>&1 &
pids+=($!)
# measure SHOT: whether the caption's words show in the title bar, told on standard output.
measure() {
  python3 - "$1" <<'PY'
import subprocess, sys
# The screenshot as rows of grey levels.
width, height = 1024, 768
grey = subprocess.run(["convert", sys.argv[1], "-colorspace", "Gray", "-depth", "8", "gray:-"],
                      capture_output=True, check=True).stdout
pixel = lambda x, y: grey[y * width + x]
# The title bar: the row with the most light pixels (the window below it is dark blue).
best = None
for y in range(40, height - 30):
    row = [pixel(x, y) for x in range(width)]
    light = sum(1 for v in row if v >= 235)
    if best is None or light > best[0]:
        best = (light, y)
y0 = best[1]
bar = [x for x in range(width) if pixel(x, y0) >= 235]
# Between the icon at the bar's left and the buttons at its right.
left, right = bar[0] + 40, bar[-1] - 100
# The bar's rows: those light at its left edge, before the icon.
band = [y for y in range(max(0, y0 - 30), min(height, y0 + 30)) if pixel(bar[0] + 2, y) >= 235]
ink = [x for x in range(left, right) if any(pixel(x, y) <= 215 for y in band)]
extent = ink[-1] - ink[0] + 1 if ink else 0
print(f"title bar at row {y0}, {left} to {right}: text over {extent} pixels")
if extent < 200:
    print(f"FAIL the caption's words do not show in Qt's frame (text over {extent} pixels)")
    sys.exit(1)
PY
}

# The window shows within seconds; it is looked at each second until its
# caption shows, or 20 s have passed.
shown=0
for _ in $(seq 20); do
  sleep 1
  rm -f "$work"/wayland-screenshot-*.png
  (cd "$work" && timeout 10 weston-screenshooter >/dev/null 2>&1)
  shot=$(ls "$work"/wayland-screenshot-*.png 2>/dev/null | head -1)
  [[ -n $shot ]] || continue
  [[ -n ${ZEMLAN_SHOT:-} ]] && cp "$shot" "$ZEMLAN_SHOT"
  if measure "$shot" >"$work/measured"; then shown=1 && break; fi
done
cat "$work/measured" 2>/dev/null || echo "FAIL no screenshot: $(tail -3 "$work/weston.log")"
((shown)) || failed=1
exit "$failed"
