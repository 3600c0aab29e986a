#!/usr/bin/env python3
"""Writes docs/CLASSES.md: every class and struct the tree declares at namespace level, with its file
and the first sentence of the comment above it (or of its header's opening comment), so any class is found by its name.

Usage: scripts/make-class-index.py [--check]
--check: exit 1 (and say so) when docs/CLASSES.md is not what this script would write.
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ("engine", "tessivane", "content", "player", "sandbox")
DECLARATION = re.compile(r"^(?:template <[^>]*>\s*)?(class|struct) ([A-Z][A-Za-z0-9_]*)\b(?!\s*;)([^;]*)$")
NAMESPACE = re.compile(r"^namespace ([A-Za-z0-9_:]+) \{")
OUTPUT = os.path.join(ROOT, "docs", "CLASSES.md")


def headers():
    env = {k: v for k, v in os.environ.items() if not k.startswith("GIT_")}
    out = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others", "--exclude-standard",
                          *FOLDERS], check=True, capture_output=True, env=env).stdout.decode()
    return sorted(n for n in out.split("\0") if n.endswith(".h") and os.path.isfile(os.path.join(ROOT, n)))


def role(comment):
    """The first sentence of a comment block, on one line."""
    text = " ".join(line.strip().lstrip("/").strip() for line in comment)
    text = re.sub(r"^NOTE:\s*", "", text)
    text = re.sub(r"^[A-Z][A-Za-z0-9_]*(\s*\([^)]*\))?:\s+", "", text)  # "ClassName: what it is"
    match = re.match(r"(.+?[.:;])(\s|$)", text)
    sentence = (match.group(1) if match else text).rstrip(":;.").strip()
    return (sentence[:1].upper() + sentence[1:]).replace("|", "\\|")


def entries():
    found = []
    for path in headers():
        spaces = []
        comment = []
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as text:
            lines = text.read().splitlines()
        # The header's own opening comment speaks for the class the file is named after.
        opening = []
        for line in lines:
            if line.startswith("#pragma"):
                continue
            if not line.startswith("//"):
                break
            opening.append(line)
        stem = os.path.splitext(os.path.basename(path))[0]
        depth = 0
        for stripped in lines:
            space = NAMESPACE.match(stripped)
            if space:
                spaces.append((space.group(1), depth))
            code = stripped.split("//", 1)[0]
            match = DECLARATION.match(stripped) if depth == len(spaces) - (1 if space else 0) else None
            depth += code.count("{") - code.count("}")
            while spaces and spaces[-1][1] >= depth and not (space and spaces[-1][0] == space.group(1)
                                                              and depth > spaces[-1][1]):
                spaces.pop()
            if match:
                kind, name = match.group(1), match.group(2)
                what = role(comment)
                if not what and opening:
                    # No comment of its own: the header's opening one says what the file's classes are.
                    what = role(opening) if name == stem else "In: " + role(opening)
                found.append((name, "::".join(n for n, _ in spaces), kind, path, what))
                if stripped.startswith("//"):
                    comment.append(stripped)
                elif not stripped.startswith("template"):
                    comment = []
    return sorted(found, key=lambda e: (e[0].lower(), e[1], e[3]))


def render():
    lines = [
        "# Classes",
        "",
        "Every class and struct declared at namespace level, by name: its namespace, its header and what it",
        "is for (the first sentence of the comment above it). Made by `scripts/make-class-index.py`; CI",
        "fails when this file is not what the script writes, so run it after adding or renaming a class.",
        "",
        "| name | namespace | header | role |",
        "|---|---|---|---|",
    ]
    for name, namespace, kind, path, what in entries():
        label = name if kind == "class" else f"{name} (struct)"
        lines.append(f"| {label} | {namespace} | `{path}` | {what} |")
    return "\n".join(lines) + "\n"


def main():
    text = render()
    if "--check" in sys.argv[1:]:
        current = open(OUTPUT, encoding="utf-8").read() if os.path.exists(OUTPUT) else ""
        if current != text:
            print("docs/CLASSES.md is out of date: run scripts/make-class-index.py", file=sys.stderr)
            return 1
        return 0
    with open(OUTPUT, "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
