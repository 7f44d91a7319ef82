#!/usr/bin/env python3
"""Runs the same benchmarks of two builds in one session, alternating, and prints their frame
counters side by side: the build before a change next to the build after it, on the same machine at
the same moment. Each counter is the median over the rounds.

  bench/compare_builds.py BEFORE_BUILD AFTER_BUILD [--rounds N] [--filter REGEX]

BEFORE_BUILD and AFTER_BUILD are build folders holding bench/dive/bench_dive and
bench/session/bench_session.
"""

import argparse
import json
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

PROGRAMS = ["bench/dive/bench_dive", "bench/session/bench_session"]
COUNTERS = ["median_ns", "p99_ns", "p999_ns", "max_ns", "alloc_frames_pct"]
PRINTED = COUNTERS + ["time_ns"]


def run(binary, bench_filter):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([str(binary), f"--benchmark_filter={bench_filter}", f"--benchmark_out={out.name}",
                        "--benchmark_out_format=json"], check=True, stdout=subprocess.DEVNULL)
        return json.load(open(out.name))["benchmarks"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before", type=Path)
    parser.add_argument("after", type=Path)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--filter", default=".")
    args = parser.parse_args()

    # results[name][side][counter] = one value per round
    results = {}
    for round_index in range(args.rounds):
        # Alternate which side goes first, so a drift of the machine does not favour one.
        sides = ["before", "after"] if round_index % 2 == 0 else ["after", "before"]
        for side in sides:
            root = args.before if side == "before" else args.after
            for program in PROGRAMS:
                for b in run(root / program, args.filter):
                    name = b["name"].split("/")[0]
                    per = results.setdefault(name, {}).setdefault(side, {})
                    for counter in COUNTERS:
                        if counter in b:
                            per.setdefault(counter, []).append(b[counter])
                    if "median_ns" not in b:
                        # A benchmark timed by the library alone: its time per iteration.
                        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
                        per.setdefault("time_ns", []).append(b["real_time"] * scale)
        print(f"round {round_index + 1}/{args.rounds} done", file=sys.stderr)

    print(f"{'benchmark':26} {'counter':17} {'before':>12} {'after':>12} {'after/before':>13}")
    for name, sides in results.items():
        for counter in PRINTED:
            before = sides.get("before", {}).get(counter)
            after = sides.get("after", {}).get(counter)
            if not before or not after:
                continue
            b = statistics.median(before)
            a = statistics.median(after)
            ratio = f"{a / b:.2f}" if b else "-"
            print(f"{name:26} {counter:17} {b:12.1f} {a:12.1f} {ratio:>13}")


if __name__ == "__main__":
    main()
