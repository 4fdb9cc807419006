"""Independent check of the calls the room, shower zone and plan wall pages sent, read by Python's
json: the types of their arguments as the tools expect them. Prints "ok" or the first failure."""
import json
import sys


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def tenths(point):
    return all(is_num(c) and abs(c * 10 - round(c * 10)) < 1e-9 for c in point) and len(point) == 2


def check(calls):
    by_tool = {}
    for c in calls:
        by_tool.setdefault(c["tool"], []).append(c["params"])
    door = by_tool["opening.add"][0]
    if not is_int(door["wall"]) or not is_num(door["x"]) or not is_num(door["w"]):
        return "opening.add: wall, x or w of the wrong type"
    if not is_int(door["h"]) or door["h"] != 2100 or "y" in door:
        return "opening.add: h is not the integer 2100 or y was sent"
    zone = by_tool["shower.setZone"]
    polygon = next(p["polygon"] for p in zone if "polygon" in p)
    if not all(is_num(c) for point in polygon for c in point):
        return "shower.setZone: polygon not of numbers"
    if not any(isinstance(p.get("slope"), float) for p in zone):
        return "shower.setZone: slope is not a float"
    level = next(p for p in zone if "podium" in p)
    if not (is_int(level["podium"]) and is_int(level["recess"]) and level["podium"] == 0 and level["recess"] == 0):
        return "shower.setZone: a level edge is not podium and recess both the integer 0"
    sunk = next(p for p in zone if "recess" in p and "podium" not in p)
    if not (isinstance(sunk["recess"], float) and sunk["recess"] == 40.0):
        return "shower.setZone: an edge at -40 is not recess 40.0"
    drain = next(p for p in zone if "drainA" in p)
    if not (tenths(drain["drainA"]) and tenths(drain["drainB"])):
        return "shower.setZone: drainA or drainB not a pair rounded to 0.1"
    if not any(is_int(p.get("drainSide")) for p in zone):
        return "shower.setZone: drainSide is not an integer"
    length = by_tool["wall.setLength"][0]
    if not is_int(length["segment"]) or not isinstance(length["length"], str):
        return "wall.setLength: segment is not an integer or length not the typed text"
    return None


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        failure = check(json.load(f))
    print(failure or "ok")


main()
