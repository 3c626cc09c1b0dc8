# Sourced by the command-line tests: a work folder with an empty settings
# folder ($work, $config), removed at the end together with the file systems
# mounted in it ($mounts) and the servers started for the test ($pids).
work=$(mktemp -d)
config=$work/config
mkdir "$config"
mounts=()
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  for mount in "${mounts[@]}"; do umount "$mount" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failed=0

# fail WORDS...: tells a case that failed; the test ends with status 1.
fail() {
  echo "FAIL $*"
  failed=1
}

# Whether a text fits a pattern: "-" takes anything, "" only an empty text,
# else an extended regular expression over all its lines. (grep reads all of
# its input: with -q it could leave the writer to die of SIGPIPE, which
# pipefail would count as a mismatch.)
fits() {
  if [[ $1 == - ]]; then return 0; fi
  if [[ -z $1 ]]; then [[ -z $2 ]]; else printf '%s' "$2" | grep -Ez -- "$1" > /dev/null; fi
}

# run ARGUMENT...: the program ($zemlan) without a display and with the work
# folder's settings, under the command in the array `run_under` where a test
# sets one (prlimit …); sets status, out and err.
run_under=()
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 \
    timeout 60 "${run_under[@]}" "$zemlan" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null
  status=$?
  out=$(<"$work/stdout")
  err=$(<"$work/stderr")
}

# check STATUS STDOUT_PATTERN STDERR_PATTERN ARGUMENT...: the program's exit
# status and what it printed, each output fitting its pattern.
check() {
  local want=$1 stdout=$2 stderr=$3
  shift 3
  run "$@"
  if [[ $status != "$want" ]] || ! fits "$stdout" "$out" || ! fits "$stderr" "$err"; then
    echo "FAIL zemlan $*: status $status (want $want), stdout [$out], stderr [$err]"
    failed=1
  fi
}

# for_others: a copy of the program ($zemlan) for the cases run as another
# user, who may not enter the build tree (a checkout in root's 0700 home):
# the copy stands in the work folder, which that user may enter. Prints its path.
for_others() {
  chmod 755 "$work"
  if [[ ! -x $work/others/zemlan ]]; then
    mkdir -p "$work/others"
    cp "$zemlan" "$work/others/zemlan"
    chmod 755 "$work/others" "$work/others/zemlan"
  fi
  printf '%s\n' "$work/others/zemlan"
}
