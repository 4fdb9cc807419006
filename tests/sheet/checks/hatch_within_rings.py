#!/usr/bin/env python3
"""Holds hatch geometry against shapely: every polyline, ring and dot of each case lies within its
rings (even-odd: the first ring is the outline, the others holes) up to a 1e-6 buffer, and nothing
enters a hole. Input: a JSON list of {"rings", "lines", "polygons", "dots"}; prints what is wrong."""
import json
import sys

from shapely.geometry import LineString, Point, Polygon

def main(path):
    faults = []
    for n, case in enumerate(json.load(open(path))):
        rings = case["rings"]
        region = Polygon(rings[0], rings[1:]).buffer(1e-6)
        holes = [Polygon(r).buffer(-1e-6) for r in rings[1:]]
        shapes = [LineString(l) for l in case["lines"] if len(l) >= 2]
        shapes += [Polygon(p) for p in case["polygons"]]
        shapes += [Point(d) for d in case["dots"]]
        if not shapes:
            faults.append(f"case {n}: no hatch at all")
        for k, shape in enumerate(shapes):
            if not region.contains(shape):
                faults.append(f"case {n}: element {k} leaves the rings")
            if any(shape.intersects(h) for h in holes if not h.is_empty):
                faults.append(f"case {n}: element {k} enters a hole")
    print("\n".join(faults) if faults else "ok")
    return 1 if faults else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
