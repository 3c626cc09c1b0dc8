# Sourced by the scripts that need an X display: start_virtual_display FIRST WIDTHxHEIGHT
# starts Xvfb on the first free display number from FIRST and exports DISPLAY.
start_virtual_display() {
  local display=$1 size=$2
  while [[ -e /tmp/.X${display}-lock || -e /tmp/.X11-unix/X${display} ]]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset >/dev/null 2>&1 &
  export DISPLAY=":$display"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}
