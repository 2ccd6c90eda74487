#!/usr/bin/env python3
"""Draws KadrelRapport's icon (kadrel-rapport.ico, 16, 32 and 48 px): a report sheet with a
frame-rate curve, and Kadrel's own dial in its lower right corner, so that the two programs
look related but are told apart at a glance.

It borrows the rasteriser, Kadrel's dial and the icon writer from Kadrel's art script
(meter/resources/make-art.py), so both icons come out of the same drawing code. Nothing
depends on time or chance: running it again remakes the committed file byte for byte:
    python3 report/win/resources/make-icon.py [output folder]
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART_SCRIPT = os.path.join(HERE, "..", "..", "..", "meter", "resources", "make-art.py")


def load_kadrel_art():
    sys.dont_write_bytecode = True  # leaves no cache folder in meter/resources
    spec = importlib.util.spec_from_file_location("kadrel_art", ART_SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


art = load_kadrel_art()


def paste(canvas, picture, left, top):
    """Lays a smaller canvas over a larger one at (left, top)."""
    for y, row in enumerate(picture.px):
        for x, (r, g, b, a) in enumerate(row):
            if a > 0 and 0 <= left + x < canvas.w and 0 <= top + y < canvas.h:
                canvas._over(left + x, top + y, (r, g, b), a)


def draw_report(size):
    c = art.Canvas(size, size)
    s = size / 48.0  # drawn on a 48-pixel grid, like Kadrel's dial
    fold = 9 * s
    left, top, right, bottom = 5 * s, 2 * s, 38 * s, 44 * s
    edge = [(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)]
    c.paint(art.polygon(edge), art.hex_colour("#5b6b7f"))                 # the sheet's edge
    inset = max(1.0, 1.5 * s)
    c.paint(art.polygon([(left + inset, top + inset), (right - fold - inset / 2, top + inset),
                         (right - inset, top + fold + inset / 2), (right - inset, bottom - inset),
                         (left + inset, bottom - inset)]), art.hex_colour("#f7f9fb"))
    c.paint(art.polygon([(right - fold, top), (right - fold, top + fold), (right, top + fold)]),
            art.hex_colour("#c9d3de"))                                     # the folded corner
    # A title line, then the chart: two grid lines, the raw rate in red, the average in blue.
    if size >= 32:
        c.paint(art.stroke([(left + 5 * s, top + 7 * s), (right - fold - 3 * s, top + 7 * s)],
                           2.2 * s), art.hex_colour("#101a28"))
    for y in (16, 26):
        c.paint(art.stroke([(left + 4 * s, y * s), (right - 4 * s, y * s)], max(0.8, 1.0 * s)),
                art.hex_colour("#c0c8d2"))
    curve = [(9, 28), (13, 22), (17, 24), (21, 15), (25, 18), (29, 12), (34, 14)]
    pen = max(1.2, 2.0 * s)
    if size >= 32:
        c.paint(art.stroke([(x * s, (y + 3) * s) for x, y in curve], 0.8 * pen),
                art.hex_colour("#e0372b"))
    c.paint(art.stroke([(x * s, (y + 1) * s) for x, y in curve], pen), art.hex_colour("#2a62c8"))
    # Kadrel's dial, a little over half the icon's size, over the sheet's lower right corner.
    dial_size = {16: 10, 32: 19, 48: 27}[size]
    paste(c, art.draw_dial(dial_size), size - dial_size, size - dial_size)
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    with open(os.path.join(out, "kadrel-rapport.ico"), "wb") as f:
        f.write(art.ico_file([draw_report(16), draw_report(32), draw_report(48)]))


if __name__ == "__main__":
    main()
