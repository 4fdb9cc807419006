#!/usr/bin/env python3
"""Holds the tool-use export against an independent JSON Schema validator.

Usage: check_tool_schema.py <tool_schema_probe>

The probe writes the export of the built-in registry, with a test tool holding one parameter of every
kind appended, to a temporary file. Every input schema must be a valid JSON Schema
2020-12, every name a tool-use name, the project's own checker must find nothing in the same file, and
for a table of calls the schema must agree with the argument checker wherever a schema can judge.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

from jsonschema import Draft202012Validator

NAME = re.compile(r"[a-zA-Z0-9_-]{1,64}")

# Verdicts: BOTH = both accept, NEITHER = both refuse, PARSE = only the argument checker can refuse
# (expressions, wall words, negative wall numbers, null unknown keys lie beyond a schema).
BOTH, NEITHER, PARSE = "both", "neither", "parse"

KINDS = "test_kinds"
CASES = [
    (KINDS, {}, BOTH),
    (KINDS, {"integer": None, "length": None}, BOTH),
    (KINDS, {"colour": 1}, NEITHER),
    (KINDS, {"colour": None}, PARSE),
    (KINDS, {"length": 1}, BOTH),
    (KINDS, {"length": 5000}, BOTH),
    (KINDS, {"length": 0}, NEITHER),
    (KINDS, {"length": 5000.5}, NEITHER),
    (KINDS, {"length": -1}, NEITHER),
    (KINDS, {"length": "120+30"}, BOTH),
    (KINDS, {"length": "1,2 м"}, BOTH),
    (KINDS, {"length": "abc"}, PARSE),
    (KINDS, {"length": "-5"}, PARSE),
    (KINDS, {"length": True}, NEITHER),
    (KINDS, {"length": [1]}, NEITHER),
    (KINDS, {"angle": -360}, BOTH),
    (KINDS, {"angle": 360}, BOTH),
    (KINDS, {"angle": 361}, NEITHER),
    (KINDS, {"angle": "45"}, BOTH),
    (KINDS, {"angle": False}, NEITHER),
    (KINDS, {"number": 0.5}, BOTH),
    (KINDS, {"number": 0}, BOTH),
    (KINDS, {"number": 1}, BOTH),
    (KINDS, {"number": 1.5}, NEITHER),
    (KINDS, {"number": -0.1}, NEITHER),
    (KINDS, {"number": "0.5"}, NEITHER),
    (KINDS, {"number": True}, NEITHER),
    (KINDS, {"integer": 3}, BOTH),
    (KINDS, {"integer": 3.0}, BOTH),
    (KINDS, {"integer": 10}, BOTH),
    (KINDS, {"integer": 11}, NEITHER),
    (KINDS, {"integer": 0}, NEITHER),
    (KINDS, {"integer": 2.5}, NEITHER),
    (KINDS, {"integer": "3"}, NEITHER),
    (KINDS, {"integer": True}, NEITHER),
    (KINDS, {"string": "x"}, BOTH),
    (KINDS, {"string": ""}, BOTH),
    (KINDS, {"string": 5}, NEITHER),
    (KINDS, {"string": ["x"]}, NEITHER),
    (KINDS, {"bool": True}, BOTH),
    (KINDS, {"bool": False}, BOTH),
    (KINDS, {"bool": 1}, NEITHER),
    (KINDS, {"bool": "true"}, NEITHER),
    (KINDS, {"enum": "a"}, BOTH),
    (KINDS, {"enum": "c"}, NEITHER),
    (KINDS, {"enum": 1}, NEITHER),
    (KINDS, {"point": [1, 2]}, BOTH),
    (KINDS, {"point": ["1 м", "20"]}, BOTH),
    (KINDS, {"point": [1]}, NEITHER),
    (KINDS, {"point": [1, 2, 3]}, NEITHER),
    (KINDS, {"point": [True, 1]}, NEITHER),
    (KINDS, {"point": "1,2"}, NEITHER),
    (KINDS, {"point": {"x": 1}}, NEITHER),
    (KINDS, {"point": ["abc", 1]}, PARSE),
    (KINDS, {"polygon": [[0, 0], [1, 0], [0, 1]]}, BOTH),
    (KINDS, {"polygon": [[0, 0], [1, 0]]}, NEITHER),
    (KINDS, {"polygon": []}, NEITHER),
    (KINDS, {"polygon": [[0, 0], [1, 0], [0]]}, NEITHER),
    (KINDS, {"polygon": "x"}, NEITHER),
    (KINDS, {"polygon": [[0, 0], [1, 0], ["x", 0]]}, PARSE),
    (KINDS, {"object": {}}, BOTH),
    (KINDS, {"object": {"a": [1]}}, BOTH),
    (KINDS, {"object": []}, NEITHER),
    (KINDS, {"object": "x"}, NEITHER),
    (KINDS, {"strings": []}, BOTH),
    (KINDS, {"strings": ["a", "b"]}, BOTH),
    (KINDS, {"strings": ["a", 1]}, NEITHER),
    (KINDS, {"strings": "a"}, NEITHER),
    (KINDS, {"numbers": []}, BOTH),
    (KINDS, {"numbers": [1, 2.5]}, BOTH),
    (KINDS, {"numbers": [1, "2"]}, NEITHER),
    (KINDS, {"numbers": [True]}, NEITHER),
    (KINDS, {"wall": 0}, BOTH),
    (KINDS, {"wall": 2.0}, BOTH),
    (KINDS, {"wall": "wall:2"}, BOTH),
    (KINDS, {"wall": "стена 3"}, BOTH),
    (KINDS, {"wall": 2.5}, NEITHER),
    (KINDS, {"wall": True}, NEITHER),
    (KINDS, {"wall": [2]}, NEITHER),
    (KINDS, {"wall": -1}, PARSE),
    (KINDS, {"wall": "стена 0"}, PARSE),
    (KINDS, {"wall": "north"}, PARSE),
    ("plan_setHeight", {"height": 2700}, BOTH),
    ("plan_setHeight", {"height": "2,7 м"}, BOTH),
    ("plan_setHeight", {"height": 500}, NEITHER),
    ("plan_setHeight", {}, NEITHER),
    ("plan_setHeight", {"height": None}, NEITHER),
    ("plan_setHeight", {"height": 2700, "x": 1}, NEITHER),
    ("plan_setHeight", {"height": "abc"}, PARSE),
    ("wall_edit", {"wall": "W1", "thickness": 20}, BOTH),
    ("wall_edit", {"wall": "W1", "thickness": 0.5}, NEITHER),
    ("wall_edit", {"wall": "W1", "thickness": 0}, NEITHER),
    ("wall_edit", {"wall": "W1", "justify": "middle"}, NEITHER),
]


def probe(program, mode, path):
    done = subprocess.run([program, mode, path], check=True, capture_output=True, text=True)
    return done.stdout


def check_definitions(definitions, failures):
    for d in definitions:
        Draft202012Validator.check_schema(d["input_schema"])
        if not NAME.fullmatch(d["name"]):
            failures.append(f"name {d['name']!r} is no tool-use name")


def check_cases(definitions, verdicts, failures):
    schemas = {d["name"]: d["input_schema"] for d in definitions}
    for (tool, params, expected), verdict in zip(CASES, verdicts):
        present = {k: v for k, v in params.items() if v is not None}
        schema_ok = Draft202012Validator(schemas[tool]).is_valid(present)
        parse_ok = verdict["ok"]
        case = f"{tool} {json.dumps(params, ensure_ascii=False)}"
        if parse_ok and not schema_ok:
            failures.append(f"{case}: accepted by the tool, refused by its schema")
        if expected == BOTH and not parse_ok:
            failures.append(f"{case}: refused by the tool: {verdict['where']}: {verdict['message']}")
        if expected == NEITHER and (parse_ok or schema_ok):
            failures.append(f"{case}: should be refused by both (tool {parse_ok}, schema {schema_ok})")
        if expected == PARSE and parse_ok:
            failures.append(f"{case}: should be refused by the tool")


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        defs_path = os.path.join(folder, "tools.json")
        probe(program, "export", defs_path)
        with open(defs_path, encoding="utf-8") as f:
            definitions = json.load(f)
        check_definitions(definitions, failures)
        for name, messages in json.loads(probe(program, "check", defs_path)).items():
            failures.extend(f"checker on {name}: {m}" for m in messages)
        calls_path = os.path.join(folder, "calls.json")
        with open(calls_path, "w", encoding="utf-8") as f:
            json.dump([{"tool": t, "params": p} for t, p, _ in CASES], f, ensure_ascii=False)
        check_cases(definitions, json.loads(probe(program, "parse", calls_path)), failures)
    for failure in failures:
        print(failure)
    print(f"{len(definitions)} definitions, {len(CASES)} calls, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
