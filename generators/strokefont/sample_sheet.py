#!/usr/bin/python3
"""Draws a sheet of sample characters from a stroke-font file to PNG, to check by eye
that the glyphs read well. Usage: sample_sheet.py FONT.fon OUT.png [TEXT]"""

import sys

from PIL import Image, ImageDraw

import fon_format

SAMPLE = (
    '永和九年岁在癸丑暮春之初会于会稽山阴之兰亭修禊事也群贤毕至少长咸集'
    '中国文字书法风雨电龙凤鹰囊罐餐疆口回田品器国圆图'
    '天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏'
    '０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪａｂｃｄｅｆｇ'
    '，。、；：？！“”（）【】《》·—…※○●□■△▲◇◆☆★→←↑↓'
    'αβγδεΑΒΓΔАБВГДабвгあいうえおかアイウエオカㄅㄆㄇㄈ'
    '─│┌┐└┘├┤┬┴┼①②③⑴⑵ⅠⅡⅢ㈠㈡§№℃‰￥'
)
COLUMNS = 20
CELL = 72
PAD = 8


def main():
    font_path, out_path = sys.argv[1], sys.argv[2]
    text = sys.argv[3] if len(sys.argv) > 3 else SAMPLE
    glyphs, name, height = fon_format.read_font(font_path)
    characters = [c for c in text if not c.isspace()]
    rows = (len(characters) + COLUMNS - 1) // COLUMNS
    sheet = Image.new('L', (COLUMNS * CELL, rows * CELL), 255)
    draw = ImageDraw.Draw(sheet)
    scale = (CELL - 2 * PAD) / height
    for number, character in enumerate(characters):
        left = (number % COLUMNS) * CELL + PAD
        bottom = (number // COLUMNS + 1) * CELL - PAD
        draw.rectangle([left, bottom - height * scale, left + height * scale, bottom], outline=225)
        code = {'·': (0xA1, 0xA4), '—': (0xA1, 0xAA)}.get(character)
        code = code or tuple(character.encode('gb2312'))
        record = glyphs.get(code)
        if record is None:
            draw.line([left, bottom, left + height * scale, bottom - height * scale], fill=160)
            continue
        for stroke in fon_format.decode_glyph(record):
            draw.line([(left + x * scale, bottom - y * scale) for x, y in stroke], fill=0, width=2)
    sheet.save(out_path)


if __name__ == '__main__':
    main()
