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

# Whether a text fits a pattern: "-" takes anything, "" only an empty text,
# else an extended regular expression over all its lines. (grep reads all of
# its input: with -q it could leave the writer to die of SIGPIPE, which
# pipefail would count as a mismatch.)
fits() {
  if [[ $1 == - ]]; then return 0; fi
  if [[ -z $1 ]]; then [[ -z $2 ]]; else printf '%s' "$2" | grep -Ez -- "$1" > /dev/null; fi
}
