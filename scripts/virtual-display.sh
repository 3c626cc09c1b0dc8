# Sourced by the scripts that need an X display: start_virtual_display WIDTHxHEIGHT
# starts Xvfb on a display number that Xvfb itself picks and exports DISPLAY.
start_virtual_display() {
  local size=$1 fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  read -r -t 10 number <"$fifo" || true
  rm -f "$fifo"
  if [[ -z "$number" ]]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$number"
}
