#!/usr/bin/env python3
"""The include check on small trees of its own: what it lets through and what it stops."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-includes.py")

RULES = """
low ->
layer mid = mid/a mid/b
mid -> low
high -> mid
server -> low
server -> high: Protocol.h *Records.h
"""

# Every tree starts from these files; a case adds one include.
BASE = {
    "low/Low.h": "",
    "mid/a/A.h": "",
    "mid/b/B.h": "",
    "high/Protocol.h": "",
    "high/ItemRecords.h": "",
    "high/Screen.h": "",
    "high/detail/Inner.h": "",
    "server/Server.cpp": "",
}


def run(files, rules=RULES):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "dependencies.txt"), "w") as out:
            out.write(rules)
        for name, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w") as out:
                out.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckIncludes(unittest.TestCase):
    def test_cases(self):
        cases = [
            # (file, include, passes)
            ("high/Screen.h", "low/Low.h", True),  # through the layer's own edge
            ("mid/a/A.h", "mid/b/B.h", True),  # within a layer
            ("mid/b/B.h", "high/Screen.h", False),  # upward
            ("low/Low.h", "mid/a/A.h", False),
            ("server/Server.cpp", "high/Protocol.h", True),  # a filtered edge's files
            ("server/Server.cpp", "high/ItemRecords.h", True),
            ("server/Server.cpp", "high/Screen.h", False),
            ("server/Server.cpp", "mid/a/A.h", False),  # filtered edges do not carry on
            ("high/Screen.h", "high/detail/Inner.h", True),  # a module's own detail folder
            ("server/Server.cpp", "high/detail/Inner.h", False),
            ("high/Screen.h", "Unknown.h", True),  # a header from outside the tree
        ]
        for source, target, passes in cases:
            with self.subTest(source=source, target=target):
                files = dict(BASE)
                files[source] = f'#include "{target}"\n'
                code, out = run(files)
                self.assertEqual(code == 0, passes, out)
                if not passes:
                    self.assertIn(f"{source}:1:", out)

    def test_a_file_outside_every_module_fails(self):
        code, out = run(dict(BASE, **{"stray/Stray.h": ""}))
        self.assertEqual(code, 1)
        self.assertIn("stray/Stray.h", out)

    def test_a_cycle_in_the_rules_fails(self):
        code, out = run(BASE, RULES + "low -> high\n")
        self.assertEqual(code, 1)
        self.assertIn("closes a cycle", out)

    def test_a_target_that_names_nothing_is_a_rules_error(self):
        code, _ = run(BASE, RULES + "low -> nowhere\n")
        self.assertEqual(code, 2)


if __name__ == "__main__":
    unittest.main()
