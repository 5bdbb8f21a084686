#!/usr/bin/env python3
"""Draws the game's six pictures and writes them as uncompressed palette BMP files, and its icon.

    python3 tools/draw-pictures.py [assets-folder [icons-folder]]
        (defaults: assets and desktop/icons beside this tools folder)

The icon, the rider's helmeted head, is drawn once on a 16-pixel grid, so that it reads at the
smallest size a menu shows; it is written as an SVG of square pixels and as PNGs scaled by whole
multiples (22 and 24 pixels centre the 16-pixel picture on a larger canvas), so it stays crisp.

Each picture is pixel art built from filled shapes that get a one-pixel black edge of their own
("stickers", painted back to front), with small hand-drawn details laid over them as text grids.
After writing, every file is read back and checked: size, bit depth, number of colours the pixels
use, the transparent colour in all four corners (the game takes it from the bottom-left pixel), no
see-through pinholes inside a figure, the road's lane line, and cat frames that differ only in the legs.

Plain Python 3, no third-party modules.
"""
import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------- colours

BLACK = (0, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
PURPLE = (128, 0, 128)
TEAL = (0, 128, 128)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
RED = (255, 0, 0)
LIME = (0, 255, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
FUCHSIA = (255, 0, 255)
CYAN = (0, 255, 255)
WHITE = (255, 255, 255)
SKIN = (255, 204, 153)
LIGHT_TEAL = (64, 192, 192)
LIGHT_OLIVE = (184, 184, 48)

# The 16-colour pictures use the classic 16-colour palette, in its usual order.
PALETTE_16 = [BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
              GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, CYAN, WHITE]


def palette_256(used):
    """The colours a picture uses first, then a colour cube and a grey ramp up to 256 entries."""
    palette = list(dict.fromkeys(used))
    fillers = [(r, g, b) for r in range(0, 256, 51) for g in range(0, 256, 51) for b in range(0, 256, 51)]
    fillers += [(v, v, v) for v in range(8, 256, 10)]
    for colour in fillers:
        if len(palette) == 256:
            break
        if colour not in palette:
            palette.append(colour)
    while len(palette) < 256:
        palette.append(BLACK)
    return palette


# ---------------------------------------------------------------- shapes (sets of pixels)
# A pixel (x, y) belongs to a shape when its centre (x + 0.5, y + 0.5) lies inside it.

def rect(x0, y0, x1, y1):
    """Inclusive pixel rectangle."""
    return {(x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)}


def ellipse(cx, cy, rx, ry):
    return {(x, y)
            for x in range(math.floor(cx - rx) - 1, math.ceil(cx + rx) + 1)
            for y in range(math.floor(cy - ry) - 1, math.ceil(cy + ry) + 1)
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0}


def disc(cx, cy, r):
    return ellipse(cx, cy, r, r)


def polygon(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    found = set()
    for y in range(math.floor(min(ys)), math.ceil(max(ys)) + 1):
        for x in range(math.floor(min(xs)), math.ceil(max(xs)) + 1):
            if _inside(points, x + 0.5, y + 0.5):
                found.add((x, y))
    return found


def _inside(points, px, py):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def stroke(points, width):
    """A thick polyline with round joints."""
    half = width / 2.0
    found = set()
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        for y in range(math.floor(min(ay, by) - half) - 1, math.ceil(max(ay, by) + half) + 1):
            for x in range(math.floor(min(ax, bx) - half) - 1, math.ceil(max(ax, bx) + half) + 1):
                if _distance_to_segment(x + 0.5, y + 0.5, ax, ay, bx, by) <= half:
                    found.add((x, y))
    return found


def _distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def edge_of(mask):
    """The pixels of a shape that touch, side by side, a pixel outside it."""
    return {(x, y) for (x, y) in mask
            if any(n not in mask for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))}


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.background = background
        self.rows = [[background] * width for _ in range(height)]

    def holds(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def fill(self, mask, colour):
        for x, y in mask:
            if self.holds(x, y):
                self.rows[y][x] = colour

    def sticker(self, mask, colour, edge=BLACK, edge_mask=None):
        """A filled shape with its own outline; edge_mask limits where the outline is drawn."""
        self.fill(mask, colour)
        outline = edge_of(mask)
        if edge_mask is not None:
            outline &= edge_mask
        self.fill(outline, edge)

    def art(self, left, top, text, key):
        """Lays a text grid over the picture; characters missing from the key are left alone."""
        for dy, line in enumerate(text.strip("\n").split("\n")):
            for dx, ch in enumerate(line):
                if ch in key and self.holds(left + dx, top + dy):
                    self.rows[top + dy][left + dx] = key[ch]

    def colours(self):
        return {c for row in self.rows for c in row}


def grid(text, key):
    """A whole picture given as a text grid, one character a pixel."""
    lines = text.strip("\n").split("\n")
    width = len(lines[0])
    assert all(len(line) == width for line in lines), "ragged grid"
    canvas = Canvas(width, len(lines), key[lines[-1][0]])
    canvas.art(0, 0, text, key)
    return canvas


# ---------------------------------------------------------------- the road strip

def draw_road():
    road = Canvas(223, 25, GREY)
    road.fill(rect(0, 0, 222, 0) | rect(0, 24, 222, 24), BLACK)
    # The lane line starts with a dash at the left edge. 223 is no multiple of 15, so where the two
    # strips meet the gap is 5 pixels instead of 7: too little to notice at speed.
    road.fill({(x, y) for x in range(223) if x % 15 < 8 for y in (6, 7)}, WHITE)
    return road


# ---------------------------------------------------------------- the backdrop

def cloud(left, top, size):
    """A fluffy cloud with a flat bottom: a row of round puffs."""
    s = size
    puffs = (disc(left + 4 * s, top + 6 * s, 3.2 * s) | disc(left + 8 * s, top + 4 * s, 4.2 * s) |
             disc(left + 13 * s, top + 5 * s, 3.6 * s) | disc(left + 17 * s, top + 7 * s, 2.6 * s) |
             rect(round(left + 4 * s), round(top + 6 * s), round(left + 17 * s), round(top + 9 * s)))
    bottom = round(top + 9 * s)
    return {(x, y) for (x, y) in puffs if y <= bottom}


def hill_range(width, base, peaks):
    """Rolling hills: each peak (centre x, top y, half width) is a smooth bump; the ridge is their highest."""
    mask = set()
    for x in range(-1, width + 1):  # one column past each side, so the sides get no outline
        ridge = base
        for cx, top, half in peaks:
            d = (x + 0.5 - cx) / half
            if abs(d) < 1.0:
                ridge = min(ridge, base - (base - top) * (0.5 + 0.5 * math.cos(math.pi * d)))
        for y in range(int(math.floor(ridge + 0.5)), 60):
            mask.add((x, y))
    return mask


def draw_backdrop():
    sky = Canvas(227, 47, CYAN)
    for left, top, size in ((6, 2, 1.0), (70, 5, 0.8), (118, 1, 1.1), (186, 6, 0.75)):
        sky.fill(cloud(left, top, size), WHITE)
    grass_top = 42
    ground = rect(-2, 0, 229, grass_top - 1)
    far = hill_range(227, 44, [(-6, 22, 42), (58, 19, 40), (120, 24, 34), (170, 17, 44), (236, 21, 40)])
    near = hill_range(227, 44, [(22, 31, 30), (92, 29, 36), (140, 33, 22), (204, 30, 34)])
    sky.sticker(far & ground, TEAL, edge_mask=rect(0, 0, 226, grass_top - 1))
    sky.sticker(near & ground, TEAL, edge_mask=rect(0, 0, 226, grass_top - 1))
    sky.fill(rect(0, grass_top, 226, 46), LIME)
    return sky


# ---------------------------------------------------------------- the tree

LEAVES = """
.................
.................
.................
.................
.........LL......
........L........
....LL..L........
...L.............
...L.......LL....
..........L......
.......LL.L......
......L..........
......L..........
"""


def draw_tree():
    tree = Canvas(17, 33, WHITE)
    trunk = rect(6, 14, 10, 32) | polygon([(4, 33), (6, 29), (11, 29), (13, 33)])
    tree.sticker(trunk, MAROON)
    tree.fill(rect(8, 21, 8, 22) | rect(7, 25, 7, 26) | rect(9, 28, 9, 29), BLACK)  # bark
    crown = disc(8.5, 9.5, 8.5)
    tree.sticker(crown, GREEN)
    # Sunlight from the upper left along the rim and on a few leaf clumps.
    tree.fill((disc(8.5, 9.5, 7.6) - disc(9.7, 10.7, 7.6)) & (crown - edge_of(crown)), LIME)
    tree.art(0, 0, LEAVES, {"L": LIME})
    return tree


# ---------------------------------------------------------------- the cat

CAT = """
..............................
.KK..........KK...........KK..
.KYK........KYK..........KYYK.
.KYYK......KYYK..........KYYK.
.KYFYK....KYFYK..........KYYK.
.KYFYYKKKKYYFYK..........KYYK.
KYYYYYOYYOYYYYYK........KYYK..
KYYYYYOYYOYYYYYK........KYYK..
KYYYYYYYYYYYYYYKKKKKKKKKYYK...
KYYKKYYYYYYKKYYKYYOYYOYYYYK...
KYYKWYYYYYYKWYYKYYOYYOYYYYK...
KYYKKYYYYYYKKYYKYYYYYYYYYYK...
KYYYYWWFFWWYYYYKYYYYYYYYYYK...
KYYYYWWKKWWYYYYKYYYYYYYYYYK...
KYYYYWKWWKWYYYYKYYYYYYYYYYK...
.KYYYYWWWWYYYYKYYYYYYYYYYYK...
..KKYYYYYYYYKKYYYYYYYYYYYYK...
....KKKKKKKKKKKKKKKKKKKKKK....
..............................
..............................
..............................
..............................
..............................
..............................
"""
CAT_LEGS_FROM = 17  # the rows above are the same in both frames

# Each leg: left edge at the hip, and which way its lower half swings (-1 forward, +1 back).
# Far-side legs are drawn first and darker, so the near ones pass in front of them.
CAT_LEGS_A = [(15, +1, OLIVE), (19, -1, OLIVE), (12, -1, YELLOW), (22, +1, YELLOW)]
CAT_LEGS_B = [(15, -1, OLIVE), (19, +1, OLIVE), (12, +1, YELLOW), (22, -1, YELLOW)]


def draw_cat(legs):
    # Y coat, O darker stripes, W the white of the eyes and the muzzle, F the nose and ears.
    key = {".": RED, "K": BLACK, "Y": YELLOW, "O": OLIVE, "W": WHITE, "F": FUCHSIA}
    cat = grid(CAT, key)
    for hip, swing, coat in legs:
        for y in range(CAT_LEGS_FROM, 24):
            x = hip + (swing if y >= 20 else 0)
            if y == 23:
                cat.fill(rect(x, y, x + 3, y), BLACK)
            else:
                cat.fill({(x, y), (x + 3, y)}, BLACK)
                cat.fill(rect(x + 1, y, x + 2, y), coat)
    return cat


# ---------------------------------------------------------------- the rider on the scooter

RIDER_FACE = """  # the eye and the smile
.K
.K
..
..
..
.KK
"""


def wheel(canvas, cx, cy):
    canvas.sticker(disc(cx, cy, 8.6), BLACK)
    canvas.sticker(disc(cx, cy, 5.8), SILVER)
    canvas.sticker(disc(cx, cy, 2.2), GREY)


def draw_rider():
    pic = Canvas(57, 76, WHITE)
    rear, front = (13, 67), (45, 67)
    wheel(pic, *rear)
    wheel(pic, *front)

    # The scooter's body: the cowl over the rear wheel, the floor, the leg shield and the fender.
    cowl = ellipse(17, 55, 15, 8.5) & rect(0, 0, 56, 62)
    floor = rect(24, 57, 38, 63) | rect(22, 46, 36, 58)  # the floor and the tunnel under the knee
    shield = polygon([(33, 63.5), (38, 40), (43, 36), (47, 38), (45.5, 52), (48, 58), (40, 63.5)])
    fender = ellipse(45.5, 61, 9.5, 5) & rect(0, 0, 56, 60)
    body = cowl | floor | shield | fender
    pic.sticker(body, OLIVE)
    pic.fill(stroke([(6, 52), (12, 49.5), (22, 49.5)], 1.2), LIGHT_OLIVE)
    pic.fill(stroke([(39.5, 44), (41.5, 39.5), (44, 38.5)], 1.2), LIGHT_OLIVE)
    pic.fill(stroke([(39, 58), (46, 57)], 1.0), LIGHT_OLIVE)
    pic.sticker(rect(2, 52, 3, 55), RED)  # the tail lamp

    # Steering column, handlebar and headlamp.
    pic.sticker(stroke([(44, 38), (42, 31)], 3), GREY)
    pic.sticker(stroke([(37.5, 31), (44.5, 31)], 3), BLACK)
    pic.sticker(ellipse(48, 36.5, 3.2, 3.6), SILVER)
    pic.sticker(ellipse(49.2, 36.5, 2.0, 2.6), YELLOW)

    # The seat.
    pic.sticker(ellipse(16, 48, 10.5, 3.2), BLACK)
    pic.fill(stroke([(9, 46.5), (20, 46)], 1.0), GREY)

    # Legs: thigh along the seat to the knee, shin down to the floor, a shoe on the floor.
    pic.sticker(stroke([(18, 44), (31, 43.5)], 7) | stroke([(31, 43.5), (33.5, 55)], 6), NAVY)
    pic.sticker(ellipse(34.5, 56.5, 4.5, 2.6) & rect(0, 0, 56, 57), BLACK)

    # Jacket: the body, then the arm reaching forward to the handlebar, then the hand.
    torso = polygon([(12, 45), (11.5, 33), (14, 24), (20, 21), (27, 22), (30.5, 31), (29, 45)])
    pic.sticker(torso, TEAL)
    pic.fill(stroke([(14.5, 40), (14, 31), (16, 26)], 1.3), LIGHT_TEAL)
    pic.fill(rect(13, 41, 27, 41), BLACK)  # the jacket's hem
    pic.sticker(stroke([(23, 26), (31, 32), (37, 31.5)], 5.2), TEAL)
    pic.fill(stroke([(24, 27.5), (30.5, 32.5)], 1.0), LIGHT_TEAL)
    pic.sticker(disc(38.5, 31, 2.6), SKIN)

    # The head: an open-face helmet with goggles pushed up, and a face looking ahead.
    pic.sticker(disc(27, 22, 2.5), SKIN)  # neck
    helmet = disc(23, 11.5, 11)
    pic.sticker(helmet, RED)
    face = helmet & ellipse(29.5, 15.5, 7.0, 6.8) & rect(0, 9, 56, 40)
    face |= rect(33, 12, 35, 14)  # the nose
    pic.sticker(face, SKIN)
    shade = (helmet - disc(21, 9.5, 10.5)) - face
    pic.fill(shade - edge_of(helmet), MAROON)
    pic.fill(stroke([(15, 7.5), (18, 4.5)], 1.6), SILVER)  # shine on the shell
    pic.sticker(stroke([(20, 8), (32, 7.5)], 3.4), GREY)  # goggle strap
    pic.sticker(ellipse(29.5, 7.2, 3.4, 2.6), SILVER)  # goggle lens
    pic.art(29, 11, RIDER_FACE, {"K": BLACK})
    return pic


# ---------------------------------------------------------------- the patrol car

KANA = {  # 7 x 7 glyphs of the word for police
    "ke": """
#...#..
#.#####
#...#..
#...#..
#...#..
#..#...
#.#....
""",
    "i": """
.......
#....#.
#.....#
#.....#
#.....#
.#.#...
..#....
""",
    "sa": """
...#...
######.
....#..
..###..
.#.....
.#.....
..####.
""",
    "tsu": """
.......
.####..
#....#.
......#
.....#.
...##..
.##....
""",
}


def draw_police():
    car = Canvas(102, 56, BLUE)
    # Red lamp on the roof, on a grey foot.
    car.sticker(rect(45, 9, 57, 11), GREY)
    lamp = ellipse(51, 8.5, 5.2, 6) & rect(0, 0, 101, 9)
    car.sticker(lamp, RED)
    car.fill(stroke([(48.5, 5.5), (49, 4)], 1.2), WHITE)

    # Cabin: white roof and pillars around two windows.
    cabin = polygon([(24, 29), (35, 13), (39, 11.5), (74, 11.5), (79, 14), (88, 29)])
    car.sticker(cabin, WHITE)
    front_window = polygon([(29.5, 28), (37.5, 15.5), (50, 15.5), (50, 28)])
    rear_window = polygon([(54, 28), (54, 15.5), (73.5, 15.5), (82, 28)])
    car.sticker(front_window, SILVER)
    car.sticker(rear_window, SILVER)
    car.fill(stroke([(34, 25), (40, 17)], 1.2) | stroke([(58, 25), (63, 17)], 1.2), WHITE)

    # Body: black nose and tail, white doors, a black sill.
    body = (rect(3, 30, 98, 47) | ellipse(10, 33, 8, 5) | rect(6, 28, 99, 36)) & rect(1, 26, 100, 48)
    body |= polygon([(2, 34), (10, 27), (90, 27), (100, 31), (100, 47), (2, 47)])
    car.sticker(body, BLACK)
    doors = rect(31, 28, 73, 43) & body
    car.fill(doors - edge_of(body), WHITE)
    car.fill(rect(52, 28, 52, 43), BLACK)  # the line between the doors
    car.fill(rect(46, 31, 49, 31) | rect(67, 31, 70, 31), GREY)  # door handles
    car.fill(stroke([(8, 31), (28, 29)], 1.0) | stroke([(81, 29), (97, 31)], 1.0), GREY)
    car.sticker(rect(1, 41, 8, 44), GREY)  # front bumper
    car.sticker(rect(94, 41, 100, 44), GREY)  # rear bumper
    car.sticker(ellipse(4, 35.5, 2.6, 2.2), YELLOW)  # headlamp
    car.sticker(rect(98, 33, 100, 37), RED)  # tail lamp

    # The word for police along the doors, in black on white.
    x = 34
    for name in ("ke", "i", "sa", "tsu"):
        car.art(x, 34, KANA[name], {"#": BLACK})
        x += 10

    # Wheels in their arches.
    for cx in (20, 84):
        car.fill(disc(cx, 46.5, 10.5) & rect(0, 0, 101, 47), BLACK)
        car.sticker(disc(cx, 46, 9.4), BLACK)
        car.sticker(disc(cx, 46, 5.6), SILVER)
        car.sticker(disc(cx, 46, 2.4), GREY)
    return car


# ---------------------------------------------------------------- the icon

ICON_KEY = {".": None, "K": BLACK, "R": RED, "r": MAROON, "W": WHITE, "S": SKIN, "T": TEAL,
            "t": LIGHT_TEAL}

# Front view: a red helmet with a white stripe and a shine, the face, the teal jacket's collar.
ICON = """
.....KKKKKK.....
...KKRRWWRRKK...
..KRRRRWWRRRRK..
.KRRWRRWWRRRRRK.
.KRWRRRWWRRRRRK.
.KRRRRRWWRRRRrK.
.KRRKKKKKKKKRrK.
.KRKSSSSSSSSKrK.
.KRKSKKSSKKSKrK.
.KRKSSSSSSSSKrK.
.KrKSSSrrSSSKrK.
..KKKSSSSSSKKK..
...KtKKKKKKtK...
..KTttTTTTttTK..
.KTTTTTTTTTTTTK.
.KTTTTTTTTTTTTK.
"""

ICON_NAME = "io.github.pikotokoto.piko"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def icon_pixels():
    lines = ICON.strip("\n").split("\n")
    assert len(lines) == 16 and all(len(line) == 16 for line in lines), "icon: not 16 x 16"
    return [[ICON_KEY[ch] for ch in line] for line in lines]


def icon_at(size):
    """The icon's RGBA rows at a size: the grid scaled by the largest whole multiple, centred."""
    pixels = icon_pixels()
    scale = size // 16
    margin = (size - 16 * scale) // 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            gx, gy = (x - margin) // scale, (y - margin) // scale
            colour = pixels[gy][gx] if 0 <= gx < 16 and 0 <= gy < 16 and x >= margin and y >= margin else None
            row.append((0, 0, 0, 0) if colour is None else colour + (255,))
        rows.append(row)
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def read_png(path):
    """Reads back the PNGs written above (8-bit RGBA, no filter, no interlace)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        assert zlib.crc32(kind + body) == struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0], \
            f"{path}: bad checksum"
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height = header[:2]
    raw = zlib.decompress(idat)
    stride = 1 + 4 * width
    rows = [[tuple(raw[y * stride + 1 + 4 * x:y * stride + 5 + 4 * x]) for x in range(width)] for y in range(height)]
    return width, height, rows


def write_svg(path):
    """One square per horizontal run of a colour, on a 16-unit canvas."""
    squares = []
    for y, row in enumerate(icon_pixels()):
        x = 0
        while x < 16:
            end = x
            while end + 1 < 16 and row[end + 1] == row[x]:
                end += 1
            if row[x] is not None:
                squares.append(f'  <rect x="{x}" y="{y}" width="{end - x + 1}" height="1" '
                               f'fill="#{row[x][0]:02x}{row[x][1]:02x}{row[x][2]:02x}"/>')
            x = end + 1
    with open(path, "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 16 16" '
                  'shape-rendering="crispEdges">\n' + "\n".join(squares) + "\n</svg>\n")


def write_icons(folder, name):
    os.makedirs(folder, exist_ok=True)
    write_svg(os.path.join(folder, name + ".svg"))
    small = icon_at(16)
    for size in ICON_SIZES:
        path = os.path.join(folder, f"{name}-{size}.png")
        write_png(path, icon_at(size))
        width, height, rows = read_png(path)
        assert (width, height) == (size, size), f"{path}: {width} x {height}"
        scale, margin = size // 16, (size - 16 * (size // 16)) // 2
        assert all(rows[margin + y * scale][margin + x * scale] == small[y][x]
                   for y in range(16) for x in range(16)), f"{path}: not the 16-pixel icon scaled"
        print(f"{name}-{size}.png: {size} x {size}")


# ---------------------------------------------------------------- BMP files

def write_bmp(path, canvas, bits):
    palette = PALETTE_16 if bits == 4 else palette_256(sorted(canvas.colours()))
    index = {colour: i for i, colour in enumerate(palette)}
    missing = canvas.colours() - set(index)
    assert not missing, f"{path}: colours outside the palette: {missing}"
    stride = (canvas.width * bits + 31) // 32 * 4
    pixels = bytearray()
    for row in reversed(canvas.rows):  # bottom-up
        indices = [index[c] for c in row]
        if bits == 8:
            line = bytes(indices)
        else:
            padded = indices + [0] * (len(indices) % 2)
            line = bytes((padded[i] << 4) | padded[i + 1] for i in range(0, len(padded), 2))
        pixels += line + b"\0" * (stride - len(line))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, bits, 0, len(pixels),
                       2835, 2835, len(palette), 0)
    with open(path, "wb") as out:
        out.write(header + info + table + pixels)


def read_bmp(path):
    """Reads back a file written above: (width, height, bits, compression, palette size, rows of RGB)."""
    with open(path, "rb") as f:
        data = f.read()
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    assert magic == b"BM" and size == len(data), f"{path}: bad file header"
    (info_size, width, height, planes, bits, compression, _, _, _, used, _) = struct.unpack_from(
        "<IiiHHIIiiII", data, 14)
    assert info_size == 40 and planes == 1 and height > 0, f"{path}: not a bottom-up BITMAPINFOHEADER"
    entries = used or (1 << bits)
    palette = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i]) for i in range(entries)]
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(height):
        line = data[offset + (height - 1 - y) * stride:][:stride]
        if bits == 8:
            indices = list(line[:width])
        else:
            indices = [(line[x // 2] >> (4 if x % 2 == 0 else 0)) & 15 for x in range(width)]
        rows.append([palette[i] for i in indices])
    return width, height, bits, compression, entries, rows


# name, drawing, bits, size, colours used, transparent colour (None: opaque)
PICTURES = [
    ("road.bmp", draw_road, 8, (223, 25), 3, None),
    ("backdrop.bmp", draw_backdrop, 8, (227, 47), 5, None),
    ("tree.bmp", draw_tree, 4, (17, 33), None, WHITE),
    ("rider.bmp", draw_rider, 8, (57, 76), 13, WHITE),
    ("cat_a.bmp", lambda: draw_cat(CAT_LEGS_A), 4, (30, 24), None, RED),
    ("cat_b.bmp", lambda: draw_cat(CAT_LEGS_B), 4, (30, 24), None, RED),
    ("police.bmp", draw_police, 8, (102, 56), 7, BLUE),
]


def check(path, bits, size, colour_count, transparent):
    width, height, file_bits, compression, entries, rows = read_bmp(path)
    assert (width, height) == size, f"{path}: {width} x {height}, wanted {size}"
    assert file_bits == bits and compression == 0, f"{path}: {file_bits} bits, compression {compression}"
    assert entries == 1 << bits, f"{path}: {entries} palette entries"
    used = {c for row in rows for c in row}
    if colour_count is not None:
        assert len(used) == colour_count, f"{path}: {len(used)} colours used, wanted {colour_count}"
    if transparent is not None:
        corners = {rows[0][0], rows[0][-1], rows[-1][0], rows[-1][-1]}
        assert corners == {transparent}, f"{path}: corners {corners}, wanted {transparent}"
        pinholes = [gap for gap in enclosed_gaps(rows, transparent) if len(gap) < 8]
        assert not pinholes, f"{path}: see-through pinholes at {[sorted(gap)[0] for gap in pinholes]}"
    return rows


def enclosed_gaps(rows, transparent):
    """Regions of the transparent colour that do not reach the picture's border.

    A window between an arm and a knee is meant to show the road behind it; a gap of a few pixels is
    a slip of the pen that would show up as a speck of road inside the figure."""
    height, width = len(rows), len(rows[0])
    seen = set()
    gaps = []
    for start in ((x, y) for y in range(height) for x in range(width)):
        if start in seen or rows[start[1]][start[0]] != transparent:
            continue
        region, todo, open_edge = set(), [start], False
        while todo:
            x, y = todo.pop()
            if (x, y) in seen or rows[y][x] != transparent:
                continue
            seen.add((x, y))
            region.add((x, y))
            open_edge |= x in (0, width - 1) or y in (0, height - 1)
            todo += [(nx, ny) for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))
                     if 0 <= nx < width and 0 <= ny < height]
        if not open_edge:
            gaps.append(region)
    return gaps


def check_road(rows):
    assert all(c == BLACK for c in rows[0] + rows[24]), "road: edges are not black"
    for y in range(1, 24):
        for x in range(223):
            dash = y in (6, 7) and x % 15 < 8
            assert rows[y][x] == (WHITE if dash else GREY), f"road: pixel {x},{y}"


def check_cats(a, b):
    assert a[:CAT_LEGS_FROM] == b[:CAT_LEGS_FROM], "cats: the frames differ above the legs"
    assert a[CAT_LEGS_FROM:] != b[CAT_LEGS_FROM:], "cats: the legs do not move"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    icons = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "desktop", "icons")
    read = {}
    for name, draw, bits, size, colour_count, transparent in PICTURES:
        path = os.path.join(folder, name)
        write_bmp(path, draw(), bits)
        read[name] = check(path, bits, size, colour_count, transparent)
        print(f"{name}: {size[0]} x {size[1]}, {bits}-bit, "
              f"{len({c for row in read[name] for c in row})} colours")
    check_road(read["road.bmp"])
    check_cats(read["cat_a.bmp"], read["cat_b.bmp"])
    write_icons(icons, ICON_NAME)


if __name__ == "__main__":
    main()
