#!/usr/bin/env python3
"""Runs one link of the mingw-w64 compiler driver through ld.lld instead of GNU ld.

Debian's mingw-w64 GCC always calls its configured GNU ld, whatever -fuse-ld says, and that ld
does not resolve a weak definition (the game kit's placeholder bodies) for a reference from
another object. lld does. The driver is asked for the linker command it would run (-###), which
then runs under ld.lld with the same arguments, less the LTO plugin's.

Response files (@file, as the build writes for long links such as the whole game's) are read here
first: the driver would otherwise hand the linker a temporary one of its own that is gone once
-### returns. The linker gets its arguments through a response file of this script's.

usage: mingw_lld_link.py <compiler> <link arguments...>
"""
import os
import shlex
import subprocess
import sys
import tempfile


def expand_response_files(args, depth=0):
    """The arguments with each @file replaced by the arguments it holds (GNU quoting)."""
    out = []
    for a in args:
        if a.startswith("@") and depth < 8 and os.path.isfile(a[1:]):
            with open(a[1:], encoding="utf-8") as f:
                out.extend(expand_response_files(shlex.split(f.read()), depth + 1))
        else:
            out.append(a)
    return out


def quote_for_lld(arg):
    """One argument for ld.lld's response file (GNU quoting, as lld reads it on Linux)."""
    return '"' + arg.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main() -> int:
    driver = expand_response_files(sys.argv[1:])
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
    with tempfile.NamedTemporaryFile("w", suffix=".rsp", delete=False, encoding="utf-8") as rsp:
        rsp.write("\n".join(quote_for_lld(a) for a in kept) + "\n")
    try:
        return subprocess.call(["ld.lld", "@" + rsp.name])
    finally:
        os.unlink(rsp.name)


if __name__ == "__main__":
    sys.exit(main())
