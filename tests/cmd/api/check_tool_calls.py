#!/usr/bin/env python3
"""Holds every tool call the tool tests found good against its tool's exported argument schema.

Usage: check_tool_calls.py <tool_schema_probe> <test program: qor_cmd_tests, qor_desktop_tests or
qor_ui_tests> [arguments of the test program, such as a test filter]

The test program, run with QOR_TOOL_CALLS_OUT, writes the calls of its successful scripts; the probe
writes the export of the built-in tools. Each call of a built-in tool must validate against the
tool's "input_schema" (JSON Schema 2020-12). Null values are left out, as the argument checker reads
them as absent; calls holding a reference to an earlier call's result ("$0.roomId"), which the runner
replaces before the check, are passed over. The allowed patterns are read from the pattern library at
each check, and the tests install patterns of their own that the export, made in another process,
cannot list: a pattern id outside the exported list is not held against a call.
"""

import json
import os
import subprocess
import sys
import tempfile

from jsonschema import Draft202012Validator


RUN_TIME_LISTS = {"pattern"}


def as_given(params):
    return {key: value for key, value in params.items() if value is not None}


def has_reference(value):
    if isinstance(value, str):
        return value.startswith("$")
    if isinstance(value, list):
        return any(has_reference(v) for v in value)
    if isinstance(value, dict):
        return any(has_reference(v) for v in value.values())
    return False


def counts(error):
    return not (error.validator == "enum" and list(error.path)[:1] and error.path[0] in RUN_TIME_LISTS)


def export_and_record(probe, tests, arguments=()):
    """The probe's tool definitions and the calls of the test program's successful scripts; the
    program must pass."""
    with tempfile.TemporaryDirectory() as folder:
        definitions_path = os.path.join(folder, "definitions.json")
        calls_path = os.path.join(folder, "calls.json")
        subprocess.run([probe, "export", definitions_path], check=True, capture_output=True)
        env = dict(os.environ, QOR_TOOL_CALLS_OUT=calls_path)
        run = subprocess.run([tests, *arguments], capture_output=True, env=env)
        if run.returncode != 0:
            # The failing test's own lines, so a failure here names what failed.
            lines = run.stdout.decode("utf-8", "replace").splitlines()
            failed = [line for line in lines if "FAILED" in line or "Failure" in line]
            print("\n".join(failed[:40] or lines[-40:]))
            raise SystemExit(f"{tests} exited with {run.returncode}")
        with open(definitions_path, encoding="utf-8") as f:
            definitions = json.load(f)
        with open(calls_path, encoding="utf-8") as f:
            return definitions, json.load(f)


def main():
    definitions, calls = export_and_record(sys.argv[1], sys.argv[2], sys.argv[3:])
    schemas = {d["name"]: d["input_schema"] for d in definitions}

    failures = []
    checked = 0
    for call in calls:
        name = call["tool"].replace(".", "_")
        if name not in schemas or not isinstance(call["params"], dict) or has_reference(call["params"]):
            continue
        checked += 1
        for error in filter(counts, Draft202012Validator(schemas[name]).iter_errors(as_given(call["params"]))):
            failures.append(f"{call['tool']} {json.dumps(call['params'], ensure_ascii=False)}: {error.message}")
    if checked == 0:
        failures.append("no recorded call of a built-in tool")
    for failure in sorted(set(failures)):
        print(failure)
    print(f"{checked} calls checked, {len(set(failures))} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
