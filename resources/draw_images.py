#!/usr/bin/env python3
"""Draws Quorvel's toolbar images (at 1x and at 2x for high-resolution
screens) and the application icon, in plain Python (no imaging library):
run it from this folder to write bitmaps/*.png, aaaa.xpm and the desktop
icons in icons/ again."""
import struct
import zlib

TRANSPARENT = (0, 0, 0, 0)


class Image(list):
    """Rows of RGBA pixels, drawn on a grid of `units` units a side at
    `scale` pixels a unit: the same drawing makes the 1x and the 2x image."""

    def __init__(self, units, scale):
        super().__init__([TRANSPARENT] * (units * scale) for _ in range(units * scale))
        self.scale = scale


def canvas(units, scale=1):
    return Image(units, scale)


def rect(img, x0, y0, x1, y1, colour):
    s = img.scale
    for y in range(y0 * s, (y1 + 1) * s):
        for x in range(x0 * s, (x1 + 1) * s):
            img[y][x] = colour


def outline(img, x0, y0, x1, y1, colour):
    for x in range(x0, x1 + 1):
        rect(img, x, y0, x, y0, colour)
        rect(img, x, y1, x, y1, colour)
    for y in range(y0, y1 + 1):
        rect(img, x0, y, x0, y, colour)
        rect(img, x1, y, x1, y, colour)


def line(img, x0, y0, x1, y1, colour):
    """A line one unit wide: at 2x it is drawn with twice the steps, so its
    slant is smooth rather than a 1x line blown up."""
    s = img.scale
    steps = max(abs(x1 - x0), abs(y1 - y0), 1) * s
    for i in range(steps + 1):
        x = round((x0 + (x1 - x0) * i / steps) * s)
        y = round((y0 + (y1 - y0) * i / steps) * s)
        for dy in range(s):
            for dx in range(s):
                if 0 <= y + dy < len(img) and 0 <= x + dx < len(img):
                    img[y + dy][x + dx] = colour


def write_png(path, img):
    size = len(img)
    raw = b"".join(b"\0" + b"".join(struct.pack("4B", *px) for px in row) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_xpm(path, name, img):
    colours = {}
    for row in img:
        for px in row:
            colours.setdefault(px, ".#abcdefghijklmnopqrstuvwxyz"[len(colours)])
    lines = ['"%d %d %d 1",' % (len(img), len(img), len(colours))]
    for px, ch in colours.items():
        lines.append('"%s c %s",' % (ch, "None" if px[3] == 0 else "#%02x%02x%02x" % px[:3]))
    lines += ['"%s",' % "".join(colours[px] for px in row) for row in img]
    lines[-1] = lines[-1].rstrip(",")
    with open(path, "w") as f:
        f.write("/* XPM */\n/* The application icon, drawn by draw_images.py. */\n")
        f.write("static const char* const %s[] = {\n%s\n};\n" % (name, "\n".join(lines)))


INK = (40, 40, 48, 255)
PAPER = (250, 250, 245, 255)
BLUE = (52, 101, 164, 255)
GREEN = (78, 154, 6, 255)
RED = (204, 0, 0, 255)
YELLOW = (237, 212, 0, 255)
GREY = (136, 138, 133, 255)


def page(scale=1):
    img = canvas(16, scale)
    rect(img, 3, 1, 12, 14, PAPER)
    outline(img, 3, 1, 12, 14, INK)
    for y in (5, 7, 9, 11):
        line(img, 5, y, 10, y, GREY)
    return img


def new_image(scale=1):
    img = page(scale)
    rect(img, 10, 1, 12, 3, TRANSPARENT)
    line(img, 10, 1, 12, 3, INK)
    return img


def open_image(scale=1):
    img = canvas(16, scale)
    rect(img, 1, 4, 14, 13, YELLOW)
    outline(img, 1, 4, 14, 13, INK)
    rect(img, 1, 2, 6, 4, YELLOW)
    outline(img, 1, 2, 6, 4, INK)
    line(img, 1, 7, 14, 7, INK)
    return img


def disk_image(scale=1):
    img = canvas(16, scale)
    rect(img, 1, 1, 14, 14, BLUE)
    outline(img, 1, 1, 14, 14, INK)
    rect(img, 4, 2, 11, 6, PAPER)
    rect(img, 4, 9, 11, 14, GREY)
    rect(img, 9, 3, 10, 5, INK)
    return img


def add_image(scale=1):
    img = canvas(16, scale)
    rect(img, 6, 2, 9, 13, GREEN)
    rect(img, 2, 6, 13, 9, GREEN)
    return img


def delete_image(scale=1):
    img = canvas(16, scale)
    for d in range(-1, 2):
        line(img, 3 + d, 3, 12 + d, 12, RED)
        line(img, 12 + d, 3, 3 + d, 12, RED)
    return img


def update_image(scale=1):
    img = canvas(16, scale)
    for py in range(16 * scale):
        for px in range(16 * scale):
            # the pixel's centre in units of the 16-unit grid
            x, y = (px + 0.5) / scale - 0.5, (py + 0.5) / scale - 0.5
            r2 = (x - 7.5) ** 2 + (y - 7.5) ** 2
            if 20 <= r2 <= 42 and not (x > 8.5 and y < 6.5):
                img[py][px] = GREEN
    rect(img, 9, 1, 13, 5, TRANSPARENT)
    line(img, 9, 1, 13, 5, GREEN)
    line(img, 9, 5, 13, 5, GREEN)
    line(img, 13, 1, 13, 5, GREEN)
    return img


def icon_image(scale=1):
    img = canvas(16, scale)
    rect(img, 0, 0, 15, 15, PAPER)
    outline(img, 0, 0, 15, 15, INK)
    for x, h in ((3, 4), (6, 8), (9, 6), (12, 11)):
        rect(img, x, 14 - h, x + 1, 13, BLUE)
    return img


BARS = ((3, 4), (6, 8), (9, 6), (12, 11))  # (left, height) on the 16-unit grid of the icon
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def app_icon(size):
    """The application icon at `size` pixels: the 16-pixel icon's drawing,
    scaled, with an outline that keeps its weight."""
    unit = size / 16.0
    img = canvas(size)
    rect(img, 0, 0, size - 1, size - 1, PAPER)
    for i in range(max(1, round(unit))):
        outline(img, i, i, size - 1 - i, size - 1 - i, INK)
    for x, h in BARS:
        rect(img, round(x * unit), round((14 - h) * unit), round((x + 2) * unit) - 1, round(14 * unit) - 1, BLUE)
    return img


def app_icon_svg():
    def hex_colour(c):
        return "#%02x%02x%02x" % c[:3]
    bars = "".join('<rect x="%d" y="%d" width="2" height="%d" fill="%s"/>' % (x, 14 - h, h, hex_colour(BLUE))
                   for x, h in BARS)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 16 16">'
            '<rect x="0.5" y="0.5" width="15" height="15" fill="%s" stroke="%s" stroke-width="1"/>%s</svg>\n'
            % (hex_colour(PAPER), hex_colour(INK), bars))


if __name__ == "__main__":
    for name, draw in (("new", new_image), ("open", open_image), ("disk", disk_image), ("add", add_image),
                       ("delete", delete_image), ("update", update_image)):
        write_png("bitmaps/%s.png" % name, draw())
        write_png("bitmaps/%s@2x.png" % name, draw(2))
    # The About box shows the application's icon.
    write_png("bitmaps/quorvel_64.png", app_icon(64))
    write_xpm("aaaa.xpm", "aaaa_xpm", icon_image())
    import os
    for size in ICON_SIZES:
        folder = "icons/hicolor/%dx%d/apps" % (size, size)
        os.makedirs(folder, exist_ok=True)
        write_png(folder + "/quorvel.png", app_icon(size))
    os.makedirs("icons/hicolor/scalable/apps", exist_ok=True)
    with open("icons/hicolor/scalable/apps/quorvel.svg", "w") as svg:
        svg.write(app_icon_svg())
