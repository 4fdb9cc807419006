"""Independent check of the calls the material, niche, block and bath screen rows sent, read with
json alone. The file holds {"calls": [{"tool", "params"}...], "brush": text}. Prints "ok" or the
first failure."""
import json
import sys


def calls_of(calls, tool):
    return [c["params"] for c in calls if c["tool"] == tool]


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def is_float(value):
    return isinstance(value, float)


def check(data):
    calls = data["calls"]
    materials = calls_of(calls, "solid.setMaterial") + calls_of(calls, "surface.setMaterial")
    if not any(p.get("material") == "none" for p in materials):
        return "no none choice sent as the text none"
    if any("part" in p for p in materials):
        return "a block or face call carries part"
    objects = calls_of(calls, "object.setMaterial")
    if not objects or any(p.get("part") not in ("body", "metal") for p in objects):
        return "a product call lacks its part"
    turns = [p["rotate"] for p in calls_of(calls, "solid.transform") if "rotate" in p]
    if turns != [90.0, -90.0] or not all(is_float(t) for t in turns):
        return f"rotations {turns!r}"
    copies = [p for p in calls_of(calls, "solid.transform") if "copy" in p]
    if not copies or any(p["copy"] is not True or not is_float(p["dx"]) or not is_float(p["dy"]) for p in copies):
        return "copy attempts are not dx, dy numbers with copy true"
    edits = calls_of(calls, "niche.edit")
    added = [p for p in edits if "shelfThickness" in p and "shelves" in p]
    if not added or not all(is_int(p["shelves"]) and p["shelfThickness"] == 8 and is_int(p["shelfThickness"]) for p in added):
        return "shelves or shelfThickness of Добавить полки are not integers"
    kelvins = [p["ledKelvin"] for p in edits if "ledKelvin" in p]
    if not kelvins or not all(isinstance(k, (int, float)) and not isinstance(k, bool) for k in kelvins):
        return "ledKelvin is not a number"
    rows = calls_of(calls, "niche.row")
    if not rows or not all(is_int(p["count"]) and isinstance(p["step"], (int, float)) for p in rows):
        return "count is not an integer or step not a number"
    flags = [p["tiledReveals"] for p in edits if "tiledReveals" in p]
    flags += [p[k] for p in calls_of(calls, "bath.screen") for k in ("on", "recess") if k in p]
    if len(flags) < 3 or not all(isinstance(f, bool) for f in flags):
        return "tiledReveals, on or recess is not a boolean"
    if data["brush"] != "material:oak#A1B2C3":
        return f"brush payload {data['brush']!r}"
    return None


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        print(check(json.load(f)) or "ok")


main()
