#!/usr/bin/env python3
"""Writes a synthetic boot image of the game: an EBOOT and a disc (an extracted tree and an ISO
9660 image) made only from the tables in tools/boot_image/ and the repository's own tables.

No byte comes from a game file. The EBOOT is one loadable segment over the main executable's
range, all zero but for:
  - the data words of words.tsv (each with the routine or record it serves),
  - the jump tables of jump_tables.tsv, taken from the translated code's own case lists (the
    KIT_JUMP over the table and the labels that follow it) and checked against the symbol table,
  - the two key-stream routines, assembled with constants of the image's own (keys.tsv),
  - routines whose code holds a key the runtime reads from it, with keys of the image's own
    (code_keys.tsv: the routine, the key's offset in its record, the key),
  - the data file's substitution table (a permutation of the image's own).
The disc holds the data file: its sector and size tables, then the members of archive.tsv
(overlay images carry the header and name of their module), all scrambled with the image's keys.

    python3 tools/boot_image.py --out DIR [--iso]

DIR/EBOOT.BIN, DIR/root/ (disc/ holds the tree) and, with --iso, DIR/disc.iso (xorriso).

A scene (--scene NAME) is the image carried further: tools/boot_image/scenes/NAME/ holds tables
of the same names and forms, whose rows are added to those of the image and of the scene it
builds on (its scene.tsv names that scene as `base`, as `joins` the scenes of the same road whose
own tables it takes too, as `takes` scenes of another road that reaches the same part of the
game, whose own tables it takes without their road's (leaves.tsv: scene, table, key, source
names the rows of theirs it leaves out, where its own road placed that word for both), the
press script the run takes, the time it runs and, as
`unhandled_nids`, the firmware functions without a handler in this system that its road calls,
which alone the run may call unhandled), and expect.tsv, the game's own words the run must end
with. A press that must wait for a state of the game is put after a wait, @NAME in the press
script: wait.tsv's rows of that name (expect.tsv's form with a `name` column) are the words it
waits for. A scene that leaves the road of the scene it builds on names the words it changes
in replace.tsv (the words form; each row must replace a word placed before) and the file or
zero members it gives other contents in archive_replace.tsv (the archive's form; each row must
replace a member placed before).

    python3 tools/boot_image.py --out DIR [--iso] [--scene NAME]

A scene may also put a save of the game's own on the run's memory stick (root/ms): save.tsv
(name, value, source: the save image scrambler's substitution and the keystream's starting
value) and save_words.tsv (the words form, offsets from the image's start) make the main save
image, which is sealed and scrambled as the game's save flow leaves it and written, with its
PARAM.SFO, to the folder and file the EBOOT's savedata names give. import_save_words.tsv (the
words form, offsets from the image's start) makes the import save, the older savedata kind the
game only reads: its words summed into the checked block's checksum word and written, with its
PARAM.SFO, to the folder and file the EBOOT's import names give.
"""

import argparse
import bisect
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
TABLES = os.path.join(HERE, "boot_image")
SCENES = os.path.join(TABLES, "scenes")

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
            row["_folder"] = os.path.dirname(path)
            rows.append(row)
    return rows


def scene_settings(folder):
    path = os.path.join(folder, "scene.tsv")
    if not os.path.exists(path):
        raise TableError(f"{os.path.relpath(folder, REPO)}: a scene has a scene.tsv")
    return {r["name"]: r["value"] for r in read_tsv(path)}


def scene_folders(scene=None):
    """The table folders an image is built from: the image's own, then each scene the named one
    builds on, the scene itself last. A scene that `joins` others (blank-separated names) takes
    their own tables too, just before its own: each joined scene's road up to it must be this
    scene's road (two branches of one road brought together). A scene that `takes` scenes of
    another road has their own tables after those (the words that part of the game needs, which
    both roads reach: the quest's loading and play, whether departed on from the gallery or the
    lobby)."""
    return _road(scene, []) if scene else [TABLES]


def _road(scene, building):
    folder = os.path.join(SCENES, scene)
    if not os.path.isdir(folder):
        raise TableError(f"no scene {scene} in {os.path.relpath(SCENES, REPO)}")
    if folder in building:
        raise TableError(f"scene {scene} builds on itself")
    building = building + [folder]
    settings = scene_settings(folder)
    road = _road(settings["base"], building) if settings.get("base") else [TABLES]
    for joined in settings.get("joins", "").split():
        branch = _road(joined, building)
        missing = [f for f in branch[:-1] if f not in road]
        if missing:
            raise TableError(f"scene {scene} joins {joined}, whose road passes "
                             f"{os.path.basename(missing[0])}, which this scene's does not")
        if branch[-1] not in road:
            road.append(branch[-1])
    # scenes of another road that reaches the same part of the game, whose own tables (not
    # their road's) this scene takes, in their road's order: the first starts that road's part,
    # and each after it builds on a scene the road passes by then (the one taken before it, or a
    # scene of that road taken already, so the road's branches that its scenes join are taken too)
    taken = settings.get("takes", "").split()
    for k, name in enumerate(taken):
        other = os.path.join(SCENES, name)
        if not os.path.isdir(other):
            raise TableError(f"scene {scene} takes {name}: no such scene")
        if other in road:
            raise TableError(f"scene {scene} takes {name}, which its road passes already")
        base = scene_settings(other).get("base")
        if k and os.path.join(SCENES, base or "") not in road:
            raise TableError(f"scene {scene} takes {name}, which builds on {base}, "
                             f"a scene its road does not pass before it")
        if base in taken[k + 1:]:
            raise TableError(f"scene {scene} takes {name} before {base}, the scene it builds on")
        road.append(other)
    return road + [folder]


def scene_names():
    return sorted(d for d in os.listdir(SCENES) if os.path.isdir(os.path.join(SCENES, d))) \
        if os.path.isdir(SCENES) else []


def read_tables(folders, name):
    """The rows of one table over the image and its scenes, in that order, but those a scene's
    leaves.tsv leaves out: rows (scene, table, key: the row's first cell) of a scene it takes
    from another road, where its own road placed that word or member for both."""
    leaves = {}
    if name != "leaves.tsv":
        for r in read_tables(folders, "leaves.tsv"):
            if r["table"] == name:
                leaves[(r["scene"], r["key"])] = r
    rows = []
    for folder in folders:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            for r in read_tsv(path):
                left = leaves.pop((os.path.basename(folder), next(iter(r.values()))), None)
                if left is None:
                    rows.append(r)
    if leaves:
        r = next(iter(leaves.values()))
        raise TableError(f"{r['_where']}: {r['scene']}'s {name} has no row {r['key']} to leave out")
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
        self.function_starts = {}  # module -> sorted addresses of its function rows (owner)
        self.source_texts = {}     # module -> [(path, text)] of its translated sources
        self.jump_sites = {}       # what a table's readers in the sources give, by table (read once)
        self.included = {}         # a source and the project headers it includes, by path (read once)
        self.modules = {}
        for r in read_tsv(os.path.join(root, "game", "modules.tsv")):
            self.modules[r["module"]] = r
        self.globals = {}
        self.global_module = {}  # name -> the module whose globals table names it
        self.fields = {}
        rec = os.path.join(root, "game", "records")
        for fn in sorted(os.listdir(rec)):
            path = os.path.join(rec, fn)
            if fn.endswith("_globals.tsv"):
                for r in read_tsv(path):
                    self.globals[r["name"]] = int(r["address"], 16)
                    self.global_module[r["name"]] = fn[:-len("_globals.tsv")]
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
        starts = self.function_starts.get(module)
        if starts is None:
            starts = self.function_starts[module] = [a for a in self.by_module.get(module, [])
                                                     if self.kinds[(module, a)] == "function"]
        k = bisect.bisect_right(starts, address)
        return starts[k - 1] if k else None

    def number(self, text):
        """A sum of numbers, globals' names and record fields' names ("A+B-4")."""
        terms = re.findall(r"\s*([+-]?)\s*([A-Za-z_][A-Za-z0-9_]*|0x[0-9a-fA-F]+|\d+)\s*", text)
        if not terms or "".join(f"{s}{t}" for s, t in terms) != re.sub(r"\s+", "", text) or terms[0][0]:
            raise TableError(f"{text}: not a sum of numbers and names")
        total = 0
        for sign, term in terms:
            if term[0].isdigit():
                v = int(term, 0)
            elif term in self.globals:
                v = self.globals[term]
            elif term in self.fields:
                v = self.fields[term]
            else:
                raise TableError(f"{text}: no global or record field named {term}")
            total += -v if sign == "-" else v
        return total & 0xFFFFFFFF


def camel_to_upper(name):
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).upper()


# ---------------------------------------------------------------- guest memory of the image


class Image:
    """The bytes of the EBOOT (from IMAGE_BASE on) or of an overlay (from its load address on,
    its header first), and who placed each word."""

    def __init__(self, end, base=IMAGE_BASE, module="eboot"):
        self.base = base
        self.end = end
        self.module = module
        self.bytes = bytearray()
        self.owner = {}

    def put(self, address, data, source):
        """Places the bytes; a byte another row placed with another value is a fault (a scene
        that takes back a word of its base says so in replace.tsv: Image.replace)."""
        if address < self.base or address + len(data) > self.end:
            raise TableError(f"{source}: 0x{address:08x} lies outside the image")
        at = address - self.base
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

    def replace(self, address, data, source):
        """Places bytes over ones an earlier table placed (a scene that goes on by another road
        than the scene it builds on): every byte must have been placed before."""
        loose = [address + k for k in range(len(data)) if address + k not in self.owner]
        if loose:
            raise TableError(f"{source}: byte 0x{loose[0]:08x} is placed by no earlier row: "
                             f"a replacement replaces a placed word")
        for k in range(len(data)):
            del self.owner[address + k]
        self.put(address, data, source)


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


def key_store_routine(key, offset, base=A0):
    """Stores the 16 key bytes at base + offset one at a time, each from an immediate, and returns."""
    c = []
    for k, b in enumerate(key):
        c += [li(T0, b), i_type(0x28, base, T0, offset + k)]  # addiu t0, zero, b; sb t0, offset+k(base)
    return c + [r_type(RA, 0, 0, 0, 0x08), 0]                 # jr ra; nop


# The registers a code key's record may come in (the routine's own convention).
KEY_RECORD_REGISTERS = {"a0": A0, "s1": 17}


# ---------------------------------------------------------------- em75's cue timelines
# A sound-cue timeline whose lists the runtime reads from the overlay's code (the em75 timelines
# of kinds 75 and 76): the routine assembled from the lists the translated code knows, with
# values of the image's own for every cue they leave out. Its shape is the one the runtime reads:
# the frame, the motion-code mirror and the bank word, an equality test per code (the next
# code loaded in each test's delay slot), each list a straight run of cue calls (the last argument
# in the call's delay slot) ending in a branch to the shared return, which the last list runs into.

S0, S1, A2, A3, SP, T9 = 16, 17, 6, 7, 29, 25
CUE_FORMS = {"PLAIN": 0, "CLASS": 1, "RANGED": 2, "DIRECT": 3, "POINT": 4}
CUE_NO_ALT = 0x7FFF
CUE_ACTOR = {"motion_id": 804, "area": 666, "bank_word": 1036, "work": 1936, "key": 1938, "action": 664}
SOUND_MANAGER = 0x08A62D8C


def known_cue_lists(repo, module, cues_name, lists_name):
    """The lists a timeline's translated code knows: [(code, cues or the code it shares a list
    with)], each cue a dict of its fields, a gap a ("gap", n) pair."""
    text = None
    for path in game_sources(os.path.join(repo.root, "game", module)):
        with open(path, encoding="utf-8") as f:
            t = f.read()
        if re.search(r"constexpr SoundCue " + cues_name + r"\[\]", t):
            text = t
            break
    if text is None:
        raise TableError(f"{module}: no source holds {cues_name}")
    body = re.search(r"constexpr SoundCue " + cues_name + r"\[\] = \{(.*?)\n\};", text, re.S).group(1)
    body = re.sub(r"/\*.*?\*/", "", body)
    cues = []
    for m in re.finditer(r"gap\((\d+)\)|\{([^{}]*)\}", body):
        if m.group(1):
            cues.append(("gap", int(m.group(1))))
            continue
        f = [x.strip() for x in m.group(2).split(",")]
        if len(f) != 10 or f[0] not in CUE_FORMS:
            raise TableError(f"{module}: {cues_name}: {m.group(0)} is no cue")
        v = [CUE_NO_ALT if x == "NO_ALT" else int(x, 0) for x in f[1:]]
        cues.append(dict(form=CUE_FORMS[f[0]], pick=v[0], joint=v[1], cls=v[2], frame=v[3], end=v[4], sound=v[5],
                         alt=v[6], w1=v[7], w2=v[8]))
    lists_text = re.search(r"constexpr CueList " + lists_name + r"\[\] = \{(.*?)\n\};", text, re.S).group(1)
    out, by_first = [], {}
    for code, first, count in re.findall(r"\{(\d+), ALWAYS, (\d+), (\d+)\}", lists_text):
        code, first, count = int(code), int(first), int(count)
        if first in by_first:
            out.append((code, by_first[first]))
            continue
        by_first[first] = code
        out.append((code, cues[first:first + count]))
    return out


def image_cue_lists(known, frame, sound, joint):
    """The known lists with every gap filled by frame cues of the image's own: frames from
    `frame`, sounds from `sound` (each one on from the last), all at `joint`."""
    n, out = 0, []
    for code, cues in known:
        if isinstance(cues, int):
            out.append((code, cues))
            continue
        filled = []
        for c in cues:
            if isinstance(c, tuple):
                for _ in range(c[1]):
                    filled.append(dict(form=0, pick=0, joint=joint, cls=0, frame=frame + n % 280, end=0,
                                       sound=sound + n % 30, alt=CUE_NO_ALT, w1=0, w2=0))
                    n += 1
            else:
                filled.append(c)
        out.append((code, filled))
    return out


def cue_call_code(c, calls, action_value):
    """One cue's instructions: its arguments by addiu from zero, the last one in the call's slot."""
    ad = lambda rt, v: i_type(0x09, ZERO, rt, v)
    move = lambda rd, rs: r_type(rs, ZERO, rd, 0, 0x21)
    jal = lambda t: 0x0C000000 | ((t >> 2) & 0x03FFFFFF)
    b = lambda words: i_type(0x04, ZERO, ZERO, words)
    if c["form"] == 2:
        return [move(A0, S1), ad(A1, c["frame"]), ad(A2, c["end"]), ad(A3, c["sound"]), ad(T0, c["joint"]),
                ad(T1, c["cls"]), jal(calls["span"]), ad(T2, 0)]
    target = {0: calls["frame_sound"], 1: calls["value"], 3: calls["direct"]}[c["form"]]
    if c["pick"]:
        return [i_type(0x0F, 0, A0, (SOUND_MANAGER + 0x8000) >> 16), i_type(0x23, A0, A0, SOUND_MANAGER & 0xFFFF),
                ad(A1, c["sound"]), ad(A2, c["w1"]), ad(A3, c["alt"]), jal(calls["pick"]), ad(T0, c["w2"]),
                move(A0, S1), ad(A1, c["frame"]), move(A2, V0), jal(target), ad(A3, c["joint"])]
    if c["alt"] != CUE_NO_ALT:
        # the action byte chooses the sound; both ways meet at the call
        return [i_type(0x24, S1, V0, CUE_ACTOR["action"]), ad(AT, action_value), i_type(0x05, V0, AT, 4),
                move(A0, S1), ad(A2, c["sound"]), b(3), ad(A1, c["frame"]), ad(A2, c["alt"]), ad(A1, c["frame"]),
                jal(target), ad(A3, c["joint"])]
    if c["form"] == 1:
        return [move(A0, S1), ad(A1, c["frame"]), ad(A2, c["sound"]), ad(A3, c["joint"]), jal(target), ad(T0, c["cls"])]
    return [move(A0, S1), ad(A1, c["frame"]), ad(A2, c["sound"]), jal(target), ad(A3, c["joint"])]


def cue_timeline_code(lists, calls, action_value=6):
    """The whole routine for `lists` ([(code, cues or a code listed before)]), with 1024 tested
    apart with no cues, as the selection does."""
    ad = lambda rt, v: i_type(0x09, ZERO, rt, v)
    b = lambda words: i_type(0x04, ZERO, ZERO, words)
    beq = lambda words: i_type(0x04, V0, AT, words)
    a = CUE_ACTOR
    jal = lambda t: 0x0C000000 | ((t >> 2) & 0x03FFFFFF)
    key = a["key"] - a["work"]
    c = [i_type(0x09, SP, SP, -16), i_type(0x2B, SP, S0, 4), i_type(0x2B, SP, S1, 8), i_type(0x2B, SP, RA, 12),
         r_type(A0, ZERO, S1, 0, 0x21), i_type(0x25, A0, V0, a["motion_id"]), i_type(0x09, A0, S0, a["work"]),
         i_type(0x21, S0, V1, key), i_type(0x04, V0, V1, 2), 0, i_type(0x29, S0, V0, key), jal(calls["id_test"]),
         r_type(S1, ZERO, A0, 0, 0x21), i_type(0x0C, V0, V0, 0xFF), ad(AT, 1), i_type(0x05, V0, AT, 6),
         i_type(0x0F, 0, A0, (SOUND_MANAGER + 0x8000) >> 16), i_type(0x23, A0, A0, SOUND_MANAGER & 0xFFFF),
         i_type(0x25, S1, A1, a["area"]), jal(calls["bank_select"]), ad(A2, 2), i_type(0x2B, S1, V0, a["bank_word"]),
         i_type(0x21, S0, V0, key)]
    lists = list(lists) + [(1024, [])]
    tests = len(c) + 1
    for k, (code, _) in enumerate(lists):
        if k == 0:
            c.append(ad(AT, code))
        c += [beq(0), ad(AT, lists[k + 1][0]) if k + 1 < len(lists) else 0]
    to_exit = [len(c)]
    c += [b(0), 0]
    starts = {}
    last = max(k for k, (_, cues) in enumerate(lists) if isinstance(cues, list) and cues)
    for k, (code, cues) in enumerate(lists):
        if not isinstance(cues, list) or not cues:
            continue
        starts[code] = len(c)
        for q in cues:
            c += cue_call_code(q, calls, action_value)
        if k == last:
            break
        to_exit.append(len(c))
        c += [b(0), 0]
    exit_at = len(c)
    for k, (code, cues) in enumerate(lists):
        to = starts[cues] if isinstance(cues, int) else starts.get(code, exit_at)
        c[tests + 2 * k] = beq(to - (tests + 2 * k) - 1)
    for at in to_exit:
        c[at] = b(exit_at - at - 1)
    c += [i_type(0x23, SP, RA, 12), i_type(0x23, SP, S1, 8), i_type(0x23, SP, S0, 4), r_type(RA, 0, 0, 0, 0x08),
          i_type(0x09, SP, SP, 16)]
    return c


# A driven timeline's cue routines by the names its known rows give them (game_sub's
# cue_timelines.cpp), and the bound counts' order: bank, then the three-argument routines.
DRIVEN_ROUTINES = {"kbank": "cue_bank_sound_at_frame", "ksound": "cue_sound_at_frame",
                   "krnd": "cue_random_sound_at_frame", "kpart": "cue_part_sound_at_frame",
                   "SHORT_BANK_C": "cue_bank_sound_at_frame_c"}
DRIVEN_KINDS = ("kbank", "ksound", "krnd", "kpart", "SHORT_BANK_C")
# The ways of a list's tests a cue is made on (code_cue's `when`); a cue of the last three is made
# only where a test holds.
CUE_WHENS = ("CODE_CUE_ALWAYS", "CODE_CUE_IF_A", "CODE_CUE_IF_NOT_A", "CODE_CUE_IF_A_AND_B", "CODE_CUE_IF_A_AND_NOT_B")
TESTED_WHENS = ("CODE_CUE_IF_A", "CODE_CUE_IF_A_AND_B", "CODE_CUE_IF_A_AND_NOT_B")


def known_driven_lists(repo, module, cues_name, lists_name, bounds_name):
    """What the translated code knows of a driven timeline: its lists [(codes, cues or None for a
    list not known)], each cue (kind, frame, id, when), ("kpick", frame, (a, wa, b, wb), when) or
    ("ktest", which test, its flag, when), a list known up to an open end ending in None, and its
    bounds (lists, drawn cues, most cues a list, first frame, last frame, the cue counts by kind, and
    the draws each motion's list makes: {code: [("kpick", frame or 0 where the game fixes none,
    (a, wa, b, wb), when)]})."""
    text = None
    for path in game_sources(os.path.join(repo.root, "game", module)):
        with open(path, encoding="utf-8") as f:
            t = f.read()
        if re.search(r"constexpr code_cue " + cues_name + r"\[\]", t):
            text = t
            break
    if text is None:
        raise TableError(f"{module}: no source holds {cues_name}")
    body = re.search(r"constexpr code_cue " + cues_name + r"\[\] = \{(.*?)\n\};", text, re.S).group(1)
    body = re.sub(r"/\*.*?\*/", "", body)
    cues = []
    for m in re.finditer(r"(?:on\((CODE_CUE_\w+), )?(kbank|kpick|kshort|krnd|kpart|ksound|ktest)\(([^()]*)\)\)?|KNOT_GIVEN",
                         body):
        if m.group(0) == "KNOT_GIVEN":
            cues.append(None)
            continue
        when = m.group(1) or "CODE_CUE_ALWAYS"
        if when not in CUE_WHENS:
            raise TableError(f"{module}: {cues_name}: {m.group(0)} is made on no ways of its tests")
        f = [x.strip() for x in m.group(3).split(",")]
        if m.group(2) == "kpick":
            a, wa, b, wb, frame = (int(x, 0) for x in f)
            cues.append(("kpick", frame, (a, wa, b, wb), when))
        elif m.group(2) == "ktest":
            cues.append(("ktest", int(f[0], 0), int(f[1], 0), when))
        elif m.group(2) == "kshort":
            if f[0] not in DRIVEN_ROUTINES:
                raise TableError(f"{module}: {cues_name}: {m.group(0)} names no cue routine")
            cues.append((f[0], int(f[1], 0), int(f[2], 0), when))
        else:
            cues.append((m.group(2), int(f[0], 0), int(f[1], 0), when))
    lists_text = re.search(r"constexpr code_cue_list " + lists_name + r"\[\] = \{(.*?)\n\};", text, re.S).group(1)
    lists, by_first = [], {}
    for code, first, count in re.findall(r"\{(\d+), 0, (\d+), (\d+)\}", lists_text):
        code, first, count = int(code), int(first), int(count)
        if first in by_first:
            by_first[first][0].append(code)
            continue
        part = cues[first:first + count]
        if None in part[:-1]:
            raise TableError(f"{module}: {lists_name}: motion {code}'s list is not known before its end")
        entry = ([code], None if part == [None] else part)
        by_first[first] = entry
        lists.append(entry)
    m = re.search(r"constexpr code_cue_bounds " + bounds_name + r" = picking\(\s*"
                  r"\{\s*(\d+), (\d+), (\d+), (\d+), (\d+), true, \{(\d+), (\d+), (\d+), (\d+), (\d+)\}.*?"
                  r"\},\s*(PICKS_\w+)(?:, \d+)?\);", text, re.S)
    if m is None:
        raise TableError(f"{module}: no source holds {bounds_name} with even frames and its draws")
    v = [int(x) for x in m.groups()[:-1]]
    bounds = dict(lists=v[0], drawn=v[1], most=v[2], first=v[3], last=v[4], counts=dict(zip(DRIVEN_KINDS, v[5:])),
                  picks={})
    picks = re.search(r"constexpr code_cue_pick " + m.group(11) + r"\[\] = \{(.*?)\};", text, re.S)
    if picks is None:
        raise TableError(f"{module}: no source holds {m.group(11)}")
    for d in re.findall(r"draw\(([^()]*)\)", picks.group(1)):
        f = [x.strip() for x in d.split(",")]
        if len(f) not in (6, 7) or not all(re.fullmatch(r"\d+", x) for x in f[:6]):
            raise TableError(f"{module}: {m.group(11)}: draw({d}) is no draw of two ids")
        code, a, wa, b, wb, frame = (int(x) for x in f[:6])
        when = f[6] if len(f) == 7 else "CODE_CUE_ALWAYS"
        bounds["picks"].setdefault(code, []).append(("kpick", frame, (a, wa, b, wb), when))
    return lists, bounds


def list_entries(cues):
    """A list's entries as its bounds count them: its cues made where no test holds, and once
    those made only where one does."""
    plain = [c for c in cues if c[0] != "ktest" and c[3] not in TESTED_WHENS]
    return len(plain) + (1 if any(c[0] != "ktest" and c[3] in TESTED_WHENS for c in cues) else 0)


def image_driven_lists(lists, bounds, fill, frame):
    """The known lists, the codes whose lists are not known gathered into as many lists as the
    bounds leave (a code the bounds give draws in a list of its own), and those lists and the lists
    known up to an open end given the draws of their codes that the known rows lack (a draw of no
    fixed frame at `frame`) and filled with cues of the image's own to the bounds' counts: `fill`
    the id of each kind, frames from `frame` on, two apart."""
    known = [(codes, cues) for codes, cues in lists if cues is not None and cues[-1] is not None]
    partial = [(codes, cues[:-1]) for codes, cues in lists if cues is not None and cues[-1] is None]
    open_codes = [c for codes, cues in lists if cues is None for c in codes]
    groups = bounds["lists"] - len(known) - len(partial)
    if groups < 1 or groups > len(open_codes):
        raise TableError(f"{len(open_codes)} codes not known cannot make the {groups} lists the bounds leave")
    have = {k: 0 for k in DRIVEN_KINDS}
    drawn = 0
    for _, cues in known + partial:
        for c in cues:
            if c[0] == "ktest" or c[3] in TESTED_WHENS:
                continue
            if c[0] == "kpick":
                drawn += 1
            else:
                have[c[0]] += 1
    picks = bounds["picks"]
    drawing = [c for c in open_codes if c in picks]
    plain = [c for c in open_codes if c not in picks]
    if len(drawing) > groups or (plain and len(drawing) == groups):
        raise TableError(f"{len(drawing)} codes with draws and {len(plain)} others cannot make the {groups} lists "
                         "the bounds leave")
    made = [([c], []) for c in drawing] + [([], []) for _ in range(groups - len(drawing))]
    for n, code in enumerate(plain):
        made[len(drawing) + n * (groups - len(drawing)) // len(plain)][0].append(code)
    filled = [(codes, list(cues)) for codes, cues in partial] + made
    for codes, cues in filled:
        lacking = [d for d in picks.get(codes[0], [])
                   if not any(c[0] == "kpick" and c[2] == d[2] and d[1] in (0, c[1]) for c in cues)]
        if any(picks.get(c, []) != picks.get(codes[0], []) for c in codes):
            raise TableError(f"the codes {codes} of one list have draws of their own")
        if any(d[3] != "CODE_CUE_ALWAYS" for d in lacking):
            raise TableError(f"motion {codes[0]}'s draws are made only where a test holds")
        cues.extend((d[0], d[1] or frame, d[2], d[3]) for d in lacking)
        drawn += len(lacking)
    if drawn != bounds["drawn"]:
        raise TableError(f"the lists have {drawn} drawn cues, where the bounds give {bounds['drawn']}")
    filler = [k for k in DRIVEN_KINDS for _ in range(bounds["counts"][k] - have[k])]
    if any(k not in fill for k in set(filler)):
        raise TableError(f"the fill names no id for {', '.join(sorted(set(filler) - set(fill)))}")
    if len(filler) < groups:
        raise TableError(f"{len(filler)} cues to fill cannot give each of {groups} lists one")
    for n, kind in enumerate(filler):
        at = frame + 2 * (n // len(filled))
        if at > bounds["last"] or at < bounds["first"]:
            raise TableError(f"frame {at} lies past the bounds' frames {bounds['first']} to {bounds['last']}")
        filled[n % len(filled)][1].append((kind, at, fill[kind], "CODE_CUE_ALWAYS"))
    if any(list_entries(cues) > bounds["most"] for _, cues in filled):
        raise TableError(f"a list of the image's own has more than the bounds' {bounds['most']} cues")
    return known + filled


def driven_timeline_code(lists, calls, exit_at, entry, tests_of=()):
    """A driven timeline's routine for `lists` ([(codes, cues)]), as a compiler makes it: the motion
    code read once from the entity in s0, the chain of its tests each loading the next code in its
    delay slot, the entity handed over in each call's delay slot, every path a jump to the
    driver's shared return `exit_at`; a test of the entity (`tests_of`: routine, value, whether
    it takes the GameState pointer and the slot) a call and a compare, its equal way first."""
    ad = lambda rt, v: i_type(0x09, ZERO, rt, v)
    move = lambda rd, rs: r_type(rs, ZERO, rd, 0, 0x21)
    jal = lambda t: 0x0C000000 | ((t >> 2) & 0x03FFFFFF)
    j = lambda t: 0x08000000 | ((t >> 2) & 0x03FFFFFF)
    tests = [(code, k) for k, (codes, _) in enumerate(lists) for code in codes]
    c = [i_type(0x25, S0, V0, CUE_ACTOR["motion_id"]), ad(AT, tests[0][0])]
    branches = []
    for t in range(len(tests)):
        branches.append(len(c))
        c += [0, ad(AT, tests[t + 1][0]) if t + 1 < len(tests) else 0]
    c += [j(exit_at), 0]
    starts = []

    def cue(q):
        if q[0] == "kpick":
            _, frame, (a, wa, b, wb), _ = q
            c.extend([i_type(0x0F, 0, A0, (SOUND_MANAGER + 0x8000) >> 16), i_type(0x23, A0, A0, SOUND_MANAGER & 0xFFFF),
                      ad(A1, a), ad(A2, wa), ad(A3, b), jal(calls["pick"]), ad(T0, wb), move(A2, V0)])
        else:
            c.append(ad(A2, q[2]))
            frame = q[1]
        c.append(ad(A1, frame))
        if q[0] in ("kpick", "kbank"):
            c.append(move(A3, ZERO))
        c.extend([jal(calls["kbank" if q[0] == "kpick" else q[0]]), move(A0, S0)])

    def test(q):
        """The test's call and the compare of its result; the not-equal branch's place, to aim."""
        if q[1] >= len(tests_of):
            raise TableError(f"a list makes test {q[1]}, where the row gives {len(tests_of)}")
        routine, value, of_player = tests_of[q[1]]
        if of_player:
            c.extend([i_type(0x0F, 0, A0, (calls["game_state"] + 0x8000) >> 16),
                      i_type(0x23, A0, A0, calls["game_state"] & 0xFFFF), jal(routine),
                      i_type(0x25, S0, A1, calls["slot"])])
        else:
            c.extend([jal(routine), move(A0, S0)])
        c.extend([ad(AT, value), 0, 0])
        return len(c) - 2

    def aim(at):
        c[at] = i_type(0x05, V0, AT, len(c) - at - 1)

    def ways(cues, first, pairs):
        """A test's two ways: the cues of its equal way (`first` of `pairs`), then of its other."""
        equal = [q for q in cues if q[3] in pairs[0]]
        other = [q for q in cues if q[3] in pairs[1]]
        if len(equal) + len(other) != len(cues):
            raise TableError("a list's tested cues are not in the order of its ways")
        return equal, other

    for _, cues in lists:
        starts.append(len(c))
        k = 0
        while k < len(cues):
            q = cues[k]
            if q[0] != "ktest":
                cue(q)
                k += 1
                continue
            # the test and the cues made only on its ways, which follow it
            n = k + 1
            while n < len(cues) and cues[n][3] != "CODE_CUE_ALWAYS":
                n += 1
            equal, other = ways(cues[k + 1:n], q, (TESTED_WHENS, ("CODE_CUE_IF_NOT_A",)))
            skip = test(q)
            for m, e in enumerate(equal):
                if e[0] == "ktest":  # a second test on the equal way: its own two ways
                    inner_equal, inner_other = ways(equal[m + 1:], e, (("CODE_CUE_IF_A_AND_B",),
                                                                        ("CODE_CUE_IF_A_AND_NOT_B",)))
                    inner = test(e)
                    for x in inner_equal:
                        cue(x)
                    join = len(c)
                    c.extend([0, 0])
                    aim(inner)
                    for x in inner_other:
                        cue(x)
                    c[join] = i_type(0x04, ZERO, ZERO, len(c) - join - 1)
                    break
                cue(e)
            if other:
                join = len(c)
                c.extend([0, 0])
                aim(skip)
                for x in other:
                    cue(x)
                c[join] = i_type(0x04, ZERO, ZERO, len(c) - join - 1)
            else:
                aim(skip)
            k = n
        c += [j(exit_at), 0]
    for t, (_, k) in enumerate(tests):
        c[branches[t]] = i_type(0x04, V0, AT, starts[k] - branches[t] - 1)
    if (exit_at ^ entry) & 0xF0000000:
        raise TableError("the shared return lies past the jump's reach")
    return c


def driven_timeline_routine(repo, row):
    """A driven_timelines.tsv row's routine: (module, entry, its instructions)."""
    module, _, name = row["routine"].rpartition(":")
    entry, end = repo.symbol(module, name), repo.symbol(module, row["end"])
    lists, bounds = known_driven_lists(repo, module, *[x.strip() for x in row["known"].split(",")])
    fill = {}
    for part in row["fill"].split(","):
        kind, _, value = part.strip().partition("=")
        # (no draw: the draws are the game's, those the translated code's bounds give each motion)
        if kind not in DRIVEN_ROUTINES:
            raise TableError(f"{row['_where']}: {kind} is none of {', '.join(DRIVEN_KINDS)}")
        fill[kind] = int(value, 0)
    calls = {k: repo.symbol(module, v) for k, v in DRIVEN_ROUTINES.items()}
    calls["pick"] = repo.symbol("eboot", "random_pick_two_weighted")
    calls["game_state"], calls["slot"] = repo.number("GAME_STATE_PTR"), repo.number("GAME_ACTOR_TASK_SLOT")
    # its tests of the entity, in the order the known rows number them: "module:routine=value/player"
    # (handed the GameState pointer and the slot) or ".../actor"
    tests_of = []
    for part in [x.strip() for x in row["tests"].split(",") if x.strip() not in ("", "-")]:
        m = re.fullmatch(r"(\w+):(\w+)=(\d+)/(player|actor)", part)
        if m is None:
            raise TableError(f"{row['_where']}: {part} is no test (module:routine=value/player or /actor)")
        tests_of.append((repo.symbol(m.group(1), m.group(2)), int(m.group(3)), m.group(4) == "player"))
    try:
        made = image_driven_lists(lists, bounds, fill, int(row["frame"], 0))
        code = driven_timeline_code(made, calls, repo.symbol(module, row["exit"]), entry, tests_of)
    except TableError as e:
        raise TableError(f"{row['_where']}: {name}: {e}") from None
    if entry + 4 * len(code) > end:
        raise TableError(f"{row['_where']}: {name}'s {len(code)} instructions run past {row['end']}")
    return module, entry, code


# ---------------------------------------------------------------- the common cue timeline
# The timeline every game_sub entity's sound update runs for its motion codes below 1001
# (entity_common_cue_timeline): entered with the entity in a0, keyed on its motion code read
# unsigned, its lists straight runs of calls of twelve cue routines (the first of four arguments,
# its option in a3; the others of three), a few of them opened by a test of the entity. The
# runtime reads them from the overlay's code and holds them to what the translated code knows of
# them (its known lists, the size of every list it does not know, the draws the game gives and the
# bounds); the image's routine has that shape: the known lists as the translated code holds them,
# every other list of the size it gives, filled with cues of the image's own.

def common_source(repo, module, name):
    for path in game_sources(os.path.join(repo.root, "game", module)):
        with open(path, encoding="utf-8") as f:
            t = f.read()
        if re.search(r"constexpr code_cue " + name + r"\[\]", t):
            return t
    raise TableError(f"{module}: no source holds {name}")


def common_routines(repo, module, text):
    """The common timeline's routines in the reader's order (the four-argument one, then the short
    ones), by the names of its short-routine enum: {name: (index, address)}; index 0 is the
    four-argument routine, named "kbank"."""
    aliases = {m.group(1): m.group(2) for m in re.finditer(r"constexpr u32 (\w+) = (\w+)::address;", text)}
    enum = re.search(r"enum CommonShort : u8 \{(.*?)\};", text, re.S)
    shorts = re.search(r"constexpr u32 COMMON_SHORTS\[CODE_CUE_SHORTS\] = \{(.*?)\};", text, re.S)
    if enum is None or shorts is None:
        raise TableError(f"{module}: no source holds the common timeline's short routines")
    names = [x.split("=")[0].strip() for x in enum.group(1).split(",") if x.strip()]
    targets = [x.strip() for x in shorts.group(1).split(",") if x.strip()]
    if len(names) != len(targets):
        raise TableError(f"{module}: {len(names)} short routines named, {len(targets)} given")
    routine = lambda t: repo.symbol(module, aliases.get(t, t).replace("::address", ""))
    out = {"kbank": (0, repo.symbol(module, aliases["BANK"]))}
    for k, (n, t) in enumerate(zip(names, targets)):
        out[n] = (k + 1, routine(t))
    return out


def known_common_lists(repo, module, cues_name, known_name, sized_name, bounds_name):
    """What the translated code knows of the common timeline: its known lists [(code, cues)] (a
    cue (routine index, frame, id, draw or None, when), a test ("ktest", which, flag, when), a
    list known up to cues not known ending in ("unknown", n)), the codes whose lists it does not
    know with their sizes, and its bounds (lists, drawn cues, most cues a list, first and last
    frame, drawn cues by routine index)."""
    text = common_source(repo, module, cues_name)
    routines = common_routines(repo, module, text)
    tests = re.search(r"enum CommonTest : u8 \{(.*?)\};", text, re.S)
    if tests is None:
        raise TableError(f"{module}: no source names the common timeline's tests")
    test_index = {n.strip(): k for k, n in enumerate(tests.group(1).split(",")) if n.strip()}
    body = re.search(r"constexpr code_cue " + cues_name + r"\[\] = \{(.*?)\n\};", text, re.S).group(1)
    body = re.sub(r"/\*.*?\*/", "", body)
    cues = []
    short = {"krnd": "C_RANDOM", "kpart": "C_PART", "ksound": "C_SOUND"}
    for m in re.finditer(r"(?:on\((CODE_CUE_\w+), )?(kbank|kpick|kdrawn|kcommon|krnd|kpart|ksound|ktest|knot_given)"
                         r"\(([^()]*)\)\)?", body):
        when = m.group(1) or "CODE_CUE_ALWAYS"
        if when not in CUE_WHENS:
            raise TableError(f"{module}: {cues_name}: {m.group(0)} is made on no ways of its tests")
        kind, f = m.group(2), [x.strip() for x in m.group(3).split(",")]
        routine_of = lambda n: routines[n][0] if n in routines else None
        if kind == "knot_given":
            cues.append(("unknown", int(f[0], 0)))
        elif kind == "ktest":
            if f[0] not in test_index:
                raise TableError(f"{module}: {cues_name}: {m.group(0)} makes no test its enum names")
            cues.append(("ktest", test_index[f[0]], int(f[1], 0), when))
        elif kind in ("kpick", "kdrawn"):
            r = routine_of(f.pop(0)) if kind == "kdrawn" else 0
            a, wa, b, wb, frame = (int(x, 0) for x in f)
            cues.append((r, frame, a, (a, wa, b, wb), when))
        else:
            r = routine_of(f.pop(0)) if kind == "kcommon" else routine_of(short.get(kind)) if kind in short else 0
            cues.append((r, int(f[0], 0), int(f[1], 0), None, when))
        if cues[-1][0] is None:
            raise TableError(f"{module}: {cues_name}: {m.group(0)} names no cue routine")
    known = []
    lists_text = re.search(r"constexpr code_cue_list " + known_name + r"\[\] = \{(.*?)\n\};", text, re.S).group(1)
    for code, first, count in re.findall(r"\{(\d+), 0, (\d+), (\d+)\}", lists_text):
        part = cues[int(first):int(first) + int(count)]
        if any(c[0] == "unknown" for c in part[:-1]):
            raise TableError(f"{module}: {known_name}: motion {code}'s list is not known before its end")
        known.append((int(code), part))
    sized_text = re.search(r"constexpr sized_code " + sized_name + r"\[\] = \{(.*?)\n\};", text, re.S).group(1)
    sized = [(int(c), int(n)) for c, n in re.findall(r"\{(\d+), (\d+)\}", sized_text)]
    m = re.search(r"constexpr code_cue_bounds " + bounds_name + r" = \[\] \{\s*code_cue_bounds b = "
                  r"\{(\d+), (\d+), (\d+), (\d+), (\d+), (?:true|false),(.*?)\n\}\(\);", text, re.S)
    if m is None:
        raise TableError(f"{module}: no source holds {bounds_name}")
    v = [int(x) for x in m.groups()[:5]]
    drawn = {}
    for d in re.finditer(r"b\.drawn_counts\[(0|1 \+ (\w+))\] = (\d+);", m.group(6)):
        drawn[0 if d.group(1) == "0" else routines[d.group(2)][0]] = int(d.group(3))
    bounds = dict(lists=v[0], drawn=v[1], most=v[2], first=v[3], last=v[4], drawn_by=drawn)
    return known, sized, bounds, routines


def common_picks(text, picks_name, routines):
    """The draws the translated code gives the common timeline's lists: {code: [(routine index,
    (a, wa, b, wb), frame, when)]}."""
    body = re.search(r"constexpr code_cue_pick " + picks_name + r"\[\] = \{(.*?)\};", text, re.S)
    if body is None:
        raise TableError(f"no source holds {picks_name}")
    out = {}
    for m in re.finditer(r"\{(\d+), 1 \+ (\w+), (\d+), (\d+), (\d+), (\d+), (\d+)\}|draw\(([^()]*)\)", body.group(1)):
        if m.group(1):
            code, r, a, b, wa, wb, frame = int(m.group(1)), routines[m.group(2)][0], *(int(x) for x in m.groups()[2:7])
            when = "CODE_CUE_ALWAYS"
        else:
            f = [x.strip() for x in m.group(8).split(",")]
            code, a, wa, b, wb, frame = (int(x) for x in f[:6])
            r, when = 0, f[6] if len(f) == 7 else "CODE_CUE_ALWAYS"
        out.setdefault(code, []).append((r, (a, wa, b, wb), frame, when))
    return out


def common_tests(repo, text):
    """A common_timeline.tsv row's tests, in the order the known rows number them: half:FIELD=A|B (the
    entity's halfword either value), byte:FIELD=V (its byte), or module:routine=V/actor or /player,
    then /handed=X|Y (the actor with X and Y in a1 and a2), /low (the result's low byte) and /ends
    (where it fails the list returns)."""
    out = []
    for part in [x.strip() for x in text.split(",") if x.strip()]:
        m = re.fullmatch(r"(half|byte):(\w+)=(\d+)(?:\|(\d+))?", part)
        if m:
            out.append(dict(form=m.group(1), offset=repo.number(m.group(2)), equals=int(m.group(3)),
                            also=int(m.group(4)) if m.group(4) else None))
            continue
        m = re.fullmatch(r"(\w+):(\w+)=(\d+)/(actor|player)((?:/handed=\d+\|\d+|/low|/ends)*)", part)
        if m is None:
            raise TableError(f"{part} is no test (half:FIELD=A|B, byte:FIELD=V or module:routine=V/actor|player[/...])")
        handed = re.search(r"/handed=(\d+)\|(\d+)", m.group(5))
        out.append(dict(form="call", routine=repo.symbol(m.group(1), m.group(2)), equals=int(m.group(3)),
                        player=m.group(4) == "player", handed=tuple(int(x) for x in handed.groups()) if handed else None,
                        low="/low" in m.group(5), ends="/ends" in m.group(5)))
    return out


def image_common_lists(known, sized, bounds, picks, halfword, fill, frame, tests):
    """The known lists, and a list of the image's own for each code not known, of its size: those of
    `halfword` ({code: (either, other) bank ids, or None for a code whose draws the translated code
    gives}) opening with the halfword's choice (its draws, or a bank cue of either id), the rest
    cues of each routine in turn with its `fill` id, at frames from `frame` on, the drawn cues the
    bounds give each routine made by the first of them; codes of a size sharing lists, so that
    there are as many as the bounds give. Each list: (codes, steps), a step a cue (routine, frame,
    id, draw or None), ("choice", which test, either cue, other cue), ("test", which, its cue or
    None)."""
    half = next((k for k, t in enumerate(tests) if t["form"] == "half"), None)
    lists = []
    for code, cues in known:
        steps, k = [], 0
        while k < len(cues):
            c = cues[k]
            if c[0] == "unknown":
                steps += [("fill",)] * c[1]
            elif c[0] == "ktest":
                if c[1] >= len(tests):
                    raise TableError(f"motion {code}'s list makes test {c[1]}, where the row gives {len(tests)}")
                if tests[c[1]]["form"] == "half":
                    either, other = cues[k + 1], cues[k + 2]
                    if either[4] != "CODE_CUE_IF_A" or other[4] != "CODE_CUE_IF_NOT_A":
                        raise TableError(f"motion {code}'s halfword test has not its two ways after it")
                    steps.append(("choice", c[1], either[:4], other[:4]))
                    k += 2
                elif k + 1 < len(cues) and cues[k + 1][-1] == "CODE_CUE_IF_A":
                    steps.append(("test", c[1], cues[k + 1][:4]))
                    k += 1
                else:
                    steps.append(("test", c[1], None))
            else:
                if c[4] != "CODE_CUE_ALWAYS":
                    raise TableError(f"motion {code}'s cue {c} is made on a way of no test before it")
                steps.append(c[:4])
            k += 1
        lists.append(([code], steps))
    for code, n in sized:
        steps = []
        if code in halfword:
            if half is None:
                raise TableError(f"motion {code}: the row gives no halfword test")
            draws = picks.get(code)
            if draws:
                either = next(d for d in draws if d[3] == "CODE_CUE_IF_A")
                other = next(d for d in draws if d[3] == "CODE_CUE_IF_NOT_A")
                cue = lambda d: (d[0], d[2] or frame, d[1][0], d[1])
                steps.append(("choice", half, cue(either), cue(other)))
            else:
                a, b = halfword[code]
                steps.append(("choice", half, (0, frame, a, None), (0, frame, b, None)))
            n -= 3  # the test and its two ways' cues
        steps += [("fill",)] * n
        lists.append(([code], steps))
    # codes of one size share a list, the latest into the earliest, until the lists are the bounds'
    plain = [k for k, (codes, steps) in enumerate(lists) if all(s == ("fill",) for s in steps)]
    merges = len(lists) - bounds["lists"]
    gone = set()
    for k in reversed(plain):
        if merges == 0:
            break
        to = next((m for m in plain if m < k and m not in gone and len(lists[m][1]) == len(lists[k][1])), None)
        if to is not None:
            lists[to][0].extend(lists[k][0])
            gone.add(k)
            merges -= 1
    if merges:
        raise TableError(f"{len(lists)} lists cannot be shared down to the bounds' {bounds['lists']}")
    lists = [l for k, l in enumerate(lists) if k not in gone]
    # the drawn cues the bounds give each routine, less those the known rows and the choices draw
    drawn = dict(bounds["drawn_by"])
    for _, steps in lists:
        for s in steps:
            cue = s[3] if s[0] == "choice" else s[:4] if isinstance(s[0], int) else None
            if cue is not None and cue[3] is not None:
                drawn[cue[0]] = drawn.get(cue[0], 0) - 1
    if any(v < 0 for v in drawn.values()):
        raise TableError("the known rows draw more than the bounds give a routine")
    if sum(bounds["drawn_by"].values()) != bounds["drawn"]:
        raise TableError(f"the routines' drawn cues are not the bounds' {bounds['drawn']}")
    order = sorted(fill)
    n = 0
    for _, steps in lists:
        for k, s in enumerate(steps):
            if s != ("fill",):
                continue
            routine, draw = order[n % len(order)], None
            for r in sorted(drawn):
                if drawn[r] > 0:
                    if r not in fill:
                        raise TableError(f"the fill gives routine {r}, which draws, no id")
                    routine, draw = r, (fill[r], 2, fill[r], 2)
                    drawn[r] -= 1
                    break
            steps[k] = (routine, frame + (2 * (n // len(order))) % (bounds["last"] - frame + 1), fill[routine], draw)
            n += 1
    if any(drawn.values()):
        raise TableError("the lists of the image's own have too few cues for the bounds' draws")
    return lists


def common_timeline_code(lists, calls, tests, game_state, slot):
    """The common timeline's routine for `lists` (image_common_lists), as a compiler makes it: a
    48-byte frame saving s0, s1 and ra, the entity in s0, the motion code read unsigned once and
    told apart by a chain of tests (the next code loaded in each delay slot), each list a straight
    run of calls (the entity handed over first, the last argument in the call's delay slot) and a
    branch to the return, in whose delay slot the next list begins. `calls`: the routines by
    index (0 takes an option in a3) and "pick"."""
    ad = lambda rt, v: i_type(0x09, ZERO, rt, v)
    move = lambda rd, rs: r_type(rs, ZERO, rd, 0, 0x21)
    jal = lambda t: 0x0C000000 | ((t >> 2) & 0x03FFFFFF)
    b = lambda words: i_type(0x04, ZERO, ZERO, words)
    sw = lambda rt, off, base: i_type(0x2B, base, rt, off)
    lw = lambda rt, off, base: i_type(0x23, base, rt, off)
    c = [i_type(0x09, SP, SP, -48), sw(S0, 36, SP), sw(S1, 40, SP), sw(RA, 44, SP), move(S0, A0),
         i_type(0x25, A0, V0, CUE_ACTOR["motion_id"])]
    codes = [(code, k) for k, (cs, _) in enumerate(lists) for code in cs]
    c.append(ad(AT, codes[0][0]))
    branches = []
    for t in range(len(codes)):
        branches.append(len(c))
        c += [0, ad(AT, codes[t + 1][0]) if t + 1 < len(codes) else 0]
    to_exit = [len(c)]
    c += [b(0), 0]

    def draw(d):
        a, wa, bb, wb = d
        c.extend([i_type(0x0F, 0, A0, (SOUND_MANAGER + 0x8000) >> 16), lw(A0, SOUND_MANAGER & 0xFFFF, A0),
                  ad(A1, a), ad(A2, wa), ad(A3, bb), jal(calls["pick"]), ad(T0, wb)])

    def cue(q, option=0):
        routine, frame, sound, d = q
        if d is not None:
            draw(d)
        c.extend([move(A0, S0), ad(A1, frame)])
        if routine == 0:
            c.extend([move(A2, V0) if d is not None else ad(A2, sound), jal(calls[0]), ad(A3, option)])
        else:
            c.extend([jal(calls[routine]), move(A2, V0) if d is not None else ad(A2, sound)])

    def aim(at, to):
        c[at] = (c[at] & 0xFFFF0000) | ((to - at - 1) & 0xFFFF)

    starts = []
    for _, steps in lists:
        starts.append(len(c))
        for s in steps:
            if isinstance(s[0], int):
                cue(s)
                continue
            t = tests[s[1]]
            if s[0] == "choice":
                # the halfword either value: the first cue's way; else the other's; both at one call
                either, other = s[2], s[3]
                if either[0] != other[0] or (either[3] is None) != (other[3] is None):
                    raise TableError("the two ways of a halfword test make cues of two routines")
                c.extend([i_type(0x25, S0, V0, t["offset"]), ad(AT, t["equals"]), i_type(0x04, V0, AT, 0),
                          ad(AT, t["also"]), i_type(0x04, V0, AT, 0), 0])
                first, second = len(c) - 4, len(c) - 2
                draw(other[3]) if other[3] is not None else c.append(ad(A2, other[2]))
                skip = len(c)
                c.extend([b(0), 0])
                aim(first, len(c))
                aim(second, len(c))
                draw(either[3]) if either[3] is not None else c.append(ad(A2, either[2]))
                aim(skip, len(c))
                if either[3] is not None:
                    c.append(move(A2, V0))
                c.extend([move(A0, S0), ad(A1, either[1]), jal(calls[either[0]]), ad(A3, 0) if either[0] == 0 else 0])
                continue
            made = s[2]
            if t["form"] == "byte":
                c.extend([i_type(0x24, S0, V0, t["offset"]), ad(AT, t["equals"]), i_type(0x05, V0, AT, 0), 0])
                skip = len(c) - 2
            else:
                if t["player"]:
                    c.extend([i_type(0x0F, 0, A0, (game_state + 0x8000) >> 16), lw(A0, game_state & 0xFFFF, A0),
                              jal(t["routine"]), i_type(0x25, S0, A1, slot)])
                elif t["handed"]:
                    c.extend([move(A0, S0), ad(A1, t["handed"][0]), jal(t["routine"]), ad(A2, t["handed"][1])])
                else:
                    c.extend([jal(t["routine"]), move(A0, S0)])
                if t["low"]:
                    c.append(i_type(0x0C, V0, V0, 0xFF))
                if t["equals"] == 0:
                    c.extend([i_type(0x04, V0, ZERO, 3), 0])
                    skip = None
                else:
                    c.extend([ad(AT, t["equals"]), i_type(0x05, V0, AT, 0), 0])
                    skip = len(c) - 2
                if t["ends"]:
                    if skip is None:
                        to_exit.append(len(c))
                        c.extend([b(0), 0])
                    else:
                        to_exit.append(skip)
                    if made is not None:
                        raise TableError("a test that ends its list makes no cue of its own")
                    continue
            if made is None:
                raise TableError("a test that does not end its list makes a cue")
            cue(made)
            aim(skip, len(c))
        to_exit.append(len(c))
        c.append(b(0))
    c.append(0)
    exit_at = len(c)
    c += [lw(RA, 44, SP), lw(S1, 40, SP), lw(S0, 36, SP), r_type(RA, 0, 0, 0, 0x08), i_type(0x09, SP, SP, 48)]
    for at in to_exit:
        aim(at, exit_at)
    for t, (_, k) in enumerate(codes):
        c[branches[t]] = i_type(0x04, V0, AT, starts[k] - branches[t] - 1)
    return c


def common_timeline_routine(repo, row):
    """A common_timeline.tsv row's routine: (module, entry, its instructions)."""
    module, _, name = row["routine"].rpartition(":")
    entry, end = repo.symbol(module, name), repo.symbol(module, row["end"])
    names = [x.strip() for x in row["known"].split(",")]
    if len(names) != 5:
        raise TableError(f"{row['_where']}: known names the cues, the known lists, the sized codes, the bounds and "
                         "the draws")
    try:
        known, sized, bounds, routines = known_common_lists(repo, module, *names[:4])
        picks = common_picks(common_source(repo, module, names[0]), names[4], routines)
        tests = common_tests(repo, row["tests"])
        halfword = {}
        for part in [x.strip() for x in row["halfword"].split(",") if x.strip()]:
            m = re.fullmatch(r"(\d+)(?:=(\d+)\|(\d+))?", part)
            if m is None:
                raise TableError(f"{part} is no code (CODE, or CODE=EITHER|OTHER)")
            halfword[int(m.group(1))] = (int(m.group(2)), int(m.group(3))) if m.group(2) else None
            if m.group(2) is None and int(m.group(1)) not in picks:
                raise TableError(f"motion {m.group(1)}: no draw is given, and the row gives no ids")
        fill = {}
        for part in [x.strip() for x in row["fill"].split(",")]:
            r, _, value = part.partition("=")
            if r not in routines:
                raise TableError(f"{r} is none of {', '.join(routines)}")
            fill[routines[r][0]] = int(value, 0)
        lists = image_common_lists(known, sized, bounds, picks, halfword, fill, int(row["frame"], 0), tests)
        # (a list's entries as the bounds count them: a choice's other way and its tested cue, a
        # tested cue once)
        entries = lambda steps: sum(2 if s[0] == "choice" else (1 if s[2] else 0) if s[0] == "test" else 1
                                    for s in steps)
        if any(entries(steps) > bounds["most"] for _, steps in lists):
            raise TableError(f"a list has more than the bounds' {bounds['most']} cues")
        calls = {index: address for index, address in routines.values()}
        calls["pick"] = repo.symbol("eboot", "random_pick_two_weighted")
        code = common_timeline_code(lists, calls, tests, repo.number("GAME_STATE_PTR"), repo.number("GAME_ACTOR_TASK_SLOT"))
    except TableError as e:
        raise TableError(f"{row['_where']}: {name}: {e}") from None
    if entry + 4 * len(code) > end:
        raise TableError(f"{row['_where']}: {name}'s {len(code)} instructions run past {row['end']}")
    return module, entry, code


def cue_timeline_routine(repo, row):
    """A cue_timelines.tsv row's routine: (module, entry, its instructions)."""
    module, _, name = row["routine"].rpartition(":")
    entry, end = repo.symbol(module, name), repo.symbol(module, row["end"])
    known = known_cue_lists(repo, module, *[x.strip() for x in row["known"].split(",")])
    frame, sound, joint = (int(x, 0) for x in row["values"].split(","))
    calls = {}
    for part in row["calls"].split(","):
        role, _, target = part.strip().partition("=")
        tm, _, tn = target.rpartition(":")
        calls[role] = repo.symbol(tm or module, tn) if tn != "-" else 0
    code = cue_timeline_code(image_cue_lists(known, frame, sound, joint), calls)
    if entry + 4 * len(code) > end:
        raise TableError(f"{row['_where']}: {name}'s {len(code)} instructions run past {row['end']}")
    return module, entry, code


class KeyStream:
    def __init__(self, mult, mod, zero):
        self.mult, self.mod, self.zero = mult, mod, zero
        self.s = [0, 0]

    def seed(self, v):
        self.s = [v & 0xFFFF or self.zero[0], v >> 16 or self.zero[1]]

    def next(self):
        self.s = [(self.s[k] * self.mult[k]) % self.mod[k] for k in range(2)]
        return ((self.s[1] << 16) + self.s[0]) & 0xFFFFFFFF

    def take(self, n):
        """The next n words of the stream, packed little-endian (as n calls of next give them)."""
        (m0, m1), (d0, d1), (s0, s1) = self.mult, self.mod, self.s
        low, high = [0] * n, [0] * n
        for k in range(n):
            s0 = s0 * m0 % d0
            low[k] = s0
        for k in range(n):
            s1 = s1 * m1 % d1
            high[k] = s1
        self.s = [s0, s1]
        return struct.pack(f"<{n}I", *(((h << 16) + w) & 0xFFFFFFFF for w, h in zip(low, high)))


def scramble(data, substitution, keys):
    """The inverse of the loader's de-scrambling: a word xor the next key, then each byte through
    the inverse substitution (the loader substitutes first)."""
    inverse = [0] * 256
    for v in range(256):
        inverse[substitution[v]] = v
    n = len(data) - len(data) % 4
    stream = keys.take(n // 4)
    mixed = (int.from_bytes(data[:n], "little") ^ int.from_bytes(stream, "little")).to_bytes(n, "little")
    return bytearray(mixed.translate(bytes(inverse)) + bytes(data[n:]))


# ---------------------------------------------------------------- jump tables from the code


KIT_CALL_SITE = re.compile(r"\bKIT_CALL(?:_TO)?\(\s*(0x[0-9a-fA-F]{8})\s*,")
KIT_JUMP = re.compile(r"KIT_JUMP\((?:psp_load_u32|word)\(\s*(?:kit::add\()?\s*([A-Z][A-Z0-9_]*|0x[0-9A-Fa-f]+)\s*[+,]")
BOUND_ANY = re.compile(r"(?:<|>=)\s*([A-Z][A-Z0-9_]*|\d+)u?\s*\)")
LABEL = re.compile(r"KIT_LABEL\(\s*(0x[0-9a-fA-F]{8})")
# A macro of the source whose body begins by placing one of its arguments as an entry: its name,
# its parameter list and the parameter it places.
LABEL_MACRO = re.compile(r"#define\s+([A-Z_][A-Z0-9_]*)\(([^)]*)\)\s*\\\s*KIT_LABEL\(\s*(\w+)\s*\)")
BODY = re.compile(r"KIT_BODY\(\s*([a-z_0-9A-Z]+)\s*\)")
KIT_JUMP_ANY = re.compile(r"\bKIT_JUMP\(")
# A jump through a table whose address a register holds: the register, which the body sets to the
# table's name before the jump (kit::reg(R_A1) = TABLE;).
KIT_JUMP_REGISTER = re.compile(r"KIT_JUMP\((?:psp_load_u32|word)\(\s*(?:kit::)?reg\((R_\w+)\)\s*\+")
# A jump to the address a register holds, which the body loads from a table's entry before the
# jump (kit::reg(R_V0) = psp_load_u32(TABLE + 4 * index);).
KIT_JUMP_LOADED = re.compile(r"KIT_JUMP\(\s*(?:kit::)?reg\((R_\w+)\)\s*\)")


# A macro whose body jumps through the table one of its parameters names (and may test the index
# against another): its name, its parameters and its body.
JUMP_MACRO = re.compile(r"#define\s+([A-Z_][A-Z0-9_]*)\(([^)]*)\)((?:[^\n]*\\\n)*[^\n]*)")


def jump_macros(texts):
    """{name: (table parameter index, bound parameter index or None)} of the macros of `texts`
    whose body jumps through a table its parameter names."""
    out = {}
    for t in texts:
        for name, params, body in JUMP_MACRO.findall(t):
            names = [x.strip() for x in params.split(",")]
            jump = re.search(r"KIT_JUMP\((?:psp_load_u32|word)\(\s*(?:kit::add\()?\s*\(?\s*(\w+)\s*\)?\s*[+,]", body)
            through = re.search(r"KIT_JUMP\((?:psp_load_u32|word)\(\s*(?:kit::add\()?\s*(?:::)?(?:kit::)?reg\((R_\w+)\)", body)
            if through:  # through a register the macro loads with its parameter
                loads = re.findall(r"(?:::)?(?:kit::)?reg\(" + through.group(1) + r"\)\s*=\s*\(?\s*(\w+)\s*\)?\s*;",
                                   body[:through.start()])
                jump = re.match(r"(\w+)", loads[-1]) if loads else None
            if not jump or jump.group(1) not in names:
                continue
            bound = re.search(r">=\s*\(?\s*(\w+)\s*\)?\s*\)", body)
            out[name] = (names.index(jump.group(1)), names.index(bound.group(1)) if bound and bound.group(1) in names else None)
    return out


def jumps_over_tables(text, texts=()):
    """(match, table, bound) of each jump of the source through a named table: named at the jump,
    set into the register the jump reads last before it in the same body, or named by an argument
    of a macro of `texts` that jumps through it (then `bound` is the argument the macro tests the
    index against; else None: the bound is read before the jump)."""
    for m in KIT_JUMP.finditer(text):
        yield m, m.group(1), None
    for m in KIT_JUMP_REGISTER.finditer(text):
        body = [x for x in BODY.finditer(text, 0, m.start())]
        start = body[-1].end() if body else 0
        sets = re.findall(r"(?:kit::)?reg\(" + m.group(1) + r"\)\s*=\s*([A-Z][A-Z0-9_]*|0x[0-9A-Fa-f]+)\s*;",
                          text[start:m.start()])
        if sets:
            yield m, sets[-1], None
    for m in KIT_JUMP_LOADED.finditer(text):
        body = [x for x in BODY.finditer(text, 0, m.start())]
        start = body[-1].end() if body else 0
        loads = re.findall(r"(?:kit::)?reg\(" + m.group(1) + r"\)\s*=\s*(?:psp_load_u32|word)\(\s*([A-Z][A-Z0-9_]*|0x[0-9A-Fa-f]+)\s*\+",
                           text[start:m.start()])
        if loads:
            yield m, loads[-1], None
    for name, (table, bound) in jump_macros(texts).items():
        for m in re.finditer(r"(?<!#define )\b" + re.escape(name) + r"\(([^()]*)\)", text):
            args = [x.strip() for x in m.group(1).split(",")]
            if len(args) > table:
                yield m, args[table], args[bound] if bound is not None and len(args) > bound else None


def game_sources(module_dir):
    for dirpath, _, files in os.walk(module_dir):
        for fn in sorted(files):
            if fn.endswith(".cpp") and not fn.endswith("_test.cpp"):
                yield os.path.join(dirpath, fn)


def module_texts(repo, module):
    """The translated sources of a module as (path, text), read once per Repo."""
    texts = repo.source_texts.get(module)
    if texts is None:
        texts = []
        for path in game_sources(os.path.join(repo.root, "game", module)):
            with open(path, encoding="utf-8") as f:
                texts.append((path, f.read()))
        repo.source_texts[module] = texts
    return texts


PROJECT_INCLUDE = re.compile(r'^#include\s+"(game/[^"]+\.h)"', re.M)


def included_texts(source_text, repo):
    """The source and the project headers it includes, in that order."""
    texts = [source_text]
    for header in PROJECT_INCLUDE.findall(source_text):
        path = os.path.join(repo.root, header)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                texts.append(f.read())
    return texts


U32_DECLARATION = re.compile(r"constexpr\s+u32\s+(?=([^;]*);)")
U32_ITEM = re.compile(r"\s*([A-Za-z_]\w*)\s*=\s*(0x[0-9A-Fa-f]+|\d+)u?\s*")
_u32_constants = {}


def u32_constants(text):
    """{name: value} of the text's `constexpr u32` constants given as plain numbers (the first of
    a name wins), read once per text: a jump's bound is looked up in the same few sources and
    headers for every table of a module."""
    found = _u32_constants.get(text)
    if found is None:
        found = {}
        for declaration in U32_DECLARATION.finditer(text):
            for item in declaration.group(1).split(","):
                m = U32_ITEM.fullmatch(item)
                if m:
                    found.setdefault(m.group(1), int(m.group(2), 0))
        _u32_constants[text] = found
    return found


def constant_value(text, texts, repo):
    """A jump's bound: a number, a u32 constant of `texts` (a source and the project headers it
    includes, where a module's shared constants live, as included_texts gives them), or a record
    value."""
    if text.isdigit():
        return int(text)
    for t in texts:
        value = u32_constants(t).get(text)
        if value is not None:
            return value
    if text in repo.fields:
        return repo.fields[text]
    raise TableError(f"bound {text}: not a number, a constant of the source or a record value")


def leaves(code):
    """Whether a stretch of translated code ends by going elsewhere: a goto, a return or a tail
    call as its last statement."""
    code = re.sub(r"//[^\n]*", "", code).strip()
    return re.search(r"(?:\bgoto\s+\w+|\bKIT_RETURN\(\s*\)|\bKIT_TAIL\w*\([^;]*\))\s*;$", code) is not None


def jump_table_site(repo, module, table_address):
    """Where the translated code jumps through a table: the function, the bound it tests the
    index against (None where it names none) and the entries it places after the jump, in
    order; every jump over the table must give the same."""
    key = (module, table_address)
    if key not in repo.jump_sites:
        repo.jump_sites[key] = find_jump_table_site(repo, module, table_address)
    return repo.jump_sites[key]


def find_jump_table_site(repo, module, table_address):
    found = []
    for path, text in module_texts(repo, module):
        rel = None
        texts = repo.included.get(path)
        if texts is None:
            texts = repo.included[path] = included_texts(text, repo)
        for m, table, bound in jumps_over_tables(text, texts):
            try:
                at = repo.number(table)
            except TableError:
                continue
            if at != table_address:
                continue
            rel = rel or os.path.relpath(path, repo.root)
            body = [x for x in BODY.finditer(text, 0, m.start())]
            if not body:
                raise TableError(f"{rel}: the jump over 0x{at:08x} is in no body")
            function = repo.symbol(module, body[-1].group(1))
            bounds = [bound] if bound else BOUND_ANY.findall(text, body[-1].end(), text.find("\n", m.end()))
            count = constant_value(bounds[-1], texts, repo) if bounds else None
            end = BODY.search(text, m.end())
            # A label, or a macro of the source or of a project header it includes (a module's
            # shared case macros live beside it) with the entry it places at its argument's place.
            forms = [r"KIT_LABEL\(\s*"]
            for name, params, label in [mac for t in texts for mac in LABEL_MACRO.findall(t)]:
                names = [x.strip() for x in params.split(",")]
                if label in names:
                    forms.append(re.escape(name) + r"\(\s*" + r"[^,()]+,\s*" * names.index(label))
            placed = re.compile(r"\b(?:" + "|".join(forms) + r")(0x[0-9a-fA-F]{8})")
            stop = end.start() if end else len(text)
            labels = [int(x.group(1), 16) for x in placed.finditer(text, m.end(), stop)]
            # KIT_CALL(P, F) and KIT_CALL_TO(P, target) place their resume entry P + 8: a case may
            # continue where a call returns.
            labels += [int(x.group(1), 16) + 8 for x in KIT_CALL_SITE.finditer(text, m.end(), stop)]
            # The entries placed before the body's next jump: the only run the cases can be
            # read from without telling which index each one serves.
            later = KIT_JUMP_ANY.search(text, m.end(), stop)
            marks = list(placed.finditer(text, m.end(), later.start() if later else stop))
            # Each entry with whether its code leaves before the next entry (no fall-through).
            run = [(int(x.group(1), 16), nxt is not None and leaves(text[x.end():nxt.start()]))
                   for x, nxt in zip(marks, marks[1:] + [None])]
            found.append((function, count, labels, rel, run))
    if not found:
        raise TableError(f"no translated KIT_JUMP of {module} reads a table at 0x{table_address:08x}")
    if any(f[:3] != found[0][:3] or f[4] != found[0][4] for f in found):
        raise TableError(f"the jumps over 0x{table_address:08x} differ")
    return found[0]


def jump_table_cases(repo, module, table_address, listed):
    """The table's words: the cases a row lists (index by index), else the code's own case list.
    The code gives the cases only where they cannot be mistaken: the first `bound` entries placed
    between the jump and the body's next jump (or its end), one case per index in their order,
    each but the last ending by going elsewhere (a case that runs on into the next entry is no
    case of its own). Anything else -- other code placed between the handlers, a handler shared
    by several indices, fewer entries than the bound -- is refused: the row must list its cases.
    Each case must be an entry the body places after the jump and an inner entry of that function
    in the symbol table, and a table as long as the bound the code tests."""
    function, count, labels, rel, run = jump_table_site(repo, module, table_address)
    if listed:
        cases = listed
    else:
        if count is None:
            raise TableError(f"{rel}: the jump over 0x{table_address:08x} names no bound: list its cases")
        if len(run) < count or not all(left for _, left in run[:count - 1]):
            raise TableError(f"{rel}: which of the {len(run)} entries before the next jump serves which of the "
                             f"{count} indices over 0x{table_address:08x} is not plain: list its cases")
        cases = [entry for entry, _ in run[:count]]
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
    key = ("labels", module, table_address)
    if key not in repo.jump_sites:
        repo.jump_sites[key] = find_labels_in_sources(repo, module, table_address)
    return repo.jump_sites[key]


def find_labels_in_sources(repo, module, table_address):
    names = [n for n, a in repo.globals.items() if a == table_address] + [f"0x{table_address:08X}",
                                                                           f"0x{table_address:08x}"]
    placed, readers = set(), []
    for path, text in module_texts(repo, module):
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
        owner, _, name = text[1:].rpartition(":")
        return repo.symbol(owner or module, name)
    try:
        return repo.number(text)
    except (TableError, ValueError):
        raise TableError(f"{source}: value {text!r} is not a number, a symbol (@name) or a global")


def named_module(repo, text):
    """The module whose globals table names the first term of an address ("GALLERY_LIST+4": the
    gallery's), None for a bare number: of two overlays that share a slot, the one it belongs to."""
    first = re.match(r"\s*([A-Za-z_][A-Za-z0-9_]*)", text)
    return repo.global_module.get(first.group(1)) if first else None


def place_words(repo, rows, holder, replace=False):
    """Places rows of the words form (address, type, value, source) into the image that
    holder(address, module) names; module is the one whose own global the address starts from
    (two task overlays share one slot, and a word of each goes to its own member). With replace,
    each row takes the place of bytes placed before (Image.replace)."""
    for r in rows:
        where = f"{r['_where']} ({r['source']})"
        text = r["address"] if "address" in r else r["offset"]
        # "module:address": a word of that module's member where several share the address
        named = re.match(r"\s*([a-z][a-z0-9_]*):(.*)$", text)
        if named and named.group(1) not in repo.modules:
            raise TableError(f"{where}: {named.group(1)}: no such module")
        if named:
            text = named.group(2)
        address = repo.number(text)
        module = named.group(1) if named else named_module(repo, text)
        kind = r["type"]
        if kind in ("str", "chars"):
            text = r["value"]
            if not (text.startswith('"') and text.endswith('"')):
                raise TableError(f"{where}: a {kind} value is quoted")
            # str: a zero-terminated text; chars: its characters alone
            image = holder(address, module)
            (image.replace if replace else image.put)(address, text[1:-1].encode("ascii") + (b"\0" if kind == "str" else b""), where)
            continue
        at = holder(address, module)
        put = at.replace if replace else at.put
        if kind == "cases":
            # a jump table's words, each a case the code places after its jump over the table
            listed = [0 if x.strip() == "-" else parse_value(repo, at.module, x, where)
                      for x in r["value"].split(",") if x.strip()]
            for k, c in enumerate(jump_table_cases(repo, at.module, address, listed)):
                put(address + 4 * k, struct.pack("<I", c), f"{where}: case {k}")
            continue
        if kind == "pairs":
            # COUNT pairs of words from the address on, both words of pair k holding START + STEP * k
            # (a table of empty circular lists, each link pointing at its own header)
            start, step, count = [parse_value(repo, at.module, x, where) for x in r["value"].split(",")]
            for k in range(count):
                put(address + 8 * k, struct.pack("<2I", *[(start + step * k) & 0xFFFFFFFF] * 2), where)
            continue
        if kind in ("u16s", "u32s"):
            # halfwords or words one after another from the address on (a record of them, or a
            # table of them by index)
            form, mask = ("<H", 0xFFFF) if kind == "u16s" else ("<I", 0xFFFFFFFF)
            values = [parse_value(repo, at.module, x, where) for x in r["value"].split(",")]
            put(address, b"".join(struct.pack(form, v & mask) for v in values), where)
            continue
        v = parse_value(repo, at.module, r["value"], where)
        if kind == "u32":
            put(address, struct.pack("<I", v & 0xFFFFFFFF), where)
        elif kind == "u32be":
            # a big-endian word (the movie header's)
            put(address, struct.pack(">I", v & 0xFFFFFFFF), where)
        elif kind == "u16":
            put(address, struct.pack("<H", v & 0xFFFF), where)
        elif kind == "u8":
            put(address, bytes([v & 0xFF]), where)
        else:
            raise TableError(f"{where}: type {kind!r} is none of u32, u32be, u16, u8, u16s, u32s, str, chars, pairs, cases")


def key_streams():
    """The image's key streams by name (keys.tsv): the data file's and the save image's."""
    return {r["stream"]: r for r in read_tsv(os.path.join(TABLES, "keys.tsv"))}


def build_eboot(repo, folders=None):
    folders = folders or [TABLES]
    settings = {r["name"]: r for r in read_tsv(os.path.join(TABLES, "layout.tsv"))}
    image_end = repo.number(settings["image_end"]["value"])
    image = Image(image_end)
    overlays = overlay_images(repo, folders)

    def holder(address, module=None):
        """The overlay whose image holds the address (its data, which the load puts there over
        anything the EBOOT had), that of `module` where its member holds it too, else the EBOOT."""
        holding = [o for o in overlays.values() if o.base <= address < o.end]
        for o in holding:
            if o.module == module:
                return o
        return holding[0] if holding else image

    place_words(repo, read_tables(folders, "words.tsv"), holder)

    for r in read_tables(folders, "jump_tables.tsv"):
        table = repo.number(r["table"])
        at = holder(table, named_module(repo, r["table"]))
        listed = [0 if x.strip() == "-" else parse_value(repo, at.module, x, r["_where"])
                  for x in r["cases"].split(",") if x.strip()]
        cases = jump_table_cases(repo, at.module, table, listed)
        for k, c in enumerate(cases):
            at.u32(table + 4 * k, c, f"{r['_where']} ({r['source']}: case {k})")

    groups = {}
    for r in read_tables(folders, "index_tables.tsv"):
        groups.setdefault(r["table"], []).append(r)
    for name, rows in groups.items():
        at = holder(repo.number(rows[0]["table"]))
        table, words = index_table(repo, at.module, rows)
        for k, w in enumerate(words):
            at.u32(table + 4 * k, w, f"{rows[0]['_where']} ({rows[0]['source']}: index {k})")

    # A scene that leaves the road of the scene it builds on (another scene after a press, say)
    # says so in replace.tsv: rows of the words form that replace words and jump tables placed
    # before.
    place_words(repo, read_tables(folders, "replace.tsv"), holder, replace=True)

    # Routines whose code holds a key the runtime reads from it (a request that stores the key
    # a byte at a time from immediates of its own code): assembled with the key of the image's own.
    # A routine of an overlay (module:name) goes into that overlay's code; `register` names the
    # register that holds the record at the routine's entry (a0 when the column is empty).
    for r in read_tables(folders, "code_keys.tsv"):
        module, _, name = r["routine"].rpartition(":")
        module = module or "eboot"
        entry = repo.symbol(module, name)
        offset = repo.number(r["offset"])
        key = bytes.fromhex(r["key"])
        if len(key) != 16:
            raise TableError(f"{r['_where']}: a key is 16 bytes (32 hex digits)")
        register = (r.get("register") or "a0").strip()
        if register not in KEY_RECORD_REGISTERS:
            raise TableError(f"{r['_where']}: register {register!r} is none of {', '.join(KEY_RECORD_REGISTERS)}")
        at = image
        if module != "eboot":
            held = [o for o in overlays.values() if o.module == module]
            if not held:
                raise TableError(f"{r['_where']}: no overlay member of {module} in the archive")
            at = held[0]
        at.put(entry, b"".join(struct.pack("<I", w)
                               for w in key_store_routine(key, offset, KEY_RECORD_REGISTERS[register])),
               f"{r['_where']} ({r['routine']}: {r['source']})")

    # Sound-cue timelines whose lists the runtime reads from the overlay's code: assembled from
    # the lists the translated code knows, with values of the image's own for those it leaves out
    # (driven_timelines.tsv: the timelines a driver jumps to, filled to the bounds their lists
    # are held to; common_timeline.tsv: the common timeline, each list it does not know of its size).
    timelines = [(r, cue_timeline_routine) for r in read_tables(folders, "cue_timelines.tsv")]
    timelines += [(r, driven_timeline_routine) for r in read_tables(folders, "driven_timelines.tsv")]
    timelines += [(r, common_timeline_routine) for r in read_tables(folders, "common_timeline.tsv")]
    for r, routine in timelines:
        module, entry, code = routine(repo, r)
        held = [o for o in overlays.values() if o.module == module]
        if not held:
            raise TableError(f"{r['_where']}: no overlay member of {module} in the archive")
        held[0].put(entry, b"".join(struct.pack("<I", w) for w in code), f"{r['_where']} ({r['routine']}: {r['source']})")

    keys = key_streams()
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
        streams[name] = key_stream(r)

    sub = settings["data_substitution"]
    step = int(sub["value"], 0)
    substitution = bytes((v * step + 13) & 0xFF for v in range(256))
    if len(set(substitution)) != 256:
        raise TableError("the substitution's step must be odd")
    image.put(repo.number(sub["address"]), substitution, sub["_where"])
    path = settings["data_file"]
    image.put(repo.number(path["address"]), path["value"].encode("ascii") + b"\0", path["_where"])

    return image, streams["disc_data"], substitution, settings, overlays


def overlay_title(repo, module):
    """The name an overlay image of the module carries: its file's name without the extension."""
    if module not in repo.modules:
        raise TableError(f"{module}: no such module")
    return os.path.splitext(repo.modules[module]["file"])[0]


def overlay_sizes(text):
    """An overlay member's size: CODE or CODE+DATA bytes after the header. The runtime knows an
    overlay by the hash of its header and code, so words the game writes (its data) lie after
    the code, or the overlay would be taken for a new one when they change."""
    code, _, data = text.partition("+")
    return int(code, 0), int(data or "0", 0)


FNV_BASIS = 0x811C9DC5
FNV_PRIME = 0x01000193
FNV_PRIME_INVERSE = pow(FNV_PRIME, -1, 1 << 32)
HASH_TAIL = 5


def fnv1a32(data, h=FNV_BASIS):
    for b in data:
        h = ((h ^ b) * FNV_PRIME) & 0xFFFFFFFF
    return h


def hash_tail(state, target):
    """HASH_TAIL bytes that take the FNV-1a state `state` to `target`: every state two bytes
    reach forwards is kept, and the last three bytes are walked back from the target (each step
    back undoes the multiply, then the xor of the byte tried) until a state met forwards turns
    up; one in 65,536 tries meets, and 2**24 tries leave none out in practice."""
    forward = {}
    for a in range(256):
        ha = ((state ^ a) * FNV_PRIME) & 0xFFFFFFFF
        for b in range(256):
            forward.setdefault(((ha ^ b) * FNV_PRIME) & 0xFFFFFFFF, bytes((a, b)))
    back5 = (target * FNV_PRIME_INVERSE) & 0xFFFFFFFF
    for e in range(256):
        back4 = ((back5 ^ e) * FNV_PRIME_INVERSE) & 0xFFFFFFFF
        for d in range(256):
            back3 = ((back4 ^ d) * FNV_PRIME_INVERSE) & 0xFFFFFFFF
            for c in range(256):
                head = forward.get(back3 ^ c)
                if head is not None:
                    return head + bytes((c, d, e))
    raise TableError(f"no {HASH_TAIL}-byte tail reaches hash {target:08X}")


def overlay_image(repo, module, size, name=None, body=None):
    """An overlay member: the header (magic, sizes, the module's name) and its code and data.
    A module whose image hash the project has recorded is known to the runtime by that hash
    alone, so the last HASH_TAIL bytes of such an image's code are the image's own: the bytes
    that make the hash of its header and code the recorded one (the code is translated, so no
    routine reads them)."""
    known = repo.modules.get(module, {}).get("hash", "unknown")
    title = (name or overlay_title(repo, module)).encode("ascii")
    code, data = size if isinstance(size, tuple) else (size, 0)
    code_size = code + data
    header = struct.pack("<8I", OVERLAY_MAGIC, 0, 0, code, data, 0, 0, 0) + title.ljust(32, b"\0")[:32]
    body = bytes(body or b"")
    placed, body = body[:OVERLAY_HEADER], body[OVERLAY_HEADER:OVERLAY_HEADER + code_size]
    header = bytearray(header)
    for k, b in enumerate(placed):
        if b and header[k]:
            raise TableError(f"{module}: header byte {k} is the image's own (magic, size or name)")
        header[k] |= b
    image = bytearray(bytes(header) + body + b"\0" * (code_size - len(body)))
    if known != "unknown":
        if code < HASH_TAIL:
            raise TableError(f"{module}: its code ({code} bytes) is too short to end in the bytes that give its hash")
        tail = slice(OVERLAY_HEADER + code - HASH_TAIL, OVERLAY_HEADER + code)
        if any(image[tail]):
            raise TableError(f"{module}: a word is placed in the last {HASH_TAIL} bytes of its code, "
                             "which give the image its recorded hash")
        image[tail] = hash_tail(fnv1a32(image[:tail.start]), int(known, 16))
    return bytes(image)


def overlay_images(repo, folders):
    """An empty image per overlay member of the archive, by member id: the words tables fill
    the data of each (its code is translated; the bytes after the header stand for it)."""
    out = {}
    for r in read_tables(folders, "archive.tsv"):
        if r["kind"] != "overlay":
            continue
        module = r["content"]
        if module not in repo.modules:
            raise TableError(f"{r['_where']}: {module}: no such module")
        load = int(repo.modules[module]["load_address"], 16)
        out[int(r["id"], 0)] = Image(load + OVERLAY_HEADER + sum(overlay_sizes(r["size"])), load, module)
    return out


def archive_member(repo, r, overlays, image=None):
    """The bytes of one member of the archive from its row (a sealed record takes its streams'
    constants from the EBOOT image)."""
    fid = int(r["id"], 0)
    if r["kind"] == "overlay":
        body = overlays[fid].bytes if fid in overlays else None
        return overlay_image(repo, r["content"], overlay_sizes(r["size"]), body=body)
    if r["kind"] == "zero":
        return b"\0" * int(r["size"], 0)
    if r["kind"] in ("file", "stream", "sealed"):
        # a small game file made from a table of its words (offsets from the file's start)
        size = int(r["size"], 0)
        made = Image(size, 0, "eboot")
        place_words(repo, read_tsv(os.path.join(r["_folder"], r["content"])), lambda a, m=None: made)
        data = bytes(made.bytes) + b"\0" * (size - len(made.bytes))
        if r["kind"] == "sealed":
            if image is None:
                raise TableError(f"{r['_where']}: a sealed record needs the EBOOT's stream constants")
            return seal_record(repo, image, bytearray(data), made.owner, f"{r['_where']} ({r['source']})")
        return data
    raise TableError(f"{r['_where']}: kind {r['kind']!r} is none of overlay, zero, file, stream, sealed")


RECORD_STREAMS = 4
RECORD_CHECK_TEXT_BYTES = 16


def record_streams_xor(data, seeds, multipliers, moduli):
    """record_stream_xor over a record from its size field to its end, as save_record_decode runs
    it (its own inverse): the halfword at position p takes the next value of stream (p / 2) mod 4,
    each stream (state * multiplier) mod modulus in 32 bits, kept as its low 16 bits, from its seed
    (0: the multiplier's low half)."""
    state = [s or (m & 0xFFFF) for s, m in zip(seeds, multipliers)]
    for p in range(8, len(data) - 1, 2):
        k = (p >> 1) & 3
        state[k] = ((state[k] * multipliers[k]) & 0xFFFFFFFF) % moduli[k] & 0xFFFF
        struct.pack_into("<H", data, p, struct.unpack_from("<H", data, p)[0] ^ state[k])


def seal_record(repo, image, data, placed, where):
    """A SealedRecord as save_record_decode reads it: the table placed the plain seeds and the
    payload (every byte from the payload's offset on); the size and the SHA-1 digest over the
    payload and the EBOOT's check text go in, and everything from the size on is combined with
    the streams whose constants the EBOOT holds."""
    f = repo.number
    payload_at, size_at, digest_at = f("SEALED_RECORD_PAYLOAD"), f("SEALED_RECORD_SIZE"), f("SEALED_RECORD_DIGEST")
    if any(size_at <= a < payload_at for a in placed):
        raise TableError(f"{where}: a sealed record's size and digest are made, not placed")
    size = len(data) - payload_at
    if not 0 < size <= f("SEALED_RECORD_BLOCK_BYTES") - RECORD_CHECK_TEXT_BYTES or size % 2:
        raise TableError(f"{where}: a sealed record's payload is an even size of at most "
                         f"{f('SEALED_RECORD_BLOCK_BYTES') - RECORD_CHECK_TEXT_BYTES} bytes")
    fips_sha1_check(repo, image, where)
    check_at = f("RECORD_CHECK_TEXT") - image.base
    check = bytes(image.bytes[check_at:check_at + RECORD_CHECK_TEXT_BYTES]).ljust(RECORD_CHECK_TEXT_BYTES, b"\0")
    # the decode copies the text with strcpy and digests 16 bytes from its start: a text of 15
    # characters and its end fills them exactly, where a shorter one would digest bytes the
    # destination held before
    if check.find(b"\0") != RECORD_CHECK_TEXT_BYTES - 1:
        raise TableError(f"{where}: the EBOOT's RECORD_CHECK_TEXT is 15 characters (words.tsv)")
    words = [struct.unpack_from("<I", image.bytes, f(name) - image.base + 4 * k)[0]
             if f(name) - image.base + 4 * k + 4 <= len(image.bytes) else 0
             for name in ("RECORD_STREAM_MULTIPLIERS", "RECORD_STREAM_MODULI") for k in range(RECORD_STREAMS)]
    multipliers, moduli = words[:RECORD_STREAMS], words[RECORD_STREAMS:]
    if 0 in moduli:
        raise TableError(f"{where}: the EBOOT's RECORD_STREAM_MODULI are placed, none 0 (words.tsv)")
    struct.pack_into("<I", data, size_at, size)
    data[digest_at:digest_at + 20] = hashlib.sha1(bytes(data[payload_at:]) + check).digest()
    seeds = struct.unpack_from(f"<{RECORD_STREAMS}H", data, f("SEALED_RECORD_SEEDS"))
    record_streams_xor(data, seeds, multipliers, moduli)
    return bytes(data)


def build_data_file(repo, keys, substitution, folders=None, overlays=None, image=None):
    members = {}
    # members read through the loader's stream (movies), which returns the bytes as stored: they
    # are not scrambled
    plain = set()
    overlays = overlays or {}
    for r in read_tables(folders or [TABLES], "archive.tsv"):
        fid = int(r["id"], 0)
        data = archive_member(repo, r, overlays, image)
        # two roads' tables may name one member, as two rows may place one word: alike
        if fid in members and members[fid] != data:
            raise TableError(f"{r['_where']}: member {fid} twice, with other contents")
        members[fid] = data
        if r["kind"] == "stream":
            plain.add(fid)
    # A scene that gives a member of its base other contents (a file the road it builds on reads
    # as it stands) says so in archive_replace.tsv: rows of the archive's form, each of which
    # takes the place of a file or zero member placed before.
    for r in read_tables(folders or [TABLES], "archive_replace.tsv"):
        fid = int(r["id"], 0)
        if fid not in members:
            raise TableError(f"{r['_where']}: member {fid} replaces no member placed before")
        if r["kind"] not in ("file", "zero", "sealed") or fid in plain or fid in overlays:
            raise TableError(f"{r['_where']}: member {fid}: only a file, sealed or zero member is replaced")
        members[fid] = archive_member(repo, r, overlays, image)
    head_sectors = -(-(4 * SECTOR_TABLE_WORDS + 8 * SIZE_TABLE_PAIRS) // SECTOR)
    starts, sizes, body = [], [], bytearray()
    sector = head_sectors
    for fid in range(SECTOR_TABLE_WORDS):
        starts.append(sector)
        if fid in members:
            data = members[fid]
            padded = data + b"\0" * (-len(data) % SECTOR)
            if fid in plain:
                body += padded
            else:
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


# ---------------------------------------------------------------- a save of the image's own


SAVEDATA_FOLDER = ("PSP", "SAVEDATA")
# savedata_main_request: the fields it fills, as the firmware's save writes them to PARAM.SFO
SAVE_PARENTAL_LEVEL = 5
GAME_NAME_BYTES, SAVE_NAME_BYTES, FILE_NAME_BYTES = 13, 20, 13
TITLE_BYTES, DETAIL_BYTES, DIRECTORY_BYTES = 128, 1024, 39
SHA1_FIPS_INITIAL = (0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0)


def text_at(image, address, limit):
    """The zero-terminated text the image holds at the address, at most limit characters."""
    at = address - image.base
    raw = bytes(image.bytes[max(at, 0):at + limit]) if at >= 0 else b""
    return raw.split(b"\0")[0].decode("ascii")


def substitution_pair(step, add):
    """A byte permutation v * step + add and its inverse (step odd)."""
    forward = bytes((v * step + add) & 0xFF for v in range(256))
    if len(set(forward)) != 256:
        raise TableError("a substitution's step must be odd")
    inverse = bytearray(256)
    for v, f in enumerate(forward):
        inverse[f] = v
    return forward, bytes(inverse)


def fips_sha1_check(repo, image, where):
    """sha1_digest starts from the EBOOT's SHA1_DIGEST_INITIAL words, and the image makes its
    digests with the FIPS 180-1 ones: the image must place those."""
    initial_at = repo.number("SHA1_DIGEST_INITIAL") - image.base
    if struct.unpack_from("<5I", bytes(image.bytes[initial_at:initial_at + 20]).ljust(20, b"\0")) != SHA1_FIPS_INITIAL:
        raise TableError(f"{where}: sha1_digest starts from the EBOOT's SHA1_DIGEST_INITIAL words, and the "
                         "image's digests are made from the FIPS 180-1 ones: the image places those (words.tsv)")


def save_image_scramble(data, table, keys):
    """save_image_scramble's forward direction: the last word seeds the keystream and is
    substituted twice; every other word, in address order, is substituted, combined with the
    next keystream word by exclusive or and substituted again."""
    n = len(data)
    keys.seed(struct.unpack_from("<I", data, n - 4)[0])
    body = bytes(data[:n - 4]).translate(table)
    stream = keys.take((n - 4) // 4)
    mixed = (int.from_bytes(body, "little") ^ int.from_bytes(stream, "little")).to_bytes(n - 4, "little")
    return mixed.translate(table) + bytes(data[n - 4:]).translate(table).translate(table)


def save_image_unscramble(data, inverse, keys):
    """save_image_scramble undone with the inverse substitution: the last word substituted back
    twice seeds the keystream; every other word is substituted back, freed of its keystream word
    and substituted back again."""
    n = len(data)
    seed = bytes(data[n - 4:]).translate(inverse).translate(inverse)
    keys.seed(struct.unpack("<I", seed)[0])
    body = bytes(data[:n - 4]).translate(inverse)
    stream = keys.take((n - 4) // 4)
    return (int.from_bytes(body, "little") ^ int.from_bytes(stream, "little")).to_bytes(n - 4, "little").translate(inverse) + seed


def written_main_save(repo, image, root):
    """The main save the run wrote under root's memory stick, unscrambled with the inverse table
    the EBOOT holds (UNSCRAMBLE_TABLE) and the image's save keystream; None when no such file is
    there."""
    game = text_at(image, repo.number("SAVEDATA_MAIN_GAME_NAME"), GAME_NAME_BYTES)
    save = text_at(image, repo.number("SAVEDATA_SAVE_NAME"), SAVE_NAME_BYTES)
    file = text_at(image, repo.number("SAVEDATA_DATA_FILE_NAME"), FILE_NAME_BYTES)
    path = os.path.join(root, "ms", *SAVEDATA_FOLDER, game + save, file)
    if not game or not file or not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    at = repo.number("UNSCRAMBLE_TABLE") - image.base
    inverse = bytes(image.bytes[at:at + 256]).ljust(256, b"\0")
    return save_image_unscramble(data, inverse, key_stream(key_streams()["save_image"]))


def save_image_seal(repo, data, seal):
    """save_image_seal's digest: SHA-1 over the digested bytes with the trailer's first 20 bytes
    taken as the seal value, into the digest field; the trailer word and the stamp stay."""
    f = repo.number
    digested = bytearray(data[:f("SAVE_IMAGE_DIGESTED_BYTES")])
    trailer = f("SAVE_IMAGE_TRAILER")
    digested[trailer:trailer + len(seal)] = seal
    digest = f("SAVE_IMAGE_DIGEST")
    data[digest:digest + 20] = hashlib.sha1(bytes(digested)).digest()


def param_sfo(directory, title="", savedata_title="", detail="", parental=SAVE_PARENTAL_LEVEL):
    """The PARAM.SFO the firmware's save writes beside the data file (version 1.1, six entries)."""
    entries = [("CATEGORY", "MS", 4), ("PARENTAL_LEVEL", parental, 4), ("SAVEDATA_DETAIL", detail, 1024),
               ("SAVEDATA_DIRECTORY", directory, 64), ("SAVEDATA_TITLE", savedata_title, 128), ("TITLE", title, 128)]
    keys, index, data = b"", b"", b""
    for key, value, most in entries:
        if isinstance(value, int):
            body, fmt, length = struct.pack("<I", value), 0x0404, 4
        else:
            body, fmt, length = value.encode("ascii") + b"\0", 0x0204, len(value) + 1
        index += struct.pack("<HHIII", len(keys), fmt, length, most, len(data))
        keys += key.encode("ascii") + b"\0"
        data += body.ljust(most, b"\0")
    keys = keys.ljust(80, b"\0")
    head = struct.pack("<5I", 0x46535000, 0x00000101, 20 + len(index), 20 + len(index) + len(keys), len(entries))
    return head + index + keys + data


def key_stream(row):
    return KeyStream([int(x, 0) for x in row["multipliers"].split(",")],
                     [int(x, 0) for x in row["moduli"].split(",")],
                     [int(x, 0) for x in row["zero_seeds"].split(",")])


def words_image(repo, rows, size):
    """A save's data image of `size` bytes: its words tables' rows placed from offset 0, the rest zero."""
    made = Image(size, 0, "eboot")
    place_words(repo, rows, lambda a, m=None: made)
    return bytearray(bytes(made.bytes) + b"\0" * (size - len(made.bytes)))


def build_save(repo, image, folders):
    """The main save of the scene's save.tsv and save_words.tsv: its folder under the memory
    stick and its files, as {relative path: bytes}; {} when no scene of the chain has a save.
    The scrambler's tables go into the EBOOT, where the seal and the check read them."""
    settings = {r["name"]: r for r in read_tables(folders, "save.tsv")}
    if not settings:
        return {}
    for need in ("substitution", "seed"):
        if need not in settings:
            raise TableError(f"save.tsv: a save names its {need}")
    sub = settings["substitution"]
    step, add = (repo.number(x) for x in sub["value"].split(","))
    forward, inverse = substitution_pair(step, add)
    image.put(repo.number("SCRAMBLE_TABLE"), forward, f"{sub['_where']} ({sub['source']})")
    image.put(repo.number("UNSCRAMBLE_TABLE"), inverse, f"{sub['_where']} ({sub['source']}: its inverse)")
    game = text_at(image, repo.number("SAVEDATA_MAIN_GAME_NAME"), GAME_NAME_BYTES)
    save = text_at(image, repo.number("SAVEDATA_SAVE_NAME"), SAVE_NAME_BYTES)
    file = text_at(image, repo.number("SAVEDATA_DATA_FILE_NAME"), FILE_NAME_BYTES)
    if not game or not file:
        raise TableError("save.tsv: a save needs the EBOOT's main game name and data file name (words.tsv)")
    fips_sha1_check(repo, image, "save.tsv")
    seal_at = repo.number("SEAL_VALUE") - image.base
    seal = bytes(image.bytes[seal_at:seal_at + 20]).ljust(20, b"\0")
    data = words_image(repo, read_tables(folders, "save_words.tsv"), repo.number("SAVE_IMAGE_SIZE"))
    save_image_seal(repo, data, seal)
    struct.pack_into("<I", data, repo.number("SAVE_IMAGE_SEED"), repo.number(settings["seed"]["value"]))
    keys = key_streams()
    sealed = save_image_scramble(bytes(data), forward, key_stream(keys["save_image"]))
    folder = os.path.join("ms", *SAVEDATA_FOLDER, game + save)
    texts = {k: text_at(image, repo.number(g), n) for k, g, n in (
        ("title", "SAVEDATA_TITLE_TEXT", TITLE_BYTES), ("savedata_title", "SAVEDATA_SAVEDATA_TITLE_TEXT", TITLE_BYTES),
        ("detail", "SAVEDATA_DETAIL_TEXT", DETAIL_BYTES))}
    return {os.path.join(folder, file): sealed,
            os.path.join(folder, "PARAM.SFO"): param_sfo((game + save)[:DIRECTORY_BYTES], **texts)}


def build_import_save(repo, image, folders):
    """The import save of the scene's import_save_words.tsv: its folder under the memory stick
    and its files, as {relative path: bytes}; {} when no scene of the chain has one. The import
    read checks nothing but the word sum of the checked block, which it carries at its end."""
    rows = read_tables(folders, "import_save_words.tsv")
    if not rows:
        return {}
    game = text_at(image, repo.number("IMPORT_GAME_NAME"), GAME_NAME_BYTES)
    save = text_at(image, repo.number("SAVEDATA_SAVE_NAME"), SAVE_NAME_BYTES)
    file = text_at(image, repo.number("IMPORT_DATA_FILE_NAME"), FILE_NAME_BYTES)
    if not game or not file:
        raise TableError("import_save_words.tsv: an import save needs the EBOOT's import game name and data "
                         "file name (words.tsv)")
    data = words_image(repo, rows, repo.number("IMPORT_IMAGE_SIZE"))
    words = repo.number("CHECKED_BLOCK_WORDS")
    total = sum(struct.unpack_from(f"<{words}I", data)) & 0xFFFFFFFF
    struct.pack_into("<I", data, repo.number("CHECKED_BLOCK_SUM"), total)
    folder = os.path.join("ms", *SAVEDATA_FOLDER, game + save)
    return {os.path.join(folder, file): bytes(data),
            os.path.join(folder, "PARAM.SFO"): param_sfo((game + save)[:DIRECTORY_BYTES])}


# ---------------------------------------------------------------- what a scene must reach


WIDTHS = {"u32": 4, "s32": 4, "u16": 2, "s16": 2, "u8": 1, "s8": 1}


class Expectation:
    """One row of expect.tsv: a guest word reached from a fixed address through pointers
    ("PROCESS_TABLE_PTR > PROCESS_TABLE_SLOT0 > GAME_PROCESS_KIND": the word at the global, the
    word at that plus the slot's offset, then the field), its width and the value it must hold
    (a number, @name of an eboot symbol or @module:name, each optionally after "!="; or a number
    after "<" or ">", which the word must lie below or above, read as signed for an s type)."""

    def __init__(self, repo, row):
        self.row = row
        self.where = f"{row['_where']} ({row['source']})"
        steps = [repo.number(x) for x in row["word"].split(">")]
        self.kind = row["type"]
        if self.kind not in WIDTHS:
            raise TableError(f"{self.where}: type {self.kind!r} is none of {', '.join(WIDTHS)}")
        last = steps[-1]
        if last % WIDTHS[self.kind]:
            raise TableError(f"{self.where}: a {self.kind} at an offset not a multiple of its width")
        self.shift = 8 * (last % 4)
        steps[-1] = last - last % 4
        self.peek = ">".join(f"{x:x}" for x in steps) if len(steps) > 1 else f"0x{steps[0]:08X}"
        value = row["value"].strip()
        self.negated = value.startswith("!=")
        value = value[2:].strip() if self.negated else value
        self.bound = value[0] if value[:1] in ("<", ">") else None
        value = value[1:].strip() if self.bound else value
        if value.startswith("@"):
            module, _, name = value[1:].rpartition(":")
            self.value = repo.symbol(module or "eboot", name)
        else:
            self.value = repo.number(value)
        self.peek_arg = f"{self.peek[2:] if len(steps) == 1 else self.peek},1"

    def read(self, word):
        bits = 8 * WIDTHS[self.kind]
        v = (word >> self.shift) & ((1 << bits) - 1)
        return v

    def check(self, word):
        """None when the word holds what it must, else the fault as a line."""
        got = self.read(word)
        bits = 8 * WIDTHS[self.kind]
        if self.bound:
            signed = self.kind.startswith("s") and got >> (bits - 1)
            number = got - (1 << bits) if signed else got
            if (number < self.value) if self.bound == "<" else (number > self.value):
                return None
            side = "below" if self.bound == "<" else "above"
            return f"{self.row['word']} is {number}, not {side} {self.value} ({self.row['source']})"
        want = self.value & ((1 << bits) - 1)
        if (got == want) != self.negated:
            return None
        if self.negated:
            return f"{self.row['word']} is 0x{got:x}, which it must not be ({self.row['source']})"
        return f"{self.row['word']} is 0x{got:x}, not 0x{want:x} ({self.row['source']})"


    def condition(self):
        """The word as an input script's wait tests it: PATH&MASK=VALUE (or !=VALUE), hexadecimal;
        None for a bound ("<", ">"), which a wait does not test."""
        if self.bound:
            return None
        bits = 8 * WIDTHS[self.kind]
        mask = ((1 << bits) - 1) << self.shift
        value = (self.value & ((1 << bits) - 1)) << self.shift
        return f"{self.peek}&{mask:X}{'!=' if self.negated else '='}{value:X}"


def expectations(repo, folders):
    """The scene's own expectations (those of the scenes it builds on describe where they end)."""
    return [Expectation(repo, r) for r in read_tables(folders[-1:] if len(folders) > 1 else [], "expect.tsv")]


WAIT_NAME = re.compile(r"@([A-Za-z_][A-Za-z0-9_]*(?:\+[A-Za-z_][A-Za-z0-9_]*)*)(?=\s|,|$)")


def press_script(repo, folders, press):
    """A scene's press script as the host takes it: each wait `@NAME` (several joined by `+`)
    written out as the words of the wait.tsv rows of that name (the expect.tsv form, with a
    `name` column) over the scene and the scenes it builds on."""
    rows = {}
    for r in read_tables(folders, "wait.tsv"):
        rows.setdefault(r["name"], []).append(r)
    def words(m):
        out = []
        for name in m.group(1).split("+"):
            if name not in rows:
                raise TableError(f"press: no wait.tsv row names the wait {name}")
            for r in rows[name]:
                condition = Expectation(repo, r).condition()
                if condition is None:
                    raise TableError(f"{r['_where']}: a wait's word is a value (or != one), not a bound")
                out.append(condition)
        return "@" + "+".join(out)
    text = WAIT_NAME.sub(words, press)
    if re.search(r"(?:^|[\s,])@(?![0-9A-Fa-f]+[>&!=]|0x)", text):
        raise TableError(f"press: a wait is @NAME (a wait.tsv row's name): {press}")
    return text


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# The files main() writes into its folder: the image itself, which a run that passed leaves unread
# (its log and its entered list stay for the count of the scenes' functions).
IMAGE_FILES = ("EBOOT.BIN", "root", "disc.iso")


def remove_image(folder):
    """Removes the image built into `folder` where SKQL_PRUNE_BUILDS=1 asks for it (CI, on a disk
    it shares: the scenes' images together are some gigabytes); a developer's run keeps it to be
    run again by hand."""
    if os.environ.get("SKQL_PRUNE_BUILDS") != "1":
        return
    for name in IMAGE_FILES:
        path = os.path.join(folder, name)
        if os.path.isdir(path):
            shutil.rmtree(path)
        elif os.path.exists(path):
            os.remove(path)


def main(argv=None):
    # The docstring's first paragraph, whole: its first line alone stops mid-sentence.
    p = argparse.ArgumentParser(description=" ".join(__doc__.split("\n\n")[0].split()))
    p.add_argument("--out", required=True, metavar="DIR",
                   help="write DIR/EBOOT.BIN and DIR/root/ there (a folder of that name is replaced whole)")
    p.add_argument("--iso", action="store_true", help="also write DIR/disc.iso with xorriso")
    p.add_argument("--scene", help="carry the image on to this scene (a folder of tools/boot_image/scenes)")
    a = p.parse_args(argv)
    try:
        repo = Repo()
        folders = scene_folders(a.scene)
        image, keys, substitution, settings, overlays = build_eboot(repo, folders)
        save = build_save(repo, image, folders)
        save.update(build_import_save(repo, image, folders))
        data_file = build_data_file(repo, keys, substitution, folders, overlays, image)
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
    for rel, data in save.items():
        write(os.path.join(a.out, "root", rel), data)
    if a.iso:
        iso = os.path.join(a.out, "disc.iso")
        r = subprocess.run(["xorriso", "-as", "mkisofs", "-quiet", "-o", iso, disc],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if r.returncode != 0:
            print(f"boot_image: xorriso failed:\n{r.stdout}", file=sys.stderr)
            return 1
    print(f"boot_image: {len(image.owner) // 4} words placed, data file {len(data_file)} bytes"
          + "".join(f", {rel} {len(data)} bytes" for rel, data in save.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
