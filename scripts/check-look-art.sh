#!/usr/bin/env bash
# Proves the committed look art is what scripts/make-look-art.py makes today: regenerates it into a
# temporary folder and compares the folders the script owns with content/resources.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 scripts/make-look-art.py --out "$out"
folders=$(python3 -c 'import importlib.util as u; s = u.spec_from_file_location("a", "scripts/make-look-art.py"); m = u.module_from_spec(s); s.loader.exec_module(m); print(" ".join(m.FOLDERS))')
status=0
for folder in $folders; do
  diff -r -q "content/resources/$folder" "$out/$folder" || status=1
done
if [ "$status" -ne 0 ]; then
  echo "check-look-art: content/resources differs from scripts/make-look-art.py; run it and commit the result" >&2
fi
exit "$status"
