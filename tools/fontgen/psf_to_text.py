#!/usr/bin/env python3
"""Converts a PC Screen Font (PSF1 or PSF2, optionally gzipped) with a Unicode
table into the text glyph format of assets/fonts/, laid out in code page 437
order. Used once to make assets/fonts/console8x16.txt:

    python3 tools/fontgen/psf_to_text.py Uni2-Terminus16.psf.gz \
        assets/fonts/console8x16.txt

The shade and half blocks that the font lacks (178, 220 to 223) are drawn by
block_glyph below; other codes whose Unicode character the font lacks are left
out (they show blank).
"""

import gzip
import struct
import sys

# Graphic forms of the control codes 1..31 and of 127 in code page 437.
LOW_CODES = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]


def cp437_code_point(code):
    if code < 32:
        return LOW_CODES[code]
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


def read_psf(path):
    data = open(path, "rb").read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        width, size, offset = 8, height, 4
        has_table = bool(mode & 6)
        glyphs = [data[offset + i * size: offset + (i + 1) * size] for i in range(count)]
        table = {}
        pos = offset + count * size
        if has_table:
            for i in range(count):
                seq = False
                while True:
                    (value,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if value == 0xFFFF:
                        break
                    if value == 0xFFFE:
                        seq = True
                    elif not seq:
                        table.setdefault(value, i)
        return width, height, glyphs, table
    if data[:4] == b"\x72\xb5\x4a\x86":
        _, _, header, flags, count, size, height, width = struct.unpack_from("<8I", data, 0)
        glyphs = [data[header + i * size: header + (i + 1) * size] for i in range(count)]
        table = {}
        pos = header + count * size
        if flags & 1:
            for i in range(count):
                seq = False
                while True:
                    byte = data[pos]
                    if byte == 0xFF:
                        pos += 1
                        break
                    if byte == 0xFE:
                        seq = True
                        pos += 1
                        continue
                    length = 1 if byte < 0x80 else 2 if byte < 0xE0 else 3 if byte < 0xF0 else 4
                    char = data[pos: pos + length].decode("utf-8")
                    pos += length
                    if not seq:
                        table.setdefault(ord(char), i)
        return width, height, glyphs, table
    raise SystemExit("not a PSF font: " + path)


def block_glyph(code, height):
    """The block elements the font lacks, drawn here: shades and half blocks."""
    rows = []
    for y in range(height):
        if code == 178:  # dark shade: three pixels of four
            bits = 0xFF & ~(0x88 >> (2 * (y % 2)))
        elif code == 220:  # lower half
            bits = 0xFF if y >= height // 2 else 0
        elif code == 223:  # upper half
            bits = 0xFF if y < height // 2 else 0
        elif code == 221:  # left half
            bits = 0xF0
        elif code == 222:  # right half
            bits = 0x0F
        else:
            return None
        rows.append(bits)
    return rows


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: psf_to_text.py FONT.psf[.gz] OUTPUT.txt")
    width, height, glyphs, table = read_psf(sys.argv[1])
    if width != 8:
        raise SystemExit("only 8-pixel-wide fonts are handled")
    lines = [
        "# 8 x 16 console font in code page 437 order, converted by",
        "# tools/fontgen/psf_to_text.py; see README.md and OFL.txt beside this file.",
        "# Each glyph: a line 'code N' (N the code page 437 code, then the",
        "# character), then one line per pixel row, '#' set and '.' clear.",
        "height %d" % height,
    ]
    missing = []
    for code in range(1, 256):
        cp = cp437_code_point(code)
        index = table.get(cp)
        rows = glyphs[index][:height] if index is not None else block_glyph(code, height)
        if rows is None:
            missing.append(code)
            continue
        lines.append("")
        lines.append("code %d %s" % (code, chr(cp)))
        for row in rows:
            lines.append("".join("#" if row & (0x80 >> bit) else "." for bit in range(8)))
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    if missing:
        print("codes without a glyph:", missing, file=sys.stderr)


if __name__ == "__main__":
    main()
