"""The grout row's order held against an independent colour distance: sRGB to CIELAB under the D65
white, Euclidean distance to the tile's colour, nearest first and ties by id, four cement and two
epoxy grouts. Prints "ok" or the first difference."""
import json
import sys

WHITE = (0.95047, 1.0, 1.08883)


def linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def lab(color):
    r, g, b = (linear(int(color[i:i + 2], 16) / 255) for i in (1, 3, 5))
    xyz = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b,
           0.2126729 * r + 0.7151522 * g + 0.0721750 * b,
           0.0193339 * r + 0.1191920 * g + 0.9503041 * b)
    f = [t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29
         for t in (v / w for v, w in zip(xyz, WHITE))]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def nearest(tile, grouts, epoxy, count):
    target = lab(tile)
    chosen = [g for g in grouts if g["epoxy"] == epoxy]
    chosen.sort(key=lambda g: (sum((p - q) ** 2 for p, q in zip(lab(g["color"]), target)), g["id"]))
    return [g["color"].upper() for g in chosen[:count]]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        data = json.load(f)
    expected = nearest(data["tile"], data["grouts"], False, 4) + nearest(data["tile"], data["grouts"], True, 2)
    shown = [c.upper() for c in data["shown"]]
    print("ok" if shown == expected else f"shown {shown} != {expected}")


main()
