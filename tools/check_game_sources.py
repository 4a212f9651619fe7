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


# A call without a site returns to its function's entry + 4 n + 1; the run report finds the
# function by walking back from that mark at most NOADDR_NUMBER_LIMIT words (host/core/
# run_report.cpp), so a larger number would be reported as no call of the function at all.
NOADDR_NUMBER_LIMIT = 1 << 18
NOADDR_NUMBER = re.compile(r"\bKIT_(?:CALL|CALL_TO|IMPORT)_NOADDR(?:_WITH)?\s*\(\s*(\d+)\s*,")


def noaddr_numbers(path, text):
    problems = []
    for m in NOADDR_NUMBER.finditer(text):
        if int(m.group(1)) >= NOADDR_NUMBER_LIMIT:
            number = text.count("\n", 0, m.start()) + 1
            problems.append(f"{path}:{number}: call number {m.group(1)} without a site is not below "
                            f"{NOADDR_NUMBER_LIMIT}, the reach of the run report's search for its function")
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


# Raw record offsets: a literal offset added to a record's base pointer, or reaching past the
# named field it is added to. A record base is an expression that the same function (the same
# file, for a constant or a call of constants only: doc(), word(GAME_STATE_PTR)) adds a record
# field's constant to, and any load of a global pointer word (word(X_PTR)). In an additive chain
#   base + 24                       the field at +24 has a row: use it;
#   base + FIELD + 8                8 past FIELD's extent (its width times its count, or up to the
#                                   next row when its width is unknown) is another field;
#   base + FIELD + 4                inside FIELD's extent (an element, a part of it): allowed.
#   base + FIELD + 4 * i + 2        an index walk (a term multiplying an index by a literal stride
#   base + 4 * i + 2                or by a record's SIZE) whose offset is not a whole number of
#   e = base + FIELD + 4 * i; e + 2 elements is a field of the element's record, and so is any
#                                   offset on elements of a named size: name it (a float row's
#                                   walk steps through vectors, and a component is an element).
# Any other chain with an index term (FIELD + i - 1, base + b + 2) is left, and so is
# base + N that is not an address: neither a whole call argument (a cast's operand and a store's
# value are none) nor the whole value assigned, initialised or returned
# (reg(R_S0) = reg(R_S0) + 1 steps a counter; (x + 1) & 0xFF is arithmetic). Stack addresses (sp, a
# frame variable) are a function's own frame. A line whose own comment says why its offset stays raw is
# left; there is no other exception.
CHAIN_BREAK = {";", ",", "{", "}", "=", "+=", "-=", "*=", "/=", "%=", "<<=", ">>=", "&=", "|=", "^=",
               "<", ">", "<=", ">=", "==", "!=", "&&", "||", "&", "|", "^", "<<", ">>", "?", ":", "!", "~",
               "return", "case", "else", "do", "const", "constexpr", "auto", "u8", "u16", "u32", "u64",
               "s8", "s16", "s32", "s64", "f32", "f64", "bool", "int", "unsigned", "static"}
OPENERS = {"(": ")", "[": "]", "{": "}"}
NUMBER_TOKEN = re.compile(r"(0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*\Z")
UPPER_TOKEN = re.compile(r"[A-Z][A-Z0-9_]*\Z")
CASTS = {"static_cast", "reinterpret_cast", "const_cast"}


def _match(tokens, i):
    """Index of the bracket closing tokens[i] (or the last token)."""
    depth = 0
    close = OPENERS[tokens[i]]
    for j in range(i, len(tokens)):
        if tokens[j] == tokens[i]:
            depth += 1
        elif tokens[j] == close:
            depth -= 1
            if depth == 0:
                return j
    return len(tokens) - 1


def _chains(tokens, lo, hi, out):
    """Appends each additive chain of tokens[lo:hi] (and of every bracket group inside) to out, as
    a list of (sign, first token index, end index) terms."""
    terms = []
    start = None
    sign = "+"

    def flush():
        nonlocal terms
        if len(terms) > 1:
            out.append(terms)
        terms = []

    j = lo
    while j < hi:
        t = tokens[j]
        if t in ("+", "-") and start is not None and j > start:
            terms.append((sign, start, j))
            sign, start = t, None
            j += 1
            continue
        if t in CHAIN_BREAK:
            if start is not None:
                terms.append((sign, start, j))
            flush()
            sign, start = "+", None
            j += 1
            continue
        if start is None:
            start = j
        if t in CASTS and j + 1 < hi and tokens[j + 1] == "<":
            while j < hi and tokens[j] != ">":
                j += 1
        elif t in OPENERS:
            end = _match(tokens, j)
            _chains(tokens, j + 1, min(end, hi), out)
            j = end
        j += 1
    if start is not None:
        terms.append((sign, start, hi))
    flush()


def _scopes(tokens):
    """The function (top-level block) index of each token, None outside one: a namespace's or an
    extern block's braces do not count."""
    scope = [None] * len(tokens)
    stack = []  # True for a transparent brace
    current = None
    count = 0
    for i, t in enumerate(tokens):
        if t == "{":
            j = i - 1
            while j >= 0 and tokens[j] not in (";", "{", "}", ")", "="):
                j -= 1
            head = tokens[j + 1:i]
            transparent = "namespace" in head or "extern" in head  # (after a preprocessor line too)
            stack.append(transparent)
            if not transparent and current is None:
                current = count
                count += 1
        elif t == "}" and stack:
            stack.pop()
            if all(stack):
                scope[i] = current
                current = None
                continue
        scope[i] = current
    return scope


def _file_wide(expr_tokens):
    """Whether a base means the same thing throughout a file: only constants and called functions
    (doc(), word(GAME_STATE_PTR)), no register and no variable."""
    for k, t in enumerate(expr_tokens):
        if re.match(r"[A-Za-z_]", t):
            called = k + 1 < len(expr_tokens) and expr_tokens[k + 1] == "("
            if t.startswith("R_") or not (called or UPPER_TOKEN.match(t) or t == "kit" or
                                           (k + 1 < len(expr_tokens) and expr_tokens[k + 1] == "::")):
                return False
    return True


def _address_context(tokens, start, end, base_tokens):
    """Whether the chain tokens[start:end] stands where an address does: a whole argument of a
    call, or the whole value of an assignment, an initializer or a return, not stored back to its
    own base (a counter or a pointer stepped in a loop) and not grouped inside other arithmetic."""
    before = tokens[start - 1] if start > 0 else ";"
    after = tokens[end] if end < len(tokens) else ";"
    if before in ("(", ",") and after in (")", ","):
        # the call whose argument this is: a cast's operand and a store's value are no address
        depth, j = 0, start - 1
        while j >= 0 and not (tokens[j] == "(" and depth == 0):
            if tokens[j] in (")", "]"):
                depth += 1
            elif tokens[j] in ("(", "[") and tokens[j] != "(" or (tokens[j] == "(" and depth):
                depth -= 1
            j -= 1
        callee = tokens[j - 1] if j > 0 else ""
        if callee == ">":
            k = j - 1
            while k >= 0 and tokens[k] != "<":
                k -= 1
            return k > 0 and tokens[k - 1] not in CASTS
        if not re.match(r"[A-Za-z_]", callee):
            return False
        return before == "(" or not callee.startswith("psp_store_")
    if before == "return" and after == ";":
        return True
    if before == "=" and after in (";", ","):
        n = len(base_tokens)
        return tokens[max(0, start - 1 - n):start - 1] != base_tokens
    return False


POINTER_LOAD = re.compile(r"(?:word|psp_load_u32|kit::word)\(([A-Z][A-Z0-9_]*_PTR)\)\Z")
STACK_WORDS = re.compile(r"\b(?:sp|R_SP|fp|R_FP)\b|\b[a-z_]*(?:frame|stack)[a-z_0-9]*\b|\b\w*(?:FRAME|STACK)\w*\s*\(")


RAW_MARKER = re.compile(r"\braw:\s*(?P<why>.*)", re.S)
WORD = re.compile(r"[A-Za-z]{2,}")
UPPER_NAME = re.compile(r"\b[A-Z][A-Z0-9_]*\b")


def explained_lines(text, fields):
    """What each line's comment says of the raw offsets on it, in words the check can hold to:
    line -> (True when it has the marker "raw:" with a reason of at least two words, the field
    constants of the tables it names). Lines with no such comment are left out."""
    out = {}
    for m in LITERAL.finditer(text):
        if m.group("comment") is None:
            continue
        comment = m.group(0)
        marker = RAW_MARKER.search(comment)
        named = {t for t in UPPER_NAME.findall(comment) if t in fields}
        reason = bool(marker and len(WORD.findall(marker.group("why"))) >= 2)
        if named or reason:
            line = text.count("\n", 0, m.start()) + 1
            had_reason, had_named = out.get(line, (False, set()))
            out[line] = (had_reason or reason, had_named | named)
    return out


def names_the_row(named, fields, offset, records):
    """Whether one of the field constants a comment names is the row a raw offset is read
    against: a field that holds that offset (starts at it, or covers it), of one of the records
    the offset may be of. Where the base's record is not known no row can be told to be its:
    such an offset stays raw only with "raw:" and a reason."""
    def holds(f):
        record, start, extent = fields[f]
        inside = start == offset or (extent is not None and start <= offset < start + extent)
        return inside and record in records
    return any(holds(f) for f in named)


POINTER_FIELD_LOAD = re.compile(r"(?:kit::)?(?:word|psp_load_u32)\((.+)\+([A-Z][A-Z0-9_]*)\)\Z")


def _pointer_load(base, pointers):
    """The record a base loaded from a pointer field (word(b + FIELD)) leads to ("" when unnamed),
    or None when the base is no such load."""
    m = POINTER_FIELD_LOAD.match(base)
    if not m or m.group(2) not in pointers or m.group(1).count("(") != m.group(1).count(")"):
        return None
    return pointers[m.group(2)]


def _behind_global(base, pointer_globals):
    """The records behind the pointer global a base loads (word(GAME_STATE_PTR)): those the tables
    put behind it, none when they name none; None when the base is no such load."""
    m = POINTER_LOAD.match(base)
    if not m:
        return None
    return set(pointer_globals.get(m.group(1), ()))


def _assigned_pointers(tokens, scope, pointers, pointer_globals):
    """(scope, name) -> the records (none when unnamed) of each local a function sets to a pointer
    it loads from a global word or a pointer field (const u32 p = word(GAME_STATE_PTR);)."""
    out = {}
    for i in range(1, len(tokens) - 1):
        if tokens[i] != "=" or not re.match(r"[a-z_][a-z0-9_]*\Z", tokens[i - 1]):
            continue
        j, depth = i + 1, 0
        while j < len(tokens) and not (depth == 0 and tokens[j] in (";", ",", ")")):
            depth += tokens[j] in ("(", "[")
            depth -= tokens[j] in (")", "]")
            j += 1
        value = "".join(tokens[i + 1:j])
        behind = _behind_global(value, pointer_globals)
        if behind is not None:
            out[(scope[i], tokens[i - 1])] = behind
        elif pointers:
            record = _pointer_load(value, pointers)
            if record is not None:
                out[(scope[i], tokens[i - 1])] = {record} if record else set()
    return out


STRIDE_NAME = re.compile(r"[A-Z][A-Z0-9_]*_SIZE\Z")


def _walk_stride(tokens, terms):
    """The element size of an index walk: the least literal factor of a product term (4 * i,
    i * 24), or the name of a record's size that a term multiplies (ITEM_STACK_SIZE * i) when no
    literal factor is given; None when the chain walks nothing."""
    literal, named = [], None
    for _, a, b in terms[1:]:
        piece = tokens[a:b]
        depth = 0
        for k, t in enumerate(piece):
            depth += t in OPENERS
            depth -= t in (")", "]", "}")
            if t != "*" or depth or k == 0 or k + 1 == len(piece):
                continue
            for factor in (piece[k - 1], piece[k + 1]):
                m = NUMBER_TOKEN.match(factor)
                if m:
                    digits = m.group(1)
                    literal.append(int(digits, 16) if digits[1:2] in ("x", "X") else int(digits, 10))
                elif STRIDE_NAME.match(factor):
                    named = factor
    literal = [v for v in literal if v > 1]
    return min(literal) if literal else named


def raw_record_offsets(text, stripped, fields, fixes=None, pointers=None, floats=(), pointer_globals=None):
    """(line, message, record or None, offset) of each raw record offset of a source. fields maps a
    record field's constant to (record, offset, extent or None). With fixes (a list), each site's
    (line, candidate records, offset, span) is appended too: the text a field's name would
    replace. pointers maps a pointer field's constant to the record it leads to ("" when its row
    names none): a base loaded from one, or a local set to one or to a global pointer word, is a
    record's base too. floats holds the field constants of float rows: a walk over one steps
    through vectors or matrices, whose components are its elements, not another record's fields.
    pointer_globals maps a pointer global to the records behind it: a raw offset on a load of one
    is read against those records' rows (a global the map does not name, or names none for, holds
    a record not known)."""
    pointers = pointers or {}
    pointer_globals = pointer_globals or {}
    matches = list(TOKEN.finditer(stripped))
    tokens = [m.group(0) for m in matches]
    scope = _scopes(tokens)
    chains = []
    _chains(tokens, 0, len(tokens), chains)
    def line_of(i):
        return stripped.count("\n", 0, matches[i].start()) + 1

    bases = {}  # (scope, base) -> records
    loaded = _assigned_pointers(tokens, scope, pointers, pointer_globals)
    candidates = []
    found = []
    walks = []  # (literal token, offset, stride, element) of each raw offset in an index walk
    walked = {}  # (scope, local) -> (stride, element) of each local set to an index walk's element
    for terms in chains:
        first = terms[0]
        first_tokens = tokens[first[1]:first[2]]
        base = "".join(first_tokens)
        if STACK_WORDS.search(" ".join(first_tokens)):
            continue
        key = (None if _file_wide(first_tokens) else scope[first[1]], base)
        named, literal, other = [], [], False
        for sign, a, b in terms:
            piece = tokens[a:b]
            if len(piece) == 1 and piece[0] in fields:
                if sign == "+":  # less a field: the base is that field's address, not the record's
                    named.append(piece[0])
                    named_at = a
            elif len(piece) == 1 and NUMBER_TOKEN.match(piece[0]) and (sign, a, b) != first:
                digits = NUMBER_TOKEN.match(piece[0]).group(1)
                value = int(digits, 16) if digits[1:2] in ("x", "X") else int(digits, 10)
                literal.append((-value if sign == "-" else value, a))
            elif (sign, a, b) != first:
                other = True
        if named and first_tokens[0] not in fields and len(named) == sum(
                1 for _, a, b in terms if b - a == 1 and tokens[a] in fields):
            bases.setdefault(key, set()).add(fields[named[0]][0])
        stride = _walk_stride(tokens, terms)
        if stride is not None and named and named[-1] not in floats:
            element = f"{named[-1]}'s elements"
            if tokens[first[1] - 1:first[1]] == ["="] and first[1] >= 2 and \
                    re.match(r"[a-z_][a-z0-9_]*\Z", tokens[first[1] - 2]) and _address_context(
                        tokens, first[1], terms[-1][2], first_tokens):
                walked[(scope[first[1]], tokens[first[1] - 2])] = (stride, element)
        if not literal:
            continue
        if stride is not None and (named or key in bases or (None, base) in bases):
            n = sum(v for v, _ in literal)
            if n and (isinstance(stride, str) or n % stride) and not (
                    named and named[-1] in floats and n % 4 == 0):
                element = f"{named[-1]}'s elements" if named else f"{base}'s elements"
                walks.append((literal[-1][1], n, stride, element))
            continue
        n = sum(v for v, _ in literal)
        at = literal[-1][1]
        if named and not other:
            record, offset, extent = fields[named[-1]]
            if n < 0 or (extent is not None and n >= extent):
                fix = None
                if len(literal) == 1 and n > 0 and [t[1] for t in terms].index(at) == \
                        [t[1] for t in terms].index(named_at) + 1:
                    fix = (matches[named_at].start(), matches[at].end())
                found.append((at, f"{named[-1]} + {n} reaches past the field ({extent} bytes): "
                             f"name the field at +{offset + n} of {record}", record, offset + n, fix, (record,)))
        elif not other and len(terms) == len(literal) + 1 and _address_context(tokens, first[1], terms[-1][2], first_tokens):
            candidates.append((key, base, n, at, len(literal) == 1 and n >= 0))
    for key, base, n, at, simple in candidates:
        if (key[0], base) in walked:  # a local set to an element of an index walk
            stride, element = walked[(key[0], base)]
            if isinstance(stride, str) or n % stride:
                walks.append((at, n, stride, element))
            continue
        records = bases.get(key) or bases.get((None, base))
        if records is None:
            records = _behind_global(base, pointer_globals)
        if records is None:
            record = _pointer_load(base, pointers)
            if record is not None:
                records = {record} if record else set()
            else:
                records = loaded.get((key[0], base))
        if records is None:
            continue
        record = sorted(records)[0] if len(records) == 1 else None
        found.append((at, f"{base} + {n}: a raw offset on a record's base"
                      + (f" ({record})" if record else "") + ": use the field's row", record, n,
                      (matches[at].start(), matches[at].end()) if simple else None, tuple(sorted(records))))
    for at, n, stride, element in walks:
        size = stride if isinstance(stride, str) else f"{stride} bytes"
        found.append((at, f"+ {n} inside an element of an index walk over {element} ({size} each): "
                      "a raw offset; name the element record's field", None, n, None, ()))
    explained = explained_lines(text, fields)
    out = []
    for at, message, record, offset, fix, candidates in sorted(found):
        number = line_of(at)
        reason, named = explained.get(number, (False, set()))
        if reason or names_the_row(named, fields, offset, candidates or ((record,) if record else ())):
            continue  # the line says why its offset stays raw, with the marker or the row
        out.append((number, message, record, offset))
        if fixes is not None:
            fixes.append((number, candidates, offset, fix))
    return out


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
    problems += noaddr_numbers(path, stripped)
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
