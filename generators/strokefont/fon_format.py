"""Writing and reading the stroke-font file format: a 39-byte free header, the
descriptor offset, an index of 8-byte entries, the descriptor and the glyph records
(pen programs of pen-up, pen-down and signed-byte moves)."""

import struct

HEIGHT = 127
PEN_DOWN, PEN_UP, MOVE, MOVES = 0x01, 0x02, 0x08, 0x09
SEPARATOR = None


def encode_glyph(strokes):
    """Pen program for strokes of integer points inside 0..HEIGHT. Every glyph starts
    and ends with the pen up, so the pen state of one glyph never leaks into the next."""
    code = bytearray([PEN_UP])
    x = y = 0
    for stroke in strokes:
        points = [p for i, p in enumerate(stroke) if i == 0 or p != stroke[i - 1]]
        if len(points) < 2:
            continue
        sx, sy = points[0]
        code += bytes([MOVE]) + struct.pack('<bb', sx - x, sy - y)
        code += bytes([PEN_DOWN, MOVES])
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            code += struct.pack('<bb', bx - ax, by - ay)
        code += bytes([0, 0, PEN_UP])
        x, y = points[-1]
    return bytes(code)


def write_font(path, name, header_text, glyphs):
    """glyphs: {(lead, trail): record bytes}. The descriptor follows the index, so a
    reader that ends the index at the descriptor or at the first record finds all."""
    header = header_text.encode('ascii')[:39].ljust(39, b'\0')
    codes = sorted(glyphs)
    descriptor_offset = 43 + 8 * len(codes)
    descriptor = (name.encode('ascii') + b'\0' + bytes([HEIGHT, 0, 0])).ljust(256, b'\0')
    offset = descriptor_offset + len(descriptor)
    index = bytearray()
    records = bytearray()
    for lead, trail in codes:
        record = glyphs[(lead, trail)]
        assert len(record) < 32768
        index += struct.pack('<BBhI', trail, lead, len(record), offset + len(records))
        records += record
    data = header + struct.pack('<I', descriptor_offset) + index + descriptor + records
    with open(path, 'wb') as out:
        out.write(data)


def read_font(path):
    """{(lead, trail): record bytes} and the descriptor's (name, height)."""
    data = open(path, 'rb').read()
    (descriptor_offset,) = struct.unpack_from('<I', data, 39)
    end = data.index(b'\0', descriptor_offset)
    name = data[descriptor_offset:end].decode('ascii')
    height = data[end + 1]
    glyphs = {}
    position = 43
    limit = descriptor_offset
    while position + 8 <= limit:
        trail, lead, length, offset = struct.unpack_from('<BBhI', data, position)
        glyphs.setdefault((lead, trail), data[offset:offset + length])
        position += 8
    return glyphs, name, height


def decode_glyph(record):
    """Strokes of a pen program written by encode_glyph (the subset of codes it uses)."""
    strokes, current = [], []
    x = y = 0
    pen_down = False
    i = 0

    def moved():
        nonlocal current
        if not pen_down:
            if len(current) >= 2:
                strokes.append(current)
            current = []
        current.append((x, y))

    while i < len(record):
        op = record[i]
        i += 1
        if op == PEN_DOWN:
            pen_down = True
        elif op == PEN_UP:
            pen_down = False
        elif op == MOVE:
            dx, dy = struct.unpack_from('<bb', record, i)
            i += 2
            x, y = x + dx, y + dy
            moved()
        elif op == MOVES:
            while i + 2 <= len(record):
                dx, dy = struct.unpack_from('<bb', record, i)
                i += 2
                if dx == 0 and dy == 0:
                    break
                x, y = x + dx, y + dy
                moved()
        else:
            raise ValueError('unexpected code 0x%02X' % op)
    if len(current) >= 2:
        strokes.append(current)
    return strokes
