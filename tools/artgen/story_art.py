#!/usr/bin/env python3
"""Writes the onboarding art: the opening picture, the story pages, the girl's
dialog face, the pointing hand and the focus ring, under content/art/.

It composes scenes from the figures artgen.py draws (the girl, her sleeping mother,
the cats, the garden pieces), so every picture keeps the game's look. Standard
library only; the output is deterministic.

Run: python3 tools/artgen/story_art.py [--out content/art]
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artgen as A  # noqa: E402


def embed(doc, src, transform, tag):
    """Draws the Doc `src` inside `doc` under `transform`, its gradients renamed so they never clash."""
    defs = "".join(src.defs)
    body = "".join(src.items)
    ids = re.findall(r'id="([^"]+)"', defs)
    for i in sorted(set(ids), key=len, reverse=True):
        new = "%s%s" % (tag, i)
        defs = defs.replace('id="%s"' % i, 'id="%s"' % new)
        defs = defs.replace("#%s)" % i, "#%s)" % new)
        body = body.replace("url(#%s)" % i, "url(#%s)" % new)
    if defs:
        doc.defs.append(defs)
    doc.add('<g transform="%s">%s</g>' % (transform, body))


def cat(level):
    parts = A.cat_parts(level)
    return A.merge_docs([parts[k] for k in ("accessory_back", "tail", "body", "head", "accessory_front")])


def sky_and_lawn(doc, w, h, horizon):
    doc.add(A.R(0, 0, w, horizon + 40, doc.lin([(0, "#BFE7F7"), (1, "#EAF7FC")])))
    doc.add(A.C(w - 170, 160, 70, "#FFE27A", opacity=0.95), A.C(w - 170, 160, 100, "#FFE27A", opacity=0.3))
    for cx, cy, s in ((200, 200, 1.0), (520, 130, 0.8)):
        for dx, r in ((-50, 40), (0, 56), (50, 42)):
            doc.add(A.C(cx + dx * s, cy, r * s, A.LIGHT, opacity=0.92))
    doc.add(A.P("M0 %d Q%d %d %d %d L%d %d L0 %d Z" % (horizon, w * 0.5, horizon - 70, w, horizon, w, h, h),
                doc.lin([(0, A.LAWN_A), (1, A.LAWN_B)]), stroke=A.darken(A.LAWN_B, 0.15), sw=A.OUTLINE_W))


def flowers(doc, spots):
    cols = (A.FLOWER_PINK, A.FLOWER_YELLOW, A.FLOWER_LILAC)
    for i, (x, y, r) in enumerate(spots):
        doc.add(A.flower(x, y, r, cols[i % 3]))


def house(doc, x, y, s=1.0):
    w, h = 360 * s, 300 * s
    doc.add(A.R(x, y, w, h, "#FFF1DC", rx=18 * s, stroke=A.CREAM_BORDER, sw=4))
    doc.add(A.P("M%s %s L%s %s L%s %s Z" % (A.n(x - 30 * s), A.n(y + 10 * s), A.n(x + w / 2), A.n(y - 150 * s),
                                          A.n(x + w + 30 * s), A.n(y + 10 * s)),
                "#E2786A", stroke="#A84A44", sw=4, stroke_linejoin="round"))
    doc.add(A.R(x + w * 0.38, y + h * 0.45, w * 0.24, h * 0.55, A.WOOD, rx=12 * s, stroke="#8A5A33", sw=3))
    for wx in (x + w * 0.1, x + w * 0.7):
        doc.add(A.R(wx, y + h * 0.25, w * 0.2, h * 0.22, "#A9DCF5", rx=8 * s, stroke="#8A5A33", sw=3))


def pond(doc, cx, cy, rx, ry):
    doc.add(A.E(cx, cy, rx + 14, ry + 10, A.PATH, stroke=A.darken(A.PATH, 0.2), sw=3))
    doc.add(A.E(cx, cy, rx, ry, doc.lin([(0, A.POND_HI), (1, A.POND)]), stroke=A.darken(A.POND, 0.25), sw=3))
    doc.add(A.P("M%s %s Q%s %s %s %s" % (A.n(cx - rx * 0.5), A.n(cy - ry * 0.2), A.n(cx), A.n(cy - ry * 0.45),
                                        A.n(cx + rx * 0.4), A.n(cy - ry * 0.25)),
                stroke=A.LIGHT, sw=6, stroke_linecap="round", opacity=0.7))


def frame(doc, w, h):
    """A soft vignette so the page sits well on the cream panel."""
    doc.add(A.R(4, 4, w - 8, h - 8, "none", rx=36, stroke=A.CREAM_BORDER, sw=8))


def opening_doc():
    w, h = 1080, 1500
    doc = A.Doc(w, h)
    sky_and_lawn(doc, w, h, 760)
    house(doc, 600, 520, 1.0)
    pond(doc, 300, 1180, 220, 90)
    flowers(doc, ((110, 880, 26), (960, 930, 24), (820, 1300, 30), (520, 980, 20), (140, 1360, 28)))
    embed(doc, A.girl_doc(), "translate(420 640) scale(1.35)", "g")
    for i, (lv, x, y, s) in enumerate(((1, 120, 860, 1.0), (4, 700, 900, 1.05), (9, 210, 1080, 0.9),
                                       (15, 780, 1150, 1.1))):
        embed(doc, cat(lv), "translate(%d %d) scale(%s)" % (x, y, s), "c%d" % i)
    # a badge of the game: the first cat on a cream medallion with a gold rim
    doc.add(A.C(300, 250, 150, A.CREAM, stroke=A.GOLD_RIM, sw=10))
    embed(doc, cat(1), "translate(190 140) scale(0.86)", "t")
    for x, y in ((150, 120), (460, 140), (430, 390)):
        doc.add(A.P(A.sparkle_path(x, y, 24), "#FFE27A"))
    return doc


def face_doc():
    doc = A.Doc(300, 300)
    doc.add(A.C(150, 150, 144, A.CREAM, stroke=A.CREAM_BORDER, sw=6))
    doc.add(A.C(150, 150, 128, doc.lin([(0, "#CFEFFB"), (1, "#A9E4F5")])))
    embed(doc, A.girl_doc(), "translate(-18 18) scale(1.4)", "f")
    # keep the body out of the round frame: a cream band hides what falls below it
    doc.add(A.P("M0 300 L0 250 Q150 330 300 250 L300 300 Z", A.CREAM))
    return doc


def page_doc(kind):
    w, h = 880, 840
    doc = A.Doc(w, h)
    if kind == "hello":
        sky_and_lawn(doc, w, h, 470)
        flowers(doc, ((90, 560, 24), (780, 600, 26), (700, 760, 20), (160, 760, 22)))
        embed(doc, A.girl_doc(), "translate(300 230) scale(1.45)", "g")
        embed(doc, cat(2), "translate(40 520) scale(1.0)", "c1")
        embed(doc, cat(6), "translate(610 530) scale(1.0)", "c2")
        for x, y in ((250, 170), (640, 150), (150, 330)):
            doc.add(A.P(A.sparkle_path(x, y, 22), "#FFE27A"))
    elif kind == "home":
        sky_and_lawn(doc, w, h, 420)
        house(doc, 460, 220, 0.95)
        pond(doc, 250, 650, 190, 80)
        flowers(doc, ((80, 470, 22), (820, 520, 22), (620, 760, 26)))
        embed(doc, A.girl_doc(), "translate(560 420) scale(0.95)", "g")
        for i, (lv, x, y) in enumerate(((1, 60, 480), (3, 300, 470), (5, 690, 600))):
            embed(doc, cat(lv), "translate(%d %d) scale(0.75)" % (x, y), "c%d" % i)
    elif kind == "room":
        room = A.room_bg_doc()
        embed(doc, room, "scale(%s)" % A.n(w / room.w), "r")
        embed(doc, A.bed_doc(), "translate(190 430) scale(1.0)", "b")
        embed(doc, A.girl_doc(), "translate(40 360) scale(1.05)", "g")
    elif kind == "mom":
        doc.add(A.R(0, 0, w, h, doc.lin([(0, "#FBE3C8"), (1, "#F3CFAE")])))
        doc.add(A.R(40, 70, 330, 300, "#A9DCF5", rx=14, stroke="#8A5A33", sw=6))
        doc.add(A.C(290, 150, 36, "#FFE27A", opacity=0.9))
        embed(doc, A.mom_sleeping_doc(), "translate(80 330) scale(1.75)", "m")
        embed(doc, cat(3), "translate(620 560) scale(0.85)", "c")
    else:  # hope: a magical cat glowing for the mother
        doc.add(A.R(0, 0, w, h, doc.lin([(0, "#3D3A7A"), (1, "#8E7BFF")])))
        for i in range(24):
            x = (i * 197) % w
            y = (i * 131) % (h // 2)
            doc.add(A.P(A.sparkle_path(x + 20, y + 30, 8 + (i % 3) * 4), "#FFF3B0", opacity=0.85))
        doc.add(A.soft_glow(doc, 560, 520, 260, 260, "#FFE27A", 0.55))
        embed(doc, cat(28), "translate(380 300) scale(1.45)", "c")
        embed(doc, A.girl_doc(), "translate(60 380) scale(1.1)", "g")
    frame(doc, w, h)
    return doc


def hand_doc():
    """A pointing hand, fingertip at the top, 30 % from the left (its pivot in the game)."""
    doc = A.Doc(200, 200)
    skin, line = "#FFE1C8", "#C98A6A"
    doc.add(A.R(44, 6, 32, 110, skin, rx=16, stroke=line, sw=A.OUTLINE_W))  # the finger
    doc.add(A.P("M40 92 Q38 70 58 72 L150 80 Q178 84 178 116 L172 160 Q166 192 128 194 L84 194 "
                "Q52 190 46 160 Z", skin, stroke=line, sw=A.OUTLINE_W, stroke_linejoin="round"))
    for x in (92, 120, 148):
        doc.add(A.P("M%d 86 L%d 112" % (x, x - 2), stroke=line, sw=3, stroke_linecap="round"))
    doc.add(A.R(50, 10, 20, 16, A.LIGHT, rx=8, opacity=0.7))  # the nail's glint
    doc.add(A.R(70, 176, 90, 22, "#5CC46A", rx=10, stroke="#3E9A4C", sw=2))  # a green cuff
    return doc


def focus_ring_doc():
    doc = A.Doc(240, 240)
    doc.add(A.soft_glow(doc, 120, 120, 118, 118, "#FFE27A", 0.55))
    doc.add(A.C(120, 120, 96, "none", stroke="#FFC94A", sw=12))
    doc.add(A.C(120, 120, 96, "none", stroke=A.LIGHT, sw=4, stroke_dasharray="10 16"))
    for ang in range(0, 360, 90):
        import math
        x = 120 + 112 * math.cos(math.radians(ang + 45))
        y = 120 + 112 * math.sin(math.radians(ang + 45))
        doc.add(A.P(A.sparkle_path(x, y, 14), "#FFE27A"))
    return doc


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "content", "art"))
    out = os.path.normpath(ap.parse_args().out)
    sd = os.path.join(out, "story")
    A.write(os.path.join(sd, "opening.svg"), opening_doc())
    A.write(os.path.join(sd, "girl_face.svg"), face_doc())
    for name, kind in (("story1_hello", "hello"), ("story1_home", "home"), ("story2_room", "room"),
                       ("story2_mom", "mom"), ("story3_hope", "hope")):
        A.write(os.path.join(sd, name + ".svg"), page_doc(kind))
    A.write(os.path.join(out, "ui", "hand.svg"), hand_doc())
    A.write(os.path.join(out, "ui", "focus_ring.svg"), focus_ring_doc())


if __name__ == "__main__":
    main()
