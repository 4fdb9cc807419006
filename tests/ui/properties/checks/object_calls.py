"""Independent checks of the product and furniture pages, read with json and configparser alone: the
calls they sent ({"calls": [{"tool", "params"}...], "reset": [...]}) and the "objects/proportional"
setting in Qt's INI file. Prints "ok" or the first failure."""
import configparser
import json
import sys


def calls_of(calls, tool):
    return [c["params"] for c in calls if c["tool"] == tool]


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def check_calls(data):
    calls = data["calls"]
    moves = calls_of(calls, "object.transform")
    typed = [p for p in moves if "x" in p or "rotation" in p]
    if not typed or not all(isinstance(p.get("x", p.get("rotation")), str) for p in typed):
        return "transform fields are not sent as typed strings"
    turns = [p["rotateBy"] for p in moves if "rotateBy" in p]
    if turns != [90, -90] or not all(is_int(t) for t in turns):
        return f"rotateBy {turns!r}"
    heights = [p["z"] for p in moves if "z" in p]
    if not heights or not all(isinstance(z, (int, float)) and not isinstance(z, bool) for z in heights):
        return "the track's z is not a number"
    resizes = calls_of(calls, "object.resize")
    if not resizes or not all(isinstance(p["proportional"], bool) for p in resizes if "width" in p):
        return "proportional is not a boolean"
    details = [p for p in calls_of(calls, "object.setMaterial") if "detail" in p]
    if not details or not all(is_int(p["detail"]) for p in details):
        return "detail is not an integer"
    if any("color" in p and not p["color"] for p in details) or not any("color" not in p for p in details):
        return "color is sent without being set"
    reset = data["reset"]
    if len(reset) < 2 or not all(c["tool"] == "object.setMaterial" and c["params"]["material"] == "none" for c in reset):
        return "the factory step does not hold one call per entry"
    module = calls_of(calls, "furniture.set")
    if not any(p.get("top") is True for p in module) or not all(is_int(p["shelves"]) for p in module if "shelves" in p):
        return "top is not a boolean or shelves not an integer"
    return None


def check_setting(path):
    parser = configparser.RawConfigParser(strict=False)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    value = parser.get("objects", "proportional", fallback=None)
    return None if value == "true" else f"objects/proportional is {value!r}"


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        failure = check_calls(json.load(f)) or check_setting(sys.argv[2])
    print(failure or "ok")


main()
