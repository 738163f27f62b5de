#!/usr/bin/env python3
"""Every text element of each SVG lies inside its drawing, measured with the
advance widths of the DejaVu Sans font file itself (read here from the font,
not from taven-study's table): svg_text_inside.py FONT_DIR FILE.svg..."""
import math
import re
import struct
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"


def font_widths(path):
    """Advance widths in em of every character the font maps (cmap format 4)."""
    data = open(path, "rb").read()
    tables = {}
    for i in range(struct.unpack(">H", data[4:6])[0]):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i])
        tables[tag.decode()] = offset
    units = struct.unpack(">H", data[tables["head"] + 18 : tables["head"] + 20])[0]
    metrics = struct.unpack(">H", data[tables["hhea"] + 34 : tables["hhea"] + 36])[0]
    ascent, descent = struct.unpack(">hh", data[tables["hhea"] + 4 : tables["hhea"] + 8])
    advance = [struct.unpack(">H", data[tables["hmtx"] + 4 * i : tables["hmtx"] + 4 * i + 2])[0]
               for i in range(metrics)]
    cmap = tables["cmap"]
    sub = None
    for i in range(struct.unpack(">H", data[cmap + 2 : cmap + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i : cmap + 12 + 8 * i])
        if platform == 3 and encoding == 1:
            sub = cmap + offset
    count = struct.unpack(">H", data[sub + 6 : sub + 8])[0] // 2
    ends = struct.unpack(">%dH" % count, data[sub + 14 : sub + 14 + 2 * count])
    starts = struct.unpack(">%dH" % count, data[sub + 16 + 2 * count : sub + 16 + 4 * count])
    deltas = struct.unpack(">%dh" % count, data[sub + 16 + 4 * count : sub + 16 + 6 * count])
    ranges_at = sub + 16 + 6 * count
    ranges = struct.unpack(">%dH" % count, data[ranges_at : ranges_at + 2 * count])

    def width(c):
        code = ord(c)
        for k in range(count):
            if starts[k] <= code <= ends[k]:
                if ranges[k] == 0:
                    glyph = (code + deltas[k]) & 0xFFFF
                else:
                    at = ranges_at + 2 * k + ranges[k] + 2 * (code - starts[k])
                    glyph = struct.unpack(">H", data[at : at + 2])[0]
                    glyph = (glyph + deltas[k]) & 0xFFFF if glyph else 0
                return advance[min(glyph, metrics - 1)] / units
        return advance[0] / units

    return width, ascent / units, -descent / units


def main():
    font_dir = sys.argv[1]
    regular = font_widths(font_dir + "/DejaVuSans.ttf")
    bold = font_widths(font_dir + "/DejaVuSans-Bold.ttf")
    faults = 0
    for path in sys.argv[2:]:
        root = ET.parse(path).getroot()
        width, height = float(root.get("width")), float(root.get("height"))
        base_size = float(root.get("font-size"))
        assert root.get("font-family", "").startswith("DejaVu Sans"), root.get("font-family")
        texts = list(root.iter(NS + "text"))
        assert texts, path
        for t in texts:
            text = t.text or ""
            size = float(t.get("font-size", base_size))
            w, ascent, descent = bold if t.get("font-weight") == "bold" else regular
            length = sum(w(c) for c in text) * size
            anchor = t.get("text-anchor", "start")
            start = {"start": 0, "middle": -length / 2, "end": -length}[anchor]
            transform = t.get("transform")
            if transform:
                m = re.match(r"translate\(([-\d.]+),([-\d.]+)\) rotate\(([-\d]+)\)", transform)
                tx, ty, angle = float(m.group(1)), float(m.group(2)), int(m.group(3))
                # The text's own box turned about its anchor point (a quarter
                # turn up or down for an axis label, 45 degrees for a bar's).
                turn = math.radians(angle)
                corners = [(a * math.cos(turn) - b * math.sin(turn) + tx,
                            a * math.sin(turn) + b * math.cos(turn) + ty)
                           for a in (start, start + length)
                           for b in (-ascent * size, descent * size)]
                box = (min(c[0] for c in corners), min(c[1] for c in corners),
                       max(c[0] for c in corners), max(c[1] for c in corners))
            else:
                x, y = float(t.get("x")), float(t.get("y"))
                box = (x + start, y - ascent * size, x + start + length, y + descent * size)
            if box[0] < 0 or box[1] < 0 or box[2] > width or box[3] > height:
                print("%s: '%s' extends to %s, outside 0 0 %g %g" %
                      (path, text, tuple(round(b, 1) for b in box), width, height))
                faults += 1
    if faults:
        sys.exit(1)
    print("every text inside its drawing in %d plots" % (len(sys.argv) - 2))


main()
