#!/usr/bin/env bash
# Proves the committed generated art is what its scripts make today: each of scripts/make-look-art.py
# and scripts/make-battle-art.py writes into a temporary folder, and the folders it owns are compared
# with content/resources.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for script in scripts/make-look-art.py scripts/make-battle-art.py; do
  python3 "$script" --out "$out"
  folders=$(python3 -c 'import importlib.util as u, sys; s = u.spec_from_file_location("a", sys.argv[1]); m = u.module_from_spec(s); s.loader.exec_module(m); print(" ".join(m.FOLDERS))' "$script")
  for folder in $folders; do
    if ! diff -r -q "content/resources/$folder" "$out/$folder"; then
      echo "check-art: content/resources/$folder differs from $script; run it and commit the result" >&2
      status=1
    fi
  done
done
exit "$status"
