#!/usr/bin/env python3
"""Writes the economy tables (content/tables/CatPrice.json, MergeEXP.json,
EXPAndRewards.json) and the mission table ("Mission Collection.json") from the few
numbers they are designed from, so a tuning pass changes a parameter here, reruns
this script and the balance simulator.

    python3 tools/balance/make_tables.py [content/tables]
"""
import json
import math
import os
import sys

CAT_LEVELS = 30          # the catalogue's top level; the shop sells 1..29
TOP_PLAYER_LEVEL = 60    # the highest player level; one more row caps the table

# Cat prices: a level costs a little more than the two cats of the level below that
# merge into it, the more so at the top, so buying low and merging stays the
# thrifty way until a level's own price has grown through repeated purchases.
BASE_PRICE = 150.0
PRICE_STEP_LOW = 2.4     # level-to-level factor at level 1
PRICE_STEP_HIGH = 2.6    # ... rising to this at level 29
RATE_LOW = 1.22          # growth per purchase of a low level
RATE_HIGH = 1.13         # ... easing to this at level 29 (high levels are bought less often)
GEM_BASE = 3.0           # gem price of level 2; each level up about a fifth more
GEM_STEP = 1.2

# Experience: a merge is worth more the higher the cat it makes; each player level
# asks a little more than the one before.
MERGE_EXP_BASE = 2.0
MERGE_EXP_STEP = 1.32
EXP_FIRST = 2            # level 1: the tutorial's first merge (one level-2 cat)
EXP_BASE = 12.0
EXP_STEP = 1.24

# Gold paid by the first levels, before "x" (five times the highest cat's capacity) takes over.
EARLY_GOLD = {1: "200", 2: "500", 3: "1000"}
GEM_EVERY = 5            # gem goals every five levels
# Levels that open a normal spot / a fishing spot (the board has six more of each).
NORMAL_SPOT_LEVELS = [2, 4, 6, 8, 11, 14]
FISHING_SPOT_LEVELS = [3, 5, 7, 9, 12, 15]

# Missions. Daily ones fit one or two sessions of a day; achievements are spaced
# along the simulator's progression: one every few minutes in the first hour, then
# about one an hour. Online targets are seconds and stay within the hour, since the
# screen shows them as "mm:ss". The x2 text reads "once", so x2 rows have target 1.
DAILY, ACHIEVEMENT = 0, 1
GOLD, DIAMONDS = 0, 1
DAILY_MISSIONS = [
    # (ID, class, target, reward type, reward value, cat level)
    ("daily_merge_30", "MergeMission", 30, GOLD, 3, 0),
    ("daily_collect_15", "CollectFishMission", 15, GOLD, 2, 0),
    ("daily_speedx2_1", "BoostSpeedMission", 1, DIAMONDS, 2, 0),
    ("daily_video_3", "WatchAdMission", 3, DIAMONDS, 3, 0),
    ("daily_online_600", "OnlineMission", 600, GOLD, 2, 0),
    ("daily_online_900", "OnlineMission", 900, DIAMONDS, 2, 0),
    ("daily_cat5_3", "CreatedCatMission", 3, GOLD, 4, 5),
]
# Achievements pay one unit (one gem, or the gold of factor 1) whatever the row
# says, so their reward value is written as 1.
MERGE_STEPS = [10, 25, 50, 100, 150, 250, 350, 500, 1000]
COLLECT_STEPS = [10, 50, 200, 500, 1500, 4000, 10000]
VIDEO_STEPS = [1, 5, 20, 50]
ONLINE_STEPS = [1800, 3600]
CAT_STEPS = [5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 25, 30]


def missions():
    rows = []
    for mid, cls, target, reward, value, level in DAILY_MISSIONS:
        rows.append(mission_row(mid, cls, DAILY, target, reward, value, level))
    for i, n in enumerate(MERGE_STEPS):
        rows.append(mission_row("merge_%d" % n, "MergeMission", ACHIEVEMENT, n, GOLD if i % 2 == 0 else DIAMONDS, 1))
    for i, n in enumerate(COLLECT_STEPS):
        rows.append(mission_row("collect_%d" % n, "CollectFishMission", ACHIEVEMENT, n,
                                GOLD if i % 2 == 0 else DIAMONDS, 1))
    rows.append(mission_row("speedx2_1", "BoostSpeedMission", ACHIEVEMENT, 1, DIAMONDS, 1))
    for n in VIDEO_STEPS:
        rows.append(mission_row("video_%d" % n, "WatchAdMission", ACHIEVEMENT, n, DIAMONDS, 1))
    for n in ONLINE_STEPS:
        rows.append(mission_row("online_%d" % n, "OnlineMission", ACHIEVEMENT, n, GOLD, 1))
    for level in CAT_STEPS:
        rows.append(mission_row("cat_%d" % level, "CreatedCatMission", ACHIEVEMENT, 1,
                                DIAMONDS if level % 2 else GOLD, 1, level))
    ids = [r["ID"] for r in rows]
    assert len(ids) == len(set(ids)), "mission IDs must be unique"
    for r in rows:
        assert r["target"] >= 1, r["ID"]
        assert ("online" in r["ID"]) == (r["class"] == "OnlineMission"), r["ID"]
    return rows


def mission_row(mid, cls, family, target, reward, value, level=0):
    what = {"MergeMission": "merge %d times", "CollectFishMission": "collect %d baskets",
            "BoostSpeedMission": "use x2 %d time(s)", "WatchAdMission": "watch %d videos",
            "OnlineMission": "play %d seconds", "CreatedCatMission": "get %d cat(s)"}[cls] % target
    if cls == "CreatedCatMission":
        what += " of level %d" % level
    row = {"class": cls, "ID": mid, "description": ("daily: " if family == DAILY else "") + what,
           "missionType": family, "rewardType": reward, "rewardValue": value, "target": target}
    if cls == "CreatedCatMission":
        row["catLevel"] = level
    return row


def lerp(a, b, t):
    return a + (b - a) * t


def cat_name(content, level):
    path = os.path.join(content, "cats", "CatDataCollection", "CatData%d.json" % level)
    try:
        with open(path) as f:
            return json.load(f)["catName"]
    except (OSError, KeyError, ValueError):
        return "Cat %d" % level


def cat_price(content):
    rows, price = [], BASE_PRICE
    for level in range(1, CAT_LEVELS):
        t = (level - 1) / (CAT_LEVELS - 2)
        if level > 1:
            price *= lerp(PRICE_STEP_LOW, PRICE_STEP_HIGH, t)
        rate = round(lerp(RATE_LOW, RATE_HIGH, t), 3)
        gems = max(1, round(GEM_BASE * GEM_STEP ** (level - 2))) if level > 1 else 1
        rows.append({"name": cat_name(content, level), "price": float(round(price, -1 if price > 100 else 0)),
                     "rate": rate, "diamondprice": gems})
    return rows


def merge_exp():
    return [{"mergelvl": level, "expearned": round(MERGE_EXP_BASE * MERGE_EXP_STEP ** (level - 2)), "rate": 0.0}
            for level in range(2, CAT_LEVELS + 1)]


def exp_and_rewards():
    rows = [{"explvl": 0, "expreq": 0.0, "centralslot": 0, "fishslot": 0, "gold": "0", "diamond": 0, "rate": 0.0}]
    for level in range(1, TOP_PLAYER_LEVEL + 1):
        expreq = EXP_FIRST if level == 1 else round(EXP_BASE * EXP_STEP ** (level - 2))
        rows.append({
            "explvl": level,
            "expreq": float(expreq),
            "centralslot": 1 if level in NORMAL_SPOT_LEVELS else 0,
            "fishslot": 1 if level in FISHING_SPOT_LEVELS else 0,
            "gold": EARLY_GOLD.get(level, "x"),
            "diamond": 5 * (level // GEM_EVERY) if level % GEM_EVERY == 0 else 0,
            "rate": 0.0,
        })
    # The cap: a requirement no 32-bit experience count can reach, so the top level stays the top.
    rows.append({"explvl": TOP_PLAYER_LEVEL + 1, "expreq": 1e12, "centralslot": 0, "fishslot": 0,
                 "gold": "0", "diamond": 0, "rate": 0.0})
    return rows


def write(folder, name, rows):
    # One row a line, so a tuning pass reads as a short diff; no spreadsheet behind it.
    with open(os.path.join(folder, name + ".json"), "w") as f:
        f.write("{\"SheetName\": \"\", \"WorksheetName\": \"\", \"dataArray\": [\n")
        f.write(",\n".join("  " + json.dumps(r) for r in rows))
        f.write("\n]}\n")


def write_list(folder, name, rows):
    with open(os.path.join(folder, name + ".json"), "w") as f:
        f.write("{\"list\": [\n")
        f.write(",\n".join("  " + json.dumps(r) for r in rows))
        f.write("\n]}\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "tables")
    write(folder, "CatPrice", cat_price(os.path.join(folder, "..")))
    write(folder, "MergeEXP", merge_exp())
    write(folder, "EXPAndRewards", exp_and_rewards())
    write_list(folder, "Mission Collection", missions())


if __name__ == "__main__":
    main()
