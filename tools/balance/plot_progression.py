#!/usr/bin/python3
"""Draws the balance simulator's progression: gold per second (log scale) and the
player level against play time, from the CSV that `balance_sim --csv` writes.

    plot_progression.py SAMPLES.csv OUT.png

Needs matplotlib (Debian: python3-matplotlib; scripts/setup-debian.sh tools).
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    hours, gold, level = [], [], []
    with open(argv[1], newline="") as f:
        for row in csv.DictReader(f):
            gps = float(row["gold_per_second"])
            if gps <= 0:
                continue  # nothing to show on a log scale before the first fishing cat
            hours.append(float(row["seconds"]) / 3600)
            gold.append(gps)
            level.append(int(row["player_level"]))
    if not hours:
        print("no samples with gold per second in " + argv[1], file=sys.stderr)
        return 1

    fig, left = plt.subplots(figsize=(8, 4.5), dpi=100)
    left.set_yscale("log")
    left.plot(hours, gold, color="#e0a000", linewidth=2, label="gold per second")
    left.set_xlabel("play time (hours)")
    left.set_ylabel("gold per second (log scale)", color="#a07000")
    left.grid(True, which="major", alpha=0.3)
    right = left.twinx()
    right.step(hours, level, where="post", color="#6a5acd", linewidth=2, label="player level")
    right.set_ylabel("player level", color="#6a5acd")
    right.set_ylim(bottom=0)
    lines = left.get_lines() + right.get_lines()
    left.legend(lines, [l.get_label() for l in lines], loc="upper left")
    left.set_title("Progression of the balance bot")
    fig.tight_layout()
    fig.savefig(argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
