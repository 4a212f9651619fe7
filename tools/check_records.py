#!/usr/bin/env python3
"""Refuses guest-record fields and guest global words defined outside the generated record headers.

The record tables (game/records, see gen_records.py) are the one definition of every field of the
records they hold and of every global word they name. In each game source named in the list, and
in every game header it includes, this refuses:
  - a constant (constexpr, const or #define) whose name carries the prefix of a record of the
    tables (GAME_ACTOR_, MANAGED_OBJECT_, ...): add the field to the record's table instead;
  - a constant whose value is written as a guest address that a globals table names: use that
    global's name;
  - an UPPER_SNAKE constant that is only another name of a global word of the tables;
  - in a module's own sources (not its tests, whose scratch addresses are theirs), a constant
    holding a guest data address (guest RAM, not a code address of the symbol table, not a
    64 KiB-round region bound, not a patch site) that no table names: add it to the module's
    globals table;
  - a local offset: a constant of a game source or header (not a test's) written with a number
    and used, in that file or in a file including it, inside the address of a guest load or store
    (psp_load_*/psp_store_*) whose base is not the stack. That is a record field kept outside the
    tables. The stack is an address naming sp or R_SP, or a variable whose name says frame or
    stack; a slot of a function's own frame may also be named FRAME_... . Constants made only of
    other names (an alias, a sum of tabled fields) and guest addresses (the rules above) are
    left. There are no exceptions;
  - a raw record offset: a literal added to a record's base (a + 24, where the function adds a
    field's constant to a elsewhere; a pointer loaded from a global word or a pointer field, or a
    local set to one) or reaching past the field it is added to (FIELD + 8 beyond
    FIELD's width times its count), in a game source or header (not a test's): use the field's
    row, which the message names when it has one. A line whose comment says why its offset stays
    raw ("raw:" and a reason, or the row's full name) is left (check_game_sources.raw_record_offsets says what a record base is). Folders named
    with --raw-report are counted, not refused, while their code moves to the rows.
(A subclass's own name for a field its base leaves class-defined, VARIANT = MANAGED_OBJECT_BYTE_42,
is its layout, not a second definition, and stays allowed.)
So every record moved into the tables is guarded from then on. Comments and string literals are
ignored. Exit status 1 lists every offence as file:line: message.

  check_records.py --modules M --root DIR --sources LIST [--stamp F] [--depfile D] [--cache F]
                   [--list-offsets] [--raw-report FOLDER]... [--list-raw-offsets] TABLE...
"""

import argparse
import os
import re
import sys

import check_game_sources
import gen_records
import scan_cache

INCLUDE = re.compile(r'^\s*#\s*include\s*"(game/[^"]+)"', re.M)
DECL = re.compile(r"\b(?:constexpr|const)\s+(?:(?:unsigned|signed|long|short)\s+)*[A-Za-z_][\w:]*(?:\s*<[^;<>]*>)?\s+")
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)\b(?!\()[ \t]*(.*)$", re.M)
UPPER = re.compile(r"[A-Z][A-Z0-9_]*\Z")
LITERAL = re.compile(r"\s*\(?\s*(?:static_cast<\s*\w+\s*>\s*\(\s*)?(0[xX][0-9a-fA-F]+)[uUlL]*\s*\)?\s*\)?\s*\Z")
BARE_NAME = re.compile(r"\s*([A-Za-z_]\w*)\s*\Z")
# The address argument of a guest access, and the names in it that can be constants.
ACCESS = re.compile(r"\bpsp_(?:load|store)_\w+\s*\(")
CONSTANT_NAME = re.compile(r"\b[A-Z][A-Z0-9_]*\b")
NUMBER = re.compile(r"(?<![\w.])\d")
IDENTIFIER = re.compile(r"\b[A-Za-z_]\w*\b")


def declarators(text, start):
    """(name, initializer, offset) of each declarator of the declaration whose type ends at start."""
    out = []
    depth = 0
    piece_start = start
    i = start
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif (c == "," and depth == 0) or c == ";":
            out.append((text[piece_start:i], piece_start))
            piece_start = i + 1
            if c == ";":
                break
        i += 1
    result = []
    for piece, offset in out:
        m = re.match(r"\s*([A-Za-z_]\w*)\s*(?:=|\{)(.*)\Z", piece, re.S)
        if m:
            init = m.group(2).rstrip()
            if init.endswith("}"):
                init = init[:-1]
            result.append((m.group(1), init, offset + m.start(1)))
    return result


# Guest RAM, where the game's data words lie.
RAM_FIRST, RAM_END = 0x08800000, 0x0A000000
ROUND = 0x10000  # addresses on a 64 KiB boundary are region bounds and scratch bases


def first_argument(text, start):
    """The text of the call argument beginning at start, up to its comma or closing parenthesis."""
    depth = 0
    for i in range(start, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return text[start:i]
            depth -= 1
        elif c == "," and depth == 0:
            return text[start:i]
    return text[start:]


STACK_CALL = re.compile(r"\b(\w*(?:frame|stack|FRAME|STACK)\w*)\s*\(")


def names_the_stack(argument):
    """Whether an address is formed off the stack: sp, R_SP, the frame pointer (fp, R_FP), a
    variable named for a frame or a stack (frame, stack_buf, reply_frame), or a helper or macro
    that forms a frame address (FRAME_WORD(...), frame_slot(...)). Constants (upper case, not
    called) do not count: FRAME_... is judged where it is defined."""
    if STACK_CALL.search(argument):
        return True
    for word in IDENTIFIER.findall(argument):
        if word in ("sp", "R_SP", "fp", "R_FP") or (word.islower() and ("frame" in word or "stack" in word)):
            return True
    return False


def is_test_source(path):
    base = os.path.basename(path)
    return "_test" in base or "fixture" in base


class Checker:
    def __init__(self, tables, root=None, code=()):
        self.root = root  # the repository top: a source's module is its folder below root/game
        # guest code addresses: the symbol table's functions and entries, each with the modules whose
        # code it is (a plain set of addresses names no module)
        self.code_modules = {a: set(m) for a, m in code.items()} if isinstance(code, dict) else {}
        self.code = set(code)
        self.prefixes = sorted(((r.prefix, r) for r in tables.records.values()), key=lambda p: -len(p[0]))
        self.generated = set(tables.names)
        self.addresses = {}  # address -> [(name, globals table, module)]
        self.global_names = set()
        for module, rows in tables.globals.items():
            for _, name, address, _, _, _ in rows:
                self.addresses.setdefault(address, []).append((name, tables.inputs[module][1], module))
                self.global_names.add(name)
        self.tables = tables
        self.fields, self.rows = record_fields(tables)
        self.pointers = pointer_fields(tables)
        self.pointer_globals = pointer_globals(tables)
        self.floats = {name for r in tables.records.values() for _, name, _, type_, *_ in r.fields if type_ == "f32"}

    def raw_offsets(self, path, text):
        """(line, message) of each raw record offset of a game source or header (not a test's)."""
        if is_test_source(path):
            return []
        out = []
        for line, message, record, offset in check_game_sources.raw_record_offsets(
                text, check_game_sources.strip(text), self.fields, pointers=self.pointers, floats=self.floats,
                pointer_globals=self.pointer_globals):
            row = self.rows.get((record, offset))
            hint = f" ({row} is at +{offset})" if row else " (add its row when it has none)"
            out.append((line, message + hint))
        return out

    def offences(self, name, init, module=None, test=False):
        if not UPPER.match(name):
            return []
        problems = []
        for prefix, r in self.prefixes:
            if name.startswith(prefix):
                problems.append(f"{name}: a constant of record {r.name}, defined only in its table "
                                f"{os.path.basename(r.path)} (generated game_records/{r.module}/"
                                f"{gen_records.snake(r.name)}.h); add the field there")
                break
        m = LITERAL.match(init)
        # A word of an overlay that never shares memory with the source's module is another word.
        # Nor is a global of an overlay the word of an address that is the code of another overlay of
        # its slot: there the literal names that overlay's routine.
        value = int(m.group(1), 16) if m else None
        named = [g for g in self.addresses.get(value, []) if
                 not (module and self.tables.exclusive(module, g[2])) and
                 not any(self.tables.exclusive(c, g[2]) for c in self.code_modules.get(value, ()))] if m else []
        if named:
            known, path, owner = named[0]
            problems.append(f"{name}: {m.group(1)} is the global {known} ({os.path.basename(path)}): "
                            f"use that name, from game_records/{owner}/globals.h")
        if (m and not named and module and not test and module in self.tables.globals and
                not name.endswith("SITE")):
            value = int(m.group(1), 16)
            if RAM_FIRST <= value < RAM_END and value % ROUND and value not in self.code:
                problems.append(f"{name}: {m.group(1)} is a guest data word no table names: add it to "
                                f"game/records/{module}_globals.tsv (or the globals of the module whose "
                                f"data it is) and use that name")
        m = BARE_NAME.match(init)
        if m and m.group(1) in self.global_names and not problems:
            problems.append(f"{name}: a second name for the global {m.group(1)}: use that name")
        return problems

    def layout(self, path, text):
        """(definitions, uses) of the file for the local-offset rule: the constants it defines that
        could be offsets, (name, line), and the constant names inside the addresses of its guest
        accesses off a base that is not the stack, (name, line)."""
        stripped = check_game_sources.strip(text)
        definitions = []
        if not is_test_source(path):
            found = [(name, init, offset) for m in DECL.finditer(stripped)
                     for name, init, offset in declarators(stripped, m.end())]
            found += [(m.group(1), m.group(2), m.start(1)) for m in DEFINE.finditer(stripped)]
            for name, init, offset in found:
                if not UPPER.match(name) or name.startswith("FRAME_") or not NUMBER.search(init):
                    continue
                m = LITERAL.match(init)
                if m and int(m.group(1), 16) >= RAM_FIRST:
                    continue  # a guest address: the address rules judge it
                definitions.append((name, stripped.count("\n", 0, offset) + 1))
        uses = []
        for m in ACCESS.finditer(stripped):
            argument = first_argument(stripped, m.end())
            if names_the_stack(argument):
                continue
            line = stripped.count("\n", 0, m.end()) + 1
            uses += [(name, line) for name in dict.fromkeys(CONSTANT_NAME.findall(argument))]
        return definitions, uses

    def check_text(self, path, text):
        stripped = check_game_sources.strip(text)
        module = module_of_path(self.root, path) if self.root else None
        test = is_test_source(path)
        problems = []
        for m in DECL.finditer(stripped):
            for name, init, offset in declarators(stripped, m.end()):
                line = stripped.count("\n", 0, offset) + 1
                problems += [f"{path}:{line}: {p}" for p in self.offences(name, init, module, test)]
        for m in DEFINE.finditer(stripped):
            line = stripped.count("\n", 0, m.start(1)) + 1
            problems += [f"{path}:{line}: {p}" for p in self.offences(m.group(1), m.group(2), module, test)]
        return problems


WIDTHS = {"u8": 1, "s8": 1, "u16": 2, "s16": 2, "u32": 4, "s32": 4, "f32": 4, "ptr": 4,
          "u64": 8, "s64": 8, "f64": 8}


def record_fields(tables):
    """({field constant: (record, offset, extent or None)}, {(record, offset): first field name}).
    A field's extent is its width times its count (a record-typed field's width is that record's
    SIZE); a field of unknown width reaches to the next row's offset, or to the record's SIZE."""
    fields, rows = {}, {}
    sizes = {}
    for r in tables.records.values():
        if (row := r.size_row()):
            sizes[r.name] = row[1]
    for r in tables.records.values():
        offsets = sorted({f[2] for f in r.fields})
        for _, name, offset, type_, count, alias, _, _ in sorted(r.fields, key=lambda f: f[5] != "-"):
            width = WIDTHS.get(type_, sizes.get(type_))
            if width is not None:
                extent = width * count
            else:
                later = [o for o in offsets if o > offset]
                extent = (later[0] if later else sizes.get(r.name, offset)) - offset
                extent = extent if extent > 0 else None
            fields[name] = (r.name, offset, extent)
            rows.setdefault((r.name, offset), name)
    return fields, rows


CAMEL = re.compile(r"\b[A-Z][a-z0-9]+(?:[A-Z][a-z0-9]*)+\b")
POINTER_MEANING = re.compile(r"\b(?:pointer|address) (?:to|of)\b|\bpoints to\b|^(?:the )?guest address\b")


def pointer_fields(tables):
    """{field constant: record it leads to, "" when unnamed} of each pointer field: a ptr row, or a
    single u32 whose meaning says it points to (or is the address of) something, or is a record
    of the tables (the first it names)."""
    out = {}
    for r in tables.records.values():
        for _, name, _, type_, count, _, meaning, _ in r.fields:
            named = [w for w in CAMEL.findall(meaning) if w in tables.records]
            if type_ == "ptr" or (type_ == "u32" and count == 1 and POINTER_MEANING.search(meaning)):
                out[name] = named[0] if named else ""
    return out


def pointer_globals(tables):
    """{global: the records behind it} of each global pointer word (X_PTR): the record named for
    it (its prefix X_), the records whose meaning names it (views of the one object), else the
    first record its own meaning names; none where nothing names one. A global typed as a record
    is that record itself, no pointer to one."""
    prefixes = {r.prefix: r.name for r in tables.records.values()}
    out = {}
    for rows in tables.globals.values():
        for _, name, _, type_, _, meaning in rows:
            if not name.endswith("_PTR") or type_ in tables.records:
                continue
            word = re.compile(r"\b" + name + r"\b")
            found = {r.name for r in tables.records.values() if word.search(r.meaning or "")}
            stem = prefixes.get(name[:-len("PTR")])
            if stem:
                found.add(stem)
            named = [w for w in CAMEL.findall(meaning) if w in tables.records]
            out[name] = found or set(named[:1])
    return out


def read_code(path):
    """The guest address of every function and entry of the symbol table -> the modules it is code of."""
    code = {}
    with open(path, encoding="utf-8") as f:
        for row in f.read().split("\n")[1:]:
            cells = row.split("\t")
            if len(cells) > 1 and cells[1].startswith("0x"):
                code.setdefault(int(cells[1], 16), set()).add(cells[0])
    return code


def module_of_path(root, path):
    """The module a game source belongs to, from its folder (root/game/<module>/...), or None."""
    rel = os.path.relpath(path, root).split(os.sep)
    if len(rel) >= 3 and rel[0] == "game" and rel[1] not in ("kit", "records"):
        return rel[1]
    return None


def includes(text, root):
    return [os.path.join(root, p) for p in INCLUDE.findall(check_game_sources.strip(text))]


def checked(sources, root, check, kept=None):
    """(path, result, included game files) of each source and, once each, of every game header it
    includes, `check` giving a file's result from its text (None for a file that cannot be read,
    with the reason in place of the included files). With `kept` (a ScanCache), a file unchanged since the cached run
    is not read again: its result and includes come from the cache."""
    seen = set()
    todo = list(sources)
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        hit = kept.get(path) if kept is not None else None
        if hit is not None:
            problems, found = hit[1]
        else:
            before = scan_cache.stat_key(path)
            try:
                with open(path, encoding="utf-8") as f:
                    text = f.read()
            except OSError as e:
                yield path, None, [f"{path}: cannot read: {e.strerror}"]
                continue
            problems, found = check(path, text), includes(text, root)
            if kept is not None:
                kept.put(path, {path: before}, (problems, found))
        yield path, problems, found
        todo += [p for p in found if os.path.exists(p)]


def reported_only(root, path, report):
    rel = os.path.relpath(path, root) if root else path
    return any(rel == r or rel.startswith(r.rstrip("/") + "/") for r in report)


def run(checker, sources, root, kept=None, report=()):
    """(problems, files read, local offsets, raw record offsets by file) over the sources and the
    game headers they include. Raw offsets of files below a folder of `report` are returned but
    are no problem (folders whose code is not converted yet)."""
    problems = []
    read = []
    layouts = {}
    includes_of = {}

    raw = {}

    def check(path, text):
        return checker.check_text(path, text), checker.layout(path, text), checker.raw_offsets(path, text)

    for path, result, found in checked(sources, root, check, kept):
        read.append(path)
        if result is None:
            problems += found  # why the file could not be read
            continue
        found_here, layouts[path], raw[path] = result
        includes_of[path] = found
        problems += found_here
    for path in sorted(raw):
        if not reported_only(root, path, report):
            problems += [f"{path}:{line}: {message}; a line that keeps a raw offset says why in its comment"
                         for line, message in raw[path]]
    offsets = local_offsets(layouts, includes_of)
    for (path, name), (line, use_path, use_line) in sorted(offsets.items()):
        where = "here" if use_path == path else f"at {os.path.relpath(use_path, root)}:{use_line}"
        problems.append(f"{path}:{line}: {name}: a local offset, used in the address of a guest access "
                        f"{where}: a record's field is defined only in its table (game/records/"
                        f"<module>.tsv); a slot of the function's own frame is named FRAME_... or "
                        f"addressed off sp or a frame variable")
    return problems, sorted(read), offsets, raw


def local_offsets(layouts, includes_of):
    """(defining file, constant) -> (its line, the first use's file and line) of each local offset:
    a name used in an access resolves to the using file's own definition, else to the definitions
    in the game headers it includes, directly or not."""
    closure = {}

    def headers(path):
        if path not in closure:
            closure[path] = set()  # a cycle of includes ends here
            out = set()
            for h in includes_of.get(path, ()):
                if h in layouts:
                    out.add(h)
                    out |= headers(h)
            closure[path] = out
        return closure[path]

    defined = {path: dict(defs) for path, (defs, _) in layouts.items()}
    offsets = {}
    for path, (_, uses) in sorted(layouts.items()):
        for name, line in uses:
            if name in defined[path]:
                owners = [path]
            else:
                owners = [h for h in sorted(headers(path)) if name in defined[h]]
            for owner in owners:
                offsets.setdefault((owner, name), (defined[owner][name], path, line))
    return offsets


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--modules", required=True)
    p.add_argument("--root", required=True, help="the repository top, where game/... includes resolve")
    p.add_argument("--sources", required=True, help="file listing the game sources, one a line")
    p.add_argument("--stamp")
    p.add_argument("--depfile")
    p.add_argument("--cache", help="a file keeping each file's result for the next run")
    p.add_argument("--symbols", help="the symbol table (game/symbols.tsv): its addresses are code")
    p.add_argument("--list-offsets", action="store_true",
                   help="print every local offset found as rows of that list, and succeed")
    p.add_argument("--raw-report", action="append", default=[], metavar="FOLDER",
                   help="a folder (from the top) whose raw record offsets are counted, not refused")
    p.add_argument("--list-raw-offsets", action="store_true",
                   help="print every raw record offset and each module's count, and succeed")
    p.add_argument("tables", nargs="*")
    args = p.parse_args(argv)
    try:
        tables = gen_records.load(args.tables, gen_records.read_modules(args.modules))
        with open(args.sources, encoding="utf-8") as f:
            sources = [s for s in f.read().split("\n") if s]
        code = read_code(args.symbols) if args.symbols else ()
    except (gen_records.TableError, OSError) as e:
        print(e, file=sys.stderr)
        return 1
    inputs = [*args.tables, args.modules] + ([args.symbols] if args.symbols else []) + scan_cache.tools(
        "check_records.py", "gen_records.py", "check_game_sources.py")
    kept = scan_cache.ScanCache(args.cache, inputs) if args.cache else None
    problems, read, offsets, raw = run(Checker(tables, args.root, code), sources, args.root, kept,
                                       args.raw_report)
    if kept is not None:
        kept.save()
    if args.list_raw_offsets:
        counts = {}
        for path in sorted(raw):
            rel = os.path.relpath(path, args.root)
            for line, message in raw[path]:
                print(f"{rel}:{line}: {message}")
            if raw[path]:
                counts[module_of_path(args.root, path) or rel] = counts.get(
                    module_of_path(args.root, path) or rel, 0) + len(raw[path])
        for module, n in sorted(counts.items()):
            print(f"{module}\t{n}")
        print(f"total\t{sum(counts.values())}")
        return 0
    left = {r: sum(len(found) for path, found in raw.items() if reported_only(args.root, path, [r]))
            for r in args.raw_report}
    if any(left.values()):
        print(f"check_records: {sum(left.values())} raw record offsets left in folders reported only ("
              + ", ".join(f"{r} {n}" for r, n in left.items() if n) + "; --list-raw-offsets lists them)",
              file=sys.stderr)
    if args.list_offsets:
        print("file\tconstant")
        for path, name in sorted({(os.path.relpath(p, args.root), n) for p, n in offsets}):
            print(f"{path}\t{name}")
        return 0
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write(f"{len(read)} files checked\n")
        if args.depfile:
            gen_records.write_if_changed(args.depfile, f"{args.stamp}: " + " ".join(read) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
