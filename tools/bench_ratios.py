#!/usr/bin/env python3
"""Runs the hot-path benchmarks and prints each figure against its baseline from the same run:
the kit's direct call against a plain native call, guest loads and stores against host ones,
dispatch against a dense pointer table, and the software rasteriser against a plain fill of the
frame, with the goal each must meet. Medians of --repetitions runs.

  bench_ratios.py --bench-dir build/release/bench [--repetitions 5]

Exits 0 whether or not the goals are met (the figures depend on the machine); prints "miss" on
the lines that do not meet theirs.
"""

import argparse
import json
import os
import subprocess
import sys

# (binary, subject, baseline, kind, goal): kind "delta" compares subject - baseline in ns with
# the goal, "ratio" subject / baseline, "rate" the subject's items per second (Mpix/s) alone,
# "time" its nanoseconds alone, and "counter" a counter the benchmark reports (named after the
# "@" of subject and baseline) alone.
CHECKS = [
    ("kit_bench", "BM_KitCallDirect", "BM_PlainCall", "delta", 1.5),
    ("core_bench", "BM_StoreU32", "BM_HostStoreU32", "ratio", 1.3),
    ("core_bench", "BM_LoadU32", "BM_HostLoadU32", "ratio", 1.3),
    ("core_bench", "BM_DispatchHit/300000", "BM_DensePointerTable/300000", "time", 8.0),
    ("core_bench", "BM_DispatchRandomHit/300000/4/repeats:5", "BM_DensePointerTableRandom/300000/repeats:5",
     "time", 8.0),
    ("core_bench", "BM_DispatchRandomHit/300000/16/repeats:5", "BM_DensePointerTableRandom/300000/repeats:5",
     "time", 8.0),
    ("graphics_bench", "BM_SoftFlatFill", "BM_FrameFill", "rate", 500.0),
    ("graphics_bench", "BM_SoftTexturedBlendedDepth", "BM_FrameFill", "rate", 250.0),
    ("graphics_bench", "BM_SoftTexturedBlendedDepth", "BM_SoftFlatFill", "ratio", 20.0),
    ("kernel_bench", "BM_TokenHandover/iterations:5000@handover_median_us",
     "BM_BareCondvarWake/iterations:5000@wake_median_us", "counter", 10.0),
]


def split(name):
    """A check's benchmark name and the counter it reads (None: its time)."""
    run_name, _, counter = name.partition("@")
    return run_name, counter or None


def run(binary, names, repetitions):
    pattern = "^(" + "|".join(sorted(n.split("/")[0] for n in names)) + ")(/.*)?$"
    out = subprocess.run([binary, f"--benchmark_filter={pattern}", f"--benchmark_repetitions={repetitions}",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        # Benchmarks timed by the wall clock (their work runs on other threads too) carry a
        # "/real_time" suffix; the checks name them without it.
        name = b["run_name"].removesuffix("/real_time")
        per_item = b.get("items_per_second")
        ns = b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        medians[name] = {"ns": ns, "per_second": per_item, "counters": b}
    return medians


def per_item_ns(m):
    return 1e9 / m["per_second"] if m["per_second"] else m["ns"]


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("--bench-dir", required=True)
    p.add_argument("--repetitions", type=int, default=5)
    args = p.parse_args(argv)
    wanted = {}
    for binary, subject, baseline, _, _ in CHECKS:
        wanted.setdefault(binary, set()).update({split(subject)[0], split(baseline)[0]})
    results = {b: run(os.path.join(args.bench_dir, b), names, args.repetitions) for b, names in wanted.items()}
    for binary, subject, baseline, kind, goal in CHECKS:
        (subject, s_counter), (baseline, b_counter) = split(subject), split(baseline)
        s, b = results[binary].get(subject), results[binary].get(baseline)
        if s is None or b is None:
            print(f"{subject}: not measured (is {binary} current?)")
            continue
        s_ns, b_ns = per_item_ns(s), per_item_ns(b)
        if kind == "counter":
            value, base = s["counters"].get(s_counter), b["counters"].get(b_counter)
            if value is None or base is None:
                print(f"{subject}: no {s_counter} or {b_counter} (is {binary} current?)")
                continue
            text = f"{s_counter} {value:.2f} ({baseline} {b_counter} {base:.2f})"
            met = value <= goal
        elif kind == "delta":
            value, text = s_ns - b_ns, f"+{s_ns - b_ns:.2f} ns over {baseline} ({s_ns:.2f} vs {b_ns:.2f} ns)"
            met = value <= goal
        elif kind == "ratio":
            value, text = s_ns / b_ns, f"{s_ns / b_ns:.2f}x {baseline} ({s_ns:.2f} vs {b_ns:.2f} ns)"
            met = value <= goal
        elif kind == "time":
            value, text = s_ns, f"{s_ns:.2f} ns ({baseline} {b_ns:.2f} ns)"
            met = value <= goal
        else:
            value = 1e3 / s_ns
            text = f"{value:.0f} Mpix/s ({baseline} {1e3 / b_ns:.0f} Mpix/s)"
            met = value >= goal
        print(f"{subject}: {text}; goal {'<=' if kind != 'rate' else '>='} {goal:g} {'ok' if met else 'miss'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
