#!/usr/bin/env python3
"""Builds the synthetic boot image and runs skql_host on it (the ISO, --seconds N), then checks
the end-of-run report: the main loop ran, the overlays the image carries were switched in, and no
dispatch missed, no guest access was bad, no firmware call was unknown, and no stack pointer came
back unbalanced but at the addresses allowed.

    python3 tools/boot_image_run.py --host build/release/skql_host --out DIR [--seconds 10]
"""

import argparse
import os
import re
import subprocess
import sys

import boot_image

# Stack reports known to be false (the checker misreads these two routines' frames).
ALLOWED_UNBALANCED = {0x089069B4, 0x08811D50}


def report_number(log, label):
    m = re.search(r"^" + re.escape(label) + r"\s+(\d+)", log, re.M)
    return int(m.group(1)) if m else None


def check(log, overlays, min_frames):
    """The failures the run's output shows, as lines."""
    bad = []
    if "=== report ===" not in log:
        bad.append("no end-of-run report")
    for label in ("dispatch misses", "unimplemented fw"):
        n = report_number(log, label)
        if n != 0:
            bad.append(f"{label}: {n}")
    m = re.search(r"^\s*bad guest accesses\s+(\d+)", log, re.M)
    if m or "bad read" in log or "bad write" in log:
        bad.append("bad guest accesses: " + (m.group(1) if m else "some"))
    for a in re.findall(r"sp UNBALANCED in 0x([0-9A-Fa-f]{8})", log):
        if int(a, 16) not in ALLOWED_UNBALANCED:
            bad.append(f"sp UNBALANCED in 0x{a}")
    frames = report_number(log, "game frames") or 0
    if frames < min_frames:
        bad.append(f"{frames} game frames, fewer than {min_frames}")
    for name in overlays:
        if not re.search(r"overlay slot \d: " + re.escape(name) + r" \([0-9A-F]{8}\) loaded, recompiled code switched in",
                         log):
            bad.append(f"overlay {name} was not switched in")
    return bad


def main(argv=None):
    p = argparse.ArgumentParser()
    p.add_argument("--host", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--seconds", type=int, default=10)
    p.add_argument("--min-frames", type=int, default=30)
    a = p.parse_args(argv)
    a.host = os.path.abspath(a.host)
    if boot_image.main(["--out", a.out, "--iso"]) != 0:
        return 1
    env = dict(os.environ, SKQL_RENDER="null", SKQL_NO_GAMEPAD="1")
    try:
        r = subprocess.run([a.host, "EBOOT.BIN", "root", "--iso", "disc.iso", "--seconds", str(a.seconds)],
                           cwd=a.out, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=a.seconds + 30)
    except subprocess.TimeoutExpired:
        print("boot_image_run: skql_host did not end", file=sys.stderr)
        return 1
    log = r.stdout.decode("utf-8", "replace")
    with open(os.path.join(a.out, "run.log"), "w", encoding="utf-8") as f:
        f.write(log)
    overlays = [boot_image.overlay_title(boot_image.Repo(), row["content"])
                for row in boot_image.read_tsv(os.path.join(boot_image.TABLES, "archive.tsv")) if row["kind"] == "overlay"]
    bad = check(log, overlays, a.min_frames)
    if r.returncode != 0:
        bad.append(f"skql_host ended with {r.returncode}")
    frames = report_number(log, "game frames")
    print(f"boot_image_run: {frames} game frames in {a.seconds} s; overlays {', '.join(overlays)}")
    for line in bad:
        print(f"boot_image_run: FAIL {line}")
    if bad:
        print(f"boot_image_run: the run's output is in {os.path.join(a.out, 'run.log')}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
