#!/usr/bin/env bash
# The built program on a real X display with a window manager and the Czech
# keyboard, driven with real key and pointer events and read through the
# accessibility bus, screenshots and the window manager.
# Usage: run_e2e.sh PATH_TO_ZEMLAN [SCENARIO_SCRIPT]
set -euo pipefail
zemlan=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
scenarios=$(realpath "${2:-$here/scenarios.py}")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

source "$here/../../scripts/virtual-display.sh"
start_virtual_display 1280x800

export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
dbus-run-session -- bash -c '
  set -e
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  openbox --sm-disable >/dev/null 2>&1 &
  setxkbmap cz
  /usr/bin/python3 "$1" "$2"
' e2e "$scenarios" "$zemlan"
