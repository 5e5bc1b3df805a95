#!/usr/bin/env python3
"""Draws the label unit's two cursors, "ImageHandleUp" (an open hand) and "ImageHandleDown" (a grabbing hand), as
32x32 cursor files with alpha, from capsule shapes rendered with 4x4 supersampling: white fill, black outline.
"""
import math
import os
import struct

SIZE, SAMPLES, OUTLINE = 32, 4, 1.1


def capsule(px, py, ax, ay, bx, by, r):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy or 1)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy) - r


def rounded_box(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    qx = abs(px - cx) - ((x1 - x0) / 2 - r)
    qy = abs(py - cy) - ((y1 - y0) / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


PALM = (10.0, 14.0, 24.5, 26.0, 4.0)
OPEN = [(12, 7, 12, 16, 2.0), (15.5, 5, 15.5, 16, 2.0), (19, 6, 19, 16, 2.0), (22.5, 9, 22.5, 17, 1.8),
        (6, 14.5, 10.5, 20.5, 2.0)]
CLOSED = [(12, 12, 12, 16, 2.0), (15.5, 11.5, 15.5, 16, 2.0), (19, 12, 19, 16, 2.0), (22.5, 13, 22.5, 17, 1.8),
          (8.5, 17, 11, 20, 2.0)]


def sample(px, py, fingers):
    """Painter's order, palm first: each shape covers what lies under it with its white fill and black outline,
    so the fingers stay apart. Returns None outside, else the grey level."""
    grey = None
    shapes = [lambda: rounded_box(px, py, *PALM)] + [lambda f=f: capsule(px, py, *f) for f in fingers]
    for shape in shapes:
        d = shape()
        if d <= 0:
            grey = 1.0
        elif d <= OUTLINE:
            grey = 0.0
    return grey


def render(fingers):
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            covered = white = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    g = sample(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES, fingers)
                    if g is not None:
                        covered += 1
                        white += g
            n = SAMPLES * SAMPLES
            v = round(255 * white / covered) if covered else 0
            row.append((v, v, v, round(255 * covered / n)))
        pixels.append(row)
    return pixels


def write_cursor(path, pixels, hotspot):
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask = bytes(4 * SIZE)  # every pixel drawn through its alpha
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hotspot[0], hotspot[1],
                                                            len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + image)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    write_cursor(os.path.join(out, "ImageHandleUp.cur"), render(OPEN), (16, 16))
    write_cursor(os.path.join(out, "ImageHandleDown.cur"), render(CLOSED), (16, 18))


if __name__ == "__main__":
    main()
