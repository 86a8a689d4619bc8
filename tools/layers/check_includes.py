#!/usr/bin/env python3
"""Checks that #include lines follow the code's direction.

Top level: engine/ includes only engine/; services/ only engine/ and services/; game/ only engine/,
services/ and game/; server/ only engine/, services/ and server/; app/ and web/ are the programs
and include anything below them. SDL is included only in engine/backend/, app/ and web/.

Inside game/ each folder has a rank (LAYERS below, bottom first); a file may include its
own folder and folders of a lower rank, never a higher or an equal one, so the folders
cannot include each other in a circle.

Usage: check_includes.py [ROOT]   (ROOT defaults to the repository); exit 1 on a violation.
"""
import os
import re
import sys

# game/ folders, bottom first.
LAYERS = [
    "persistence",  # saved data, its keys and files
    "config",       # the content tables
    "core",         # events, startup loader, services, pools, texts, sound, interface kit
    "social",       # analytics, logins, sharing
    "ads",          # ad breaks, sponsor offers, cross promotion
    "board",        # cats, spots, moving and merging
    "economy",      # gold, levels, shop, offers, rewards
    "missions",
    "garden",       # the garden's life around the board
    "onboarding",   # loading, opening, tutorial, feature highlights
    "saves",        # cloud saves and backups
    "ui",           # the heads-up display and game-wide windows
    "scenes",       # builds the scenes from every folder's builder
]
RANK = {name: i for i, name in enumerate(LAYERS)}

# Top-level folders and the top-level folders they may include.
TOP = {
    "engine": {"engine"},
    "services": {"engine", "services"},
    "game": {"engine", "services", "game"},
    "server": {"engine", "services", "server"},
}
PROGRAMS = {"app", "web"}  # may include everything below them
SDL_ALLOWED = ("engine/backend/", "app/", "web/")

# Known debts: "file -> included header" pairs still against the direction. Keep it empty.
ALLOWED = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def sources(root):
    for top in list(TOP) + sorted(PROGRAMS):
        base = os.path.join(root, top)
        for d, dirs, files in os.walk(base):
            dirs[:] = [x for x in dirs if x not in ("build", "deps", "node_modules")]
            for f in files:
                if f.endswith((".h", ".hpp", ".cpp", ".cc")):
                    p = os.path.join(d, f)
                    yield os.path.relpath(p, root).replace(os.sep, "/")


def check(root):
    problems = []
    for rel in sorted(sources(root)):
        parts = rel.split("/")
        top = parts[0]
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
            lines = fh.readlines()
        for n, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, inc = m.groups()
            close = ">" if kind == "<" else '"'
            where = f"{rel}:{n}: #include {kind}{inc}{close}"
            if inc.split("/")[0].startswith("SDL") and not rel.startswith(SDL_ALLOWED):
                problems.append(f"{where}: SDL is used only in engine/backend/, app/ and web/")
                continue
            if kind == "<":
                continue
            ip = inc.split("/")
            if len(ip) == 1:
                continue  # a header beside the file
            itop = ip[0]
            if top in PROGRAMS or f"{rel} -> {inc}" in ALLOWED:
                continue
            if itop not in TOP.get(top, set()):
                problems.append(f"{where}: {top}/ may not include {itop}/")
                continue
            if top == "game" and itop == "game" and len(parts) > 2 and len(ip) > 2:
                src, dst = parts[1], ip[1]
                if src == dst:
                    continue
                if src not in RANK or dst not in RANK:
                    problems.append(f"{where}: game/{src if src not in RANK else dst}/ has no layer")
                elif RANK[dst] >= RANK[src]:
                    problems.append(f"{where}: game/{src}/ may not include game/{dst}/ (it is above)")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    problems = check(os.path.abspath(root))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the direction")
        return 1
    print("includes follow the direction")
    return 0


if __name__ == "__main__":
    sys.exit(main())
