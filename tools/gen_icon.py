#!/usr/bin/env python3
"""Makes a Windows .ico file from an icon drawn as text (see host/platform/icon/skql_host_icon.txt).

The text: "# ..." comment lines, "= C RRGGBBAA" palette lines, then one line per pixel row (top
first) of palette characters, all rows as long as the picture is high. The file holds the picture
and a half-size copy made of every other pixel, each a 32-bit BMP with its AND mask (set where
the pixel is see-through), bottom row first, as icon files keep them.
"""
import argparse
import struct
import sys


class IconError(Exception):
    pass


def parse(text):
    palette = {}
    rows = []
    for number, line in enumerate(text.splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        if line.startswith("= "):
            parts = line.split()
            if len(parts) != 3 or len(parts[1]) != 1 or len(parts[2]) != 8:
                raise IconError(f"line {number}: a palette line is '= C RRGGBBAA'")
            try:
                palette[parts[1]] = int(parts[2], 16)
            except ValueError:
                raise IconError(f"line {number}: {parts[2]} is not hexadecimal") from None
            continue
        row = []
        for column, char in enumerate(line, 1):
            if char not in palette:
                raise IconError(f"line {number}, column {column}: '{char}' is not in the palette")
            row.append(palette[char])
        rows.append(row)
    if not rows:
        raise IconError("no picture")
    size = len(rows)
    if size > 256 or size % 2 or any(len(r) != size for r in rows):
        raise IconError(f"the picture must be square, an even size up to 256 (it has {size} rows)")
    return rows


def half(rows):
    return [row[::2] for row in rows[::2]]


def bmp(rows):
    """One image of the file: BITMAPINFOHEADER (height doubled for the mask), pixels, mask."""
    size = len(rows)
    pixels = bytearray()
    mask = bytearray()
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, rgba in enumerate(row):
            r, g, b, a = rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + bytes(pixels) + bytes(mask)


def ico(rows):
    images = [rows, half(rows)]
    blobs = [bmp(image) for image in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for image, blob in zip(images, blobs):
        side = len(image) % 256  # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--in", dest="source", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)
    try:
        with open(args.source, encoding="utf-8") as f:
            data = ico(parse(f.read()))
    except (OSError, IconError) as e:
        print(f"gen_icon: {args.source}: {e}", file=sys.stderr)
        return 1
    with open(args.out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
