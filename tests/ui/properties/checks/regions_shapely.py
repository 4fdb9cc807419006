"""The border and carpet regions of a floor held against shapely: every part a valid polygon wound
counter-clockwise, no two parts of one finish overlapping, and the border's and the carpet field's
areas as given. Prints "ok" or the first failure."""
import itertools
import json
import sys

from shapely.geometry import Polygon


def check_group(parts):
    shapes = {}
    for part in parts:
        shape = Polygon(part["polygon"])
        if not shape.is_valid:
            return f"{part['name']} is not a valid polygon"
        if not shape.exterior.is_ccw:
            return f"{part['name']} is not counter-clockwise"
        shapes[part["name"]] = shape
    for (a, p), (b, q) in itertools.combinations(shapes.items(), 2):
        if p.intersection(q).area > 1e-6:
            return f"{a} overlaps {b}"
    return None


def area(parts, prefix):
    return sum(Polygon(p["polygon"]).area for p in parts if p["name"].startswith(prefix))


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        data = json.load(f)
    failure = check_group(data["border"]) or check_group(data["carpet"])
    for parts, prefix, expected in ((data["border"], "Бордюр", data["borderArea"]),
                                    (data["carpet"], "Ковёр: поле", data["fieldArea"])):
        if not failure and abs(area(parts, prefix) - expected) > 1:
            failure = f"{prefix}: area {area(parts, prefix)} != {expected}"
    print(failure or "ok")


main()
