#!/usr/bin/env python3
"""Refuses what the translation kit cannot refuse at compile time in translated game sources.

A C++ `switch` would capture the resume labels the kit's macros place (use if chains); game code
reaches firmware only through KIT_IMPORT, registers nothing itself, calls no host entry into guest
code, holds no host pointer into guest memory, and includes nothing by a relative path. Comments
and string literals are ignored. Two KIT_LABELs with nothing but comments between are refused
too: entering at the second would run whatever the guest has between them, and where the guest
makes them one point KIT_LABEL(a, b) says so (--stacked-labels-unfixed FILE skips that rule for
a landed source that still waits for its fix). Exit status 1 lists every offence as
file:line: message.

  check_game_sources.py [--stamp FILE] [--stacked-labels-unfixed SOURCE]... source...
"""

import re
import sys

RULES = [
    (re.compile(r"\bswitch\s*\("), "a C++ switch captures the kit's resume labels: use an if chain"),
    (re.compile(r"\bpsp_hle_call\b"), "firmware only through KIT_IMPORT / KIT_TAIL_IMPORT"),
    (re.compile(r"\bpsp_register_\w+|\bpsp_unregister_range\b"), "registration belongs to the generated module routine"),
    (re.compile(r"\bpsp_call_guest\b"), "psp_call_guest is the host's entry into guest code; use KIT_CALL"),
    (re.compile(r"\bpsp_mem_translate\b|\bguest_memory\s*\.|\bpsp_mem_write\b"),
     "no host pointers into guest memory: use the load and store routines"),
    (re.compile(r"\bthread_local\b"), "guest state lives in guest registers and memory"),
    (re.compile(r'#\s*include\s*"\.'), "includes are rooted at the repository top"),
]


def strip(text):
    """Blanks comments and string/char literals, keeping line breaks (and #include paths)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c in "\"'":
            line_start = text.rfind("\n", 0, i) + 1
            if c == '"' and re.match(r"\s*#\s*include\s*$", text[line_start:i]):
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if j < n and text[j] == c:
                out.append(c + " " * (j - i - 1) + c)
                j += 1
            else:  # unterminated: ends at the line break, which stays
                j = min(j, n)
                out.append(c + " " * (j - i - 1))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


# Stacked labels: one KIT_LABEL statement directly followed by another.
STACKED = re.compile(r"\bKIT_LABEL\s*\(([^()]*)\)\s*;(?=\s*(KIT_LABEL\s*\(([^()]*)\)))")


def stacked_labels(path, text):
    problems = []
    for m in STACKED.finditer(text):
        number = text.count("\n", 0, m.start(2)) + 1
        first, second = (" ".join(g.split()) for g in m.group(1, 3))
        problems.append(f"{path}:{number}: KIT_LABEL({second}) directly follows KIT_LABEL({first}): "
                        "entering at the second would run the guest code between them; translate "
                        "that code, or write KIT_LABEL(a, b) where the guest makes them one point")
    return problems


def check(path, stacked=True):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        return [f"{path}: cannot read: {e.strerror}"]
    problems = []
    stripped = strip(text)
    for number, line in enumerate(stripped.split("\n"), start=1):
        for pattern, message in RULES:
            if pattern.search(line):
                problems.append(f"{path}:{number}: {message}")
    if stacked:
        problems += stacked_labels(path, stripped)
    return problems


def main(argv):
    stamp = None
    unfixed = set()  # landed sources whose stacked labels still wait for their fix
    while len(argv) >= 2 and argv[0] in ("--stamp", "--stacked-labels-unfixed"):
        if argv[0] == "--stamp":
            stamp = argv[1]
        else:
            unfixed.add(argv[1])
        argv = argv[2:]
    problems = []
    for path in argv:
        problems += check(path, stacked=path not in unfixed)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    if stamp:
        with open(stamp, "w", encoding="utf-8") as f:
            f.write(f"{len(argv)} files checked\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
