#!/usr/bin/env python3
"""Builds the update release of one client version: packages, version information, signature.

  make-update-release.py --key release.pem --version 1.5.3 --out DIR \
      [--minor OLD_TREE NEW_TREE] [--patch OLD_TREE NEW_TREE] [--full FROM_MAJOR TREE ...] [--fixture]

The key is the release's own (scripts/make-release-key.sh makes one; its public half goes into the
configuration's releaseKey). The sandbox's test key, whose private half is in the repository, signs
only fixture releases: the script refuses it unless --fixture is given.

A minor or patch package holds a manifest and, for each file that changed between the two trees,
a bsdiff delta (or the new file when a delta does not fit: an empty file, a changed mode), the new
files and the deletions. A full package is the whole tree. DIR receives version.json, its Ed25519
signature version.json.sig (made with openssl from the PEM private key given), packages/ and full/.
The client installs nothing whose size and SHA-256 do not match version.json, and trusts
version.json only with a signature by the key whose public half its configuration holds.

Needs: python3, bsdiff, zip, openssl (scripts/setup.sh installs them).
"""

import argparse
import hashlib
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile

MANIFEST = "manifest.json"
DELTA_SUFFIX = ".bsdiff"


def files_of(tree):
    found = {}
    for folder, dirs, names in os.walk(tree):
        dirs.sort()
        for name in sorted(names):
            full = os.path.join(folder, name)
            if os.path.islink(full) or not os.path.isfile(full):
                sys.exit(f"make-update-release: {full} is not a regular file")
            found[os.path.relpath(full, tree).replace(os.sep, "/")] = full
    return found


def sha256_of(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            digest.update(chunk)
    return digest.hexdigest()


def executable(path):
    return bool(os.stat(path).st_mode & stat.S_IXUSR)


def copy_into(stage, rel, source):
    target = os.path.join(stage, rel)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)
    os.chmod(target, 0o755 if executable(source) else 0o644)


def zip_folder(folder, archive):
    os.makedirs(os.path.dirname(archive), exist_ok=True)
    if os.path.exists(archive):
        os.remove(archive)
    # -X: no extra attributes beyond the mode; -D: no folder entries; entries in name order.
    names = sorted(os.path.relpath(os.path.join(d, n), folder) for d, _, ns in os.walk(folder) for n in ns)
    subprocess.run(["zip", "-q", "-X", "-D", os.path.abspath(archive), "--", *names], cwd=folder, check=True)


def delta_package(old_tree, new_tree, archive):
    old, new = files_of(old_tree), files_of(new_tree)
    entries = []
    with tempfile.TemporaryDirectory() as stage:
        for rel, path in new.items():
            before = old.get(rel)
            if before is not None and sha256_of(before) == sha256_of(path) and executable(before) == executable(path):
                continue
            # bsdiff cannot take empty files, and a patch keeps the old file's mode.
            if (before is None or os.path.getsize(before) == 0 or os.path.getsize(path) == 0
                    or executable(before) != executable(path)):
                copy_into(stage, rel, path)
                entries.append({"path": rel, "op": "copy", "sha256": ""})
                continue
            delta = os.path.join(stage, rel + DELTA_SUFFIX)
            os.makedirs(os.path.dirname(delta), exist_ok=True)
            subprocess.run(["bsdiff", before, path, delta], check=True)
            entries.append({"path": rel, "op": "patch", "sha256": sha256_of(path)})
        for rel in old:
            if rel not in new:
                entries.append({"path": rel, "op": "delete", "sha256": ""})
        with open(os.path.join(stage, MANIFEST), "w", encoding="utf-8") as f:
            json.dump({"entries": entries}, f, indent=2)
            f.write("\n")
        zip_folder(stage, archive)


def full_package(tree, archive):
    with tempfile.TemporaryDirectory() as stage:
        for rel, path in files_of(tree).items():
            copy_into(stage, rel, path)
        zip_folder(stage, archive)


def record(out, rel, label):
    path = os.path.join(out, rel)
    size = os.path.getsize(path)
    return {"path": os.path.basename(rel), "sizeMb": round(size / 1048576, 3), "label": label, "size": size,
            "sha256": sha256_of(path)}


def sign(key, message_path, signature_path):
    with tempfile.NamedTemporaryFile(suffix=".sig") as raw:
        subprocess.run(["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", message_path,
                        "-out", raw.name], check=True)
        with open(raw.name, "rb") as f:
            signature = f.read().hex()
    with open(signature_path, "w") as f:
        f.write(signature + "\n")


FIXTURE_PUBLIC_KEY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sandbox", "fixtures",
                                  "update", "test-release-key.pub")


def public_key_hex(key):
    der = subprocess.run(["openssl", "pkey", "-in", key, "-pubout", "-outform", "DER"], check=True,
                         capture_output=True).stdout
    return der[-32:].hex()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--key", required=True, help="Ed25519 private key (PEM) that signs the release")
    parser.add_argument("--version", required=True, help="the release's version, major.minor.patch")
    parser.add_argument("--out", required=True)
    parser.add_argument("--minor", nargs=2, metavar=("OLD_TREE", "NEW_TREE"))
    parser.add_argument("--patch", nargs=2, metavar=("OLD_TREE", "NEW_TREE"))
    parser.add_argument("--full", nargs=2, action="append", default=[], metavar=("FROM_MAJOR", "TREE"))
    parser.add_argument("--notes", default="")
    parser.add_argument("--date", default="")
    parser.add_argument("--fixture", action="store_true",
                        help="a test release for the sandbox: allows the fixtures' public test key")
    args = parser.parse_args()

    with open(FIXTURE_PUBLIC_KEY) as f:
        fixture_key = f.read().strip().lower()
    if public_key_hex(args.key) == fixture_key and not args.fixture:
        sys.exit("make-update-release: the key is the fixtures' test key, whose private half is public; "
                 "sign a real release with its own key (or pass --fixture for a sandbox release)")

    parts = args.version.split(".")
    if len(parts) != 3 or not all(p.isdigit() for p in parts):
        sys.exit("make-update-release: the version must be major.minor.patch")
    major, minor, patch = (int(p) for p in parts)
    os.makedirs(args.out, exist_ok=True)
    info = {"version": args.version, "major": major, "minor": minor, "patch": patch,
            "minorPackage": {"path": "", "sizeMb": 0, "label": "", "size": 0, "sha256": ""},
            "patchPackage": {"path": "", "sizeMb": 0, "label": "", "size": 0, "sha256": ""},
            "fullPackages": [], "releaseDate": args.date, "notes": args.notes}
    if args.minor:
        rel = f"packages/minor-{major}.{minor}.zip"
        delta_package(args.minor[0], args.minor[1], os.path.join(args.out, rel))
        info["minorPackage"] = record(args.out, rel, f"minor update to {major}.{minor}")
    if args.patch:
        rel = f"packages/patch-{args.version}.zip"
        delta_package(args.patch[0], args.patch[1], os.path.join(args.out, rel))
        info["patchPackage"] = record(args.out, rel, f"patch update to {args.version}")
    for from_major, tree in args.full:
        rel = f"full/full-{from_major}-to-{major}.zip"
        full_package(tree, os.path.join(args.out, rel))
        entry = record(args.out, rel, f"full update from {from_major} to {major}")
        info["fullPackages"].append({"fromMajor": int(from_major), "toMajor": major, **entry})
    version_path = os.path.join(args.out, "version.json")
    with open(version_path, "w", encoding="utf-8") as f:
        json.dump(info, f, indent=2)
        f.write("\n")
    sign(args.key, version_path, version_path + ".sig")


if __name__ == "__main__":
    main()
