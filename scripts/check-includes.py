#!/usr/bin/env python3
"""Fails on any #include between modules that docs/dependencies.txt does not allow.

Usage: scripts/check-includes.py [--rules FILE] [--root DIR]
Prints one line per forbidden include (file:line: ...) and exits 1 if there is any. Checked: includes
between modules, headers from outside the tree (only where a module's `uses` line names them), and
what a file reached through a filtered edge includes in turn (it must be allowed to the includer too),
and the files a rule keeps to a few includers (`FILE only from PATTERN...`).
"""

import argparse
import fnmatch
import os
import re
import subprocess
import sys

CPP_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# The C standard's own headers; the C++ library's have no dot and are always allowed.
C_STANDARD = {"assert.h", "ctype.h", "errno.h", "float.h", "inttypes.h", "limits.h", "math.h",
              "stdarg.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h", "string.h"}


class RulesError(Exception):
    pass


class Rules:
    """The modules, layers and edges of the rules file."""

    def __init__(self, path):
        self.folders = set()  # every folder named in the file
        self.layer_of = {}  # folder -> layer name
        self.layers = {}  # layer name -> folders
        self.edges = {}  # node -> list of (target, patterns or None)
        self.lines = {}  # node -> line where its first edge was given
        self.uses = {}  # node -> patterns of the outside headers it may include
        self.only = {}  # file -> patterns of the paths that may include it (besides its own module)
        self.only_lines = {}  # file -> line of its rule
        with open(path, encoding="utf-8") as rules:
            for number, raw in enumerate(rules, 1):
                line = raw.split("#", 1)[0].strip()
                if line:
                    self._parse(line, f"{path}:{number}")
        self._check_names()

    def _parse(self, line, where):
        if line.startswith("layer "):
            name, _, members = line[len("layer "):].partition("=")
            name, members = name.strip(), members.split()
            if not name or not members or name in self.layers:
                raise RulesError(f"{where}: a layer needs a new name and its folders")
            for folder in members:
                if folder in self.layer_of:
                    raise RulesError(f"{where}: {folder} is already in layer {self.layer_of[folder]}")
                self.layer_of[folder] = name
                self.folders.add(folder)
            self.layers[name] = members
            return
        words = line.split()
        if len(words) >= 2 and words[1] == "only":
            if len(words) < 4 or words[2] != "from":
                raise RulesError(f"{where}: expected 'FILE only from PATTERN...'")
            self.only.setdefault(words[0], []).extend(words[3:])
            self.only_lines.setdefault(words[0], where)
            return
        if len(words) >= 2 and words[1] == "uses":
            if len(words) < 3:
                raise RulesError(f"{where}: a uses line needs header patterns")
            self.uses.setdefault(words[0], []).extend(words[2:])
            if words[0] not in self.layers:
                self.folders.add(words[0])
            return
        source, arrow, rest = line.partition("->")
        source = source.strip()
        if not arrow or not source:
            raise RulesError(f"{where}: expected 'FROM -> TO...' or 'layer NAME = FOLDER...'")
        targets, colon, patterns = rest.partition(":")
        targets, patterns = targets.split(), patterns.split()
        if colon and (not patterns or not targets):
            raise RulesError(f"{where}: a filtered edge needs targets and file name patterns")
        self.edges.setdefault(source, [])
        self.lines.setdefault(source, where)
        for target in targets:
            self.edges[source].append((target, patterns if colon else None))
        if source not in self.layers:
            self.folders.add(source)

    def _check_names(self):
        for source, targets in self.edges.items():
            for target, _ in targets:
                if target not in self.layers and not any(
                        f == target or f.startswith(target + "/") for f in self.folders):
                    raise RulesError(f"{self.lines[source]}: {target} names no module")

    def node(self, folder):
        """The graph node of a module folder: its layer, or itself."""
        return self.layer_of.get(folder, folder)

    def module_of(self, path):
        """The longest declared folder holding `path`, or None."""
        best = None
        for folder in self.folders:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
        return best

    def expand(self, target):
        """The module nodes a target stands for: a layer, or every module folder under a folder."""
        if target in self.layers:
            return {target}
        return {self.node(f) for f in self.folders if f == target or f.startswith(target + "/")}

    def direct(self, node):
        """(node, patterns) pairs a node may include directly; patterns None means every file."""
        out = []
        for target, patterns in self.edges.get(node, []):
            for reached in self.expand(target):
                out.append((reached, patterns))
        return out

    def reach(self, node):
        """Everything `node` may include: unfiltered edges carry on through the target's own edges."""
        allowed = {}  # node -> None (every file) or a list of patterns
        stack = [node]
        seen = set()
        while stack:
            current = stack.pop()
            if current in seen:
                continue
            seen.add(current)
            for target, patterns in self.direct(current):
                if patterns is None:
                    allowed[target] = None
                    stack.append(target)
                elif allowed.get(target, []) is not None:
                    allowed.setdefault(target, []).extend(patterns)
        return allowed

    def cycles(self):
        """Edges between two distinct nodes that lead back to where they started."""
        found = []
        nodes = {self.node(f) for f in self.folders} | set(self.layers)
        for node in sorted(nodes):
            for target, patterns in self.direct(node):
                if target != node and patterns is None and node in self.reach(target):
                    found.append((node, target))
        return found


def tracked_files(root):
    """The tree's C++ files: tracked ones and new ones git does not ignore."""
    try:
        # GIT_DIR and the like would point git at another repository (under `git rebase -x`).
        env = {k: v for k, v in os.environ.items() if not k.startswith("GIT_")}
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                             check=True, capture_output=True, env=env).stdout
        names = [n for n in out.decode().split("\0") if n]
    except (OSError, subprocess.CalledProcessError):
        names = []
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(".") and d != "build"]
            names += [os.path.relpath(os.path.join(folder, f), root) for f in files]
    return sorted(set(n for n in names if n.endswith(CPP_SUFFIXES) and os.path.isfile(os.path.join(root, n))))


def is_outside_header(name):
    """A header from outside the tree that a uses line must name (not the C or C++ standard's)."""
    return ("." in name or "/" in name) and name not in C_STANDARD


def includes_of(root, path, cache):
    """(line number, bracket, name) of every #include in a file."""
    if path not in cache:
        found = []
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if match:
                    found.append((number, match.group(1), match.group(2)))
        cache[path] = found
    return cache[path]


def resolve(root, including, name):
    """The repository path an include names, or None for a header from outside the repository."""
    for candidate in (name, os.path.join(os.path.dirname(including), name)):
        candidate = os.path.normpath(candidate)
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def detail_owner(path):
    """The folder that owns a detail/ folder on `path`, or None."""
    parts = path.split("/")
    if "detail" in parts[:-1]:
        return "/".join(parts[:parts.index("detail")])
    return None


def check(root, rules):
    problems = []
    reach_cache = {}
    include_cache = {}
    for kept in rules.only:
        if not os.path.isfile(os.path.join(root, kept)):
            problems.append(f"{rules.only_lines[kept]}: {kept} names no file")

    def verdict(source_node, allowed, path, bracket, name):
        """None when the include is allowed, else why not; and the file it names, if in the tree."""
        included = resolve(root, path, name)
        if included is None:
            if not is_outside_header(name):
                return None, None
            patterns = rules.uses.get(source_node, [])
            if any(fnmatch.fnmatchcase(name, p) for p in patterns):
                return None, None
            return f"{source_node} has no uses line for this outside header", None
        owner = detail_owner(included)
        if owner is not None and not path.startswith(owner + "/"):
            return f"{owner}/detail is internal to {owner}", included
        target = rules.module_of(included)
        if target is None:
            return None, included  # reported as a file of its own
        target_node = rules.node(target)
        if target_node == source_node:
            return None, included
        patterns = allowed.get(target_node, [])
        if patterns is None:
            return None, included
        if any(fnmatch.fnmatchcase(os.path.basename(included), p) for p in patterns):
            return None, included
        limit = f" (only {' '.join(patterns)})" if patterns else ""
        return f"{source_node} may not include {target_node}{limit}", included

    for path in tracked_files(root):
        source = rules.module_of(path)
        if source is None:
            problems.append(f"{path}: in no module of the rules file; add its folder")
            continue
        source_node = rules.node(source)
        if source_node not in reach_cache:
            reach_cache[source_node] = rules.reach(source_node)
        allowed = reach_cache[source_node]
        for number, bracket, name in includes_of(root, path, include_cache):
            close = '"' if bracket == '"' else ">"
            where = f"{path}:{number}: #include {bracket}{name}{close}"
            why, included = verdict(source_node, allowed, path, bracket, name)
            if why:
                problems.append(f"{where}: {why}")
                continue
            if included is None:
                continue
            kept_to = rules.only.get(included)
            if (kept_to is not None and rules.module_of(included) != source
                    and not any(fnmatch.fnmatchcase(path, p) for p in kept_to)):
                problems.append(f"{where}: {included} is only for {' '.join(kept_to)}")
                continue
            target = rules.module_of(included)
            if target is None or rules.node(target) == source_node or allowed.get(rules.node(target)) is None:
                continue
            # A file let through by a filtered edge brings its own includes: each must be allowed to the
            # includer as well, or the filter lets the whole module in behind it.
            stack, seen = [included], {included}
            while stack:
                reached = stack.pop()
                reached_node = rules.node(rules.module_of(reached) or "")
                for _, inner_bracket, inner in includes_of(root, reached, include_cache):
                    inner_path = resolve(root, reached, inner)
                    if inner_path is None:
                        # Outside headers are judged by the reached file's own module.
                        continue
                    inner_module = rules.module_of(inner_path)
                    if inner_module is None or rules.node(inner_module) == source_node:
                        continue
                    inner_why, _ = verdict(source_node, allowed, reached, inner_bracket, inner)
                    if inner_why:
                        problems.append(f"{where}: reaches {inner_path} through {reached}: {inner_why}")
                    elif inner_path not in seen and rules.node(inner_module) == reached_node:
                        seen.add(inner_path)
                        stack.append(inner_path)
                    elif inner_path not in seen and allowed.get(rules.node(inner_module)) is not None:
                        seen.add(inner_path)
                        stack.append(inner_path)
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--rules", help="default: ROOT/docs/dependencies.txt")
    args = parser.parse_args()
    rules_path = args.rules or os.path.join(args.root, "docs", "dependencies.txt")
    try:
        rules = Rules(rules_path)
    except (OSError, RulesError) as error:
        print(f"check-includes: {error}", file=sys.stderr)
        return 2
    problems = [f"{rules_path}: {a} -> {b} closes a cycle; move the shared piece down or make one layer"
                for a, b in rules.cycles()]
    problems += check(args.root, rules)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-includes: {len(problems)} include(s) outside the allowed edges", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
