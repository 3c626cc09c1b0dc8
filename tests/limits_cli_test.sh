#!/usr/bin/env bash
# The commands that draw a map, `--map … --output OUT` and `--log LOG --map
# OUT`, under the machine's limits: no thread can start (prlimit --nproc, run
# as nobody, whom the processes of root do not count against) and an address
# space near what the log and its picture need. Each run ends within seconds,
# with the picture or a Czech message and status 2; never a hang or a signal,
# never a file half written. Usage: limits_cli_test.sh PATH_TO_ZEMLAN
set -uo pipefail
zemlan=$1
source "$(dirname "$0")/cli_work.sh"
zemlan=$(for_others)
as_nobody=()
[[ $(id -u) == 0 ]] && as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
pictures=$work/pictures
mkdir "$pictures"
chmod 777 "$pictures"

# The most contacts the check reads, in one log.
python3 "$(dirname "$0")/../bench/make_contest_log.py" edi 150000 "$work/big.edi" >/dev/null
chmod 644 "$work/big.edi"

# limited LIMIT ARGUMENT...: the program as nobody under `prlimit LIMIT`;
# sets status, err and ms. The leak check of a sanitizer build needs a thread
# of its own at the end, which --nproc=1 forbids: it is left out here.
limited() {
  local limit=$1 start
  shift
  start=$(date +%s%N)
  err=$("${as_nobody[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" \
    XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 timeout 60 prlimit "$limit" "$zemlan" "$@" 2>&1 >/dev/null)
  status=$?
  ms=$((($(date +%s%N) - start) / 1000000))
}

# ended WHAT OUT [REASON]: the run wrote OUT whole (status 0 or 1), or, with
# status 2, told why in Czech (REASON where given) and left nothing; within 20 s.
ended() {
  local what=$1 out=$2 reason=${3:-}
  if [[ $status == [01] && -z $reason ]]; then
    file "$out" | grep -Eq "PNG image data, 1000 x|SVG|PDF document" || fail "$what: $(file "$out")"
  elif [[ $status == 2 && $err == "zemlan: "*"$reason"* ]]; then
    [[ $err =~ (QThread|Resource|error|[Mm]emory) ]] && fail "$what: English [$err]"
    [[ -z $(ls -A "$pictures") ]] || fail "$what: left $(ls -A "$pictures")"
  else
    fail "$what: status $status, [$err]"
  fi
  ((ms < 20000)) || fail "$what: ended after $ms ms"
  rm -f "$pictures"/* "$pictures"/.??*
}

echo "== no thread can start: told at once =="
for picture in map.png map.svg map.pdf; do
  limited --nproc=1 --map JO70GQ JN89PR --output "$pictures/$picture"
  ended "nproc=1 $picture" "$pictures/$picture" "systém nedovolí spustit další vlákno"
  limited --nproc=1 --log "$work/big.edi" --map "$pictures/$picture"
  ended "nproc=1 the log's $picture" "$pictures/$picture" "systém nedovolí spustit další vlákno"
done

echo "== an address space near the need: the picture or a Czech message =="
# The sanitizers' shadow memory needs far more address space.
if ! ldd "$zemlan" | grep 'libasan\|libtsan' >/dev/null; then
  drawn=0
  for ((mb = 120; mb <= 400; mb += 14)); do
    limited --as=$((mb * 1000000)) --log "$work/big.edi" --map "$pictures/log.png"
    [[ $status == [01] ]] && ((drawn++))
    ended "--as=${mb} MB, the log's PNG" "$pictures/log.png"
    limited --as=$((mb * 1000000)) --map JO70GQ JN89PR --output "$pictures/map.png"
    ended "--as=${mb} MB, the pair's PNG" "$pictures/map.png"
  done
  ((drawn > 0)) || fail "the log's map was never drawn up to 400 MB"
  for mb in 260 300 340; do
    limited --as=$((mb * 1000000)) --log "$work/big.edi" --map "$pictures/log.svg"
    ended "--as=${mb} MB, the log's SVG" "$pictures/log.svg"
  done
fi

exit "$failed"
