"""Holds the wall strip's cut pieces against shapely: each piece's area is the drawn rectangle's
intersection with its wall's column (to 1e-6 mm²), and a wall whose share is under the minimum area
has no piece. Prints "ok" or the first mismatch."""
import json
import sys

from shapely.geometry import Polygon, box


def main(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    columns = data["columns"]
    least = data["minArea"]
    for case in data["cases"]:
        drawn = Polygon(case["rect"])
        got = {}
        for piece in case["pieces"]:
            got.setdefault(piece["wall"], []).append(Polygon(piece["outline"]).area)
        for c in columns:
            share = drawn.intersection(box(c["start"], -1e9, c["start"] + c["length"], 1e9)).area
            pieces = got.get(c["wall"], [])
            if share < least:
                if pieces:
                    print("piece under the minimum", c["wall"], case["rect"], pieces)
                    return
                continue
            if len(pieces) != 1 or abs(pieces[0] - share) > 1e-6:
                print("area mismatch", c["wall"], case["rect"], pieces, share)
                return
    print("ok")


main(sys.argv[1])
