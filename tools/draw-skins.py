#!/usr/bin/env python3
"""Draws the two skins the program ships and writes their skin files.

    tools/draw-skins.py                          rewrites sample/Skin/English and sample/Skin/Dark
    tools/draw-skins.py --preview docs/skins/preview.png
                                                 also composes docs/skins/preview-English.png and -Dark.png

Both skins share one geometry and differ only in their palettes, so every shape below is described once. Shapes are
rendered with 8x8 supersampling: edges are anti-aliased and the alpha channel is exact. Two exceptions are
deliberate: the window frame's alpha is either 0 or 255, because the window region cut from it has no partial
pixels and the frame is drawn opaque; and the size grip's dots are whole pixels, because they are a 24-bit BMP
with a colour key (so that both transparency modes of the skin format ship), which has no partial pixels either.

Lengths are pixels at 96 dots per inch. The skin files ask the reader to scale frame widths, nine-grid destination
margins and positions to the screen, so a frame keeps its proportions at 144 dots per inch; glyphs and caption buttons
are drawn centred at their own size there, which keeps their 1-pixel lines crisp instead of stretching them.

The preview reads the skin files back (not the tables below), so it also checks that every state rectangle lies
inside its image, and paints them the way the skin painter does: nine-grid cells stretched nearest-neighbour,
alpha blending, colour keys, centred glyphs and the window region. Its texts are drawn with ImageMagick's
`convert` when it is installed; everything else is Python's standard library.
"""
import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import textwrap
import xml.etree.ElementTree as ET
import zlib

SAMPLES = 8
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SKIN_ROOT = os.path.join(ROOT, "sample", "Skin")
KEY = (255, 0, 255)  # clFuchsia, the colour key of the BMP

# ---------------------------------------------------------------------------------------------------------------
# Images and their files


class Image:
    """Pixels as (r, g, b, a) byte tuples with straight alpha; row 0 is the top row."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.rows = [[fill] * width for _ in range(height)]

    def paste(self, other, x, y):
        for j, row in enumerate(other.rows):
            self.rows[y + j][x:x + other.width] = row


def write_png(path, image):
    raw = bytearray()
    for row in image.rows:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_bmp(path, image):
    """A 24-bit bottom-up BMP; fully transparent pixels become the colour key."""
    stride = (image.width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(image.rows):
        line = bytearray()
        for r, g, b, a in row:
            line += bytes((b, g, r)) if a else bytes(KEY[::-1])
        pixels += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, image.width, image.height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


# ---------------------------------------------------------------------------------------------------------------
# Shapes: point tests with a bounding box, rendered by supersampling


class Shape:
    def __init__(self, bbox, contains):
        self.bbox, self.contains = bbox, contains


def rect(x0, y0, x1, y1):
    return Shape((x0, y0, x1, y1), lambda x, y: x0 <= x < x1 and y0 <= y < y1)


def rrect(x0, y0, x1, y1, r):
    def contains(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        dx = max(x0 + r - x, 0.0, x - (x1 - r))
        dy = max(y0 + r - y, 0.0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return Shape((x0, y0, x1, y1), contains)


def ring(x0, y0, x1, y1, r, width=1.0):
    """The outline of a rounded rectangle, `width` pixels thick, inside its bounds."""
    return minus(rrect(x0, y0, x1, y1, r), rrect(x0 + width, y0 + width, x1 - width, y1 - width, max(0.0, r - width)))


def segment(x0, y0, x1, y1, half_width):
    """A stroke with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def contains(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        ex, ey = x - (x0 + t * dx), y - (y0 + t * dy)
        return ex * ex + ey * ey <= half_width * half_width
    h = half_width
    return Shape((min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h), contains)


def polygon(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]

    def contains(x, y):
        inside = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside
    return Shape((min(xs), min(ys), max(xs), max(ys)), contains)


def union(*shapes):
    b = [s.bbox for s in shapes]
    return Shape((min(v[0] for v in b), min(v[1] for v in b), max(v[2] for v in b), max(v[3] for v in b)),
                 lambda x, y: any(s.contains(x, y) for s in shapes))


def minus(a, b):
    return Shape(a.bbox, lambda x, y: a.contains(x, y) and not b.contains(x, y))


def clip(a, b):
    box = (max(a.bbox[0], b.bbox[0]), max(a.bbox[1], b.bbox[1]), min(a.bbox[2], b.bbox[2]), min(a.bbox[3], b.bbox[3]))
    return Shape(box, lambda x, y: a.contains(x, y) and b.contains(x, y))


def rgba(colour, alpha=1.0):
    """'#rrggbb' and an opacity as a paint: a function of the sample point giving straight (r, g, b, a) floats."""
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return lambda x, y: (r, g, b, alpha)


def vertical_gradient(top, bottom, y0, y1):
    a, b = rgba(top)(0, 0), rgba(bottom)(0, 0)

    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(a[i] * (1 - t) + b[i] * t for i in range(3)) + (1.0,)
    return paint


def render(width, height, layers):
    """layers: (shape, paint) pairs, bottom first, in pixel coordinates; pixel (i, j) covers [i, i+1) x [j, j+1)."""
    image = Image(width, height)
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    n = SAMPLES * SAMPLES
    for py in range(height):
        for px in range(width):
            active = [(s, p) for s, p in layers
                      if s.bbox[0] < px + 1 and s.bbox[2] > px and s.bbox[1] < py + 1 and s.bbox[3] > py]
            if not active:
                continue
            ar = ag = ab = aa = 0.0
            for oy in offsets:
                y = py + oy
                for ox in offsets:
                    x = px + ox
                    r = g = b = a = 0.0
                    for shape, paint in active:
                        if shape.contains(x, y):
                            sr, sg, sb, sa = paint(x, y)
                            k = 1.0 - sa
                            r, g, b, a = sr * sa + r * k, sg * sa + g * k, sb * sa + b * k, sa + a * k
                    ar, ag, ab, aa = ar + r, ag + g, ab + b, aa + a
            if aa > 0:
                image.rows[py][px] = (min(255, round(ar / aa * 255)), min(255, round(ag / aa * 255)),
                                      min(255, round(ab / aa * 255)), round(aa / n * 255))
    return image


def binary_alpha(image, outside):
    """Alpha 255 where a pixel is at least half covered, else 0 with the colour `outside` (see the module notes)."""
    o = tuple(int(outside[i:i + 2], 16) for i in (1, 3, 5))
    for row in image.rows:
        for i, (r, g, b, a) in enumerate(row):
            row[i] = (r, g, b, 255) if a >= 128 else o + (0,)
    return image


class Sheet:
    """Packs cells row by row into one image and remembers where each went."""

    def __init__(self):
        self.cells, self.x, self.y, self.row_height = [], 0, 0, 0

    def new_row(self):
        self.x, self.y, self.row_height = 0, self.y + self.row_height, 0

    def put(self, image):
        self.cells.append((image, self.x, self.y))
        box = (self.x, self.y, image.width, image.height)
        self.x += image.width
        self.row_height = max(self.row_height, image.height)
        return box

    def image(self):
        sheet = Image(max(x + i.width for i, x, _ in self.cells), max(y + i.height for i, _, y in self.cells))
        for i, x, y in self.cells:
            sheet.paste(i, x, y)
        return sheet


# ---------------------------------------------------------------------------------------------------------------
# The look: one geometry, two palettes

LIGHT = {
    "folder": "English",
    "desktop": "#c9d1db",
    "border": ("#9aa3ad", "#6f8fbf"),              # inactive, active
    "caption_top": ("#f7f8fa", "#ffffff"),
    "caption_bottom": ("#f2f3f5", "#f4f6f9"),
    "separator": ("#e4e7eb", "#e1e5ea"),
    "client": "#f3f4f6",
    "caption_text": ("#868c95", "#1b1f24"),
    "glyph": "#1b1f24",
    "plate": ("#000000", 0.07, 0.14),            # hover plate colour, its opacity when hot, when pressed
    "close": ("#e81123", "#c50f1f"),             # close button when hot, when pressed
    "track": ("#f0f1f3", "#e2e5e9"),             # fill, the hairline towards the client
    "thumb": ("#c3c8cf", "#a7aeb7", "#8b939e"),  # normal, hot, pressed
    "thumb_grip": ("#ffffff", 0.75),
    "chevron": ("#69717b", "#2c3239", "#1b1f24", "#c2c7cd"),   # normal, hot, pressed, disabled
    "grip_dots": ("#a9afb7", "#737b86"),
    "face_text": ("#1b1f24", "#1657c6", "#0f449e", "#9aa0a8"),
    "disclosure": ("#5b636d", "#1657c6", "#0f449e", "#b9bec5"),
    "texts": None,                                # the dialog's own dark texts read well on this client
    # Push buttons: fill and border for normal, hot, pressed, disabled and the button Enter presses; caption colours
    "push_fill": ("#fdfdfe", "#eef2f7", "#dfe5ed", "#f4f5f7", "#fdfdfe"),
    "push_border": ("#bfc5cd", "#9ea7b3", "#8d97a4", "#dadde2", "#1657c6"),
    "push_text": ("#1b1f24", "#1b1f24", "#1b1f24", "#9aa0a8", "#1b1f24"),
    "panel": ("#ffffff", "#1b1f24", "#1657c6"),   # the details panel: background, its labels, its links
    "hint": ("#a6acb4", "#f9fafb", "#1b1f24"),    # the hint window: border, background, text
}

DARK = {
    "folder": "Dark",
    "desktop": "#15171a",
    "border": ("#3b3f45", "#4f78b8"),
    "caption_top": ("#26282c", "#2e3136"),
    "caption_bottom": ("#25272b", "#2a2d31"),
    "separator": ("#34373c", "#393d43"),
    "client": "#1f2124",
    "caption_text": ("#8a9098", "#eceef1"),
    "glyph": "#e3e6ea",
    "plate": ("#ffffff", 0.09, 0.16),
    "close": ("#e81123", "#c50f1f"),
    "track": ("#26282b", "#303338"),
    "thumb": ("#4b5057", "#61676f", "#7a818b"),
    "thumb_grip": ("#1f2124", 0.55),
    "chevron": ("#9aa1a9", "#dadde1", "#f1f3f5", "#4b5056"),
    "grip_dots": ("#5a6068", "#8d949d"),
    "face_text": ("#e3e6ea", "#8ab4f8", "#aecbfa", "#6b7078"),
    "disclosure": ("#aab0b8", "#8ab4f8", "#aecbfa", "#50555b"),
    "texts": ("#f1f3f5", "#c4c9cf"),               # the dialog's headline, the form's font (its other texts)
    "push_fill": ("#35383d", "#3f434a", "#2b2e33", "#2a2c30", "#35383d"),
    "push_border": ("#4d5259", "#5f656e", "#555b63", "#35383d", "#8ab4f8"),
    "push_text": ("#eceef1", "#f6f7f9", "#dfe2e6", "#6b7078", "#eceef1"),
    "panel": ("#27292d", "#c4c9cf", "#8ab4f8"),
    "hint": ("#4e535a", "#272a2e", "#eceef1"),
}

# Window frame: a 1-pixel border, a 32-pixel top band holding the caption, corners rounded by 8 pixels.
FRAME_W, FRAME_H, RADIUS = 24, 48, 8
FRAME_MARGINS = (8, 32, 8, 8)                     # left, top, right, bottom of the nine-grid
NC_MARGINS = (1, 32, 1, 1)                        # the frame widths the form takes; top includes the caption
CAPTION_BUTTON = (30, 24)
CAPTION_BUTTON_Y = 4
CAPTION_BUTTON_X = {3: 36, 4: 68, 5: 36, 6: 4}    # distance from the right edge; restore and maximise share a place
CAPTION_GLYPH = 10                                # the caption glyphs' box, centred on the button
SCROLL = 17                                       # the system's scroll-bar width at 96 dots per inch
STATES = ("normal", "hot", "pressed", "disabled")
PUSH_STATES = STATES + ("default",)               # a push button's states; the last while Enter would press it
PUSH = (24, 24, 4)                                # a push button face: width, height, corner radius
HOT_FRAMES = 10                                   # frames of the Details glyph's hover animation


def caption_glyph(part_id, ox, oy):
    s = CAPTION_GLYPH
    if part_id == 6:   # close: two diagonals
        return union(segment(ox + 0.6, oy + 0.6, ox + s - 0.6, oy + s - 0.6, 0.58),
                     segment(ox + s - 0.6, oy + 0.6, ox + 0.6, oy + s - 0.6, 0.58))
    if part_id == 5:   # maximise: a square
        return ring(ox, oy, ox + s, oy + s, 1.5)
    if part_id == 3:   # restore: a square in front of another, with a 1-pixel gap between them
        front = ring(ox, oy + 2, ox + s - 2, oy + s, 1.5)
        back = minus(ring(ox + 2, oy, ox + s, oy + s - 2, 1.5), rect(ox - 1, oy + 1, ox + s - 1, oy + s + 1))
        return union(front, back)
    return rect(ox, oy + s // 2, ox + s, oy + s // 2 + 1)   # minimise: a line


def caption_button(p, part_id, state):
    w, h = CAPTION_BUTTON
    layers = []
    glyph, glyph_alpha = p["glyph"], 1.0
    if state in ("hot", "pressed"):
        if part_id == 6:
            layers.append((rrect(0, 0, w, h, 4), rgba(p["close"][state == "pressed"])))
            glyph = "#ffffff"
        else:
            colour, hot, pressed = p["plate"]
            layers.append((rrect(0, 0, w, h, 4), rgba(colour, hot if state == "hot" else pressed)))
    elif state == "disabled":
        glyph_alpha = 0.35
    shape = caption_glyph(part_id, (w - CAPTION_GLYPH) // 2, (h - CAPTION_GLYPH) // 2)
    layers.append((shape, rgba(glyph, glyph_alpha)))
    return render(w, h, layers)


def frame_state(p, active):
    w, h = FRAME_W, FRAME_H
    top = FRAME_MARGINS[1]
    inner = rrect(1, 1, w - 1, h - 1, RADIUS - 1)
    caption = vertical_gradient(p["caption_top"][active], p["caption_bottom"][active], 1, top - 1)
    layers = [
        (rrect(0, 0, w, h, RADIUS), rgba(p["border"][active])),
        (clip(inner, rect(0, 0, w, top - 1)), caption),
        (clip(inner, rect(0, top - 1, w, top)), rgba(p["separator"][active])),
        (clip(inner, rect(0, top, w, h)), rgba(p["client"])),
    ]
    return binary_alpha(render(w, h, layers), p["border"][active])


def chevron(direction, colour):
    a, b, c = 2.75, 6.25, 4.5   # the triangle's base line, its apex and its middle, in a 9x9 cell
    points = {"up": [(1.5, b), (7.5, b), (c, a)], "down": [(1.5, a), (7.5, a), (c, b)],
              "left": [(a, c), (b, 1.5), (b, 7.5)], "right": [(b, c), (a, 1.5), (a, 7.5)]}[direction]
    return render(9, 9, [(polygon(points), rgba(colour))])


def scroll_art(p):
    """The scroll bar's sheet and the places of its cells; the size grip's background is on it too."""
    sheet, boxes = Sheet(), {}
    colour, hot, pressed = p["plate"]
    opacity = {"normal": 0, "hot": hot, "pressed": pressed, "disabled": 0}
    plate = rrect(2, 2, SCROLL - 2, SCROLL - 2, 3)
    boxes["button"] = [sheet.put(render(SCROLL, SCROLL, [(plate, rgba(colour, opacity[s]))] if opacity[s] else []))
                       for s in STATES]
    sheet.new_row()
    thumbs = p["thumb"]
    boxes["vthumb"] = [sheet.put(render(SCROLL, 16, [(rrect(5, 1, 12, 15, 3.5), rgba(c))])) for c in thumbs]
    boxes["hthumb"] = [sheet.put(render(16, SCROLL, [(rrect(1, 5, 15, 12, 3.5), rgba(c))])) for c in thumbs]
    sheet.new_row()
    for direction in ("up", "down", "left", "right"):
        boxes[direction] = [sheet.put(chevron(direction, c)) for c in p["chevron"]]
    sheet.new_row()
    fill, line = p["track"]
    # The tracks' hairline faces the client: left of the vertical bar, above the horizontal one.
    boxes["vtrack"] = sheet.put(render(SCROLL, 4, [
        (rect(0, 0, 1, 4), rgba(line)), (rect(1, 0, SCROLL, 4), rgba(fill))]))
    boxes["htrack"] = sheet.put(render(4, SCROLL, [
        (rect(0, 0, 4, 1), rgba(line)), (rect(0, 1, 4, SCROLL), rgba(fill))]))
    boxes["grip"] = sheet.put(render(SCROLL, SCROLL, [(rect(0, 0, SCROLL, SCROLL), rgba(line)),
                                                      (rect(1, 1, SCROLL, SCROLL), rgba(fill))]))
    grip_colour, grip_alpha = p["thumb_grip"]
    lines_h = union(*(rect(0, y, 3, y + 1) for y in (0, 2, 4)))
    lines_v = union(*(rect(x, 0, x + 1, 3) for x in (0, 2, 4)))
    boxes["vgrip"] = [sheet.put(render(3, 5, [(lines_h, rgba(grip_colour, grip_alpha))])) for _ in thumbs]
    boxes["hgrip"] = [sheet.put(render(5, 3, [(lines_v, rgba(grip_colour, grip_alpha))])) for _ in thumbs]
    return sheet.image(), boxes


def size_grip_dots(p):
    """The sizing glyph, normal and hot, side by side: 2-pixel dots for a colour-keyed BMP."""
    sheet, corners = Sheet(), [(9, 9), (5, 9), (1, 9), (9, 5), (5, 5), (9, 1)]
    dots = union(*(rect(x, y, x + 2, y + 2) for x, y in corners))
    boxes = [sheet.put(render(12, 12, [(dots, rgba(c))])) for c in p["grip_dots"]]
    return sheet.image(), boxes


def disclosure(direction, colour, offset=0.0):
    if direction == "right":
        shape = polygon([(2.0 + offset, 1.5), (2.0 + offset, 7.5), (6.0 + offset, 4.5)])
    else:
        shape = polygon([(1.0, 2.5 + offset), (7.0, 2.5 + offset), (4.0, 6.5 + offset)])
    return render(8, 9, [(shape, rgba(colour))])


def button_art(p):
    """The Details button: its face, and a glyph for each of its two looks with an animated hover state."""
    sheet, boxes = Sheet(), {}
    colour, hot, pressed = p["plate"]
    opacity = {"normal": 0, "hot": hot * 0.8, "pressed": pressed * 0.8, "disabled": 0}
    plate = rrect(0, 0, 16, 16, 4)
    boxes["face"] = [sheet.put(render(16, 16, [(plate, rgba(colour, opacity[s]))] if opacity[s] else []))
                     for s in STATES]
    normal, hot_colour, pressed_colour, disabled = p["disclosure"]
    for direction in ("right", "down"):
        sheet.new_row()
        boxes[direction] = {s: sheet.put(disclosure(direction, c)) for s, c in
                            (("normal", normal), ("pressed", pressed_colour), ("disabled", disabled))}
        sheet.new_row()
        # A gentle nudge in the direction the triangle points, there and back, while the pointer rests on it.
        frames = [1.5 * (1 - math.cos(2 * math.pi * i / HOT_FRAMES)) / 2 for i in range(HOT_FRAMES)]
        boxes[direction]["hot"] = [sheet.put(disclosure(direction, hot_colour, d)) for d in frames][0]
    return sheet.image(), boxes


def push_button_art(p):
    """The face of a push button in each of its states: a rounded plate with a hairline border (two pixels of the
    accent colour for the button Enter presses), stretched over the button by its nine-grid."""
    w, h, r = PUSH
    sheet = Sheet()
    boxes = []
    for i, _ in enumerate(PUSH_STATES):
        border = 2.0 if i == len(PUSH_STATES) - 1 else 1.0
        boxes.append(sheet.put(render(w, h, [(rrect(0, 0, w, h, r), rgba(p["push_border"][i])),
                                             (rrect(border, border, w - border, h - border, r - border),
                                              rgba(p["push_fill"][i]))])))
    return sheet.image(), boxes


# ---------------------------------------------------------------------------------------------------------------
# Skin files


class Node:
    def __init__(self, tag, attrs=(), children=(), text=None, comment=None):
        self.tag, self.attrs, self.children, self.text, self.comment = tag, list(attrs), list(children), text, comment

    def lines(self, depth=0):
        pad = "  " * depth
        out = []
        if self.comment:
            lines = textwrap.wrap(self.comment, 110 - len(pad))
            out = [pad + "<!-- " + lines[0]] + [pad + "     " + line for line in lines[1:]]
            out[-1] += " -->"
        head = pad + "<" + self.tag + "".join(' %s="%s"' % (k, v) for k, v in self.attrs)
        if self.text is not None:
            return out + [head + ">" + self.text + "</" + self.tag + ">"]
        if not self.children:
            return out + [head + "/>"]
        out.append(head + ">")
        for child in self.children:
            out += child.lines(depth + 1)
        return out + [pad + "</" + self.tag + ">"]


def colour(hex_colour):
    """A colour as the skin format writes it: an integer in the order blue, green, red, after "$"."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "$%02X%02X%02X" % (b, g, r)


def margins(m, scale):
    left, top, right, bottom = m
    return Node("Margins", [("Left", left), ("Top", top), ("Right", right), ("Bottom", bottom),
                            ("Scale", "True" if scale else "False")])


def nine_grid(m):
    """The source margins in image pixels, then the same margins on screen, scaled to its resolution."""
    return [margins(m, False), margins(m, True)]


def position(relpos, **values):
    return Node("Position", [("RelPos", relpos)] + list(values.items()))


def states(boxes, children=lambda i: [], attrs=lambda i: []):
    """State elements for rectangles (x, y, w, h) of one image. Left is written only where it does not follow
    from the previous state's right edge, which is what the reader assumes for states side by side."""
    out, running_left = [], 0
    for i, (x, y, w, h) in enumerate(boxes):
        place = ([("Left", x)] if x != running_left else []) + [("Top", y), ("Width", w), ("Height", h)]
        out.append(Node("State", place + attrs(i), children(i)))
        running_left = x + w
    return out


def part(part_id, comment, children, **attrs):
    return Node("Part", [("id", part_id)] + list(attrs.items()), children, comment=comment)


def skin_form_item(p, caption_boxes):
    frame_boxes = [(0, 0, FRAME_W, FRAME_H), (FRAME_W, 0, FRAME_W, FRAME_H)]
    background = [Node("Color", text=colour(p["client"]))]   # the form's colour, taken from the first state
    form_font = [Node("Font", [("Color", colour(p["texts"][1]))])] if p["texts"] else []
    caption_states = [Node("State", [], [Node("Font", [("Size", 9), ("Color", colour(p["caption_text"][i]))]),
                                         Node("Alignment", text="0")],
                           comment=("inactive", "active")[i]) for i in (0, 1)]
    w, h = CAPTION_BUTTON
    names = {3: "restore", 4: "minimise", 5: "maximise", 6: "close"}
    buttons = [part(i, "%d: the %s button; drawn centred at its own size, so it stays crisp at any resolution"
                    % (i, names[i]),
                    [Node("Graphic", [("Name", "CaptionButtons.png")]),
                     position(1, X=CAPTION_BUTTON_X[i], Y=CAPTION_BUTTON_Y, Width=w, Height=h)]
                    + states(caption_boxes[i]),
                    FillMode="Center", TransparentMode="Alpha") for i in (3, 4, 5, 6)]
    return Node("Item", [("name", "SkinForm")], [
        part(0, "0: the window frame, inactive then active. Its Margins are the frame's widths (the top one "
                "includes the caption); the window's shape is cut from the image's alpha"
                + ("; its Font colours the texts that use the form's font" if p["texts"] else ""),
             form_font + [Node("Graphic", [("Name", "Frame.png")]), margins(NC_MARGINS, True),
                          Node("Shape", [("type", "Auto")])]
             + states(frame_boxes, lambda i: nine_grid(FRAME_MARGINS) + (background if i == 0 else [])),
             KeepingSize="Client", TransparentMode="Alpha"),
        part(1, "1: the caption text, inactive then active",
             [position(5, X=32, Y=1, X2=52, Height=30)] + caption_states),
        part(2, "2: the system-menu icon; without states the form draws its own icon here",
             [position(0, X=9, Y=8, Width=16, Height=16)]),
    ] + buttons, comment="Every skinned form: its frame, caption and caption buttons")


def scroll_bar_item(scroll):
    def button(i, comment):
        return part(i, comment, states(scroll["button"], lambda _: nine_grid((5, 5, 5, 5))), TransparentMode="Alpha")

    def thumb(i, key, m, comment):
        return part(i, comment, states(scroll[key], lambda _: nine_grid(m)), TransparentMode="Alpha")

    def track(i, key, m, comment):
        return part(i, comment, states([scroll[key]], lambda _: nine_grid(m)))

    def glyph(i, key, comment):
        return part(i, comment, states(scroll[key]), TransparentMode="Alpha")

    return Node("Item", [("name", "ScrollBar")], [
        Node("Graphic", [("Name", "ScrollBar.png")]),
        button(0, "0-6: the horizontal bar. 0: left arrow button, normal, hot, pressed, disabled"),
        thumb(1, "hthumb", (5, 8, 5, 8), "1: the thumb, normal, hot, pressed"),
        button(2, "2: right arrow button"),
        track(3, "htrack", (0, 1, 0, 0), "3: the track, under the whole bar"),
        glyph(4, "left", "4: left arrow, centred on its button"),
        glyph(5, "right", "5: right arrow"),
        glyph(6, "hgrip", "6: the grip, centred on the thumb and left out when the thumb is shorter"),
        button(7, "7-13: the vertical bar, in the same order. 7: up arrow button"),
        thumb(8, "vthumb", (8, 5, 8, 5), "8: the thumb"),
        button(9, "9: down arrow button"),
        track(10, "vtrack", (1, 0, 0, 0), "10: the track"),
        glyph(11, "up", "11: up arrow"),
        glyph(12, "down", "12: down arrow"),
        glyph(13, "vgrip", "13: the grip"),
    ], comment="The scroll bars of every skinned window; all parts come from the item's image")


def size_grid_item(scroll, dots):
    return Node("Item", [("name", "SizeGrid")], [
        Node("Graphic", [("Name", "ScrollBar.png")]),
        part(0, "0: the square between the two bars", states([scroll["grip"]], lambda _: nine_grid((1, 1, 0, 0)))),
        part(1, "1: the sizing glyph in its bottom-right corner, normal and hot; magenta is transparent",
             [Node("Graphic", [("Name", "SizeGrip.bmp")])] + states(dots), TransparentColor="clFuchsia"),
    ], comment="The square where the two scroll bars meet")


def details_button_item(p, button):
    def face_font(i):
        return [Node("Font", [("Color", colour(p["face_text"][i]))])]

    def glyph(part_id, direction, comment):
        b = button[direction]
        animation = Node("Animation", [("FrameCount", HOT_FRAMES), ("FrameDelay", 60), ("Arrange", "Horizontal")])
        return part(part_id, comment, states([b[s] for s in STATES], lambda i: [animation] if i == 1 else []),
                    TransparentMode="Alpha")

    return Node("Item", [("name", "DetailsButton")], [
        Node("Graphic", [("Name", "DetailsButton.png")]),
        part(0, "0: the face, stretched over the button; the caption's colour follows the state",
             states(button["face"], lambda i: nine_grid((5, 5, 5, 5)) + face_font(i)),
             FillMode="Stretch", TransparentMode="Alpha"),
        glyph(1, "right", "1: the glyph while the details are closed; hovering plays a strip of frames"),
        glyph(2, "down", "2: the glyph while the details are open"),
    ], comment="The Details button: SkinName DetailsButton, GlyphSkinName DetailsButton(1) or DetailsButton(2)")


def push_button_item(boxes, p):
    def face_font(i):
        return [Node("Font", [("Color", colour(p["push_text"][i]))])]

    return Node("Item", [("name", "Button")], [
        Node("Graphic", [("Name", "Button.png")]),
        part(0, "0: the face, stretched over the button: normal, hot, pressed, disabled, and the button Enter "
                "presses; the caption's colour follows the state",
             states(boxes, lambda i: nine_grid((PUSH[2] + 2,) * 4) + face_font(i)),
             FillMode="Stretch", TransparentMode="Alpha"),
    ], comment="Push buttons (SkinName Button): the dialog's Close button")


def panel_item(p):
    return Node("Item", [("name", "Panel")], [
        part(0, "0: state 0's Color is the panel's background", [Node("State", [], [Node("Color", text=colour(
            p["panel"][0]))])]),
    ], comment="Panels a skinned form shows on its client, such as the dialog's details panel")


def hint_window_item(p):
    border, background, text = p["hint"]
    box = Node("State", [("type", "box")], [Node("Pen", [("Color", colour(border))]),
                                            Node("Brush", [("Color", colour(background)), ("Style", "solid")]),
                                            Node("Font", [("Color", colour(text))])])
    return Node("Item", [("name", "HintWindow")], [part(0, None, [box])],
                comment="The hint window: a plain box in the skin's colours, with its text colour.")


def dialog_item(p):
    # An item makes a form skinned only when its first part has states: an empty part 0 comes first, and
    # InheritFrom fills it with SkinForm's frame.
    frame = Node("Part", [], comment="0: the frame, SkinForm's (a part without attributes is filled)")
    controls = [Node("Part", [("id", 7), ("Name", "btnClose")], [position(0, X=363, Y=145, Width=75, Height=25)],
                     comment="The Close button, as wide as translated captions need, 19 pixels from the right "
                             "edge like the Details button from the left")]
    if p["texts"]:
        # The other texts follow the form's font, which SkinForm colours; the headline has a font of its own.
        # A Font element sets the style too, so the headline's bold is repeated.
        bold = Node("Font", [("Color", colour(p["texts"][0])), ("Style", "Bold")])
        controls.append(Node("Part", [("Name", "lblSorry")], [bold], comment="The headline, light on the dark client"))
    # The details panel takes the Panel item's colour; its labels and links are coloured for it.
    _, text, link = p["panel"]
    for name in ("lblErrorContact", "lblErrorLog"):
        controls.append(Node("Part", [("Name", name)], [Node("Font", [("Color", colour(text))])],
                             comment="A label on the details panel" if name == "lblErrorContact" else None))
    for name in ("lblContactLink", "lblLogDir"):
        controls.append(Node("Part", [("Name", name)], [Node("Font", [("Color", colour(link)), ("Style", "Underline")])],
                             comment="A link on the details panel, underlined as designed"
                             if name == "lblContactLink" else None))
    return Node("Item", [("name", "frmError"), ("InheritFrom", "SkinForm")], [frame] + controls,
                comment="The error dialog: the SkinForm look, and the places and colours of some of its controls")


def write_xml(path, items):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by tools/draw-skins.py together with the images: change the script and run it again. -->",
             "<Skin>"]
    for index, item in enumerate(items):
        lines += ([""] if index else []) + item.lines(1)
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(lines + ["</Skin>", ""]))


def write_skin(p):
    folder = os.path.join(SKIN_ROOT, p["folder"])
    os.makedirs(folder, exist_ok=True)
    caption = Sheet()
    caption_boxes = {}
    for i in (3, 4, 5, 6):
        caption_boxes[i] = [caption.put(caption_button(p, i, s)) for s in STATES]
        caption.new_row()
    frame = Image(2 * FRAME_W, FRAME_H)
    frame.paste(frame_state(p, 0), 0, 0)
    frame.paste(frame_state(p, 1), FRAME_W, 0)
    scroll_image, scroll = scroll_art(p)
    dots_image, dots = size_grip_dots(p)
    button_image, button = button_art(p)
    push_image, push = push_button_art(p)
    write_png(os.path.join(folder, "Frame.png"), frame)
    write_png(os.path.join(folder, "CaptionButtons.png"), caption.image())
    write_png(os.path.join(folder, "ScrollBar.png"), scroll_image)
    write_bmp(os.path.join(folder, "SizeGrip.bmp"), dots_image)
    write_png(os.path.join(folder, "DetailsButton.png"), button_image)
    write_png(os.path.join(folder, "Button.png"), push_image)
    write_xml(os.path.join(folder, "Controls.xml"), [skin_form_item(p, caption_boxes), scroll_bar_item(scroll),
                                                     size_grid_item(scroll, dots), details_button_item(p, button),
                                                     push_button_item(push, p), panel_item(p), hint_window_item(p)])
    write_xml(os.path.join(folder, "frmError.xml"), [dialog_item(p)])
    return folder


# ---------------------------------------------------------------------------------------------------------------
# Preview: the skin files read back and painted as the skin painter paints them


def read_png(path):
    data, pos, idat = open(path, "rb").read(), 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert (depth, ctype) == (8, 6), path + ": only 8-bit RGBA is read here"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, prev, image = zlib.decompress(idat), width * 4, bytearray(width * 4), Image(width, height)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a, b, c = (line[i - 4] if i >= 4 else 0), prev[i], (prev[i - 4] if i >= 4 else 0)
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        image.rows[y] = [tuple(line[i:i + 4]) for i in range(0, stride, 4)]
        prev = line
    return image


def read_bmp(path):
    data = open(path, "rb").read()
    offset, = struct.unpack("<I", data[10:14])
    width, height, _, bits = struct.unpack("<iiHH", data[18:30])
    assert bits == 24 and height > 0, path + ": only bottom-up 24-bit BMPs are read here"
    stride, image = (width * 3 + 3) & ~3, Image(width, height)
    for y in range(height):
        row = data[offset + (height - 1 - y) * stride:]
        image.rows[y] = [(row[i * 3 + 2], row[i * 3 + 1], row[i * 3], 255) for i in range(width)]
    return image


COLOUR_NAMES = {"clfuchsia": 0xFF00FF, "clblack": 0, "clwhite": 0xFFFFFF}   # enough for the skins written here


def scaled(value, dpi):
    """MulDiv(value, dpi, 96), rounded to nearest with halves away from zero."""
    return (abs(value) * dpi + 48) // 96 * (1 if value >= 0 else -1)


class Skin:
    """The items of a skin folder at one resolution, read as the skin reader reads the elements used here."""

    def __init__(self, folder, dpi):
        self.folder, self.dpi, self.items, self.images = folder, dpi, {}, {}
        for name in ("Controls", "frmError"):
            for element in ET.parse(os.path.join(folder, name + ".xml")).getroot():
                if element.tag.lower() == "item":
                    item = self.read_item(element, name)
                    self.items.setdefault(item["name"].lower(), item)
        for item in self.items.values():
            parent = self.items.get(item["inherit"].lower())
            if parent:
                for p in parent["parts"]:
                    if self.part(item, p["id"]) is None:
                        item["parts"].append(p)

    def attr(self, element, name, default=""):
        for key, value in element.attrib.items():
            if key.lower() == name.lower() and value != "":
                return value
        return default

    def integer(self, element, name, default=0):
        text = self.attr(element, name).strip()
        try:
            return int(text[1:], 16) if text.startswith("$") else int(text)
        except ValueError:
            return default

    def colour(self, text):
        text = text.strip()
        value = COLOUR_NAMES.get(text.lower())
        if value is None:
            value = int(text[1:], 16) if text.startswith("$") else int(text)   # anything else fails the file
        return (value & 255, value >> 8 & 255, value >> 16 & 255)

    def flag(self, element, name, default):
        text = self.attr(element, name).lower()
        return {"true": True, "false": False}.get(text, default)

    def margins(self, element, default_scale):
        scale = self.flag(element, "Scale", default_scale)
        values = [self.integer(element, k) for k in ("Left", "Top", "Right", "Bottom")]
        return tuple(scaled(v, self.dpi) if scale else v for v in values)

    def font(self, element, previous=None):
        font = dict(previous or {})
        if element is not None:
            if self.attr(element, "Color"):
                font["color"] = self.colour(self.attr(element, "Color"))
            if self.integer(element, "Size"):
                font["size"] = self.integer(element, "Size")
            font["bold"] = "bold" in self.attr(element, "Style").lower()
        return font

    def read_item(self, element, file_name):
        item = {"name": self.attr(element, "name", file_name), "inherit": self.attr(element, "InheritFrom"),
                "graphic": None, "parts": []}
        running = self.integer(element, "PartIdStart")
        for child in element:
            tag = child.tag.lower()
            if tag == "graphic":
                item["graphic"] = self.attr(child, "Name")
            elif tag == "part":
                p = self.read_part(child, running, item)
                item["parts"].append(p)
                running = p["id"] + 1
        return item

    def read_part(self, element, running, item):
        fill = self.attr(element, "FillMode") or self.attr(element, "Stretch")
        p = {"id": self.integer(element, "id", running), "name": self.attr(element, "Name"), "item": item,
             "fill": {"none": 1, "false": 1, "stretch": 2, "true": 2, "center": 3}.get(fill.lower(), 0),
             "graphic": None, "margins": (0, 0, 0, 0), "position": None, "states": [], "mode": "none",
             "key": self.colour("clFuchsia"), "font": {}}
        first_font = next((c for c in element if c.tag.lower() == "font"), None)
        p["font"] = self.font(first_font)
        for child in element:
            tag = child.tag.lower()
            if tag == "state":
                p["states"].append(self.read_state(child, p))
            elif tag == "position":
                values = [self.integer(child, k) for k in ("X", "Y", "X2", "Y2", "Width", "Height")]
                if self.flag(child, "Scale", True):
                    values = [scaled(v, self.dpi) for v in values]
                p["position"] = tuple([self.integer(child, "RelPos", 9)] + values)
            elif tag == "margins":
                p["margins"] = self.margins(child, True)
            elif tag == "graphic":
                p["graphic"] = self.attr(child, "Name")
        if self.attr(element, "TransparentColor"):
            p["key"], p["mode"] = self.colour(self.attr(element, "TransparentColor")), "mask"
        mode = self.attr(element, "TransparentMode").lower()
        if mode:
            p["mode"] = {"mask": "mask", "alpha": "alpha"}.get(mode, "none")
        return p

    def read_state(self, element, p):
        previous = p["states"][-1] if p["states"] else None
        left = self.integer(element, "Left", previous["rect"][2] if previous else 0)
        top = self.integer(element, "Top", previous["rect"][3] if previous else 0)
        right = self.integer(element, "Right") or left + self.integer(element, "Width")
        bottom = self.integer(element, "Bottom") or top + self.integer(element, "Height")
        s = {"rect": (left, top, right, bottom), "frames": 1, "vertical": False,
             "font": dict(previous["font"]) if previous else dict(p["font"])}
        found = [c for c in element if c.tag.lower() == "margins"]
        s["source"] = self.margins(found[0], False) if found else (previous["source"] if previous else (0, 0, 0, 0))
        s["dest"] = self.margins(found[1], True) if len(found) > 1 else s["source"] if found else (0, 0, 0, 0)
        for child in element:
            tag = child.tag.lower()
            if tag == "font":
                s["font"] = self.font(child, s["font"])
            elif tag == "animation":
                s["frames"] = self.integer(child, "FrameCount", 1)
                s["vertical"] = self.attr(child, "Arrange", "Horizontal").lower() != "horizontal"
        return s

    def part(self, item, part_id):
        return next((p for p in item["parts"] if p["id"] == part_id), None)

    def get(self, item_name, part_id):
        return self.part(self.items[item_name.lower()], part_id)

    def image(self, p):
        name = p["graphic"] or p["item"]["graphic"]
        if name not in self.images:
            path = os.path.join(self.folder, name)
            self.images[name] = read_bmp(path) if name.lower().endswith(".bmp") else read_png(path)
        return self.images[name]


def get_state(p, enabled=True, hot=False, pressed=False):
    wanted = 3 if not enabled else 2 if pressed else 1 if hot else 0
    return p["states"][wanted] if wanted < len(p["states"]) else p["states"][0] if p["states"] else None


def calc_rect(position, parent):
    relpos, x, y, x2, y2, w, h = position
    l, t, r, b = parent
    if relpos == 1:
        return (r - x - w, t + y, r - x, t + y + h)
    if relpos == 5:
        return (l + x, t + y, r - x2, t + y + h)
    return (l + x, t + y, l + x + w, t + y + h)


class Canvas:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.rows = [[list(background) for _ in range(width)] for _ in range(height)]
        self.texts = []

    def put(self, x, y, pixel, mode, key):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = pixel
        if mode == "alpha":
            k = a / 255
            dst = self.rows[y][x]
            dst[:] = [round(r * k + dst[0] * (1 - k)), round(g * k + dst[1] * (1 - k)), round(b * k + dst[2] * (1 - k))]
        elif mode != "mask" or (r, g, b) != key:
            self.rows[y][x] = [r, g, b]

    def fill(self, box, colour):
        l, t, r, b = box
        for y in range(t, b):
            for x in range(l, r):
                self.rows[y][x] = list(colour)

    def text(self, x, y, height, words, size, colour, bold=False, centred_in=None):
        """One line from x, centred in the band from y that is `height` high as DT_VCENTER centres it, and centred
        across `centred_in` pixels when given; drawn when the canvas is saved."""
        self.texts.append((x, y, height, words, size, colour, bold, centred_in))

    def save(self, path):
        image = Image(self.width, self.height)
        image.rows = [[tuple(p) + (255,) for p in row] for row in self.rows]
        write_png(path, image)
        draw_texts(path, self.texts)


def draw_texts(path, texts):
    convert = shutil.which("convert")
    if not convert or not texts:
        return
    fonts = {False: ["/usr/share/wine/fonts/tahoma.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"],
             True: ["/usr/share/wine/fonts/tahomabd.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]}
    args = [convert, path]
    for x, y, height, words, size, colour, bold, centred_in in texts:
        font = next((f for f in fonts[bold] if os.path.exists(f)), None)
        if font:
            args += ["-font", font]
        if centred_in:
            x += max(0, (centred_in - round(len(words) * size * 0.52)) // 2)
        baseline = y + height / 2 + 0.4 * size
        args += ["-pointsize", str(size), "-fill", "rgb(%d,%d,%d)" % tuple(colour),
                 "-annotate", "+%d+%d" % (x, round(baseline)), words]
    # Without dates in the file, an unchanged preview stays byte for byte the same.
    subprocess.run(args + ["-define", "png:exclude-chunks=date,time", path], check=True)


def nine_grid_cells(width, height, source, m1, m2):
    """(dest x, y, w, h, source x, y, w, h) of each cell drawn for the whole rectangle, corners first."""
    sw, sh = source[2] - source[0], source[3] - source[1]
    (L1, T1, R1, B1), (L2, T2, R2, B2) = m1, m2
    if width <= 0 or height <= 0:
        return []
    if not any(m1):
        return [(0, 0, width, height, 0, 0, sw, sh)]
    cw, ch = max(0, sw - L1 - R1), max(0, sh - T1 - B1)
    dw, dh = width - L2 - R2, height - T2 - B2
    if dw < 0 and L2 + R2 > 0:
        v = -dw / (L2 + R2)
        L1, R1, L2, R2 = L1 - round(L1 * v), R1 - round(R1 * v), L2 - round(L2 * v), R2 - round(R2 * v)
        cw, dw = cw - dw, 0
        if width - L1 - R1 > 0:
            L1, L2 = L1 + 1, L2 + 1
    if dh < 0 and T2 + B2 > 0:
        v = -dh / (T2 + B2)
        T1, B1, T2, B2 = T1 - round(T1 * v), B1 - round(B1 * v), T2 - round(T2 * v), B2 - round(B2 * v)
        ch, dh = ch - dh, 0
        if height - T1 - B1 > 0:
            T1, T2 = T1 + 1, T2 + 1
    mw, mh = max(0, width - L2 - R2), max(0, height - T2 - B2)
    return [(0, 0, L2, T2, 0, 0, L1, T1), (width - R2, 0, R2, T2, cw + L1, 0, R1, T1),
            (0, height - B2, L2, B2, 0, ch + T1, L1, B1), (width - R2, height - B2, R2, B2, cw + L1, ch + T1, R1, B1),
            (L2, T2, mw, mh, L1, T1, cw, ch), (L2, 0, mw, T2, L1, 0, cw, T1), (0, T2, L2, mh, 0, T1, L1, ch),
            (width - R2, T2, R2, mh, cw + L1, T1, R1, ch), (L2, height - B2, mw, B2, L1, ch + T1, cw, B1)]


def draw_state(canvas, skin, p, s, box, frame=0, centred=False, skip_if_larger=False, opaque=False, region=None):
    if s is None:
        return
    image = skin.image(p)
    l, t, r, b = s["rect"]
    if l < 0 or t < 0 or r > image.width or b > image.height:
        sys.exit("%s: a state of part %d of %s lies outside its image" % (skin.folder, p["id"], p["item"]["name"]))
    w, h = r - l, b - t
    if s["frames"] > 1 and 0 <= frame < s["frames"]:
        l, t = (l, t + frame * h) if s["vertical"] else (l + frame * w, t)
    mode = "none" if opaque else p["mode"]
    x0, y0, x1, y1 = box
    if centred or p["fill"] == 3:
        if x1 - x0 >= w and y1 - y0 >= h:
            x0, y0 = x0 + round((x1 - x0 - w) / 2), y0 + round((y1 - y0 - h) / 2)
            x1, y1 = x0 + w, y0 + h
        elif skip_if_larger:
            return
        else:
            x0, y0, x1, y1 = x0 + 1, y0 + 1, x1 - 1, y1 - 1
    cells = nine_grid_cells(x1 - x0, y1 - y0, (l, t, l + w, t + h), s["source"], s["dest"])
    for dx, dy, dw, dh, sx, sy, sw, sh in cells:
        if min(dw, dh, sw, sh) <= 0:
            continue
        for j in range(dh):
            row = image.rows[t + sy + (j * 2 + 1) * sh // (dh * 2)]
            for i in range(dw):
                pixel = row[l + sx + (i * 2 + 1) * sw // (dw * 2)]
                canvas.put(x0 + dx + i, y0 + dy + j, pixel, mode, p["key"])
                if region is not None:
                    region.append((x0 + dx + i, y0 + dy + j, pixel[3] > 0))


def error_sign(size):
    """The dialog's error picture and window icon, as a stand-in for the program's own."""
    c, radius, s = size / 2, size * 0.45, size / 128
    bar = lambda ax, ay, bx, by: segment(c + ax * s, c + ay * s, c + bx * s, c + by * s, 7.5 * s)
    layers = [(rrect(c - radius, c - radius, c + radius, c + radius, radius), rgba("#d83b3b")),
              (union(bar(-19, -19, 19, 19), bar(19, -19, -19, 19)), rgba("#ffffff"))]
    return render(size, size, layers)


def paste_image(canvas, image, x, y, width=None, height=None):
    width, height = width or image.width, height or image.height
    for j in range(height):
        for i in range(width):
            canvas.put(x + i, y + j, image.rows[j * image.height // height][i * image.width // width], "alpha", None)


def paint_dialog(canvas, skin, ox, oy, active, close_state="normal"):
    """The error dialog at the skin's resolution, its window's top-left corner at (ox, oy)."""
    d = lambda v: scaled(v, skin.dpi)
    frame = skin.get("SkinForm", 0)
    left, top, right, bottom = frame["margins"]
    width, height = d(457) + left + right, d(178) + top + bottom
    window = (ox, oy, ox + width, oy + height)
    shape = paint_frame(canvas, skin, window, active)
    for part_id, state in ((4, "normal"), (5, "normal"), (6, close_state)):
        button = skin.get("SkinForm", part_id)
        draw_state(canvas, skin, button, get_state(button, hot=state != "normal", pressed=state == "pressed"),
                   calc_rect(button["position"], window))
    icon = calc_rect(skin.get("SkinForm", 2)["position"], window)
    paste_image(canvas, error_sign(16), icon[0], icon[1], icon[2] - icon[0], icon[3] - icon[1])
    caption = skin.get("SkinForm", 1)
    text = calc_rect(caption["position"], window)
    font = get_state(caption, hot=active)["font"]
    canvas.text(text[0], text[1], text[3] - text[1], "Error", round(font["size"] * skin.dpi / 72), font["color"])

    cx, cy = ox + left, oy + top   # the client's origin
    controls = {q["name"]: q for q in skin.items["frmerror"]["parts"] if q["name"]}
    form_ink = frame["font"].get("color", (0, 0, 0))
    paste_image(canvas, error_sign(d(56)), cx + d(17), cy + d(18))
    canvas.text(cx + d(89), cy + d(16), d(33), "Program encountered an unknown error and closed", d(13),
                controls["lblSorry"]["font"]["color"] if "lblSorry" in controls else (0, 0, 0), bold=True)
    lines = ("Please restart the program and try again, or contact", "our technical support team.")
    for index, line in enumerate(lines):
        canvas.text(cx + d(89), cy + d(59) + index * d(13), d(13), line, d(11), form_ink)
    paint_details_button(canvas, skin, cx + d(19), cy + d(95), "normal", 0, form_ink)
    close = calc_rect(controls["btnClose"]["position"], (0, 0, 0, 0))
    l, t, r, b = cx + close[0], cy + close[1], cx + close[2], cy + close[3]
    # The Close button has the focus, so it shows the Button item's look of the button Enter presses.
    push = skin.get("Button", 0)
    look = push["states"][4] if len(push["states"]) > 4 else push["states"][0]
    draw_state(canvas, skin, push, look, (l, t, r, b))
    canvas.text(l, t, b - t, "Close", d(11), look["font"].get("color", (0, 0, 0)), centred_in=r - l)
    shape()
    return width, height


def paint_frame(canvas, skin, window, active):
    """Draws the frame opaque, as a form draws its own; the returned function then cuts the window's shape out
    of everything drawn since, as the window region that the frame's alpha gives."""
    frame = skin.get("SkinForm", 0)
    ox, oy, right, bottom = window
    saved = [[list(px) for px in row[ox:right]] for row in canvas.rows[oy:bottom]]
    region = []
    draw_state(canvas, skin, frame, get_state(frame, hot=active), window, opaque=True, region=region)

    def cut():
        for x, y, inside in region:
            if not inside:
                canvas.rows[y][x] = saved[y - oy][x - ox]
    return cut


def paint_caption_buttons(canvas, skin, x, y):
    """Each caption button in its four states on a strip of active caption; returns the bottom of the last strip."""
    frame_state = skin.get("SkinForm", 0)["states"][1]
    gap, bw = 6, scaled(CAPTION_BUTTON[0], skin.dpi)
    width, height = 4 * bw + 5 * gap, frame_state["dest"][1] + frame_state["dest"][3]
    for part_id in (4, 5, 3, 6):
        window = (x, y, x + width, y + height)
        shape = paint_frame(canvas, skin, window, True)
        button = skin.get("SkinForm", part_id)
        for column, look in enumerate(STATES):
            left = x + gap + column * (bw + gap)
            place = calc_rect(button["position"], (left, y, left + bw, y + height))
            place = (left, place[1], left + bw, place[3])
            state = get_state(button, look != "disabled", look == "hot", look == "pressed")
            draw_state(canvas, skin, button, state, place)
        shape()
        y += height + 6
    return y


def paint_details_button(canvas, skin, x, y, look, frame, ink, glyph_part=1):
    """The Details button as laid out with its design: glyph left, Margin 4, Spacing 3, caption after it."""
    d = lambda v: scaled(v, skin.dpi)
    face, glyph = skin.get("DetailsButton", 0), skin.get("DetailsButton", glyph_part)
    enabled, pressed = look != "disabled", look == "pressed"
    width, height, offset = d(71), d(19), 1 if pressed else 0
    s = get_state(face, enabled, look == "hot", pressed)
    draw_state(canvas, skin, face, s, (x, y, x + width, y + height), frame)
    colour = s["font"].get("color", ink)
    g = get_state(glyph, enabled, look == "hot", pressed)
    gw, gh = g["rect"][2] - g["rect"][0], g["rect"][3] - g["rect"][1]
    gx, gy = x + 4 + offset, y + (height - gh) // 2 + offset
    draw_state(canvas, skin, glyph, g, (gx, gy, gx + gw, gy + gh), frame)
    canvas.text(gx + gw + 3, y + offset, height, "Details", d(11), colour)


def paint_scroll_window(canvas, skin, p, x, y, look):
    """A client with both bars and the size grip, their parts in one look of STATES."""
    t = scaled(SCROLL, skin.dpi)   # the system's scroll-bar width grows with the resolution
    width, height = scaled(150, skin.dpi), scaled(110, skin.dpi)
    canvas.fill((x, y, x + width, y + height), rgba_bytes(p["client"]))
    enabled = look != "disabled"
    vertical = (x + width - t, y, x + width, y + height - t)
    horizontal = (x, y + height - t, x + width - t, y + height)
    # The parts that take the look: the vertical thumb and the right arrow; the rest stays normal.
    paint_bar(canvas, skin, vertical, True, enabled, thumb_look=look, button_look="normal")
    paint_bar(canvas, skin, horizontal, False, enabled, thumb_look="normal", button_look=look)
    grip = (x + width - t, y + height - t, x + width, y + height)
    back, dots = skin.get("SizeGrid", 0), skin.get("SizeGrid", 1)
    draw_state(canvas, skin, back, get_state(back), grip)
    s = get_state(dots, hot=look == "hot")
    w, h = s["rect"][2] - s["rect"][0], s["rect"][3] - s["rect"][1]
    draw_state(canvas, skin, dots, s, (grip[2] - w, grip[3] - h, grip[2], grip[3]))


def paint_bar(canvas, skin, box, vertical, enabled, thumb_look, button_look):
    ids = (7, 8, 9, 10, 11, 12, 13) if vertical else (0, 1, 2, 3, 4, 5, 6)
    first, thumb, second, track, first_glyph, second_glyph, grip = (skin.get("ScrollBar", i) for i in ids)
    x0, y0, x1, y1 = box
    length, thickness = (y1 - y0, x1 - x0) if vertical else (x1 - x0, y1 - y0)
    arrow = min(thickness, length // 2)
    along = lambda a, b: (x0, y0 + a, x1, y0 + b) if vertical else (x0 + a, y0, x0 + b, y1)
    draw_state(canvas, skin, track, track["states"][0], box)
    for button, glyph, place, look in ((first, first_glyph, along(0, arrow), "normal"),
                                       (second, second_glyph, along(length - arrow, length), button_look)):
        state = get_state(button, enabled, look == "hot", look == "pressed")
        draw_state(canvas, skin, button, state, place)
        state = get_state(glyph, enabled, look == "hot", look == "pressed")
        draw_state(canvas, skin, glyph, state, place, centred=True)
    if enabled:
        place = along(arrow + (length - 2 * arrow) // 4, arrow + (length - 2 * arrow) * 3 // 4)
        hot, pressed = thumb_look == "hot", thumb_look == "pressed"
        draw_state(canvas, skin, thumb, get_state(thumb, True, hot, pressed), place)
        draw_state(canvas, skin, grip, get_state(grip, True, hot, pressed), place, centred=True, skip_if_larger=True)


def rgba_bytes(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def preview(folder, p, out):
    skins = {dpi: Skin(folder, dpi) for dpi in (96, 144)}
    canvas = Canvas(1040, 1080, rgba_bytes(p["desktop"]))
    note = (90, 98, 108) if p is LIGHT else (150, 156, 164)
    label = lambda x, y, words: canvas.text(x, y, 14, words, 12, note)
    label(24, 8, "%s at 96 dpi: active, and inactive with the close button hot" % p["folder"])
    w, h = paint_dialog(canvas, skins[96], 24, 28, True)
    paint_dialog(canvas, skins[96], 24 + w + 40, 28, False, close_state="hot")
    y = 28 + h + 24
    label(24, y, "144 dpi")
    w, h = paint_dialog(canvas, skins[144], 24, y + 20, True)

    x0, y0 = 24 + w + 40, y + 20
    label(x0, y, "caption buttons: normal, hot, pressed, disabled")
    y1 = paint_caption_buttons(canvas, skins[96], x0, y0)
    paint_caption_buttons(canvas, skins[144], x0, y1 + 12)

    y = y0 + h + 24
    label(24, y, "scroll bars and size grip: normal, hot, pressed, disabled (96 and 144 dpi)")
    x = 24
    for look in STATES:
        paint_scroll_window(canvas, skins[96], p, x, y + 20, look)
        x += 150 + 16
    x = 24
    for look in STATES:
        paint_scroll_window(canvas, skins[144], p, x, y + 20 + 110 + 16, look)
        x += 225 + 16
    y += 20 + 110 + 16 + 165 + 24
    label(24, y, "Details button: normal, hover (three frames of its animation), pressed, disabled; the open look")
    for dpi, row in ((96, 0), (144, 1)):
        skin = skins[dpi]
        x, by = 24, y + 22 + row * 40
        canvas.fill((x - 8, by - 6, 1016, by + scaled(19, dpi) + 6), rgba_bytes(p["client"]))
        ink = skin.get("SkinForm", 0)["font"].get("color", (0, 0, 0))
        for look, frame in (("normal", 0), ("hot", 0), ("hot", 3), ("hot", 5), ("pressed", 0), ("disabled", 0)):
            paint_details_button(canvas, skin, x, by, look, frame, ink)
            x += scaled(71, dpi) + 12
        paint_details_button(canvas, skin, x, by, "hot", 2, ink, glyph_part=2)
    canvas.save(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--preview", metavar="OUT.png",
                        help="also compose a preview of each skin, named OUT-<skin>.png")
    args = parser.parse_args()
    for p in (LIGHT, DARK):
        folder = write_skin(p)
        print("wrote", os.path.relpath(folder, ROOT))
        if args.preview:
            base, ext = os.path.splitext(args.preview)
            out = "%s-%s%s" % (base, p["folder"], ext or ".png")
            preview(folder, p, out)
            print("wrote", out)


if __name__ == "__main__":
    main()
