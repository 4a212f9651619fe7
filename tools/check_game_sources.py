#!/usr/bin/env python3
"""Refuses what the translation kit cannot refuse at compile time in translated game sources.

  check_game_sources.py [--stamp FILE] source...

A C++ `switch` would capture the resume labels the kit's macros place (use if chains); game code
reaches firmware only through KIT_IMPORT, registers nothing itself, calls no host entry into guest
code, holds no host pointer into guest memory, and includes nothing by a relative path. Comments
and string literals are ignored. Exit status 1 lists every offence as file:line: message.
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
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else c)
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def check(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        return [f"{path}: cannot read: {e.strerror}"]
    problems = []
    for number, line in enumerate(strip(text).split("\n"), start=1):
        for pattern, message in RULES:
            if pattern.search(line):
                problems.append(f"{path}:{number}: {message}")
    return problems


def main(argv):
    stamp = None
    if len(argv) >= 2 and argv[0] == "--stamp":
        stamp, argv = argv[1], argv[2:]
    problems = []
    for path in argv:
        problems += check(path)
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
