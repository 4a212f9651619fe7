#!/usr/bin/env python3
"""Counts the placeholder bodies left in a linked program: the functions of the symbol tables
that no translated body has replaced yet (their weak definition is still the one linked).

  count_placeholders.py [--nm NM] [--top N] [--symbols TSV] PROGRAM

With --symbols, the import stubs (generated, not translated) are left out of the figures.

Prints "placeholders remaining: R of F functions (T translated)" and the modules with most left.
"""

import argparse
import collections
import re
import subprocess
import sys

BODY = re.compile(r"^[0-9a-fA-F]+ ([TtWw]) game::(\w+)::psp_func_([0-9A-F]{8})::body\(unsigned int\)$")


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("--nm", default="nm")
    p.add_argument("--top", type=int, default=5)
    p.add_argument("--symbols")
    p.add_argument("program")
    args = p.parse_args(argv)
    try:
        listing = subprocess.run([args.nm, "-C", "--defined-only", args.program], check=True,
                                 stdout=subprocess.PIPE, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        print(f"count_placeholders: cannot list the symbols of {args.program}: {e}", file=sys.stderr)
        return 1
    stubs = set()
    if args.symbols:
        with open(args.symbols, encoding="utf-8") as f:
            for row in f.read().split("\n")[1:]:
                cells = row.split("\t")
                if len(cells) == 6 and cells[4] == "stub":
                    stubs.add((cells[0], int(cells[1], 16)))
    left = collections.Counter()
    done = collections.Counter()
    for line in listing.splitlines():
        m = BODY.match(line)
        if not m or (m.group(2), int(m.group(3), 16)) in stubs:
            continue
        (left if m.group(1) in "Ww" else done)[m.group(2)] += 1
    total = sum(left.values()) + sum(done.values())
    print(f"placeholders remaining: {sum(left.values())} of {total} functions ({sum(done.values())} translated)")
    for module, n in left.most_common(args.top):
        print(f"  {module}: {n} left, {done[module]} translated")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
