#!/usr/bin/env python3
"""Writes a synthetic boot image of the game: an EBOOT and a disc (an extracted tree and an ISO
9660 image) made only from the tables in tools/boot_image/ and the repository's own tables.

No byte comes from a game file. The EBOOT is one loadable segment over the main executable's
range, all zero but for:
  - the data words of words.tsv (each with the routine or record it serves),
  - the jump tables of jump_tables.tsv, taken from the translated code's own case lists (the
    KIT_JUMP over the table and the labels that follow it) and checked against the symbol table,
  - the two key-stream routines, assembled with constants of the image's own (keys.tsv),
  - the data file's substitution table (a permutation of the image's own).
The disc holds the data file: its sector and size tables, then the members of archive.tsv
(overlay images carry the header and name of their module), all scrambled with the image's keys.

    python3 tools/boot_image.py --out DIR [--iso]

DIR/EBOOT.BIN, DIR/root/ (disc/ holds the tree) and, with --iso, DIR/disc.iso (xorriso).
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
TABLES = os.path.join(HERE, "boot_image")

IMAGE_BASE = 0x08804000
MODULE_INFO_SECTION = b".rodata.sceModuleInfo"
SECTOR = 2048
SECTOR_TABLE_WORDS = 6658
SIZE_TABLE_PAIRS = 813
OVERLAY_MAGIC = 0x336F574D
OVERLAY_HEADER = 64


class TableError(Exception):
    pass


def read_tsv(path):
    """Rows of a tab-separated table with a header line, as dicts; '#' lines are skipped."""
    rows = []
    with open(path, encoding="utf-8") as f:
        header = None
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            if len(cells) < len(header):
                cells += [""] * (len(header) - len(cells))
            row = dict(zip(header, cells))
            row["_where"] = f"{os.path.relpath(path, REPO)}:{n}"
            rows.append(row)
    return rows


# ---------------------------------------------------------------- the repository's tables


class Repo:
    def __init__(self, root=REPO):
        self.root = root
        self.functions = {}   # (module, address) -> name
        self.names = {}       # (module, name or alias) -> address
        self.kinds = {}       # (module, address) -> kind
        self.by_module = {}   # module -> sorted addresses
        for r in read_tsv(os.path.join(root, "game", "symbols.tsv")):
            m, a = r["module"], int(r["address"], 16)
            self.kinds[(m, a)] = r["kind"]
            self.functions[(m, a)] = r["name"]
            for n in [r["name"]] + [x for x in r["aliases"].split(",") if x]:
                self.names[(m, n)] = a
            self.by_module.setdefault(m, []).append(a)
        for m in self.by_module:
            self.by_module[m].sort()
        self.modules = {}
        for r in read_tsv(os.path.join(root, "game", "modules.tsv")):
            self.modules[r["module"]] = r
        self.globals = {}
        self.fields = {}
        rec = os.path.join(root, "game", "records")
        for fn in sorted(os.listdir(rec)):
            path = os.path.join(rec, fn)
            if fn.endswith("_globals.tsv"):
                for r in read_tsv(path):
                    self.globals[r["name"]] = int(r["address"], 16)
            elif fn.endswith(".tsv"):
                for r in read_tsv(path):
                    if r["type"] in ("record",) or not r["offset"]:
                        continue
                    name = camel_to_upper(r["record"]) + "_" + r["field"]
                    self.fields[name] = int(r["offset"], 0)

    def symbol(self, module, name):
        if (module, name) not in self.names:
            raise TableError(f"{module} has no symbol {name}")
        return self.names[(module, name)]

    def owner(self, module, address):
        """The function an entry belongs to: the nearest function row at or below it."""
        best = None
        for a in self.by_module.get(module, []):
            if a > address:
                break
            if self.kinds[(module, a)] == "function":
                best = a
        return best

    def number(self, text):
        """A number, a global's name or a record field's name, with an optional +/- offset."""
        text = text.strip()
        m = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*)\s*([+-]\s*(?:0x[0-9a-fA-F]+|\d+))?", text)
        if m:
            name, off = m.group(1), m.group(2)
            if name in self.globals:
                base = self.globals[name]
            elif name in self.fields:
                base = self.fields[name]
            else:
                raise TableError(f"{text}: no global or record field of that name")
            return (base + (int(off.replace(" ", ""), 0) if off else 0)) & 0xFFFFFFFF
        return int(text, 0) & 0xFFFFFFFF


def camel_to_upper(name):
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).upper()


# ---------------------------------------------------------------- guest memory of the image


class Image:
    """The EBOOT's bytes from IMAGE_BASE on, and who placed each word."""

    def __init__(self, end):
        self.end = end
        self.bytes = bytearray()
        self.owner = {}

    def put(self, address, data, source):
        if address < IMAGE_BASE or address + len(data) > self.end:
            raise TableError(f"{source}: 0x{address:08x} lies outside the image")
        at = address - IMAGE_BASE
        for k in range(len(data)):
            prev = self.owner.get(address + k)
            if prev is not None and prev != source and self.bytes[at + k] != data[k]:
                raise TableError(f"{source}: byte 0x{address + k:08x} is placed already by {prev}")
        if len(self.bytes) < at + len(data):
            self.bytes.extend(b"\0" * (at + len(data) - len(self.bytes)))
        self.bytes[at:at + len(data)] = data
        for k in range(len(data)):
            self.owner[address + k] = source

    def u32(self, address, value, source):
        self.put(address, struct.pack("<I", value & 0xFFFFFFFF), source)


# ---------------------------------------------------------------- the key routines


def i_type(op, rs, rt, imm):
    return (op << 26 | rs << 21 | rt << 16 | (imm & 0xFFFF)) & 0xFFFFFFFF


def r_type(rs, rt, rd, sa, funct):
    return rs << 21 | rt << 16 | rd << 11 | sa << 6 | funct


ZERO, AT, V0, V1, A0, A1, T0, T1, T2, T3, RA = 0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 31


def li(rt, v):
    return i_type(0x09, ZERO, rt, v) if v < 0x8000 else i_type(0x0D, ZERO, rt, v)


def object_base(code, base, offset):
    high = (offset + 0x8000) >> 16
    if high:
        code.append(i_type(0x0F, 0, base, high))          # lui
        code.append(r_type(A0, base, base, 0, 0x21))      # addu base, a0, base
    else:
        code.append(r_type(A0, ZERO, base, 0, 0x21))


def seed_routine(zero1, zero2, off1, off2):
    c = []
    object_base(c, T0, off1)
    object_base(c, T1, off2)
    sw = lambda rt, off, base: i_type(0x2B, base, rt, off)
    c += [i_type(0x0C, A1, V0, 0xFFFF), r_type(0, A1, V1, 16, 0x02),
          i_type(0x05, V0, ZERO, 3), sw(V0, off1, T0), li(V0, zero1), sw(V0, off1, T0),
          i_type(0x05, V1, ZERO, 3), sw(V1, off2, T1), li(V1, zero2), sw(V1, off2, T1),
          r_type(RA, 0, 0, 0, 0x08), 0]
    return c


def next_routine(mult, mod, off1, off2):
    c = []
    object_base(c, T0, off1)
    object_base(c, T1, off2)
    for g in range(2):
        base, off, out = (T0, off1, A1) if g == 0 else (T1, off2, V1)
        c += [i_type(0x23, base, V0, off), li(T2, mult[g]), li(T3, mod[g]),
              r_type(V0, T2, 0, 0, 0x19), r_type(0, 0, V0, 0, 0x12), r_type(V0, T3, 0, 0, 0x1B),
              i_type(0x05, T3, ZERO, 2), 0, r_type(0, 0, 0, 0, 0x0D), r_type(0, 0, out, 0, 0x10),
              i_type(0x2B, base, out, off)]
    c += [r_type(0, V1, V0, 16, 0x00), r_type(RA, 0, 0, 0, 0x08), r_type(V0, A1, V0, 0, 0x21)]
    return c


class KeyStream:
    def __init__(self, mult, mod, zero):
        self.mult, self.mod, self.zero = mult, mod, zero
        self.s = [0, 0]

    def seed(self, v):
        self.s = [v & 0xFFFF or self.zero[0], v >> 16 or self.zero[1]]

    def next(self):
        self.s = [(self.s[k] * self.mult[k]) % self.mod[k] for k in range(2)]
        return ((self.s[1] << 16) + self.s[0]) & 0xFFFFFFFF


def scramble(data, substitution, keys):
    """The inverse of the loader's de-scrambling: a word xor the next key, then each byte through
    the inverse substitution (the loader substitutes first)."""
    inverse = [0] * 256
    for v in range(256):
        inverse[substitution[v]] = v
    out = bytearray(data)
    for at in range(0, len(out) - len(out) % 4, 4):
        w = struct.unpack_from("<I", out, at)[0] ^ keys.next()
        out[at:at + 4] = bytes(inverse[b] for b in struct.pack("<I", w))
    return out


# ---------------------------------------------------------------- jump tables from the code


KIT_JUMP = re.compile(r"KIT_JUMP\(psp_load_u32\(\s*(?:kit::add\()?\s*([A-Z][A-Z0-9_]*|0x[0-9A-Fa-f]+)\s*[+,]")
BOUND_ANY = re.compile(r"(?:<|>=)\s*([A-Z][A-Z0-9_]*|\d+)u?\s*\)")
LABEL = re.compile(r"KIT_LABEL\(\s*(0x[0-9a-fA-F]{8})")
LABEL_MACRO = re.compile(r"#define\s+([A-Z_][A-Z0-9_]*)\(\s*(\w+)[^)]*\)\s*\\\s*KIT_LABEL\(\s*\2\s*\)")
BODY = re.compile(r"KIT_BODY\(\s*([a-z_0-9A-Z]+)\s*\)")


def game_sources(module_dir):
    for dirpath, _, files in os.walk(module_dir):
        for fn in sorted(files):
            if fn.endswith(".cpp") and not fn.endswith("_test.cpp"):
                yield os.path.join(dirpath, fn)


def constant_value(text, source_text, repo):
    if text.isdigit():
        return int(text)
    m = re.search(r"constexpr\s+u32\s+" + re.escape(text) + r"\s*=\s*(0x[0-9A-Fa-f]+|\d+)u?;", source_text)
    if m:
        return int(m.group(1), 0)
    if text in repo.fields:
        return repo.fields[text]
    raise TableError(f"bound {text}: not a number, a constant of the source or a record value")


def jump_table_site(repo, module, table_address):
    """Where the translated code jumps through a table: the function, the bound it tests the
    index against (None where it names none) and the entries it places after the jump, in
    order; every jump over the table must give the same."""
    found = []
    for path in game_sources(os.path.join(repo.root, "game", module)):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        rel = os.path.relpath(path, repo.root)
        for m in KIT_JUMP.finditer(text):
            try:
                at = repo.number(m.group(1))
            except TableError:
                continue
            if at != table_address:
                continue
            body = [x for x in BODY.finditer(text, 0, m.start())]
            if not body:
                raise TableError(f"{rel}: the jump over 0x{at:08x} is in no body")
            function = repo.symbol(module, body[-1].group(1))
            bounds = BOUND_ANY.findall(text, body[-1].end(), text.find("\n", m.end()))
            count = constant_value(bounds[-1], text, repo) if bounds else None
            end = BODY.search(text, m.end())
            # A label, or a macro of the source whose first argument is the entry it places.
            forms = ["KIT_LABEL"] + [n for n, _ in LABEL_MACRO.findall(text)]
            placed = re.compile(r"\b(?:" + "|".join(forms) + r")\(\s*(0x[0-9a-fA-F]{8})")
            labels = [int(x.group(1), 16) for x in placed.finditer(text, m.end(), end.start() if end else len(text))]
            found.append((function, count, labels, rel))
    if not found:
        raise TableError(f"no translated KIT_JUMP of {module} reads a table at 0x{table_address:08x}")
    if any(f[:3] != found[0][:3] for f in found):
        raise TableError(f"the jumps over 0x{table_address:08x} differ")
    return found[0]


def jump_table_cases(repo, module, table_address, listed):
    """The table's words: the cases a row lists (index by index), else the code's own case list
    (the first `bound` entries placed after the jump). Each case must be an entry the body places
    after the jump and an inner entry of that function in the symbol table, and a table as long
    as the bound the code tests."""
    function, count, labels, rel = jump_table_site(repo, module, table_address)
    if listed:
        cases = listed
    else:
        if count is None:
            raise TableError(f"{rel}: the jump over 0x{table_address:08x} names no bound: list its cases")
        if len(labels) < count:
            raise TableError(f"{rel}: {count} cases over 0x{table_address:08x}, {len(labels)} entries after the jump")
        cases = labels[:count]
    if count is not None and len(cases) != count:
        raise TableError(f"0x{table_address:08x}: {len(cases)} cases listed where the code tests for {count}")
    for c in cases:
        if c == 0:
            continue  # a word no index the code lets through reaches
        if c not in labels:
            raise TableError(f"case 0x{c:08x} over 0x{table_address:08x} is no entry placed after the jump in {rel}")
        if repo.kinds.get((module, c)) != "inner" or repo.owner(module, c) != function:
            raise TableError(f"case 0x{c:08x} over 0x{table_address:08x} is not an inner entry of "
                             f"{repo.functions[(module, function)]}")
    return cases


def labels_in_sources(repo, module, table_address):
    """The entries placed by the sources that read a table (named by its global or address):
    KIT_LABEL arguments, literal or a constant of the source."""
    names = [n for n, a in repo.globals.items() if a == table_address] + [f"0x{table_address:08X}",
                                                                           f"0x{table_address:08x}"]
    placed, readers = set(), []
    for path in game_sources(os.path.join(repo.root, "game", module)):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if not any(re.search(r"\b" + re.escape(n) + r"\b", text) for n in names):
            continue
        readers.append(os.path.relpath(path, repo.root))
        consts = {m.group(1): int(m.group(2), 0)
                  for m in re.finditer(r"constexpr\s+u32\s+([A-Z][A-Z0-9_]*)\s*=\s*(0x[0-9A-Fa-f]+)u?;", text)}
        for m in re.finditer(r"KIT_LABEL\(\s*([A-Z][A-Z0-9_]*|0x[0-9a-fA-F]+)", text):
            v = consts.get(m.group(1)) if not m.group(1).startswith("0x") else int(m.group(1), 16)
            if v is not None:
                placed.add(v)
    if not readers:
        raise TableError(f"no translated source of {module} reads a table at 0x{table_address:08x}")
    return placed, readers


def index_table(repo, module, rows):
    """A table indexed by a character or number (`first` the index of word 0), one row per entry
    with the keys it serves ("*" every other). Each entry must be placed by a source that reads
    the table and all must be inner entries of one function."""
    table = repo.number(rows[0]["table"])
    first = int(rows[0]["first"], 0)
    count = int(rows[0]["count"], 0)
    words = [None] * count
    default = None
    for r in rows:
        entry = parse_value(repo, module, r["entry"], r["_where"])
        keys = r["keys"]
        if keys == "*":
            default = entry
            continue
        if keys.startswith('"') and keys.endswith('"') and len(keys) > 2:
            indices = [ord(c) - first for c in keys[1:-1]]
        else:
            indices = [int(k, 0) - first for k in keys.split(",")]
        for i in indices:
            if not 0 <= i < count or words[i] is not None:
                raise TableError(f"{r['_where']}: key {i + first} outside the table or given twice")
            words[i] = entry
    words = [w if w is not None else default for w in words]
    if None in words:
        raise TableError(f"0x{table:08x}: keys without an entry and no default row")
    placed, readers = labels_in_sources(repo, module, table)
    owners = {repo.owner(module, w) for w in words}
    for w in set(words):
        if w not in placed:
            raise TableError(f"0x{table:08x}: entry 0x{w:08x} is placed by none of {', '.join(readers)}")
        if repo.kinds.get((module, w)) != "inner":
            raise TableError(f"0x{table:08x}: entry 0x{w:08x} is not an inner entry")
    if len(owners) != 1:
        raise TableError(f"0x{table:08x}: its entries lie in more than one function")
    return table, words


# ---------------------------------------------------------------- building


def parse_value(repo, module, text, source):
    text = text.strip()
    if text.startswith("@"):
        return repo.symbol(module, text[1:])
    try:
        return repo.number(text)
    except (TableError, ValueError):
        raise TableError(f"{source}: value {text!r} is not a number, a symbol (@name) or a global")


def build_eboot(repo):
    settings = {r["name"]: r for r in read_tsv(os.path.join(TABLES, "layout.tsv"))}
    image_end = repo.number(settings["image_end"]["value"])
    image = Image(image_end)

    for r in read_tsv(os.path.join(TABLES, "words.tsv")):
        where = f"{r['_where']} ({r['source']})"
        address = repo.number(r["address"])
        kind = r["type"]
        if kind in ("str", "chars"):
            text = r["value"]
            if not (text.startswith('"') and text.endswith('"')):
                raise TableError(f"{where}: a {kind} value is quoted")
            # str: a zero-terminated text; chars: its characters alone
            image.put(address, text[1:-1].encode("ascii") + (b"\0" if kind == "str" else b""), where)
            continue
        v = parse_value(repo, "eboot", r["value"], where)
        if kind == "u32":
            image.u32(address, v, where)
        elif kind == "u16":
            image.put(address, struct.pack("<H", v & 0xFFFF), where)
        elif kind == "u8":
            image.put(address, bytes([v & 0xFF]), where)
        else:
            raise TableError(f"{where}: type {kind!r} is none of u32, u16, u8, str, chars")

    for r in read_tsv(os.path.join(TABLES, "jump_tables.tsv")):
        table = repo.number(r["table"])
        listed = [0 if x.strip() == "-" else parse_value(repo, "eboot", x, r["_where"])
                  for x in r["cases"].split(",") if x.strip()]
        cases = jump_table_cases(repo, "eboot", table, listed)
        for k, c in enumerate(cases):
            image.u32(table + 4 * k, c, f"{r['_where']} ({r['source']}: case {k})")

    groups = {}
    for r in read_tsv(os.path.join(TABLES, "index_tables.tsv")):
        groups.setdefault(r["table"], []).append(r)
    for name, rows in groups.items():
        table, words = index_table(repo, "eboot", rows)
        for k, w in enumerate(words):
            image.u32(table + 4 * k, w, f"{rows[0]['_where']} ({rows[0]['source']}: index {k})")

    keys = {r["stream"]: r for r in read_tsv(os.path.join(TABLES, "keys.tsv"))}
    streams = {}
    for name, r in keys.items():
        mult = [int(x, 0) for x in r["multipliers"].split(",")]
        mod = [int(x, 0) for x in r["moduli"].split(",")]
        zero = [int(x, 0) for x in r["zero_seeds"].split(",")]
        off = [repo.number(x) for x in r["states"].split(",")]
        seed = repo.symbol("eboot", r["seed_routine"])
        step = repo.symbol("eboot", r["next_routine"])
        image.put(seed, b"".join(struct.pack("<I", w) for w in seed_routine(zero[0], zero[1], off[0], off[1])),
                  f"{r['_where']} ({r['seed_routine']})")
        image.put(step, b"".join(struct.pack("<I", w) for w in next_routine(mult, mod, off[0], off[1])),
                  f"{r['_where']} ({r['next_routine']})")
        streams[name] = KeyStream(mult, mod, zero)

    sub = settings["data_substitution"]
    step = int(sub["value"], 0)
    substitution = bytes((v * step + 13) & 0xFF for v in range(256))
    if len(set(substitution)) != 256:
        raise TableError("the substitution's step must be odd")
    image.put(repo.number(sub["address"]), substitution, sub["_where"])
    path = settings["data_file"]
    image.put(repo.number(path["address"]), path["value"].encode("ascii") + b"\0", path["_where"])

    return image, streams["disc_data"], substitution, settings


def overlay_title(repo, module):
    """The name an overlay image of the module carries: its file's name without the extension."""
    if module not in repo.modules:
        raise TableError(f"{module}: no such module")
    return os.path.splitext(repo.modules[module]["file"])[0]


def overlay_image(repo, module, code_size, name=None):
    if repo.modules[module]["hash"] != "unknown" if module in repo.modules else False:
        raise TableError(f"{module}: its image hash is known, and a synthetic image cannot have it")
    title = (name or overlay_title(repo, module)).encode("ascii")
    header = struct.pack("<8I", OVERLAY_MAGIC, 0, 0, code_size, 0, 0, 0, 0) + title.ljust(32, b"\0")[:32]
    return header + b"\0" * code_size


def build_data_file(repo, keys, substitution):
    members = {}
    for r in read_tsv(os.path.join(TABLES, "archive.tsv")):
        fid = int(r["id"], 0)
        if fid in members:
            raise TableError(f"{r['_where']}: member {fid} twice")
        if r["kind"] == "overlay":
            data = overlay_image(repo, r["content"], int(r["size"], 0))
        elif r["kind"] == "zero":
            data = b"\0" * int(r["size"], 0)
        else:
            raise TableError(f"{r['_where']}: kind {r['kind']!r} is none of overlay, zero")
        members[fid] = data
    head_sectors = -(-(4 * SECTOR_TABLE_WORDS + 8 * SIZE_TABLE_PAIRS) // SECTOR)
    starts, sizes, body = [], [], bytearray()
    sector = head_sectors
    for fid in range(SECTOR_TABLE_WORDS):
        starts.append(sector)
        if fid in members:
            data = members[fid]
            padded = data + b"\0" * (-len(data) % SECTOR)
            keys.seed(sector)
            body += scramble(padded, substitution, keys)
            sector += len(padded) // SECTOR
            sizes.append((fid, len(data)))
    if len(sizes) > SIZE_TABLE_PAIRS:
        raise TableError("more members than the size table holds")
    sizes += [(0xFFFFFFFF, 0)] * (SIZE_TABLE_PAIRS - len(sizes))
    head = struct.pack(f"<{SECTOR_TABLE_WORDS}I", *starts) + b"".join(struct.pack("<2I", *p) for p in sizes)
    keys.seed(0)
    head = scramble(head, substitution, keys)
    return bytes(head) + b"\0" * (head_sectors * SECTOR - len(head)) + bytes(body)


def elf(image, entry, module_name, gp):
    """A fixed-address ELF32 MIPS executable: one PT_LOAD segment over the image and a section
    table with .shstrtab and the module information."""
    info = struct.pack("<HH", 0, 1) + module_name.encode("ascii").ljust(28, b"\0")[:28] + struct.pack("<I", gp)
    info += b"\0" * (52 - len(info))
    shstr = b"\0" + MODULE_INFO_SECTION + b"\0.shstrtab\0"
    ph_off, seg_off = 52, 0x100
    data = bytes(image.bytes)
    info_off = seg_off + len(data)
    info_off += -info_off % 16
    str_off = info_off + len(info)
    sh_off = str_off + len(shstr)
    sh_off += -sh_off % 4
    out = bytearray()
    out += b"\x7fELF\x01\x01\x01" + b"\0" * 9
    out += struct.pack("<HHIIIIIHHHHHH", 2, 8, 1, entry, ph_off, sh_off, 0, 52, 32, 1, 40, 3, 2)
    out += struct.pack("<8I", 1, seg_off, IMAGE_BASE, IMAGE_BASE, len(data), image.end - IMAGE_BASE, 7, 16)
    out += b"\0" * (seg_off - len(out))
    out += data
    out += b"\0" * (info_off - len(out))
    out += info + shstr
    out += b"\0" * (sh_off - len(out))
    out += b"\0" * 40
    out += struct.pack("<10I", 1, 1, 2, 0, info_off, len(info), 0, 0, 4, 0)
    out += struct.pack("<10I", 1 + len(MODULE_INFO_SECTION) + 1, 3, 0, 0, str_off, len(shstr), 0, 0, 1, 0)
    return bytes(out)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--out", required=True)
    p.add_argument("--iso", action="store_true", help="also write DIR/disc.iso with xorriso")
    a = p.parse_args(argv)
    try:
        repo = Repo()
        image, keys, substitution, settings = build_eboot(repo)
        data_file = build_data_file(repo, keys, substitution)
    except TableError as e:
        print(f"boot_image: {e}", file=sys.stderr)
        return 1
    entry = repo.symbol("eboot", settings["entry"]["value"])
    path = settings["data_file"]["value"]
    if not path.startswith("disc0:/"):
        print("boot_image: the data file lies on disc0:", file=sys.stderr)
        return 1
    if os.path.isdir(a.out):
        shutil.rmtree(a.out)
    write(os.path.join(a.out, "EBOOT.BIN"), elf(image, entry, settings["module_name"]["value"],
                                                  repo.number(settings["gp"]["value"])))
    disc = os.path.join(a.out, "root", "disc")
    write(os.path.join(disc, path[len("disc0:/"):]), data_file)
    for d in ("ms", "flash0/font"):
        os.makedirs(os.path.join(a.out, "root", d), exist_ok=True)
    if a.iso:
        iso = os.path.join(a.out, "disc.iso")
        r = subprocess.run(["xorriso", "-as", "mkisofs", "-quiet", "-o", iso, disc],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if r.returncode != 0:
            print(f"boot_image: xorriso failed:\n{r.stdout}", file=sys.stderr)
            return 1
    print(f"boot_image: {len(image.owner) // 4} words placed, data file {len(data_file)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
