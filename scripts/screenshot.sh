#!/usr/bin/env bash
# Takes the README's screenshot of the main window under Xvfb with a window
# manager: screenshot.sh [ZEMLAN] [OUTPUT.png]. QT_SCALE_FACTOR is passed on.
# screenshot.sh --log-map [ZEMLAN] [OUTPUT.png] draws the README's map of the
# test logs instead, with the command line and no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ ${1:-} == --log-map ]]; then
  zemlan=${2:-$root/build/src/app/zemlan}
  output=${3:-$root/docs/log-map.png}
  # The test logs hold a dupe, a wrong claim and a bad locator on purpose: status 1.
  status=0
  "$zemlan" --log "$root/tests/map/logs/jo70gq-2m.edi" "$root/tests/map/logs/jo70gq-70cm.adi" \
    --map "$output" >/dev/null || status=$?
  [[ $status -le 1 ]] || exit "$status"
  # A palette of 256 colours keeps the picture small and looks the same.
  convert "$output" -dither None -colors 256 "PNG8:$output"
  echo "$output"
  exit 0
fi
zemlan=${1:-$root/build/src/app/zemlan}
output=${2:-$root/docs/screenshot.png}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
source "$root/scripts/virtual-display.sh"
start_virtual_display 1600x1000
export XDG_CONFIG_HOME="$work" QT_QPA_PLATFORM=xcb
openbox --sm-disable >/dev/null 2>&1 &
# The settings file is Windows-1250, as the program writes it.
iconv -f UTF-8 -t WINDOWS-1250 >"$work/zemlan.ini" <<'INI'
[Main]
top=20
left=20
Width=592
[pocet]
vysledku=4
[Locator]
Loc1=JO70GQ
Loc2=JN89PR
Loc3=JO60AA
Loc4=JN79FX
Loc5=JO70PO
[Volacka]
Volacka3=OK1KHL
Volacka4=OK2PVF
Volacka5=OK1DOZ
Expedice=Sněžka 1603 m n. m., JO70SR
[Language]
Start=1
INI
"$zemlan" >/dev/null 2>&1 &
sleep 3
window=$(xdotool search --onlyvisible --name '^ZEMLAN' | head -1)
import -frame -window "$window" "$output"
echo "$output"
