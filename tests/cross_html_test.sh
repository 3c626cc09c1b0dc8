#!/usr/bin/env bash
# zemlan --cross --results in a real browser: headless Chromium renders the
# page (the PNG is kept beside the work folder for a look), and its results
# table and links are read back from the DOM it built.
# Usage: cross_html_test.sh PATH_TO_ZEMLAN FIXTURES
set -uo pipefail
zemlan=$1
fixtures=$2
source "$(dirname "$0")/cli_work.sh"

browser=$(command -v chromium || command -v chromium-browser) || {
  echo "FAIL chromium is not installed (scripts/packages.txt)"
  exit 1
}
# Root needs --no-sandbox; the profile stays in the work folder.
chrome() {
  timeout 60 "$browser" --headless --no-sandbox --disable-gpu --user-data-dir="$work/profile" "$@" 2>/dev/null
}

cross=$fixtures/cross
env -u DISPLAY XDG_CONFIG_HOME="$config" LC_ALL=C.UTF-8 timeout 20 "$zemlan" --cross "$cross"/[ac-g].edi "$cross/b.edi" \
  --results "$work/results.html" >/dev/null || fail "--results: status $?"

chrome --window-size=1000,1400 --screenshot="$work/results.png" "file://$work/results.html" >/dev/null
[[ -s $work/results.png ]] || fail "no screenshot"
# Not a blank page: the tables' lines and text darken it.
mean=$(convert "$work/results.png" -colorspace Gray -format '%[fx:mean]' info:)
python3 -c "import sys; sys.exit(0 if 0.5 < $mean < 0.985 else 1)" || fail "the page looks blank (mean $mean)"
cp "$work/results.png" "${TMPDIR:-/tmp}/zemlan-cross-results.png" 2>/dev/null

chrome --dump-dom "file://$work/results.html" >"$work/dom.html"
python3 - "$work/dom.html" <<'PY' || failed=1
import sys
from html.parser import HTMLParser

class Tables(HTMLParser):
    def __init__(self):
        super().__init__()
        self.tables, self.ids, self.links, self.cell = [], set(), [], None
        self.scripts = 0
    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs: self.ids.add(attrs["id"])
        if tag == "a": self.links.append(attrs.get("href", ""))
        if tag in ("script", "img", "link", "iframe"): self.scripts += 1
        if tag == "table": self.tables.append([])
        if tag == "tr": self.tables[-1].append([])
        if tag in ("td", "th"): self.cell = ""
    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.tables[-1][-1].append(self.cell.strip()); self.cell = None
    def handle_data(self, data):
        if self.cell is not None: self.cell += data

page = Tables()
page.feed(open(sys.argv[1], encoding="utf-8").read())
expected = [
    ["pořadí", "značka", "lokátor", "QSO", "uznáno", "ztraceno", "deník", "výsledek", "podíl"],
    ["1.", "OK1AAA", "JO70GQ", "12", "4", "8", "–", "606", ""],
    ["2.", "OK1BBB", "JO70FD", "7", "3", "4", "–", "442", ""],
    ["3.", "OK1KHL/P", "JN79AA", "2", "2", "0", "–", "318", ""],
    ["4.", "OK1FFF", "JO80AA", "3", "2", "1", "–", "310", ""],
    ["5.", "OK1GGG", "JO71AA", "2", "2", "0", "–", "292", ""],
    ["6.", "OK2DDD", "JN89AA", "2", "1", "1", "–", "215", ""],
    ["7.", "OK1EEE", "JO60AA", "2", "0", "2", "–", "0", ""],
]
problems = []
if page.tables[0] != expected:
    problems.append("results table: %r" % page.tables[0])
if len(page.links) != 7 or any(not link.startswith("#") or link[1:] not in page.ids for link in page.links):
    problems.append("links: %r, ids %r" % (page.links, sorted(page.ids)))
if page.scripts:
    problems.append("the page loads or runs something")
lost = [row for table in page.tables[1:] for row in table[1:]]
if ["2", "14:05", "OK1KHL", "JN79AA"] != lost[0][:4] or not lost[0][4].startswith("chybná značka (myšleno OK1KHL/P)"):
    problems.append("first lost contact: %r" % lost[0])
for problem in problems: print("FAIL", problem)
sys.exit(1 if problems else 0)
PY
exit $failed
