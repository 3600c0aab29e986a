#!/usr/bin/env python3
"""Writes the battle content of content/resources/Battle (generated: edit this script, not the files):
the stage assets with their backgrounds, the enemy definitions with their portraits, bodies and
animator controllers, the unit and visual controllers, the skill sequences with their steps, clips and
icons, the skill shop's category icons and the target marker.

Flat colours as in the look art, so a capture of the battle field shows each unit apart; the enemies
are small figures drawn from shapes. The names
the files must match (folders, state names, event names, prefab names) are the battle's fixed texts
in tessivane/battle/Constants.h and UnitActorTexts.h. Standard library only; the output is committed,
so run it again only after changing a table here:

    python3 scripts/make-battle-art.py
"""

import argparse
import importlib.util
import math
import pathlib
import shutil

HERE = pathlib.Path(__file__).resolve().parent
_spec = importlib.util.spec_from_file_location("look_art", HERE / "make-look-art.py")
look_art = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(look_art)

ROOT, png, hsv, write, asset, v2, v3, Atlas = (look_art.ROOT, look_art.png, look_art.hsv, look_art.write,
                                               look_art.asset, look_art.v2, look_art.v3, look_art.Atlas)
BATTLE = "Battle"

# --- names shared with the client (tessivane/battle/Constants.h, UnitActorTexts.h) -------------------
STATES = {"idle": "idle", "attack": "attack", "hurt": "hurt", "guard": "guard", "retreat": "retreat",
          "death": "death", "energy": "charge", "item": "use_item", "victory": "victory"}
ATTACK_VARIANTS = ["attack_a", "attack_b", "attack_c", "attack_d"]
STEP_STATE, PLACEHOLDER = "Step", "step_placeholder"
HIT, STEP, FINISHED = "OnHitEvent", "OnStepEvent", "OnFinishedEvent"
ENEMY_PREFAB = "BattleEnemyUnit"
# Where the enemy slots stand (the allies' places mirrored), and where an enemy strikes the player.
SLOT_PLACES = [v3(4.5, -1.5), v3(6.658, 0.041), v3(6.658, -2.75)]
PLAYER_PLACE = v2(-4.5, -1.5)
STRIKE_POINT = v3(-2.5, -1.5)

# Sizes in pixels.
ICON_CELL, ICON_PPU = 16, 32
EFFECT_CELL, EFFECT_PPU = 16, 12
BACKGROUND_SIZE, BACKGROUND_PPU = (64, 36), 3.6   # the field camera's view: 17.8 by 10 units

effects = Atlas(BATTLE + "/Textures/effects", EFFECT_CELL, 8, EFFECT_PPU)


def clip(name, length, loop=False, events=(), sprites=()):
    fields = {"name": name, "length": length, "loop": loop}
    if events:
        fields["events"] = [dict(e) for e in events]
    if sprites:
        fields["sprites"] = [{"time": t, "sprite": s} for t, s in sprites]
    return fields


def event(time, name, reference=""):
    e = {"time": time, "functionName": name}
    if reference:
        e["objectReference"] = reference
    return e


def controller(path, name, states, default="idle"):
    write(path, asset("AnimatorController", {
        "name": name, "defaultState": default,
        "states": [{"name": state, "clip": fields} for state, fields in states]}))
    return path


def unit_states(prefix, still=None, frame=None, dim=None):
    """The nine action states, the four attack variants and the step state of a unit's controller.
    Attack clips raise the hit event at 0.6 of their length, where the strike expects it."""
    def track(*keys):
        return [(t, s) for t, s in keys if s]
    attack = lambda name: clip(prefix + name, 0.6, events=[event(0.36, HIT)], sprites=track((0.0, frame), (0.3, still)))
    states = [
        (STATES["idle"], clip(prefix + "idle", 1.0, loop=True, sprites=track((0.0, still), (0.5, frame)))),
        (STATES["attack"], attack("attack")),
        (STATES["hurt"], clip(prefix + "hurt", 0.4, sprites=track((0.0, dim), (0.2, still)))),
        (STATES["guard"], clip(prefix + "guard", 0.4, sprites=track((0.0, frame)))),
        (STATES["retreat"], clip(prefix + "retreat", 0.8, sprites=track((0.0, frame)))),
        (STATES["death"], clip(prefix + "death", 0.8, sprites=track((0.0, dim)))),
        (STATES["energy"], clip(prefix + "charge", 0.6, sprites=track((0.0, frame), (0.3, still)))),
        (STATES["item"], clip(prefix + "use_item", 0.5, sprites=track((0.0, frame), (0.25, still)))),
        (STATES["victory"], clip(prefix + "victory", 1.0, loop=True, sprites=track((0.0, frame), (0.5, still)))),
    ]
    states += [(variant, attack(variant)) for variant in ATTACK_VARIANTS]
    states.append((STEP_STATE, clip(PLACEHOLDER, 1.0)))
    return states


# --- stages ------------------------------------------------------------------------------------------
# (name, shown name, description, sky hue, ground hue)
STAGES = [
    ("meadow", "Meadow", "A quiet field with one slime in it.", 0.55, 0.30),
    ("keep", "Old Keep", "Three guards hold the keep; two friends come along.", 0.65, 0.08),
]
# Stages drawn on another stage's background: (key, shown name, description, background stage).
SHARED_BACKGROUND_STAGES = [
    ("ambush", "Ambush", "Three bandits block the road, and there is no way back.", "keep"),
]


def stages():
    width, height = BACKGROUND_SIZE
    for name, shown, description, sky, ground in STAGES:
        texture = f"{BATTLE}/Textures/background_{name}"

        # The ground reaches above the upper units' feet, so every unit stands on it.
        def pixel(x, y, sky=sky, ground=ground):
            if y < height * 11 // 20:
                return hsv(ground, 0.5, 0.35 + 0.2 * y / height)
            return hsv(sky, 0.35, 0.55 + 0.4 * y / height)

        target = ROOT / (texture + ".png")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(png(width, height, pixel))
        sprite = f"{BATTLE}/Sprites/Backgrounds/{name}"
        write(sprite, asset("Sprite", {"texture": texture, "pixelsPerUnit": BACKGROUND_PPU}))
        write(f"{BATTLE}/Stages/{name}", asset("KeyedDataAsset", {
            "key": name, "displayName": shown, "description": description, "background": sprite,
            "sceneName": "Battle"}))
    for name, shown, description, background in SHARED_BACKGROUND_STAGES:
        write(f"{BATTLE}/Stages/{name}", asset("KeyedDataAsset", {
            "key": name, "displayName": shown, "description": description,
            "background": f"{BATTLE}/Sprites/Backgrounds/{background}", "sceneName": "Battle"}))


# --- enemies -----------------------------------------------------------------------------------------
# (definition id, hue); the server's rules (sandbox/fixtures/battle) give their numbers.
ENEMIES = [("slime", 0.33), ("bandit", 0.02), ("warden", 0.60), ("wisp", 0.78)]

# The enemies' figures: shapes on a grid of FIGURE_CELL pixels, drawn in order, each a colour role of
# the enemy's hue. A figure faces left, towards the player's side.
FIGURE_CELL, FIGURE_PPU = 32, 16    # two units across, as the bodies
PORTRAIT_CELL, PORTRAIT_PPU = 32, 64
OUTLINE = (24, 20, 30, 255)
WHITE, BLACK = (240, 240, 235, 255), (20, 18, 24, 255)
STEEL, LEATHER, SKIN = (170, 178, 190, 255), (120, 80, 50, 255), (225, 180, 140, 255)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def both(first, second):
    return lambda x, y: first(x, y) and second(x, y)


def flame(cx, base, width, height):
    """A flame: round at the bottom, narrowing to a point at the top."""
    def inside(x, y):
        t = (y + 0.5 - base) / height
        if t < 0 or t > 1:
            return False
        half = width * (1 - t) ** 0.7 * min(1.0, 2.2 * t + 0.35)
        return abs(x + 0.5 - cx - 2.5 * t * t) <= half
    return inside


def figure_shapes(key, main, light, dark):
    """(shape, colour) pairs, back to front, of the enemy `key` in its colours."""
    if key == "slime":
        return [(both(ellipse(16, 9, 14, 11), box(0, 2, 32, 32)), main),
                (both(ellipse(16, 9, 14, 11), box(0, 2, 32, 5)), dark),
                (ellipse(20, 15, 4, 3), light),
                (ellipse(10, 11, 2.6, 3.2), WHITE), (ellipse(17, 11, 2.6, 3.2), WHITE),
                (box(8, 9, 10, 12), BLACK), (box(15, 9, 17, 12), BLACK),
                (box(11, 6, 16, 7), dark)]
    if key == "bandit":
        return [(box(11, 1, 15, 11), LEATHER), (box(18, 1, 22, 11), LEATHER),
                (box(10, 10, 23, 21), main), (box(10, 10, 23, 12), dark),
                (box(6, 12, 10, 19), main), (box(23, 12, 27, 19), main),
                (box(3, 13, 6, 15), SKIN), (box(0, 14, 3, 15), STEEL), (box(1, 13, 2, 16), STEEL),
                (ellipse(16.5, 25, 6, 6), dark), (box(12, 22, 21, 27), SKIN),
                (box(11, 22, 22, 25), dark), (box(12, 25, 15, 27), BLACK), (box(17, 25, 20, 27), BLACK),
                (box(10, 28, 23, 31), main)]
    if key == "warden":
        return [(box(11, 1, 15, 10), STEEL), (box(18, 1, 22, 10), STEEL),
                (box(10, 9, 23, 21), main), (box(10, 15, 23, 16), dark),
                (box(24, 2, 26, 31), LEATHER), (box(23, 27, 27, 31), STEEL),
                (box(11, 21, 22, 30), STEEL), (box(11, 25, 22, 26), BLACK), (box(15, 30, 18, 32), main),
                (box(3, 6, 12, 20), dark), (box(4, 7, 11, 19), main), (box(6, 9, 9, 17), light),
                (box(4, 12, 11, 14), light)]
    if key == "wisp":
        return [(flame(16, 1, 13, 30), dark), (flame(16, 3, 10, 24), main), (flame(16, 5, 5, 14), light),
                (ellipse(12, 12, 2.2, 2.8), WHITE), (ellipse(19, 12, 2.2, 2.8), WHITE),
                (box(11, 11, 13, 13), BLACK), (box(18, 11, 20, 13), BLACK)]
    raise ValueError(key)


def figure_pixel(shapes, lift=0, cell=FIGURE_CELL):
    """The figure's pixel function over a cell of `cell` pixels: the last shape that covers a pixel
    colours it, and a dark line runs round the whole figure. `lift` raises the figure by whole pixels
    (the idle bob)."""
    def colour_at(x, y):
        y -= lift
        found = None
        for inside, colour in shapes:
            if inside(x, y):
                found = colour
        return found

    def pixel(x, y):
        colour = colour_at(x, y)
        if colour is not None:
            return colour
        around = any(0 <= x + dx < cell and 0 <= y + dy < cell and colour_at(x + dx, y + dy)
                     for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        return OUTLINE if around else (0, 0, 0, 0)
    return pixel


class FigureAtlas:
    """Cells drawn by pixel functions, each cut out as a sprite of its own."""

    def __init__(self, texture, cell, columns, ppu, background=None):
        self.texture, self.cell, self.columns, self.ppu, self.background = texture, cell, columns, ppu, background
        self.cells = []  # (sprite path, pixel function over the cell, background colour or None)

    def add(self, sprite_path, pixel, background=None):
        self.cells.append((sprite_path, pixel, background))
        return sprite_path

    def save(self):
        rows = (len(self.cells) + self.columns - 1) // self.columns
        width, height = self.columns * self.cell, rows * self.cell

        def pixel(x, y):
            index = (y // self.cell) * self.columns + x // self.cell
            if index >= len(self.cells):
                return (0, 0, 0, 0)
            _, draw, background = self.cells[index]
            inner_x, inner_y = x % self.cell, y % self.cell
            if background is not None and min(inner_x, inner_y, self.cell - 1 - inner_x, self.cell - 1 - inner_y) < 2:
                return tuple(c // 2 for c in background[:3]) + (255,)
            colour = draw(inner_x, inner_y)
            return colour if colour[3] or background is None else background

        target = ROOT / (self.texture + ".png")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(png(width, height, pixel))
        for index, (sprite_path, _, _) in enumerate(self.cells):
            rect = {"x": (index % self.columns) * self.cell, "y": (index // self.columns) * self.cell,
                    "width": self.cell, "height": self.cell}
            write(sprite_path, asset("Sprite", {"texture": self.texture, "rect": rect, "pixelsPerUnit": self.ppu}))


figures = FigureAtlas(BATTLE + "/Textures/enemies", FIGURE_CELL, 6, FIGURE_PPU)
icons = FigureAtlas(BATTLE + "/Textures/icons", ICON_CELL, 8, ICON_PPU)


# --- icons -------------------------------------------------------------------------------------------
# A skill's or a skill category's icon: a light glyph on a plate of its hue with a dark edge.
def star(x, y):
    dx, dy = abs(x + 0.5 - 8), abs(y + 0.5 - 8)
    return dx + 3 * dy <= 7 or dy + 3 * dx <= 7 or (dx + dy <= 3.5)


def cross(x, y):
    return (6 <= x < 10 and 3 <= y < 13) or (3 <= x < 13 and 6 <= y < 10)


def sword(x, y):
    blade = abs(x - y) <= 1 and 5 <= x <= 13
    guard = abs((x + y) - 9) <= 1 and 2 <= x <= 7
    return blade or guard or (2 <= x <= 3 and 2 <= y <= 3)


def wave(x, y):
    return any(abs(y + 0.5 - (base + 1.6 * math.sin((x + 0.5) / 16 * 2 * math.pi * 1.5))) <= 1.1 for base in (5, 10))


def rock(x, y):
    return ellipse(8, 6.5, 6, 4.5)(x, y) and not (x + y < 8)


def swirl(x, y):
    return any(abs(y + 0.5 - row) <= 0.8 and start <= x < end for row, start, end in ((11, 2, 12), (8, 4, 14), (5, 2, 10)))


def moon(x, y):
    return ellipse(8, 8, 5.5, 5.5)(x, y) and not ellipse(10.5, 9.5, 4.5, 4.5)(x, y)


def swift(x, y):
    head = abs(y + 0.5 - 8) <= (x + 0.5 - 7) * 0.9 and x < 14 if x >= 7 else False
    return head or (2 <= x < 9 and 7 <= y < 9)


def shield(x, y):
    if not 3 <= x < 13 or not 2 <= y < 14:
        return False
    return y >= 7 or abs(x + 0.5 - 8) <= (y + 0.5 - 1) * 0.9


GLYPHS = {"spark": star, "mend": cross, "strike": sword, "burn": flame(8, 3, 5, 10), "river": wave,
          "ember": flame(8, 3, 5, 10), "stone": rock, "gale": swirl, "shade": moon, "swift": swift,
          "guard": shield}


def icon_pixel(glyph, hue):
    edge, plate, light = hsv(hue, 0.8, 0.3), hsv(hue, 0.75, 0.6), hsv(hue, 0.3, 1.0)

    def pixel(x, y):
        if min(x, y, ICON_CELL - 1 - x, ICON_CELL - 1 - y) < 1:
            return edge
        return light if glyph(x, y) else plate
    return pixel


def add_icon(path, glyph, hue):
    return icons.add(path, icon_pixel(GLYPHS[glyph], hue))


# The skill shop's seven categories (tessivane/screens/lists/SkillShopProtocol.h), each with its icon's hue.
CATEGORIES = [("river", 0.58), ("ember", 0.05), ("stone", 0.1), ("gale", 0.35), ("shade", 0.75), ("swift", 0.15),
              ("guard", 0.62)]


def categories():
    for key, hue in CATEGORIES:
        add_icon(f"{BATTLE}/Sprites/Categories/{key}", key, hue)
portraits = FigureAtlas(BATTLE + "/Textures/portraits", PORTRAIT_CELL, 4, PORTRAIT_PPU)


def enemies():
    for key, hue in ENEMIES:
        main, light, dark = hsv(hue, 0.75, 0.8), hsv(hue, 0.45, 1.0), hsv(hue, 0.8, 0.45)
        shapes = figure_shapes(key, main, light, dark)
        bright = figure_shapes(key, hsv(hue, 0.7, 0.92), hsv(hue, 0.35, 1.0), hsv(hue, 0.8, 0.55))
        faded = figure_shapes(key, hsv(hue, 0.3, 0.4), hsv(hue, 0.25, 0.5), hsv(hue, 0.3, 0.25))
        still = figures.add(f"{BATTLE}/Sprites/Enemies/{key}", figure_pixel(shapes))
        frame = figures.add(f"{BATTLE}/Sprites/Enemies/{key}_frame2", figure_pixel(bright, lift=1))
        dim = figures.add(f"{BATTLE}/Sprites/Enemies/{key}_dim", figure_pixel(faded))
        portrait = portraits.add(f"{BATTLE}/Sprites/Portraits/{key}", figure_pixel(shapes),
                                 background=hsv(hue, 0.35, 0.3))
        animator = controller(f"{BATTLE}/Controllers/{key}", key, unit_states(key + "_", still, frame, dim))
        placement = lambda at: {"position": at, "rotation": v3(0.0, 0.0), "scale": v3(1.0, 1.0, 1.0)}
        write(f"{BATTLE}/Enemies/{key}", asset("BattleAsset", {
            "portrait": portrait, "extra": "", "prefab": ENEMY_PREFAB, "animatorController": animator,
            "placementSlot0": placement(SLOT_PLACES[0]), "placementSlot1": placement(SLOT_PLACES[1]),
            "placementSlot2": placement(SLOT_PLACES[2]),
            "strikePoint0": STRIKE_POINT, "strikePoint1": v3(0.0, 0.0), "strikePoint2": v3(0.0, 0.0),
            "pairs": []}))


# --- the target marker ------------------------------------------------------------------------------
# An arrow over the player's target, pointing down at it: small enough to fit between two enemies
# standing one above the other.
MARKER_CELL, MARKER_PPU = 16, 28
GOLD, GOLD_LIGHT, GOLD_DARK = (250, 205, 60, 255), (255, 240, 150, 255), (190, 130, 20, 255)


def arrow(cx, tip, width, height):
    """A triangle pointing down: its tip at row `tip`, `width` across at its top."""
    def inside(x, y):
        t = (y + 0.5 - tip) / height
        return 0 <= t <= 1 and abs(x + 0.5 - cx) <= width / 2 * t
    return inside


markers = FigureAtlas(BATTLE + "/Textures/markers", MARKER_CELL, 4, MARKER_PPU)


def target_marker():
    shapes = [(arrow(8, 1, 14, 8), GOLD), (box(5, 9, 11, 15), GOLD),
              (both(arrow(8, 1, 14, 8), lambda x, y: x < 8 and y > 5), GOLD_LIGHT), (box(5, 9, 7, 15), GOLD_LIGHT),
              (both(arrow(8, 1, 14, 8), lambda x, y: y < 4), GOLD_DARK)]
    markers.add(f"{BATTLE}/Sprites/Markers/target", figure_pixel(shapes, cell=MARKER_CELL))


# --- units and visuals -------------------------------------------------------------------------------
def units():
    # The rig draws the player and the allies: their clips carry the events and timing only.
    controller(f"{BATTLE}/Controllers/unit", "unit", unit_states("unit_"))
    for name in ("unit_visual", "enemy_visual"):
        controller(f"{BATTLE}/Controllers/{name}", name,
                   [(STATES["idle"], clip(name + "_idle", 1.0, loop=True)), (STEP_STATE, clip(PLACEHOLDER, 1.0))])


# --- skills ------------------------------------------------------------------------------------------
def step(name, clip_path, target, relative=False, positions=None):
    """A step asset; `positions` holds the three placements (one per target slot)."""
    positions = positions or [v2(0.0, 0.0)] * 3
    path = f"{BATTLE}/Steps/{name}"
    write(path, asset("ClipEntry", {"clip": clip_path, "target": target, "relative": relative,
                                    "position1": positions[0], "position2": positions[1],
                                    "position3": positions[2]}))
    return path


def step_clip(name, length, events, sprites=()):
    path = f"{BATTLE}/Clips/{name}"
    write(path, asset("AnimationClip", clip(name, length, events=events, sprites=sprites)))
    return path


AT_SLOTS = [v2(p["x"], p["y"]) for p in SLOT_PLACES]
AT_PLAYER = [PLAYER_PLACE] * 3
FORWARD = [v2(1.0, 0.0)] * 3


def strike_sequence(folder, key, shown, description, hue, hits, glyph, length=0.6):
    """A body step forward and a flash on the target: the flash raises the hits and the finish."""
    flash = effects.add(f"{BATTLE}/Sprites/Effects/{key}", hsv(hue, 0.9, 1.0))
    flash2 = effects.add(f"{BATTLE}/Sprites/Effects/{key}_frame2", hsv(hue, 0.5, 1.0))
    times = [round(length * (i + 1) / (hits + 1), 3) for i in range(hits)]
    lunge = step(key + "_lunge", step_clip(key + "_lunge", length, []), 0, True, FORWARD)
    burst = step(key + "_burst", step_clip(key + "_burst", length, [event(t, HIT) for t in times] +
                                           [event(length, FINISHED)], [(0.0, flash), (length / 2, flash2)]),
                 1, False, AT_SLOTS)
    return skill(folder, key, shown, description, hue, [lunge, burst], hits, glyph)


def skill(folder, key, shown, description, hue, steps, hits, glyph):
    icon = add_icon(f"{BATTLE}/Sprites/Skills/{key}", glyph, hue)
    write(f"{BATTLE}/{folder}/{key}", asset("InfoAsset", {
        "key": key, "displayName": shown, "description": description, "icon": icon, "extra": steps,
        "numberA": hits}))


def skills():
    strike_sequence("Skills", "skill_spark", "Spark", "Two sparks that leave the target burning.", 0.08, 2, "spark")
    # Mend glows on the player, and the glow's clip starts the pulse that ends the sequence.
    glow = effects.add(f"{BATTLE}/Sprites/Effects/skill_mend", hsv(0.35, 0.6, 1.0))
    pulse_step = step("skill_mend_pulse", step_clip("skill_mend_pulse", 0.4, [event(0.4, FINISHED)],
                                                    [(0.0, glow)]), 1, False, AT_PLAYER)
    glow_step = step("skill_mend_glow", step_clip("skill_mend_glow", 0.5, [event(0.25, HIT),
                                                                           event(0.5, STEP, pulse_step)],
                                                  [(0.0, glow)]), 1, False, AT_PLAYER)
    skill("Skills", "skill_mend", "Mend", "Heals, then keeps healing for two turns.", 0.35, [glow_step], 1, "mend")
    # The allies' own skills, found in the fallback folder.
    strike_sequence("Sequences", "ally_strike", "Strike", "A heavy blow that costs some strength.", 0.12, 1,
                    "strike")
    strike_sequence("Sequences", "ally_burn", "Burn", "A blow that sets the target alight.", 0.04, 1, "burn")


# The folders of content/resources this script owns and rewrites whole.
FOLDERS = (BATTLE,)


def main():
    global ROOT
    parser = argparse.ArgumentParser(description="Writes the battle content of content/resources.")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT, help="the resources folder to write into")
    ROOT = look_art.ROOT = parser.parse_args().out.resolve()
    shutil.rmtree(ROOT / BATTLE, ignore_errors=True)
    stages()
    enemies()
    units()
    skills()
    target_marker()
    categories()
    for atlas in (icons, effects, figures, portraits, markers):
        atlas.save()
    (ROOT / BATTLE / "README.md").write_text(
        "Generated by scripts/make-battle-art.py: change the script and run it again, not these files.\n")


if __name__ == "__main__":
    main()
