#!/usr/bin/env python3
"""Draws the program icon, a shuttle leaving a clock face, and writes it as a
Windows icon file and as PNGs for the freedesktop hicolor theme.

The icon file holds nine classic images (BMP data with an AND mask, as a
Windows resource compiler expects): 48, 32 and 16 pixels square, each in
16 colours, 256 colours and 24-bit colour. The PNGs carry full alpha.

The art is vector shapes on a 16-unit square, scaled to each size, with a few
details that only show from 32 pixels up. At 16 x 16 the same picture is
drawn pixel by pixel instead, because scaled shapes blur at that size. Output
depends on nothing but the arguments: two runs give the same bytes.

    make_icon.py --ico program_icon.ico --png-dir hicolor --png-name NAME --png-sizes 16,32
writes program_icon.ico, hicolor/16x16/apps/NAME.png and hicolor/32x32/apps/NAME.png.
"""

import argparse
import math
import pathlib
import struct
import zlib

GRID = 16.0
ICO_SIZES = (48, 32, 16)
ICO_DEPTHS = (4, 8, 24)

# Colours of the art, chosen to land on the standard 16-colour palette.
RIM = (24, 40, 128)
FACE = (255, 255, 255)
INK = (16, 16, 24)
RED = (208, 24, 24)
HULL = (200, 204, 212)
HULL_SHADE = (128, 132, 144)
HULL_EDGE = (56, 60, 72)
WINDOW = (16, 80, 216)
FLAME = (255, 140, 0)
FLAME_CORE = (255, 236, 64)


# --- Shapes: each answers whether a point (in grid units) lies inside it. ---

class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r2 = cx, cy, r * r
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def contains(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return dx * dx + dy * dy <= self.r2


class Polygon:
    def __init__(self, points):
        self.points = points
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))

    def contains(self, x, y):
        inside = False
        pts = self.points
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside


class Stroke:
    """Segments of the given width with round ends; closed joins the last point to the first."""

    def __init__(self, points, width, closed=False):
        self.segments = list(zip(points, points[1:]))
        if closed:
            self.segments.append((points[-1], points[0]))
        self.h2 = (width / 2.0) ** 2
        h = width / 2.0
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.bbox = (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h)

    def contains(self, x, y):
        for (ax, ay), (bx, by) in self.segments:
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx - x, ay + t * dy - y
            if px * px + py * py <= self.h2:
                return True
        return False


def art(size):
    """The icon as (shape, colour) pairs, back to front, for an image of `size` pixels."""
    fine = size >= 32
    layers = []

    # The clock face, lower left. The hands are a whole number of pixels wide and
    # the centre is placed so that their edges fall between pixels.
    pixel = GRID / size
    hand_pixels = max(1, round(size / GRID))

    def snap(v):
        at = v / pixel
        return (round(at) if hand_pixels % 2 == 0 else math.floor(at) + 0.5) * pixel

    cx, cy = snap(6.5), snap(9.5)
    hand = hand_pixels * pixel
    layers.append((Circle(cx, cy, 6.4), RIM))
    layers.append((Circle(cx, cy, 5.15), FACE))
    for hour in range(12) if fine else range(0, 12, 3):
        angle = math.radians(hour * 30)
        sx, sy = math.sin(angle), -math.cos(angle)
        inner = 3.9 if hour % 3 == 0 else 4.3
        layers.append((Stroke([(cx + inner * sx, cy + inner * sy), (cx + 4.7 * sx, cy + 4.7 * sy)],
                              0.7 if fine else 0.9), INK))
    layers.append((Stroke([(cx, cy), (cx - 2.9, cy)], hand), INK))  # hour hand at nine
    layers.append((Stroke([(cx, cy), (cx, cy - 4.0)], hand), INK))  # minute hand at twelve
    if fine:
        layers.append((Stroke([(cx, cy), (cx + 2.6, cy + 2.6)], 0.35), RED))  # second hand
    layers.append((Circle(cx, cy, 0.75 if fine else 0.6), RED))

    # The shuttle, climbing to the upper right from the clock's rim. Drawn in its own
    # frame (u along the hull from the tail, v across it) and turned through 45 degrees.
    tail_x, tail_y = 9.4, 7.6
    ux, uy = math.sqrt(0.5), -math.sqrt(0.5)
    vx, vy = -uy, ux

    def at(u, v):
        return (tail_x + u * ux + v * vx, tail_y + u * uy + v * vy)

    flame = [at(0.2, -1.0), at(-2.6, 0.0), at(0.2, 1.0)]
    layers.append((Polygon(flame), FLAME))
    layers.append((Polygon([at(0.2, -0.5), at(-1.5, 0.0), at(0.2, 0.5)]), FLAME_CORE))
    wings = [at(0.3, -3.1), at(2.9, -1.1), at(2.9, 1.1), at(0.3, 3.1), at(0.9, 0.0)]
    layers.append((Polygon(wings), RED))
    layers.append((Stroke(wings, 0.45 if fine else 0.6, closed=True), HULL_EDGE))
    hull = [at(0.0, -1.15), at(4.6, -1.15), at(6.2, -0.5), at(7.0, 0.0), at(6.2, 0.5),
            at(4.6, 1.15), at(0.0, 1.15)]
    layers.append((Polygon(hull), HULL))
    layers.append((Stroke(hull, 0.45 if fine else 0.6, closed=True), HULL_EDGE))
    if fine:
        layers.append((Stroke([at(5.0, 0.0), at(5.7, 0.0)], 0.7), WINDOW))
        layers.append((Stroke([at(0.6, 0.0), at(3.6, 0.0)], 0.3), RED))  # stripe along the hull
    else:
        layers.append((Circle(*at(5.2, 0.0), 0.55), WINDOW))
    return layers


# The 16 x 16 image, one letter a pixel.
PIXELS_16 = (
    "..............GD",
    ".........R..SSGD",
    ".........RRSBGG.",
    "....NNNNNRSSGG..",
    "..NNWWWWRSSGG...",
    ".NWWWWKWWOSGRR..",
    ".NWWWWKWOYOR....",
    "NWWWWWKWWOWRN...",
    "NWWWWWKWWWWWN...",
    "NWWKKKRWWWKWN...",
    "NWWWWWWWWWWWN...",
    "NWWWWWWWWWWWN...",
    ".NWWWWWWWWWN....",
    ".NWWWWKWWWWN....",
    "..NNWWWWWNN.....",
    "....NNNNN.......",
)
PIXEL_COLOURS = {"N": RIM, "W": FACE, "K": INK, "R": RED, "S": HULL, "G": HULL_SHADE,
                 "D": HULL_EDGE, "B": WINDOW, "O": FLAME, "Y": FLAME_CORE}


def render(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    if size == len(PIXELS_16):
        return [[PIXEL_COLOURS[c] + (255,) if c != "." else (0, 0, 0, 0) for c in row]
                for row in PIXELS_16]
    return supersample(art(size), size)


def supersample(layers, size):
    """Averages samples of the shapes over each pixel; coverage becomes alpha."""
    samples = 8 if size <= 32 else 4
    scale = GRID / size
    offsets = [(i + 0.5) / samples for i in range(samples)]
    rows = []
    for py in range(size):
        y0, y1 = py * scale, (py + 1) * scale
        row = []
        for px in range(size):
            x0, x1 = px * scale, (px + 1) * scale
            here = [(shape, colour) for shape, colour in reversed(layers)
                    if shape.bbox[0] <= x1 and shape.bbox[2] >= x0
                    and shape.bbox[1] <= y1 and shape.bbox[3] >= y0]
            r = g = b = hits = 0
            if here:
                for oy in offsets:
                    y = (py + oy) * scale
                    for ox in offsets:
                        x = (px + ox) * scale
                        for shape, colour in here:
                            if shape.contains(x, y):
                                r += colour[0]
                                g += colour[1]
                                b += colour[2]
                                hits += 1
                                break
            if hits:
                row.append((round(r / hits), round(g / hits), round(b / hits),
                            round(255 * hits / (samples * samples))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


# --- Palettes and the icon file. ---

VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
         (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def palette256():
    """Black first (the colour behind transparent pixels), then the 6 x 6 x 6 cube and greys."""
    colours = [(0, 0, 0)]
    steps = (0, 51, 102, 153, 204, 255)
    colours += [(r, g, b) for r in steps for g in steps for b in steps if (r, g, b) != (0, 0, 0)]
    colours += [c for c in VGA16 if c not in colours]
    grey = 4
    while len(colours) < 256:
        if (grey, grey, grey) not in colours:
            colours.append((grey, grey, grey))
        grey += 6
    return colours


def nearest(colour, palette, cache):
    index = cache.get(colour)
    if index is None:
        index = min(range(len(palette)),
                    key=lambda i: sum((a - b) ** 2 for a, b in zip(colour, palette[i])))
        cache[colour] = index
    return index


def bmp_rows(bits, row_values):
    """One bottom-up DIB row: pixel values packed at `bits` per pixel, padded to 4 bytes."""
    if bits == 24:
        data = bytearray()
        for r, g, b in row_values:
            data += bytes((b, g, r))
    else:
        acc = 0
        n = 0
        data = bytearray()
        for v in row_values:
            acc = (acc << bits) | v
            n += bits
            if n == 8:
                data.append(acc)
                acc = n = 0
        if n:
            data.append(acc << (8 - n))
    while len(data) % 4:
        data.append(0)
    return bytes(data)


def ico_image(rows, bits):
    """BITMAPINFOHEADER, palette, colour bitmap and AND mask of one icon image."""
    size = len(rows)
    palette = {4: VGA16, 8: palette256(), 24: []}[bits]
    cache = {}
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        opaque = [a >= 128 for (_, _, _, a) in row]
        colours = [(r, g, b) if o else (0, 0, 0) for (r, g, b, _), o in zip(row, opaque)]
        values = colours if bits == 24 else [nearest(c, palette, cache) for c in colours]
        xor += bmp_rows(bits, values)
        mask += bmp_rows(1, [0 if o else 1 for o in opaque])
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + table + bytes(xor) + bytes(mask)


def ico_file(images):
    """images: (size, bits, data) triples, in the order they are to be listed."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 16 if bits == 4 else 0, 0,
                           1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, data in images)


def png_file(rows):
    """An 8-bit RGBA PNG; colours are un-premultiplied averages, so edges keep their hue."""
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a) if a else (0, 0, 0, 0))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ico", type=pathlib.Path, help="icon file to write")
    parser.add_argument("--png-dir", type=pathlib.Path, help="hicolor theme folder to fill")
    parser.add_argument("--png-name", default="k52shuttlenavigate", help="icon name, without .png")
    parser.add_argument("--png-sizes", default="16,32,48", help="comma-separated pixel sizes")
    args = parser.parse_args()
    if not args.ico and not args.png_dir:
        parser.error("nothing to write: give --ico, --png-dir or both")
    try:
        png_sizes = [int(s) for s in args.png_sizes.split(",")]
    except ValueError:
        parser.error(f"--png-sizes wants numbers: {args.png_sizes}")
    if any(not 1 <= s <= 1024 for s in png_sizes):
        parser.error(f"--png-sizes out of range: {args.png_sizes}")

    rendered = {}

    def image(size):
        if size not in rendered:
            rendered[size] = render(size)
        return rendered[size]

    if args.ico:
        images = [(s, bits, ico_image(image(s), bits)) for s in ICO_SIZES for bits in ICO_DEPTHS]
        args.ico.parent.mkdir(parents=True, exist_ok=True)
        args.ico.write_bytes(ico_file(images))
    if args.png_dir:
        for s in png_sizes:
            path = args.png_dir / f"{s}x{s}" / "apps" / f"{args.png_name}.png"
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(png_file(image(s)))


if __name__ == "__main__":
    main()
