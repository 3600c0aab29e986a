#!/usr/bin/env bash
# Rebuilds the sandbox's update releases from the fixture trees, signed with the fixtures' test key:
#   release-1.5.3: a minor package 1.4.2 -> 1.5.0 and a patch package 1.5.0 -> 1.5.3
#   release-2.0.0: a full package from major 1
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
fixtures="$here/sandbox/fixtures/update"
trees="$fixtures/trees"
key="$fixtures/test-release-key.pem"
rm -rf "$fixtures/release-1.5.3" "$fixtures/release-2.0.0"
"$here/scripts/make-update-release.py" --key "$key" --version 1.5.3 --out "$fixtures/release-1.5.3" \
  --minor "$trees/1.4.2" "$trees/1.5.0" --patch "$trees/1.5.0" "$trees/1.5.3" --date 2026-12-01 \
  --notes "Fixture release" --fixture
"$here/scripts/make-update-release.py" --key "$key" --version 2.0.0 --out "$fixtures/release-2.0.0" \
  --full 1 "$trees/2.0.0" --date 2026-12-15 --notes "Fixture major release" --fixture
