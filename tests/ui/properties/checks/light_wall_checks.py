"""Reads the calls the light, lighting and wall item rows sent, as JSON, and checks their values
and types; computes the sun's place with a formula of its own (Spencer's declination) against
the hint the lighting section showed. Prints "ok" or the first fault."""
import json
import math
import sys


def sun(day, latitude, hour):
    g = 2 * math.pi / 365 * (day - 1 + (hour - 12) / 24)
    dec = (0.006918 - 0.399912 * math.cos(g) + 0.070257 * math.sin(g) - 0.006758 * math.cos(2 * g)
           + 0.000907 * math.sin(2 * g) - 0.002697 * math.cos(3 * g) + 0.00148 * math.sin(3 * g))
    h = math.radians(15 * (hour - 12))
    la = math.radians(latitude)
    el = math.asin(math.sin(la) * math.sin(dec) + math.cos(la) * math.cos(dec) * math.cos(h))
    az = math.atan2(math.sin(h), math.cos(h) * math.sin(la) - math.tan(dec) * math.cos(la))
    return math.degrees(el), (math.degrees(az) + 180) % 360


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def check_lights(calls):
    strip = calls["strip"]
    assert strip["path"] == [[4, 4], [2996, 4], [2996, 1996], [4, 1996]], strip["path"]
    assert strip["z"] == 2 and strip["closed"] is True, strip
    for key, value in (("tilt", 20), ("rotation", 180), ("lumens", 450)):
        assert is_int(strip[key]) and strip[key] == value, (key, strip[key])
    for call in calls["scene"]:
        assert len(call) == 1, call
    north = [c for c in calls["scene"] if "north" in c]
    assert north and all(isinstance(c["north"], str) for c in north), north
    assert calls["dimmer"]["dimmer"] == 0.5, calls["dimmer"]
    el, az = sun(172, 55.75, 13)
    assert (round(el), round(az)) == tuple(calls["sunShown"]), (el, az, calls["sunShown"])
    el, _ = sun(172, 55.75, 2)
    assert -8 < el < -6, el


def check_walls(calls):
    for call in calls["water"]:
        assert is_int(call["wall"]), call
        assert float(call["x"]).is_integer(), call
    plan, elevation = calls["water"][0], calls["water"][1]
    assert "y" not in plan and "y" in elevation, (plan, elevation)
    for call in calls["wallItemAdd"]:
        assert sorted(call) == ["kind", "room", "wall"] and is_int(call["wall"]), call


def main():
    with open(sys.argv[2], encoding="utf-8") as f:
        calls = json.load(f)
    {"lights": check_lights, "walls": check_walls}[sys.argv[1]](calls)
    print("ok")


if __name__ == "__main__":
    main()
