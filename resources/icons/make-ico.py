#!/usr/bin/env python3
"""Renders kvintor-calculator.svg into kvintor-calculator.ico, the Windows icon resource:
16 and 48 pixels in 32-bit colour with alpha, 32 pixels in 256 colours with a transparency mask.

The drawing is rectangles only (one with rounded corners), which this renders itself, so the
icon needs no image library; run it again after changing the drawing:
    python3 resources/icons/make-ico.py
"""
import os
import struct
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
SVG = os.path.join(HERE, "kvintor-calculator.svg")
ICO = os.path.join(HERE, "kvintor-calculator.ico")
SAMPLES = 8  # per pixel and axis


def rectangles(svg_path):
    """The filled rectangles in drawing order: (x, y, width, height, rx, (r, g, b))."""
    ns = "{http://www.w3.org/2000/svg}"
    found = []

    def walk(element, fill):
        fill = element.get("fill", fill)
        if element.tag == ns + "rect":
            colour = tuple(int(fill[i:i + 2], 16) for i in (1, 3, 5))
            found.append(tuple(float(element.get(k, "0")) for k in ("x", "y", "width", "height", "rx"))
                         + (colour,))
        for child in element:
            walk(child, fill)

    root = ET.parse(svg_path).getroot()
    walk(root, None)
    return float(root.get("width")), found


def inside(px, py, rect):
    x, y, w, h, rx, _ = rect
    if not (x <= px < x + w and y <= py < y + h):
        return False
    if rx <= 0:
        return True
    # Outside the rounded corner's quarter circle?
    cx = min(max(px, x + rx), x + w - rx)
    cy = min(max(py, y + rx), y + h - rx)
    return (px - cx) ** 2 + (py - cy) ** 2 <= rx * rx


def render(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    width, rects = rectangles(SVG)
    scale = width / size
    pixels = []
    for row in range(size):
        line = []
        for column in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = (column + (sx + 0.5) / SAMPLES) * scale
                    py = (row + (sy + 0.5) / SAMPLES) * scale
                    colour = None
                    for rect in rects:
                        if inside(px, py, rect):
                            colour = rect[5]
                    if colour:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            if a:
                line.append((round(r / a), round(g / a), round(b / a),
                             round(255 * a / SAMPLES ** 2)))
            else:
                line.append((0, 0, 0, 0))
        pixels.append(line)
    return pixels


def mask_rows(pixels):
    """The AND mask, bottom row first: 1 where the pixel is transparent, rows padded to 32 bits."""
    size = len(pixels)
    stride = (size + 31) // 32 * 4
    data = b""
    for line in reversed(pixels):
        bits = bytearray(stride)
        for column, (_, _, _, a) in enumerate(line):
            if a < 128:
                bits[column // 8] |= 0x80 >> (column % 8)
        data += bytes(bits)
    return data


def bitmap_header(size, bits, colours, image_bytes):
    # BITMAPINFOHEADER; an icon's height counts the colour image and the mask.
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, image_bytes, 0, 0,
                       colours, 0)


def true_colour_image(pixels):
    size = len(pixels)
    data = b"".join(bytes((b, g, r, a)) for line in reversed(pixels) for (r, g, b, a) in line)
    mask = mask_rows(pixels)
    return bitmap_header(size, 32, 0, len(data) + len(mask)) + data + mask, 32, 0


def palette_image(pixels):
    size = len(pixels)
    opaque = [(r, g, b) if a >= 128 else (0, 0, 0) for line in pixels for (r, g, b, a) in line]
    palette = sorted(set(opaque))
    if len(palette) > 256:
        raise SystemExit(f"{size} px needs {len(palette)} colours, more than 256")
    index = {colour: i for i, colour in enumerate(palette)}
    palette += [(0, 0, 0)] * (256 - len(palette))
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    stride = (size + 3) // 4 * 4
    data = b""
    for row in reversed(range(size)):
        line = bytes(index[opaque[row * size + column]] for column in range(size))
        data += line + bytes(stride - size)
    mask = mask_rows(pixels)
    return bitmap_header(size, 8, 256, len(data) + len(mask)) + table + data + mask, 8, 256


def main():
    images = [(16, true_colour_image(render(16))), (32, palette_image(render(32))),
              (48, true_colour_image(render(48)))]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    body = b""
    for size, (data, bits, colours) in images:
        # ICONDIRENTRY: a colour count of 0 means 256 or more.
        entries += struct.pack("<BBBBHHII", size, size, colours % 256, 0, 1, bits, len(data),
                               offset + len(body))
        body += data
    with open(ICO, "wb") as out:
        out.write(header + entries + body)


if __name__ == "__main__":
    main()
