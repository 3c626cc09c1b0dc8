#!/bin/bash
# Heights from real elevation data, compared with GDAL's own gdallocationinfo
# within 1 m: Debian's r-cran-terra ships ex/elev.tif, a GeoTIFF of
# Luxembourg's terrain at 30 arc seconds (heights 141-547 m, GPL-3+). It is
# fetched here, at test time, into the test's own folder (without installing
# R), and also turned into an SRTM tile of 3 arc seconds with gdal_translate.
# Usage: terrain_data_test.sh TERRAIN_PROBE
set -u
probe=$1
source "$(dirname "$0")/cli_work.sh"
cd "$work" || exit 1

if ! apt-get download r-cran-terra > apt.log 2>&1 || ! dpkg -x r-cran-terra_*.deb deb > dpkg.log 2>&1; then
  echo "FAIL: the test's elevation data (Debian's r-cran-terra) could not be fetched; is apt reachable?"
  cat apt.log dpkg.log 2> /dev/null
  exit 1
fi
elev=$(find deb -name elev.tif -path '*/ex/*' | head -1)
if [[ -z $elev ]]; then
  echo "FAIL: r-cran-terra holds no ex/elev.tif"
  exit 1
fi
mkdir geotiff srtm
cp "$elev" geotiff/elev.tif
half=$(python3 -c 'print(0.5 / 1200)')
gdalwarp -q -te "$(python3 -c "print(6 - $half)")" "$(python3 -c "print(49 - $half)")" \
  "$(python3 -c "print(7 + $half)")" "$(python3 -c "print(50 + $half)")" -ts 1201 1201 -r near -ot Int16 \
  -dstnodata -32768 "$elev" warped.tif || exit 1
gdal_translate -q -of SRTMHGT warped.tif srtm/N49E006.hgt || exit 1

# Compares the probe's heights with gdallocationinfo's at posts and between
# them: (folder, raster, west of post 0, north of post 0, degrees per post,
# columns, rows).
compare() {
  python3 - "$probe" "$@" << 'PYTHON'
import random, subprocess, sys
probe, folder, raster, west, north, step, columns, rows = sys.argv[1:]
west, north, step, columns, rows = float(west), float(north), float(step), int(columns), int(rows)
random.seed(7)
def posts(pairs):
    text = "".join(f"{c + 0.5} {r + 0.5}\n" for c, r in pairs)
    out = subprocess.run(["gdallocationinfo", "-valonly", raster], input=text, capture_output=True, text=True, check=True)
    return [float(v) for v in out.stdout.split()]
cases = []
for _ in range(300):
    c, r = random.randrange(columns - 1), random.randrange(rows - 1)
    fx, fy = random.choice([(0, 0), (random.random(), random.random())])
    cases.append((c, r, fx, fy))
corner = posts([(c + dc, r + dr) for c, r, _, _ in cases for dr in (0, 1) for dc in (0, 1)])
places = "".join(f"{north - (r + fy) * step:.12f} {west + (c + fx) * step:.12f}\n" for c, r, fx, fy in cases)
got = subprocess.run([probe, folder], input=places, capture_output=True, text=True, check=True).stdout.split("\n")
bad = heights = voids = 0
for i, (c, r, fx, fy) in enumerate(cases):
    a, b, d, e = corner[4 * i:4 * i + 4]
    void = -32768 in (a, b, d, e) if fx or fy else a == -32768
    if void:
        voids += 1
        if got[i] != "void":
            bad += 1; print(f"FAIL: {raster} at post {c},{r}+{fx:.3f},{fy:.3f}: a void, the program says {got[i]}")
        continue
    want = a if not (fx or fy) else (a + (b - a) * fx) * (1 - fy) + (d + (e - d) * fx) * fy
    heights += 1
    if got[i] in ("void", "none") or abs(float(got[i]) - want) > 1:
        bad += 1; print(f"FAIL: {raster} at post {c},{r}+{fx:.3f},{fy:.3f}: {want:.2f} m, the program says {got[i]}")
print(f"{raster}: {heights} heights and {voids} voids compared, {bad} wrong")
if heights < 100 or voids < 1: print("FAIL: too few heights or no void compared"); bad += 1
sys.exit(1 if bad else 0)
PYTHON
}
# The GeoTIFF as it is: its posts at the centres of its 95 x 90 pixels, from
# its corner at 5.741667 E, 50.191667 N.
compare geotiff geotiff/elev.tif "$(python3 -c 'print(5.741666666666666 + 0.5 / 120)')" \
  "$(python3 -c 'print(50.191666666666663 - 0.5 / 120)')" "$(python3 -c 'print(1 / 120)')" 95 90 || failed=1
# The SRTM tile: posts on whole 3 arc seconds, the part with data north-west.
compare srtm srtm/N49E006.hgt 6 50 "$(python3 -c 'print(1/1200)')" 600 600 || failed=1

# What is no elevation model is passed over, with the reason.
printf 'x' > srtm/N48E006.hgt
printf 'just text\n' > srtm/notes.tif
gdal_translate -q -a_srs EPSG:32632 -a_ullr 300000 5600000 400000 5500000 warped.tif srtm/projected.tif
skipped=$(echo "49.5 6.2" | "$probe" srtm | grep '^skipped: ')
for expected in '„N48E006.hgt“ není výškový model' '„notes.tif“ není výškový model' \
  '„projected.tif“ není v zeměpisných souřadnicích'; do
  if ! grep -qF "$expected" <<< "$skipped"; then
    echo "FAIL: passed over without \"$expected\": $skipped"
    failed=1
  fi
done

# A GeoTIFF cut short opens whole; where its data end, it is named as damaged
# and its heights are unknown, never made up.
mkdir cut
gdal_translate -q -co TILED=YES -co BLOCKXSIZE=16 -co BLOCKYSIZE=16 "$elev" whole.tif
head -c "$(($(stat -c %s whole.tif) / 5))" whole.tif > cut/elev.tif
cut=$(printf '49.5 6.2\n49.6 6.3\n' | "$probe" cut)
if [[ $cut != $'void\nvoid\nskipped: „elev.tif“ je poškozený nebo zkrácený: jeho výšky nelze přečíst' ]]; then
  echo "FAIL: a cut GeoTIFF: [$cut]"
  failed=1
fi

# Mutations of the real GeoTIFF (bit flips, cuts, lying lengths in its
# header): each read ends, without a signal, within its bound.
python3 - "$probe" geotiff/elev.tif << 'PYTHON' || failed=1
import os, random, subprocess, sys
probe, sample = sys.argv[1:]
data = open(sample, "rb").read()
random.seed(41)
os.makedirs("mutated")
places = "".join(f"{49.45 + random.random() * 0.7} {5.75 + random.random() * 0.75}\n" for _ in range(20))
bad = 0
for i in range(150):
    b = bytearray(data)
    kind = i % 3
    if kind == 0:
        for _ in range(random.randrange(1, 20)):
            b[random.randrange(len(b))] ^= 1 << random.randrange(8)
    elif kind == 1:
        b = b[:random.randrange(len(b))]
    else:
        at = random.randrange(400)
        b[at:at + 4] = random.choice([b"\xff\xff\xff\x7f", b"\x00\x00\x00\x80", b"\x00\x00\x00\x00"])
    open("mutated/tile.tif", "wb").write(b)
    try:
        run = subprocess.run([probe, "mutated"], input=places, capture_output=True, text=True, timeout=20)
        if run.returncode != 0:
            bad += 1
            print(f"FAIL mutation {i}: status {run.returncode}")
    except subprocess.TimeoutExpired:
        bad += 1
        print(f"FAIL mutation {i}: no end within 20 s")
sys.exit(1 if bad else 0)
PYTHON
exit $failed
