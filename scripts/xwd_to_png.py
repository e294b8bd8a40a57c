#!/usr/bin/env python3
"""Turns an X window dump (xwd, TrueColor ZPixmap, 24 or 32 bits per pixel) into a PNG,
for the screenshot script on machines without an image converter; standard library only.
Usage: xwd_to_png.py IN.xwd OUT.png"""
import struct
import sys
import zlib


def png_chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(source, target):
    data = open(source, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _version, pixmap_format, _depth, width, height = fields[:6]
    byte_order = fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    ncolors = fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        sys.exit(f"unsupported dump: format {pixmap_format}, {bits_per_pixel} bits per pixel")
    step = bits_per_pixel // 8
    offset = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        if byte_order == 0:  # least significant byte first: B, G, R(, X)
            r, g, b = line[2::step], line[1::step], line[0::step]
        else:
            first = step - 3
            r, g, b = line[first::step], line[first + 1::step], line[first + 2::step]
        pixels = bytearray(width * 3)
        pixels[0::3], pixels[1::3], pixels[2::3] = r, g, b
        rows.append(b"\x00" + bytes(pixels))
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += png_chunk(b"IDAT", zlib.compress(b"".join(rows), 6))
    png += png_chunk(b"IEND", b"")
    open(target, "wb").write(png)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
