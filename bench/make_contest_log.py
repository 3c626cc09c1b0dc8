#!/usr/bin/env python3
"""Writes a contest log of N contacts for the benchmark: make_contest_log.py edi|adi N FILE [SEED].
The calls, locators and claimed points are random but the same on every run of one SEED;
logs of different seeds are different logs of one station."""
import random
import sys


def locator(rng):
    letters = "ABCDEFGHIJKLMNOPQR"
    sub = "ABCDEFGHIJKLMNOPQRSTUVWX"
    return (rng.choice("IJK") + rng.choice("MNO") + str(rng.randrange(10)) + str(rng.randrange(10)) +
            rng.choice(sub) + rng.choice(sub)) if rng.random() < 0.9 else (
        rng.choice(letters) + rng.choice(letters) + "%d%d" % (rng.randrange(10), rng.randrange(10)) +
        rng.choice(sub) + rng.choice(sub))


def main():
    kind, count, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 28)
    lines = []
    if kind == "edi":
        lines += ["[REG1TEST;1]", "TName=Zkušební závod", "TDate=20260606;20260607", "PCall=OK1KHL",
                  "PWWLo=JO70GQ", "CQSOs=%d;1" % count, "CQSOP=0", "CToSc=0", "[QSORecords;%d]" % count]
        for i in range(count):
            lines.append("260606;%02d%02d;OK%dA%05d;1;59;%03d;59;%03d;;%s;%d;;N;;" %
                         (8 + i % 3, i % 60, i % 10, i, i % 1000, i % 997, locator(rng), rng.randrange(1, 1500)))
        lines.append("[END; OK1KHL]")
    else:
        lines.append("Benchmark <ADIF_VER:5>3.1.4 <EOH>")
        for i in range(count):
            call = "OK%dA%05d" % (i % 10, i)
            lines.append("<CALL:%d>%s <QSO_DATE:8>20260606 <TIME_ON:4>%02d%02d <BAND:2>2m <GRIDSQUARE:6>%s "
                         "<MY_GRIDSQUARE:6>JO70GQ <EOR>" % (len(call), call, 8 + i % 3, i % 60, locator(rng)))
    with open(path, "w", encoding="utf-8", newline="\r\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
