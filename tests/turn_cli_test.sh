#!/usr/bin/env bash
# `zemlan --turn` against Hamlib's real rotctld with its dummy rotator (about
# 6° a second), started and ended here on a free loopback port, and against
# servers that are absent, hang or die in the middle. Every failure must end
# within 5 s with a Czech message; the settings file is only read.
# Usage: turn_cli_test.sh PATH_TO_ZEMLAN
set -uo pipefail
zemlan=$1
source "$(dirname "$0")/cli_work.sh"

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits until something accepts on the port.
await_port() {
  local i
  for i in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "FAIL nothing listens on port $1"
  exit 1
}

start_rotctld() {
  rotctld -m 1 -T 127.0.0.1 -t "$1" &
  rotctld_pid=$!
  pids+=("$rotctld_pid")
  await_port "$1"
}

# The dummy's azimuth as rotctl reads it back.
azimuth() { rotctl -m 2 -r "127.0.0.1:$1" p | head -1; }

# Whether an azimuth points within 2° of a course, as a compass reads both.
within_two_degrees() {
  python3 -c 'import sys; d = (float(sys.argv[1]) - float(sys.argv[2])) % 360; sys.exit(0 if min(d, 360 - d) <= 2 else 1)' "$1" "$2"
}

# run [ENV=VALUE...] -- ARGUMENT...: sets status, err and took (milliseconds).
run() {
  local start environment=()
  while [[ $1 != -- ]]; do environment+=("$1"); shift; done
  shift
  start=$(date +%s%N)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 "${environment[@]}" \
    "$zemlan" "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  took=$((($(date +%s%N) - start) / 1000000))
  err=$(<"$work/err")
}

# Whether a text is empty where the pattern is, or else matches it as an
# extended regular expression over all its lines.
# expect STATUS STDERR_PATTERN MAX_MS ARGUMENT...
expect() {
  local want=$1 pattern=$2 bound=$3
  shift 3
  run -- "$@"
  if [[ $status != "$want" ]] || ! fits "$pattern" "$err" || ((took >= bound)); then
    echo "FAIL zemlan $*: status $status (want $want) in $took ms, stderr [$err]"
    failed=1
  fi
}

# expect_at PORT COURSE: the dummy points within 2° of the course.
expect_at() {
  local at
  at=$(azimuth "$1")
  if ! within_two_degrees "$at" "$2"; then
    echo "FAIL the dummy points to $at°, not $2°"
    failed=1
  fi
}

port=$(free_port)
start_rotctld "$port"

# A course in degrees, with a decimal comma; the answer is the exit status alone.
expect 0 '' 30000 --turn 12,5 --rotator "127.0.0.1:$port"
expect_at "$port" 12.5
[[ -s $work/out ]] && { echo "FAIL --turn printed on standard output"; failed=1; }
# The course of a pair (28° from JO70GQ to JO70JX), the locators read as the window reads them.
expect 0 '' 30000 --turn jo70gq JO70JX --rotator "localhost:$port" --wait 30
expect_at "$port" 28

# The rotator stored by the window, read and left as it is.
printf '[Main]\r\ntop=5\r\n[Rotator]\r\nRotator=127.0.0.1:%s\r\nSirka=40\r\n' "$port" >"$config/zemlan.ini"
before=$(sha256sum "$config/zemlan.ini")
expect 0 '' 30000 --turn 5
expect_at "$port" 5
[[ $(sha256sum "$config/zemlan.ini") == "$before" ]] || { echo "FAIL --turn changed zemlan.ini"; failed=1; }
[[ $(ls "$config") == zemlan.ini ]] || { echo "FAIL --turn left files: $(ls "$config")"; failed=1; }
rm "$config/zemlan.ini"

# Progress on a terminal: the antenna's azimuth as it turns.
script -qec "env -u DISPLAY XDG_CONFIG_HOME='$config' LC_ALL=C.UTF-8 '$zemlan' --turn 15 --rotator 127.0.0.1:$port" \
  "$work/typescript" >/dev/null
if ! grep -q 'anténa [0-9]*° → 15°' "$work/typescript"; then
  echo "FAIL no progress on a terminal: $(cat -v "$work/typescript")"
  failed=1
fi

# Not there in time: the dummy needs half a minute for 180°.
expect 1 '^zemlan: anténa nedošla na 195° do 1 s, stojí na [0-9]+°' 5000 --turn 195 --rotator "127.0.0.1:$port" --wait 1
rotctl -m 2 -r "127.0.0.1:$port" S >/dev/null

# Wrong input: exit status 2 and no rotator asked.
expect 2 '^zemlan: „JO7OPO“ není lokátor' 5000 --turn JO70GQ JO7OPO --rotator "127.0.0.1:$port"
expect 2 '^zemlan: mezi JO70GQ a jo70gq není žádný azimut' 5000 --turn JO70GQ jo70gq --rotator "127.0.0.1:$port"
for course in 400 360,5 abc 1e999 nan ''; do
  expect 2 "^zemlan: „$course“ není azimut" 5000 --turn "$course" --rotator "127.0.0.1:$port"
done
expect 2 '^zemlan: natočení se zadává jako' 5000 --turn --rotator "127.0.0.1:$port"
expect 2 '^zemlan: natočení se zadává jako' 5000 --turn 1 2 3 --rotator "127.0.0.1:$port"
for address in nonsense 'localhost:' ':4533' 'localhost:99999' '603@' '603@:9600' '603@/dev/ttyS0:0' 'x@/dev/ttyS0' \
  'localhost:4533:1' "127.0.0.1:$port:1" "2@localhost:$port:1"; do
  expect 2 "^zemlan: „$address“ neurčuje rotátor: zadej host:port" 5000 --turn 10 --rotator "$address"
  [[ $(wc -l <<<"$err") == 1 ]] || { echo "FAIL more than the one message for $address: [$err]"; failed=1; }
done
expect 2 '^zemlan: Hamlib nezná rotátor modelu 99999' 5000 --turn 10 --rotator 99999@/dev/null
expect 2 '^zemlan: --rotator a --wait platí jen s --turn' 5000 --rotator "127.0.0.1:$port"
expect 2 '^zemlan: „0“ není počet sekund' 5000 --turn 10 --rotator "127.0.0.1:$port" --wait 0
expect 2 '^zemlan: není nastaven rotátor: zadej --rotator' 5000 --turn 10
[[ -z $(ls "$config") ]] || { echo "FAIL the command line wrote $(ls "$config")"; failed=1; }

# A serial rotator that is not there, or that the user may not open.
expect 1 '^zemlan: Rotátor: zařízení /nonexistent/ttyUSB9 neexistuje, zkontroluj kabel' 5000 \
  --turn 10 --rotator 603@/nonexistent/ttyUSB9:9600
if [[ $(id -u) == 0 ]]; then
  touch "$work/ttyS9"
  chmod 600 "$work/ttyS9"
  chmod 755 "$work"
  start=$(date +%s%N)
  err=$(runuser -u nobody -- env XDG_CONFIG_HOME=/nonexistent LC_ALL=C.UTF-8 "$(for_others)" --turn 10 \
    --rotator "603@$work/ttyS9:9600" 2>&1 </dev/null)
  status=$?
  if [[ $status != 1 ]] || [[ $err != *"nemáš právo otevřít $work/ttyS9, přidej se do skupiny dialout"* ]]; then
    echo "FAIL a serial port of another user: status $status, [$err]"
    failed=1
  fi
fi

# Nobody listens, a listener that accepts and never answers, one that answers garbage.
absent=$(free_port)
expect 1 "^zemlan: Rotátor: na 127.0.0.1:$absent neběží rotctld, spusť ho" 5000 --turn 10 --rotator "127.0.0.1:$absent"
silent=$(free_port)
python3 -c '
import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(8); kept = []
while True: kept.append(s.accept())' "$silent" &
pids+=($!)
await_port "$silent"
expect 1 "^zemlan: Rotátor na 127.0.0.1:$silent neodpověděl do 3 s" 5000 --turn 10 --rotator "127.0.0.1:$silent"
# A line every 2 s: each read is within Hamlib's bound, the whole exchange is
# not, and the request is abandoned.
trickle=$(free_port)
python3 -c '
import socket, sys, threading, time
def serve(c):
    try:
        while True: time.sleep(2); c.sendall(b"0\n")
    except OSError: pass
s = socket.create_server(("127.0.0.1", int(sys.argv[1])))
while True: threading.Thread(target=serve, args=(s.accept()[0],), daemon=True).start()' "$trickle" &
pids+=($!)
await_port "$trickle"
expect 1 "^zemlan: Rotátor na 127.0.0.1:$trickle neodpověděl do 3 s" 5000 --turn 10 --rotator "127.0.0.1:$trickle"
garbled=$(free_port)
python3 -c '
import socket, sys
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(8)
while True:
    c, _ = s.accept(); c.recv(100); c.sendall(b"\xff\xfe garbage\n" * 50); c.close()' "$garbled" &
pids+=($!)
await_port "$garbled"
expect 1 "^zemlan: Rotátor" 5000 --turn 10 --rotator "127.0.0.1:$garbled"

# A rotctld of this test's own, answering as MODE says: "slow" takes 1.2 s
# for every answer, "refuse" refuses every course, "nan", "inf" and "digits"
# answer positions that are no azimuth, "hello", "12abc", "0x10", "1,5" and
# "empty" ones that are no number at all, "garbage" answers garbage to
# everything, "minaz" and "nanrange" give limits that are none. Once it took a
# course, "dropturn" drops the connection at the next request (once),
# "dieturn" ends there; "lateturn" takes the course after 3.6 s, "stuck"
# never turns. Else it turns at once to the course it is sent. It starts at
# AZIMUTH (20°) and writes each request to $work/fake-PORT.log.
# start_fake_rotctld PORT MODE [AZIMUTH]
start_fake_rotctld() {
  python3 -c '
import os, socket, sys, threading, time
port, mode = int(sys.argv[1]), sys.argv[2]
state = {"az": float(sys.argv[3]), "turned": False, "dropped": False}
log = open(sys.argv[4], "a")
def answer(line):
    if mode == "garbage": return "\xff\xfegarbage ### \x00\n\n"
    if line.startswith("\\dump_state"):
        low = {"minaz": "-1e20", "nanrange": "nan"}.get(mode, "-180.000000")
        return "1\n1\nmin_az=%s\nmax_az=450.000000\nmin_el=0.000000\nmax_el=90.000000\nsouth_zero=0\nrot_type=AzEl\ndone\n" % low
    if line.startswith("p"):
        wrong = {"nan": "nan", "inf": "inf", "digits": "9" * 100000, "hello": "hello\nworld", "12abc": "12abc",
                 "0x10": "0x10", "1,5": "1,5", "empty": ""}
        return "%s\n0.00\n" % wrong.get(mode, "%.2f" % state["az"])
    if line.startswith("P"):
        if mode == "refuse": return "RPRT -1\n"
        if mode == "lateturn": time.sleep(3.6)
        if mode != "stuck": state["az"] = float(line.split()[1])
        state["turned"] = True
    return "RPRT 0\n"
def exchange(c):
    for raw in c.makefile("rb"):
        line = raw.decode(errors="replace").strip()
        log.write(line + "\n"); log.flush()
        if state["turned"] and mode == "dieturn": os._exit(0)
        if state["turned"] and mode == "dropturn" and not state["dropped"]:
            state["dropped"] = True
            return
        if mode == "slow": time.sleep(1.2)
        c.sendall(answer(line).encode("latin-1"))
def serve(c):
    with c:
        try: exchange(c)
        except OSError: pass
s = socket.create_server(("127.0.0.1", port))
while True: threading.Thread(target=serve, args=(s.accept()[0],), daemon=True).start()' "$1" "$2" "${3:-20}" \
    "$work/fake-$1.log" &
  pids+=($!)
  await_port "$1"
}

# Each request has its 3 s: three of 1.2 s make a turn that succeeds.
slow=$(free_port)
start_fake_rotctld "$slow" slow
expect 0 '' 30000 --turn 100 --rotator "127.0.0.1:$slow"
# Limits that are no numbers a rotator has are told at once, without a loop.
for mode in minaz nanrange; do
  fake=$(free_port)
  start_fake_rotctld "$fake" "$mode"
  expect 1 "^zemlan: Rotátor na 127.0.0.1:$fake má chybné meze (-1e\+20|nan) až 450," 5000 \
    --turn 100 --rotator "127.0.0.1:$fake"
done
huge=$(free_port)
rotctld -m 1 -T 127.0.0.1 -t "$huge" -C max_az=1e17 &
pids+=($!)
await_port "$huge"
expect 1 "^zemlan: Rotátor na 127.0.0.1:$huge má chybné meze -180 až 1e\+17," 5000 \
  --turn 100 --rotator "127.0.0.1:$huge"
# Positions that are no azimuth are a wrong answer, never a heading; answers
# that are no number at all are garbled.
for mode in nan inf digits; do
  fake=$(free_port)
  start_fake_rotctld "$fake" "$mode"
  expect 1 "^zemlan: Rotátor na 127.0.0.1:$fake ohlásil polohu [^ ]+ mimo své meze od -180° do 450°" \
    5000 --turn 100 --rotator "127.0.0.1:$fake"
done
for mode in hello 12abc 0x10 1,5 empty garbage; do
  fake=$(free_port)
  start_fake_rotctld "$fake" "$mode" 0
  expect 1 "^zemlan: Rotátor na 127.0.0.1:$fake odpověděl nesrozumitelně" 5000 --turn 0 --rotator "127.0.0.1:$fake"
done

# The rotator took the course and was then out of touch for a while: the
# turn is followed on and arrives.
fake=$(free_port)
start_fake_rotctld "$fake" dropturn
expect 0 '' 5000 --turn 100 --rotator "127.0.0.1:$fake"
fake=$(free_port)
start_fake_rotctld "$fake" lateturn
expect 0 '' 8000 --turn 100 --rotator "127.0.0.1:$fake"
fake=$(free_port)
start_fake_rotctld "$fake" dieturn
"$zemlan" --turn 100 --rotator "127.0.0.1:$fake" 2>"$work/back" &
turning=$!
wait "${pids[-1]}"
sleep 2
start_fake_rotctld "$fake" normal 100
wait "$turning"
status=$?
[[ $status == 0 && ! -s $work/back ]] || { echo "FAIL after rotctld came back: status $status, [$(<"$work/back")]"; failed=1; }
# Out of touch for good: told in words, with what the rotator had been sent.
fake=$(free_port)
start_fake_rotctld "$fake" dieturn
expect 1 "^zemlan: Rotátor: na 127.0.0.1:$fake neběží rotctld, spusť ho a zkontroluj adresu a port. Rotátor azimut 100° \
dostal, ale pak 4 s neodpovídal; anténa se k němu možná dál natáčí." 8000 --turn 100 --rotator "127.0.0.1:$fake"

# Ctrl+C or SIGTERM while the antenna turns: it is stopped, and the status says so.
for signal in INT TERM; do
  fake=$(free_port)
  start_fake_rotctld "$fake" stuck
  # A program started in the background of a script ignores SIGINT unless told otherwise.
  python3 -c 'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
    "$zemlan" --turn 100 --rotator "127.0.0.1:$fake" 2>"$work/stopped" &
  turning=$!
  for i in $(seq 50); do grep -q '^P' "$work/fake-$fake.log" 2>/dev/null && break; sleep 0.1; done
  kill -s "$signal" "$turning"
  wait "$turning"
  status=$?
  if [[ $status != 3 || $(<"$work/stopped") != 'zemlan: přerušeno, anténa zastavena.' ]] ||
    ! grep -q '^S' "$work/fake-$fake.log"; then
    echo "FAIL SIG$signal while turning: status $status, [$(<"$work/stopped")], sent $(tr '\n' ' ' <"$work/fake-$fake.log")"
    failed=1
  fi
done
# A refused course within the limits is not blamed on them.
fake=$(free_port)
start_fake_rotctld "$fake" refuse
expect 1 "^zemlan: Rotátor na 127.0.0.1:$fake odmítl natočení na 100°, ač leží v mezích od -180° do 450°" 5000 \
  --turn 100 --rotator "127.0.0.1:$fake"

# Devices that are no serial port are refused before Hamlib opens them; a
# terminal at a speed it does not take is told so. udev's names hold colons.
mkfifo "$work/fifo"
mkdir "$work/folder"
echo x >"$work/file"
for device in "$work/fifo" "$work/file" "$work/folder" /dev/null /dev/zero; do
  expect 1 "^zemlan: Rotátor: $device není sériový port, zadej v okně Rotátor port" 5000 --turn 10 --rotator "603@$device"
done
expect 1 '^zemlan: Rotátor: zařízení /dev/ttyS0:fast neexistuje' 5000 --turn 10 --rotator 603@/dev/ttyS0:fast
python3 -c 'import os, pty, sys, time
_, follower = pty.openpty()
print(os.ttyname(follower), flush=True)
time.sleep(120)' >"$work/pty" &
pids+=($!)
for i in $(seq 50); do [[ -s $work/pty ]] && break; sleep 0.1; done
terminal=$(<"$work/pty")
for speed in 3 50 110 460800 921600; do
  expect 1 "^zemlan: Rotátor: port $terminal nebere rychlost $speed, vyber v okně Rotátor jinou rychlost" 5000 \
    --turn 10 --rotator "603@$terminal:$speed"
done
stable="$work/pci-0000:00:14.0-usb-0:1:1.0-port0"
ln -s "$terminal" "$stable"
for address in "603@$stable" "603@$stable:9600"; do
  expect 1 "^zemlan: Rotátor na $stable neodpověděl do 3 s" 5000 --turn 10 --rotator "$address"
done

# rotctld ends while the antenna turns: told once it has been out of touch
# for 4 s, within 6 s of its end (readings come every half second).
"$zemlan" --turn 200 --rotator "127.0.0.1:$port" 2>"$work/dying" &
turning=$!
sleep 1
kill "$rotctld_pid"
start=$(date +%s%N)
wait "$turning"
status=$?
took=$((($(date +%s%N) - start) / 1000000))
if [[ $status != 1 ]] || ! grep -Eq '^zemlan: Rotátor: (spojení s 127.0.0.1:[0-9]+ se přerušilo|na 127.0.0.1:[0-9]+ neběží)' \
  "$work/dying" || ((took >= 6000)); then
  echo "FAIL rotctld ended while turning: status $status in $took ms, [$(cat "$work/dying")]"
  failed=1
fi

# It comes back: the next command works.
start_rotctld "$port"
expect 0 '' 30000 --turn 3 --rotator "127.0.0.1:$port"
expect_at "$port" 3

exit "$failed"
