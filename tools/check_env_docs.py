#!/usr/bin/env python3
"""Keeps the environment variables the programs read, the help's table and the README in step.

  check_env_docs.py --root DIR [--help-program PROGRAM]

It fails (exit 1, one line per fault) when
- a variable named in a source of host/ or launcher/ (a test, benchmark or test program aside)
  has no row in app/options.cpp's ENVIRONMENT table, or a row names a variable no source reads;
- with --help-program, the README's copy of the help (the indented block that starts with
  "    usage:") differs from what `PROGRAM --help` prints, the program's path shown as
  build/release/skql_host.
Exit 2 when a file cannot be read.
"""
import argparse
import os
import re
import subprocess
import sys

NAME = re.compile(r'"((?:SKQL|TARROW)_[A-Z0-9_]*)"')
ROW = re.compile(r'\{ENV_\w+, "([A-Z0-9_<>]+)", ')
# Files that are tests, benchmarks or programs made for the tests: what they read is theirs.
NOT_PROGRAM = re.compile(r'(_test|_bench|test_support|_tests?\.h$|fake_host|window_demo)')
README_PROGRAM = "build/release/skql_host"


def source_names(root):
    """Variable names the programs' sources read; a literal that ends in '_' is a prefix (a
    family of variables, SKQL_TRACE_<CHANNEL>), returned as written."""
    names = {}
    for top in ("app", "host", "launcher"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                if not f.endswith((".cpp", ".h")) or NOT_PROGRAM.search(f):
                    continue
                path = os.path.join(folder, f)
                with open(path, encoding="utf-8", errors="replace") as fh:
                    for n, line in enumerate(fh, 1):
                        for name in NAME.findall(line):
                            names.setdefault(name, f"{os.path.relpath(path, root)}:{n}")
    return names


def table_names(root):
    with open(os.path.join(root, "app", "options.cpp"), encoding="utf-8") as fh:
        return ROW.findall(fh.read())


def covered(name, rows):
    """A source's literal is covered by its own row, or, for a prefix, by the family's row
    (SKQL_TRACE_ by SKQL_TRACE_<CHANNEL>); a member of a family (SKQL_TRACE_NOTICE) needs a row
    of its own only when the family row does not say how its members are named."""
    if name in rows:
        return True
    if name.endswith("_"):
        return any(r.startswith(name + "<") for r in rows)
    return False


def readme_help(root):
    with open(os.path.join(root, "README.md"), encoding="utf-8") as fh:
        lines = fh.read().split("\n")
    start = next((i for i, l in enumerate(lines) if l.startswith("    usage:")), None)
    if start is None:
        return None
    block = []
    for l in lines[start:]:
        if l and not l.startswith("    "):
            break
        block.append(l[4:])
    while block and not block[-1]:
        block.pop()
    return "\n".join(block)


def faults(root, help_program=None):
    out = []
    names = source_names(root)
    rows = table_names(root)
    for name, where in sorted(names.items()):
        if not covered(name, rows):
            out.append(f"{where}: {name} is read but app/options.cpp's ENVIRONMENT has no row for it")
    for r in rows:
        if "<" in r:
            prefix = r[: r.index("<")]
            if prefix not in names:
                out.append(f"app/options.cpp: the row {r} names a family no source reads ({prefix}...)")
        elif r not in names:
            out.append(f"app/options.cpp: the row {r} names a variable no source reads")
    if help_program:
        printed = subprocess.run([help_program, "--help"], stdout=subprocess.PIPE, text=True).stdout
        printed = printed.replace(help_program, README_PROGRAM).rstrip("\n")
        documented = readme_help(root)
        if documented is None:
            out.append("README.md: no copy of the help (an indented block starting with \"    usage:\")")
        elif documented != printed:
            a, b = documented.split("\n"), printed.split("\n")
            n = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
            got = a[n] if n < len(a) else "(end)"
            want = b[n] if n < len(b) else "(end)"
            out.append(f"README.md: the help's copy differs from `--help` at its line {n + 1}: "
                       f"README has {got!r}, --help prints {want!r}")
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", required=True)
    ap.add_argument("--help-program")
    a = ap.parse_args()
    try:
        found = faults(a.root, a.help_program)
    except OSError as e:
        print(f"check_env_docs: {e}", file=sys.stderr)
        return 2
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
