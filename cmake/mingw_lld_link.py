#!/usr/bin/env python3
"""Runs one link of the mingw-w64 compiler driver through ld.lld instead of GNU ld.

Debian's mingw-w64 GCC always calls its configured GNU ld, whatever -fuse-ld says, and that ld
does not resolve a weak definition (the game kit's placeholder bodies) for a reference from
another object. lld does. The driver is asked for the linker command it would run (-###), which
then runs under ld.lld with the same arguments, less the LTO plugin's.

usage: mingw_lld_link.py <compiler> <link arguments...>
"""
import shlex
import subprocess
import sys


def main() -> int:
    driver = sys.argv[1:]
    if not driver:
        print("mingw_lld_link.py: no link command", file=sys.stderr)
        return 2
    shown = subprocess.run(driver + ["-###"], capture_output=True, text=True)
    if shown.returncode != 0:
        sys.stderr.write(shown.stderr)
        return shown.returncode
    commands = [shlex.split(line) for line in shown.stderr.splitlines() if line.startswith(" ")]
    links = [c for c in commands if c and c[0].endswith("collect2")]
    if not links:
        # Not a link (the driver would only compile): run it as it is.
        return subprocess.call(driver)
    args = links[-1][1:]
    kept = []
    skip_next = False
    for a in args:
        if skip_next:
            skip_next = False
            continue
        if a == "-plugin":
            skip_next = True
            continue
        if a.startswith("-plugin-opt") or a.startswith("-fuse-ld"):
            continue
        kept.append(a)
    return subprocess.call(["ld.lld"] + kept)


if __name__ == "__main__":
    sys.exit(main())
