#!/usr/bin/env python3
"""Draws the program's icon, 32 x 32 pixels in 16 colours: "ZEMLAN" in yellow
block capitals on red, broken over two lines, blue stripes along the top, a
blue staircase of vertical stripes at the lower left and blue horizontal
stripes at the lower right. Writes the window icon (XPM), PNG files for the
desktop (32 and 64 pixels) and a scalable SVG of the same pixels."""
import os
import struct
import zlib

GLYPHS = {
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
}
COLOURS = {"r": (0xC0, 0x00, 0x00), "y": (0xFF, 0xFF, 0x00), "b": (0x00, 0x00, 0xC0)}
SIZE = 32


def draw():
    pixels = [["r"] * SIZE for _ in range(SIZE)]
    for y in (0, 2):
        pixels[y] = ["b"] * SIZE
    for top, word in ((5, "ZEM"), (14, "LAN")):
        for i, letter in enumerate(word):
            for gy, row in enumerate(GLYPHS[letter]):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        for dx in (0, 1):  # block capitals: every stroke two pixels wide
                            pixels[top + gy][i * 11 + gx * 2 + dx] = "y"
    for step, x in enumerate(range(1, 15, 2)):  # the staircase rises to the right
        for y in range(30 - step, 32):
            pixels[y][x] = "b"
    for y in range(24, 32, 2):
        for x in range(17, SIZE):
            pixels[y][x] = "b"
    return pixels


def xpm(pixels):
    lines = ["/* XPM */", "static const char* zemlan_xpm[] = {", f'"{SIZE} {SIZE} {len(COLOURS)} 1",']
    lines += [f'"{key} c #{r:02X}{g:02X}{b:02X}",' for key, (r, g, b) in COLOURS.items()]
    lines += [f'"{"".join(row)}",' for row in pixels]
    lines[-1] = lines[-1].rstrip(",")
    return "\n".join(lines + ["};"]) + "\n"


def png(pixels, scale):
    width = SIZE * scale
    raw = b""
    for row in pixels:
        line = b"\x00" + b"".join(bytes(COLOURS[p]) * scale for p in row)
        raw += line * scale

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, width, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def svg(pixels):
    rects = []
    for y, row in enumerate(pixels):
        x = 0
        while x < SIZE:
            end = x
            while end < SIZE and row[end] == row[x]:
                end += 1
            if row[x] != "r":
                r, g, b = COLOURS[row[x]]
                rects.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" fill="#{r:02X}{g:02X}{b:02X}"/>')
            x = end
    r, g, b = COLOURS["r"]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {SIZE} {SIZE}" width="256" height="256" '
            f'shape-rendering="crispEdges">\n<rect width="{SIZE}" height="{SIZE}" fill="#{r:02X}{g:02X}{b:02X}"/>\n'
            + "\n".join(rects) + "\n</svg>\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pixels = draw()
    with open(os.path.join(here, "zemlan.xpm"), "w") as f:
        f.write(xpm(pixels))
    for scale in (1, 2):
        with open(os.path.join(here, f"zemlan-{SIZE * scale}.png"), "wb") as f:
            f.write(png(pixels, scale))
    with open(os.path.join(here, "zemlan.svg"), "w") as f:
        f.write(svg(pixels))


main()
