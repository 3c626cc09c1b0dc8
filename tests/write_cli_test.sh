#!/usr/bin/env bash
# The files that the command line writes, `--log LOG --write-distance OUT`,
# `--map … --output OUT` and `--log LOG --map OUT`, tried as a careless or hostile user would: links
# that another user planted, files the user may not write, kill -9 in the
# middle, long names, the umask, a failing standard output, and the reasons
# in Czech. Cases of another user run as root (as CI does).
# Usage: write_cli_test.sh PATH_TO_ZEMLAN FIXTURES
set -uo pipefail
zemlan=$1
fixtures=$2
source "$(dirname "$0")/cli_work.sh"
zemlan=$(for_others)  # the user nobody reaches the program, the log and the folders below
root=0
[[ $(id -u) == 0 ]] && root=1
nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# The messy log without its last record, which the file cuts off: a log the
# check confirms, so that every write here is a success but for the refusal.
sed '$d' "$fixtures/messy.adi" >"$work/log.adi"
chmod 644 "$work/log.adi"

# write COMMAND OUT [PREFIX...]: OUT written by "log" (--write-distance),
# "map" (--output) or "logmap" (the log's --map), run after PREFIX (a user, a
# umask); sets status and err.
write() {
  local command=$1 out=$2
  shift 2
  local arguments=(--map JO70GQ JN89PR --output "$out")
  [[ $command == log ]] && arguments=(--log "$work/log.adi" --write-distance "$out")
  [[ $command == logmap ]] && arguments=(--log "$work/log.adi" --map "$out")
  err=$("$@" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_CONFIG_HOME="$config" \
    LC_ALL=C.UTF-8 timeout 60 "$zemlan" "${arguments[@]}" 2>&1 >/dev/null)
  status=$?
}

# What a folder holds, and when it last changed (a file made and removed).
snapshot() {
  stat -c %y "$1" 2>/dev/null
  ls -lA --time-style=+%s.%N "$1" 2>/dev/null
  cat "$1"/* 2>/dev/null | sha256sum
}

# refused COMMAND OUT REASON [PREFIX...]: exit 2, the reason in Czech, no
# English of the system's, and nothing changed or left beside OUT.
refused() {
  local command=$1 out=$2 reason=$3
  shift 3
  local folder before
  folder=$(dirname "$out")
  before=$(snapshot "$folder")
  write "$command" "$out" "$@"
  [[ $status == 2 && $err == *"$reason"* ]] || fail "$command to $out: status $status, [$err], wanted [$reason]"
  [[ $err =~ (denied|such|[Ll]ong|writable|[Pp]ermission|[Ff]ile|system) ]] && fail "$command to $out: English [$err]"
  [[ $(snapshot "$folder") == "$before" ]] ||
    fail "$command to $out: the folder changed: $(ls -la "$folder")"
}

# written COMMAND OUT [PREFIX...]: exit 0 and OUT a whole picture or copy.
written() {
  local command=$1 out=$2
  shift 2
  write "$command" "$out" "$@"
  [[ $status == 0 ]] || fail "$command to $out: status $status, [$err]"
  if [[ $command == log ]]; then
    cmp -s "$out" "$work/copy.adi" || fail "$command to $out: not the whole copy"
  else
    file -L "$out" | grep -Eq "PNG image data, 1000 x 1[0-9]{3}," || fail "$command to $out: $(file -L "$out")"
  fi
}

# The whole copy, to compare with.
write log "$work/copy.adi"
[[ $status == 0 ]] || fail "the reference copy: $status [$err]"

echo "== links: followed only where the kernel's protected_symlinks rule would =="
# A sticky folder that everyone may write, as /tmp, and a folder of nobody's.
sticky=$work/sticky
shared=$work/shared
mkdir -m 1777 "$sticky"
mkdir -m 755 "$shared"
chown nobody "$shared" 2>/dev/null
# PLANTER FOLDER FOLLOWED: who made the link, in which folder, and whether
# root's write goes through it.
links=("root $sticky yes" "nobody $sticky no" "nobody $shared yes")
((root)) || links=("$(id -un) $sticky yes")
for command in log map logmap; do
  for case in "${links[@]}"; do
    read -r planter folder followed <<<"$case"
    target=$work/target-$command.png
    link=$folder/$command-$planter.png
    printf "root's" >"$target"
    rm -f "$link"
    if [[ $planter == "$(id -un)" ]]; then ln -s "$target" "$link"; else "${nobody[@]}" ln -s "$target" "$link"; fi
    if [[ $followed == yes ]]; then
      written "$command" "$link"
      [[ -L $link ]] || fail "the link $link was replaced"
      cmp -s "$link" "$target" || fail "$link did not lead to the written file"
    else
      refused "$command" "$link" "symbolický odkaz jiného uživatele"
      [[ $(cat "$target") == "root's" && -L $link ]] || fail "$command wrote through $link"
      rm "$target"  # nor is a new file made where it points
      refused "$command" "$link" "symbolický odkaz jiného uživatele"
      [[ ! -e $target ]] || fail "$command made $target through $link"
    fi
  done
  if ((root)); then
    # Another user's link to a folder, on the way to the file.
    mkdir -p "$work/victims"
    "${nobody[@]}" ln -s "$work/victims" "$sticky/folder-$command"
    refused "$command" "$sticky/folder-$command/out.png" "symbolický odkaz jiného uživatele"
    [[ -z $(ls "$work/victims") ]] || fail "$command wrote through $sticky/folder-$command"
  fi
done

echo "== files the user may not write: refused, kept, never given to another owner =="
if ((root)); then
  open=$work/open
  mkdir -m 1777 "$open"
  for command in log map logmap; do
    # OWNER MODE REASON
    for case in "nobody 444 přístup odepřen" "root 640 přístup odepřen" "root 666 patří jinému uživateli"; do
      read -r owner mode reason <<<"$case"
      out=$open/$command-$owner-$mode.png
      printf 'old' >"$out"
      chown "$owner" "$out"
      chmod "$mode" "$out"
      refused "$command" "$out" "$reason" "${nobody[@]}"
      [[ $(stat -c %U:%a "$out") == "$owner:$mode" && $(cat "$out") == old ]] || fail "$out changed"
    done
  done
fi

echo "== new files honour the umask; replaced files keep their mode and owner =="
for command in log map logmap; do
  for case in "077 600" "022 644" "002 664"; do
    read -r mask mode <<<"$case"
    out=$work/umask-$command-$mask.png
    written "$command" "$out" sh -c "umask $mask; exec \"\$@\"" sh
    [[ $(stat -c %a "$out") == "$mode" ]] || fail "$command under umask $mask: $(stat -c %a "$out")"
  done
  out=$work/kept-$command.png
  printf 'old' >"$out"
  chmod 640 "$out"
  ((root)) && chown nobody:nogroup "$out"
  before=$(stat -c %U:%G:%a "$out")
  written "$command" "$out" sh -c "umask 077; exec \"\$@\"" sh
  [[ $(stat -c %U:%G:%a "$out") == "$before" ]] || fail "$command replaced $before by $(stat -c %U:%G:%a "$out")"
done

echo "== names up to the longest a folder takes =="
for length in 250 255; do
  name=$(printf "%0$((length - 4))d.png" 0)
  for command in log map logmap; do
    mkdir -p "$work/long-$command"
    written "$command" "$work/long-$command/$name"
    written "$command" "$work/long-$command/$name"  # and replaced
    [[ $(ls "$work/long-$command") == "$name" ]] || fail "left beside a long name: $(ls "$work/long-$command")"
    rm -rf "$work/long-$command"
  done
done

echo "== the reasons in Czech =="
mkdir -m 755 "$work/ro"
if mount -t tmpfs -o size=16k,ro tmpfs "$work/ro" 2>/dev/null; then
  mounts+=("$work/ro")
else
  echo "note: no read-only tmpfs (not root)"
fi
too_long=$(printf '%0256d' 0)
for command in log map logmap; do
  refused "$command" "$work/none/out.png" "soubor nebo složka neexistuje"
  refused "$command" "$work/$too_long.png" "název souboru je příliš dlouhý"
  refused "$command" "$work/log.adi/out.png" "v cestě stojí soubor tam, kde má být složka"
  ((${#mounts[@]})) && refused "$command" "$work/ro/out.png" "systém souborů je jen pro čtení"
done

echo "== a report that cannot be written leaves the copy whole =="
env -u DISPLAY LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$config" "$zemlan" --log "$work/log.adi" \
  --write-distance "$work/full.adi" >/dev/full 2>/dev/null
cmp -s "$work/full.adi" "$work/copy.adi" || fail "standard output on /dev/full: the copy is not whole"

echo "== kill -9 while a copy of 30 MB is written: old or new, and no left-over after the next write =="
big=$work/big.adi
{
  cat "$work/log.adi"
  record='<CALL:6>OK2KZR <QSO_DATE:8>20260606 <TIME_ON:4>1403 <GRIDSQUARE:6>JN89PR <EOR>'
  for ((i = 0; i < 1024; i++)); do printf '%s\n' "$record"; done >"$work/block"
  for ((i = 0; i < 370; i++)); do cat "$work/block"; done
} >"$big"
# The program itself, not a shell around it, so that a kill reaches it.
run_big() { exec env -u DISPLAY LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$config" "$zemlan" --log "$big" --csv \
  --write-distance "$1" >/dev/null 2>&1; }
(run_big "$work/big-new.adi")
mkdir "$work/killed"
out=$work/killed/out.adi
printf 'old' >"$out"
left=0
RANDOM=31
for round in 1 2 3 4 5; do
  (run_big "$out") &
  pid=$!
  # Wait until the copy is being written, then kill within its writing.
  for ((wait = 0; wait < 3000; wait++)); do
    compgen -G "$out.tmp-*" >/dev/null && break
    sleep 0.01
  done
  sleep "0.00$((RANDOM % 10))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  cmp -s "$out" "$work/big-new.adi" || [[ $(cat "$out") == old ]] || fail "round $round: half a copy"
  count=$(compgen -G "$out.tmp-*" | wc -l)
  ((count <= 1)) || fail "round $round: left-overs pile up: $(ls "$work/killed")"
  left=$((left + count))
  (run_big "$out") && rm -f "$out" && printf 'old' >"$out"  # the next write cleans up
  [[ $(ls "$work/killed") == out.adi ]] || fail "round $round: left after the next write: $(ls "$work/killed")"
done
((left > 0)) || fail "no kill came while the copy was written: the left-overs were never tried"

exit $failed
