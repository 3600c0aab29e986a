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
low uses zlib.h curl/*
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


def write(root, files):
    for name, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
        with open(os.path.join(root, name), "w") as out:
            out.write(text)


def check(root, env=None):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True, env=env)
    return done.returncode, done.stdout


def run(files, rules=RULES):
    with tempfile.TemporaryDirectory() as root:
        write(root, dict(files, **{"docs/dependencies.txt": rules}))
        return check(root)


def git(root, *args):
    subprocess.run(["git", "-C", root, *args], check=True, capture_output=True,
                   env=dict(os.environ, GIT_AUTHOR_NAME="t", GIT_AUTHOR_EMAIL="t@t", GIT_COMMITTER_NAME="t",
                            GIT_COMMITTER_EMAIL="t@t"))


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
            ("low/Low.h", "<zlib.h>", True),  # an outside header its uses line names
            ("low/Low.h", "<curl/curl.h>", True),
            ("high/Screen.h", "<curl/curl.h>", False),  # uses lines do not carry on up the edges
            ("high/Screen.h", "<unistd.h>", False),
            ("high/Screen.h", "Unknown.h", False),
            ("high/Screen.h", "<vector>", True),  # the standard library needs no line
            ("high/Screen.h", "<stdint.h>", True),
        ]
        for source, target, passes in cases:
            with self.subTest(source=source, target=target):
                files = dict(BASE)
                files[source] = f"#include {target}\n" if target.startswith("<") else f'#include "{target}"\n'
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


    def test_a_filtered_file_brings_in_nothing_the_includer_may_not_include(self):
        files = dict(BASE)
        files["high/ItemRecords.h"] = '#include "high/Screen.h"\n'
        files["server/Server.cpp"] = '#include "high/ItemRecords.h"\n'
        code, out = run(files)
        self.assertEqual(code, 1)
        self.assertIn("reaches high/Screen.h through high/ItemRecords.h", out)
        # What the filter lets through in turn is fine: a record reaching the protocol or the low module.
        files["high/ItemRecords.h"] = '#include "high/Protocol.h"\n#include "low/Low.h"\n'
        self.assertEqual(run(files)[0], 0)

    def test_a_file_kept_to_a_few_includers(self):
        rules = RULES + "low/Net.h only from mid/a/* high/Updater*\n"
        files = dict(BASE, **{"low/Net.h": "", "high/Updater.cpp": '#include "low/Net.h"\n',
                              "mid/a/A.h": '#include "low/Net.h"\n', "low/Low.h": '#include "low/Net.h"\n'})
        self.assertEqual(run(files, rules)[0], 0)
        # An edge that allows the module does not allow the file.
        files["high/Screen.h"] = '#include "low/Net.h"\n'
        code, out = run(files, rules)
        self.assertEqual(code, 1)
        self.assertIn("high/Screen.h:1:", out)
        self.assertIn("low/Net.h is only for", out)
        self.assertEqual(out.count("\n"), 1, out)
        # The rule names who may, within the edges: it does not add one.
        files["high/Screen.h"] = ""
        files["low/Low.h"] = '#include "high/Protocol.h"\n'
        self.assertEqual(run(files, rules + "high/Protocol.h only from low/*\n")[0], 1)
        self.assertIn("names no file", run(BASE, RULES + "low/Gone.h only from high/*\n")[1])
        self.assertEqual(run(BASE, RULES + "low/Net.h only high/*\n")[0], 2)

    def test_new_files_are_checked_in_a_git_tree_even_under_another_git_dir(self):
        with tempfile.TemporaryDirectory() as root, tempfile.TemporaryDirectory() as other:
            write(root, dict(BASE, **{"docs/dependencies.txt": RULES}))
            git(root, "init", "-q")
            git(root, "add", "-A")
            git(root, "commit", "-q", "-m", "base")
            write(root, {"low/New.h": '#include "high/Screen.h"\n'})  # not added to git
            code, out = check(root)
            self.assertEqual(code, 1)
            self.assertIn("low/New.h:1:", out)
            git(other, "init", "-q")
            code, out = check(root, env=dict(os.environ, GIT_DIR=os.path.join(other, ".git")))
            self.assertEqual(code, 1)
            self.assertIn("low/New.h:1:", out)


if __name__ == "__main__":
    unittest.main()
