"""Fails when the box of a screenshot is blank: nearly all of one colour.

    not_blank.py SHOT.png '{"x":..,"y":..,"w":..,"h":..}'

A drawing puts dark ink (curve, axes, text) on a good part of the box; an
empty pane or a broken image leaves one background colour and a border.
"""
import json
import sys

from PIL import Image  # Debian package python3-pil


def main():
    shot, box = sys.argv[1], json.loads(sys.argv[2])
    im = Image.open(shot).convert("L")
    x, y, w, h = box["x"], box["y"], box["w"], box["h"]
    if w < 200 or h < 200:
        sys.exit(f"not_blank: the drawing area is only {w}x{h} pixels on the screen")
    area = im.crop((x, y, x + w, y + h))
    pixels = list(area.getdata())
    dark = sum(1 for p in pixels if p < 128)
    grey_levels = len(set(pixels))
    share = dark / len(pixels)
    print(f"drawing area {w}x{h}: {share:.2%} dark pixels, {grey_levels} grey levels")
    # A drawing of the tied example inks well over 1 % of its box in dark
    # lines and text, with antialiased edges in many grey levels.
    if share < 0.01 or grey_levels < 32:
        sys.exit("not_blank: the drawing area is blank")


if __name__ == "__main__":
    main()
