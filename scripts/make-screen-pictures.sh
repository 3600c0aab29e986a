#!/usr/bin/env bash
# The README's pictures of the main screens, docs/screens/*.png: the player runs the screen tour in a
# temporary folder and a chosen set of its captures is scaled to 960 x 540 (a quarter of the pixels,
# to keep the repository small). With --check it makes them in the temporary folder only and fails
# when one differs from the committed picture, keeping what it made for a look.
#
#   scripts/make-screen-pictures.sh                    # remake docs/screens/ with the debug player
#   scripts/make-screen-pictures.sh --check            # compare with docs/screens/ (CI)
#   scripts/make-screen-pictures.sh --preset release   # with the release player
#
# The player is the preset's own, brought up to date first (only its target: after the tests' build it
# is already current, so the check builds nothing more). A picture differs when more than 0.5% of its
# pixels (2592) differ by more than 16 levels in a channel. The tour is deterministic, so one build
# makes the same pictures every time; another build's optimisation or another Pillow's scaling may
# still move edges' anti-aliasing by a few levels, which the 16 levels leave out and the scaling down
# averages further. A screen laid out anew, a panel moved or recoloured, a picture or a block of text
# changed is well past 0.5%; a single changed word may not be, which the README's pictures can bear.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

check=0
preset=debug
while [ $# -gt 0 ]; do
  case "$1" in
    --check) check=1 ;;
    --preset)
      [ $# -ge 2 ] || { echo "make-screen-pictures: --preset wants debug or release" >&2; exit 2; }
      preset=$2
      shift
      ;;
    -h | --help)
      sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *) echo "make-screen-pictures: unknown option '$1' (--check, --preset debug|release)" >&2; exit 2 ;;
  esac
  shift
done
case "$preset" in
  debug | release) ;;
  *) echo "make-screen-pictures: --preset wants debug or release, not '$preset'" >&2; exit 2 ;;
esac

# Debian's python3 has Pillow (python3-pil, from scripts/setup.sh); another python3 first on the PATH
# may not.
python=""
for candidate in python3 /usr/bin/python3; do
  if command -v "$candidate" >/dev/null && "$candidate" -c 'import PIL' 2>/dev/null; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ]; then
  echo "make-screen-pictures: no python3 with Pillow; run scripts/setup.sh (python3-pil)" >&2
  exit 1
fi

work=$(mktemp -d)
keep=0
trap '[ "$keep" = 1 ] || rm -rf "$work"' EXIT

if ! { cmake --preset "$preset" && cmake --build --preset "$preset" --target tessivane; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  echo "make-screen-pictures: the $preset player did not build" >&2
  exit 1
fi
player="$root/build/$preset/player/tessivane"

# The tour writes its captures under tour/ in the folder it runs in.
if ! (cd "$work" && "$player" --deterministic --quiet --scenario "$root/content/scenarios/tour.scenario"); then
  echo "make-screen-pictures: the screen tour failed; its picture and tree are in $work" >&2
  keep=1
  exit 1
fi

out="$root/docs/screens"
[ "$check" = 1 ] && out="$work/screens"
mkdir -p "$out"

status=0
"$python" - "$work/tour" "$out" "$root/docs/screens" "$check" <<'EOF' || status=$?
import sys
from pathlib import Path

from PIL import Image, ImageChops

tour, out, committed, check = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4] == "1"

# Each picture's name in docs/screens and the tour capture it is made from.
PICTURES = {
    "updater": "updater",
    "sign-in": "home",
    "menu": "menu",
    "menu-settings": "menu-settings",
    "menu-mail": "menu-mail",
    "customization": "customization",
    "entry-list": "entry-list",
    "battle": "battle-playback",
    "battle-result": "battle-result",
    "text-effects": "text-effects",
}
SIZE = (960, 540)
LEVELS = 16
SHARE = 0.005


def differing(a, b):
    """Pixels of a and b that differ by more than LEVELS in some channel."""
    channels = ImageChops.difference(a, b).split()
    over = channels[0].point(lambda v: 255 if v > LEVELS else 0)
    for channel in channels[1:]:
        over = ImageChops.lighter(over, channel.point(lambda v: 255 if v > LEVELS else 0))
    return over.histogram()[255]


failed = False
worst = (0, "")
for name, capture in PICTURES.items():
    source = tour / f"{capture}.png"
    if not source.is_file():
        print(f"make-screen-pictures: the tour made no {source.name}", file=sys.stderr)
        failed = True
        continue
    picture = Image.open(source).convert("RGB").resize(SIZE, Image.LANCZOS)
    target = out / f"{name}.png"
    picture.save(target, optimize=True)
    if not check:
        continue
    old = committed / f"{name}.png"
    if not old.is_file():
        print(f"make-screen-pictures: docs/screens/{name}.png is missing", file=sys.stderr)
        failed = True
        continue
    before = Image.open(old).convert("RGB")
    if before.size != picture.size:
        print(f"make-screen-pictures: docs/screens/{name}.png is {before.size[0]}x{before.size[1]}, "
              f"not {SIZE[0]}x{SIZE[1]}", file=sys.stderr)
        failed = True
        continue
    count = differing(before, picture)
    worst = max(worst, (count, name))
    share = count / (SIZE[0] * SIZE[1])
    if share > SHARE:
        print(f"make-screen-pictures: docs/screens/{name}.png differs: {count} pixels ({share:.2%}) by more "
              f"than {LEVELS} levels", file=sys.stderr)
        failed = True

# A picture no longer made would stay in the README's folder unnoticed.
stale = sorted(p.name for p in committed.glob("*.png") if p.stem not in PICTURES)
if stale:
    if check:
        print(f"make-screen-pictures: docs/screens holds pictures it no longer makes: {', '.join(stale)}",
              file=sys.stderr)
        failed = True
    else:
        for name in stale:
            (committed / name).unlink()
if check and not failed:
    print(f"make-screen-pictures: docs/screens matches the screens (the most pixels differing: {worst[0]}"
          + (f", {worst[1]}" if worst[0] else "") + ")")
sys.exit(1 if failed else 0)
EOF

if [ "$status" != 0 ]; then
  if [ "$check" = 1 ]; then
    keep=1
    rm -rf "$work/tour"
    echo "make-screen-pictures: the pictures made now are in $work/screens; if the screens changed on" \
      "purpose, run scripts/make-screen-pictures.sh and commit docs/screens" >&2
  fi
  exit 1
fi
[ "$check" = 1 ] || echo "make-screen-pictures: wrote docs/screens ($(du -sh docs/screens | cut -f1))"
