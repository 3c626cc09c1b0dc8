#!/usr/bin/env bash
# The built program on a real X display with a window manager and the Czech
# keyboard, driven with real key and pointer events and read through the
# accessibility bus, screenshots and the window manager.
# Usage: run_e2e.sh PATH_TO_ZEMLAN [SCENARIO_SCRIPT [WINDOW_MANAGER]]
# WINDOW_MANAGER is openbox (the default), xfwm4 (Xfce) or mutter (GNOME).
set -euo pipefail
zemlan=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
scenarios=$(realpath "${2:-$here/scenarios.py}")
export ZEMLAN_E2E_WM=${3:-openbox}
case $ZEMLAN_E2E_WM in
  openbox) window_manager=(openbox --sm-disable) ;;
  xfwm4) window_manager=(xfwm4 --replace --compositor=off --sm-client-disable) ;;
  # Without a GPU mutter draws with Mesa's software renderer.
  mutter) window_manager=(env LIBGL_ALWAYS_SOFTWARE=1 mutter --x11 --replace --sm-disable) ;;
  *) echo "unknown window manager: $ZEMLAN_E2E_WM" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

source "$here/../../scripts/virtual-display.sh"
start_virtual_display 1280x800

export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/cache" \
  XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
dbus-run-session -- bash -c '
  set -e
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  "${@:3}" >/dev/null 2>&1 &
  # The program starts once the window manager manages the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  setxkbmap cz
  xdotool key shift  # the first key after a new layout can be lost while the window manager re-grabs
  /usr/bin/python3 "$1" "$2"
' e2e "$scenarios" "$zemlan" "${window_manager[@]}"
