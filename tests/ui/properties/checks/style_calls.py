"""Independent check of the "opening.style" calls the door and window sections sent, read by
Python's json: the types of the style keys as the tool reads them. Prints "ok" or the first failure."""
import json
import re
import sys

INTEGERS = ("panels", "hinges", "sashes")
NUMBERS = ("frameW", "casingW", "sillOverhang", "sillThick", "openAngle")
FINISHES = ("frame", "leafFinish", "sillFinish")
SEEN = set(INTEGERS + NUMBERS + FINISHES + ("sash", "toggle"))


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def check_style(style, seen):
    for key, value in style.items():
        seen.add(key)
        if key in INTEGERS and not is_int(value):
            return f"{key} is not an integer"
        if key in NUMBERS and (isinstance(value, bool) or not isinstance(value, (int, float))):
            return f"{key} is not a number"
        if key in FINISHES:
            if set(value) != {"kind", "color"} or not re.fullmatch(r"#[0-9A-F]{6}", value["color"]):
                return f"{key} is not a finish with six upper-case hex digits"
        if key == "sash":
            if len(value) != 3 or any(set(s) != {"kind", "hingeRight"} or not isinstance(s["hingeRight"], bool) for s in value):
                return "sash is not three entries of kind and hingeRight"
    return None


def check(calls):
    seen = set()
    for call in calls:
        if call["tool"] != "opening.style":
            continue
        params = call["params"]
        if "toggle" in params:
            seen.add("toggle")
            if params["toggle"] is not True or "style" in params:
                return "toggle is not true alone"
            continue
        failure = check_style(params["style"], seen)
        if failure:
            return failure
    missing = SEEN - seen
    return f"never sent: {sorted(missing)}" if missing else None


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        failure = check(json.load(f))
    print(failure or "ok")


main()
