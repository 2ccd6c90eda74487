#!/usr/bin/env python3
"""Draws Kadrel's icon (kadrel.ico: a dial with a needle, 16, 32 and 48 px) and the maker's
logo (vorn-logo.bmp: "Vorn" on a night-blue plate, 113 x 20, 8-bit palette).

Plain Python, no packages: a tiny anti-aliased rasteriser (shapes sampled 6 x 6 times per
pixel) and writers for the two Windows file formats. Nothing depends on time or chance, so
running it again remakes the committed files byte for byte:
    python3 meter/resources/make-art.py [output folder]
"""
import math
import os
import struct
import sys

SUBSAMPLES = 6  # per pixel and axis


# ---- Shapes: each is (bounding box, inside test on real coordinates; y grows downwards).

def disc(cx, cy, r):
    return (cx - r, cy - r, cx + r, cy + r), lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring_sector(cx, cy, r_in, r_out, deg_from, deg_to):
    """Part of a ring between two angles, counter-clockwise, 0 degrees pointing right."""
    def inside(x, y):
        dx, dy = x - cx, cy - y
        d2 = dx * dx + dy * dy
        if not r_in * r_in <= d2 <= r_out * r_out:
            return False
        a = math.degrees(math.atan2(dy, dx))
        return (a - deg_from) % 360 <= (deg_to - deg_from) % 360
    return (cx - r_out, cy - r_out, cx + r_out, cy + r_out), inside


def polygon(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]

    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return (min(xs), min(ys), max(xs), max(ys)), inside


def stroke(points, width):
    """A polyline drawn with a round pen."""
    h = width / 2
    segs = list(zip(points, points[1:])) or [(points[0], points[0])]

    def inside(x, y):
        for (x1, y1), (x2, y2) in segs:
            dx, dy = x2 - x1, y2 - y1
            t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
            if (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= h * h:
                return True
        return False
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h), inside


def arc_points(cx, cy, rx, ry, deg_from, deg_to, steps=24):
    """Points along an ellipse arc (counter-clockwise on screen when deg_to > deg_from)."""
    return [(cx + rx * math.cos(math.radians(a)), cy - ry * math.sin(math.radians(a)))
            for a in (deg_from + (deg_to - deg_from) * i / steps for i in range(steps + 1))]


# ---- Canvas: straight (non-premultiplied) RGBA floats, painted with "over".

class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.w, self.h = width, height
        self.px = [[list(background) for _ in range(width)] for _ in range(height)]

    def paint(self, shape, colour, alpha=1.0, shear=0.0, shear_base=0.0):
        """Fills a shape; shear slants it (x moves right by shear per pixel above shear_base)."""
        (x0, y0, x1, y1), inside = shape
        if shear:
            shifts = (shear * (shear_base - y0), shear * (shear_base - y1))
            x0, x1 = x0 + min(shifts), x1 + max(shifts)
        n = SUBSAMPLES
        for py in range(max(0, int(y0) - 1), min(self.h, int(y1) + 2)):
            for px in range(max(0, int(x0) - 1), min(self.w, int(x1) + 2)):
                hits = 0
                for sy in range(n):
                    y = py + (sy + 0.5) / n
                    for sx in range(n):
                        x = px + (sx + 0.5) / n
                        if inside(x - shear * (shear_base - y), y):
                            hits += 1
                if hits:
                    self._over(px, py, colour, alpha * hits / (n * n))

    def fill_rows(self, colour_of_row):
        for y in range(self.h):
            for x in range(self.w):
                self._over(x, y, colour_of_row(y), 1.0)

    def _over(self, x, y, colour, a):
        r, g, b = colour
        dst = self.px[y][x]
        out_a = a + dst[3] * (1 - a)
        if out_a > 0:
            for i, c in enumerate((r, g, b)):
                dst[i] = (c * a + dst[i] * dst[3] * (1 - a)) / out_a
        dst[3] = out_a

    def rgba_bytes(self):
        """Rows of (r, g, b, a) tuples of 0..255 integers."""
        return [[tuple(int(round(max(0.0, min(255.0, v if i < 3 else v * 255)))) for i, v in enumerate(p))
                 for p in row] for row in self.px]


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


# ---- The icon: a dark dial, a green-yellow-red scale and a needle well into the green.

def draw_dial(size):
    c = Canvas(size, size)
    s = size / 48.0  # the design is drawn on a 48-pixel grid
    cx = cy = size / 2
    c.paint(disc(cx, cy, 23.5 * s), hex_colour("#5b6b7f"))                # bezel
    c.paint(disc(cx, cy, 21.5 * s), hex_colour("#101a28"))                # face
    scale_in, scale_out = (14.0 if size > 16 else 12.5) * s, 20.0 * s
    # The scale runs clockwise from low (bottom left) to high (bottom right): red, yellow, green.
    for deg_from, deg_to, colour in ((135, 225, "#e0372b"), (45, 135, "#f2c230"), (-45, 45, "#3cb44b")):
        c.paint(ring_sector(cx, cy, scale_in, scale_out, deg_from, deg_to), hex_colour(colour))
    ticks = 7 if size >= 48 else 5 if size >= 32 else 0
    for i in range(ticks):
        a = math.radians(225 - 270 * i / (ticks - 1))
        r1, r2 = scale_in - 3.5 * s, scale_in - 0.5 * s
        c.paint(stroke([(cx + r1 * math.cos(a), cy - r1 * math.sin(a)),
                        (cx + r2 * math.cos(a), cy - r2 * math.sin(a))], 1.6 * s), hex_colour("#e8eef5"))
    needle = math.radians(20)
    tip = 18.5 * s
    back = 6.0 * s
    half = max(1.9, 3.0 * s)
    ux, uy = math.cos(needle), -math.sin(needle)
    c.paint(polygon([(cx + ux * tip, cy + uy * tip),
                     (cx - uy * half - ux * back, cy + ux * half - uy * back),
                     (cx + uy * half - ux * back, cy - ux * half - uy * back)]), hex_colour("#ff7a1a"))
    c.paint(disc(cx, cy, max(1.6, 3.4 * s)), hex_colour("#d8dee6"))       # hub
    return c


def ico_file(canvases):
    """A .ico with 32-bit images (alpha plus the AND mask older readers want)."""
    header = struct.pack("<HHH", 0, 1, len(canvases))
    entries, images = b"", b""
    offset = 6 + 16 * len(canvases)
    for c in canvases:
        rows = c.rgba_bytes()
        xor = b"".join(bytes(v for r, g, b, a in row for v in (b, g, r, a)) for row in reversed(rows))
        mask_stride = ((c.w + 31) // 32) * 4
        mask = b""
        for row in reversed(rows):
            bits = bytearray(mask_stride)
            for x, (_, _, _, a) in enumerate(row):
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(bits)
        info = struct.pack("<IiiHHIIiiII", 40, c.w, 2 * c.h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        image = info + xor + mask
        entries += struct.pack("<BBBBHHII", c.w % 256, c.h % 256, 0, 0, 1, 32, len(image), offset)
        images += image
        offset += len(image)
    return header + entries + images


# ---- The logo: "Vorn" in slanted round-pen letters on a night-blue plate, underlined by a
# swept wing edge that rises to the right.

def ribbon(points, width_from, width_to):
    """A band along a polyline whose width changes evenly from one end to the other."""
    left, right = [], []
    for i, (x, y) in enumerate(points):
        (xa, ya), (xb, yb) = points[max(0, i - 1)], points[min(len(points) - 1, i + 1)]
        length = math.hypot(xb - xa, yb - ya)
        nx, ny = -(yb - ya) / length, (xb - xa) / length
        half = (width_from + (width_to - width_from) * i / (len(points) - 1)) / 2
        left.append((x + nx * half, y + ny * half))
        right.append((x - nx * half, y - ny * half))
    return polygon(left + right[::-1])


def draw_logo():
    w, h = 113, 20
    c = Canvas(w, h)
    top, bottom = hex_colour("#2a5288"), hex_colour("#0c1f3c")
    c.fill_rows(lambda y: mix(top, bottom, y / (h - 1)))
    c.paint(((0, 0, w, 1), lambda x, y: y < 1), hex_colour("#6f93c4"), 0.8)   # light top edge
    c.paint(((0, h - 1, w, h), lambda x, y: y >= h - 1), hex_colour("#06101f"))

    sky = hex_colour("#a6caf0")
    white = hex_colour("#ffffff")
    base, cap, xh = 14.5, 2.5, 6.5  # baseline, capital top, x-height top
    slant = dict(shear=0.2, shear_base=base)
    pen = 2.2

    # The wing edge: low and thin under the letters, then sweeping up and widening.
    edge = [(x, 18.2 - 14.5 * ((x - 4) / 103) ** 3) for x in (4 + 103 * i / 60 for i in range(61))]
    c.paint(ribbon(edge, 0.6, 2.4), sky)

    x = 10.0
    c.paint(stroke([(x, cap), (x + 5.4, base), (x + 10.8, cap)], pen), white, **slant)          # V
    x += 13.4
    c.paint(stroke(arc_points(x + 3.8, (xh + base) / 2, 3.8, (base - xh) / 2, 0, 360, 32), pen),
            white, **slant)                                                                      # o
    x += 10.8
    c.paint(stroke([(x, base), (x, xh)], pen), white, **slant)                                   # r
    c.paint(stroke(arc_points(x + 3.8, xh + 3.4, 3.8, 3.4, 180, 75, 12), pen), white, **slant)
    x += 8.0
    c.paint(stroke([(x, base), (x, xh)], pen), white, **slant)                                   # n
    c.paint(stroke([(x, base - 4.5)] + arc_points(x + 3.6, xh + 3.4, 3.6, 3.4, 180, 0, 16)
                   + [(x + 7.2, base)], pen), white, **slant)
    return c


def median_cut(colour_counts, limit):
    """Reduces a {colour: count} table to at most `limit` colours; returns the palette."""
    boxes = [sorted(colour_counts.items())]
    while len(boxes) < limit:
        splittable = [b for b in boxes if len(b) > 1]
        if not splittable:
            break

        def spread(box):
            return max(max(c[0][i] for c in box) - min(c[0][i] for c in box) for i in range(3))
        box = max(splittable, key=spread)
        boxes.remove(box)
        axis = max(range(3), key=lambda i: max(c[0][i] for c in box) - min(c[0][i] for c in box))
        box.sort(key=lambda c: (c[0][axis], c[0]))
        total, running, cut = sum(n for _, n in box), 0, 1
        for i, (_, n) in enumerate(box[:-1]):
            running += n
            if running * 2 >= total:
                cut = i + 1
                break
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = sum(n for _, n in box)
        palette.append(tuple(int(round(sum(c[i] * n for c, n in box) / total)) for i in range(3)))
    return sorted(set(palette))


def bmp8_file(canvas):
    """An 8-bit palettised BMP (256-entry colour table), rows bottom-up."""
    rows = [[p[:3] for p in row] for row in canvas.rgba_bytes()]
    counts = {}
    for row in rows:
        for p in row:
            counts[p] = counts.get(p, 0) + 1
    palette = sorted(counts) if len(counts) <= 256 else median_cut(counts, 256)
    nearest = {}

    def index_of(p):
        if p not in nearest:
            nearest[p] = min(range(len(palette)),
                             key=lambda i: sum((a - b) ** 2 for a, b in zip(p, palette[i])))
        return nearest[p]
    stride = (canvas.w + 3) // 4 * 4
    pixels = b"".join(bytes(index_of(p) for p in row) + bytes(stride - canvas.w) for row in reversed(rows))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + bytes(4 * (256 - len(palette)))
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + table + pixels


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(out, "kadrel.ico"), "wb") as f:
        f.write(ico_file([draw_dial(16), draw_dial(32), draw_dial(48)]))
    with open(os.path.join(out, "vorn-logo.bmp"), "wb") as f:
        f.write(bmp8_file(draw_logo()))


if __name__ == "__main__":
    main()
