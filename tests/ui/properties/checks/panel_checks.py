"""Independent checks of what the property panel wrote: its settings through configparser and the
arguments of the calls it sent through json. Prints "ok" or the first failure."""
import configparser
import json
import re
import sys


def qt_key(key):
    """A key of Qt's INI format decoded: %UXXXX escapes and \\ for the group separator."""
    key = re.sub(r"%U([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), key)
    return key.replace("\\", "/")


def check_settings(path, expected):
    parser = configparser.RawConfigParser(strict=False)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    found = {}
    for section in parser.sections():
        for key, value in parser.items(section):
            found[qt_key(section) + "/" + qt_key(key)] = value
    for key, value in expected.items():
        if found.get(key) != value:
            return f"{key}: {found.get(key)!r} != {value!r}"
    return None


def check_form(args):
    if not isinstance(args.get("count"), int):
        return "count is not a JSON number"
    if args.get("at") != [100, 200]:
        return "at is not a [x, y] array"
    if args.get("led") is not False:
        return "led is not the JSON false"
    if not isinstance(args.get("w"), str):
        return "the length is not a string"
    if "screen" in args:
        return "an untouched checkbox was sent"
    return None


def main():
    settings, expected, form = sys.argv[1], json.loads(sys.argv[2]), sys.argv[3]
    with open(form, encoding="utf-8") as f:
        failure = check_settings(settings, expected) or check_form(json.load(f))
    print(failure or "ok")


main()
