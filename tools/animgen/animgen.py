#!/usr/bin/env python3
"""Writes the game's animation content into content/anim/.

From content/art/cats/parts.json it builds, for every cat level, a sitting
skeleton (cat_<L>_sit.json) and a fishing skeleton (cat_<L>_fish.json), each with
one looping animation named "animation". It also writes the name label's
animator (cat_name_label.json) and the animators of the short board effects
(effect_drop.json, effect_merge.json, effect_unlock.json, effect_coin.json).

Standard library only; the output is deterministic and committed.

    python3 tools/animgen/animgen.py            # rewrites content/anim/
    python3 tools/animgen/animgen.py --out DIR  # writes somewhere else
"""
import argparse
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PARTS = os.path.join(ROOT, "content", "art", "cats", "parts.json")

# World size of the 256-unit viewBox: the cat stands as tall as an egg is drawn.
CAT_SIZE = 1.4
SIT_LENGTH = 3.0     # one breath, one tail sway and one blink
FISH_LENGTH = 2.0    # first half: waiting with the line out; second half: the catch
FISH_PIVOT = 0.5     # must match the catalogue's fistTimeConfig


def r(x):
    return round(x, 4)


def part_setup(name, sprite, pivot_vb, parent_pivot_vb, view, order, parent):
    """A part whose picture covers the whole viewBox, hung at its pivot."""
    w, h = view
    px, py = pivot_vb
    if parent_pivot_vb is None:
        # Relative to the skeleton's origin, the centre of the viewBox.
        ox, oy = w / 2, h / 2
    else:
        ox, oy = parent_pivot_vb
    return {
        "name": name,
        "parent": parent,
        "sprite": sprite,
        "size": [CAT_SIZE, CAT_SIZE],
        "pivot": [r(px / w), r(1 - py / h)],
        "position": [r((px - ox) / w * CAT_SIZE), r((oy - py) / h * CAT_SIZE)],
        "rotation": 0,
        "scale": [1, 1],
        "order": order,
    }


def skeleton_parts(cfg, level, with_rod):
    view = (cfg["viewBox"][2], cfg["viewBox"][3])
    pivots = cfg["pivots"]
    follows = set(cfg["followsHead"])
    parts = []
    for order, name in enumerate(cfg["drawOrder"]):
        if name == "rod" and not with_rod:
            continue
        if name == "rod":
            sprite = "art/cats/" + os.path.splitext(cfg["sharedParts"]["rod"])[0]
        elif name == "eyes_closed":
            sprite = ""  # shown only while blinking
        else:
            sprite = "art/cats/%d/%s" % (level, name)
        parent = "head" if name in follows else ""
        parent_pivot = pivots["head"] if parent else None
        parts.append(part_setup(name, sprite, pivots[name], parent_pivot, view, order, parent))
    return parts


def rise(cfg, name, amount):
    """How far a part resting on the body rises when the body grows by `amount` (world units)."""
    body_y = cfg["pivots"]["body"][1]
    return r((body_y - cfg["pivots"][name][1]) / cfg["viewBox"][3] * CAT_SIZE * amount)


def breathing(cfg, times, amounts):
    """Body scale keys plus the matching lift of the head and the back accessory."""
    body = {"part": "body", "scale": [[t, r(1 + a * 0.8), r(1 + a)] for t, a in zip(times, amounts)]}
    lifts = [
        {"part": p, "translate": [[t, 0, rise(cfg, p, a)] for t, a in zip(times, amounts)]}
        for p in ("head", "accessory_back")
    ]
    return [body] + lifts


def blink(level, at, length=0.15):
    eyes = "art/cats/%d/eyes_closed" % level
    return {"part": "eyes_closed", "sprite": [[0, ""], [r(at), eyes], [r(at + length), ""]]}


def sit_animation(cfg, level):
    n = SIT_LENGTH
    timelines = breathing(cfg, [0, n / 2, n], [0, 0.026, 0])
    # Higher levels sway a little more proudly, never faster.
    sway = 8 + level * 0.15
    timelines.append({"part": "tail", "rotate": [[0, 0], [n / 4, r(sway)], [n / 2, 0], [3 * n / 4, r(-sway * 0.6)], [n, 0]]})
    timelines.append({"part": "head", "rotate": [[0, 0], [n / 2, -2], [n, 0]]})
    timelines.append(blink(level, n * 0.82))
    return {"duration": n, "timelines": timelines}


def fish_animation(cfg, level):
    n = FISH_LENGTH
    p = n * FISH_PIVOT
    # Waiting: a slow breath and a gently bobbing rod; both return to rest at the pivot.
    # Catch: the rod dips as the fish bites, snaps back up and settles; the cat nods and
    # shuts its eyes happily.
    timelines = breathing(cfg, [0, p / 2, p, p + (n - p) / 2, n], [0, 0.02, 0, 0.024, 0])
    timelines.append({"part": "rod", "rotate": [
        [0, 0], [r(p / 2), 2.5], [r(p), 0],
        [r(p + 0.18), 14], [r(p + 0.42), -8], [r(p + 0.7), 2], [r(n), 0]]})
    timelines.append({"part": "head", "rotate": [[0, 0], [r(p), 0], [r(p + 0.2), -5], [r(p + 0.5), 3], [r(n), 0]]})
    timelines.append({"part": "tail", "rotate": [[0, 0], [r(p / 2), 6], [r(p), 0], [r(p + 0.3), 14], [r(n), 0]]})
    timelines.append(blink(level, p + 0.45, 0.25))
    return {"duration": n, "timelines": timelines}


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def dump(value, indent=""):
    """JSON with one part, timeline, state or track per line, so diffs stay readable."""
    inner = indent + "  "
    if isinstance(value, dict) and value:
        if all(not isinstance(v, (dict, list)) or not v or not isinstance(v, dict) and
               all(not isinstance(x, (dict, list)) or isinstance(x, list) and
                   all(not isinstance(y, (dict, list)) for y in x) for x in v) for v in value.values()):
            return compact(value)
        items = ["%s%s: %s" % (inner, json.dumps(k), dump(v, inner)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    if isinstance(value, list) and value and any(isinstance(x, dict) for x in value):
        return "[\n" + ",\n".join(inner + dump(x, inner) for x in value) + "\n" + indent + "]"
    return compact(value)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(data) + "\n")


def name_label():
    return {
        "default": "Hidden",
        "states": [
            {"name": "Hidden", "duration": 0.01, "tracks": [{"path": "", "property": "alpha", "keys": [[0, 0]]}]},
            {"name": "FadeIn", "duration": 0.25, "next": "Shown", "tracks": [
                {"path": "", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
                {"path": "", "property": "scale", "keys": [[0, 0.8], [0.18, 1.08], [0.25, 1]]}]},
            {"name": "Shown", "duration": 0.01, "tracks": [
                {"path": "", "property": "alpha", "keys": [[0, 1]]},
                {"path": "", "property": "scale", "keys": [[0, 1]]}]},
            {"name": "FadeOut", "duration": 0.3, "next": "Hidden", "tracks": [
                {"path": "", "property": "alpha", "keys": [[0, 1], [0.3, 0]]}]},
        ],
    }


def burst(count, length, distance, start_scale, peak_scale, end_scale, spin=0, lift=0.0, fall=0.0, offset=0.0,
          centre=None):
    """A ring of `count` particles p0.. flying out from the centre and fading.

    `lift` raises the whole ring as it flies, `fall` pulls the particles down at the end
    (an arc, for coins); `centre` adds a flash particle "c" that pops and fades."""
    tracks = []
    for i in range(count):
        a = offset + 2 * math.pi * i / count
        dx, dy = math.cos(a) * distance, math.sin(a) * distance
        path = "p%d" % i
        tracks += [
            {"path": path, "property": "x", "keys": [[0, 0], [r(length * 0.6), r(dx * 0.85)], [r(length), r(dx)]]},
            {"path": path, "property": "y", "keys": [[0, 0], [r(length * 0.6), r(dy * 0.85 + lift)],
                                                      [r(length), r(dy + lift - fall)]]},
            {"path": path, "property": "scale", "keys": [[0, start_scale], [r(length * 0.3), peak_scale],
                                                          [r(length), end_scale]]},
            {"path": path, "property": "alpha", "keys": [[0, 1], [r(length * 0.55), 1], [r(length), 0]]},
        ]
        if spin:
            tracks.append({"path": path, "property": "rotation", "keys": [[0, 0], [r(length), spin if i % 2 else -spin]]})
    if centre:
        tracks += [
            {"path": "c", "property": "scale", "keys": [[0, 0.2], [r(length * 0.35), centre], [r(length), r(centre * 1.2)]]},
            {"path": "c", "property": "alpha", "keys": [[0, 1], [r(length * 0.35), 0.9], [r(length), 0]]},
        ]
    return {"default": "Play", "states": [{"name": "Play", "duration": length, "tracks": tracks}]}


def effects():
    return {
        # Dust puffs from the feet of a cat landing on its spot.
        "effect_drop": burst(4, 0.45, 0.55, 0.35, 0.7, 0.9, lift=0.08, offset=math.pi / 8),
        # The star burst of a merge, around a bright pop.
        "effect_merge": burst(6, 0.6, 1.0, 0.3, 0.75, 0.25, spin=140, offset=math.pi / 2, centre=1.6),
        # Sparkles of an egg opening, drifting upwards.
        "effect_unlock": burst(5, 0.6, 0.75, 0.3, 0.8, 0.3, spin=90, lift=0.3, offset=math.pi / 2, centre=1.3),
        # Coins jumping out of a basket and dropping away.
        "effect_coin": burst(5, 0.55, 0.6, 0.6, 1.0, 0.7, lift=0.7, fall=0.5, offset=math.pi / 2),
    }


# ----------------------------------------------------------------------------
# Garden figures: the girl, her mother and the mouse. Their parts are the SVGs of
# art/figures/<figure>/, each covering the figure's whole viewBox; a part hangs at
# its pivot (viewBox units), from the skeleton's origin (the viewBox centre) or
# from its parent's pivot.


def figure_part(figure, name, view, world_w, pivot, order, parent="", parent_pivot=None, sprite=None,
                size=None, alpha=None):
    w, h = view
    k = world_w / w
    px, py = pivot
    ox, oy = parent_pivot if parent_pivot else (w / 2, h / 2)
    part = {
        "name": name,
        "parent": parent,
        "sprite": "art/figures/%s/%s" % (figure, name) if sprite is None else sprite,
        "size": [r(world_w), r(h * k)] if size is None else size,
        "pivot": [r(px / w), r(1 - py / h)] if size is None else [0.5, 0.5],
        "position": [r((px - ox) * k), r((oy - py) * k)],
        "rotation": 0,
        "scale": [1, 1],
        "order": order,
    }
    if alpha is not None:
        part["alpha"] = alpha
    return part


GIRL_VIEW = (240, 400)
GIRL_W = 1.14           # world width: she stands 1.9 units tall
GIRL_FEET = (120, 380)  # the root hangs at her feet, so she grows from them
GIRL_PIVOTS = {
    "shadow": (120, 386), "leg_l": (100, 300), "leg_r": (140, 300), "arm_l": (72, 214),
    "dress": (120, 316), "arm_r": (168, 214), "head": (120, 196),
}
GIRL_ENTRANCE = 1.0  # "Idle1": she steps out of the door; played backwards she goes back in
GIRL_WAVE = 125      # degrees the right arm is raised while she waves


def girl_skeleton():
    parts = [figure_part("girl", "root", GIRL_VIEW, GIRL_W, GIRL_FEET, 0, sprite="", size=[0.01, 0.01])]
    for order, (name, pivot) in enumerate(GIRL_PIVOTS.items(), start=1):
        parts.append(figure_part("girl", name, GIRL_VIEW, GIRL_W, pivot, order, "root", GIRL_FEET))
    head = GIRL_PIVOTS["head"]
    parts.append(figure_part("girl", "eyes_closed", GIRL_VIEW, GIRL_W, (120, 146), 9, "head", head, sprite=""))
    # The offer medallion floats by her head; hidden in the setup pose.
    parts.append(figure_part("girl", "badge", GIRL_VIEW, GIRL_W, (246, 100), 10, "head", head,
                             sprite="art/figures/x5_badge", size=[0.6, 0.6], alpha=0))
    shown = list(GIRL_PIVOTS)
    blink = {"part": "eyes_closed", "sprite": [[0, ""], [1.55, "art/figures/girl/eyes_closed"], [1.7, ""]]}

    n = GIRL_ENTRANCE
    step = [[0, 0], [0.15, 12], [0.3, -12], [0.45, 12], [0.6, -12], [0.75, 0], [n, 0]]
    entrance = [
        {"part": "root", "translate": [[0, -0.45, 0.6], [0.75, 0, 0], [n, 0, 0]]},
        {"part": "root", "scale": [[0, 0.72, 0.72], [0.75, 1, 1], [n, 1, 1]]},
        {"part": "leg_l", "rotate": step},
        {"part": "leg_r", "rotate": [[t, -v] for t, v in step]},
        {"part": "arm_l", "rotate": [[t, r(-v * 0.6)] for t, v in step]},
        {"part": "arm_r", "rotate": [[0, 0], [0.15, -7], [0.3, 7], [0.45, -7], [0.6, 7], [0.75, 0], [n, GIRL_WAVE]]},
        {"part": "head", "rotate": [[0, 0], [0.3, 3], [0.6, -3], [n, 0]]},
        {"part": "badge", "alpha": [[0, 0], [0.8, 0], [n, 1]]},
        {"part": "badge", "scale": [[0, 0.4, 0.4], [0.8, 0.4, 0.4], [0.92, 1.15, 1.15], [n, 1, 1]]},
    ] + [{"part": p, "alpha": [[0, 0], [0.3, 1], [n, 1]]} for p in shown]

    wave = [
        {"part": "arm_r", "rotate": [[0, GIRL_WAVE], [0.5, GIRL_WAVE + 25], [1, GIRL_WAVE], [1.5, GIRL_WAVE + 25],
                                     [2, GIRL_WAVE]]},
        {"part": "head", "rotate": [[0, 0], [1, -3], [2, 0]]},
        {"part": "dress", "scale": [[0, 1, 1], [1, 1.01, 1.02], [2, 1, 1]]},
        {"part": "badge", "alpha": [[0, 1]]},
        {"part": "badge", "translate": [[0, 0, 0], [1, 0, 0.06], [2, 0, 0]]},
        {"part": "badge", "scale": [[0, 1, 1], [1, 1.06, 1.06], [2, 1, 1]]},
        blink,
    ]
    walk = [
        {"part": "leg_l", "rotate": [[0, 0], [0.2, 14], [0.6, -14], [0.8, 0]]},
        {"part": "leg_r", "rotate": [[0, 0], [0.2, -14], [0.6, 14], [0.8, 0]]},
        {"part": "arm_l", "rotate": [[0, 0], [0.2, -9], [0.6, 9], [0.8, 0]]},
        {"part": "arm_r", "rotate": [[0, 0], [0.2, 9], [0.6, -9], [0.8, 0]]},
        {"part": "root", "translate": [[0, 0, 0], [0.2, 0, 0.04], [0.4, 0, 0], [0.6, 0, 0.04], [0.8, 0, 0]]},
    ]
    idle = [
        {"part": "dress", "scale": [[0, 1, 1], [1.25, 1.01, 1.02], [2.5, 1, 1]]},
        {"part": "head", "rotate": [[0, 0], [1.25, 2.5], [2.5, 0]]},
        {"part": "arm_r", "rotate": [[0, 0], [1.25, 4], [2.5, 0]]},
        {"part": "eyes_closed", "sprite": [[0, ""], [2.0, "art/figures/girl/eyes_closed"], [2.15, ""]]},
    ]
    return {"parts": parts, "animations": {
        "Idle1": {"duration": n, "timelines": entrance},
        "Idle2": {"duration": 2.0, "timelines": wave},
        "Walk": {"duration": 0.8, "timelines": walk},
        "Idle": {"duration": 2.5, "timelines": idle},
    }}


MOM_VIEW = (420, 240)
MOM_W = 3.9


def mom_skeleton():
    z = {"z1": (175, 77), "z2": (205, 53), "z3": (241, 25)}
    parts = [
        figure_part("mom", "pillow", MOM_VIEW, MOM_W, (92, 150), 0),
        figure_part("mom", "head", MOM_VIEW, MOM_W, (104, 150), 1),
        figure_part("mom", "blanket", MOM_VIEW, MOM_W, (260, 214), 2),
    ]
    for order, (name, pivot) in enumerate(z.items(), start=3):
        parts.append(figure_part("mom", name, MOM_VIEW, MOM_W, pivot, order, alpha=0))
    n = 4.0
    timelines = [
        {"part": "blanket", "scale": [[0, 1, 1], [n / 2, 1.0, 1.04], [n, 1, 1]]},
        {"part": "head", "translate": [[0, 0, 0], [n / 2, 0, 0.02], [n, 0, 0]]},
        {"part": "head", "rotate": [[0, 0], [n / 2, -1.5], [n, 0]]},
    ]
    for i, name in enumerate(z):
        t0 = 0.6 * i
        timelines.append({"part": name, "alpha": [[0, 0], [r(t0), 0], [r(t0 + 0.5), 1], [r(t0 + 1.8), 1],
                                                  [r(t0 + 2.4), 0], [n, 0]]})
        timelines.append({"part": name, "translate": [[0, 0, 0], [r(t0), 0, 0], [r(t0 + 2.4), 0.08, 0.22], [n, 0.08, 0.22]]})
    return {"parts": parts, "animations": {"Sleep": {"duration": n, "timelines": timelines}}}


MOUSE_VIEW = (160, 140)
MOUSE_W = 1.6


def mouse_skeleton():
    body = (88, 128)
    parts = [
        figure_part("mouse", "hole", MOUSE_VIEW, MOUSE_W, (84, 126), 0),
        figure_part("mouse", "tail", MOUSE_VIEW, MOUSE_W, (120, 112), 1),
        figure_part("mouse", "body", MOUSE_VIEW, MOUSE_W, body, 2),
        figure_part("mouse", "head", MOUSE_VIEW, MOUSE_W, (60, 100), 3, "body", body),
    ]
    n = 0.45
    # "xuathien": the burrow opens and the mouse springs out of it.
    pop = [
        {"part": "hole", "scale": [[0, 0.2, 0.2], [0.15, 1.1, 1.1], [0.25, 1, 1], [n, 1, 1]]},
        {"part": "body", "translate": [[0, 0, -0.45], [0.1, 0, -0.45], [0.32, 0, 0.06], [n, 0, 0]]},
        {"part": "body", "scale": [[0, 0.7, 1.25], [0.32, 1.08, 0.92], [n, 1, 1]]},
        {"part": "tail", "translate": [[0, 0, -0.45], [0.1, 0, -0.45], [0.32, 0, 0.06], [n, 0, 0]]},
    ] + [{"part": p, "alpha": [[0, 0], [0.12, 0], [0.2, 1], [n, 1]]} for p in ("body", "tail", "head")]
    m = 1.2
    # "lap": it looks left and right, its tail swishing.
    look = [
        {"part": "head", "rotate": [[0, 0], [0.3, 8], [0.6, 0], [0.9, -8], [m, 0]]},
        {"part": "tail", "rotate": [[0, 0], [0.6, 18], [m, 0]]},
        {"part": "body", "scale": [[0, 1, 1], [0.6, 1.02, 0.98], [m, 1, 1]]},
    ]
    return {"parts": parts, "animations": {"xuathien": {"duration": n, "timelines": pop},
                                           "lap": {"duration": m, "timelines": look}}}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "content", "anim"))
    args = ap.parse_args()
    with open(PARTS, encoding="utf-8") as f:
        cfg = json.load(f)
    for key in sorted(cfg["levels"], key=int):
        level = int(key)
        write(os.path.join(args.out, "cat_%d_sit.json" % level),
              {"parts": skeleton_parts(cfg, level, False), "animations": {"animation": sit_animation(cfg, level)}})
        write(os.path.join(args.out, "cat_%d_fish.json" % level),
              {"parts": skeleton_parts(cfg, level, True), "animations": {"animation": fish_animation(cfg, level)}})
    write(os.path.join(args.out, "cat_name_label.json"), name_label())
    write(os.path.join(args.out, "girl.json"), girl_skeleton())
    write(os.path.join(args.out, "mom.json"), mom_skeleton())
    write(os.path.join(args.out, "mouse.json"), mouse_skeleton())
    for name, controller in effects().items():
        write(os.path.join(args.out, name + ".json"), controller)


if __name__ == "__main__":
    main()
