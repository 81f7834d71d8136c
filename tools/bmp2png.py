#!/usr/bin/env python3
"""Converts the test driver's BMP pictures (24- or 32-bit, uncompressed) to PNG for viewing.

usage: bmp2png.py PICTURE.bmp [OUT.png]   (default: the same name with .png)
"""
import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        sys.exit(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression != 0:
        sys.exit(f"{path}: only uncompressed 24- or 32-bit BMP files")
    row_size = (width * bits + 31) // 32 * 4
    step = bits // 8
    rows = []
    for y in range(abs(height)):
        source_row = abs(height) - 1 - y if height > 0 else y
        start = offset + source_row * row_size
        row = bytearray()
        for x in range(width):
            blue, green, red = data[start + x * step:start + x * step + 3]
            row += bytes((red, green, blue))
        rows.append(bytes(row))
    return width, abs(height), rows


def png_chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(raw, 9))
                  + png_chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    source = sys.argv[1]
    target = sys.argv[2] if len(sys.argv) == 3 else source.rsplit(".", 1)[0] + ".png"
    write_png(target, *read_bmp(source))


if __name__ == "__main__":
    main()
