#!/usr/bin/env bash
# `zemlan --profile` over tiles made here: flat ground of 100 m, and the same
# with a ridge of 170 m 18 km out on the 37 km path from JN39GE due north to
# JN39GM; the verdicts, the exit statuses, the files written and what is no
# elevation model in the folder. The settings file is only read.
# Usage: profile_cli_test.sh PATH_TO_ZEMLAN
set -uo pipefail
zemlan=$1
source "$(dirname "$0")/cli_work.sh"

# An SRTM tile of 3 arc seconds: FILE GROUND [FIRST_RIDGE_ROW ROWS HEIGHT].
tile() {
  python3 - "$@" << 'PYTHON'
import struct, sys
name, ground = sys.argv[1], int(sys.argv[2])
first, rows, height = (int(v) for v in sys.argv[3:6]) if len(sys.argv) > 3 else (0, 0, 0)
flat, ridge = struct.pack('>h', ground) * 1201, struct.pack('>h', height) * 1201
with open(name, 'wb') as f:
    for row in range(1201):
        f.write(ridge if first <= row < first + rows else flat)
PYTHON
}
mkdir "$work/flat" "$work/ridge" "$work/odd"
tile "$work/flat/N49E006.hgt" 100
tile "$work/ridge/N49E006.hgt" 100 779 3 170
cp "$work/flat/N49E006.hgt" "$work/odd/"

path=(--profile JN39GE JN39GM --heights 60,60 --freq 1296)
blocked='trasa je zakrytá: ve 18,1 km od JN39GE terén 170 m n. m. převyšuje přímou viditelnost o 30 m'
# The verdicts, and the numbers as Czech users type them.
check 0 'JN39GE – JN39GM: 37,0 km, 1296 MHz, k = 1,33, antény 60,0 m a 60,0 m nad zemí.*terén: JN39GE 100 m n. m., JN39GM 100 m n. m..*trasa je volná.*elevace antén: JN39GE −0,12°, JN39GM −0,12°.*horizont: JN39GE −0,22°, JN39GM −0,22°' '' \
  "${path[@]}" --dem "$work/flat"
check 0 "$blocked" '' "${path[@]}" --dem "$work/ridge"
check 0 "$blocked" '' --profile jn39ge jn39gm --heights '60,0;60' --freq 1296,0 --k 1,3333333 --dem "$work/ridge"
check 0 "$blocked" '' --profile JN39GE JN39GM --heights 60,0,60,0 --freq=1296 --k=4/3 --dem "$work/ridge"
check 0 'trasa je na hraně' '' --profile JN39GE JN39GM --heights 60,60 --freq 144 --dem "$work/flat"
check 0 '37,0 km, 1296,5 MHz,' '' --profile JN39GE JN39GM --freq 1296,5 --dem "$work/flat"
# Places of 8 and 10 characters, and the verdict at a lower k.
check 0 'JN39GE55 – JN39GM55aa: 36,8 km.*o 37 m' '' --profile JN39GE55 jn39gm55AA --heights 60,60 --freq 1296 --k 1 \
  --dem "$work/ridge"
# Missing data: told, exit 1; no folder at all is wrong input.
check 1 'trasu nelze posoudit.*chybí výšková data: N50E006.hgt' '' --profile JN39GE JO30GA --dem "$work/flat"
check 2 '' '^zemlan: není zvolena složka výškových dat: zadej --dem SLOŽKA' "${path[@]}"
# GDAL that cannot be loaded, here for want of memory: the reason alone, no
# tiles told missing. The sanitizers' shadow memory needs far more address space.
if ! ldd "$zemlan" | grep 'libasan\|libtsan' >/dev/null; then
  run_under=(prlimit --as=200000000)
  check 2 '' '^zemlan: výšková data nelze číst: knihovnu GDAL nelze načíst \(.*nestačí paměť\)$' "${path[@]}" \
    --dem "$work/flat"
  run_under=()
fi

# Wrong input: exit 2, a Czech message, nothing written.
check 2 '' '„ZZ99ZZ“ není lokátor' --profile JN39GE ZZ99ZZ --dem "$work/flat"
check 2 '' '„JN39G“ není lokátor' --profile JN39G JN39GM
check 2 '' '„JN39GE5“ není lokátor' --profile JN39GE5 JN39GM
check 2 '' 'profil se zadává jako' --profile JN39GE
check 2 '' 'nejsou dvě výšky' --profile JN39GE JN39GM --heights 10
check 2 '' 'nejsou dvě výšky' --profile JN39GE JN39GM --heights 10,5,20
check 2 '' 'nejsou dvě výšky' --profile JN39GE JN39GM --heights -1,20
check 2 '' 'není kmitočet' --profile JN39GE JN39GM --freq nan
check 2 '' 'není kmitočet' --profile JN39GE JN39GM --freq 0
check 2 '' 'není činitel k' --profile JN39GE JN39GM --k inf
check 2 '' 'není činitel k' --profile JN39GE JN39GM --k -4/-3
check 2 '' 'obě místa jsou stejná' --profile JN39GE jn39ge
check 2 '' 'místa leží proti sobě' --profile AA00AA JR09AX
check 2 '' 'místa leží proti sobě' --profile JJ00AA AI09AX
check 2 '' 'nelze spojit' "${path[@]}" --map
check 2 '' 'různé příkazy' "${path[@]}" --log x.edi
check 2 '' '„--heights“ je zadána víckrát' "${path[@]}" --heights 10,10
check 2 '' 'nelze spojit' "${path[@]}" --radius 100
check 2 '' 'složku výškových dat „.*“ nelze číst: soubor nebo složka neexistuje' "${path[@]}" --dem "$work/nowhere"
check 2 '' 'složku výškových dat „.*“ nelze číst: v cestě stojí soubor' "${path[@]}" --dem "$work/flat/N49E006.hgt"
check 2 '' '^zemlan: soubor profilu musí mít příponu .png, .svg, .pdf nebo .csv' "${path[@]}" --dem "$work/flat" --output "$work/profile.txt"
[[ -e $work/profile.txt ]] && { echo "FAIL a refused output was written"; failed=1; }

# The files: each format whole, the CSV a line per sample.
for ending in png svg pdf csv; do
  check 0 "$blocked" '' "${path[@]}" --dem "$work/ridge" --output "$work/profile.$ending"
done
[[ $(head -c 8 "$work/profile.png" | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] || { echo "FAIL no PNG"; failed=1; }
grep -q '</svg>' "$work/profile.svg" || { echo "FAIL the SVG is not whole"; failed=1; }
tail -c 6 "$work/profile.pdf" | grep -q '%%EOF' || { echo "FAIL the PDF is not whole"; failed=1; }
if [[ $(head -1 "$work/profile.csv") != 'km;lat;lon;ground;bulge;los;fresnel;clearance' ]] ||
  [[ $(wc -l < "$work/profile.csv") -lt 300 ]] ||
  ! grep -qE '^18\.[0-9]+;49\.35[0-9]*;6\.54[0-9]*;170\.00;' "$work/profile.csv"; then
  echo "FAIL the CSV: $(head -3 "$work/profile.csv")"
  failed=1
fi
# Unknown heights are empty fields, never 0.
check 1 - '' --profile JN39GE JO30GA --dem "$work/flat" --output "$work/missing.csv"
grep -qE '^[0-9.]+;50\.[0-9]+;[0-9.]+;;[0-9.]+;;[0-9.]+;$' "$work/missing.csv" || { echo "FAIL unknown heights in the CSV"; failed=1; }
# The picture says that it has gaps.
check 1 - '' --profile JN39GE JO30GA --dem "$work/flat" --output "$work/missing.svg"
grep -q 'úseky bez výškových dat' "$work/missing.svg" || { echo "FAIL the picture does not tell its gaps"; failed=1; }
# Into a folder, or a folder that is not there: refused, exit 2.
mkdir "$work/taken.png"
check 2 '' '^zemlan: profil nelze uložit do' "${path[@]}" --dem "$work/flat" --output "$work/taken.png"
check 2 '' '^zemlan: profil nelze uložit do' "${path[@]}" --dem "$work/flat" --output "$work/no/such/folder.png"
# A failing standard output: the file is still written whole, the status says so.
rm -f "$work/full.csv"
env XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 timeout 60 "$zemlan" "${path[@]}" --dem "$work/ridge" \
  --output "$work/full.csv" > /dev/full 2> "$work/err"
full=$?
grep -q '^zemlan: profil se nepodařilo vypsat na standardní výstup (na disku není místo)' "$work/err" ||
  { echo "FAIL with a full standard output, nothing said: $(<"$work/err")"; failed=1; }
if [[ $full != 2 ]] || ! cmp -s "$work/full.csv" "$work/profile.csv"; then
  echo "FAIL with a full standard output: status $full"
  failed=1
fi

# What is no elevation model: told on standard error and passed over, never
# read (a FIFO would hang the command), the tile beside it read.
printf 'plain text\n' > "$work/odd/N49E007.hgt"
head -c 1000 "$work/flat/N49E006.hgt" > "$work/odd/N48E006.hgt"
mkfifo "$work/odd/N50E006.hgt"
ln -s /dev/zero "$work/odd/N48E007.tif"
ln -s "$work/gone" "$work/odd/N47E007.tif"
for i in $(seq 3000); do : > "$work/odd/unrelated-$i.txt"; done
check 0 'trasa je' '„N48E006.hgt“ není výškový model.*„N48E007.tif“ není obyčejný soubor.*„N49E007.hgt“ není výškový model.*„N50E006.hgt“ není obyčejný soubor' \
  "${path[@]}" --dem "$work/odd"

# Many files named as tiles that are none: the first 20 named, the others counted.
mkdir "$work/many"
for i in $(seq 10 33); do printf 'x' > "$work/many/N00E000_$i.hgt"; done
cp "$work/flat/N49E006.hgt" "$work/many/"
check 0 'trasa je' '„N00E000_29.hgt“ není výškový model.*zemlan: přeskočeny další 4 soubory$' \
  "${path[@]}" --dem "$work/many"

# Few files open at once: GDAL crashed reading a tile it could not open for
# want of them. The tiles used least are closed to make room; where none is
# left, the tile is named, not read.
mkdir "$work/row"
for east in 006 007 008 009 010 011 012 013 014; do cp "$work/flat/N49E006.hgt" "$work/row/N49E$east.hgt"; done
run_under=(prlimit --nofile=14)
check 0 'trasa je' '' --profile JN39GE JN79GE --dem "$work/row"
# The sanitizers check memory through a pipe of their own, which finds no
# descriptor left and reports memory as unreadable.
if ! ldd "$zemlan" | grep 'libasan\|libtsan' >/dev/null; then
  run_under=(prlimit --nofile=10)
  check 1 'trasu nelze posoudit' 'nelze otevřít: program má otevřeno příliš mnoho souborů' --profile JN39GE JN79GE \
    --dem "$work/row"
fi
run_under=()

# Without --dem the folder stored by the window; the settings file is only read.
printf '[Profil]\r\nData=%s\r\n' "$work/ridge" > "$config/zemlan.ini"
cp "$config/zemlan.ini" "$work/ini.before"
check 0 "$blocked" '' "${path[@]}"
cmp -s "$config/zemlan.ini" "$work/ini.before" || { echo "FAIL the settings file changed"; failed=1; }
exit $failed
