#!/usr/bin/env python3
"""Writes a contest for the evaluation's benchmark: make_contest.py LOGS CONTACTS FOLDER.
LOGS stations of one 144 MHz contest of 24 hours, each worked contact written
in both logs (about CONTACTS contact lines in all), with the faults real logs
have: about 1 % missing from the other log, 1 % a busted call, 1 % a wrong
serial, 1 % a clock that differs by more than the tolerance. The same on every
run."""
import os
import random
import sys

SUB = "ABCDEFGHIJKLMNOPQRSTUVWX"


def call(i):
    return "OK%d%s" % (i % 10, "".join(chr(65 + (i // 10 // 26 ** k) % 26) for k in range(3)))


def locator(rng):
    return (rng.choice("IJ") + rng.choice("NO") + str(rng.randrange(10)) + str(rng.randrange(10)) +
            rng.choice(SUB) + rng.choice(SUB))


def busted(rng, text):
    i = rng.randrange(3, len(text))
    return text[:i] + rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ".replace(text[i], "")) + text[i + 1:]


def main():
    stations, contacts, folder = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    rng = random.Random(40)
    calls = [call(i) for i in range(stations)]
    places = [locator(rng) for _ in range(stations)]
    logs = [[] for _ in range(stations)]
    # Each event is one contact, written by both stations; in time order, so
    # that each station's serials count up. A pair works once.
    pairs = set()
    while len(pairs) < contacts // 2:
        a, other = rng.randrange(stations), rng.randrange(stations - 1)
        b = other if other < a else other + 1
        pairs.add((min(a, b), max(a, b)))
    events = sorted((rng.randrange(24 * 60), a, b) for a, b in sorted(pairs))
    for minute, a, b in events:
        for me, you in ((a, b), (b, a)):
            fault = rng.random()
            if me == b and fault < 0.01:
                continue  # not in the other log: NIL
            logged = busted(rng, calls[you]) if 0.01 <= fault < 0.02 else calls[you]
            shift = 15 if 0.03 <= fault < 0.04 else 0
            logs[me].append([minute + shift, logged, places[you], you])
    sent = {}
    # The serial a station sent to another: its count at that contact.
    for me in range(stations):
        logs[me].sort()
        for n, entry in enumerate(logs[me], 1):
            sent[(me, entry[3], entry[0])] = n
    os.makedirs(folder, exist_ok=True)
    for me in range(stations):
        lines = ["[REG1TEST;1]", "TName=Zkušební závod", "TDate=20260606;20260607", "PCall=" + calls[me],
                 "PWWLo=" + places[me], "PSect=SINGLE", "PBand=145 MHz", "[QSORecords;%d]" % len(logs[me])]
        for n, (minute, logged, place, you) in enumerate(logs[me], 1):
            received = next((sent[(you, me, t)] for t in (minute, minute - 15, minute + 15) if (you, me, t) in sent), 1)
            if rng.random() < 0.01:
                received += 1
            day, hhmm = divmod(14 * 60 + minute, 24 * 60)
            lines.append("2606%02d;%02d%02d;%s;1;59;%03d;59;%03d;;%s;;;;;" %
                         (6 + day, hhmm // 60, hhmm % 60, logged, n, received, place))
        lines.append("[END; %s]" % calls[me])
        with open(os.path.join(folder, "%s.edi" % calls[me].lower()), "w", encoding="utf-8") as out:
            out.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
