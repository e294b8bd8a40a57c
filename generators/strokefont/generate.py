#!/usr/bin/python3
"""Builds the two stroke fonts from openly licensed data:
  kai       hanzi from hanzi-writer-data centre lines, symbols from AR PL KaitiM GB
  fangsong  hanzi and symbols thinned from AR PL SungtiL GB; hanzi sheared and condensed
Usage: generate.py kai|fangsong OUT.fon [--only B0A1,A1F1,...]
       generate.py kai|fangsong --compare FONT.fon --only ...   (exit 77: inputs missing)"""

import argparse
import os
import sys

MISSING_INPUT = 77

try:
    import freetype
    import numpy  # noqa: F401  (skeleton needs it; fail here with the skip code)
    import skeleton
except ImportError as error:
    print('input missing: %s' % error, file=sys.stderr)
    sys.exit(MISSING_INPUT)

import charset
import fon_format
import medians

# Changes are dated here rather than by the clock, so that a rebuild is byte-identical.
CHANGED = '2026-12-15'
FACES = {
    'kai': dict(name='HZSKT', source='/usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf',
                header='Changed %s: AR PL KaitiM GB' % CHANGED),
    'fangsong': dict(name='HZSFS', source='/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf',
                     header='Changed %s: AR PL SungtiL GB' % CHANGED),
}
CONDENSE = 0.88    # FangSong is narrower than the Song it is thinned from,
SHORTEN = 0.93     # Song fills more of the em than the Kai beside it,
RISE = 0.07        # and FangSong's horizontals climb to the right
MIDDLE = (512, 388)


def fangsong_shape(x, y):
    dx, dy = x - MIDDLE[0], y - MIDDLE[1]
    return MIDDLE[0] + CONDENSE * dx, MIDDLE[1] + SHORTEN * dy + RISE * dx


def glyph_strokes(face_name, face, lead, character):
    if face_name == 'kai' and charset.is_hanzi(lead):
        return medians.kai_hanzi(character)
    strokes = skeleton.em_strokes(face, character, solid_as_outline=not charset.is_hanzi(lead))
    if face_name == 'fangsong' and charset.is_hanzi(lead):
        strokes = [[fangsong_shape(x, y) for x, y in stroke] for stroke in strokes]
    return [[charset.to_cell(x, y) for x, y in stroke] for stroke in strokes]


def build(face_name, codes=None, progress=False):
    spec = FACES[face_name]
    face = freetype.Face(spec['source'])
    glyphs = {}
    characters = [c for c in charset.gb2312_characters()
                  if codes is None or (c[0] << 8 | c[1]) in codes]
    for number, (lead, trail, character) in enumerate(characters):
        if face.get_char_index(character) == 0 and not (face_name == 'kai' and charset.is_hanzi(lead)):
            continue
        strokes = glyph_strokes(face_name, face, lead, character)
        if strokes is not None:
            # Blank characters (the ideographic space) get an empty pen program, so that
            # they are found and draw nothing.
            glyphs[(lead, trail)] = fon_format.encode_glyph(strokes)
        if progress and number % 250 == 0:
            print('%s %d/%d' % (face_name, number, len(characters)), file=sys.stderr, flush=True)
    return glyphs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('face', choices=sorted(FACES))
    parser.add_argument('out', nargs='?')
    parser.add_argument('--only', help='comma-separated GB2312 codes in hex')
    parser.add_argument('--compare', help='committed font to compare the glyphs with')
    args = parser.parse_args()
    spec = FACES[args.face]
    if not os.path.exists(spec['source']) or (args.face == 'kai' and not medians.available()):
        print('input missing: %s or %s' % (spec['source'], medians.DATA), file=sys.stderr)
        return MISSING_INPUT
    codes = {int(c, 16) for c in args.only.split(',')} if args.only else None
    glyphs = build(args.face, codes, progress=args.out is not None)
    if args.compare:
        committed, name, height = fon_format.read_font(args.compare)
        differ = [k for k in glyphs if committed.get(k) != glyphs[k]]
        if name != spec['name'] or height != fon_format.HEIGHT or not glyphs or differ:
            print('differs from %s: name %s height %d glyphs %s' %
                  (args.compare, name, height, ['%02X%02X' % k for k in differ] or 'none built'))
            return 1
        print('%d glyphs match %s' % (len(glyphs), args.compare))
        return 0
    fon_format.write_font(args.out, spec['name'], spec['header'], glyphs)
    print('%s: %d of %d GB2312 characters' % (args.out, len(glyphs), len(charset.gb2312_characters())))
    return 0


if __name__ == '__main__':
    sys.exit(main())
