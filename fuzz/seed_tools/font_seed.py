#!/usr/bin/env python3
"""Writes fuzz/corpus/font/seed_tiny.ttf: a complete TrueType font of a few hundred bytes.

Latin letters and digits draw a square, space is empty, every other character falls back to
glyph 0 (a frame). Small, so the fuzzer's mutations reach every table; complete, so a loader
that accepts fonts accepts it and the fuzzer gets past the tables into the glyphs.
"""
import struct
import sys


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def simple_glyph(contours):
    """A glyph of straight on-curve contours, each a list of (x, y)."""
    points = [p for c in contours for p in c]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    out += bytes([1] * len(points))  # on curve, 16-bit deltas
    last = 0
    for x in xs:
        out += struct.pack(">h", x - last)
        last = x
    last = 0
    for y in ys:
        out += struct.pack(">h", y - last)
        last = y
    return out + b"\0" * (len(out) % 2)


def cmap_format4(ranges):
    """ranges: (first, last, glyph of first) in increasing order."""
    segments = list(ranges) + [(0xFFFF, 0xFFFF, 0)]
    count = len(segments)
    ends = b"".join(struct.pack(">H", last) for _, last, _ in segments)
    starts = b"".join(struct.pack(">H", first) for first, _, _ in segments)
    deltas = b"".join(struct.pack(">H", (glyph - first) & 0xFFFF if glyph else 1)
                      for first, _, glyph in segments)
    offsets = b"\0\0" * count
    body = struct.pack(">HHHH", count * 2, 2, 0, count * 2 - 2) + ends + b"\0\0" + starts + deltas + offsets
    sub = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def main(path):
    frame = simple_glyph([[(50, 0), (50, 700), (450, 700), (450, 0)], [(100, 50), (400, 50), (400, 650), (100, 650)]])
    square = simple_glyph([[(50, 0), (50, 700), (550, 700), (550, 0)]])
    glyphs = [frame, square, b""]
    glyf = b"".join(glyphs)
    loca = b""
    offset = 0
    for g in glyphs:
        loca += struct.pack(">H", offset // 2)
        offset += len(g)
    loca += struct.pack(">H", offset // 2)
    advance = [500, 600, 300]
    tables = {
        b"cmap": cmap_format4([(0x20, 0x20, 2), (0x30, 0x39, 1), (0x41, 0x5A, 1), (0x61, 0x7A, 1)]),
        b"glyf": glyf,
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                             0, 0, 600, 700, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhH" + "h" * 11 + "H", 0x10000, 800, -200, 100, 600,
                             0, 0, 550, 1, 0, 0, 0, 0, 0, 0, 0, len(glyphs)),
        b"hmtx": b"".join(struct.pack(">Hh", a, 50) for a in advance),
        b"loca": loca,
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, len(glyphs), 8, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"name": struct.pack(">HHHHHHHHH", 0, 1, 18, 3, 1, 0x409, 4, 8, 0) + "Tiny".encode("utf-16-be"),
        b"post": struct.pack(">IIhhIIIII", 0x30000, 0, -100, 50, 0, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    header = struct.pack(">IHHHH", 0x10000, len(tags), 128, 3, len(tags) * 16 - 128)
    offset = 12 + 16 * len(tags)
    directory = b""
    body = b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, table_checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    with open(path, "wb") as out:
        out.write(header + directory + body)


if __name__ == "__main__":
    main(sys.argv[1])
