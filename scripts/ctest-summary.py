#!/usr/bin/env python3
"""Runs ctest for a preset and prints one line per test program, then every failure in full.

Usage: scripts/ctest-summary.py PRESET [ctest arguments...]
Exits with ctest's status. Its closing lines are ctest's own summary, which CI reads.
"""

import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def programs(preset):
    """Test name -> the program that runs it (the file name of its command)."""
    shown = subprocess.run(["ctest", "--preset", preset, "--show-only=json-v1"], check=True,
                           capture_output=True, text=True).stdout
    out = {}
    for test in json.loads(shown).get("tests", []):
        command = test.get("command") or ["?"]
        program = os.path.basename(command[0])
        if not program.startswith("test_"):
            # A command of its own (the player run end to end, a script's test): its group's name.
            program = test["name"].split(".", 1)[0] + " (commands)"
        out[test["name"]] = program
    return out


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    preset, extra = sys.argv[1], sys.argv[2:]
    of = programs(preset)
    with tempfile.TemporaryDirectory() as folder:
        junit = os.path.join(folder, "ctest.xml")
        log = os.path.join(folder, "ctest.log")
        with open(log, "w") as out:
            done = subprocess.run(["ctest", "--preset", preset, "--output-junit", junit, *extra],
                                  stdout=out, stderr=subprocess.STDOUT)
        rows = {}  # program -> [passed, failed, skipped, seconds]
        failures = []
        if os.path.exists(junit):
            for case in ElementTree.parse(junit).getroot().iter("testcase"):
                name = case.get("name", "?")
                row = rows.setdefault(of.get(name, "?"), [0, 0, 0, 0.0])
                row[3] += float(case.get("time") or 0)
                status = case.get("status", "run")
                if case.find("failure") is not None or status == "fail":
                    row[1] += 1
                    text = case.findtext("system-out") or ""
                    failures.append((name, text))
                elif case.find("skipped") is not None or status in ("notrun", "disabled"):
                    row[2] += 1
                else:
                    row[0] += 1
        for program in sorted(rows):
            passed, failed, skipped, seconds = rows[program]
            extra_text = f", {skipped} skipped" if skipped else ""
            mark = "FAILED " if failed else ""
            print(f"  {mark}{program}: {passed} passed, {failed} failed{extra_text} ({seconds:.1f} s)")
        for name, text in failures:
            print(f"\n---- {name} failed ----\n{text.rstrip()}")
        with open(log) as text:
            lines = text.read().splitlines()
        # ctest's own closing block: from its percentage line on (or its last lines on an early error).
        start = next((i for i, line in enumerate(lines) if "tests passed" in line), max(0, len(lines) - 15))
        print("\n".join(lines[start:]))
    return done.returncode


if __name__ == "__main__":
    sys.exit(main())
