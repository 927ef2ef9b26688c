#!/usr/bin/env python3
"""Writes the small PNG fixtures of the 2D layer's tests (run by hand).

Every picture is 4 x 2 pixels showing the same colours, so the test can
compare all decodings with one table:
  row 0: red, green, blue, white     row 1: black, grey 128, magenta, clear
(the last pixel is fully transparent where the colour type has alpha).
"""
import struct
import zlib

W, H = 4, 2
RGBA = [
    [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255)],
    [(0, 0, 0, 255), (128, 128, 128, 255), (255, 0, 255, 255), (0, 0, 0, 0)],
]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(colour_type, depth, rows, extra=b"", interlace=0):
    ihdr = struct.pack(">IIBBBBB", W, H, depth, colour_type, 0, 0, interlace)
    raw = b"".join(b"\0" + r for r in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# 8-bit RGBA.
write("rgba8.png", png(6, 8, [bytes(c for p in row for c in p) for row in RGBA]))
# 16-bit RGB (no alpha: the clear pixel is black and opaque).
write("rgb16.png", png(2, 16, [b"".join(struct.pack(">HHH", p[0] * 257, p[1] * 257, p[2] * 257) for p in row) for row in RGBA]))
# Palette with a tRNS entry for the clear pixel.
palette = []
index_rows = []
for row in RGBA:
    out = b""
    for p in row:
        if p not in palette:
            palette.append(p)
        out += bytes([palette.index(p)])
    index_rows.append(out)
plte = chunk(b"PLTE", b"".join(bytes(p[:3]) for p in palette))
trns = chunk(b"tRNS", bytes(p[3] for p in palette))
write("palette.png", png(3, 8, index_rows, plte + trns))
# Grey + alpha, 16-bit: grey levels of the luminance-free test (r of each pixel).
write("greyalpha16.png", png(4, 16, [b"".join(struct.pack(">HH", p[0] * 257, p[3] * 257) for p in row) for row in RGBA]))
# 2-bit grey: levels 0, 1, 2, 3 -> 0, 85, 170, 255 across the first row.
def pack2(vals):
    v = 0
    for x in vals:
        v = (v << 2) | x
    return bytes([v])
write("grey2.png", png(0, 2, [pack2([0, 1, 2, 3]), pack2([3, 2, 1, 0])]))
# Interlaced 8-bit RGBA (Adam7): rows of each pass, filtered with type 0.
def adam7(pixels):
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    raw = b""
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, W, dx))
        ys = list(range(y0, H, dy))
        if not xs or not ys:
            continue
        for y in ys:
            raw += b"\0" + b"".join(bytes(pixels[y][x]) for x in xs)
    return raw
ihdr = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 1)
write("interlaced.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(adam7(RGBA))) + chunk(b"IEND", b""))

# Broken files.
good = open("rgba8.png", "rb").read()
write("empty.png", b"")
write("truncated.png", good[: len(good) // 2])
write("garbage.png", bytes((i * 37 + 11) & 255 for i in range(300)))
bad = bytearray(good)
bad[-20] ^= 0xFF  # inside the IDAT data: its CRC no longer matches
write("badcrc.png", bytes(bad))
write("huge.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1000000, 1000000, 8, 6, 0, 0, 0)) + chunk(b"IEND", b""))
write("empty.ttf", b"")
write("garbage.ttf", bytes((i * 91 + 7) & 255 for i in range(2000)))
