#!/usr/bin/env python3
"""Cuts the shipped stroke fonts down to fuzz seeds: the header, an index of a few
characters, the descriptor and those characters' glyph records, laid out as the real
files are, so that the fuzzer starts from valid fonts of a few hundred bytes.

usage: make_corpus.py RESOURCES_FONTS_DIR OUT_DIR"""
import struct
import sys
from pathlib import Path

CHARACTERS = [0xA1A1, 0xA3C1, 0xB0A1, 0xD6D0]
INDEX_START = 43


def index_of(font):
    descriptor = struct.unpack_from("<I", font, 39)[0]
    entries = {}
    position = INDEX_START
    end = descriptor
    while position + 8 <= end:
        code, length, offset = struct.unpack_from("<HhI", font, position)
        entries.setdefault(code, (length, offset))
        if length > 0 and offset >= INDEX_START:
            end = min(end, offset)
        position += 8
    return descriptor, entries


def mini_font(font):
    descriptor, entries = index_of(font)
    chosen = [(c, entries[c]) for c in CHARACTERS if c in entries and entries[c][0] > 0]
    name_end = font.index(0, descriptor)
    descriptor_bytes = font[descriptor:name_end + 2]
    new_descriptor = INDEX_START + 8 * len(chosen)
    records_at = new_descriptor + len(descriptor_bytes)
    index = b""
    records = b""
    for code, (length, offset) in chosen:
        index += struct.pack("<HhI", code, length, records_at + len(records))
        records += font[offset:offset + length]
    header = font[:39] + struct.pack("<I", new_descriptor)
    return header + index + descriptor_bytes + records


def main():
    fonts, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for name in ("hzsfs.fon", "hzskt.fon"):
        (out / name).write_bytes(mini_font((fonts / name).read_bytes()))


if __name__ == "__main__":
    main()
