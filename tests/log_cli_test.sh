#!/usr/bin/env bash
# zemlan --log in a terminal: the exit status, the CSV, the copy with
# distances, and hostile files (a folder, a FIFO, a device, random bytes, a
# huge line, a full and a read-only disk). Usage: log_cli_test.sh PATH_TO_ZEMLAN FIXTURES
set -uo pipefail
zemlan=$1
fixtures=$2
source "$(dirname "$0")/cli_work.sh"

edi=$fixtures/header-case.edi
adif=$fixtures/messy.adi

echo "== exit status: 0 agrees, 1 differs or marked, 2 cannot check =="
check 0 "--log <DENÍK>.*111,2 km na[[:space:]]+stupeň.*6367,6 km.*--rules <iaru\|pa>.*--own.*--csv.*--write-distance" "" --help
check 0 "Deník EDI „Test“, vlastní lokátor JO70GQ, kódování ASCII.*OK2KZR +JN89PR +222,8 +223 +223 +v pořádku" "" \
  --log "$edi"
check 0 - - --log "$edi" --rules iaru --own JO70GQ --csv
check 1 "body se liší" "" --log "$edi" --own JO70GR
check 1 "násobič +2 +–.*výsledek +10 +228 +\\+218" "" --log "$edi" --rules pa  # 3 and 2 points, two big squares
check 1 "Šumavský přebor.*kódování Windows-1250" "" --log "$fixtures/windows-1250.edi" --own JO70GQ --rules pa
check 0 "Šumavský přebor.*kódování ISO-8859-2" "" --log "$fixtures/iso-8859-2.edi"
check 1 - "řádek 5 a dále: 2 prázdné řádky přeskočeny.*text za \[END\]" --log "$fixtures/missing-fields.edi"
check 2 "" "^zemlan: „$work/none.edi“ neexistuje\.$" --log "$work/none.edi"
check 2 "" "^zemlan: „$work“ je složka, ne deník\.$" --log "$work"
check 2 "" "není obyčejný soubor" --log /dev/null
check 2 "" "není obyčejný soubor" --log /dev/zero
mkfifo "$work/fifo"
check 2 "" "není obyčejný soubor" --log "$work/fifo"  # answered without waiting for a writer
printf 'Loc1=JO70GQ\n' >"$work/text.ini"
check 2 "" "není deník EDI ani ADIF" --log "$work/text.ini"
check 2 "" "^zemlan: pravidla „cq“ neznám" --log "$edi" --rules cq
check 2 "" "^zemlan: vlastní lokátor „JO70“ pro tato pravidla neplatí" --log "$edi" --own jo70
check 1 "1;2026-06-06;09:00;OK2KZR;JN89PR;;3;223;differs" - --log "$edi" --own jo70 --rules pa --csv
check 2 "" "^zemlan: --rules, --own, --csv a --write-distance platí jen s --log.*Použití:" --csv
# After --log every argument is a log: locators are no files.
check 2 - "^zemlan: „JO70GQ“ neexistuje\.$" --log "$edi" JO70GQ
check 2 "" "^zemlan: --rules, --own, --csv a --write-distance platí jen s --log" --own JO70GQ JO70GQ JN89PR
check 2 "" "^zemlan: --write-distance doplňuje vzdálenosti jen do deníku ADIF" --log "$edi" --write-distance "$work/x"
printf '<CALL:6>OK2KZR <QSO_DATE:8>20260606 <TIME_ON:4>1403 <GRIDSQUARE:6>JN89PR <EOR>\n' >"$work/no-own.adi"
check 2 "" "^zemlan: „$work/no-own.adi“ neuvádí vlastní lokátor; zadejte ho volbou --own" --log "$work/no-own.adi"
check 0 "OK2KZR +JN89PR +222,8 +223 +v pořádku" "" --log "$work/no-own.adi" --own JO70GQ

echo "== --csv: one line per contact on stdout, the rest on stderr =="
run --log "$fixtures/missing-fields.edi" --csv
expected="qso;date;time;call;locator;km;points;claimed;mark
1;2026-06-06;14:03;OK2KZR;JN89PR;222.8;223;;ok
2;2026-06-06;14:05;OK1ABC;;;0;;bad-locator
3;2026-06-06;14:06;OK1DEF;JO70GR;4.6;5;5;ok"
[[ $status == 1 && $out == "$expected" ]] || fail "csv: status $status, [$out]"
fits "spojení +2 .*výsledek +228" "$err" || fail "csv totals on stderr: [$err]"

echo "== --write-distance: a copy, whole or not at all, never over the log =="
cp "$adif" "$work/log.adi"
before=$(sha256sum <"$work/log.adi")
# messy.adi ends with a record cut off: the copy is written, the log is not confirmed.
check 1 - "zapsáno 2 vzdáleností" --log "$work/log.adi" --csv --write-distance "$work/out.adi"
[[ $(grep -o '<DISTANCE:[0-9]*>[0-9]*' "$work/out.adi" | tr '\n' ' ') == "<DISTANCE:3>223 <DISTANCE:1>5 <DISTANCE:3>222 " ]] ||
  fail "the copy's distances: $(grep -o '<DISTANCE[^ ]*' "$work/out.adi")"
[[ $(sed 's/<DISTANCE:3>223 \|<DISTANCE:1>5 //' "$work/out.adi" | sha256sum) == "$before" ]] ||
  fail "the copy changed other bytes"
ln -s "$work/log.adi" "$work/link.adi"
ln "$work/log.adi" "$work/hard.adi"
for same in "$work/log.adi" "$work/link.adi" "$work/hard.adi" "$work/../$(basename "$work")/log.adi"; do
  check 2 "" "^zemlan: „[^“]*“ je sám kontrolovaný deník" --log "$work/log.adi" --write-distance "$same"
done
[[ $(sha256sum <"$work/log.adi") == "$before" ]] || fail "the log was overwritten"
mkdir "$work/folder"
check 2 - "se nepodařilo zapsat.*nic nebylo zapsáno" --log "$work/log.adi" --write-distance "$work/folder"
check 2 - "se nepodařilo zapsat" --log "$work/log.adi" --write-distance "$work/log.adi/out.adi"
# As root permissions stop nothing: a read-only and a full tmpfs do.
for kind in ro full; do
  mount=$work/$kind
  mkdir "$mount"
  options=size=16k
  [[ $kind == ro ]] && options=size=16k,ro
  if ! mount -t tmpfs -o "$options" tmpfs "$mount" 2>/dev/null; then
    echo "note: no tmpfs for the $kind case (not root)"
    continue
  fi
  mounts+=("$mount")
  if [[ $kind == full ]]; then
    printf 'old' >"$mount/out.adi"
    head -c 12000 /dev/zero >"$mount/filler" 2>/dev/null
    # A log larger than what is left: its copy cannot fit.
    { cat "$adif"; for ((i = 0; i < 200; i++)); do
      printf '<CALL:6>OK2KZR <QSO_DATE:8>20260606 <TIME_ON:4>1403 <GRIDSQUARE:6>JN89PR <EOR>\n'
    done; } >"$work/big.adi"
    check 2 - "se nepodařilo zapsat" --log "$work/big.adi" --write-distance "$mount/out.adi"
    [[ $(cat "$mount/out.adi") == old ]] || fail "a full disk changed the old copy"
    [[ $(ls "$mount") == $'filler\nout.adi' ]] || fail "a full disk left files: $(ls "$mount")"
  else
    check 2 - "se nepodařilo zapsat" --log "$work/log.adi" --write-distance "$mount/out.adi"
  fi
done

echo "== loggers' preambles and every field by the log's encoding =="
for name in preamble-logger-section preamble-copyright preamble-banner; do
  check 0 "Deník EDI „Šumavský přebor“, stanice OK1KHL" "^Přeskočeno a upozornění:
řádek 1: úvod před \[REG1TEST;1\] přeskočen \(do řádku [0-9]+\)$" --log "$fixtures/$name.edi"
done
for encoding in utf-8:UTF-8 windows-1250:Windows-1250 iso-8859-2:ISO-8859-2 utf-16le:UTF-16 utf-16be:UTF-16; do
  check 0 "^Deník EDI „Žluťoučký kůň“, stanice OK1Šž, vlastní lokátor JO70GQ, kódování ${encoding#*:}
.*OK2KZR" "" --log "$fixtures/fields.${encoding%%:*}.edi"
done
{ printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$adif"; } >"$work/utf-16.adi"
check 1 "Deník ADIF, vlastní lokátor JO70GQ, kódování UTF-16.*OK2KZR" "záznam bez <EOR>" --log "$work/utf-16.adi" --own JO70GQ
check 2 "" "^zemlan: --write-distance doplňuje vzdálenosti jen do deníku ADIF v jednobajtovém kódování" \
  --log "$work/utf-16.adi" --write-distance "$work/x"
{ head -c 9000 /dev/zero | tr '\0' '\n'; cat "$edi"; } >"$work/late-header.edi"
check 2 "" "není deník EDI ani ADIF: v prvních 8 KiB nemá řádek začínající \[REG1TEST;1\]" --log "$work/late-header.edi"

echo "== a damaged log is never confirmed =="
{ printf '[REG1TEST;1]\nTName=Test\nPWWLo=JO70GQ\nCQSOs=40;1\n[QSORecords;40]\n'
  for ((i = 10; i < 50; i++)); do printf '260606;09%02d;OK1A%02d;1;59;0%02d;59;001;;JN89PR;223;;N;;\n' "$i" "$i" "$i"; done
  printf '[END; OK1KHL]\n'; } >"$work/whole.edi"
check 0 - "" --log "$work/whole.edi"
head -c 200 "$work/whole.edi" >"$work/cut200.edi"
check 1 - "řádek 5: sekce slibuje 40 spojení, má 3 řádky.*nelze ho potvrdit" --log "$work/cut200.edi"
head -c 45 "$work/whole.edi" >"$work/cut45.edi"
check 1 "spojení +0 +40 +\+40" "deník nemá sekci \[QSORecords;…\]: je neúplný.*nelze ho potvrdit" --log "$work/cut45.edi"
head -n 14 "$work/whole.edi" | sed 's/QSORecords;40/QSORecords;10/' >"$work/ten.edi"
check 1 - "řádek 5: sekce slibuje 10 spojení, má 9 řádků" --log "$work/ten.edi"
for claim in abc 1e3 12345678901234567890; do
  sed "s/^CQSOs=.*/CToSc=$claim/" "$work/whole.edi" >"$work/claim.edi"
  check 1 "výsledek +8920 +nečitelné" "řádek 4: CToSc=$claim: součet není celé číslo" --log "$work/claim.edi"
done
# Control characters of the station's and a contact's call, and of a file's
# name, never reach the terminal: an escape would recolour or clear it.
sed 's/^TName=Test/&\nPCall=OK1\x1b[31mKHL/; s/;OK1A10;/;OK2\x1b[2J\x1b]0X\x07\xc2\x9bKZR;/' "$work/whole.edi" >"$work/esc.edi"
cp "$work/esc.edi" "$work/esc"$'\x1b'"[1m.edi"
for log in "$work/esc.edi" "$work/esc"$'\x1b'"[1m.edi" "$work/none"$'\x1b'"[1m.edi"; do
  run --log "$log"
  if [[ "$out$err" == *$'\x1b'* || "$out$err" == *$'\x07'* || "$out$err" == *$'\xc2\x9b'* ]]; then
    fail "zemlan --log $log prints control characters: $(printf '%s%s' "$out" "$err" | cat -v | head -c 300)"
  fi
done
check 0 "stanice OK1�\[31MKHL.*OK2.\[2J.\]0X..KZR" - --log "$work/esc.edi"
check 2 "" "„$work/none�\[1m.edi“ neexistuje" --log "$work/none"$'\x1b'"[1m.edi"
# A length beyond the file, whatever its digits say (past 32 and 64 bits
# too), in the last record or in one before others.
for length in 99999 1000000000 2147483648 4294967302 100000000000000000000 000000000000000000000000099999; do
  { cat "$adif"; printf '<CALL:%s>OK1ABC <QSO_DATE:8>20260606 <TIME_ON:4>1405 <EOR>\n' "$length"; } >"$work/lying.adi"
  check 1 - "pole přesahuje konec souboru: deník je useknutý" --log "$work/lying.adi"
  { cat "$adif"; printf '<CALL:%s>x' "$length"; } >"$work/lying.adi"
  check 1 - "pole přesahuje konec souboru: deník je useknutý" --log "$work/lying.adi"
  sed "0,/<eor>/s/<eor>/<eor><CALL:$length>OK1ABC <EOR>/" "$adif" >"$work/lying.adi"
  check 1 - "pole přesahuje konec souboru: deník je useknutý" --log "$work/lying.adi"
done
# Cut inside the last record's line at a field's boundary, where the counts
# still agree, or in a tag after the last <EOR>.
for cut in ';;JN89PR' ';;JN89PR;223'; do
  head -n 44 "$work/whole.edi" | sed "s/QSORecords;40/QSORecords;39/; s/CQSOs=40/CQSOs=39/; \$s/;;JN89PR.*/$cut/" |
    head -c -1 >"$work/cut-line.edi"
  check 1 - "^Přeskočeno a upozornění:.řádek 44: poslední záznam nemá konec řádku a nenásleduje ho \[END;…\]: deník je useknutý.*nelze ho potvrdit" \
    --log "$work/cut-line.edi"
done
qso='<CALL:6>OK2KZR <QSO_DATE:8>20260606 <TIME_ON:4>1403 <MY_GRIDSQUARE:6>JO70GQ <GRIDSQUARE:6>JN89PR <EOR>'
printf '<EOH>\n%s\n' "$qso" >"$work/one.adi"
check 0 - "" --log "$work/one.adi"
for tail in '\n<CA' '<'; do
  { cat "$work/one.adi"; printf "$tail"; } >"$work/cut-tag.adi"
  check 1 - "značka useknutá na konci souboru: deník je useknutý.*nelze ho potvrdit" --log "$work/cut-tag.adi"
done
# Records without TIME_ON say so, not that the log lacks its own locator.
sed 's/<TIME_ON:4>1403 //' "$work/one.adi" >"$work/no-time.adi"
check 1 "nečitelný řádek 2: chybí čas \(TIME_ON\)" "" --log "$work/no-time.adi"
sed 's/<GRIDSQUARE:6>JN89PR //' "$work/one.adi" >"$work/no-locator.adi"
check 1 "nečitelný řádek 2: chybí lokátor \(GRIDSQUARE\)" "" --log "$work/no-locator.adi"

echo "== standard output closed early or full: the copy is written, the failure told =="
record='<CALL:6>OK2KZR <QSO_DATE:8>20260606 <TIME_ON:4>1403 <MY_GRIDSQUARE:6>JO70GQ <GRIDSQUARE:6>JN89PR <EOR>'
{ printf '<EOH>\n'; yes "$record" | head -n 5000; } >"$work/long.adi"
run --log "$work/long.adi" --write-distance "$work/whole-copy.adi"
env -u DISPLAY XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 timeout 20 "$zemlan" --log "$work/long.adi" \
  --write-distance "$work/piped-copy.adi" 2>"$work/stderr" | head -2 >/dev/null
status=${PIPESTATUS[0]}
err=$(<"$work/stderr")
[[ $status == 2 ]] || fail "| head -2: status $status"
fits "zapsáno 5 000 vzdáleností|zapsáno 5000 vzdáleností" "$err" || fail "| head -2: no copy told [$err]"
fits "^.*zemlan: zprávu o kontrole se nepodařilo vypsat na standardní výstup \(čtenář výstupu skončil dřív" "$err" ||
  fail "| head -2: the lost report not told [$err]"
cmp -s "$work/whole-copy.adi" "$work/piped-copy.adi" || fail "| head -2: the copy differs from a whole run's"
for csv in "" --csv; do
  env -u DISPLAY XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 timeout 20 "$zemlan" --log "$edi" $csv >/dev/full \
    2>"$work/stderr"
  status=$?
  [[ $status == 2 && $(<"$work/stderr") == *"se nepodařilo vypsat na standardní výstup (na disku není místo)"* ]] ||
    fail "> /dev/full $csv: status $status [$(<"$work/stderr")]"
done

echo "== the logs on the map: several logs, the check's status, the picture whole or not at all =="
logs=$fixtures/../map/logs
both=("$logs/jo70gq-2m.edi" "$logs/jo70gq-70cm.adi")
check 1 "Deník EDI „Polní den mládeže“.*body se liší.*Deník ADIF, stanice OK1KHL" "" --log "${both[@]}" \
  --map "$work/log.png"
file "$work/log.png" | grep -Eq "PNG image data, 1000 x 1[0-9]{3}," || fail "the log's map: $(file "$work/log.png")"
check 1 - "" --log "${both[@]}" --map="$work/log.svg" --radius 2000
[[ $(grep -c "<title>" "$work/log.svg") == 13 ]] || fail "the SVG: not a title per marker and one for the map"
grep -q "<title>I4ZSQ  JN54PD  767,2 km  16:03  v pořádku</title>" "$work/log.svg" ||
  fail "the SVG: no title of the ODX"
# A log named twice is drawn once and told; a log from another place is told.
check 1 - "^zemlan: „$logs/jo70gq-2m.edi“ je týž deník jako „$logs/jo70gq-2m.edi“\.$" \
  --log "${both[@]}" "$logs/jo70gq-2m.edi" "$logs/io91wm-2m.edi" --map="$work/twice.svg" --radius 2000
[[ $(grep -c "<title>" "$work/twice.svg") == 16 ]] || fail "the SVG of a log named twice: $(grep -c "<title>" "$work/twice.svg") titles"
grep -q "„$logs/jo70gq-2m.edi“ je týž deník jako „$logs/jo70gq-2m.edi“, započten jednou." "$work/twice.svg" ||
  fail "the SVG does not tell the log named twice"
grep -q "Deníky jsou z různých míst: JO70GQ, IO91WM" "$work/twice.svg" || fail "the SVG does not tell the places"
# Given twice by two paths, or twice by one, also without a map: told as given.
cp "$logs/jo70gq-2m.edi" "$work/a.edi"
pushd "$work" >/dev/null || exit 1
check 1 - "^zemlan: „\./a\.edi“ je týž deník jako „a\.edi“\.$" --log a.edi ./a.edi
check 1 - "^zemlan: „a\.edi“ je týž deník jako „a\.edi“\.$" --log a.edi --log a.edi
check 1 - "^zemlan: „\./a\.edi“ je týž deník jako „a\.edi“\.$" --log a.edi ./a.edi --map "$work/a.svg"
popd >/dev/null || exit 1
grep -q "„\./a\.edi“ je týž deník jako „a\.edi“, započten jednou." "$work/a.svg" || fail "the SVG of ./a.edi and a.edi"
check 0 - "" --log "$logs/jo70gq-70cm.adi" --map --output "$work/log.pdf"
head -c 5 "$work/log.pdf" | grep "%PDF-" >/dev/null || fail "the log's map as PDF"
# A log that cannot be read is told, and the others are drawn all the same.
rm -f "$work/log.png"
check 2 - "^zemlan: „$work/none.edi“ neexistuje\.$" --log "$logs/jo70gq-2m.edi" "$work/none.edi" --map "$work/log.png"
[[ -s $work/log.png ]] || fail "the readable log was not drawn"
check 2 "" "^zemlan: „$work/none.edi“ neexistuje\.$" --log "$work/none.edi" --map "$work/none.png"
[[ -e $work/none.png ]] && fail "a map of no log was written"
printf '[REG1TEST;1]\nPWWLo=JO70GQ\n[QSORecords;0]\n[END;]\n' >"$work/empty.edi"
check 0 - "^zemlan: na mapě není žádné spojení" --log "$work/empty.edi" --map "$work/empty.png"
file "$work/empty.png" | grep "PNG image data" >/dev/null || fail "the map of an empty log: $(file "$work/empty.png")"
check 2 "" "mapa deníku se zadává jako" --log "$edi" --map
check 2 "" "příponu .png, .svg nebo .pdf" --log "$edi" --map "$work/log.txt"  # before any report
check 2 "" "poloměr „blízko“ není číslo" --log "$edi" --map "$work/log.png" --radius blízko
check 2 "" "nejvýše 8 deníků" --log "$edi" "$edi" "$edi" "$edi" "$edi" "$edi" "$edi" "$edi" "$edi" --map "$work/log.png"
check 2 "" "platí jen pro jeden deník" --log "${both[@]}" --csv
# Options that cannot mean one thing: refused before any report, nothing written.
check 2 "" "^zemlan: mapu deníků zapíšu jen do jednoho souboru.*Použití:" \
  --log "$edi" --map "$work/c1.png" --output "$work/c2.png"
check 2 "" "^zemlan: mapu deníků zapíšu jen do jednoho souboru" --log "$edi" --map "$work/c1.png" --map="$work/c2.png"
check 2 "" "^zemlan: --log a --turn jsou různé příkazy; zadejte jen jeden\." --log "$edi" --map "$work/c1.png" --turn 100
check 2 "" "^zemlan: --log a --turn jsou různé příkazy" --log "$edi" --turn 100
# Options of the turn alone are named as its, not as a --turn never given.
check 2 "" "^zemlan: --log a --wait \(patří k --turn\) jsou různé příkazy" --log "$edi" --map "$work/x.png" --wait 5
check 2 "" "^zemlan: --log a --rotator, --wait \(patří k --turn\) jsou různé příkazy" --log "$edi" --rotator 1 --wait 5
check 2 "" "^zemlan: --log a --speak jsou různé příkazy" --log "$edi" --speak
check 2 "" "^zemlan: volba „--radius“ je zadána víckrát" --log "$edi" --map "$work/c1.png" --radius 100 --radius 200
check 2 "" "^zemlan: volba „--rules“ je zadána víckrát" --log "$edi" --rules pa --rules iaru
check 2 "" "^zemlan: volba „--tolerance“ je zadána víckrát" --cross "$edi" --tolerance 5 --tolerance 10
[[ -e $work/c1.png || -e $work/c2.png ]] && fail "a refused command line wrote a map: $(ls "$work"/c?.png)"
cp "$edi" "$work/log-as.png"
check 2 "" "je sám kontrolovaný deník" --log "$work/log-as.png" --map "$work/log-as.png"
cmp -s "$edi" "$work/log-as.png" || fail "the log was replaced by its map"
# A reader that stops early: the map is written whole all the same.
rm -f "$work/log.png"
env -u DISPLAY LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$config" "$zemlan" --log "${both[@]}" --map "$work/log.png" 2>/dev/null |
  head -1 >/dev/null
file "$work/log.png" | grep "PNG image data" >/dev/null || fail "the map after a closed pipe: $(file "$work/log.png")"

echo "== big inputs: memory follows the records, no signal =="
{ printf '[REG1TEST;1]\nPWWLo=JO70GQ\n[QSORecords;1]\n'; head -c 8388608 /dev/zero | tr '\0' '\n'; } >"$work/blank.edi"
{ head -c 62914560 /dev/zero | tr '\0' '\n'; cat "$edi"; } >"$work/line-ends.edi"
{ printf '<EOH>\n'; yes "$record" | head -n 320000; } >"$work/big.adi"  # 30 MB
# An address space of 400 MB holds the program and any log it accepts; under
# 150 MB the 30 MB log does not fit and is told so. The sanitizers' shadow
# memory needs far more address space: then only the status is checked.
if ldd "$zemlan" | grep 'libasan\|libtsan' > /dev/null; then limit=(); small=(); else
  limit=(prlimit --as=$((400 << 20))); small=(prlimit --as=$((150 << 20))); fi
big() {
  local want=$1 stderr=$2
  shift 2
  env -u DISPLAY XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 timeout 60 "$@" >/dev/null 2>"$work/stderr"
  status=$?
  [[ $status == "$want" ]] && fits "$stderr" "$(<"$work/stderr")" ||
    fail "$*: status $status [$(tail -3 "$work/stderr")]"
}
big 1 "řádek 4 a dále: 8 388 608 prázdných řádků přeskočeno" "${limit[@]}" "$zemlan" --log "$work/blank.edi"
big 2 "není deník EDI ani ADIF" "${limit[@]}" "$zemlan" --log "$work/line-ends.edi"
big 1 "víc než 150 000 spojení: zbytek deníku nečten" "${limit[@]}" "$zemlan" --log "$work/big.adi" \
  --write-distance "$work/big-copy.adi"
if ((${#small[@]})); then
  big 2 "^zemlan: na kontrolu deníku nestačí paměť; nic nebylo zapsáno\.$" "${small[@]}" "$zemlan" --log "$work/big.adi"
fi

echo "== hostile content =="
head -c 200000 /dev/urandom >"$work/random"
run --log "$work/random"
[[ $status == 2 ]] || fail "random bytes: status $status [$err]"
{ printf '[REG1TEST;1]\nPWWLo=JO70GQ\n[QSORecords;1]\n'; head -c 30000000 /dev/zero | tr '\0' 'x'; printf '\n'; } \
  >"$work/huge-line.edi"
check 1 "nečitelný řádek 4: chybí datum" - --log "$work/huge-line.edi"
{ printf '<EOH>'; head -c 30000000 /dev/zero | tr '\0' '<'; } >"$work/brackets.adi"
check 1 "^qso;date;time;call;locator;km;points;claimed;mark$" "značka useknutá na konci souboru" \
  --log "$work/brackets.adi" --own JO70GQ --csv
truncate -s 65M "$work/sparse.edi"
check 2 "" "je příliš velký" --log "$work/sparse.edi"

echo "== the single check: an incomplete exchange, and points of the other rule =="
printf '[REG1TEST;1]\nTDate=20260606;20260606\nPWWLo=JO70GQ\n[QSORecords;2]\n%s\n%s\n' \
  '260606;0900;OK2KZR;1;59;001;59;005;;JN89PR;3' '260606;0905;OK1ABC;1;59;002;;006;;JO70GR;2' >"$work/pa.edi"
check 1 "JN89PR.*body se liší.*OK1ABC.*neúplná výměna.*body v deníku odpovídají pravidlům pa; zkus --rules pa" "" \
  --log "$work/pa.edi"
run --log "$work/pa.edi" --rules iaru
[[ $status == 1 && $out != *"zkus --rules"* ]] || fail "a rule chosen is not questioned: $status [$out]"
check 1 - "zkus --rules pa" --log "$work/pa.edi" --csv

echo "== --cross: the contest's evaluation =="
cross=$fixtures/cross
alone=("$cross"/[ac-g].edi "$cross/b.edi")
check 0 "pořadí +značka.*1\. +OK1AAA +JO70GQ +12 +4 +1 +2 +0 +0 +2 +1 +2.*OK1EEE.*hodiny deníku OK1EEE jdou asi o 60 min napřed.*Deníky \(7\)" "" \
  --cross "${alone[@]}"
# The folder holds a second log of OK1BBB: told and left out, the first by name counts.
check 1 "b2\.edi: vynechán – druhý deník stanice OK1BBB v pásmu a dni; platí .*/b\.edi" "" --cross "$cross"
check 0 "^station;band;qso;date;time;call;locator;verdict;points;other
OK1AAA;144;1;2026-06-06;14:00;OK1BBB;JO70FD;ok;61;OK1BBB:1
OK1AAA;144;2;2026-06-06;14:05;OK1KHL;JN79AA;call;0;OK1KHL/P:1
.*OK1BBB;144;1;2026-06-06;14:00;OK1AAA;JO70GQ;serial;0;OK1AAA:1
.*OK1EEE;144;1;2026-06-06;15:20;OK1AAA;JO70GQ;time;0;OK1AAA:4" "Vyhodnocení podle pravidel IARU" \
  --cross "${alone[@]}" --csv
check 0 "OK1BBB;144;4;2026-06-06;15:00;OK1FFF;JO80AA;ok" - --cross "${alone[@]}" --csv --tolerance 11
check 0 "tolerance času 0 min" - --cross "${alone[@]}" --tolerance 0
check 0 "body po prstencích" - --cross "${alone[@]}" --rules pa
for tolerance in 61 -1 x 1,5 ""; do
  check 2 "" "^zemlan: tolerance „$tolerance“ neplatí" --cross "${alone[@]}" --tolerance "$tolerance"
done
check 2 "" "^zemlan: --tolerance, --ubn a --results platí jen s --cross" --tolerance 5
check 2 "" "^zemlan: pravidla „cq“ neznám; platí iaru nebo pa\.$" --cross "$cross" --rules cq
check 2 "" "^zemlan: volba --own s --cross neplatí" --cross "$cross" --own JO70GQ
check 2 "" "^zemlan: volba --map s --cross neplatí" --cross "$cross" --map "$work/m.png"
check 2 "" "^zemlan: volba --rotator s --cross neplatí" --cross "$cross" --rotator x
check 2 "" "^zemlan: pravidla „“ neznám; platí iaru nebo pa\.$" --cross "$cross" --rules ""
check 2 "" "^zemlan: pravidla „“ neznám; platí iaru nebo pa\.$" --log "$edi" --rules ""
mkdir "$work/nothing"
check 2 "" "^zemlan: nic k vyhodnocení" --cross "$work/nothing"
check 2 "" "neexistuje\. Vynechán\..*nic k vyhodnocení" --cross "$work/none.edi"
# What cannot be read is told and left out; the others are evaluated.
mkfifo "$work/fifo.edi"
check 1 "OK1AAA" "není obyčejný soubor.*Vynechán.*neexistuje\. Vynechán" \
  --cross "$work/fifo.edi" "${alone[@]}" "$work/none.edi"
head -c 300 "$cross/a.edi" >"$work/cut.edi"
check 1 "cut\.edi: vynechán – deník není celý" - --cross "$work/cut.edi" "${alone[@]}"
check 1 "Deníky \(7\)" "a\.edi“ je uveden víckrát" --cross "${alone[@]}" "$cross/../cross/a.edi"
printf '[REG1TEST;1]\nPCall=OK1ZZZ\nPBand=600 MHz\nTDate=20260606\nPWWLo=JO70GQ\n[QSORecords;0]\n' >"$work/band.edi"
check 1 "band\.edi: vynechán – PBand „600 MHz“ neurčuje pásmo" - --cross "$work/band.edi" "${alone[@]}"

# One log more than the bound is refused; files that are no logs do not count.
mkdir "$work/many"
(cd "$work/many" && seq -f '%05g.edi' 0 10000 | xargs touch)
check 2 "" "00000\.edi“ není deník.*nic k vyhodnocení" --cross "$work/many"
log=$(<"$cross/c.edi")
for name in $(seq -f '%05g.edi' 0 10000); do printf '%s\n' "$log" >"$work/many/$name"; done
check 2 "" "^zemlan: najednou vyhodnotím nejvýše 10 000 deníků" --cross "$work/many"
rm -r "$work/many"
check 0 "nejvýše 10 000 deníků" - --help

# A log with a NUL in a record or in its header is damaged: told, and left out.
printf '[REG1TEST;1]\nTDate=20260606;20260606\nPCall=OK1NUL\nPWWLo=JO70AA\nPBand=145 MHz\n[QSORecords;1]\n260606;1000;OK1\0AA;1;59;001;59;001;;JO70BB;;;;;\n[END;]\n' >"$work/nul.edi"
sed 's/PCall=OK1NUL/PCall=OK1\x00XX/; s/OK1\x00AA/OK1AAA/' "$work/nul.edi" >"$work/nulhdr.edi"
for nul in nul nulhdr; do
  check 1 - "řádek [0-9]+: nulový bajt v textu: deník je poškozený.*Deník není celý" --log "$work/$nul.edi"
  check 1 "$nul\.edi: vynechán – deník není celý" - --cross "$work/$nul.edi" "${alone[@]}"
done

# What a folder holds under a log's name but is no file is told as a log
# named directly, and the walk stops at a depth that no archive has.
mkdir -p "$work/odd/dir.edi"
cp "$cross/a.edi" "$cross/b.edi" "$work/odd/"
mkfifo "$work/odd/fifo.edi"
ln -s /dev/zero "$work/odd/zero.edi"
ln -s "$work/odd/gone" "$work/odd/dangling.edi"
ln -s loop2.edi "$work/odd/loop1.edi"
ln -s loop1.edi "$work/odd/loop2.edi"
check 1 "Deníky \(2\)" "dangling\.edi“ neexistuje\. Vynechán.*fifo\.edi“ není obyčejný soubor.*loop1\.edi“ nelze přečíst.*loop2\.edi“ nelze přečíst.*zero\.edi“ není obyčejný soubor" \
  --cross "$work/odd"
rm -r "$work/odd"
deep=$work/deep
for _ in $(seq 70); do deep+=/d; done
mkdir -p "$deep"
cp "$cross/a.edi" "$work/deep/d/"
cp "$cross/b.edi" "$deep/"
check 1 "Deníky \(1\)" "hlouběji než 64 úrovní" --cross "$work/deep"
rm -r "$work/deep"

# Categories are one whatever their case, shown as the first log writes them.
mkdir "$work/sect"
for call in OK1AA OK1BB OK1CC; do
  printf '[REG1TEST;1]\nTDate=20260606;20260606\nPCall=%s\nPWWLo=JO70AA\nPSect=%s\nPBand=145 MHz\n[QSORecords;0]\n[END;]\n' \
    "$call" "$(case $call in OK1AA) echo single ;; OK1BB) echo ' SINGLE' ;; *) echo Single ;; esac)" >"$work/sect/$call.edi"
done
run --cross "$work/sect"
[[ $status == 0 && $(grep -c "^Kategorie" <<<"$out") == 1 && $out == *"Kategorie single"* ]] ||
  fail "--cross: one category whatever its case: $status [$out]"
rm -r "$work/sect"

# A call with a character that CSV cannot hold reads alike in the table and on the page.
mkdir "$work/quote"
printf '[REG1TEST;1]\nTDate=20260606;20260606\nPCall=OK1"Q\nPWWLo=JO70AA\nPBand=145 MHz\n[QSORecords;0]\n[END;]\n' >"$work/quote/q.edi"
check 0 "1\. +OK1\?Q " - --cross "$work/quote" --results "$work/quote.html"
fits ">OK1\?Q</a>" "$(<"$work/quote.html")" || fail "--results: the call as the table shows it"
rm -r "$work/quote" "$work/quote.html"

echo "== --log MY.edi --cross: the operator's view =="
check 0 "OK1KHL +JN79AA.*v pořádku +chybná značka \(myšleno OK1KHL/P\); v deníku OK1KHL/P QSO 1: 14:05 OK1AAA.*Po vyhodnocení: 4 z 12 spojení, body 606, výsledek 606" "" \
  --log "$cross/a.edi" --cross "${alone[@]}"
check 2 "" "^zemlan: s --cross platí jen jeden --log" --log "$cross/a.edi" --log "$cross/b.edi" --cross "$cross"
check 2 "" "platí pro vyhodnocení celého závodu, ne s --log" --log "$cross/a.edi" --cross "$cross" --csv

echo "== --ubn and --results: written whole, never over a log =="
mkdir "$work/ubn"
check 0 - "zapsáno 7 zpráv\\." --cross "${alone[@]}" --ubn "$work/ubn"
[[ $(ls "$work/ubn" | wc -l) == 7 ]] || fail "--ubn: $(ls "$work/ubn")"
fits "Vyhodnocení deníku OK1BBB.*1 +14:00 +OK1AAA +JO70GQ +chybné číslo; v deníku OK1AAA QSO 1: 14:00 OK1BBB, dal 001, přijal 7.*Po vyhodnocení: 3 z 7" \
  "$(<"$work/ubn/OK1BBB_144_20260606.txt")" || fail "--ubn letter of OK1BBB: $(<"$work/ubn/OK1BBB_144_20260606.txt")"
[[ -f "$work/ubn/OK1KHL-P_144_20260606.txt" ]] || fail "--ubn: the letter of OK1KHL/P"
check 2 - "pro zprávy neexistuje" --cross "${alone[@]}" --ubn "$work/no/such"
# Every output's place is checked before any is written.
check 2 "" "pro zprávy neexistuje; nic nebylo zapsáno" --cross "${alone[@]}" --results "$work/first.html" --ubn "$work/no/such"
[[ ! -e $work/first.html ]] || fail "--results was written though --ubn could not be"
check 2 "" "se nepodařilo zapsat \(složka neexistuje\)\. Nic nebylo zapsáno" \
  --cross "${alone[@]}" --results "$work/no/such/r.html" --ubn "$work/ubn"
# A summary that standard error cannot take (full, or closed from the start)
# fails as a report does, for the evaluation and for the check of one log.
for command in "--cross ${alone[*]}" "--log ${alone[0]}"; do
  for lost in full closed; do
    if [[ $lost == full ]]; then
      env -u DISPLAY XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 timeout 20 "$zemlan" $command --csv >/dev/null 2>/dev/full
    else
      env -u DISPLAY XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 timeout 20 "$zemlan" $command --csv >/dev/null 2>&-
    fi
    status=$?
    [[ $status == 2 ]] || fail "$command --csv with standard error $lost: status $status"
  done
done
# Calls that give one file name get one letter each; a temporary file that a
# killed run left is removed when its letter is written again.
mkdir "$work/same" "$work/same-ubn"
for call in 'OK1KHL/P' 'OK1KHL-P' 'OK1KHL\P'; do
  printf '[REG1TEST;1]\nTDate=20260606;20260606\nPCall=%s\nPWWLo=JO70AA\nPBand=145 MHz\n[QSORecords;0]\n[END;]\n' \
    "$call" >"$work/same/$(md5sum <<<"$call" | cut -c1-8).edi"
done
touch "$work/same-ubn/OK1KHL-P_144_20260606.txt.tmp-Ab12Cd"
check 0 - "zapsány 3 zprávy" --cross "$work/same" --ubn "$work/same-ubn"
[[ $(ls "$work/same-ubn") == "OK1KHL-P_144_20260606.txt"$'\n'"OK1KHL-P_144_20260606_2.txt"$'\n'"OK1KHL-P_144_20260606_3.txt" ]] ||
  fail "--ubn: one letter per station: $(ls "$work/same-ubn")"
grep -q "^Vyhodnocení deníku .*, pásmo 144 MHz, 2026-06-06" "$work/same-ubn/OK1KHL-P_144_20260606.txt" ||
  fail "--ubn: the letter's first line: $(head -1 "$work/same-ubn/OK1KHL-P_144_20260606.txt")"
rm -r "$work/same" "$work/same-ubn"
check 0 - - --cross "${alone[@]}" --results "$work/results.html"
fits "<a href=\"#s144-20260606-OK1AAA-0\">OK1AAA</a>.*<h3 id=\"s144-20260606-OK1AAA-0\">" "$(<"$work/results.html")" ||
  fail "--results: the links to the sections"
grep -qi "<script\|src=\|href=\"http" "$work/results.html" && fail "--results: the page is not self-contained"
cp "$cross/a.edi" "$work/a.edi"
ln -s "$work/a.edi" "$work/link.html"
check 2 - "je sám vyhodnocovaný deník" --cross "$work/a.edi" "$cross/b.edi" --results "$work/link.html"
cmp -s "$work/a.edi" "$cross/a.edi" || fail "--results replaced a log"
check 2 - "se nepodařilo zapsat" --cross "${alone[@]}" --results "$work/nothing"
env -u DISPLAY XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 timeout 20 "$zemlan" --cross "${alone[@]}" \
  --results "$work/full.html" >/dev/full 2>"$work/stderr"
status=$?
[[ $status == 2 && -s "$work/full.html" ]] || fail "--cross > /dev/full: status $status [$(<"$work/stderr")]"

echo "== --cross: hostile files read and written =="
check 2 "" "není obyčejný soubor.*nic k vyhodnocení" --cross /dev/null /dev/zero
mkdir -p "$work/loop/inner"
cp "$cross/a.edi" "$cross/b.edi" "$work/loop/inner/"
ln -s .. "$work/loop/inner/up"  # a link round to the folder itself: not followed
check 0 "Deníky \(2\)" "" --cross "$work/loop"
# A link planted by another user in a sticky folder that everyone may write.
if [[ $(id -u) == 0 ]]; then
  mkdir -m 1777 "$work/sticky"
  ln -s "$work/victim.html" "$work/sticky/results.html"
  chown -h nobody "$work/sticky/results.html"
  check 2 - "se nepodařilo zapsat" --cross "${alone[@]}" --results "$work/sticky/results.html"
  [[ ! -e $work/victim.html ]] || fail "--results followed a planted link"
fi
long=$(printf 'v%.0s' {1..245}).html
check 0 - - --cross "${alone[@]}" --results "$work/$long"
[[ -s $work/$long ]] || fail "--results with a name of 250 bytes"
for mount in "${mounts[@]}"; do
  if [[ $mount == */ro ]]; then
    check 2 - "se nepodařilo zapsat.*Zapsáno 0 zpráv" --cross "${alone[@]}" --ubn "$mount"
  else
    check 2 - "se nepodařilo zapsat" --cross "${alone[@]}" --results "$mount/results.html"
    [[ ! -e $mount/results.html ]] || fail "a full disk left half a page"
  fi
done

if [[ -n $(ls -A "$config") ]]; then
  fail "the log check left files in the settings folder: $(ls -A "$config")"
fi
exit $failed
