#!/usr/bin/env python3
"""A build test that expects a refusal: compiles a source twice with the given compiler and flags,
once with -DKIT_REFUSE, which must fail with a message matching the pattern, and once without,
which must succeed (so the failure is the refusal, not a broken test).

  expect_compile_error.py PATTERN COMPILER [FLAGS...] SOURCE
"""

import re
import subprocess
import sys


def run(cmd):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return p.returncode, p.stdout


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    pattern, compiler, rest = argv[0], argv[1], argv[2:]
    flags, source = rest[:-1], rest[-1]
    base = [compiler, "-fsyntax-only"] + flags
    code, out = run(base + [source])
    if code != 0:
        print(f"the control build of {source} (without KIT_REFUSE) fails:\n{out}")
        return 1
    code, out = run(base + ["-DKIT_REFUSE", source])
    if code == 0:
        print(f"{source} compiles with KIT_REFUSE: the kit accepted what it must refuse")
        return 1
    if not re.search(pattern, out):
        print(f"{source} fails with KIT_REFUSE, but not with /{pattern}/:\n{out}")
        return 1
    print(f"refused as expected: /{pattern}/")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
