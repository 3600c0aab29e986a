#!/usr/bin/env python3
"""Writes the look content of content/resources: flat-colour PNG atlases, the sprites cut from them,
the look assets of the seven item categories, their part sets, figure roots, animator controllers,
icon sprites and plain item icons.

Every part gets its own flat colour, so a capture of a dressed character shows each layer apart; the
companions alone are drawn (small creatures in shades of their colour), so they read as such.
Standard library only; the output is committed (generated: edit this script, not the files), so run it
again only after changing a table here:

    python3 scripts/make-look-art.py             # into content/resources
    python3 scripts/make-look-art.py --out DIR   # elsewhere (scripts/check-art.sh compares)
"""

import argparse
import colorsys
import json
import pathlib
import shutil
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content" / "resources"

# Sizes in pixels; a look cell is half a unit across.
LOOK_CELL = 8
LOOK_COLUMNS = 16
LOOK_PPU = 16
ICON_CELL = 16
ICON_COLUMNS = 8
ICON_PPU = 32
MASK_SIZE = 32


def png(width, height, pixel):
    """A PNG of RGBA pixels; pixel(x, y) counts y from the bottom row, as sprite rectangles do."""
    rows = bytearray()
    for top in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, height - 1 - top))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def hsv(hue, saturation, value):
    r, g, b = colorsys.hsv_to_rgb(hue % 1.0, saturation, value)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def write(path, value):
    target = ROOT / (path + ".json")
    target.parent.mkdir(parents=True, exist_ok=True)
    # One field a line: small files whose diffs read well.
    fields = value["fields"]
    lines = [f' {json.dumps(name)}: {json.dumps(field)}' for name, field in fields.items()]
    target.write_text('{"type": %s, "fields": {\n%s\n}}\n' % (json.dumps(value["type"]), ",\n".join(lines)))


def asset(kind, fields):
    return {"type": kind, "fields": fields}


def v2(x, y):
    return {"x": x, "y": y}


def v3(x, y, z=0.0):
    return {"x": x, "y": y, "z": z}


def shade(colour, letter):
    """A drawn cell's pixel: "." clear, "o" the cell's colour, "d" a dark shade of it, "w" a light one."""
    if letter == ".":
        return (0, 0, 0, 0)
    if letter == "d":
        return tuple(c // 4 for c in colour[:3]) + (255,)
    if letter == "w":
        return tuple(c + (255 - c) * 3 // 4 for c in colour[:3]) + (255,)
    return tuple(colour[:3]) + (255,)


class Atlas:
    """Flat-colour cells of one texture, each cut out as a sprite of its own."""

    def __init__(self, texture, cell, columns, ppu, border=False):
        self.texture, self.cell, self.columns, self.ppu, self.border = texture, cell, columns, ppu, border
        self.cells = []  # (sprite path, colour, picture or None)

    def add(self, sprite_path, colour, picture=None):
        """A cell of one colour, or drawn by `picture`: rows top first, one letter a pixel (see shade)."""
        self.cells.append((sprite_path, colour, picture))
        return sprite_path

    def save(self):
        rows = (len(self.cells) + self.columns - 1) // self.columns
        width, height = self.columns * self.cell, rows * self.cell

        def pixel(x, y):
            index = (y // self.cell) * self.columns + x // self.cell
            if index >= len(self.cells):
                return (0, 0, 0, 0)
            _, colour, picture = self.cells[index]
            inner_x, inner_y = x % self.cell, y % self.cell
            if picture:
                # The player reads a texture's first row as its bottom one.
                return shade(colour, picture[self.cell - 1 - inner_y][inner_x])
            if self.border and min(inner_x, inner_y, self.cell - 1 - inner_x, self.cell - 1 - inner_y) < 2:
                return tuple(c // 2 for c in colour[:3]) + (255,)
            return colour

        target = ROOT / (self.texture + ".png")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(png(width, height, pixel))
        for index, (sprite_path, _, _) in enumerate(self.cells):
            rect = {"x": (index % self.columns) * self.cell, "y": (index // self.columns) * self.cell,
                    "width": self.cell, "height": self.cell}
            write(sprite_path, asset("Sprite", {"texture": self.texture, "rect": rect, "pixelsPerUnit": self.ppu}))


looks = Atlas("Art/Textures/looks", LOOK_CELL, LOOK_COLUMNS, LOOK_PPU)
icons = Atlas("Art/Textures/icons", ICON_CELL, ICON_COLUMNS, ICON_PPU, border=True)
VARIANTS = ("First", "Second")


def look_sprite(name, colour, picture=None):
    return looks.add("Art/Sprites/Looks/" + name, colour, picture)


def icon(icon_key, colour):
    icons.add("Icons/" + icon_key.lower(), colour)
    return icon_key


def masks():
    def disc(x, y):
        centre = (MASK_SIZE - 1) / 2
        inside = (x - centre) ** 2 + (y - centre) ** 2 <= (MASK_SIZE / 2) ** 2
        return (255, 255, 255, 255 if inside else 0)

    for name, pixel in (("round", disc), ("square", lambda x, y: (255, 255, 255, 255))):
        texture = "Art/Textures/mask_" + name
        (ROOT / "Art" / "Textures").mkdir(parents=True, exist_ok=True)
        (ROOT / (texture + ".png")).write_bytes(png(MASK_SIZE, MASK_SIZE, pixel))
        write("Art/Sprites/Masks/" + name, asset("Sprite", {"texture": texture, "pixelsPerUnit": LOOK_PPU}))


def look(key, name, description):
    return {"key": key, "displayName": name, "description": description}


# --- costumes: the variant sprite items ---------------------------------------------------------------
# (key, name first variant, name second variant, hue)
COSTUMES = [
    ("costume_linen", "Linen Tunic", "Linen Parka", 0.08),
    ("costume_wool", "Wool Coat", "Wool Greatcoat", 0.16),
    ("costume_silk", "Silk Robe", "Silk Wrap", 0.83),
    ("costume_leather", "Leather Jerkin", "Leather Duster", 0.05),
    ("costume_velvet", "Velvet Doublet", "Velvet Mantle", 0.75),
    ("costume_canvas", "Canvas Smock", "Canvas Anorak", 0.30),
    ("costume_denim", "Denim Jacket", "Denim Overcoat", 0.60),
    ("costume_satin", "Satin Gown", "Satin Cloak", 0.95),
]

# Where the twenty flat pairs sit on the figure: pairs 17 to 20 (the rig's first four flat renderers)
# are the large back pieces, pairs 1 to 16 the smaller trim over them.
FLAT_PLACES = ([(-0.5 + 0.25 * (i % 5), 1.6 - 0.3 * (i // 5), 0.3, 0.3) for i in range(16)] +
               [(0.0, 1.3, 1.6, 1.6), (0.0, 0.5, 1.4, 1.0), (-0.7, 1.1, 0.5, 1.2), (0.7, 1.1, 0.5, 1.2)])
PART_SET_PLACES = [(-0.6 + 0.15 * i, 0.9, 0.25, 0.25) for i in range(9)]


def sprite_part(sprite, place):
    x, y, sx, sy = place
    return {"sprite": sprite, "position": v2(x, y), "scale": v2(sx, sy)}


def part_sets():
    paths = []
    for index, (name, hue) in enumerate((("set_plain", 0.55), ("set_trim", 0.12))):
        fields = {"text": name}
        for pair in range(1, 10):
            for side, variant in enumerate(VARIANTS):
                sprite = look_sprite(f"{name}_{pair}_{variant.lower()}",
                                     hsv(hue + 0.02 * pair, 0.5 + 0.3 * side, 0.9 - 0.03 * pair))
                fields[f"part{pair}{variant}"] = sprite_part(sprite, PART_SET_PLACES[pair - 1])
        path = "Looks/Parts/Sets/" + name
        write(path, asset("PartSetAsset", fields))
        paths.append(path)
    return paths


def costumes(sets):
    for index, (key, first, second, hue) in enumerate(COSTUMES):
        fields = look(key, first, f"A {first.lower()} for everyday wear.")
        fields.update({"nameFirst": first, "descriptionFirst": f"A {first.lower()} for mild days.",
                       "nameSecond": second, "descriptionSecond": f"A {second.lower()} for the cold north."})
        for side, variant in enumerate(VARIANTS):
            fields["sprite" + variant] = look_sprite(f"{key}_{variant.lower()}", hsv(hue, 0.7, 0.9 - 0.25 * side))
            fields["scale" + variant] = v3(2.0, 2.0, 1.0)
            fields["rotationZ" + variant] = 0.0
            fields["position" + variant] = v2(0.0, 0.1 * side)
        fields["partSet"] = sets[index % len(sets)]
        for pair in range(1, 21):
            for side, variant in enumerate(VARIANTS):
                # Four shades per costume and variant, so neighbouring pieces stand apart.
                shade = (pair - 1) % 4
                name = f"{key}_{variant.lower()}_{shade}"
                if pair <= 4:
                    look_sprite(name, hsv(hue + 0.03 * shade, 0.45 + 0.4 * side, 0.95 - 0.12 * shade))
                part = sprite_part("Art/Sprites/Looks/" + name, FLAT_PLACES[pair - 1])
                if pair > 16:
                    part.update({"flag": False, "linkA": "", "linkB": "", "linkC": ""})
                fields[f"flat{pair}{variant}"] = part
        write("Looks/Costume/" + key, asset("VariantSpriteAsset", fields))
        icon(key, hsv(hue, 0.7, 0.9))


# --- figures ------------------------------------------------------------------------------------------
# (key, name, hue of the clothes-free parts, height)
FIGURES = [
    ("body_tall", "Tall Figure", 0.58, 1.15),
    ("body_1", "Slender Figure", 0.02, 1.0),
    ("body_2", "Sturdy Figure", 0.20, 0.95),
    ("body_3", "Nimble Figure", 0.40, 1.0),
    ("body_4", "Broad Figure", 0.66, 1.05),
    ("body_5", "Small Figure", 0.90, 0.85),
]
# Figure parts 1 to 12: (x, y, width, height, skin). Skin parts (1, 2, 3, 7, 8, 9) are light, so the
# rig's tint shows on them.
FIGURE_PLACES = [
    (0.0, 2.1, 0.8, 0.8, True),     # 1 head
    (0.0, 1.7, 0.3, 0.3, True),     # 2 neck
    (-0.9, 0.6, 0.3, 0.3, True),    # 3 left hand
    (-0.75, 1.1, 0.3, 1.0, False),  # 4 left arm
    (0.0, 1.1, 1.1, 1.2, False),    # 5 chest
    (0.75, 1.1, 0.3, 1.0, False),   # 6 right arm
    (0.9, 0.6, 0.3, 0.3, True),     # 7 right hand
    (-0.25, 0.0, 0.35, 1.0, True),  # 8 left leg
    (0.25, 0.0, 0.35, 1.0, True),   # 9 right leg
    (-0.25, -0.55, 0.45, 0.2, False),  # 10 left foot
    (0.25, -0.55, 0.45, 0.2, False),   # 11 right foot
    (0.0, 2.45, 0.9, 0.3, False),   # 12 hair
]


def look_part(sprite, x, y, width, height, rotation=0.0):
    # A cell is half a unit across, so a part's scale is twice its size in units.
    return {"sprite": sprite, "position": v3(x, y), "scale": v3(2 * width, 2 * height, 1.0),
            "rotation": v3(0.0, 0.0, rotation)}


# The figure root is the anchor every other part hangs from; what it draws is the figure's shadow on
# the ground. Cards draw only its sprite, at the anchor, while the rig also applies the part's
# placement; so the part keeps the anchor's own placement and the sprite's pivot puts the shadow under
# the feet, which both then draw alike.
SHADOW_TEXTURE = "Art/Textures/shadow"
SHADOW_WIDTH, SHADOW_HEIGHT, SHADOW_PPU = 48, 8, 32
# The shadow's middle, in figure heights below the anchor: a little above the soles (at 0.65), so the
# feet stand in it and it reaches only a little below them.
SHADOW_DEPTH = 0.6


def shadow_texture():
    def pixel(x, y):
        # A soft ellipse, darkest in the middle.
        dx = (x + 0.5 - SHADOW_WIDTH / 2) / (SHADOW_WIDTH / 2)
        dy = (y + 0.5 - SHADOW_HEIGHT / 2) / (SHADOW_HEIGHT / 2)
        distance = dx * dx + dy * dy
        alpha = 0 if distance >= 1.0 else round(110 * (1.0 - distance ** 2))
        return (8, 10, 20, alpha)

    (ROOT / "Art" / "Textures").mkdir(parents=True, exist_ok=True)
    (ROOT / (SHADOW_TEXTURE + ".png")).write_bytes(png(SHADOW_WIDTH, SHADOW_HEIGHT, pixel))


def shadow_sprite(key, height):
    path = "Art/Sprites/Looks/" + key + "_shadow"
    pivot_y = 0.5 + SHADOW_DEPTH * height * SHADOW_PPU / SHADOW_HEIGHT
    write(path, asset("Sprite", {"texture": SHADOW_TEXTURE, "pivot": v2(0.5, round(pivot_y, 4)),
                                 "pixelsPerUnit": SHADOW_PPU}))
    return path


def figures():
    shadow_texture()
    for key, name, hue, height in FIGURES:
        root = "Looks/Parts/Roots/" + key
        root_fields = {"extra": ""}
        sprite = shadow_sprite(key, height)
        for variant in VARIANTS:
            root_fields["part" + variant] = {"sprite": sprite, "position": v3(0.0, 0.0), "scale": v3(1.0, 1.0, 1.0),
                                             "rotation": v3(0.0, 0.0, 0.0)}
        write(root, asset("FigureRootAsset", root_fields))

        fields = look(key, name, f"The {name.lower()} of a traveller.")
        fields["root"] = root
        for pair, (x, y, width, tall, skin) in enumerate(FIGURE_PLACES, start=1):
            for side, variant in enumerate(VARIANTS):
                if skin:
                    colour = hsv(0.08, 0.08 + 0.02 * pair, 0.97 - 0.02 * side)
                else:
                    colour = hsv(hue + 0.04 * pair, 0.6, 0.8 - 0.2 * side)
                sprite = look_sprite(f"{key}_{pair}_{variant.lower()}", colour)
                fields[f"pair{pair}{variant}"] = look_part(sprite, x, y * height, width, tall * height)
        write("Looks/Body/" + key, asset("FigureAsset", fields))
        icon(key, hsv(hue, 0.6, 0.8))


# --- animated items -----------------------------------------------------------------------------------
# The second frames of the animated items' clips, cut after every other cell so that adding one moves
# no sprite already in the atlas.
FRAMES = []


def controller(key, length, sprite, hue, picture=None):
    """The item's controller: one looping state whose clip shows the item's sprite, then a second frame."""
    frame = "Art/Sprites/Looks/" + key + "_frame2"
    FRAMES.append((frame, hsv(hue + 0.05, 0.6, 0.7), picture))
    sprites = [{"time": 0.0, "sprite": sprite}, {"time": round(length / 2, 3), "sprite": frame}]
    write("Looks/Controllers/" + key, asset("AnimatorController", {
        "name": key, "defaultState": key,
        "states": [{"name": key, "clip": {"name": key + "_loop", "length": length, "loop": True,
                                          "sprites": sprites}}]}))
    return "Looks/Controllers/" + key


# The companions are drawn, not flat: a creature beside the character, not a block of colour. The
# second frame of each clip blinks.
FOX = ["d......d",
       "oo....oo",
       "oooooooo",
       "odoooodo",
       "oowwwwoo",
       ".owddwo.",
       "..wwww..",
       ".oo..oo."]
OWL = [".o....o.",
       "oooooooo",
       "owwoowwo",
       "wdwoowdw",
       "owwddwwo",
       "oowwwwoo",
       ".owwwwo.",
       "..d..d.."]
CAT = ["o......o",
       "oo....oo",
       "oooooooo",
       "odoooodo",
       "ooowwooo",
       "oowddwoo",
       ".oooooo.",
       ".oo..oo."]


def blinking(picture):
    """The picture with its eyes (the dark pixels above its middle) shut."""
    return [row.replace("d", "o") if index in (2, 3) else row for index, row in enumerate(picture)]


# (key, name, hue, animated, has a controller, picture)
COMPANIONS = [
    ("companion_fox", "Fox Companion", 0.07, True, True, FOX),
    ("companion_owl", "Owl Companion", 0.12, True, True, OWL),
    # Animated, but its controller is yet to be made: the layer shows the still sprite.
    ("companion_cat", "Cat Companion", 0.0, True, False, CAT),
]
# (key, name, hue, animated, hidden on the rig)
AURAS = [
    ("aura_ember", "Ember Aura", 0.03, True, False),
    ("aura_frost", "Frost Aura", 0.52, False, False),
    # Shown on cards, never drawn on the character.
    ("aura_mist", "Mist Aura", 0.70, True, True),
]


def companions():
    for key, name, hue, animated, has_controller, picture in COMPANIONS:
        fields = look(key, name, f"A {name.lower()} that follows its keeper.")
        sprite = look_sprite(key, hsv(hue, 0.85, 0.85), picture)
        fields.update({
            "scale": v3(2.0, 2.0, 1.0), "rotation": v3(0.0, 0.0, 0.0), "position": v2(0.3, -0.2),
            "sprite": sprite, "maskSprite": "Art/Sprites/Masks/round",
            "maskPosition": v3(0.0, 0.0), "maskScale": v3(1.0, 1.0, 1.0), "animated": animated,
            "controller": controller(key, 0.8, sprite, hue, blinking(picture)) if has_controller else "",
            "extra": "",
            # At the character's side, its feet on the character's ground line.
            "rigPosition": v3(1.4, -0.25), "rigRotation": v3(0.0, 0.0, 0.0), "rigScale": v3(1.5, 1.5, 1.0),
            "attackKind": 4})
        write("Looks/Companion/" + key, asset("AnimatedItemAssetA", fields))
        icon(key, hsv(hue, 0.85, 0.85))


def auras():
    for key, name, hue, animated, hidden in AURAS:
        fields = look(key, name, f"An {name.lower()} that glows around its wearer.")
        sprite = look_sprite(key, hsv(hue, 0.4, 1.0))
        fields.update({
            "scale": v3(3.0, 3.0, 1.0), "rotationZ": 0.0, "position": v2(0.0, 0.0), "hiddenOnRig": hidden,
            "sprite": sprite, "maskSprite": "Art/Sprites/Masks/square",
            "maskPosition": v3(0.0, 0.0), "maskScale": v3(1.0, 1.0, 1.0),
            "rigPosition": v3(0.0, 1.0), "rigRotation": v3(0.0, 0.0, 0.0), "rigScale": v3(6.0, 7.0, 1.0),
            "animated": animated, "controller": controller(key, 1.2, sprite, hue) if animated else "",
            "extra": ""})
        write("Looks/Aura/" + key, asset("AnimatedItemAssetB", fields))
        icon(key, hsv(hue, 0.4, 1.0))


# --- plain sprite items ------------------------------------------------------------------------------
# (asset type, folder, [(key, name, icon key, hue, plain item icon colour or None)])
SPRITE_ITEMS = [
    ("SpriteItemAsset3", "Looks/Item", [
        ("item_tonic", "Tonic", "item_tonic", 0.33, "#7FE07F"),
        ("item_bomb", "Bomb", "item_bomb", 0.0, "#404040"),
        ("item_feather", "Feather", "item_feather", 0.15, "#F0E0A0"),
    ]),
    ("SpriteItemAsset1", "Looks/Emblem", [
        # A mixed-case icon key: icons are filed under the lower-cased key.
        ("emblem_star", "Star Emblem", "Star_Gold", 0.14, None),
        ("emblem_moon", "Moon Emblem", "emblem_moon", 0.62, None),
        ("emblem_sun", "Sun Emblem", "emblem_sun", 0.09, None),
    ]),
    ("SpriteItemAsset2", "Looks/Banner", [
        ("banner_oak", "Oak Banner", "banner_oak", 0.10, None),
        ("banner_pine", "Pine Banner", "banner_pine", 0.38, None),
        ("banner_reed", "Reed Banner", "banner_reed", 0.45, None),
    ]),
]


def sprite_items():
    for kind, folder, items in SPRITE_ITEMS:
        for key, name, icon_key, hue, item_colour in items:
            fields = look(key, name, f"A {name.lower()}.")
            fields.update({"sprite": look_sprite(key, hsv(hue, 0.75, 0.75)), "scale": v3(2.0, 2.0, 1.0),
                           "rotationZ": 0.0, "position": v2(0.0, 0.0)})
            write(folder + "/" + key, asset(kind, fields))
            icon(icon_key, hsv(hue, 0.75, 0.75))
            if item_colour:
                write("Items/" + key, asset("ItemIconAsset", {
                    "extra": "", "sprite": "Icons/" + icon_key.lower(), "colourText": item_colour}))


# The folders of content/resources this script owns and rewrites whole.
FOLDERS = ("Art", "Icons", "Items", "Looks")


def main():
    global ROOT
    parser = argparse.ArgumentParser(description="Writes the look content of content/resources.")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT, help="the resources folder to write into")
    ROOT = parser.parse_args().out.resolve()
    for folder in FOLDERS:
        shutil.rmtree(ROOT / folder, ignore_errors=True)
    masks()
    costumes(part_sets())
    figures()
    companions()
    auras()
    sprite_items()
    for frame, colour, picture in FRAMES:
        looks.add(frame, colour, picture)
    looks.save()
    icons.save()


if __name__ == "__main__":
    main()
