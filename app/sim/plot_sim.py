#!/usr/bin/python3
"""Plots of a hookcaster-sim run, drawn beside its CSV files.

    python3 app/sim/plot_sim.py runs/casual

Reads days.csv, players.csv and summary_days.csv; writes bands.png (coins, cash, tokens and line
length against days: the 10th to 90th percentile band and the median), cash_mark_dives.png (how many
dives players needed to reach a cash balance of 19.5) and ads_per_hour.png (per player, over the
whole run). Every image is 1200 x 800 pixels.
"""

import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

WIDTH_IN, HEIGHT_IN, DPI = 12, 8, 100


def read(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def bands(out, days):
    fig, axes = plt.subplots(4, 1, figsize=(WIDTH_IN, HEIGHT_IN), dpi=DPI, sharex=True)
    x = [int(r["day"]) for r in days]
    for ax, metric, label in zip(axes, ["coins", "cash", "tokens", "line"],
                                 ["coins", "cash ($)", "tokens", "line (m)"]):
        lo = [float(r[metric + "_p10"]) for r in days]
        mid = [float(r[metric + "_p50"]) for r in days]
        hi = [float(r[metric + "_p90"]) for r in days]
        ax.fill_between(x, lo, hi, alpha=0.3, label="10th to 90th percentile")
        ax.plot(x, mid, marker="o", markersize=3, label="median")
        ax.set_ylabel(label)
        ax.grid(True, alpha=0.3)
    axes[0].legend(loc="upper left")
    axes[-1].set_xlabel("day")
    fig.suptitle("Balances and line length at the end of each day")
    fig.savefig(os.path.join(out, "bands.png"), dpi=DPI)
    plt.close(fig)


def cash_mark(out, players):
    values = [int(r["cash_19.5_dives"]) for r in players if r["cash_19.5_dives"]]
    fig, ax = plt.subplots(figsize=(WIDTH_IN, HEIGHT_IN), dpi=DPI)
    if values:
        ax.hist(values, bins=min(40, max(5, len(set(values)))))
    else:
        ax.text(0.5, 0.5, "no player reached a cash balance of 19.5", ha="center", va="center",
                transform=ax.transAxes)
    ax.set_xlabel("dives until a cash balance of 19.5")
    ax.set_ylabel("players")
    ax.set_title("Dives to the cash mark (%d of %d players reached it)" % (len(values), len(players)))
    fig.savefig(os.path.join(out, "cash_mark_dives.png"), dpi=DPI)
    plt.close(fig)


def ads_per_hour(out, rows):
    per_player = {}
    for r in rows:
        ads, seconds = per_player.get(r["player"], (0, 0.0))
        per_player[r["player"]] = (ads + int(r["videos"]) + int(r["interstitials"]),
                                   seconds + float(r["play_seconds"]))
    values = [ads * 3600 / seconds for ads, seconds in per_player.values() if seconds > 0]
    fig, ax = plt.subplots(figsize=(WIDTH_IN, HEIGHT_IN), dpi=DPI)
    if values:
        ax.hist(values, bins=30)
    ax.set_xlabel("ads (rewarded videos and interstitials) per hour of play")
    ax.set_ylabel("players")
    ax.set_title("Ads per hour of play, whole run")
    fig.savefig(os.path.join(out, "ads_per_hour.png"), dpi=DPI)
    plt.close(fig)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: plot_sim.py RUN_FOLDER")
    out = sys.argv[1]
    bands(out, read(os.path.join(out, "summary_days.csv")))
    cash_mark(out, read(os.path.join(out, "players.csv")))
    ads_per_hour(out, read(os.path.join(out, "days.csv")))


if __name__ == "__main__":
    main()
