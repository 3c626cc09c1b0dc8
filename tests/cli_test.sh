#!/usr/bin/env bash
# The program in a terminal: run without a display, each case checks the exit
# status and what the program printed; at the end no settings file may have
# appeared. Usage: cli_test.sh PATH_TO_ZEMLAN VERSION
set -uo pipefail
zemlan=$1
version=$2
source "$(dirname "$0")/cli_work.sh"
errors=$work/errors

check 0 "^223 km 118°$" "" jo70gq JN89PR
check 0 "^1053 km 90°$" "" "jo+égq" JN89PR  # the Czech number row: JO10GQ
check 0 "^6388 km 298°$" "" JO70GQ FN31PR
check 0 "^0 km$" "" JO70GQ jo70gq  # one place: no course
# An answer that could not be written is no answer: on a full standard
# output, or on one closed from the start, whose number a library's own file
# must not take. unwritten WHAT ARGUMENT...
unwritten() {
  local what=$1 code
  shift
  for lost in full closed; do
    if [[ $lost == full ]]; then
      env -u DISPLAY XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 "$zemlan" "$@" > /dev/full 2> "$errors"
    else
      env -u DISPLAY XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 "$zemlan" "$@" >&- 2> "$errors"
    fi
    code=$?
    if [[ $code != 2 ]] ||
      ! grep -Eq "^zemlan: $what se nepodařilo vypsat na standardní výstup \((na disku není místo|výstup nebo vstup je zavřený)\)\.$" "$errors"; then
      echo "FAIL zemlan $* with standard output $lost: status $code, stderr [$(<"$errors")]"
      failed=1
    fi
  done
}
unwritten 'vzdálenost a směr' JO70GQ JN89PR
unwritten nápovědu --help
unwritten verzi --version
# Closed standard error or input change nothing else.
[[ $(env -u DISPLAY XDG_CONFIG_HOME="$config" "$zemlan" JO70GQ JN89PR 2>&- <&-) == '223 km 118°' ]] ||
  { echo "FAIL with standard error and input closed"; failed=1; }
check 0 "^20004 km$" "" AJ00AA JI09AX  # opposite places: no course
check 2 "" "^zemlan: „JO7OPO“ není lokátor\." JO70GQ JO7OPO
check 2 "" "^zemlan: „JO70G“ není lokátor\." JO70G JO70GQ
check 2 "" "^zemlan: „JOÝÉGQ“ není lokátor\." JOÝÉGQ JO70GQ  # the number row with Caps Lock
check 0 "^ZEMLAN ${version//./\\.}$" "" --version
check 0 "^Použití: .* LOKÁTOR1 LOKÁTOR2.*Volby:.*--version.*--speak.*Argumenty:" "" --help
# Without Qt's Czech translation the program still answers, in Qt's English.
mkdir "$work/untranslated"
cp "$zemlan" "$work/untranslated/zemlan"
printf '[Paths]\nPrefix=/usr\nTranslations=/nonexistent\n' >"$work/untranslated/qt.conf"
untranslated=$(env -u DISPLAY LC_ALL=C.UTF-8 "$work/untranslated/zemlan" --help 2>&1) &&
  [[ $untranslated == "Usage: "* ]] || { echo "FAIL without the translation: [$untranslated]"; failed=1; }
check 2 "" "^zemlan: --speak platí jen pro okno.*Použití:" --speak JO70GQ JN89PR
check 2 "" "^zemlan: čekám dva lokátory.*Použití: .* LOKÁTOR1 LOKÁTOR2" JO70GQ
check 2 "" "^zemlan: čekám dva lokátory" JO70GQ JN89PR JO70PO
check 2 "" "^zemlan: neznámá volba „platforma“.*Použití:" -platforma xcb
# The parser's own errors, which once left no unknown option to name.
check 2 "" "^zemlan: volba „--help“ nemá hodnotu.*Použití:" --help=x
check 2 "" "^zemlan: volba „-h“ nemá hodnotu.*Použití:" -h=
check 2 "" "^zemlan: volba „--version“ nemá hodnotu.*Použití:" --version=1
check 2 "" "^zemlan: volba „-v“ nemá hodnotu.*Použití:" -v=
check 2 "" "^zemlan: volba „--speak“ nemá hodnotu.*Použití:" --speak=
check 2 "" "^zemlan: volba „-help“ nemá hodnotu.*Použití:" -help=
check 2 "" "^zemlan: volbě „-session“ chybí hodnota.*Použití:" -session
# Qt's own options belong to the window and leave the answer in the terminal alone.
check 0 "^223 km 118°$" "" -session 1234_5678 JO70GQ JN89PR
check 0 "^223 km 118°$" "" -style=fusion JO70GQ -platform xcb JN89PR

# Random argument lists: none may end in a signal. A list that opens the
# window (or names a platform that does not exist) stops where Qt finds no
# platform to show it on, which is no crash of the command line.
tokens=(--help -h --help=x -h= --version -v -v= --speak --speak= -help= --help= -session 1234_5678 -platform
  -platform=xcb -style=fusion -display :0 -reverse JO70GQ jn89pr jo+égq JO7 "" - -- --= -= = -x --x -vh -hv
  "-ěšč" "ž" $'\xff\xfe' "-$'\x01'" "--session=" "-qwindowtitle" "x=y" "--speak=1=2" "-\"'")
RANDOM=25
crashed=0
for _ in $(seq 150); do
  arguments=()
  for _ in $(seq $((RANDOM % 5 + 1))); do arguments+=("${tokens[RANDOM % ${#tokens[@]}]}"); done
  { (ulimit -c 0; env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 \
    "$zemlan" "${arguments[@]}" >/dev/null 2>"$errors"); } 2>/dev/null
  code=$?
  if ((code >= 128)) && ! grep -q "no Qt platform plugin could be initialized" "$errors"; then
    echo "FAIL zemlan ${arguments[*]@Q}: ended by signal $((code - 128))"
    crashed=$((crashed + 1))
  fi
done
((crashed == 0)) || failed=1

# The map as a picture: PNG, SVG and PDF by the ending; the PNG shows the
# path from the centre to the other station (at 223 km and 118°, radius 300 km).
pictures=$work/pictures
mkdir "$pictures"
check 0 "" "" --map jo70gq JN89PR --output "$pictures/mapa.png"
check 0 "" "" --map JO70GQ JN89PR --output "$pictures/mapa.svg" --radius 1000
check 0 "" "" --map JO70GQ JN89PR --output "$pictures/mapa.PDF" --radius 20004
# Whether the picture holds the path's red within three pixels of a point.
red_near() {
  convert "$pictures/mapa.png" -crop "7x7+$(($1 - 3))+$(($2 - 3))" -unique-colors txt:- | grep -i "#C0281E" > /dev/null
}
if ! file "$pictures/mapa.png" | grep -q "PNG image data, 1000 x 1100" || ! red_near 810 665 ||
  ! red_near 655 582 || red_near 500 300 || ! grep -q "<svg" "$pictures/mapa.svg" ||
  ! head -c 5 "$pictures/mapa.PDF" | grep -q "%PDF-"; then
  echo "FAIL the map pictures: $(file "$pictures"/*)"
  failed=1
fi
check 0 "" "" --map JO70GQ JN89PR --output "$pictures/comma.png" --radius 50,5
# The antipode: no path due east, the whole rim marked, and the legend says why.
check 0 "" "" --map JO70GQ AD79GH --output "$pictures/mapa.png"
check 0 "" "" --map JO70GQ AD79GH --output "$pictures/antipode.svg"
if red_near 700 500 || ! red_near 500 974 || ! red_near 26 500 ||
  ! grep -q "protinožec: všechny směry" "$pictures/antipode.svg"; then
  echo "FAIL the antipode's map"
  failed=1
fi
check 2 "" "^zemlan: „JN8“ není lokátor\." --map JO70GQ JN8 --output "$pictures/x.png"
check 2 "" "^zemlan: poloměr „49“ není číslo od 50 do 20004" --map JO70GQ JN89PR --output "$pictures/x.png" --radius 49
check 2 "" "^zemlan: poloměr „nan“" --map JO70GQ JN89PR --output "$pictures/x.png" --radius nan
check 2 "" "^zemlan: Obrázek mapy musí mít příponu" --map JO70GQ JN89PR --output "$pictures/x.gif"
check 2 "" "^zemlan: mapa se zadává jako" --output "$pictures/x.png" JO70GQ JN89PR
check 2 "" "^zemlan: mapa se zadává jako" --map JO70GQ JN89PR
check 2 "" "^zemlan: volba „--output“ je zadána víckrát" --map JO70GQ JN89PR --output "$pictures/a.png" --output "$pictures/b.png"
check 2 "" "^zemlan: --map a --turn jsou různé příkazy" --map JO70GQ JN89PR --output "$pictures/a.png" --turn
check 2 "" "^zemlan: --map a --speak jsou různé příkazy" --map JO70GQ JN89PR --output "$pictures/a.png" --speak
check 2 "" "^zemlan: --turn a --speak jsou různé příkazy" --turn 100 --speak
[[ -e $pictures/a.png || -e $pictures/b.png ]] && { echo "FAIL a refused command line wrote a map"; failed=1; }
check 2 "" "zemlan: Mapu nelze uložit do „/nonexistent/x.png“" --map JO70GQ JN89PR --output /nonexistent/x.png
mkfifo "$pictures/fifo.png"
check 2 "" "není obyčejný soubor" --map JO70GQ JN89PR --output "$pictures/fifo.png"
mkdir "$pictures/folder.png"
check 2 "" "není obyčejný soubor" --map JO70GQ JN89PR --output "$pictures/folder.png"
if [[ -e $pictures/x.png || -e $pictures/x.gif ]]; then
  echo "FAIL a refused map left a file: $(ls "$pictures")"
  failed=1
fi

if [[ -n $(ls -A "$config") ]]; then
  echo "FAIL the command line left files in the settings folder: $(ls -A "$config")"
  failed=1
fi
exit $failed
