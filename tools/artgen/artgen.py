#!/usr/bin/env python3
"""Writes all of Purrlox's vector art as SVG files under content/art/.

Standard library only. The SVG subset is kept to what the game's
rasteriser understands: paths, basic shapes, linear and radial gradients
in <defs>, fill/stroke/opacity attributes and transforms. No text, filters,
masks, clip paths, <use> or CSS blocks.

Run: python3 tools/artgen/artgen.py [--out content/art]
"""

import argparse
import json
import math
import os
import re

# ----------------------------------------------------------------------------
# Palette
# ----------------------------------------------------------------------------

COCOA = "#5A3E2B"
CREAM = "#FFF6E6"
CREAM_BORDER = "#E8C9A0"
LIGHT = "#FFFDF8"
INK = "#3A2A24"  # darkest ink used for pupils; never pure black
PINK_NOSE = "#FF8FA8"
LAWN_A, LAWN_B = "#9BD67A", "#7CC35E"
PATH = "#F3D9A4"
POND, POND_HI = "#6EC6E6", "#A9E4F5"
WOOD = "#C98A55"
FLOWER_PINK, FLOWER_YELLOW, FLOWER_LILAC = "#FF9EB5", "#FFD166", "#B8A4FF"
GOLD, GOLD_RIM = "#FFC94A", "#E09A1E"
GEM, GEM_FACET = "#8E7BFF", "#C9BEFF"
GREEN = "#5CC46A"
LOCKED = "#BDB6AE"
OUTLINE_W = 2.5


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    """Blend colour a towards b by fraction t."""
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def lighten(c, t):
    return mix(c, LIGHT, t)


def darken(c, t):
    return mix(c, "#2A1A12", t)


def outline_of(c):
    """Warm outline one shade darker than its fill."""
    return mix(c, "#4A2E1E", 0.42)


# ----------------------------------------------------------------------------
# SVG building
# ----------------------------------------------------------------------------


def n(x):
    s = "%.1f" % x
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = n(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(kw))


def group(items, **kw):
    a = attrs(kw)
    return "<g%s>%s</g>" % ((" " + a) if a else "", "".join(items))


def P(d, fill="none", stroke=None, sw=None, **kw):
    return el("path", d=d, fill=fill, stroke=stroke,
              stroke_width=sw, **kw)


def E(cx, cy, rx, ry, fill, stroke=None, sw=None, **kw):
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry),
              fill=fill, stroke=stroke, stroke_width=sw, **kw)


def C(cx, cy, r, fill, stroke=None, sw=None, **kw):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill,
              stroke=stroke, stroke_width=sw, **kw)


def R(x, y, w, h, fill, rx=0, stroke=None, sw=None, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
              rx=float(rx) if rx else None, fill=fill, stroke=stroke,
              stroke_width=sw, **kw)


def line(x1, y1, x2, y2, stroke, sw, **kw):
    return el("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2),
              stroke=stroke, stroke_width=sw, stroke_linecap="round", **kw)


def pts(points):
    return " ".join("%s %s" % (n(x), n(y)) for x, y in points)


def poly(points, fill, stroke=None, sw=None, **kw):
    return el("polygon", points=pts(points), fill=fill, stroke=stroke,
              stroke_width=sw, stroke_linejoin="round" if stroke else None, **kw)


class Doc:
    """One SVG file: a viewBox, gradient definitions and shapes."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.items = []
        self._ids = 0

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.items.append(it)
        return self

    def _id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            out.append(el("stop", offset=float(off), stop_color=col,
                          stop_opacity=float(op) if op is not None else None))
        return "".join(out)

    @staticmethod
    def _unit(user):
        # The rasteriser reads bounding-box gradient coordinates only as percentages.
        if user:
            return lambda v: n(v)
        return lambda v: n(v * 100) + "%"

    def lin(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, user=False):
        gid = self._id("l")
        u = self._unit(user)
        a = attrs(dict(id=gid, x1=u(x1), y1=u(y1), x2=u(x2), y2=u(y2),
                       gradientUnits="userSpaceOnUse" if user else None))
        self.defs.append("<linearGradient %s>%s</linearGradient>" % (a, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        u = self._unit(user)
        a = attrs(dict(id=gid, cx=u(cx), cy=u(cy), r=u(r),
                       fx=u(fx) if fx is not None else None,
                       fy=u(fy) if fy is not None else None,
                       gradientUnits="userSpaceOnUse" if user else None))
        self.defs.append("<radialGradient %s>%s</radialGradient>" % (a, self._stops(stops)))
        return "url(#%s)" % gid

    def svg(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
                'viewBox="0 0 %s %s">' % (n(self.w), n(self.h), n(self.w), n(self.h)))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        body = "".join(self.items) if self.items else "<g/>"
        return head + defs + body + "</svg>\n"


def soft_glow(doc, cx, cy, rx, ry, col, alpha=0.6):
    """A soft blob fading to transparent (stands in for blur)."""
    g = doc.rad([(0, col, alpha), (0.6, col, alpha * 0.45), (1, col, 0)])
    return E(cx, cy, rx, ry, g)


def star_path(cx, cy, r_out, r_in, points=5, rot=-90.0):
    p = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in p) + "Z"


def sparkle_path(cx, cy, r, waist=0.22):
    """Four-pointed twinkle made of curved spikes."""
    w = r * waist
    return ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %sZ" % (
        n(cx), n(cy - r), n(cx + w), n(cy - w), n(cx + r), n(cy),
        n(cx + w), n(cy + w), n(cx), n(cy + r),
        n(cx - w), n(cy + w), n(cx - r), n(cy),
        n(cx - w), n(cy - w), n(cx), n(cy - r)))


# ----------------------------------------------------------------------------
# Bezier helpers
# ----------------------------------------------------------------------------


def bez(p, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = p
    u = 1 - t
    return (u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
            u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3)


def bez_d(p, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = p
    u = 1 - t
    return (3 * u * u * (x1 - x0) + 6 * u * t * (x2 - x1) + 3 * t * t * (x3 - x2),
            3 * u * u * (y1 - y0) + 6 * u * t * (y2 - y1) + 3 * t * t * (y3 - y2))


def bez_split(p, t0, t1):
    """Control points of the part of cubic p between t0 and t1."""

    def split(p, t):
        (a, b, c, d) = p
        lerp = lambda u, v: (u[0] + (v[0] - u[0]) * t, u[1] + (v[1] - u[1]) * t)
        ab, bc, cd = lerp(a, b), lerp(b, c), lerp(c, d)
        abc, bcd = lerp(ab, bc), lerp(bc, cd)
        m = lerp(abc, bcd)
        return (a, ab, abc, m), (m, bcd, cd, d)

    _, right = split(p, t0)
    if t1 >= 1:
        return right
    left, _ = split(right, (t1 - t0) / (1 - t0))
    return left


def cubic_d(p, move=True):
    s = "M%s %s " % (n(p[0][0]), n(p[0][1])) if move else ""
    return s + "C%s %s %s %s %s %s" % (n(p[1][0]), n(p[1][1]), n(p[2][0]), n(p[2][1]),
                                      n(p[3][0]), n(p[3][1]))


# ----------------------------------------------------------------------------
# Cats: one body plan, 30 looks
# ----------------------------------------------------------------------------
# Every part of a cat shares the viewBox 0 0 256 256; drawn at the same place
# they stack into the whole cat. Back to front: accessory_back, tail, body,
# (rod), head, eyes_closed (only while blinking), accessory_front.

CAT_VB = 256
HX, HY, HRX, HRY = 128.0, 128.0, 58.0, 50.0  # head ellipse
EYE_L, EYE_R = (106.0, 130.0), (150.0, 130.0)
EYE_RX, EYE_RY = 11.0, 14.0
NOSE = (128.0, 148.0)
BODY_R1 = ((128, 164), (156, 164), (172, 188), (176, 212))
BODY_R2 = ((176, 212), (180, 238), (164, 246), (128, 246))
TAIL = ((166, 234), (216, 244), (234, 198), (210, 158))
TAIL_W = 17.0
PAWS = ((110.0, 241.0), (146.0, 241.0))
ROD_GRIP = (110.0, 236.0)

PIVOTS = {
    "accessory_back": (128, 196),
    "tail": TAIL[0],
    "body": (128, 246),
    "head": (128, 172),
    "eyes_closed": (128, 172),
    "accessory_front": (128, 172),
    "rod": ROD_GRIP,
}
DRAW_ORDER = ["accessory_back", "tail", "body", "rod", "head", "eyes_closed",
              "accessory_front"]

EYE_BLUE, EYE_GREEN, EYE_AMBER = "#6DB7EE", "#8CCB5E", "#F0B93A"
EYE_VIOLET, EYE_TEAL, EYE_GOLD = "#A98BF0", "#4CC4B4", "#FFD35A"

# level: (name, fur, pattern colour, eye colour, finish)
# finish: soft (plain fur), metal, gem, opal, galaxy; tuxedo/calico/siamese
# are coats with their own markings.
CATS = {
    1: ("cream", "#F7E4C6", "#E9C99C", EYE_BLUE, "soft"),
    2: ("ginger", "#F5A65B", "#E0863C", EYE_GREEN, "soft"),
    3: ("grey", "#B7BCCB", "#9198AB", EYE_AMBER, "soft"),
    4: ("tuxedo", "#5D5666", "#FFF4E6", EYE_GREEN, "tuxedo"),
    5: ("calico", "#FFF1DF", "#F29B4C", EYE_AMBER, "calico"),
    6: ("siamese", "#F6E6CF", "#7A5646", EYE_BLUE, "siamese"),
    7: ("mint", "#A6E3C5", "#5FBE94", EYE_VIOLET, "soft"),
    8: ("lilac", "#C9B6F2", "#9A82DC", EYE_AMBER, "soft"),
    9: ("sky", "#A6D3F6", "#6FA7E2", EYE_GREEN, "soft"),
    10: ("rose", "#F7B0C5", "#E3829F", EYE_TEAL, "soft"),
    11: ("lemon", "#F6DE7C", "#E0B044", EYE_BLUE, "soft"),
    12: ("peach", "#FFC29C", "#EE946A", EYE_GREEN, "soft"),
    13: ("periwinkle", "#A9B3F3", "#7A8AE2", EYE_AMBER, "soft"),
    14: ("aqua", "#86D9D2", "#45B2A9", EYE_VIOLET, "soft"),
    15: ("bubblegum", "#F6A6D6", "#E076BA", EYE_TEAL, "soft"),
    16: ("coral", "#FF9E84", "#FFF0DC", EYE_GREEN, "soft"),
    17: ("lime", "#C8E58A", "#86BF4E", EYE_VIOLET, "soft"),
    18: ("plum", "#B58BCB", "#F2DAF6", EYE_AMBER, "soft"),
    19: ("lagoon", "#6DC7E6", "#FFF0D4", EYE_AMBER, "soft"),
    20: ("candy", "#F8C2E4", "#9FD2F6", EYE_VIOLET, "soft"),
    21: ("pearl", "#EEE7F1", "#B6A3DA", EYE_TEAL, "pearl"),
    22: ("gold", "#F2C14E", "#B9781C", EYE_GREEN, "metal"),
    23: ("silver", "#C8CDD8", "#7D8598", EYE_BLUE, "metal"),
    24: ("copper", "#DA8A5C", "#8E4A2B", EYE_GREEN, "metal"),
    25: ("ruby", "#E4506F", "#8E1F3C", EYE_GOLD, "gem"),
    26: ("sapphire", "#4F7EE2", "#BFD4FF", EYE_GOLD, "gem"),
    27: ("emerald", "#3FBF83", "#C6F5DD", EYE_GOLD, "gem"),
    28: ("amethyst", "#9D6BE0", "#E6D5FF", EYE_GOLD, "gem"),
    29: ("opal", "#F2D8F0", LIGHT, EYE_TEAL, "opal"),
    30: ("galaxy", "#4A3F96", "#FFF3C4", EYE_GOLD, "galaxy"),
}

PATTERNS = ["plain", "stripes", "spots", "patches", "mask", "sparkles"]


def pattern_of(level):
    return PATTERNS[(level - 1) // 5]


def mirror_x(d_points):
    return [(CAT_VB - x, y) for x, y in d_points]


def head_hw(y):
    t = (y - HY) / HRY
    return HRX * math.sqrt(max(0.0, 1 - t * t))


def body_hw(y):
    best = 0.0
    for seg in (BODY_R1, BODY_R2):
        for i in range(41):
            x, yy = bez(seg, i / 40)
            if abs(yy - y) < 2.5:
                best = max(best, x - 128)
    return best


def body_d():
    m1 = [(CAT_VB - x, y) for x, y in reversed(BODY_R2)]
    m2 = [(CAT_VB - x, y) for x, y in reversed(BODY_R1)]
    return (cubic_d(BODY_R1) + " " + cubic_d(BODY_R2, False) + " " +
            cubic_d(m1, False) + " " + cubic_d(m2, False) + "Z")


EAR_L = "M78 112 C70 86 70 62 80 48 C94 52 108 64 118 82Z"
EAR_L_IN = "M85 100 C81 84 81 70 86 60 C95 64 103 71 109 80Z"


def mirror_path(d):
    """Mirror an absolute path made of M/C/L/Q/Z commands around x = 128."""
    out = []
    toks = re.findall(r"[MCLQZ]|-?\d+\.?\d*", d)
    xnext = True
    for t in toks:
        if t in "MCLQZ":
            out.append(t)
            xnext = True
            continue
        v = float(t)
        if xnext:
            v = CAT_VB - v
        out.append(n(v))
        xnext = not xnext
    s = ""
    for t in out:
        if t in "MCLQZ":
            s += t
        else:
            s += ("" if s[-1] in "MCLQZ" else " ") + t
    return s


class CatLook:
    """Colours and fills of one cat level, shared by all of its parts."""

    def __init__(self, level):
        self.level = level
        name, fur, pat, eye, finish = CATS[level]
        self.name, self.fur, self.pat, self.eye, self.finish = name, fur, pat, eye, finish
        self.pattern = pattern_of(level)
        self.line = outline_of(fur) if finish != "galaxy" else "#2E2566"
        if finish == "tuxedo":
            self.line = "#3C3542"
        self.belly = mix(fur, CREAM, 0.55)
        if finish in ("tuxedo",):
            self.belly = pat
        if finish == "galaxy":
            self.belly = "#6A5CC0"
        if finish == "opal":
            self.belly = "#FFF3FA"
        self.inner_ear = mix(PINK_NOSE, fur, 0.35) if finish != "galaxy" else "#B48CF0"
        if finish == "siamese":
            self.inner_ear = "#C79A86"
        self.tail_col = fur
        self.tail_tip = None
        if finish == "tuxedo":
            self.tail_tip = pat
        if finish == "siamese":
            self.tail_col = pat
        if self.pattern == "mask" or finish == "calico":
            self.tail_tip = pat if finish != "calico" else "#6E5C5A"
        if self.pattern == "patches":
            self.tail_tip = pat

    def fill(self, doc, part):
        """Fur fill for the head or body, in user space so parts match."""
        f = self.fur
        cx, cy, r = (108, 106, 84) if part == "head" else (110, 190, 84)
        if self.finish == "metal":
            y0, y1 = (70, 180) if part == "head" else (160, 250)
            return doc.lin([(0, lighten(f, 0.6)), (0.35, f), (0.55, darken(f, 0.12)),
                            (0.75, lighten(f, 0.25)), (1, darken(f, 0.18))],
                           x1=80, y1=y0, x2=176, y2=y1, user=True)
        if self.finish == "gem":
            return doc.rad([(0, lighten(f, 0.7)), (0.22, lighten(f, 0.3)), (0.6, f),
                            (1, darken(f, 0.3))], cx=cx, cy=cy, r=r, user=True)
        if self.finish == "opal":
            y0, y1 = (74, 180) if part == "head" else (160, 248)
            return doc.lin([(0, "#FFE0F0"), (0.35, "#DCE6FF"), (0.65, "#D8F7EA"),
                            (1, "#F3D8FF")], x1=70, y1=y0, x2=186, y2=y1, user=True)
        if self.finish == "galaxy":
            return doc.rad([(0, "#8E6FE0"), (0.45, "#5A48B0"), (1, "#362C7A")],
                           cx=cx + 20, cy=cy + 6, r=r, user=True)
        return doc.rad([(0, lighten(f, 0.38)), (0.55, f), (1, darken(f, 0.08))],
                       cx=cx, cy=cy, r=r, user=True)

    def eye_skin(self):
        """Colour of the fur around the eyes (for the blink lids)."""
        if self.pattern == "mask":
            return self.pat
        return None


def cat_outline(look):
    return dict(stroke=look.line, sw=OUTLINE_W, stroke_linejoin="round")


# --- patterns -----------------------------------------------------------------


def head_pattern(doc, look):
    p, c, items = look.pattern, look.pat, []
    if p == "stripes":
        for x, y0, y1 in ((114, 86, 100), (128, 82, 98), (142, 86, 100)):
            items.append(line(x, y0, x + (128 - x) * 0.1, y1, c, 5.5))
        for y in (138, 150):
            hw = head_hw(y)
            for s in (-1, 1):
                x0 = HX + s * (hw - 3)
                items.append(line(x0, y, x0 - s * 14, y + 2, c, 5))
    elif p == "spots":
        for x, y, r in ((94, 100, 6.5), (160, 98, 5.5), (172, 116, 4), (84, 148, 4.5),
                        (128, 90, 4)):
            items.append(C(x, y, r, c))
    elif p == "patches":
        a0, a1 = math.radians(178), math.radians(262)
        sx, sy = HX + HRX * math.cos(a0), HY + HRY * math.sin(a0)
        ex, ey = HX + HRX * math.cos(a1), HY + HRY * math.sin(a1)
        items.append(P("M%s %s A%s %s 0 0 1 %s %s Q%s %s %s %sZ" % (
            n(sx), n(sy), n(HRX), n(HRY), n(ex), n(ey), 96, 112, n(sx), n(sy)), c))
        items.append(E(164, 152, 9, 6, c))
    elif p == "mask":
        y0, y1 = 110.0, 146.0
        l0, l1, r0, r1 = HX - head_hw(y0), HX - head_hw(y1), HX + head_hw(y0), HX + head_hw(y1)
        d = ("M%s %s Q106 98 128 112 Q150 98 %s %s A%s %s 0 0 1 %s %s "
             "Q152 156 128 140 Q104 156 %s %s A%s %s 0 0 1 %s %sZ" % (
                 n(l0), n(y0), n(r0), n(y0), n(HRX), n(HRY), n(r1), n(y1),
                 n(l1), n(y1), n(HRX), n(HRY), n(l0), n(y0)))
        items.append(P(d, c))
        items.append(P("M112 80 Q128 70 144 80 Q136 92 128 100 Q120 92 112 80Z",
                       c, opacity=0.9))
    elif p == "sparkles":
        hi = LIGHT if look.finish != "galaxy" else "#FFF3C4"
        for x, y, r in ((92, 102, 7), (166, 104, 6), (128, 88, 5), (80, 142, 4),
                        (176, 140, 4.5)):
            items.append(P(sparkle_path(x, y, r), hi, opacity=0.9))
        if look.finish == "galaxy":
            for x, y in ((110, 96), (148, 92), (96, 120), (160, 120), (140, 104)):
                items.append(C(x, y, 1.4, "#FFF3C4", opacity=0.9))
    # coat markings
    if look.finish == "calico":
        a0, a1 = math.radians(280), math.radians(352)
        sx, sy = HX + HRX * math.cos(a0), HY + HRY * math.sin(a0)
        ex, ey = HX + HRX * math.cos(a1), HY + HRY * math.sin(a1)
        items.append(P("M%s %s A%s %s 0 0 1 %s %s Q160 110 %s %sZ" % (
            n(sx), n(sy), n(HRX), n(HRY), n(ex), n(ey), n(sx), n(sy)), "#6E5C5A"))
        a0, a1 = math.radians(190), math.radians(250)
        sx, sy = HX + HRX * math.cos(a0), HY + HRY * math.sin(a0)
        ex, ey = HX + HRX * math.cos(a1), HY + HRY * math.sin(a1)
        items.append(P("M%s %s A%s %s 0 0 1 %s %s Q98 112 %s %sZ" % (
            n(sx), n(sy), n(HRX), n(HRY), n(ex), n(ey), n(sx), n(sy)), look.pat))
    if look.finish == "tuxedo":
        items.append(P("M128 118 Q116 132 100 150 Q98 170 128 178 Q158 170 156 150 "
                       "Q140 132 128 118Z", look.pat))
    if look.finish == "siamese":
        g = doc.rad([(0, look.pat, 0.95), (0.55, look.pat, 0.7), (1, look.pat, 0)])
        items.append(E(128, 152, 26, 22, g))
    return items


def body_pattern(doc, look):
    p, c, items = look.pattern, look.pat, []
    if p == "stripes":
        for y in (184, 202, 220):
            hw = body_hw(y)
            for s in (-1, 1):
                x0 = 128 + s * (hw - 3)
                items.append(P("M%s %s Q%s %s %s %s" % (n(x0), n(y), n(x0 - s * 10), n(y + 1),
                                                       n(x0 - s * 16), n(y + 6)),
                               stroke=c, sw=5.5, stroke_linecap="round"))
    elif p == "spots":
        for x, y, r in ((96, 196, 6.5), (160, 190, 6), (92, 222, 4.5), (162, 220, 5.5),
                        (150, 176, 3.5)):
            items.append(C(x, y, r, c))
    elif p == "patches":
        seg = bez_split(BODY_R1, 0.35, 1.0)
        seg2 = bez_split(BODY_R2, 0.0, 0.55)
        d = cubic_d(seg) + " " + cubic_d(seg2, False) + " Q146 214 %s %sZ" % (
            n(seg[0][0]), n(seg[0][1]))
        items.append(P(d, c))
    elif p == "mask":
        pass
    elif p == "sparkles":
        hi = LIGHT if look.finish != "galaxy" else "#FFF3C4"
        for x, y, r in ((98, 194, 6), (160, 200, 7), (104, 226, 4), (152, 228, 4.5)):
            items.append(P(sparkle_path(x, y, r), hi, opacity=0.9))
        if look.finish == "galaxy":
            for x, y in ((92, 210), (166, 186), (140, 226), (114, 184), (170, 222)):
                items.append(C(x, y, 1.5, "#FFF3C4", opacity=0.9))
    if look.finish == "calico":
        seg = bez_split(BODY_R1, 0.3, 1.0)
        m = [(CAT_VB - x, y) for x, y in seg]
        items.append(P(cubic_d(m) + " Q104 200 %s %sZ" % (n(m[0][0]), n(m[0][1])),
                       "#6E5C5A"))
        seg2 = bez_split(BODY_R2, 0.1, 0.6)
        items.append(P(cubic_d(seg2) + " Q150 222 %s %sZ" % (n(seg2[0][0]), n(seg2[0][1])),
                       look.pat))
    return items


def tail_part(doc, look):
    d = cubic_d(TAIL)
    items = [P(d, stroke=look.line, sw=TAIL_W + 2 * OUTLINE_W, stroke_linecap="round"),
             P(d, stroke=look.tail_col, sw=TAIL_W, stroke_linecap="round")]
    if look.tail_tip:
        tip = bez_split(TAIL, 0.78, 1.0)
        items.append(P(cubic_d(tip), stroke=look.tail_tip, sw=TAIL_W, stroke_linecap="round"))
    p = look.pattern
    if p == "stripes" or look.finish == "siamese":
        col = look.pat if look.finish != "siamese" else darken(look.pat, 0.25)
        for t in (0.42, 0.58, 0.74, 0.88):
            x, y = bez(TAIL, t)
            dx, dy = bez_d(TAIL, t)
            L = math.hypot(dx, dy)
            nx, ny = -dy / L * 6.5, dx / L * 6.5
            items.append(line(x - nx, y - ny, x + nx, y + ny, col, 5))
    elif p == "spots":
        for t in (0.45, 0.7):
            x, y = bez(TAIL, t)
            items.append(C(x, y, 4, look.pat))
    elif p == "sparkles":
        x, y = bez(TAIL, 0.62)
        items.append(P(sparkle_path(x, y, 6), LIGHT if look.finish != "galaxy" else "#FFF3C4",
                       opacity=0.9))
    return items


def body_part(doc, look):
    items = [P(body_d(), look.fill(doc, "body"), **cat_outline(look))]
    items.append(E(128, 212, 27, 28, look.belly, opacity=0.9))
    items += body_pattern(doc, look)
    paw = look.fur
    if look.finish == "tuxedo":
        paw = look.pat
    if look.finish == "siamese" or look.pattern == "mask":
        paw = look.pat
    if look.finish in ("metal", "gem", "opal", "galaxy"):
        paw = look.fill(doc, "body")
    for x, y in PAWS:
        items.append(E(x, y, 14, 8.5, paw, **cat_outline(look)))
        for dx in (-4, 4):
            items.append(line(x + dx, y + 3, x + dx, y + 7, look.line, 1.8))
    return items


def eye(x, y, col, ink=INK):
    return [E(x, y, EYE_RX, EYE_RY, col, stroke=ink, sw=2),
            E(x, y + 1, 7.5, 11, ink),
            C(x + 3.5, y - 5, 4, LIGHT),
            C(x - 3.5, y + 5.5, 1.8, LIGHT, opacity=0.85)]


def head_part(doc, look):
    ol = cat_outline(look)
    ear_fill = look.fur
    if look.finish in ("metal", "gem", "opal", "galaxy"):
        ear_fill = look.fill(doc, "head")
    if look.finish == "siamese" or look.pattern == "mask":
        ear_fill = look.pat
    ear_r = ear_fill
    ear_l = ear_fill
    if look.pattern == "patches":
        ear_l = look.pat
    if look.finish == "calico":
        ear_l, ear_r = look.pat, "#6E5C5A"
    if look.finish == "tuxedo":
        ear_l = ear_r = look.fur
    items = [P(EAR_L, ear_l, **ol), P(mirror_path(EAR_L), ear_r, **ol),
             P(EAR_L_IN, look.inner_ear), P(mirror_path(EAR_L_IN), look.inner_ear)]
    items.append(E(HX, HY, HRX, HRY, look.fill(doc, "head"), **ol))
    items += head_pattern(doc, look)
    muzzle = mix(look.belly, LIGHT, 0.25)
    if look.finish == "siamese":
        muzzle = None
    if look.finish == "galaxy":
        muzzle = "#7A6AD0"
    if muzzle:
        items += [E(120, 154, 11, 8.5, muzzle, opacity=0.9), E(136, 154, 11, 8.5, muzzle, opacity=0.9)]
    blush = PINK_NOSE if look.finish != "galaxy" else "#E08AE8"
    items += [E(86, 150, 9, 5.5, blush, opacity=0.4), E(170, 150, 9, 5.5, blush, opacity=0.4)]
    items += eye(*EYE_L, look.eye) + eye(*EYE_R, look.eye)
    nx, ny = NOSE
    items.append(P("M%s %s L%s %s L%s %sZ" % (n(nx - 6), n(ny - 3), n(nx + 6), n(ny - 3),
                                             n(nx), n(ny + 4)),
                   PINK_NOSE, stroke=mix(PINK_NOSE, COCOA, 0.35), sw=1.5, stroke_linejoin="round"))
    mouth = look.line if look.finish not in ("tuxedo", "galaxy") else mix(look.line, COCOA, 0.3)
    items.append(P("M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % (
        n(nx), n(ny + 4), n(nx), n(ny + 10), n(nx - 7), n(ny + 10),
        n(nx), n(ny + 4), n(nx), n(ny + 10), n(nx + 7), n(ny + 10)),
        stroke=mouth, sw=2, stroke_linecap="round"))
    wh = look.line
    for s in (-1, 1):
        for dy, ang in ((-2, -6), (4, 4)):
            x0 = HX + s * 34
            items.append(P("M%s %s Q%s %s %s %s" % (
                n(x0), n(ny + dy), n(x0 + s * 14), n(ny + dy + ang * 0.3 - 1),
                n(x0 + s * 28), n(ny + dy + ang)),
                stroke=wh, sw=1.6, stroke_linecap="round", opacity=0.55))
    return items


def eyes_closed_part(doc, look):
    skin = look.eye_skin() or look.fill(doc, "head")
    base = look.eye_skin() or look.fur
    r, g, b = rgb(base)
    lid = INK if 0.3 * r + 0.59 * g + 0.11 * b > 110 else "#F3E6FF"
    items = []
    for x, y in (EYE_L, EYE_R):
        items.append(E(x, y, EYE_RX + 2.2, EYE_RY + 2.2, skin))
        items.append(P("M%s %s Q%s %s %s %s" % (n(x - 10), n(y + 1), n(x), n(y + 9),
                                               n(x + 10), n(y + 1)),
                       stroke=lid, sw=3, stroke_linecap="round"))
        s = -1 if x < HX else 1
        items.append(line(x + s * 10, y + 1, x + s * 14, y - 2, lid, 2.2))
    return items


# --- accessories --------------------------------------------------------------


def ol_of(c):
    return dict(stroke=outline_of(c), sw=OUTLINE_W, stroke_linejoin="round")


def flower(cx, cy, r, petal, centre=FLOWER_YELLOW, petals=5, rot=0.0):
    items = []
    for i in range(petals):
        a = math.radians(rot + i * 360.0 / petals)
        items.append(C(cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62, r * 0.5,
                       petal, stroke=outline_of(petal), sw=1.5))
    items.append(C(cx, cy, r * 0.36, centre if centre != petal else LIGHT,
                   stroke=outline_of(centre), sw=1.2))
    return items


def leaf(cx, cy, length, angle, col="#7CC35E"):
    a = math.radians(angle)
    dx, dy = math.cos(a) * length, math.sin(a) * length
    px, py = -dy * 0.35, dx * 0.35
    x1, y1 = cx + dx, cy + dy
    return P("M%s %s Q%s %s %s %s Q%s %s %s %sZ" % (
        n(cx), n(cy), n(cx + dx / 2 + px), n(cy + dy / 2 + py), n(x1), n(y1),
        n(cx + dx / 2 - px), n(cy + dy / 2 - py), n(cx), n(cy)),
        col, stroke=outline_of(col), sw=1.5, stroke_linejoin="round")


def bell(cx, cy, r):
    return [C(cx, cy, r, "url(#bell)", stroke=GOLD_RIM, sw=2),
            line(cx - r * 0.55, cy + r * 0.2, cx + r * 0.55, cy + r * 0.2, "#B9781C", 1.8),
            C(cx, cy + r * 0.5, r * 0.18, "#B9781C"),
            C(cx - r * 0.35, cy - r * 0.4, r * 0.22, LIGHT, opacity=0.8)]


COLLAR = "M100 172 Q128 192 156 172"


def collar(doc, col, bell_r, studs=False):
    doc.defs.append('<radialGradient id="bell" cx="35%%" cy="30%%" r="70%%">'
                    '<stop offset="0" stop-color="#FFF1B8"/><stop offset="0.5" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></radialGradient>' % (GOLD, GOLD_RIM))
    items = [P(COLLAR, stroke=outline_of(col), sw=12, stroke_linecap="round"),
             P(COLLAR, stroke=col, sw=7.5, stroke_linecap="round")]
    if studs:
        for t in (0.2, 0.38, 0.62, 0.8):
            x = 100 + 56 * t
            y = (1 - t) ** 2 * 172 + 2 * (1 - t) * t * 192 + t * t * 172
            items.append(C(x, y, 2, GOLD, stroke=GOLD_RIM, sw=0.8))
    items += bell(128, 183 + bell_r * 0.7, bell_r)
    return items


def bow(cx, cy, s, col, tails=False):
    o = outline_of(col)
    items = []
    if tails:
        items += [P("M%s %s L%s %s L%s %s L%s %sZ" % (
            n(cx - 2 * s), n(cy + 2 * s), n(cx - 9 * s), n(cy + 16 * s), n(cx - 5 * s),
            n(cy + 15 * s), n(cx - 3 * s), n(cy + 19 * s)), col, stroke=o, sw=2,
            stroke_linejoin="round"),
            P("M%s %s L%s %s L%s %s L%s %sZ" % (
                n(cx + 2 * s), n(cy + 2 * s), n(cx + 9 * s), n(cy + 16 * s), n(cx + 5 * s),
                n(cy + 15 * s), n(cx + 3 * s), n(cy + 19 * s)), col, stroke=o, sw=2,
                stroke_linejoin="round")]
    items += [P("M%s %s C%s %s %s %s %s %s Z" % (
        n(cx), n(cy), n(cx - 8 * s), n(cy - 14 * s), n(cx - 18 * s), n(cy - 6 * s),
        n(cx - 16 * s), n(cy + 6 * s)), col, stroke=o, sw=2, stroke_linejoin="round"),
        P("M%s %s C%s %s %s %s %s %s Z" % (
            n(cx), n(cy), n(cx + 8 * s), n(cy - 14 * s), n(cx + 18 * s), n(cy - 6 * s),
            n(cx + 16 * s), n(cy + 6 * s)), col, stroke=o, sw=2, stroke_linejoin="round"),
        P("M%s %s Q%s %s %s %s" % (n(cx - 4 * s), n(cy - 1 * s), n(cx - 10 * s),
                                   n(cy - 4 * s), n(cx - 12 * s), n(cy + 2 * s)),
          stroke=lighten(col, 0.4), sw=1.5 * s, stroke_linecap="round"),
        C(cx, cy, 4.2 * s, lighten(col, 0.15), stroke=o, sw=2)]
    return items


def crown(cx, base, w, h, points, col="#FFCF4A", gems=()):
    o = "#C98317"
    pts_ = [(cx - w / 2, base)]
    for i in range(points):
        x0 = cx - w / 2 + w * i / (points - 1) if points > 1 else cx
        pts_.append((x0, base - h if i % 2 == 0 or points <= 3 else base - h * 0.78))
        if i < points - 1:
            xm = cx - w / 2 + w * (i + 0.5) / (points - 1)
            pts_.append((xm, base - h * 0.42))
    pts_.append((cx + w / 2, base))
    items = [poly(pts_, "url(#gold)", stroke=o, sw=2.2)]
    items.append(R(cx - w / 2 - 2, base - 8, w + 4, 10, "url(#gold)", rx=4, stroke=o, sw=2.2))
    for i in range(points):
        x0 = cx - w / 2 + w * i / (points - 1)
        y0 = base - h if i % 2 == 0 or points <= 3 else base - h * 0.78
        items.append(C(x0, y0 - 2, 3.6, "#FFF1B8", stroke=o, sw=1.5))
    for i, g in enumerate(gems):
        x = cx - w / 2 + w * (i + 0.5) / len(gems)
        items.append(C(x, base - 3, 3.4, g, stroke=outline_of(g), sw=1.2))
    return items


def gold_grad(doc):
    if any('id="gold"' in d for d in doc.defs):
        return
    doc.defs.append('<linearGradient id="gold" x1="0%" y1="0%" x2="0%" y2="100%">'
                    '<stop offset="0" stop-color="#FFF0A8"/><stop offset="0.45" stop-color="#FFCF4A"/>'
                    '<stop offset="1" stop-color="#E69A22"/></linearGradient>')


def halo(doc, col="#FFE27A"):
    return [E(128, 48, 36, 10, stroke="#E0A02A", fill="none", sw=8.5, opacity=0.9),
            E(128, 48, 36, 10, stroke=col, fill="none", sw=5.5),
            P("M100 44 Q114 39 128 38", stroke=LIGHT, sw=2, stroke_linecap="round", opacity=0.8)]


def scatter_stars(items, spots, col, alpha=0.95):
    for x, y, r, kind in spots:
        if kind == "s":
            items.append(P(sparkle_path(x, y, r), col, opacity=alpha))
        elif kind == "5":
            items.append(P(star_path(x, y, r, r * 0.45), col, opacity=alpha))
        else:
            items.append(C(x, y, r, col, opacity=alpha))


def wings(doc, level):
    items = []
    if level == 19:  # fairy wings
        g1 = doc.rad([(0, "#FFFDF8", 0.9), (0.6, "#C9E8FF", 0.85), (1, "#B8A4FF", 0.8)])
        g2 = doc.rad([(0, "#FFFDF8", 0.9), (1, "#FF9EB5", 0.8)])
        for s in (-1, 1):
            cxu = 128 + s * 62
            items.append(E(cxu, 170, 40, 26, g1, stroke="#9B86E0", sw=2.2,
                           transform="rotate(%d %s 170)" % (-s * 28, n(cxu))))
            cxl = 128 + s * 54
            items.append(E(cxl, 206, 24, 16, g2, stroke="#E07A98", sw=2.2,
                           transform="rotate(%d %s 206)" % (s * 22, n(cxl))))
            items.append(C(cxu + s * 8, 164, 5, LIGHT, opacity=0.8))
        return items
    # feathered wings: 20 soft white, 21 large with rainbow tips
    big = level == 21
    span = 1.18 if big else 1.0
    tips = ["#FF9EB5", "#FFB38A", "#FFD166", "#9BD67A", "#6EC6E6", "#B8A4FF"]
    edge = "#C9A070" if big else "#B9A4C8"
    for s in (-1, 1):
        bx, by = 128 + s * 24, 182
        count = 6
        for i in reversed(range(count)):
            t = i / (count - 1)
            a = math.radians(168 + t * 80)
            length = (64 + t * 36) * span
            dx, dy = math.cos(a) * length, math.sin(a) * length
            if s > 0:
                dx = -dx
            mx, my = bx + dx / 2, by + dy / 2
            col = mix("#FFF8F0", tips[i], 0.5) if big else mix("#FFF8F0", "#D8CCF5", 0.35 * (1 - t))
            ang = math.degrees(math.atan2(dy, dx))
            items.append(E(mx, my, length / 2 + 4, 11 if not big else 13, col, stroke=edge, sw=2.2,
                           transform="rotate(%s %s %s)" % (n(ang), n(mx), n(my))))
        cov = doc.rad([(0, LIGHT), (1, "#EDE4F5" if not big else "#FFE7A8")])
        cx = bx + s * 30
        items.append(E(cx, 150, 36, 22, cov, stroke=edge, sw=2.2,
                       transform="rotate(%d %s 150)" % (s * 30, n(cx))))
    return items


def cape(doc, level):
    col = {16: "#D9505E", 17: "#4E70D8", 18: "#8A52C8"}[level]
    g = doc.lin([(0, lighten(col, 0.2)), (1, darken(col, 0.15))])
    o = outline_of(col)
    d = ("M100 166 Q66 196 44 244 Q60 234 78 246 Q96 236 112 247 Q128 238 144 247 "
         "Q160 236 178 246 Q196 234 212 244 Q190 196 156 166Z")
    items = [P(d, g, stroke=o, sw=OUTLINE_W, stroke_linejoin="round")]
    if level >= 17:
        items.append(P("M50 236 Q62 228 78 239 Q96 229 112 240 Q128 231 144 240 Q160 229 178 239 "
                       "Q194 228 206 236", stroke=GOLD, sw=4.5, stroke_linecap="round"))
    if level == 18:
        items.append(P("M100 166 Q66 196 46 240", stroke=CREAM, sw=7, stroke_linecap="round"))
        items.append(P("M156 166 Q190 196 210 240", stroke=CREAM, sw=7, stroke_linecap="round"))
        for x, y in ((70, 205), (58, 222), (186, 205), (198, 222), (84, 186), (172, 186)):
            items.append(C(x, y, 1.8, darken(col, 0.3)))
    return items


def aura(doc, level):
    items = []
    if 25 <= level <= 27:
        col = {25: "#FFE27A", 26: "#FFB3D0", 27: "#A9F0FF"}[level]
        items.append(soft_glow(doc, 128, 150, 122, 112, col, 0.75))
        if level >= 26:
            for i in range(12):
                a = i * 30 + 15
                items.append(P("M128 150 L%s %s L%s %sZ" % (
                    n(128 + 124 * math.cos(math.radians(a - 5))), n(150 + 110 * math.sin(math.radians(a - 5))),
                    n(128 + 124 * math.cos(math.radians(a + 5))), n(150 + 110 * math.sin(math.radians(a + 5)))),
                    col, opacity=0.28))
            items.append(soft_glow(doc, 128, 150, 70, 64, LIGHT, 0.5))
        if level == 27:
            scatter_stars(items, [(30, 60, 9, "s"), (226, 70, 8, "s"), (22, 170, 6, "s"),
                                  (236, 150, 7, "s"), (60, 26, 5, "s"), (200, 22, 6, "s")],
                          LIGHT)
        return items
    # cosmic auras
    inner = {28: "#8E6FE0", 29: "#5FA8E8", 30: "#C06FE0"}[level]
    g = doc.rad([(0, inner, 0.0), (0.35, inner, 0.55), (0.72, "#3D2F8A", 0.75), (1, "#2E2566", 0)])
    items.append(E(128, 146, 126, 120, g))
    if level >= 29:
        items.append(soft_glow(doc, 70, 110, 60, 40, "#FF9EE0", 0.35))
        items.append(soft_glow(doc, 190, 190, 60, 40, "#7CE0E8", 0.35))
    stars = [(26, 90, 7, "s"), (232, 96, 8, "s"), (40, 190, 5, "5"), (222, 200, 6, "5"),
             (70, 30, 5, "s"), (190, 34, 6, "5"), (16, 140, 2, "d"), (240, 146, 2.2, "d"),
             (100, 16, 2, "d"), (156, 12, 2, "d"), (50, 60, 1.8, "d"), (206, 62, 1.8, "d"),
             (30, 232, 2, "d"), (228, 236, 2, "d")]
    scatter_stars(items, stars, "#FFF3C4")
    if level >= 29:
        items.append(P("M222 14 A18 18 0 1 0 242 36 A15 15 0 0 1 222 14Z", "#FFE27A",
                       stroke="#E0A02A", sw=2))
    if level == 30:
        items.append(P("M20 176 A110 26 0 0 1 236 176", stroke="#E0A02A", sw=7,
                       stroke_linecap="round", opacity=0.9,
                       transform="rotate(-8 128 190)"))
        items.append(P("M20 176 A110 26 0 0 1 236 176", stroke="#FFE27A", sw=4,
                       stroke_linecap="round", transform="rotate(-8 128 190)"))
    return items


def accessory_back(doc, level):
    if 16 <= level <= 18:
        return cape(doc, level)
    if 19 <= level <= 21:
        return wings(doc, level)
    if level >= 25:
        return aura(doc, level)
    return []


def hat(doc, level):
    if level == 13:  # beret
        c = "#E2574C"
        return [E(120, 84, 46, 16, c, transform="rotate(-12 120 84)", **ol_of(c)),
                E(112, 78, 22, 6, lighten(c, 0.3), opacity=0.6, transform="rotate(-12 112 78)"),
                line(118, 68, 122, 60, outline_of(c), 4)]
    if level == 14:  # top hat with a flower
        c = "#5E4C72"
        g = doc.lin([(0, lighten(c, 0.25)), (0.5, c), (1, darken(c, 0.2))], x2=1, y2=0)
        return [E(128, 86, 44, 9, c, **ol_of(c)),
                P("M104 84 L106 34 Q128 28 150 34 L152 84 Q128 90 104 84Z", g, **ol_of(c)),
                P("M105 72 Q128 78 151 72 L151.5 62 Q128 68 105.5 62Z", "#FF9EB5"),
                E(128, 34, 22, 5, lighten(c, 0.2), stroke=outline_of(c), sw=2)] + \
            flower(146, 68, 11, FLOWER_YELLOW, "#FF9EB5")
    # wizard hat with stars
    c = "#4D5FC0"
    g = doc.lin([(0, lighten(c, 0.2)), (1, darken(c, 0.15))], x2=1, y2=0)
    items = [P("M84 88 Q100 60 114 30 Q128 6 156 4 Q140 16 142 40 Q150 64 172 88Z", g, **ol_of(c)),
             E(128, 88, 54, 11, c, **ol_of(c)),
             P("M92 80 Q128 90 164 80", stroke=GOLD, sw=5, stroke_linecap="round")]
    scatter_stars(items, [(120, 52, 6, "5"), (140, 34, 4.5, "5"), (110, 72, 3.5, "s"),
                          (148, 62, 4, "s")], "#FFE27A", 1)
    items.append(C(157, 5, 5, "#FFE27A", stroke=GOLD_RIM, sw=1.5))
    return items


def accessory_front(doc, level):
    items = []
    if 4 <= level <= 6:
        col = {4: "#E2574C", 5: "#3FB2C8", 6: "#8E6FE0"}[level]
        items += collar(doc, col, {4: 6.5, 5: 8, 6: 9.5}[level], studs=level == 6)
    elif level == 7:
        items += bow(162, 80, 1.15, "#FF7FA8")
    elif level == 8:  # knitted scarf
        c, c2 = "#E2574C", "#FFF0DC"
        items += [P(COLLAR, stroke=outline_of(c), sw=19, stroke_linecap="round"),
                  P(COLLAR, stroke=c, sw=14, stroke_linecap="round"),
                  P("M104 176 Q128 190 152 176", stroke=c2, sw=3, stroke_dasharray="6 5",
                    stroke_linecap="round"),
                  P("M108 178 L100 222 L118 224 L120 182Z", c, stroke=outline_of(c), sw=2.2,
                    stroke_linejoin="round"),
                  line(104, 198, 118, 200, c2, 3), line(102, 210, 117, 212, c2, 3)]
        for x in (102, 107, 112, 117):
            items.append(line(x, 224, x - 1, 230, outline_of(c), 2.5))
    elif level == 9:
        items += bow(128, 184, 1.25, "#5AA8E8", tails=True)
    elif 10 <= level <= 12:
        count = {10: 3, 11: 5, 12: 7}[level]
        cols = [FLOWER_PINK, FLOWER_YELLOW, FLOWER_LILAC, "#FFB38A"]
        span = {10: 50, 11: 80, 12: 110}[level]
        pos = []
        for i in range(count):
            a = math.radians(270 - span / 2 + span * i / (count - 1))
            pos.append((HX + (HRX - 6) * math.cos(a), HY + 10 + (HRY + 4) * math.sin(a)))
        for i in range(count - 1):
            mx, my = (pos[i][0] + pos[i + 1][0]) / 2, (pos[i][1] + pos[i + 1][1]) / 2
            items.append(leaf(mx, my + 2, 12, -60 if i % 2 else -120))
        for i, (x, y) in enumerate(pos):
            r = 11 if level < 12 else (14 if i == count // 2 else 11)
            c = cols[i % 3] if level < 12 else cols[i % 4]
            items += flower(x, y, r, c, FLOWER_YELLOW if c != FLOWER_YELLOW else "#FFB38A",
                            rot=i * 17)
    elif 13 <= level <= 15:
        items += hat(doc, level)
    elif 16 <= level <= 18:  # cape tie at the neck
        col = {16: "#D9505E", 17: "#4E70D8", 18: "#8A52C8"}[level]
        items += [P("M100 170 Q112 188 128 186 L124 176Z", col, **ol_of(col)),
                  P("M156 170 Q144 188 128 186 L132 176Z", col, **ol_of(col))]
        gold_grad(doc)
        items += [C(128, 184, 7.5 if level < 18 else 9, "url(#gold)", stroke=GOLD_RIM, sw=2)]
        if level >= 17:
            items.append(C(128, 184, 3.5, "#E2574C" if level == 17 else "#6EC6E6"))
    elif level == 21:
        items += [P("M108 176 Q128 190 148 176", stroke="#E0A02A", sw=2.5),
                  P("M128 186 L135 194 L128 204 L121 194Z", "#B8A4FF", stroke="#7E68D0", sw=2,
                    stroke_linejoin="round")]
    elif 22 <= level <= 24:
        gold_grad(doc)
        if level == 22:
            items += crown(128, 88, 50, 30, 3)
        elif level == 23:
            items += crown(128, 88, 58, 34, 5, gems=("#E4506F", "#4F7EE2", "#E4506F"))
        else:
            items += [P("M104 70 Q128 30 152 70Z", "#D9505E", stroke="#A33044", sw=2.2)]
            items += crown(128, 90, 64, 40, 5, gems=("#3FBF83", "#E4506F", "#4F7EE2", "#E4506F",
                                                      "#3FBF83"))
            items += [C(128, 38, 6, "#E4506F", stroke="#A33044", sw=2),
                      C(126, 36, 2, LIGHT, opacity=0.8)]
    elif 25 <= level <= 27:
        items += halo(doc, {25: "#FFE27A", 26: "#FFE9A8", 27: "#FFF3C4"}[level])
    elif level >= 28:
        gold_grad(doc)
        if level == 28:
            for x, y, r in ((100, 84, 7), (128, 74, 10), (156, 84, 7)):
                items.append(P(star_path(x, y, r, r * 0.45), "url(#gold)", stroke=GOLD_RIM, sw=1.8,
                               stroke_linejoin="round"))
        elif level == 29:
            items += [P("M110 86 Q128 52 146 86 Q128 70 110 86Z", "#FFE27A", stroke="#E0A02A",
                        sw=2, stroke_linejoin="round"),
                      P(star_path(128, 58, 9, 4), "url(#gold)", stroke=GOLD_RIM, sw=1.8,
                        stroke_linejoin="round")]
            for x, y in ((98, 86), (158, 86)):
                items.append(P(star_path(x, y, 6, 2.8), "url(#gold)", stroke=GOLD_RIM, sw=1.5,
                               stroke_linejoin="round"))
        else:
            for i in range(5):
                a = math.radians(210 + i * 30)
                x, y = 128 + 52 * math.cos(a), 112 + 52 * math.sin(a)
                r = 11 if i == 2 else 8
                items.append(P(star_path(x, y, r, r * 0.45), "url(#gold)", stroke=GOLD_RIM,
                               sw=1.8, stroke_linejoin="round"))
            for sw_, c in ((7, "#E0A02A"), (4, "#FFE27A")):
                items.append(P("M20 176 A110 26 0 0 0 236 176", stroke=c, sw=sw_,
                               stroke_linecap="round", transform="rotate(-8 128 190)"))
            items.append(C(216, 204, 9, "#6EC6E6", stroke="#3F95B8", sw=2))
            items.append(C(42, 190, 6, "#FF9EB5", stroke="#D96A88", sw=2))
    return items


def rod_part(doc):
    gx, gy = ROD_GRIP
    tip = (22.0, 40.0)
    dx, dy = tip[0] - gx, tip[1] - gy
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    hx, hy = gx + ux * 38, gy + uy * 38
    items = [line(gx, gy, tip[0], tip[1], "#8A5A33", 7),
             line(gx, gy, tip[0], tip[1], WOOD, 4),
             line(gx + ux * 2, gy + uy * 2, hx, hy, "#A86A3E", 11),
             line(gx + ux * 2, gy + uy * 2, hx, hy, "#E9B98A", 7.5)]
    for t in (10, 20, 30):
        items.append(line(gx + ux * t - uy * 4, gy + uy * t + ux * 4, gx + ux * t + uy * 4,
                          gy + uy * t - ux * 4, "#C98A55", 1.6))
    rx, ry = gx + ux * 46 + uy * 9, gy + uy * 46 - ux * 9
    items += [C(rx, ry, 8, "#9AA3B8", stroke="#5F6679", sw=2), C(rx, ry, 2.5, "#5F6679")]
    items += [P("M%s %s Q%s %s %s %s" % (n(tip[0]), n(tip[1]), n(tip[0] - 8), n(tip[1] + 60),
                                         n(tip[0] - 6), n(tip[1] + 128)),
                stroke="#EFE3CF", sw=1.6, opacity=0.9),
              C(tip[0] - 6, tip[1] + 136, 8, CREAM, stroke="#B7452E", sw=2),
              P("M%s %s A8 8 0 0 1 %s %sZ" % (n(tip[0] - 14), n(tip[1] + 136), n(tip[0] + 2),
                                              n(tip[1] + 136)), "#E2574C"),
              line(tip[0] - 6, tip[1] + 128, tip[0] - 6, tip[1] + 122, "#B7452E", 2)]
    return items


def cat_parts(level):
    """Returns {part name: Doc} for one cat level."""
    look = CatLook(level)
    parts = {}
    for name, fn in (("accessory_back", lambda d: accessory_back(d, level)),
                     ("tail", lambda d: tail_part(d, look)),
                     ("body", lambda d: body_part(d, look)),
                     ("head", lambda d: head_part(d, look)),
                     ("eyes_closed", lambda d: eyes_closed_part(d, look)),
                     ("accessory_front", lambda d: accessory_front(d, level))):
        doc = Doc(CAT_VB, CAT_VB)
        doc.add(fn(doc))
        parts[name] = doc
    return parts


def merge_docs(docs):
    """Stack several docs of the same viewBox into one, renaming gradient ids."""
    out = Doc(docs[0].w, docs[0].h)
    for i, d in enumerate(docs):
        defs = "".join(d.defs)
        body = "".join(d.items)
        ids = re.findall(r'id="([^"]+)"', defs)
        for gid in ids:
            new = "p%d%s" % (i, gid)
            defs = defs.replace('id="%s"' % gid, 'id="%s"' % new)
            body = body.replace("url(#%s)" % gid, "url(#%s)" % new)
        if defs:
            out.defs.append(defs)
        if body:
            out.items.append(body)
    return out


def write_cats(out):
    cdir = os.path.join(out, "cats")
    for level in range(1, 31):
        parts = cat_parts(level)
        pdir = os.path.join(cdir, str(level))
        for name, doc in parts.items():
            write(os.path.join(pdir, name + ".svg"), doc)
        whole = merge_docs([parts[k] for k in ("accessory_back", "tail", "body", "head",
                                               "accessory_front")])
        write(os.path.join(cdir, "cat_%d.svg" % level), whole)
    rod = Doc(CAT_VB, CAT_VB)
    rod.add(rod_part(rod))
    write(os.path.join(cdir, "rod.svg"), rod)
    # Pivots are in viewBox units of the shared 256 x 256 box. Parts listed in
    # followsHead take the head's transform (they sit on or under the head).
    lines = ['{', '  "viewBox": [0, 0, %d, %d],' % (CAT_VB, CAT_VB),
             '  "drawOrder": %s,' % json.dumps(DRAW_ORDER),
             '  "sharedParts": {"rod": "rod.svg"},',
             '  "followsHead": ["eyes_closed", "accessory_front"],',
             '  "pivots": {']
    names = list(PIVOTS)
    for i, k in enumerate(names):
        v = PIVOTS[k]
        lines.append('    "%s": [%s, %s]%s' % (k, n(v[0]), n(v[1]), "," if i < len(names) - 1 else ""))
    lines.append('  },')
    lines.append('  "levels": {')
    for level in range(1, 31):
        lines.append('    "%d": {"fur": "%s", "pattern": "%s"}%s' % (
            level, CATS[level][0], pattern_of(level), "," if level < 30 else ""))
    lines += ['  }', '}', '']
    os.makedirs(cdir, exist_ok=True)
    with open(os.path.join(cdir, "parts.json"), "w") as f:
        f.write("\n".join(lines))


# ----------------------------------------------------------------------------
# Eggs: shell colour and speckles hint at the cat inside
# ----------------------------------------------------------------------------

EGG_W, EGG_H = 160, 200
EGG_D = "M80 14 C118 14 146 76 146 124 C146 166 116 192 80 192 C44 192 14 166 14 124 C14 76 42 14 80 14Z"


def egg_hw(y):
    """Half width of the egg shell at height y (sampled from its outline)."""
    seg1 = ((80, 14), (118, 14), (146, 76), (146, 124))
    seg2 = ((146, 124), (146, 166), (116, 192), (80, 192))
    best = 0.0
    for seg in (seg1, seg2):
        for i in range(61):
            x, yy = bez(seg, i / 60)
            if abs(yy - y) < 2:
                best = max(best, x - 80)
    return best


def egg_doc(level):
    look = CatLook(level)
    doc = Doc(EGG_W, EGG_H)
    f, c = look.fur, look.pat
    if look.finish == "metal":
        shell = doc.lin([(0, lighten(f, 0.6)), (0.4, f), (0.6, darken(f, 0.12)), (0.8, lighten(f, 0.3)),
                         (1, darken(f, 0.15))], 0, 0, 1, 1)
    elif look.finish == "opal":
        shell = doc.lin([(0, "#FFE0F0"), (0.35, "#DCE6FF"), (0.7, "#D8F7EA"), (1, "#F3D8FF")], 0, 0, 1, 1)
    elif look.finish == "galaxy":
        shell = doc.rad([(0, "#8E6FE0"), (0.5, "#5A48B0"), (1, "#362C7A")], 0.4, 0.35, 0.75)
    elif look.finish == "gem":
        shell = doc.rad([(0, lighten(f, 0.7)), (0.25, lighten(f, 0.3)), (0.65, f), (1, darken(f, 0.3))],
                        0.35, 0.3, 0.8)
    else:
        shell = doc.rad([(0, lighten(f, 0.55)), (0.6, f), (1, darken(f, 0.1))], 0.38, 0.3, 0.8)
    if level >= 25:
        doc.add(soft_glow(doc, 80, 110, 80, 96, "#FFE27A" if level < 28 else "#B48CF0", 0.7))
    doc.add(P(EGG_D, shell, stroke=look.line, sw=OUTLINE_W + 0.5, stroke_linejoin="round"))
    p = look.pattern
    items = []
    if look.finish == "tuxedo":
        items.append(P("M80 70 Q58 110 52 150 Q62 184 80 186 Q98 184 108 150 Q102 110 80 70Z", c))
    elif look.finish == "calico":
        items += [E(56, 78, 16, 20, c, transform="rotate(-20 56 78)"), E(108, 140, 18, 14, "#6E5C5A"),
                  E(60, 150, 12, 10, "#6E5C5A"), E(112, 76, 10, 8, c)]
    elif look.finish == "siamese":
        items.append(P("M%s 60 Q80 46 %s 60 Q110 36 80 16 Q50 36 %s 60Z" % (
            n(80 - egg_hw(60) + 4), n(80 + egg_hw(60) - 4), n(80 - egg_hw(60) + 4)), c, opacity=0.85))
        items.append(E(80, 170, 22, 10, c, opacity=0.5))
    if p == "plain" and look.finish == "soft":
        for x, y, r in ((56, 70, 5), (104, 96, 6), (66, 130, 4), (110, 150, 4.5), (84, 168, 3.5),
                        (92, 56, 3)):
            items.append(C(x, y, r, c, opacity=0.75))
    elif p == "stripes":
        for y in (74, 112, 150):
            hw = egg_hw(y) - 3
            d = "M%s %s" % (n(80 - hw), n(y))
            steps = 8
            for i in range(1, steps + 1):
                x = 80 - hw + 2 * hw * i / steps
                d += " L%s %s" % (n(x), n(y + (6 if i % 2 else -6)))
            items.append(P(d, stroke=c, sw=6, stroke_linecap="round", stroke_linejoin="round"))
    elif p == "spots":
        for x, y, r in ((54, 84, 8), (100, 66, 6), (110, 118, 9), (60, 136, 7), (92, 162, 7),
                        (80, 100, 4), (124, 150, 4), (40, 112, 4)):
            items.append(C(x, y, r, c))
    elif p == "patches":
        hw = egg_hw(96)
        items.append(P("M%s 96 Q60 110 50 70 Q62 40 80 30 Q70 70 %s 96Z" % (n(80 - hw + 2), n(80 - hw + 2)),
                       c))
        items += [E(108, 128, 20, 16, c, transform="rotate(25 108 128)"), E(64, 164, 12, 9, c)]
    elif p == "mask":
        hw0, hw1 = egg_hw(84) - 1.5, egg_hw(118) - 1.5
        items.append(P("M%s 84 Q80 76 %s 84 L%s 118 Q80 110 %s 118Z" % (
            n(80 - hw0), n(80 + hw0), n(80 + hw1), n(80 - hw1)), c))
    elif p == "sparkles":
        hi = "#FFF3C4" if look.finish == "galaxy" else LIGHT
        for x, y, r in ((56, 76, 9), (106, 104, 11), (64, 146, 8), (104, 164, 6), (86, 48, 6)):
            items.append(P(sparkle_path(x, y, r), hi, opacity=0.92))
        for x, y in ((40, 112), (122, 136), (84, 126), (72, 100), (118, 70)):
            items.append(C(x, y, 2, hi, opacity=0.9))
    doc.add(items)
    # band hint of the accessory the cat will wear
    band = accessory_hint(level)
    if band:
        doc.add(band)
    doc.add(E(56, 58, 12, 22, LIGHT, opacity=0.45, transform="rotate(28 56 58)"),
            C(50, 86, 4, LIGHT, opacity=0.4))
    return doc


def accessory_hint(level):
    """A small emblem at the bottom of the shell: the accessory band of the cat."""
    if level <= 3:
        return None
    x, y = 112, 176
    if level <= 6:
        return [C(x, y, 6, GOLD, stroke=GOLD_RIM, sw=1.5), line(x - 3, y + 1, x + 3, y + 1, "#B9781C", 1.5)]
    if level <= 9:
        return bow(x, y, 0.55, "#FF7FA8")
    if level <= 12:
        return flower(x, y, 8, FLOWER_PINK)
    if level <= 15:
        return [P("M%s %s L%s %s L%s %sZ" % (n(x - 8), n(y + 4), n(x), n(y - 10), n(x + 8), n(y + 4)), "#4D5FC0",
                  stroke="#34408A", sw=1.5, stroke_linejoin="round")]
    if level <= 18:
        return [P("M%s %s Q%s %s %s %s Q%s %s %s %sZ" % (n(x - 4), n(y - 8), n(x - 10), n(y + 6), n(x - 8),
                                                          n(y + 8), n(x + 10), n(y + 8), n(x + 4), n(y - 8)),
                  "#D9505E", stroke="#A33044", sw=1.5, stroke_linejoin="round")]
    if level <= 21:
        return [E(x - 5, y, 7, 4, LIGHT, stroke="#B9A4C8", sw=1.3, transform="rotate(-30 %s %s)" % (x - 5, y)),
                E(x + 5, y, 7, 4, LIGHT, stroke="#B9A4C8", sw=1.3, transform="rotate(30 %s %s)" % (x + 5, y))]
    if level <= 24:
        return [poly([(x - 8, y + 5), (x - 8, y - 5), (x - 4, y), (x, y - 8), (x + 4, y), (x + 8, y - 5),
                      (x + 8, y + 5)], GOLD, stroke=GOLD_RIM, sw=1.4)]
    if level <= 27:
        return [E(x, y, 9, 3.5, "none", stroke=GOLD, sw=3)]
    return [P(star_path(x, y, 8, 3.6), "#FFE27A", stroke=GOLD_RIM, sw=1.4, stroke_linejoin="round")]


def free_ribbon_doc():
    doc = Doc(EGG_W, EGG_H)
    g, o = GREEN, outline_of(GREEN)
    y = 118
    hw = egg_hw(y) - 0.5
    hw2 = egg_hw(y + 16) - 0.5
    doc.add(P("M%s %s Q80 %s %s %s L%s %s Q80 %s %s %sZ" % (
        n(80 - hw), n(y), n(y + 10), n(80 + hw), n(y), n(80 + hw2), n(y + 16), n(y + 26), n(80 - hw2),
        n(y + 16)), g, stroke=o, sw=2, stroke_linejoin="round"))
    doc.add(P("M%s %s Q80 %s %s %s" % (n(80 - hw + 2), n(y + 5), n(y + 15), n(80 + hw - 2), n(y + 5)),
              stroke=lighten(g, 0.45), sw=2, stroke_linecap="round", opacity=0.8))
    doc.add(bow(112, 122, 1.25, g, tails=True))
    return doc


# ----------------------------------------------------------------------------
# Board pieces
# ----------------------------------------------------------------------------


def spot_doc():
    doc = Doc(240, 150)
    doc.add(soft_glow(doc, 120, 92, 112, 50, COCOA, 0.3))
    g = doc.rad([(0, "#FFFBF0"), (0.7, CREAM), (1, "#F6E2C2")], 0.45, 0.35, 0.7)
    doc.add(E(120, 80, 104, 56, "#F3DDBA", stroke="#D9B88C", sw=OUTLINE_W))
    doc.add(E(120, 74, 104, 54, g, stroke=CREAM_BORDER, sw=OUTLINE_W))
    doc.add(E(120, 74, 78, 38, "none", stroke=CREAM_BORDER, sw=3, stroke_dasharray="7 6", opacity=0.9))
    doc.add(E(120, 74, 52, 24, "#FBEBD2", opacity=0.8))
    doc.add(C(120, 74, 4.5, CREAM_BORDER), C(119, 73, 1.8, LIGHT, opacity=0.8))
    doc.add(P("M44 58 Q70 34 120 30", stroke=LIGHT, sw=5, stroke_linecap="round", opacity=0.7))
    return doc


def level_badge_doc():
    # The disc a cat's level number sits on: dark, so the light number reads on any fur.
    doc = Doc(64, 64)
    doc.add(C(32, 34, 29, COCOA, opacity=0.35))
    doc.add(C(32, 32, 28, CREAM, stroke=CREAM_BORDER, sw=OUTLINE_W))
    doc.add(C(32, 32, 23, doc.rad([(0, "#6B4A34"), (1, INK)], 0.45, 0.35, 0.7)))
    doc.add(P("M16 24 Q22 14 34 12", stroke=LIGHT, sw=3, stroke_linecap="round", opacity=0.35))
    return doc


def fishing_spot_doc():
    doc = Doc(240, 150)
    # posts standing in the water, with ripples
    for x in (44, 196):
        doc.add(E(x, 134, 18, 6, POND_HI, opacity=0.8), E(x, 134, 26, 9, "none", stroke=POND_HI, sw=2,
                                                          opacity=0.6))
        doc.add(R(x - 8, 94, 16, 42, "#9A6238", rx=4, stroke="#7A4A28", sw=OUTLINE_W))
    doc.add(soft_glow(doc, 120, 112, 118, 26, COCOA, 0.3))
    cols = ["#D39462", WOOD, "#C4834E", "#CF9160"]
    y = 30
    for i, c in enumerate(cols):
        doc.add(R(16, y, 208, 22, c, rx=6, stroke="#8A5A33", sw=OUTLINE_W))
        doc.add(line(30, y + 8, 70 + i * 20, y + 8, lighten(c, 0.3), 2, opacity=0.7))
        for x in (30, 210):
            doc.add(C(x, y + 11, 2.2, "#8A5A33"))
        y += 22
    # the blue ring marking the fishing seat
    doc.add(E(120, 74, 76, 34, "none", stroke="#3F95B8", sw=12, opacity=0.9))
    doc.add(E(120, 74, 76, 34, "none", stroke=POND, sw=8))
    doc.add(P("M62 64 Q80 46 118 42", stroke=POND_HI, sw=3, stroke_linecap="round"))
    return doc


BASKET_VB = (160, 160)


def fish_shape(cx, cy, s, ang, col="#8FC8E8"):
    o = outline_of(col)
    t = "rotate(%s %s %s)" % (n(ang), n(cx), n(cy))
    return group([
        P("M%s %s L%s %s L%s %sZ" % (n(cx + 14 * s), n(cy), n(cx + 24 * s), n(cy - 8 * s), n(cx + 24 * s),
                                     n(cy + 8 * s)), col, stroke=o, sw=2, stroke_linejoin="round"),
        E(cx, cy, 16 * s, 9 * s, col, stroke=o, sw=2),
        P("M%s %s Q%s %s %s %s" % (n(cx - 2 * s), n(cy - 8 * s), n(cx + 4 * s), n(cy), n(cx - 2 * s),
                                   n(cy + 8 * s)), stroke=o, sw=1.5, opacity=0.6),
        E(cx - 2 * s, cy + 3 * s, 10 * s, 3 * s, lighten(col, 0.5), opacity=0.6),
        C(cx - 9 * s, cy - 2 * s, 2.4 * s, INK), C(cx - 9.6 * s, cy - 2.8 * s, 0.9 * s, LIGHT)],
        transform=t)


FISH_HEAP = [  # (x, y, scale, angle, colour) in filling order
    (80, 96, 1.0, -10, "#8FC8E8"), (60, 92, 0.95, 15, "#F4A6B8"), (102, 90, 0.95, -25, "#FFC97A"),
    (78, 80, 1.0, 5, "#A8D8A0"), (52, 78, 0.9, -30, "#8FC8E8"), (106, 74, 0.9, 20, "#B8A4FF"),
    (80, 64, 1.05, -8, "#FFC97A"), (62, 60, 0.9, 35, "#F4A6B8"), (98, 56, 0.9, -35, "#8FC8E8"),
    (80, 46, 1.0, 12, "#A8D8A0"),
]
BASKET_FILL = [0, 2, 4, 7, 10]


def basket_doc(step):
    doc = Doc(*BASKET_VB)
    doc.add(soft_glow(doc, 80, 150, 70, 12, COCOA, 0.35))
    doc.add(E(80, 100, 56, 16, "#7A4A28"))  # inside back
    for x, y, sc, ang, col in FISH_HEAP[:BASKET_FILL[step]]:
        doc.add(fish_shape(x, y, sc, ang, col))
    g = doc.lin([(0, "#E2A869"), (1, "#B97842")])
    doc.add(P("M22 100 Q80 122 138 100 L126 146 Q80 160 34 146Z", g, stroke="#8A5A33", sw=OUTLINE_W,
              stroke_linejoin="round"))
    for t in (0.3, 0.55, 0.8):
        y = 100 + 46 * t
        doc.add(P("M%s %s Q80 %s %s %s" % (n(22 + 12 * t), n(y), n(y + 20 - 4 * t), n(138 - 12 * t), n(y)),
                  stroke="#9A6238", sw=2, opacity=0.8))
    for x in (44, 62, 80, 98, 116):
        doc.add(line(x, 112 if x != 80 else 114, x + (80 - x) * 0.12, 150, "#9A6238", 2, opacity=0.6))
    doc.add(P("M20 100 Q80 124 140 100", stroke="#8A5A33", sw=9, stroke_linecap="round"))
    doc.add(P("M20 100 Q80 124 140 100", stroke="#E9B98A", sw=5, stroke_linecap="round"))
    # level marker dots on the rim: how full it is at a glance
    for i in range(4):
        x = 56 + i * 16
        on = i < step
        doc.add(C(x, 132, 4.5, GOLD if on else "#A86A3E", stroke="#8A5A33", sw=1.5))
    return doc


LETTERS = {  # stroke paths on a 10 x 14 cell
    "F": "M2 1 L2 13 M2 1 L8.5 1 M2 6.5 L7 6.5",
    "U": "M1.5 1 L1.5 9 Q1.5 13 5 13 Q8.5 13 8.5 9 L8.5 1",
    "L": "M2 1 L2 13 L8.5 13",
}


def word(text, x, y, size, col, sw):
    items = []
    s = size / 14.0
    for i, ch in enumerate(text):
        d = LETTERS[ch]
        items.append(P(d, stroke=col, sw=sw, stroke_linecap="round", stroke_linejoin="round",
                       transform="translate(%s %s) scale(%s)" % (n(x + i * 11 * s), n(y), ("%.3f" % s).rstrip("0"))))
    return items


def full_glow_doc():
    doc = Doc(*BASKET_VB)
    doc.add(soft_glow(doc, 80, 100, 80, 64, "#FFD84A", 0.9))
    doc.add(soft_glow(doc, 80, 96, 50, 40, "#FFF3C4", 0.7))
    for i in range(10):
        a = math.radians(i * 36 + 8)
        doc.add(P("M80 96 L%s %s L%s %sZ" % (n(80 + 80 * math.cos(a - 0.08)), n(96 + 64 * math.sin(a - 0.08)),
                                             n(80 + 80 * math.cos(a + 0.08)), n(96 + 64 * math.sin(a + 0.08))),
                  "#FFE27A", opacity=0.35))
    doc.add(R(38, 4, 84, 32, GOLD, rx=12, stroke=GOLD_RIM, sw=3))
    doc.add(R(42, 7, 76, 10, LIGHT, rx=5, opacity=0.35))
    doc.add(word("FULL", 50, 10, 20, mix(COCOA, GOLD_RIM, 0.2), 3.2 * 14 / 20))
    doc.add(P(sparkle_path(128, 10, 7), LIGHT), P(sparkle_path(34, 32, 5), LIGHT))
    return doc


def recycle_doc():
    doc = Doc(180, 180)
    doc.add(soft_glow(doc, 90, 166, 80, 12, COCOA, 0.35))
    doc.add(P("M22 50 L158 50 L150 162 L30 162Z", "#B97842", stroke="#8A5A33", sw=OUTLINE_W,
              stroke_linejoin="round"))
    for i, y in enumerate((54, 90, 126)):
        c = ["#D39462", WOOD, "#CF9160"][i]
        doc.add(R(26 + i * 1.5, y, 128 - i * 3, 32, c, rx=5, stroke="#8A5A33", sw=2))
    doc.add(R(16, 40, 148, 16, "#D9A06C", rx=6, stroke="#8A5A33", sw=OUTLINE_W))
    for x in (30, 150):
        doc.add(R(x - 8, 50, 16, 112, "#A86A3E", rx=4, stroke="#8A5A33", sw=2))
    # leaf arrow: two leaves chasing each other around a circle
    cx, cy, r = 90, 106, 30
    for k in (0, 180):
        a0, a1 = math.radians(k + 200), math.radians(k + 330)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        doc.add(P("M%s %s A%s %s 0 0 1 %s %s" % (n(x0), n(y0), r, r, n(x1), n(y1)), stroke="#4E9A45",
                  sw=13, stroke_linecap="round"))
        doc.add(P("M%s %s A%s %s 0 0 1 %s %s" % (n(x0), n(y0), r, r, n(x1), n(y1)), stroke="#7CC35E",
                  sw=8, stroke_linecap="round"))
        tx, ty = cx + r * math.cos(a1 + 0.25), cy + r * math.sin(a1 + 0.25)
        nx_, ny_ = math.cos(a1), math.sin(a1)
        doc.add(poly([(tx + nx_ * 0, ty + ny_ * 0), (cx + (r + 13) * math.cos(a1 - 0.12), cy + (r + 13) * math.sin(a1 - 0.12)),
                      (cx + (r - 13) * math.cos(a1 - 0.12), cy + (r - 13) * math.sin(a1 - 0.12))],
                     "#7CC35E", stroke="#4E9A45", sw=2.5))
        mx, my = cx + r * math.cos((a0 + a1) / 2), cy + r * math.sin((a0 + a1) / 2)
        doc.add(P("M%s %s Q%s %s %s %s" % (n(x0), n(y0), n(mx * 0.3 + cx * 0.7), n(my * 0.3 + cy * 0.7), n(mx), n(my)),
                  stroke="#B6E39A", sw=2, opacity=0.8))
    doc.add(leaf(130, 38, 26, -40), leaf(128, 40, 20, -120, "#9BD67A"))
    return doc


def highlight_doc():
    doc = Doc(256, 160)
    g = doc.rad([(0, "#FFE58A", 0), (0.62, "#FFE58A", 0.05), (0.8, "#FFE58A", 0.85), (0.9, "#FFF3C4", 0.6),
                 (1, "#FFE58A", 0)])
    doc.add(E(128, 80, 124, 76, g))
    doc.add(E(128, 80, 100, 58, "none", stroke="#FFF3C4", sw=4, opacity=0.9))
    return doc


def shadow_doc():
    doc = Doc(200, 80)
    g = doc.rad([(0, COCOA, 0.38), (0.6, COCOA, 0.2), (1, COCOA, 0)])
    doc.add(E(100, 40, 98, 38, g))
    return doc


# ----------------------------------------------------------------------------
# Garden
# ----------------------------------------------------------------------------

YARD_W, YARD_H = 1080, 1920


class Rng:
    """Tiny deterministic generator so regenerated art is byte-identical."""

    def __init__(self, seed):
        self.s = seed

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def uni(self, a, b):
        return a + (b - a) * self.next()


def flower_cluster(cx, cy, scale, cols, rng):
    items = [E(cx, cy + 10 * scale, 40 * scale, 14 * scale, "#5FAE48", opacity=0.5)]
    for i in range(3):
        items.append(leaf(cx + (i - 1) * 16 * scale, cy + 6 * scale, 22 * scale, -90 - (i - 1) * 40, "#6DBB52"))
    for i, c in enumerate(cols):
        a = math.radians(i * 360.0 / len(cols) + 30)
        items += flower(cx + math.cos(a) * 18 * scale, cy + math.sin(a) * 10 * scale - 6 * scale, 12 * scale, c,
                        rot=rng.uni(0, 70))
    return items


def door_items(x, y, w, h):
    """House door with a round window, frame and a step; (x, y) is the top left of the frame."""
    items = [R(x - 14, y - 14, w + 28, h + 14, "#B97842", rx=10, stroke="#8A5A33", sw=3),
             P("M%s %s L%s %s Q%s %s %s %s L%s %sZ" % (n(x), n(y + h), n(x), n(y + w / 2), n(x + w / 2), n(y - w * 0.05),
                                                       n(x + w), n(y + w / 2), n(x + w), n(y + h)),
               "#D98F5A", stroke="#8A5A33", sw=3, stroke_linejoin="round")]
    for i in range(1, 4):
        xx = x + w * i / 4
        items.append(line(xx, y + w * 0.25 + (1 if i == 2 else 8), xx, y + h - 6, "#B97842", 3))
    items += [C(x + w / 2, y + w * 0.52, w * 0.2, POND_HI, stroke="#8A5A33", sw=3),
              line(x + w / 2, y + w * 0.34, x + w / 2, y + w * 0.7, "#8A5A33", 2.5),
              line(x + w * 0.32, y + w * 0.52, x + w * 0.68, y + w * 0.52, "#8A5A33", 2.5),
              C(x + w * 0.8, y + h * 0.62, 7, GOLD, stroke=GOLD_RIM, sw=2),
              R(x - 30, y + h - 4, w + 60, 22, "#D8CFC4", rx=8, stroke="#A8998A", sw=3)]
    return items


def lawn_doc():
    doc = Doc(YARD_W, YARD_H)
    rng = Rng(7)
    doc.add(R(0, 0, YARD_W, YARD_H, doc.lin([(0, LAWN_A), (1, LAWN_B)])))
    # house wall at the top with the door
    doc.add(R(0, 0, YARD_W, 250, doc.lin([(0, "#F9E6C8"), (1, "#F1D5AE")])))
    for y in range(30, 250, 34):
        doc.add(line(0, y, YARD_W, y, "#E4C298", 2, opacity=0.7))
    for x in (150, 790):
        doc.add(R(x, 50, 140, 120, POND_HI, rx=12, stroke="#B97842", sw=8),
                line(x + 70, 54, x + 70, 166, "#B97842", 6), line(x + 4, 110, x + 136, 110, "#B97842", 6),
                R(x - 12, 170, 164, 30, "#C98A55", rx=8, stroke="#8A5A33", sw=3))
        for i in range(5):
            doc.add(flower(x + 12 + i * 29, 166, 13, [FLOWER_PINK, FLOWER_YELLOW, FLOWER_LILAC][i % 3]))
    doc.add(door_items(470, 60, 140, 190))
    doc.add(R(0, 244, YARD_W, 14, "#D6B48A"))
    # hedge along the wall
    for i in range(16):
        x = i * 72 + 20
        if 420 < x < 660:
            continue
        doc.add(C(x, 262, 44, "#6DBB52", stroke="#5A9E42", sw=3), C(x - 10, 250, 16, "#8DD06C", opacity=0.7))
    # sand path from the door down to the pond
    doc.add(P("M470 258 L610 258 Q640 520 720 760 Q800 1020 660 1240 Q560 1400 600 1500 L420 1500 "
              "Q380 1380 480 1220 Q600 1020 540 780 Q470 540 470 258Z", PATH, stroke="#E6C48A", sw=4))
    for i in range(26):
        t = i / 25
        y = 300 + t * 1150
        x = 540 + math.sin(t * 5.2) * 110 + rng.uni(-40, 40)
        doc.add(E(x, y, rng.uni(8, 16), rng.uni(5, 9), "#E6C48A", opacity=0.7))
    # grass tufts
    tufts = ""
    for i in range(70):
        x, y = rng.uni(20, 1060), rng.uni(300, 1400)
        if 380 < x < 760:
            continue
        tufts += "M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % (
            n(x), n(y), n(x - 4), n(y - 12), n(x - 9), n(y - 16), n(x), n(y), n(x + 3), n(y - 14), n(x + 7), n(y - 18))
    doc.add(P(tufts, stroke="#6BB24F", sw=3, stroke_linecap="round", opacity=0.8))
    # flower clusters at the sides
    cols = [[FLOWER_PINK, FLOWER_YELLOW, FLOWER_PINK], [FLOWER_LILAC, FLOWER_YELLOW, FLOWER_LILAC, FLOWER_PINK],
            [FLOWER_YELLOW, FLOWER_PINK, FLOWER_LILAC]]
    for i, (x, y) in enumerate(((70, 360), (1010, 420), (60, 820), (1020, 900), (80, 1300), (1000, 1340),
                                (300, 330), (800, 340))):
        doc.add(flower_cluster(x, y, 1.3 if i < 6 else 1.0, cols[i % 3], rng))
    # pond along the bottom; the fishing spots sit on its upper shore
    top = 1500
    shore = "M-20 %d Q120 %d 300 %d Q540 %d 780 %d Q960 %d 1100 %d L1100 1940 L-20 1940Z" % (
        top + 20, top - 40, top - 10, top - 50, top - 10, top - 40, top + 20)
    doc.add(P(shore, "#E6C48A"))
    water = "M-20 %d Q120 %d 300 %d Q540 %d 780 %d Q960 %d 1100 %d L1100 1940 L-20 1940Z" % (
        top + 50, top - 6, top + 24, top - 16, top + 24, top - 6, top + 50)
    doc.add(P(water, doc.lin([(0, POND), (1, "#4FAFD6")]), stroke="#4FA3C8", sw=6))
    for x, y, w in ((180, 1600, 120), (520, 1660, 180), (860, 1620, 140), (330, 1780, 160), (760, 1810, 120)):
        doc.add(P("M%s %s Q%s %s %s %s" % (n(x - w / 2), n(y), n(x), n(y - 14), n(x + w / 2), n(y)),
                  stroke=POND_HI, sw=6, stroke_linecap="round", opacity=0.9))
    for x, y, r in ((120, 1700, 46), (960, 1740, 40), (640, 1860, 34)):
        doc.add(P("M%s %s A%s %s 0 1 1 %s %s L%s %sZ" % (n(x + r * 0.2), n(y - r * 0.55), r, r * 0.6,
                                                        n(x + r * 0.6), n(y - r * 0.3), n(x), n(y)),
                  "#7CC35E", stroke="#5A9E42", sw=3, stroke_linejoin="round"))
    doc.add(flower(148, 1690, 14, FLOWER_PINK))
    for x in (30, 250, 420, 700, 880, 1050):
        doc.add(E(x, top - 14 + (10 if x in (250, 880) else 0), 30, 16, "#C9C0B4", stroke="#A8998A", sw=3))
    return doc


def pond_fish_doc():
    doc = Doc(90, 44)
    doc.add(E(46, 26, 34, 12, "#4FAFD6", opacity=0.4))
    doc.add(group([fish_shape(0, 0, 1.5, 0, "#FFA65C")], transform="translate(40 20)"))
    doc.add(E(34, 14, 5, 3, LIGHT, opacity=0.6))
    return doc


def flower_doc(col):
    doc = Doc(100, 90)
    doc.add(soft_glow(doc, 50, 74, 44, 12, COCOA, 0.25))
    doc.add(flower_cluster(50, 50, 1.1, [col, FLOWER_YELLOW if col != FLOWER_YELLOW else FLOWER_PINK, col], Rng(3)))
    return doc


def door_doc():
    doc = Doc(220, 260)
    doc.add(door_items(40, 40, 140, 190))
    return doc


# ----------------------------------------------------------------------------
# Room
# ----------------------------------------------------------------------------


def room_bg_doc():
    doc = Doc(YARD_W, YARD_H)
    floor_y = 1240
    doc.add(R(0, 0, YARD_W, floor_y, doc.lin([(0, "#FBE3C8"), (1, "#F6D2B0")])))
    for x in range(60, YARD_W, 120):
        doc.add(R(x, 0, 40, floor_y, "#F8D9BA", opacity=0.6))
    motif = ""
    for x in range(120, YARD_W, 120):
        for y in range(80, floor_y - 40, 160):
            motif += sparkle_path(x, y + (80 if (x // 120) % 2 else 0), 12, 0.3)
    doc.add(P(motif, "#F6C7AE", opacity=0.8))
    # window with sky and curtains
    wx, wy, ww, wh = 330, 170, 420, 380
    doc.add(R(wx - 24, wy - 24, ww + 48, wh + 48, "#C98A55", rx=18, stroke="#8A5A33", sw=4))
    doc.add(R(wx, wy, ww, wh, doc.lin([(0, "#A9DCF5"), (1, "#DFF3FB")]), rx=8))
    doc.add(C(wx + 320, wy + 90, 44, "#FFE27A", opacity=0.9), C(wx + 320, wy + 90, 62, "#FFE27A", opacity=0.3))
    for cx, cy in ((wx + 110, wy + 120), (wx + 250, wy + 200)):
        doc.add(E(cx, cy, 60, 22, LIGHT, opacity=0.9), E(cx - 30, cy - 14, 30, 20, LIGHT, opacity=0.9),
                E(cx + 22, cy - 18, 34, 24, LIGHT, opacity=0.9))
    doc.add(P("M%d %d Q%d %d %d %d L%d %dZ" % (wx, wy + wh, wx + 140, wy + wh - 90, wx + ww, wy + wh - 60, wx + ww,
                                              wy + wh), "#9BD67A", opacity=0.9))
    doc.add(line(wx + ww / 2, wy, wx + ww / 2, wy + wh, "#C98A55", 12), line(wx, wy + wh / 2, wx + ww, wy + wh / 2,
                                                                           "#C98A55", 12))
    doc.add(R(wx - 50, wy + wh + 16, ww + 100, 30, "#D9A06C", rx=10, stroke="#8A5A33", sw=4))
    for side in (-1, 1):
        x0 = wx - 60 if side < 0 else wx + ww + 60
        x1 = wx + 40 if side < 0 else wx + ww - 40
        doc.add(P("M%d %d L%d %d Q%d %d %d %d Q%d %d %d %dZ" % (
            x0, wy - 50, x1, wy - 50, x1 - side * 10, wy + 160, x0 + side * 40, wy + wh + 20, x0 - side * 10, wy + 200,
            x0, wy - 50), "#FF9EB5", stroke="#E07A98", sw=4, stroke_linejoin="round"))
    doc.add(R(wx - 90, wy - 62, ww + 180, 18, "#A86A3E", rx=9, stroke="#8A5A33", sw=3))
    # picture frame with a paw
    doc.add(R(120, 640, 160, 130, "#FFF6E6", rx=10, stroke="#C98A55", sw=10),
            C(200, 715, 22, "#F5A65B"), C(172, 684, 10, "#F5A65B"), C(200, 674, 10, "#F5A65B"),
            C(228, 684, 10, "#F5A65B"))
    # skirting board and wooden floor
    doc.add(R(0, floor_y - 30, YARD_W, 34, "#E8C9A0", stroke="#C9A57A", sw=3))
    doc.add(R(0, floor_y, YARD_W, YARD_H - floor_y, doc.lin([(0, "#D9A06C"), (1, "#C48450")])))
    for i, y in enumerate(range(floor_y + 70, YARD_H, 80)):
        doc.add(line(0, y, YARD_W, y, "#B07040", 3, opacity=0.8))
        off = 180 if i % 2 else 0
        for x in range(off + 120, YARD_W, 360):
            doc.add(line(x, y - 80, x, y, "#B07040", 3, opacity=0.6))
    # round rug
    doc.add(E(540, 1620, 400, 160, "#B8A4FF", stroke="#8E7BD8", sw=5), E(540, 1620, 330, 128, "#CFC2FF"),
            E(540, 1620, 250, 96, "none", stroke="#FFF6E6", sw=8, stroke_dasharray="20 16"))
    return doc


def bed_doc():
    doc = Doc(520, 320)
    doc.add(soft_glow(doc, 260, 296, 250, 24, COCOA, 0.35))
    doc.add(P("M20 300 L20 70 Q20 30 60 30 L140 30 Q180 30 180 70 L180 300Z", "#C98A55", stroke="#8A5A33", sw=4))
    doc.add(P("M40 90 Q100 60 160 90", stroke="#E9B98A", sw=6, stroke_linecap="round"))
    doc.add(R(470, 170, 30, 130, "#C98A55", rx=8, stroke="#8A5A33", sw=4))
    doc.add(R(40, 170, 460, 80, "#FFF6E6", rx=16, stroke=CREAM_BORDER, sw=4))
    doc.add(E(120, 160, 70, 30, "#FFFBF0", stroke=CREAM_BORDER, sw=4))
    doc.add(P("M170 150 Q320 120 490 160 L490 250 L170 250Z", "#FF9EB5", stroke="#E07A98", sw=4,
              stroke_linejoin="round"))
    for x in range(210, 480, 60):
        doc.add(line(x, 150, x - 10, 248, "#F58AA6", 4))
    doc.add(P("M176 214 Q330 206 490 214", stroke="#FFD166", sw=6, stroke_linecap="round"))
    doc.add(R(30, 246, 480, 28, "#B97842", rx=8, stroke="#8A5A33", sw=4))
    for x in (44, 476):
        doc.add(R(x, 270, 20, 30, "#8A5A33", rx=4))
    return doc


def shelf_doc():
    doc = Doc(600, 90)
    doc.add(soft_glow(doc, 300, 60, 290, 20, COCOA, 0.25))
    for x in (70, 530):
        doc.add(P("M%d 40 L%d 84 L%d 40Z" % (x - 16, x - 16, x + 28), "#A86A3E", stroke="#8A5A33", sw=3,
                  stroke_linejoin="round"))
    doc.add(R(10, 22, 580, 22, "#C98A55", rx=8, stroke="#8A5A33", sw=3))
    doc.add(line(24, 29, 300, 29, "#E9B98A", 3, opacity=0.8))
    return doc


def cushion_doc():
    doc = Doc(300, 170)
    doc.add(soft_glow(doc, 150, 150, 140, 18, COCOA, 0.35))
    g = doc.rad([(0, "#F07A8E"), (0.7, "#D9505E"), (1, "#B33A4C")], 0.45, 0.35, 0.7)
    doc.add(P("M30 70 Q150 30 270 70 Q290 110 270 140 Q150 170 30 140 Q10 110 30 70Z", g, stroke="#A33044", sw=3,
              stroke_linejoin="round"))
    doc.add(P("M40 78 Q150 42 260 78", stroke="#FFD166", sw=5, stroke_linecap="round"))
    doc.add(P("M40 134 Q150 160 260 134", stroke="#FFD166", sw=5, stroke_linecap="round"))
    doc.add(C(150, 104, 6, "#FFD166", stroke=GOLD_RIM, sw=2))
    for x, y in ((30, 70), (270, 70), (30, 140), (270, 140)):
        doc.add(C(x, y, 9, GOLD, stroke=GOLD_RIM, sw=2), P("M%d %d L%d %d L%d %dZ" % (x - 6, y + 22, x, y + 6, x + 6, y + 22),
                                                        GOLD, stroke=GOLD_RIM, sw=1.5))
    doc.add(P("M70 80 Q110 66 150 64", stroke="#FFB3C4", sw=5, stroke_linecap="round", opacity=0.7))
    return doc


ROD_LOOKS = [  # shaft, shaft outline, reel, extras
    ("#D9C27A", "#A8924A", None, ""),          # bamboo stick
    (WOOD, "#8A5A33", None, "cork"),          # wooden rod
    (WOOD, "#8A5A33", "#9AA3B8", "cork"),     # with a reel
    ("#5AA8E8", "#3A78B8", "#9AA3B8", "cork bobber"),
    ("#E2574C", "#A33044", GOLD, "cork bobber rings"),
    ("#C8CDD8", "#7D8598", "#8E7BFF", "cork bobber rings gem"),
    (GOLD, GOLD_RIM, "#E4506F", "cork bobber rings gem stars"),
]


def booster_rod_doc(i):
    shaft, edge, reel, extra = ROD_LOOKS[i - 1]
    doc = Doc(160, 160)
    if "stars" in extra:
        doc.add(soft_glow(doc, 80, 80, 76, 76, "#FFE27A", 0.6))
    gx, gy, tx, ty = 40, 146, 140, 14
    doc.add(line(gx, gy, tx, ty, edge, 9 if i < 7 else 10), line(gx, gy, tx, ty, shaft, 5.5 if i < 7 else 6.5))
    if i == 1:
        for t in (0.3, 0.55, 0.8):
            x, y = gx + (tx - gx) * t, gy + (ty - gy) * t
            doc.add(line(x - 4, y - 3, x + 4, y + 3, edge, 3))
    if "cork" in extra:
        doc.add(line(gx, gy, gx + 20, gy - 26, "#A86A3E", 13), line(gx, gy, gx + 20, gy - 26, "#E9B98A", 9))
    if "rings" in extra:
        for t in (0.45, 0.65, 0.85):
            x, y = gx + (tx - gx) * t, gy + (ty - gy) * t
            doc.add(C(x + 4, y + 3, 3.5, "none", stroke=GOLD_RIM if i < 7 else LIGHT, sw=2))
    if reel:
        doc.add(C(gx + 30, gy - 26, 12, reel, stroke=outline_of(reel), sw=2.5), C(gx + 30, gy - 26, 4, outline_of(reel)),
                line(gx + 30, gy - 26, gx + 40, gy - 18, outline_of(reel), 3))
    if "gem" in extra:
        doc.add(P("M%d %d L%d %d L%d %d L%d %dZ" % (tx, ty - 10, tx + 8, ty, tx, ty + 10, tx - 8, ty),
                  "#8E7BFF" if i == 6 else "#E4506F", stroke="#5A4AB8" if i == 6 else "#A33044", sw=2,
                  stroke_linejoin="round"))
    doc.add(P("M%d %d Q%d %d %d %d" % (tx, ty, tx + 6, ty + 60, tx - 6, ty + 104), stroke="#EFE3CF" if i < 7 else
              "#FFE27A", sw=1.8))
    if "bobber" in extra:
        doc.add(C(tx - 6, ty + 112, 9, CREAM, stroke="#B7452E", sw=2),
                P("M%d %d A9 9 0 0 1 %d %dZ" % (tx - 15, ty + 112, tx + 3, ty + 112), "#E2574C"))
    else:
        doc.add(P("M%d %d Q%d %d %d %d" % (tx - 6, ty + 104, tx - 6, ty + 114, tx - 12, ty + 112), stroke="#9AA3B8",
                  sw=2.5, stroke_linecap="round"))
    if "stars" in extra:
        for x, y, r in ((30, 40, 9), (120, 120, 7), (64, 20, 6)):
            doc.add(P(sparkle_path(x, y, r), LIGHT))
    return doc


COUPON_LOOKS = [  # paper, edge, accent
    ("#FFF6E6", "#D8C4A4", "#BDB6AE"),
    ("#D8F2C8", "#7CC35E", GREEN),
    ("#D6ECFA", "#6EA8D8", "#4F7EE2"),
    ("#FFE0E8", "#E07A98", "#FF7FA8"),
    ("#FFE9A8", GOLD_RIM, GOLD_RIM),
    ("#E6DEFF", "#8E7BFF", "#7E68D0"),
    ("#FFF1B8", GOLD_RIM, "#E4506F"),
]


def percent(cx, cy, s, col):
    return [C(cx - 7 * s, cy - 7 * s, 4.2 * s, "none", stroke=col, sw=3 * s),
            C(cx + 7 * s, cy + 7 * s, 4.2 * s, "none", stroke=col, sw=3 * s),
            line(cx + 9 * s, cy - 11 * s, cx - 9 * s, cy + 11 * s, col, 3.2 * s)]


def booster_coupon_doc(i):
    paper, edge, accent = COUPON_LOOKS[i - 1]
    doc = Doc(160, 120)
    if i == 7:
        doc.add(soft_glow(doc, 80, 60, 80, 60, "#FFE27A", 0.7))
    fill = paper
    if i == 7:
        fill = doc.lin([(0, "#FFD1DC"), (0.3, "#FFF1B8"), (0.6, "#D8F7EA"), (1, "#DCE6FF")], 0, 0, 1, 0)
    elif i >= 5:
        fill = doc.lin([(0, lighten(paper, 0.5)), (0.5, paper), (1, darken(paper, 0.05))], 0, 0, 1, 1)
    d = "M14 26 L146 26 L146 48 A12 12 0 0 0 146 72 L146 94 L14 94 L14 72 A12 12 0 0 0 14 48Z"
    doc.add(P(d, fill, stroke=edge, sw=3, stroke_linejoin="round", transform="rotate(-8 80 60)"))
    items = [line(104, 32, 104, 88, edge, 2, stroke_dasharray="4 5")]
    items += percent(60, 60, 1.2 + 0.08 * i, accent)
    if i >= 3:
        items.append(P(star_path(126, 60, 10, 4.5), GOLD if i >= 5 else accent, stroke=outline_of(GOLD), sw=1.5,
                       stroke_linejoin="round"))
    if i >= 4:
        items.append(P("M20 30 L40 30 L20 50Z", accent, opacity=0.9))
    if i >= 6:
        items.append(R(14, 84, 132, 10, accent, opacity=0.8))
    doc.add(group(items, transform="rotate(-8 80 60)"))
    if i == 4:
        doc.add(bow(30, 30, 0.9, "#FF7FA8"))
    if i >= 6:
        doc.add(P(sparkle_path(142, 18, 9), LIGHT), P(sparkle_path(18, 100, 7), LIGHT))
    if i == 7:
        gold_grad(doc)
        doc.add(crown(80, 26, 36, 20, 3))
    return doc


# ----------------------------------------------------------------------------
# Figures
# ----------------------------------------------------------------------------

SKIN, SKIN_LINE = "#FFDCC2", "#D9A07E"
HAIR, HAIR_LINE = "#9A5A36", "#6E3E22"


# The figures are drawn as parts for their skeletons: every part of one figure
# uses the figure's viewBox, so the parts stacked in draw order make the whole
# figure (which is also written, for flat pictures). The draw order is that of
# the dicts below; tools/animgen builds the skeletons from the same pivots.
GIRL_VB = (240, 400)
MOM_VB = (420, 240)
MOUSE_VB = (160, 140)


def girl_parts():
    parts = {}
    doc = Doc(*GIRL_VB)
    doc.add(soft_glow(doc, 120, 386, 90, 14, COCOA, 0.35))
    parts["shadow"] = doc
    for name, x in (("leg_l", 100), ("leg_r", 140)):
        doc = Doc(*GIRL_VB)
        doc.add(R(x - 9, 300, 18, 70, SKIN, rx=8, stroke=SKIN_LINE, sw=OUTLINE_W))
        doc.add(E(x + (-4 if x < 120 else 4), 374, 18, 10, "#E2574C", stroke="#A33044", sw=OUTLINE_W))
        parts[name] = doc
    doc = Doc(*GIRL_VB)
    doc.add(P("M72 214 Q50 260 60 296", stroke=SKIN_LINE, sw=20, stroke_linecap="round"),
            P("M72 214 Q50 260 60 296", stroke=SKIN, sw=15, stroke_linecap="round"))
    parts["arm_l"] = doc
    # dress
    doc = Doc(*GIRL_VB)
    g = doc.lin([(0, "#8EC8F0"), (1, "#5AA8E8")])
    doc.add(P("M90 196 L150 196 Q168 250 196 316 Q120 336 44 316 Q72 250 90 196Z", g, stroke="#3A78B8",
              sw=OUTLINE_W, stroke_linejoin="round"))
    doc.add(P("M52 304 Q120 322 188 304", stroke=LIGHT, sw=5, stroke_linecap="round", stroke_dasharray="1 10"))
    doc.add(P("M96 196 L120 222 L144 196Z", LIGHT, stroke="#C9D8E8", sw=2, stroke_linejoin="round"))
    for y in (244, 272):
        doc.add(C(120, y, 4, LIGHT, stroke="#3A78B8", sw=1.5))
    parts["dress"] = doc
    # The right arm is drawn over the dress so it can wave in front of it.
    doc = Doc(*GIRL_VB)
    doc.add(P("M168 214 Q190 260 180 296", stroke=SKIN_LINE, sw=20, stroke_linecap="round"),
            P("M168 214 Q190 260 180 296", stroke=SKIN, sw=15, stroke_linecap="round"))
    parts["arm_r"] = doc
    # head: hair back, pigtails, face, fringe
    doc = Doc(*GIRL_VB)
    for s_ in (-1, 1):
        doc.add(C(120 + s_ * 74, 150, 22, HAIR, stroke=HAIR_LINE, sw=OUTLINE_W))
    doc.add(C(120, 124, 70, HAIR, stroke=HAIR_LINE, sw=OUTLINE_W))
    doc.add(E(120, 140, 58, 54, SKIN, stroke=SKIN_LINE, sw=OUTLINE_W))
    doc.add(P("M58 128 Q62 62 120 58 Q178 62 182 128 Q160 100 140 92 Q126 110 100 100 Q80 108 58 128Z", HAIR,
              stroke=HAIR_LINE, sw=OUTLINE_W, stroke_linejoin="round"))
    for s_ in (-1, 1):
        doc.add(bow(120 + s_ * 66, 112, 0.9, "#FF7FA8"))
    for x in (96, 144):
        doc.add(E(x, 146, 8, 11, INK), C(x + 3, 141, 3.2, LIGHT))
        doc.add(E(x + (-10 if x < 120 else 10), 164, 10, 6, PINK_NOSE, opacity=0.45))
    doc.add(P("M108 170 Q120 182 132 170", stroke="#C0605A", sw=3, stroke_linecap="round"))
    doc.add(C(120, 158, 2.5, SKIN_LINE))
    parts["head"] = doc
    # Lids for the blink, over the eyes.
    doc = Doc(*GIRL_VB)
    for x in (96, 144):
        doc.add(E(x, 146, 10.5, 13, SKIN))
        doc.add(P("M%d 148 Q%d 154 %d 148" % (x - 9, x, x + 9), stroke=INK, sw=2.6, stroke_linecap="round"))
    parts["eyes_closed"] = doc
    return parts


def girl_doc():
    parts = girl_parts()
    return merge_docs([d for k, d in parts.items() if k != "eyes_closed"])


def x5_badge_doc():
    """The girl's offer: a gold "x5" medallion over her head."""
    doc = Doc(120, 120)
    doc.add(soft_glow(doc, 60, 60, 60, 60, "#FFE27A", 0.7))
    doc.add(C(60, 60, 40, GOLD_RIM, stroke=mix(GOLD_RIM, COCOA, 0.3), sw=3))
    doc.add(C(60, 57, 34, GOLD))
    ink = mix(COCOA, GOLD_RIM, 0.2)
    # "x" and "5" as strokes
    doc.add(P("M38 48 L56 72 M56 48 L38 72", stroke=ink, sw=7, stroke_linecap="round"))
    doc.add(P("M84 44 L68 44 L66 58 Q80 54 85 63 Q88 74 76 76 Q68 77 64 72", stroke=ink, sw=7,
              stroke_linecap="round", stroke_linejoin="round"))
    doc.add(P("M32 44 A30 30 0 0 1 52 28", stroke=LIGHT, sw=4, stroke_linecap="round", opacity=0.7))
    doc.add(P(sparkle_path(98, 24, 9), LIGHT), P(sparkle_path(20, 96, 6), LIGHT))
    return doc


def mom_parts():
    parts = {}
    doc = Doc(*MOM_VB)
    doc.add(soft_glow(doc, 210, 220, 200, 18, COCOA, 0.3))
    doc.add(E(92, 150, 76, 36, "#FFFBF0", stroke=CREAM_BORDER, sw=3))  # pillow
    parts["pillow"] = doc
    # blanket over the body
    doc = Doc(*MOM_VB)
    g = doc.lin([(0, "#FFC09A"), (1, "#F29B6C")])
    doc.add(P("M120 126 Q260 96 400 140 Q412 196 380 214 L140 214 Q112 190 120 126Z", g, stroke="#C9704A", sw=3,
              stroke_linejoin="round"))
    for x in (190, 250, 310, 360):
        doc.add(line(x, 112 + (x - 190) * 0.08, x - 6, 210, "#E8895A", 3, opacity=0.8))
    doc.add(P("M132 150 Q260 130 396 166", stroke="#FFE9D2", sw=6, stroke_linecap="round"))
    doc.add(P("M140 160 Q150 150 160 156", stroke=SKIN_LINE, sw=12, stroke_linecap="round"),
            P("M140 160 Q150 150 160 156", stroke=SKIN, sw=8, stroke_linecap="round"))
    parts["blanket"] = doc
    # head on the pillow, hair in a bun, closed eyes
    doc = Doc(*MOM_VB)
    doc.add(C(56, 96, 22, "#7A4A2E", stroke="#56301C", sw=3))
    doc.add(C(96, 124, 44, "#7A4A2E", stroke="#56301C", sw=3))
    doc.add(E(104, 134, 36, 34, SKIN, stroke=SKIN_LINE, sw=3))
    doc.add(P("M68 128 Q80 92 118 96 Q140 100 142 126 Q118 108 96 116 Q82 116 68 128Z", "#7A4A2E",
              stroke="#56301C", sw=2.5, stroke_linejoin="round"))
    for x in (94, 124):
        doc.add(P("M%d 138 Q%d 145 %d 138" % (x - 8, x, x + 8), stroke=INK, sw=3, stroke_linecap="round"))
    doc.add(E(112, 154, 5, 3.5, "#D9706A"))
    doc.add(E(84, 150, 8, 5, PINK_NOSE, opacity=0.4), E(134, 150, 8, 5, PINK_NOSE, opacity=0.4))
    parts["head"] = doc
    # Zzz as shapes, one part per letter so they can drift up one after another
    for i, (x, y, sz) in enumerate(((168, 70, 14), (196, 44, 18), (230, 14, 22))):
        doc = Doc(*MOM_VB)
        doc.add(P("M%d %d L%d %d L%d %d L%d %d" % (x, y, x + sz, y, x, y + sz, x + sz, y + sz), stroke="#8E7BFF",
                  sw=3.5 + i * 0.5, stroke_linecap="round", stroke_linejoin="round"))
        parts["z%d" % (i + 1)] = doc
    return parts


def mom_sleeping_doc():
    return merge_docs(list(mom_parts().values()))


def mouse_parts():
    parts = {}
    grey, edge = "#B7B0C0", "#857D92"
    # The burrow it pops out of: a dark hole in a ring of turned earth.
    doc = Doc(*MOUSE_VB)
    doc.add(E(84, 126, 62, 13, "#A8794E", stroke="#7E5634", sw=OUTLINE_W))
    doc.add(E(84, 124, 46, 8, "#5E4030"))
    for x, y, r_ in ((28, 122, 6), (142, 124, 5), (50, 134, 4), (122, 135, 4.5)):
        doc.add(C(x, y, r_, "#B98A5C", stroke="#7E5634", sw=1.5))
    parts["hole"] = doc
    doc = Doc(*MOUSE_VB)
    doc.add(P("M120 112 Q150 110 148 84 Q146 66 132 70", stroke="#E8A0B0", sw=5, stroke_linecap="round"))
    parts["tail"] = doc
    doc = Doc(*MOUSE_VB)
    doc.add(E(88, 100, 42, 28, grey, stroke=edge, sw=OUTLINE_W))
    doc.add(E(88, 110, 26, 14, "#D8D2DE"))
    for x in (70, 104):
        doc.add(E(x, 126, 10, 6, "#FFB3C4", stroke="#D96A88", sw=1.5))
    parts["body"] = doc
    doc = Doc(*MOUSE_VB)
    for x in (30, 86):
        doc.add(C(x, 42, 22, grey, stroke=edge, sw=OUTLINE_W), C(x, 42, 13, "#FFB3C4"))
    doc.add(E(58, 72, 34, 30, grey, stroke=edge, sw=OUTLINE_W))
    doc.add(E(50, 74, 6, 8, INK), E(72, 74, 6, 8, INK), C(52, 71, 2.4, LIGHT), C(74, 71, 2.4, LIGHT))
    doc.add(C(60, 90, 5, PINK_NOSE, stroke="#D96A88", sw=1.5))
    for dy in (-3, 3):
        doc.add(line(44, 90 + dy, 24, 88 + dy * 2, edge, 1.5, opacity=0.7),
                line(76, 90 + dy, 96, 88 + dy * 2, edge, 1.5, opacity=0.7))
    parts["head"] = doc
    return parts


def mouse_doc():
    return merge_docs([d for k, d in mouse_parts().items() if k != "hole"])


def coin_items(cx, cy, r):
    return [C(cx, cy, r, GOLD_RIM, stroke=mix(GOLD_RIM, COCOA, 0.3), sw=2),
            C(cx, cy - r * 0.06, r * 0.84, GOLD),
            C(cx, cy - r * 0.06, r * 0.58, "none", stroke=GOLD_RIM, sw=r * 0.08, opacity=0.8),
            P(star_path(cx, cy - r * 0.06, r * 0.36, r * 0.16), GOLD_RIM, opacity=0.9),
            P("M%s %s A%s %s 0 0 1 %s %s" % (n(cx - r * 0.6), n(cy - r * 0.3), n(r * 0.7), n(r * 0.7), n(cx - r * 0.1),
                                             n(cy - r * 0.74)), stroke=LIGHT, sw=r * 0.12, stroke_linecap="round",
              opacity=0.7)]


def gold_bag_doc():
    doc = Doc(160, 180)
    doc.add(soft_glow(doc, 80, 168, 70, 10, COCOA, 0.35))
    g = doc.rad([(0, "#F3D9A4"), (1, "#C99A5E")], 0.4, 0.35, 0.75)
    doc.add(P("M58 58 Q20 90 24 130 Q28 166 80 166 Q132 166 136 130 Q140 90 102 58Z", g, stroke="#8A5A33",
              sw=OUTLINE_W, stroke_linejoin="round"))
    doc.add(P("M56 58 Q44 30 62 34 Q72 44 80 40 Q88 44 98 34 Q116 30 104 58Z", "#E0B878", stroke="#8A5A33",
              sw=OUTLINE_W, stroke_linejoin="round"))
    doc.add(P("M54 58 Q80 68 106 58", stroke="#E2574C", sw=7, stroke_linecap="round"))
    doc.add(coin_items(80, 114, 26))
    doc.add(coin_items(30, 160, 12), coin_items(132, 158, 13), coin_items(118, 168, 10))
    doc.add(P(sparkle_path(126, 60, 9), LIGHT), P(sparkle_path(30, 80, 6), LIGHT))
    return doc


def gold_bag_shine_doc():
    """Soft golden rays behind a gold bag; the game turns them slowly."""
    doc = Doc(256, 256)
    doc.add(soft_glow(doc, 128, 128, 128, 128, "#FFD84A", 0.75))
    for i in range(12):
        a = math.radians(i * 30)
        w = 0.13
        doc.add(P("M128 128 L%s %s L%s %sZ" % (n(128 + 126 * math.cos(a - w)), n(128 + 126 * math.sin(a - w)),
                                               n(128 + 126 * math.cos(a + w)), n(128 + 126 * math.sin(a + w))),
                  "#FFE9A0", opacity=0.45 if i % 2 else 0.3))
    doc.add(soft_glow(doc, 128, 128, 60, 60, "#FFF6D0", 0.8))
    return doc


# ----------------------------------------------------------------------------
# UI and effects
# ----------------------------------------------------------------------------


def coin_doc():
    doc = Doc(64, 64)
    doc.add(coin_items(32, 32, 29))
    return doc


def gem_doc():
    doc = Doc(64, 64)
    edge = "#5A4AB8"
    doc.add(P("M16 22 L26 10 L38 10 L48 22 L32 56Z", GEM, stroke=edge, sw=OUTLINE_W, stroke_linejoin="round"))
    doc.add(P("M16 22 L48 22", stroke=edge, sw=2))
    doc.add(P("M26 10 L22 22 L32 56 M38 10 L42 22 L32 56", stroke=edge, sw=1.6, opacity=0.8))
    doc.add(P("M26 10 L38 10 L42 22 L22 22Z", GEM_FACET))
    doc.add(P("M22 22 L32 56 L16 22Z", "#A897FF", opacity=0.8))
    doc.add(P(sparkle_path(44, 14, 6), LIGHT))
    return doc


def icon(draw):
    doc = Doc(96, 96)
    doc.add(draw(doc))
    return doc


def icon_shop(doc):
    return [R(18, 40, 60, 44, CREAM, rx=6, stroke=CREAM_BORDER, sw=3),
            R(40, 58, 16, 26, WOOD, rx=3, stroke="#8A5A33", sw=2.5),
            P("M12 40 L20 18 L76 18 L84 40Z", "#E2574C", stroke="#A33044", sw=3, stroke_linejoin="round"),
            P("M31 18 L28 40 M48 18 L48 40 M65 18 L68 40", stroke=LIGHT, sw=6),
            P("M12 40 Q21 50 30 40 Q39 50 48 40 Q57 50 66 40 Q75 50 84 40", "#E2574C", stroke="#A33044", sw=3,
              stroke_linejoin="round"),
            C(66, 64, 7, GOLD, stroke=GOLD_RIM, sw=2)]


def icon_booster(doc):
    return [P("M52 8 L24 52 L44 52 L38 88 L72 40 L52 40 L60 8Z", GOLD, stroke=GOLD_RIM, sw=3.5,
              stroke_linejoin="round"),
            P("M50 16 L32 46", stroke=LIGHT, sw=3, stroke_linecap="round", opacity=0.7)]


def icon_room(doc):
    return [P("M14 46 L48 16 L82 46", stroke="#A33044", sw=10, stroke_linecap="round", stroke_linejoin="round"),
            P("M14 46 L48 16 L82 46", stroke="#E2574C", sw=6, stroke_linecap="round", stroke_linejoin="round"),
            P("M22 44 L48 22 L74 44 L74 84 L22 84Z", CREAM, stroke=CREAM_BORDER, sw=3, stroke_linejoin="round"),
            R(40, 58, 16, 26, WOOD, rx=3, stroke="#8A5A33", sw=2.5),
            C(48, 42, 6, POND_HI, stroke="#8A5A33", sw=2)]


def icon_yard(doc):
    return [E(48, 80, 36, 8, "#7CC35E"),
            R(42, 52, 12, 30, "#A86A3E", rx=4, stroke="#8A5A33", sw=2.5),
            C(48, 38, 24, "#7CC35E", stroke="#5A9E42", sw=3), C(36, 48, 14, "#7CC35E", stroke="#5A9E42", sw=3),
            C(60, 48, 14, "#7CC35E", stroke="#5A9E42", sw=3), C(42, 30, 8, "#9BD67A")] + \
        flower(76, 70, 10, FLOWER_PINK) + flower(20, 72, 8, FLOWER_YELLOW, "#FFB38A")


def icon_mission(doc):
    return [R(18, 14, 60, 74, CREAM, rx=8, stroke=CREAM_BORDER, sw=3),
            R(34, 8, 28, 14, WOOD, rx=5, stroke="#8A5A33", sw=2.5),
            P("M28 40 L34 46 L44 34", stroke=GREEN, sw=5, stroke_linecap="round", stroke_linejoin="round"),
            line(50, 42, 68, 42, CREAM_BORDER, 5),
            P("M28 64 L34 70 L44 58", stroke=GREEN, sw=5, stroke_linecap="round", stroke_linejoin="round"),
            line(50, 66, 68, 66, CREAM_BORDER, 5)]


def icon_x2(doc):
    return [C(48, 48, 40, GOLD, stroke=GOLD_RIM, sw=4),
            line(22, 36, 42, 60, COCOA, 7), line(42, 36, 22, 60, COCOA, 7),
            P("M52 38 Q52 28 62 28 Q74 28 74 38 Q74 46 52 64 L76 64", stroke=COCOA, sw=7, stroke_linecap="round",
              stroke_linejoin="round")]


def icon_settings(doc):
    d = ""
    for i in range(8):
        a = math.radians(i * 45)
        for da, r in ((-0.22, 30), (-0.16, 40), (0.16, 40), (0.22, 30)):
            x, y = 48 + r * math.cos(a + da), 48 + r * math.sin(a + da)
            d += ("M" if d == "" else "L") + "%s %s " % (n(x), n(y))
    return [P(d + "Z", "#BDB6AE", stroke="#857D72", sw=3, stroke_linejoin="round"),
            C(48, 48, 12, CREAM, stroke="#857D72", sw=3)]


def icon_lock(doc):
    return [P("M30 44 L30 32 Q30 14 48 14 Q66 14 66 32 L66 44", stroke="#857D72", sw=12, stroke_linecap="round"),
            P("M30 44 L30 32 Q30 14 48 14 Q66 14 66 32 L66 44", stroke="#D8D2CA", sw=7, stroke_linecap="round"),
            R(20, 42, 56, 44, GOLD, rx=10, stroke=GOLD_RIM, sw=3),
            C(48, 60, 6, "#B9781C"), R(45, 60, 6, 14, "#B9781C", rx=3)]


def icon_video(doc):
    return [R(10, 20, 76, 56, GREEN, rx=16, stroke=outline_of(GREEN), sw=3),
            P("M40 34 L64 48 L40 62Z", LIGHT, stroke=LIGHT, sw=4, stroke_linejoin="round")]


def icon_close(doc):
    # The one close button of every window: a soft red disc with a light cross.
    return [C(48, 48, 40, "#E5484D", stroke="#A33044", sw=4),
            line(32, 32, 64, 64, LIGHT, 9), line(64, 32, 32, 64, LIGHT, 9)]


def speaker(muted):
    items = [P("M16 38 L32 38 L52 20 L52 76 L32 58 L16 58Z", CREAM, stroke=COCOA, sw=4, stroke_linejoin="round")]
    if muted:
        items += [line(62, 36, 84, 60, "#E5484D", 7), line(84, 36, 62, 60, "#E5484D", 7)]
    else:
        items += [P("M62 36 Q70 48 62 60", stroke=COCOA, sw=5, stroke_linecap="round"),
                  P("M70 28 Q84 48 70 68", stroke=COCOA, sw=5, stroke_linecap="round")]
    return items


def note(muted):
    items = [P("M38 66 L38 22 L74 14 L74 58", stroke=COCOA, sw=6, stroke_linecap="round", stroke_linejoin="round"),
             E(30, 68, 11, 9, COCOA), E(66, 60, 11, 9, COCOA)]
    if muted:
        items += [line(18, 18, 80, 80, "#E5484D", 8)]
    return items


def icon_sound_on(doc):
    return speaker(False)


def icon_sound_off(doc):
    return speaker(True)


def icon_music_on(doc):
    return note(False)


def icon_music_off(doc):
    return note(True)


def icon_arrow_left(doc):
    return [C(48, 48, 40, GREEN, stroke=outline_of(GREEN), sw=4),
            P("M56 26 L34 48 L56 70", stroke=LIGHT, sw=10, stroke_linecap="round", stroke_linejoin="round")]


def icon_arrow_right(doc):
    return [C(48, 48, 40, GREEN, stroke=outline_of(GREEN), sw=4),
            P("M40 26 L62 48 L40 70", stroke=LIGHT, sw=10, stroke_linecap="round", stroke_linejoin="round")]


def icon_social(doc):
    # The game's page: a speech bubble with a paw.
    return [P("M14 22 Q14 12 24 12 L72 12 Q82 12 82 22 L82 58 Q82 68 72 68 L40 68 L24 84 L26 68 L24 68 Q14 68 14 58Z",
              "#5B8DEF", stroke="#3A62B5", sw=3, stroke_linejoin="round"),
            E(48, 48, 11, 9, LIGHT), C(34, 34, 5, LIGHT), C(44, 27, 5, LIGHT), C(54, 27, 5, LIGHT), C(63, 34, 5, LIGHT)]


def icon_photo(doc):
    # The photo page: a camera.
    return [R(12, 26, 72, 54, "#D86AA8", rx=14, stroke="#A8457F", sw=3),
            R(34, 16, 28, 14, "#D86AA8", rx=4, stroke="#A8457F", sw=3),
            C(48, 53, 16, LIGHT, stroke="#A8457F", sw=3), C(48, 53, 8, "#A8457F"), C(72, 38, 4, LIGHT)]


def icon_share(doc):
    return [C(66, 24, 11, GREEN, stroke=outline_of(GREEN), sw=3), C(26, 48, 11, GREEN, stroke=outline_of(GREEN), sw=3),
            C(66, 72, 11, GREEN, stroke=outline_of(GREEN), sw=3),
            line(36, 43, 56, 30, outline_of(GREEN), 5), line(36, 53, 56, 66, outline_of(GREEN), 5)]


def star_doc():
    doc = Doc(64, 64)
    doc.add(P(star_path(32, 34, 28, 12.5), "#FFD84A", stroke=GOLD_RIM, sw=OUTLINE_W, stroke_linejoin="round"))
    doc.add(P(star_path(28, 28, 8, 3.5), LIGHT, opacity=0.6))
    return doc


def sparkle_doc():
    doc = Doc(64, 64)
    doc.add(soft_glow(doc, 32, 32, 26, 26, "#FFF3C4", 0.8))
    doc.add(P(sparkle_path(32, 32, 28, 0.18), "#FFF3C4"))
    doc.add(P(sparkle_path(32, 32, 14, 0.22), LIGHT))
    return doc


def dust_doc():
    doc = Doc(96, 64)
    col = "#F3E6D2"
    for x, y, r in ((30, 40, 18), (52, 32, 22), (72, 42, 16), (46, 46, 16)):
        doc.add(C(x, y, r, col, stroke="#DCC8AA", sw=2))
    for x, y, r in ((30, 40, 16), (52, 32, 20), (72, 42, 14), (46, 46, 14)):
        doc.add(C(x, y, r, col))
    doc.add(C(44, 26, 7, LIGHT, opacity=0.8))
    return doc


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(doc.svg())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "content", "art"))
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    write_cats(out)
    for level in range(1, 31):
        write(os.path.join(out, "eggs", "egg_%d.svg" % level), egg_doc(level))
    write(os.path.join(out, "eggs", "free_ribbon.svg"), free_ribbon_doc())
    bd = os.path.join(out, "board")
    write(os.path.join(bd, "spot.svg"), spot_doc())
    write(os.path.join(bd, "fishing_spot.svg"), fishing_spot_doc())
    write(os.path.join(bd, "level_badge.svg"), level_badge_doc())
    for i in range(5):
        write(os.path.join(bd, "basket_%d.svg" % i), basket_doc(i))
    write(os.path.join(bd, "basket_full_glow.svg"), full_glow_doc())
    write(os.path.join(bd, "recycle.svg"), recycle_doc())
    write(os.path.join(bd, "highlight.svg"), highlight_doc())
    write(os.path.join(bd, "shadow.svg"), shadow_doc())
    gd = os.path.join(out, "garden")
    write(os.path.join(gd, "lawn.svg"), lawn_doc())
    write(os.path.join(gd, "pond_fish.svg"), pond_fish_doc())
    write(os.path.join(gd, "door.svg"), door_doc())
    for name, col in (("pink", FLOWER_PINK), ("yellow", FLOWER_YELLOW), ("lilac", FLOWER_LILAC)):
        write(os.path.join(gd, "flower_%s.svg" % name), flower_doc(col))
    rd = os.path.join(out, "room")
    write(os.path.join(rd, "room_bg.svg"), room_bg_doc())
    write(os.path.join(rd, "bed.svg"), bed_doc())
    write(os.path.join(rd, "shelf.svg"), shelf_doc())
    write(os.path.join(rd, "cushion.svg"), cushion_doc())
    for i in range(1, 8):
        write(os.path.join(rd, "booster_rod_%d.svg" % i), booster_rod_doc(i))
        write(os.path.join(rd, "booster_coupon_%d.svg" % i), booster_coupon_doc(i))
    fd = os.path.join(out, "figures")
    write(os.path.join(fd, "girl.svg"), girl_doc())
    write(os.path.join(fd, "mom_sleeping.svg"), mom_sleeping_doc())
    write(os.path.join(fd, "mouse.svg"), mouse_doc())
    write(os.path.join(fd, "gold_bag.svg"), gold_bag_doc())
    write(os.path.join(fd, "gold_bag_shine.svg"), gold_bag_shine_doc())
    write(os.path.join(fd, "x5_badge.svg"), x5_badge_doc())
    for figure, parts in (("girl", girl_parts()), ("mom", mom_parts()), ("mouse", mouse_parts())):
        for name, doc in parts.items():
            write(os.path.join(fd, figure, name + ".svg"), doc)
    ud = os.path.join(out, "ui")
    write(os.path.join(ud, "coin.svg"), coin_doc())
    write(os.path.join(ud, "gem.svg"), gem_doc())
    for name, fn in (("shop", icon_shop), ("booster", icon_booster), ("room", icon_room), ("yard", icon_yard),
                     ("mission", icon_mission), ("x2", icon_x2), ("settings", icon_settings), ("lock", icon_lock),
                     ("video", icon_video), ("close", icon_close), ("sound_on", icon_sound_on),
                     ("sound_off", icon_sound_off), ("music_on", icon_music_on), ("music_off", icon_music_off),
                     ("arrow_left", icon_arrow_left), ("arrow_right", icon_arrow_right), ("social", icon_social),
                     ("photo", icon_photo), ("share", icon_share)):
        write(os.path.join(ud, "icon_%s.svg" % name), icon(fn))
    write(os.path.join(ud, "star.svg"), star_doc())
    write(os.path.join(ud, "sparkle.svg"), sparkle_doc())
    write(os.path.join(ud, "dust.svg"), dust_doc())


if __name__ == "__main__":
    main()
