#!/usr/bin/env python3
"""Holds that the tool tests run every built-in tool through a recorded script at least once.

Usage: check_tool_coverage.py <tool_schema_probe> <qor_cmd_tests>

Each recorded script compares the project's text built from the kept record texts with a fresh
serialisation after the run, so a tool that no test runs this way could leave a kept text stale
unseen. The test program, run whole, must pass, and the calls of its successful scripts must name
every exported tool but the probe's own "test_" ones.
"""

import sys

from check_tool_calls import export_and_record


def main():
    definitions, calls = export_and_record(sys.argv[1], sys.argv[2])
    tools = {d["name"] for d in definitions if not d["name"].startswith("test_")}
    ran = {call["tool"].replace(".", "_") for call in calls}
    missing = sorted(tools - ran)
    for name in missing:
        print(f"no recorded script runs {name}")
    print(f"{len(tools) - len(missing)} of {len(tools)} tools run by recorded scripts")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
