"""Writes the own picture the Wine checks store: 512 wide like every logo
Kelvora keeps, magenta inside a transparent margin of 4 pixels."""
import struct
import sys
import zlib

width, height, margin = 512, 384, 4


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


rows = bytearray()
for y in range(height):
    rows.append(0)  # no filter
    for x in range(width):
        inside = margin <= x < width - margin and margin <= y < height - margin
        rows += bytes((255, 0, 255, 255)) if inside else bytes(4)
with open(sys.argv[1], "wb") as picture:
    picture.write(b"\x89PNG\r\n\x1a\n")
    picture.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
    picture.write(chunk(b"IDAT", zlib.compress(bytes(rows))))
    picture.write(chunk(b"IEND", b""))
