#!/usr/bin/env python3
"""Draws the error dialog's pictures: the 128x128 error sign and the two 8x9 Details triangles.

The shapes are described geometrically and rendered with 8x8 supersampling, so edges are anti-aliased and the
alpha channel is exact. Run it again after changing a shape; it rewrites the PNG files in resources/.
"""
import math
import os
import struct
import zlib

SAMPLES = 8


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples with straight alpha."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shade):
    """shade(x, y) gives (r, g, b, a) in 0..1 floats, premultiplied, for a sample point; averages 8x8 samples."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    for i in range(4):
                        acc[i] += c[i]
            n = SAMPLES * SAMPLES
            r, g, b, a = (v / n for v in acc)
            if a <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(min(255, round(v / a * 255)) for v in (r, g, b)) + (round(a * 255),))
        rows.append(row)
    return rows


def over(top, bottom):
    """Premultiplied 'over'."""
    a = top[3]
    return tuple(top[i] + bottom[i] * (1 - a) for i in range(4))


def error_sign(x, y):
    cx, cy, radius = 64.0, 63.0, 58.0
    dx, dy = x - cx, y - cy
    d = math.hypot(dx, dy)
    colour = (0.0, 0.0, 0.0, 0.0)
    # A soft shadow below the disc keeps it readable on white and on dark skins alike.
    sd = math.hypot(x - cx, y - (cy + 2.5))
    if sd < radius + 3:
        fall = max(0.0, min(1.0, (radius + 3 - sd) / 5.0))
        colour = over((0, 0, 0, 0.22 * fall), colour)
    if d <= radius:
        # Lit from the top left: a light red there, a deep red at the bottom right.
        t = max(0.0, min(1.0, ((dx + dy) / (2 * radius) + 0.5)))
        light, dark = (0.93, 0.33, 0.31), (0.70, 0.09, 0.10)
        rgb = tuple(light[i] * (1 - t) + dark[i] * t for i in range(3))
        if d > radius - 3.0:  # a darker rim
            rgb = tuple(c * 0.82 for c in rgb)
        colour = over(rgb + (1.0,), colour)
        # The white cross: two bars with round ends at 45 degrees.
        u = (dx + dy) / math.sqrt(2)
        v = (dx - dy) / math.sqrt(2)
        half_length, half_width = 27.0, 7.5
        for a, b in ((u, v), (v, u)):
            along = max(0.0, abs(a) - (half_length - half_width))
            if math.hypot(along, b) <= half_width:
                colour = over((1.0, 1.0, 1.0, 1.0), colour)
                break
    return colour


def inside_triangle(x, y, points):
    (x1, y1), (x2, y2), (x3, y3) = points
    def side(ax, ay, bx, by):
        return (bx - ax) * (y - ay) - (by - ay) * (x - ax)
    s1, s2, s3 = side(x1, y1, x2, y2), side(x2, y2, x3, y3), side(x3, y3, x1, y1)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


GLYPH = (0.25, 0.25, 0.25)


def triangle_shader(points):
    def shade(x, y):
        return GLYPH + (1.0,) if inside_triangle(x, y, points) else (0.0, 0.0, 0.0, 0.0)
    return lambda x, y: tuple(c * shade(x, y)[3] for c in shade(x, y)[:3]) + (shade(x, y)[3],)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    write_png(os.path.join(out, "ErrorSign.png"), 128, 128, render(128, 128, error_sign))
    # Details closed: a small triangle pointing right.
    write_png(os.path.join(out, "DetailsClosed.png"), 8, 9, render(8, 9, triangle_shader(((2.0, 0.5), (2.0, 8.5), (6.5, 4.5)))))
    # Details open: a triangle filling the lower right corner.
    write_png(os.path.join(out, "DetailsOpen.png"), 8, 9, render(8, 9, triangle_shader(((8.0, 1.0), (8.0, 8.0), (1.0, 8.0)))))


if __name__ == "__main__":
    main()
