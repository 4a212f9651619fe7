#!/usr/bin/env python3
"""Refuses what the translation kit cannot refuse at compile time in translated game sources.

A C++ `switch` would capture the resume labels the kit's macros place (use if chains); game code
reaches firmware only through KIT_IMPORT, registers nothing itself, calls no host entry into guest
code, holds no host pointer into guest memory, and includes nothing by a relative path. Comments
and string literals are ignored. Two KIT_LABELs with nothing but comments between are refused
too: entering at the second would run whatever the guest has between them, and where the guest
makes them one point KIT_LABEL(a, b) says so. A call without a site directly followed by a
label is refused: the call returns to that entry, so KIT_CALL with the entry less 8 is right. So is an add, subtract or multiply on an s32 value
(signed overflow is undefined where the guest wraps). There is no list of exceptions: a
source that breaks a rule is fixed. Exit status 1 lists every offence as file:line: message.

  check_game_sources.py [--stamp FILE] source...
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


# Comments and string or character literals, in the order a reader meets them (so a // inside a
# string stays string); an unterminated literal ends at its line break.
LITERAL = re.compile(r"(?P<comment>//[^\n]*|/\*(?:.*?\*/|.*))"
                     r"|(?P<quote>[\"'])(?:\\.|(?!(?P=quote))[^\\\n])*(?P<end>(?P=quote))?", re.S)
INCLUDE_START = re.compile(r"\s*#\s*include\s*$")


def strip(text):
    """Blanks comments and string/char literals, keeping line breaks (and #include paths)."""
    def blank(m):
        s = m.group(0)
        if m.group("comment") is not None:
            return "".join(ch if ch == "\n" else " " for ch in s)
        line_start = text.rfind("\n", 0, m.start()) + 1
        if s[0] == '"' and INCLUDE_START.match(text, line_start, m.start()):
            return s
        inner = "".join(ch if ch == "\n" else " " for ch in s[1:len(s) - (1 if m.group("end") else 0)])
        return s[0] + inner + (s[0] if m.group("end") else "")
    return LITERAL.sub(blank, text)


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


# A call without a site directly followed by a label: nothing of the guest's runs between the
# call and that entry, so the entry is where the call returns and the call's site is the entry
# less 8. KIT_CALL (KIT_CALL_TO, KIT_IMPORT) with that site places the entry as its resume and
# gives the callee the real return address.
NOADDR_THEN_LABEL = re.compile(r"\bKIT_(CALL|CALL_TO|IMPORT)_NOADDR\s*\(\s*\w+\s*,\s*([^;]*?)\s*\)\s*;"
                               r"(?=\s*KIT_LABEL\s*\(\s*(0[xX][0-9a-fA-F]+)[^()]*\))")


def noaddr_before_label(path, text):
    problems = []
    for m in NOADDR_THEN_LABEL.finditer(text):
        number = text.count("\n", 0, m.start()) + 1
        kind, target, entry = m.group(1), " ".join(m.group(2).split()), m.group(3)
        site = (int(entry, 16) - 8) & 0xFFFFFFFF
        problems.append(f"{path}:{number}: KIT_LABEL({entry.lower()}) directly follows KIT_{kind}_NOADDR: the "
                        f"call returns to that entry, so its site is 0x{site:08x}; write "
                        f"KIT_{kind}(0x{site:08x}, {target}), which places the entry as its resume")
    return problems


# Arithmetic on s32 values: signed overflow is undefined in C++ where the guest wraps. An s32
# value is a cast to s32 (static_cast<s32>(...), (s32)x) or a name the source declares s32 (a
# variable, a parameter or a function's result); an add, subtract, multiply, negation, increment
# or decrement on either side of one is refused. Compute in u32 (it wraps; kit::add, kit::sub and
# kit::mul say so) and read the result signed with kit::as_signed where it is compared.
TOKEN = re.compile(r"\+\+|--|\+=|-=|\*=|/=|%=|->|<<=|>>=|<<|>>|<=|>=|==|!=|&&|\|\||::|"
                   r"[A-Za-z_][A-Za-z0-9_]*|0[xX][0-9a-fA-F]+[uUlL]*|[0-9][0-9.]*[uUlLfF]*|\S")
S32_NAME = re.compile(r"\bs32\s+(?:const\s+)?([A-Za-z_][A-Za-z0-9_]*)\s*[=;,)(\[{]")
# A name the source also declares with another type is left alone (two functions' locals).
OTHER_NAME = re.compile(r"\b(?:u8|u16|u32|u64|s8|s16|s64|f32|f64|int|unsigned|bool|auto|char)\s+(?:const\s+)?"
                        r"([A-Za-z_][A-Za-z0-9_]*)\s*[=;,)(\[{]")
# Division is left out: an s32 quotient overflows only for the minimum over -1 (kit::div gives
# the guest's answer where a divisor can be -1).
ARITHMETIC = {"+", "-", "*", "+=", "-=", "*=", "++", "--"}
OPERAND_END = re.compile(r"[A-Za-z0-9_)\]]")


def closing(tokens, i):
    """The index of the bracket closing tokens[i]."""
    depth = 0
    for j in range(i, len(tokens)):
        if tokens[j][0] in "([{":
            depth += 1
        elif tokens[j][0] in ")]}":
            depth -= 1
            if depth == 0:
                return j
    return len(tokens) - 1


def s32_arithmetic(path, text):
    names = set(S32_NAME.findall(text)) - set(OTHER_NAME.findall(text))
    tokens = [(m.group(0), m.start()) for m in TOKEN.finditer(text)]
    words = [t for t, _ in tokens]
    problems = []
    i = 0
    while i < len(words):
        end = None
        if words[i] == "static_cast" and words[i + 1:i + 4] == ["<", "s32", ">"] and i + 4 < len(words):
            end = closing(words, i + 4)
        elif words[i] == "(" and words[i + 1:i + 3] == ["s32", ")"] and i + 3 < len(words):
            end = i + 3
            if words[end] == "(":
                end = closing(words, end)
            while end + 2 < len(words) and words[end + 1] in (".", "->"):
                end += 2
            if end + 1 < len(words) and words[end + 1] in ("(", "["):
                end = closing(words, end + 1)
        elif words[i] in names and (i == 0 or words[i - 1] not in (".", "->", "::")):
            end = i
            if i + 1 < len(words) and words[i + 1] in ("(", "["):
                end = closing(words, i + 1)
            if i > 0 and words[i - 1] == "s32":
                i += 1
                continue  # the declaration itself
        if end is not None:
            before = words[i - 1] if i > 0 else ""
            after = words[end + 1] if end + 1 < len(words) else ""
            if after in ARITHMETIC or before in ARITHMETIC:
                number = text.count("\n", 0, tokens[i][1]) + 1
                problems.append(f"{path}:{number}: arithmetic on an s32 value ('{words[i]}'): signed overflow "
                                "is undefined where the guest wraps; compute in u32 (kit::add, kit::sub, "
                                "kit::mul) and read the result with kit::as_signed")
            i += 1
            continue
        i += 1
    return problems


def check(path):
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
    problems += stacked_labels(path, stripped)
    problems += noaddr_before_label(path, stripped)
    problems += s32_arithmetic(path, stripped)
    return problems


def main(argv):
    stamp = None
    if len(argv) >= 2 and argv[0] == "--stamp":
        stamp = argv[1]
        argv = argv[2:]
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
