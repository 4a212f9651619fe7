#!/usr/bin/env python3
"""Checks that the guest records of the tables are as large as their fields, and that their fields
are filed on the records they belong to.

check_records.py keeps every field in its table; this checks what the rows say against each other
and against the game code that uses them:
  - a row past SIZE: every field row of a record with a SIZE value row (or BYTES, where SIZE
    would clash with a field) ends at or before SIZE (its offset plus its width times its count;
    a record type's width is its SIZE). A row that
    lies past on purpose says why in its meaning: "past SIZE: <why>" (three words or more), or it is the first element
    of a trailing array ("a trailing array", not "not a trailing array"), whose length the
    record's user knows;
  - a block smaller than its record: every allocation in a game source (not a test) of a
    constant size (the size argument of a call to one of ALLOCATORS: heap_alloc's a1,
    malloc's a0, ...) for a record whose class is known covers the
    record's SIZE (for a record without one, where its last field ends). The class is known when the code after the call, up to the next allocation,
    names a class table that a record's VTABLE value row or its meaning ("virtual table is
    0x...") gives, or a class table global named for the record (its prefix, then VTABLE or
    CLASS_TABLE) or naming it in its meaning, or when the size is the record's own SIZE, or by
    the fields of one record the building code stores through the block, or by the constructor
    called on the block (the class table it stores, or the record whose fields it writes through
    it; where the fields stored tie it too, the more derived of the two, the block held to both).
    Macro uses are read expanded, with the arguments in place and the
    macros they use expanded too, the macros of the game headers a source includes among them
    (the kit's left as they stand);
  - a misfiled row: a field used in game code (a source's expression BASE + FIELD or
    kit::add(BASE, FIELD)) only through pointers to one other record, never through its own
    record's. A base is followed through pointer loads (word, psp_load_u32), the registers and
    locals assigned in the function (reg(R_x) and kit::reg(R_x) alike), one-line helpers
    with their arguments in place, the record behind a pointer global (the
    record named for it, or whose meaning names it) and the record a pointer field leads to (its
    type, or the first record its meaning names); a record whose meaning names the other (a
    subclass, a member) counts as its own. Bases that cannot be followed say nothing.
Exit status 1 lists every finding as file:line: message.

  check_record_layout.py --modules M --sources LIST [--root DIR] [--stamp F] [--depfile D]
                         [--cache F] TABLE...
"""

import argparse
import functools
import os
import re
import sys

import gen_records
import gen_symbols
import scan_cache

PRIM = {"u8": 1, "s8": 1, "u16": 2, "s16": 2, "u32": 4, "s32": 4, "f32": 4, "ptr": 4,
        "u64": 8, "s64": 8, "f64": 8}
# The game's allocators of a block of a given size, and the register holding the size.
ALLOCATORS = {"heap_alloc": "A1", "malloc_reent": "A1", "malloc": "A0", "gelib_mem_alloc_class0": "A0",
              "gelib_mem_alloc_class1": "A0", "dl_pool_alloc_zeroed": "A0"}
PAST_SIZE = re.compile(r"\bpast SIZE:([^;]*)")
TRAILING_ARRAY = re.compile(r"\btrailing array\b")
NOT_TRAILING_ARRAY = re.compile(r"\b(?:not|no|never|nor|neither)\s+(?:(?:a|an|the|one)\s+)?trailing array\b")
REASON_WORD = re.compile(r"\b[A-Za-z]\w+")


def says_why_past(meaning):
    """Whether a row's meaning says why it lies past its record's SIZE: "past SIZE:" with a reason
    of three words or more (up to the next ';'), or that it starts a trailing array. A trailing
    array denied ("not a trailing array") is neither: no array, and no reason."""
    meaning = NOT_TRAILING_ARRAY.sub(" ", meaning)
    return bool(TRAILING_ARRAY.search(meaning) or any(
        len(REASON_WORD.findall(m.group(1))) >= 3 for m in PAST_SIZE.finditer(meaning)))


# a record's meaning giving its class table: its address, or the global that names it
VTABLE_IN_MEANING = re.compile(r"(?:virtual table|vtable) (?:is |at )?(?:guest )?(0x[0-9a-fA-F]{8}|[A-Z][A-Z0-9_]+\b)")
CAMEL = re.compile(r"\b[A-Z][a-z0-9]+(?:[A-Z][a-z0-9]*)+\b")
IDENT = re.compile(r"[A-Za-z_]\w*")
NUMBER = re.compile(r"(0[xX][0-9a-fA-F]+|\d+)[uUlL]*\Z")


def size_set(register):
    """An assignment to an allocator's size register (reg(R_A1), kit::reg(R_A1), a1())."""
    return re.compile(r"(?:(?:kit::)?reg\(\s*R_" + register + r"\s*\)|\b" + register.lower()
                      + r"\(\))\s*=(?!=)\s*([^;]+);")


SIZE_SET = {r: size_set(r) for r in set(ALLOCATORS.values())}
# a void helper that sets the size argument from one of its parameters: allocation_args(SIZE)
A1_SETTER = re.compile(r"\bvoid\s+(\w+)\(((?:\s*(?:const\s+)?u32\s+\w+\s*,?)*)\)\s*\{([^{}]*)\}")
# the short register names some subsystems use (a0() for kit::reg(R_A0))
SHORT_REG = re.compile(r"\b([avst][0-9])\(\)")
CALL = re.compile(r"\b(?:KIT_CALL\w*|KIT_TAIL)\s*\(")
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+(\w+)\(([^)]*)\)((?:[^\n]*\\\n)*[^\n]*)", re.M)
CONSTEXPR = re.compile(r"\bconstexpr\s+(?:u32|s32|int|unsigned)\s+(\w+)\s*=\s*([^;,]+)[;,]")
ASSIGN = re.compile(r"(?:(?:const\s+)?u32\s+(\w+)|((?:kit::)?reg\(\s*R_\w+\s*\)))\s*=\s*([^;]+);")
HELPER = re.compile(r"\bu32\s+(\w+)\(((?:\s*(?:const\s+)?u32\s+\w+\s*,?)*)\)\s*\{\s*return\s+([^;]+);\s*\}")
CLASS_TABLE_GLOBAL = re.compile(r"(\w+_)(?:VTABLE|CLASS_TABLE)")
READ_THROUGH = re.compile(r"\bread through (?:its|the) [A-Z]\w* [A-Z][A-Z0-9_]*\b")
READ_THROUGH_FIELD = re.compile(r"\bread through (?:its|the) ([A-Z]\w*) ([A-Z][A-Z0-9_]*)\b")
# a guest address written out in code: a class table, a function, a global
GUEST_ADDRESS = re.compile(r"\b0[xX]0[89][0-9a-fA-F]{6}\b")
LOADS = ("word", "psp_load_u32", "ld", "kit::psp_load_u32")


COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?(?:\*/|\Z)|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def _blank(m):
    t = m.group(0)
    if t[0] in "\"'":
        return t[0] + " " * (len(t) - 2) + t[-1]
    return re.sub(r"[^\n]", " ", t)


def strip_comments(text):
    """The text with comments and string literals blanked, line breaks kept."""
    return COMMENT_OR_STRING.sub(_blank, text)


def split_args(text):
    """The top-level comma-separated pieces of text."""
    out, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            out.append(text[start:i])
            start = i + 1
    out.append(text[start:])
    return [p.strip() for p in out]


def closing(text, open_at):
    """Index of the parenthesis closing the one at open_at, or len(text)."""
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def strip_parens(e):
    e = e.strip()
    while e.startswith("(") and closing(e, 0) == len(e) - 1:
        e = e[1:-1].strip()
    return e


def plus_terms(e):
    """The top-level '+' terms of an expression (None when it holds another top-level operator
    that is not a product inside a term)."""
    out, depth, start = [], 0, 0
    for i, c in enumerate(e):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and c == "+":
            out.append(e[start:i])
            start = i + 1
        elif depth == 0 and c in "-?:<>=&|^" and not e.startswith("->", i) and not (
                c == ":" and (e.startswith("::", i) or e.startswith("::", i - 1))):
            return None
    out.append(e[start:])
    return [t.strip() for t in out]


def helper_defs(text):
    """The one-line helpers of a text (u32 name(u32 a, ...) { return ...; }): name -> (the
    parameters' names, the returned expression)."""
    return {m.group(1): ([p.split()[-1] for p in m.group(2).split(",") if p.strip()], m.group(3))
            for m in HELPER.finditer(text)}


def register_key(e):
    """The key of an assigned register or local: reg(R_x) and kit::reg(R_x) are one register."""
    return re.sub(r"\bkit::reg\(", "reg(", re.sub(r"\s+", "", e))


class Layout:
    def __init__(self, tables):
        self.tables = tables
        self.records = tables.records
        self.size = {}
        self.vtables = {}  # class table address -> record
        self.field = {}    # constant -> (record, offset, type, count, path, line, meaning)
        self.value = {}    # constant -> number
        self.size_name = {}  # constant of a size row (SIZE or BYTES) -> record
        for r in self.records.values():
            for line, name, text, meaning in r.values:
                v = int(text, 0)
                self.value[name] = v
                if name.endswith("VTABLE"):
                    self.vtables.setdefault(v, r.name)
            if (row := r.size_row()):
                name, v = row
                self.size[r.name] = v
                self.size_name[name] = r.name
            for line, name, offset, type_, count, alias, meaning, _ in r.fields:
                self.field[name] = (r.name, offset, type_, count, r.path, line, meaning)
                self.value[name] = offset
        self.globals = {}  # global name -> (address, type, meaning)
        for rows in tables.globals.values():
            for _, name, address, type_, _, meaning in rows:
                self.globals[name] = (address, type_, meaning)
                self.value[name] = address
        for r in self.records.values():
            for m in VTABLE_IN_MEANING.finditer(r.meaning or ""):
                table = m.group(1)
                v = int(table, 16) if table.startswith("0x") else self.globals.get(table, (None,))[0]
                if v is not None:
                    self.vtables.setdefault(v, r.name)
        prefixes = {r.prefix: r.name for r in self.records.values()}
        for name, (address, _, meaning) in sorted(self.globals.items()):
            m = CLASS_TABLE_GLOBAL.fullmatch(name)
            if not m:
                continue
            # a class table global names its class: by its stem (RESIDENT_ACTOR_X_VTABLE), or in
            # its meaning
            named = [w for w in CAMEL.findall(meaning) if w in self.records]
            # a stem that ends one record's prefix alone names that record too (CLASS28_VTABLE:
            # ManagedClass28, ANIMATED_MESH_VTABLE: AreaAnimatedMesh)
            ending = [r for p, r in prefixes.items() if p.endswith("_" + m.group(1))]
            record = (prefixes.get(m.group(1)) or (named[0] if named else None)
                      or (ending[0] if len(ending) == 1 else None))
            if record:
                self.vtables.setdefault(address, record)
        self._views = {}
        self.header_helpers = {}
        self.header_macros = ()  # the macros of the headers the source being read includes
        self.behind = {}  # record -> the pointer globals it is behind (their views are its own)
        self.mentions = {}  # record -> records its meaning names
        for r in self.records.values():
            # a record read through another's pointer field is an object of its own, not a
            # member or a class of the records named where its meaning says so
            kept = " ".join(c for c in (r.meaning or "").split(";") if not READ_THROUGH.search(c))
            self.mentions[r.name] = {w for w in CAMEL.findall(kept) if w in self.records}

    # -- the sizes ---------------------------------------------------------------------------
    def width(self, type_):
        if type_ in PRIM:
            return PRIM[type_]
        return self.size.get(type_, 1)

    def extent(self, record):
        """Where the record's last field ends (0 for none)."""
        return max((off + self.width(t) * n for _, _, off, t, n, _, _, _ in self.records[record].fields), default=0)

    def rows_past_size(self):
        out = []
        for r in self.records.values():
            if r.name not in self.size:
                continue
            size = self.size[r.name]
            for line, name, offset, type_, count, alias, meaning, _ in r.fields:
                end = offset + self.width(type_) * count
                if end > size and not says_why_past(meaning):
                    out.append((r.path, line, f"{name} (+{offset}, {type_} x {count}) ends at +{end}, past "
                                f"{r.size_row()[0]} {size}: enlarge the record, or say in its meaning why it "
                                f"lies past (\"past SIZE: ...\" with a reason of three words or more, \"a trailing array\")"))
        return out

    # -- expressions -------------------------------------------------------------------------
    def evaluate(self, e, local):
        e = strip_parens(e)
        m = re.fullmatch(r"static_cast<\s*u32\s*>\((.*)\)", e, re.S)
        if m:
            return self.evaluate(m.group(1), local)
        if NUMBER.match(e):
            return int(NUMBER.match(e).group(1), 0)
        if IDENT.fullmatch(e):
            if e in local:
                return self.evaluate(local[e], {k: v for k, v in local.items() if k != e})
            return self.value.get(e)
        terms = plus_terms(e)
        if terms and len(terms) > 1:
            vals = [self.evaluate(t, local) for t in terms]
            return None if None in vals else sum(vals) & 0xFFFFFFFF
        m = re.fullmatch(r"(.+?)\s*\*\s*(.+)", e, re.S)
        if m:
            a, b = self.evaluate(m.group(1), local), self.evaluate(m.group(2), local)
            return None if a is None or b is None else (a * b) & 0xFFFFFFFF
        return None

    def record_behind_global(self, name):
        """The record a pointer global points to (the record named for it, else the one that
        the records' meanings or the global's own meaning name), or None. Records that are
        other views of the same object (their meanings name the global too) are its views."""
        if name not in self.globals:
            return None
        _, type_, meaning = self.globals[name]
        if type_ in self.records:
            return None  # the global is the record itself, not a pointer to one
        if name.endswith("_PTR"):
            stem = name[:-len("_PTR")] + "_"
            for r in self.records.values():
                if r.prefix == stem:
                    return r.name
        found = self.views_of(name)
        if found:
            return sorted(found)[0]
        named = [w for w in CAMEL.findall(meaning) if w in self.records]
        return named[0] if named else None

    def views_of(self, name):
        """The records whose meaning names the pointer global `name`, or, for a pointer field
        (record, FIELD), says it is read through it ("read through its Record FIELD")."""
        if name not in self._views:
            if isinstance(name, tuple):
                pattern = re.compile(r"\bread through (?:its|the) " + name[0] + " " + name[1] + r"\b")  # cf. READ_THROUGH
            else:
                pattern = re.compile(r"\b" + name + r"\b")
            self._views[name] = {r.name for r in self.records.values() if pattern.search(r.meaning or "")}
        return self._views[name]

    def pointee(self, record, offset):
        """The record that the pointer field of `record` at `offset` leads to, or None: the
        records whose meaning says they are read through that field ("read through its Record
        FIELD", one record for each class that keeps a pointer there; they are views of one
        pointer), else the field's type or the first record its meaning names."""
        if record not in self.records:
            return None
        for _, name, off, type_, count, alias, meaning, _ in self.records[record].fields:
            if off != offset:
                continue
            key = (record, name[len(self.records[record].prefix):])
            found = self.views_of(key)
            if found:
                r = sorted(found)[0]
                self.behind.setdefault(r, set()).add(key)
                return r
            if type_ in ("ptr", "u32", "unknown"):
                named = [w for w in CAMEL.findall(meaning) if w in self.records]
                if named:
                    return named[0]
            elif type_ in self.records and meaning.startswith(("pointer", "guest address")):
                return type_
        return None

    def stride_record(self, term):
        """The record whose SIZE is a factor of an index term (i * R_SIZE, kit::mul(i, R_SIZE)),
        or None."""
        t = strip_parens(term)
        m = re.fullmatch(r"(?:kit::)?mul\((.*)\)", t, re.S)
        factors = split_args(m.group(1)) if m else re.split(r"\*", t)
        named = [self.size_name[f] for f in map(strip_parens, factors) if f in self.size_name]
        return named[0] if len(named) == 1 else None

    def resolve(self, e, scope, depth=0):
        """The record whose start (or a field of which) the value of e addresses: (record,
        offset) or None."""
        if depth > 12:
            return None
        e = strip_parens(e)
        whole_call = "(" in e and closing(e, e.index("(")) == len(e) - 1
        m = re.fullmatch(r"kit::add\((.*)\)", e, re.S)
        if m and whole_call:
            parts = split_args(m.group(1))
            if len(parts) == 2:
                return self.resolve(parts[0] + " + " + parts[1], scope, depth + 1)
        m = re.fullmatch(r"([\w:]+)\((.*)\)", e, re.S) if whole_call else None
        if m and m.group(1) in LOADS:
            inner = strip_parens(m.group(2))
            if IDENT.fullmatch(inner) and inner in self.globals:
                r = self.record_behind_global(inner)
                if r:
                    self.behind.setdefault(r, set()).add(inner)
                return (r, 0) if r else None
            at = self.resolve(inner, scope, depth + 1)
            if at is None:
                return None
            r = self.pointee(at[0], at[1])
            return (r, 0) if r else None
        if m and m.group(1) in scope.helpers:
            params, body = scope.helpers[m.group(1)]
            args = split_args(m.group(2)) if m.group(2).strip() else []
            if len(args) == len(params):
                # the helper's body with the caller's arguments in place of its parameters
                return self.resolve(substitute(body, params, [f"({a})" for a in args]), scope, depth + 1)
            return None
        key = register_key(e)
        if key in scope.assigned:
            return scope.assigned[key]
        terms = plus_terms(e)
        if terms and len(terms) > 1:
            return self.walk(self.resolve(terms[0], scope, depth + 1), terms[1:])
        return None

    def walk(self, at, terms):
        """Where `at` plus the terms addresses: a field names the record of the base it is added
        to (followed or not); an index term whose stride is a record's SIZE makes an element of
        that record of the array it walks (the record's own, or the array field added with it);
        an index register keeps the record."""
        element = None
        for t in terms:
            if t in self.field:
                record, offset, type_, _, _, _, _ = self.field[t]
                if element is not None and at is not None and (at[1] != 0 or len(at) > 2):
                    at, element = (element, 0), None  # a field of the element the walk reached
                if at is not None and (at[1] != 0 or len(at) > 2 or not self.related(at[0], record)):
                    return None
                # the address of a field that is not a record is no record's start
                at = (type_, 0) if type_ in self.records else (record, offset, t)
            elif "*" in t or "mul(" in t:
                element = self.stride_record(t) or element
            elif at is None or len(at) > 2:
                return None
            elif not re.search(r"\b[A-Z][A-Z0-9_]*\b|\b\d", t):
                pass
            else:
                v = self.evaluate(t, {})
                if v is None:
                    return None
                at = (at[0], at[1] + v)
        if element is not None and at is not None and at[0] != element:
            # a record plus elements of another is neither; an array field's elements are
            return (element, 0) if at[1] != 0 or len(at) > 2 else None
        return at

    def step(self, key, rhs, scope):
        """What a register or local holds after `key = rhs`: when rhs steps it by a stride (key +
        R_SIZE, or a number that is the SIZE of the record it points to) it points to the next
        record of the array it walks; otherwise whatever rhs resolves to."""
        e = strip_parens(rhs)
        m = re.fullmatch(r"kit::add\((.*)\)", e, re.S)
        terms = split_args(m.group(1)) if m else plus_terms(e)
        if terms and len(terms) == 2 and register_key(strip_parens(terms[0])) == key:
            stride = strip_parens(terms[1])
            if stride in self.size_name:
                return (self.size_name[stride], 0)
            at = scope.assigned.get(key)
            if at is not None and len(at) == 2 and at[1] == 0 and self.evaluate(stride, {}) == self.size.get(at[0]):
                return at
        return self.resolve(rhs, scope)

    def placement_of(self, record):
        """(the class, the record holding the pointer field) of a placement record: one read
        through another record's pointer field ("..., read through its AreaSubRecord PLACEMENT")
        whose meaning names the one class it is the placement of; None for any other record."""
        r = self.records.get(record)
        m = READ_THROUGH_FIELD.search(r.meaning or "") if r else None
        if not m:
            return None
        owners = {w for w in CAMEL.findall(r.meaning[:m.start()]) if w in self.records} - {record, m.group(1)}
        return (owners.pop(), m.group(1)) if len(owners) == 1 else None

    def related(self, a, b):
        """Whether a field of record b read through a pointer to a is read through its own
        record: the same, one naming the other (a subclass, a member), or two views of the
        object behind one pointer global."""
        if a == b or b in self.mentions.get(a, ()) or a in self.mentions.get(b, ()):
            return True
        return any(b in self.views_of(g) for g in self.behind.get(a, ()))


class Scope:
    """What the function around a use assigned before it, and the file's one-line helpers."""

    def __init__(self, helpers, assigned):
        self.helpers, self.assigned = helpers, assigned
        self.unfollowed = {}  # base -> {(field, where)} used on it since it was last set


def note_placements(layout, scope, uses, keys=None):
    """Files the uses on each unfollowed base of `keys` (all when None) and forgets them: a
    placement record's field used on the object itself (not through the pointer field it is
    read through) is used through the object's class, where the other fields used on that base
    name one class unambiguously, one that has the pointer field."""
    for key in list(scope.unfollowed) if keys is None else [k for k in keys if k in scope.unfollowed]:
        used = scope.unfollowed.pop(key)
        placed = {name: layout.placement_of(layout.field[name][0]) for name, _ in used}
        classes = {layout.field[name][0] for name, _ in used if placed[name] is None}
        for name, where in sorted(used):
            if placed[name] is None:
                continue
            holder = placed[name][1]
            own = classes - {holder}
            if len(own) == 1 and layout.related(next(iter(own)), holder):
                uses.foreign.setdefault(name, {}).setdefault(next(iter(own)), set()).add(where)


def line_of(text, index):
    return text.count("\n", 0, index) + 1


def function_starts(text):
    return [m.start() for m in re.finditer(r"\bKIT_BODY\s*\(|^\S[^\n;]*\)\s*(?:const\s*)?\{", text, re.M)]


def expand(text, defs, depth=0):
    """The text with each use of a macro of defs replaced by its body, arguments in place, and
    the macros that body uses expanded in turn (a use's line breaks follow its expansion)."""
    if depth > 8 or not defs:
        return text
    pattern = re.compile(r"\b(" + "|".join(map(re.escape, defs)) + r")\s*\(")
    out, at = [], 0
    for use in pattern.finditer(text):
        if use.start() < at:
            continue
        end = closing(text, use.end() - 1)
        params, body = defs[use.group(1)]
        args = split_args(text[use.end():end])
        if len(args) != len(params) and not (params == [] and args == [""]):
            continue
        out.append(text[at:use.start()])
        # The expansion on the use's first line, then the use's own line breaks: an argument
        # that spans lines must not bring its breaks into the body once for each time the body
        # names it, or every line after the use is counted too far on.
        out.append(expand(substitute(body, params, args), defs, depth + 1).replace("\n", " "))
        out.append("\n" * text.count("\n", use.start(), end + 1))  # the use's lines kept
        at = end + 1
    out.append(text[at:])
    return "".join(out)


def substitute(body, params, args):
    for p, a in zip(params, args):
        body = re.sub(r"##\s*" + re.escape(p) + r"\b|(?<![\w#])" + re.escape(p) + r"\b(?:\s*##)?",
                      lambda _m, a=a: a, body)
    return body


def macro_defs(text):
    """The function-like macros a text defines: name -> (the parameters' names, the body)."""
    return {m.group(1): ([p.strip() for p in m.group(2).split(",") if p.strip()], m.group(3).replace("\\\n", " "))
            for m in DEFINE.finditer(text)}


@functools.lru_cache(maxsize=4)  # a source is expanded for its uses, then for its constructors
def expanded_source(text, header_macros=()):
    """The source with its macro definitions blanked and each use of a macro replaced by its
    body, arguments in place and the macros it uses expanded too, so that a function's
    assignments reach the uses in a macro and what follows an allocation in a macro names its
    class. `header_macros` ((name, parameters, body), ...) are the macros of the headers it
    includes; its own definitions stand over theirs. Each use keeps its line (its line breaks
    follow its expansion)."""
    defs = {name: (list(params), body) for name, params, body in header_macros}
    defs.update(macro_defs(text))
    body_text = text
    for m in DEFINE.finditer(text):
        body_text = body_text.replace(m.group(0), re.sub(r"[^\n]", " ", m.group(0)), 1)
    return expand(body_text, defs)


CALLER_SAVED = re.compile(r"(?:kit::)?reg\(\s*R_(?:A[0-3]|T\d|V[01]|AT)\s*\)")


class Uses:
    def __init__(self):
        self.own = {}      # field constant -> number of uses through its own record
        self.foreign = {}  # field constant -> {record: {(path, line)}}


def scan_source(layout, path, text, uses, findings, blocks, display):
    text = strip_comments(text)
    local = {m.group(1): m.group(2) for m in CONSTEXPR.finditer(text)}
    helpers = dict(layout.header_helpers)
    helpers.update(helper_defs(text))
    scan_unit(layout, expanded_source(text, layout.header_macros), local, helpers, uses, findings, blocks, display,
              set())


EVENT = re.compile(r"(?P<body>\bKIT_BODY\s*\(|^\S[^\n;]*\)\s*(?:const\s*)?\{)"
                   r"|(?P<assign>(?:(?:const\s+)?u32\s+(?P<var>\w+)|(?P<reg>(?:kit::)?reg\(\s*R_\w+\s*\))"
                   r"|(?<![\w.>:])(?P<plain>[a-z_]\w*))\s*(?P<op>[-+]?)=(?!=)\s*(?P<rhs>[^;]+);)"
                   r"|(?P<call>\b(?:KIT_CALL\w*|KIT_TAIL)\s*\()"
                   r"|(?P<name>\b[A-Z][A-Z0-9_]*\b)", re.M)


def scan_unit(layout, unit, local, helpers, uses, findings, blocks, display, seen):
    assigned = {}
    scope = Scope(helpers, assigned)
    pos = 0
    while True:
        ev = EVENT.search(unit, pos)
        if ev is None:
            break
        pos = ev.end()
        if ev.group("body"):
            note_placements(layout, scope, uses)
            assigned.clear()
            continue
        if ev.group("assign"):
            key = register_key(ev.group("var") or ev.group("reg") or ev.group("plain"))
            # the assignment ends where its expression does (a for loop's step ends at the
            # loop's parenthesis, and its body follows)
            end = ev.start("rhs") + expression_end(ev.group("rhs"))
            pos = min(pos, end)
            rhs = unit[ev.start("rhs"):end]
            note_uses(layout, unit, ev.start("rhs"), end, scope, uses, display, seen)
            note_placements(layout, scope, uses, [key])
            if ev.group("op") == "+":
                rhs = f"{key} + ({rhs})"
            assigned[key] = None if ev.group("op") == "-" else layout.step(key, rhs, scope)
            continue
        if ev.group("call"):
            close = closing(unit, ev.end() - 1)
            args = split_args(unit[ev.end():close])
            note_uses(layout, unit, ev.end(), close, scope, uses, display, seen)
            allocator = allocator_of(args)
            if allocator:
                check_allocation(layout, unit, ev, close, local, findings, blocks, display, seen, allocator)
            for key in [k for k in assigned if CALLER_SAVED.fullmatch(k)]:
                del assigned[key]
            note_placements(layout, scope, uses, [k for k in scope.unfollowed if CALLER_SAVED.fullmatch(k)])
            continue
        note_use(layout, unit, ev, scope, uses, display, seen)
    note_placements(layout, scope, uses)


def expression_end(text):
    """Where an expression that may be followed by a parenthesis it is inside ends."""
    depth = 0
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return i
            depth -= 1
    return len(text)


def note_uses(layout, unit, begin, end, scope, uses, display, seen):
    for m in re.finditer(r"\b[A-Z][A-Z0-9_]*\b", unit[begin:end]):
        note_use(layout, unit, _At(m, begin), scope, uses, display, seen)


class _At:
    """A match moved by an offset."""

    def __init__(self, m, offset):
        self._m, self._o = m, offset

    def start(self, *_):
        return self._m.start() + self._o

    def end(self, *_):
        return self._m.end() + self._o

    def group(self, *_):
        return self._m.group(0)


def note_use(layout, unit, m, scope, uses, display, seen):
    name = m.group("name") if not isinstance(m, _At) else m.group()
    if name not in layout.field:
        return
    where = (display, line_of(unit, m.start()))
    if (name, where) in seen:
        return
    base = base_of(unit, m.start(), m.end())
    if base is None:
        return
    at = layout.resolve(base, scope)
    if at is None and plus_terms(base) == [base]:
        scope.unfollowed.setdefault(register_key(base), set()).add((name, where))
    if at is None or at[1] != 0 or len(at) > 2:
        return
    seen.add((name, where))
    record = layout.field[name][0]
    if layout.related(at[0], record):
        uses.own[name] = uses.own.get(name, 0) + 1
    else:
        uses.foreign.setdefault(name, {}).setdefault(at[0], set()).add(where)


class Block:
    """A constant-size allocation and the class it was tied to (record and how), or why none."""

    def __init__(self, path, line, size, record=None, how=None, why=None, calls=(), wrote=None):
        self.path, self.line, self.size, self.record, self.how, self.why = path, line, size, record, how, why
        self.calls = list(calls)  # the functions called on the block, to tie it by its constructor
        # (record, how) of the record whose fields the building code writes, where it is not the
        # record the block is tied to: the block holds it too
        self.wrote = tuple(wrote) if wrote else None

    def row(self):
        return (self.path, self.line, self.size, self.record, self.how, self.why, self.calls, self.wrote)

    def text(self):
        if self.record:
            checked = f"; {self.why}" if self.why else ""
            return f"{self.path}:{self.line}: {self.size} bytes for {self.record} ({self.how}){checked}"
        if self.size is None:
            return f"{self.path}:{self.line}: a size computed at run time: {self.why}"
        return f"{self.path}:{self.line}: {self.size} bytes not tied to a class: {self.why}"


def allocator_of(args):
    """The allocator a call's arguments name as its target (its last argument), or None."""
    target = args[-1].split("::")[-1].strip() if args else ""
    return target if target in ALLOCATORS else None


def allocation_window(unit, call, close):
    """Where the code that builds an allocation's block lies: from the call to the next
    allocation or the end of the function."""
    stop = len(unit)
    for nxt in CALL.finditer(unit, close):
        nargs = split_args(unit[nxt.end():closing(unit, nxt.end() - 1)])
        if allocator_of(nargs):
            stop = nxt.start()
            break
    return close, min([stop] + [s for s in function_starts(unit) if s > call.start()])


def block_class(layout, unit, begin, stop, local, size_text):
    """The record an allocation's block is built as, how that is known, and the class tables
    seen that name no record. The class table stored last in the building code is the class's
    own (a constructor stores its base's first, then the subclass its own over it)."""
    record, how = None, None
    for tok in re.finditer(r"\b(0[xX][0-9a-fA-F]+|[A-Z][A-Z0-9_]*)\b", unit[begin:stop]):
        v = layout.evaluate(tok.group(1), local)
        if v is not None and v in layout.vtables:
            record, how = layout.vtables[v], f"class table 0x{v:08X}"
    unnamed = []
    for m in GUEST_ADDRESS.finditer(unit, begin, stop):
        v = int(m.group(0), 16)
        if v not in unnamed:
            unnamed.append(v)
    name = strip_parens(size_text)
    if record is None and name in layout.size_name:
        record, how = layout.size_name[name], f"size {name}"
    return record, how, unnamed


def size_setters(text):
    """The void helpers of a text that set an allocator's size argument from their parameters:
    register -> name -> (the parameters' names, the expression the register is set to)."""
    out = {}
    for m in A1_SETTER.finditer(text):
        for register, pattern in SIZE_SET.items():
            sets = list(pattern.finditer(m.group(3)))
            if sets:
                out.setdefault(register, {})[m.group(1)] = (
                    [p.split()[-1] for p in m.group(2).split(",") if p.strip()], sets[-1].group(1))
    return out


def size_argument(layout, unit, begin, end, register="A1"):
    """The expression the size argument (`register`, a1 for heap_alloc) was last set to between
    begin and end: by an assignment (reg(R_A1), kit::reg(R_A1), a1()) or by a helper that sets
    it from its argument (allocation_args(SIZE)), the argument in place; None when nothing sets
    it."""
    last, text = -1, None
    for m in SIZE_SET[register].finditer(unit, begin, end):
        last, text = m.start(), m.group(1)
    setters = getattr(layout, "size_setters", {}).get(register, {})
    if setters:
        for m in re.finditer(r"\b(" + "|".join(map(re.escape, setters)) + r")\s*\(", unit[begin:end]):
            at = begin + m.start()
            if at < last:
                continue
            params, body = setters[m.group(1)]
            args = split_args(unit[begin + m.end():closing(unit, begin + m.end() - 1)])
            if len(args) == len(params):
                last, text = at, substitute(body, params, [f"({a})" for a in args])
    return text


CALL_TARGET = re.compile(r"\b(?:KIT_CALL\w*|KIT_TAIL)\s*\(")


def block_calls(unit, begin, stop, local=None):
    """The functions called on an allocation's block (with a0 the block) in its building code, in
    order: a name, or a guest address written out or named by a constant of the source (`local`);
    and the field constants the code stores through the block (psp_store_*(reg(R_x) + FIELD, ...)
    with x holding it). The block is v0 after the allocation and follows register copies; a call
    given the block (a0 or a1, as a placement step is) returns it in v0, and the other
    caller-saved registers are lost across a call."""
    text = SHORT_REG.sub(lambda m: f"reg(R_{m.group(1).upper()})", unit[begin:stop])
    holds, out, writes = {"V0"}, [], []
    pattern = re.compile(r"(?:kit::)?reg\(\s*R_(\w+)\s*\)\s*=(?!=)\s*([^;]+);|" + CALL_TARGET.pattern
                         + "|" + STORE_THROUGH.pattern)
    for m in pattern.finditer(text):
        if m.group(1):
            src = re.fullmatch(r"\s*(?:kit::)?reg\(\s*R_(\w+)\s*\)\s*", m.group(2))
            if src and src.group(1) in holds:
                holds.add(m.group(1))
            else:
                holds.discard(m.group(1))
            continue
        if m.group(3):
            if m.group(3) in holds:
                writes.append(m.group(4))
            continue
        args = split_args(text[m.end():closing(text, m.end() - 1)])
        given = bool(holds & {"A0", "A1"})
        if "A0" in holds and len(args) >= 2:
            target = strip_parens(args[1])
            named = (local or {}).get(target, "").strip()
            if GUEST_ADDRESS.fullmatch(named):
                target = named
            if GUEST_ADDRESS.fullmatch(target) or IDENT.fullmatch(target.split("::")[-1]):
                out.append(target.split("::")[-1].lower() if GUEST_ADDRESS.fullmatch(target) else target.split("::")[-1])
        holds = {r for r in holds if not CALLER_SAVED.fullmatch(f"reg(R_{r})")}
        if given:
            holds.add("V0")
    return out, writes


def one_record(layout, written):
    """The one record of those whose fields are written that stands for them all (itself, or one
    whose meaning names each of the others: a subclass, its base), or None."""
    whole = [r for r in sorted(written) if all(o == r or o in layout.mentions.get(r, ()) for o in written)]
    return whole[0] if len(whole) == 1 else None


def tie_by_writes(layout, writes):
    """(record, how) of the record whose fields a block's building code writes through the block
    (the one that stands for all it writes), or None when it writes none, or the fields of records
    none of which stands for all."""
    written = {layout.field[f][0] for f in writes if f in layout.field}
    record = one_record(layout, written) if written else None
    return (record, f"its building code writes {record}'s fields") if record else None


def check_allocation(layout, unit, call, close, local, findings, blocks, display, seen, allocator="heap_alloc"):
    line = line_of(unit, call.start())
    if ("block", line) in seen:
        return
    seen.add(("block", line))
    begin = max([s for s in function_starts(unit) if s <= call.start()], default=0)
    register = ALLOCATORS[allocator]
    size_text = size_argument(layout, unit, begin, call.start(), register)
    size = layout.evaluate(size_text, local) if size_text is not None else None
    if size is None:
        what = (" ".join(size_text.split()) if size_text is not None
                else f"no {register.lower()} set in the function before the call to {allocator}")
        blocks.append(Block(display, line, None, why=what))
        return
    window = allocation_window(unit, call, close)
    record, how, unnamed = block_class(layout, unit, *window, local, size_text)
    calls, writes = block_calls(unit, *window, local)
    wrote = tie_by_writes(layout, writes)
    wrote = wrote if wrote and wrote[0] != record else None
    if record is None:
        if unnamed:
            why = ("no record's class table is among the guest addresses its building code names ("
                   + ", ".join(f"0x{v:08X}" for v in unnamed) + ") and its size names no record")
        else:
            why = "its building code names no class table and its size names no record"
        # the constructors called on it and the fields its code writes may still tie it, once
        # every source's constructors are known
        blocks.append(Block(display, line, size, why=why, calls=calls, wrote=wrote))
        return
    # held to its class here and, once every source's constructors are known, to what they build
    # and to the record whose fields its building code writes
    blocks.append(Block(display, line, size, record, how, calls=calls, wrote=wrote))


def block_finding(layout, block):
    """The finding for a block tied to a class too small for it, or None."""
    size, record, how = block.size, block.record, block.how
    if record in layout.size:
        if size < layout.size[record]:
            return (block.path, block.line, f"a block of {size} bytes for {record} ({how}), whose SIZE is "
                    f"{layout.size[record]}: the class's fields would lie past it")
    elif size < layout.extent(record):
        return (block.path, block.line, f"a block of {size} bytes for {record} ({how}), whose fields reach "
                f"+{layout.extent(record)}: they would lie past it (give the record a SIZE row and the "
                f"block that size)")
    return None


STORE_THROUGH = re.compile(r"\bpsp_store_\w+\(\s*(?:kit::)?reg\(\s*R_(\w+)\s*\)\s*\+\s*([A-Z][A-Z0-9_]*)\b")


def constructors(layout, unit):
    """What each function of a source builds its a0 block as: name -> (record, how), or (None,
    why) when it cannot be told. A function's class is the class table it stores last (as for an
    allocation's building code), else the one record whose fields it writes through a0 (or a
    register a0 was copied to before any call); a record whose meaning names the others (a
    subclass, its base) stands for them all."""
    out = {}
    text = SHORT_REG.sub(lambda m: f"reg(R_{m.group(1).upper()})", unit)
    starts = sorted(set(function_starts(text)))
    for m in re.finditer(r"\bKIT_BODY\s*\(\s*(\w+)\s*\)", text):
        stop = min([s for s in starts if s > m.start()] + [len(text)])
        body = text[m.end():stop]
        record, how, _ = block_class(layout, body, 0, len(body), {}, "")
        if record:
            out[m.group(1)] = (record, f"its constructor {m.group(1)} stores {how}")
            continue
        holds, written = {"A0"}, set()
        pattern = re.compile(r"(?:kit::)?reg\(\s*R_(\w+)\s*\)\s*=(?!=)\s*([^;]+);|" + CALL_TARGET.pattern
                             + "|" + STORE_THROUGH.pattern)
        for ev in pattern.finditer(body):
            if ev.group(1):
                src = re.fullmatch(r"\s*(?:kit::)?reg\(\s*R_(\w+)\s*\)\s*", ev.group(2))
                if src and src.group(1) in holds:
                    holds.add(ev.group(1))
                else:
                    holds.discard(ev.group(1))
            elif ev.group(3):
                if ev.group(3) in holds and ev.group(4) in layout.field:
                    written.add(layout.field[ev.group(4)][0])
            else:
                holds = {r for r in holds if not CALLER_SAVED.fullmatch(f"reg(R_{r})")}
        if not written:
            continue
        whole = one_record(layout, written)
        if whole:
            out[m.group(1)] = (whole, f"its constructor {m.group(1)} writes {whole}'s fields")
        else:
            out[m.group(1)] = (None, f"{m.group(1)} writes the fields of {', '.join(sorted(written))}")
    return out


def read_symbols(path):
    """Guest address -> the names of the functions at it (one per module that has one there)."""
    out = {}
    with open(path, encoding="utf-8") as f:
        rows = f.read().split("\n")
    for row in rows[1:]:
        cells = row.split("\t")
        if len(cells) >= 5 and cells[4] == "function":
            out.setdefault(int(cells[1], 16), []).append(cells[2])
    return out


def built_by_calls(block, built, symbols):
    """What the functions called on the block build it as, the last call first: (record, how)
    of each call whose functions build one known class (a function's name, or a guest address
    read through the symbol table: where modules share the address, the one class their
    functions build), and the reasons the others build none."""
    out, reasons = [], []
    for target in reversed(block.calls):
        names = symbols.get(int(target, 16), []) if GUEST_ADDRESS.fullmatch(target) else [target]
        found = {built[n] for n in names if n in built}
        classes = {r for r, _ in found if r}
        if len(classes) == 1:
            (record, how), = [f for f in found if f[0]]
            if GUEST_ADDRESS.fullmatch(target):
                name = how.split()[2]
                how = how.replace(f"its constructor {name}", f"its constructor {name} at {target}", 1)
            out.append((record, how))
            continue
        if len(classes) > 1:
            reasons.append(f"the functions at {target} build {', '.join(sorted(classes))}")
        reasons.extend(w for r, w in found if not r)
    return out, reasons


def with_written(layout, wrote, found):
    """What the constructors called on a block build it as (found, the last call first), with the
    record whose fields its building code writes (wrote, or None) put first where it stands for
    the constructors' class (a subclass of it: its meaning names it) or there is none, and last
    otherwise: the block is tied to the first and held to each."""
    if not wrote:
        return found
    if not found or found[0][0] in layout.mentions.get(wrote[0], ()):
        return [wrote] + found
    return found + [wrote]


def tie_by_constructor(block, found, reasons):
    """The block tied to the class of the last constructor called on it that has one (found and
    reasons: what built_by_calls says of it), its why left saying why it is not."""
    if found:
        block.record, block.how = found[0]
        block.why = None
        return
    if block.calls:
        block.why += "; nor does a constructor called on it (" + ", ".join(
            reasons or [", ".join(block.calls) + " build no known record"]) + ")"


def block_findings(layout, block, found):
    """The findings for a tied block too small for its class, or for a record a constructor
    called on it builds (found: what built_by_calls says of it): one with a SIZE row, or one the
    class's meaning names (its base, whose fields the class holds as well as its own). A base
    without a SIZE row that the class does not name says nothing: its rows may hold the fields of
    other classes built on it."""
    out, seen = [], set()
    for record, how in [(block.record, block.how)] + found:
        if record in seen:
            continue
        seen.add(record)
        if (record != block.record and record not in layout.size
                and record not in layout.mentions.get(block.record, ())):
            continue
        finding = block_finding(layout, Block(block.path, block.line, block.size, record, how))
        if finding:
            out.append(finding)
    return out


def base_of(text, start, end):
    """The base expression B of a use B + NAME or kit::add(B, NAME) ending at NAME, or None."""
    i = start - 1
    while i >= 0 and text[i] in " \t\n":
        i -= 1
    if i < 0:
        return None
    if text[i] == "+":
        j, depth = i - 1, 0
        while j >= 0:
            c = text[j]
            if c in ")]":
                depth += 1
            elif c in "([":
                if depth == 0:
                    break
                depth -= 1
            elif c == ":" and (text[j - 1:j] == ":" or text[j + 1:j + 2] == ":"):
                pass  # a qualified name (kit::reg, kit::add) is part of the base
            elif depth == 0 and (c in ",;={}?:<>!&|" or c == "-" and text[j + 1] != ">"):
                break
            j -= 1
        base = text[j + 1:i].strip()
        return base or None
    if text[i] == ",":
        # kit::add(B, NAME)
        depth, j = 0, i - 1
        while j >= 0:
            c = text[j]
            if c == ")":
                depth += 1
            elif c == "(":
                if depth == 0:
                    break
                depth -= 1
            elif c == "," and depth == 0:
                return None
            j -= 1
        if j > 0 and re.search(r"kit::add\s*\Z", text[:j]):
            k = j + 1
            after = text[end:].lstrip()
            if after.startswith(")"):
                return text[k:i].strip()
    return None


INCLUDE = re.compile(r'^\s*#\s*include\s*"(game/[^"]+\.h)"', re.M)


class Headers:
    """The one-line helpers (u32 name(...) { return ...; }) of the game headers a source includes."""

    def __init__(self, root):
        self.root, self.cache, self.macro_cache = root, {}, {}

    def included(self, text):
        """Every game header the text includes, directly or through another header."""
        out, todo = [], INCLUDE.findall(text)
        while todo:
            inc = todo.pop()
            if inc in out:
                continue
            out.append(inc)
            try:
                with open(os.path.join(self.root, inc), encoding="utf-8") as f:
                    todo.extend(INCLUDE.findall(f.read()))
            except OSError:
                pass
        return sorted(out)

    def macros(self, text):
        """The function-like macros of the game headers the text includes, directly or through
        another header, as expanded_source takes them. The kit's are left as they stand: they are
        the forms (KIT_BODY, KIT_CALL...) the check reads."""
        out = {}
        for inc in self.included(text):
            if inc.startswith("game/kit/"):
                continue
            if inc not in self.macro_cache:
                try:
                    with open(os.path.join(self.root, inc), encoding="utf-8") as f:
                        self.macro_cache[inc] = macro_defs(strip_comments(f.read()))
                except OSError:
                    self.macro_cache[inc] = {}
            out.update(self.macro_cache[inc])
        return tuple((name, tuple(params), body) for name, (params, body) in sorted(out.items()))

    def helpers(self, text, depth=0):
        out = {}
        for inc in INCLUDE.findall(text):
            if inc not in self.cache:
                self.cache[inc] = {}
                try:
                    with open(os.path.join(self.root, inc), encoding="utf-8") as f:
                        header = strip_comments(f.read())
                except OSError:
                    continue
                found = self.helpers(header, depth + 1) if depth < 4 else {}
                found.update(helper_defs(header))
                self.cache[inc] = found
            out.update(self.cache[inc])
        return out


def check(tables, sources, root, cache=None, read=None, blocks=None, symbols=None):
    """The findings (path, line, message); `read` (a set) gets every file the check read, `blocks`
    (a list) every allocation's Block; `symbols` (guest address -> function names) reads the
    constructors called by address."""
    read = set() if read is None else read
    blocks = [] if blocks is None else blocks
    symbols = {} if symbols is None else symbols
    built = {}  # function -> the record it builds its a0 block as
    layout = Layout(tables)
    headers = Headers(root or ".")
    findings = [(os.path.relpath(p, root) if root else p, n, m) for p, n, m in layout.rows_past_size()]
    uses = Uses()
    for path in sources:
        if is_test_source(path) or not path.endswith(".cpp"):
            continue
        entry = cache.get(path) if cache is not None else None
        kept = entry[1] if entry is not None else None
        if entry is not None:
            read.update(entry[0])
        if kept is None:
            stat = scan_cache.stat_key(path)
            try:
                with open(path, encoding="utf-8") as f:
                    text = f.read()
            except OSError:
                continue
            display = os.path.relpath(path, root) if root else path
            layout.header_helpers = headers.helpers(text)
            layout.header_macros = headers.macros(text)
            layout.size_setters = size_setters(strip_comments(text))
            one, found, made = Uses(), [], []
            scan_source(layout, path, text, one, found, made, display)
            kept = (found, one.own, one.foreign, [b.row() for b in made],
                    constructors(layout, expanded_source(strip_comments(text), layout.header_macros)))
            included = [os.path.join(root or ".", inc) for inc in headers.included(text)]
            read.update([path] + included)
            if cache is not None:
                cache.put(path, [(path, stat)] + [(h, scan_cache.stat_key(h)) for h in included], kept)
        found, own, foreign, made, ctors = kept
        blocks.extend(Block(*row) for row in made)
        built.update(ctors)
        findings.extend(found)
        for name, n in own.items():
            uses.own[name] = uses.own.get(name, 0) + n
        for name, by in foreign.items():
            for record, where in by.items():
                uses.foreign.setdefault(name, {}).setdefault(record, set()).update(where)
    for block in blocks:
        if block.size is None:
            continue
        found, reasons = built_by_calls(block, built, symbols)
        found = with_written(layout, block.wrote, found)
        if block.record is None:
            tie_by_constructor(block, found, reasons)
        if block.record:
            findings.extend(block_findings(layout, block, found))
    for name, foreign in sorted(uses.foreign.items()):
        if uses.own.get(name):
            continue
        record, offset, _, _, tpath, tline, _ = layout.field[name]
        others = sorted(foreign)
        where = sorted(w for ws in foreign.values() for w in ws)
        shown = ", ".join(f"{p}:{n}" for p, n in where[:3]) + (" ..." if len(where) > 3 else "")
        if len(others) == 1:
            message = (f"{name} (+{offset}) is used only through {others[0]} pointers ({shown}): it is a "
                       f"field of {others[0]}, not of {record}")
        else:
            message = (f"{name} (+{offset}) is used only through other records' pointers "
                       f"({', '.join(others)}: {shown}), never through {record}'s")
        findings.append((os.path.relpath(tpath, root) if root else tpath, tline, message))
    return findings


def block_summary(blocks):
    """The summary of the allocations: how many blocks of a constant size were tied to a class,
    each one's class, and why each other one was not."""
    const = [b for b in blocks if b.size is not None]
    tied = sorted((b for b in const if b.record), key=lambda b: (b.path, b.line))
    untied = sorted((b for b in blocks if not b.record), key=lambda b: (b.path, b.line))
    head = (f"{len(tied)} of {len(const)} blocks of a constant size tied to a class, "
            f"{len(blocks) - len(const)} of a size computed at run time")
    return ([head, "", "not tied:"] + ["  " + b.text() for b in untied] +
            ["", "tied:"] + ["  " + b.text() for b in tied])


def is_test_source(path):
    base = os.path.basename(path)
    return "_test" in base or "fixture" in base


def read_sources(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for row in f.read().split("\n"):
            for cell in row.split("\t"):
                if cell.endswith((".cpp", ".h")):
                    out.append(cell)
    return sorted(set(out))


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--modules", required=True, help="the module table (modules.tsv)")
    p.add_argument("--sources", help="a file listing the game's sources, one a line")
    p.add_argument("--root", help="paths in the findings are relative to this folder")
    p.add_argument("--stamp", help="file written when nothing is found")
    p.add_argument("--cache", help="a file keeping each source's result for the next run")
    p.add_argument("--depfile", help="with --stamp: a depfile naming every file read")
    p.add_argument("--summary", help="file the blocks' summary is written to (else standard output)")
    p.add_argument("--symbols", help="the symbol table (symbols.tsv): the functions a block's constructor is "
                   "called by address")
    p.add_argument("tables", nargs="*")
    args = p.parse_args(argv)
    try:
        tables = gen_records.load(args.tables, gen_records.read_modules(args.modules))
    except gen_records.TableError as e:
        print(e, file=sys.stderr)
        return 1
    sources = read_sources(args.sources) if args.sources else []
    cache = None
    if args.cache:
        cache = scan_cache.ScanCache(args.cache, [*args.tables, args.modules] + ([args.symbols] if args.symbols else []) +
                                     scan_cache.tools("check_record_layout.py", "gen_records.py"))
    read, blocks = set(), []
    symbols = read_symbols(args.symbols) if args.symbols else {}
    findings = check(tables, sources, args.root, cache, read, blocks, symbols)
    if cache is not None:
        cache.save()
    lines = block_summary(blocks)
    if args.summary:
        gen_symbols.write_if_changed(args.summary, "\n".join(lines) + "\n")
        print(f"{lines[0]} (the blocks not tied, with why: {args.summary})")
    else:
        print("\n".join(lines))
    for path, line, message in sorted(findings):
        print(f"{path}:{line}: {message}", file=sys.stderr)
    if findings:
        return 1
    if args.stamp:
        gen_symbols.write_stamp(args.stamp, args.depfile, len(sources), read)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
