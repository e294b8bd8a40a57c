"""The 7445 characters of GB2312 as (lead, trail, character), and the glyph geometry
shared by every source: a 1024-unit em with y up, its bottom 124 units below the
baseline, mapped onto the stroke font's cell of 0..127."""

from fon_format import HEIGHT

EM = 1024
DESCENT = 124

# Python's codec maps these two to code points that fonts carry elsewhere.
FONT_CHARACTER = {0xA1A4: '\u00b7', 0xA1AA: '\u2014'}


def gb2312_characters():
    characters = []
    for lead in range(0xA1, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                character = bytes([lead, trail]).decode('gb2312')
            except UnicodeDecodeError:
                continue
            character = FONT_CHARACTER.get(lead << 8 | trail, character)
            characters.append((lead, trail, character))
    return characters


def is_hanzi(lead):
    return lead >= 0xB0


def to_cell(x, y):
    """Em units (y up, baseline at 0) to rounded, clamped cell units."""
    def clamp(v):
        return max(0, min(HEIGHT, int(round(v))))
    return clamp(x * HEIGHT / EM), clamp((y + DESCENT) * HEIGHT / EM)
