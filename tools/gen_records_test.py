#!/usr/bin/env python3
"""Tests of gen_records.py: the tables it refuses, its headers, and their stability."""

import contextlib
import io
import os
import shutil
import tempfile
import unittest
from unittest import mock

import gen_records

MODULES = "module\tfile\tload_address\thash\neboot\tEBOOT.BIN\t0x08804000\tunknown\novl\tovl.ovl\t0x09a5f200\tunknown\n"
RECORDS_HEADER = "record\tfield\toffset\ttype\tcount\talias\tmeaning\n"
GLOBALS_HEADER = "name\taddress\ttype\tcount\tmeaning\n"
ACTOR = "GameActor\t-\t-\trecord\t-\t-\tthe actor\n"
GOOD_RECORDS = (RECORDS_HEADER
                + "GameActor\t-\t-\trecord\t-\t-\tthe actor\n"
                + "GameActor\tVTABLE\t0\tu32\t1\t-\tits virtual table\n"
                + "GameActor\tHIT_POINTS\t740\ts16\t1\t-\thit points\n"
                + "GameActor\tLINK_FLAG\t0x480\ts8\t1\t-\traised for the player standing on it\n"
                + "GameActor\tRIDER_MARK\t0x480\tu8\t1\tLINK_FLAG\tthe ride classes' own use of the byte\n"
                + "GameActor\tSCORES\t1364\ts32\t4\t-\tper player slot\n"
                + "GameActor\tPINNED\t0x1\tvalue\t-\t-\tin FLAGS: kept in the task's table\n"
                + "GameActor\tSIZE\t2048\tvalue\t-\t-\tbytes\n"
                + "WorkArea\t-\t-\trecord\t-\t-\tthe work area\n"
                + "WorkArea\tFLAGS\t0xF7A57C\tu32\t1\t-\tbit 0 online\n")
GOOD_GLOBALS = (GLOBALS_HEADER + "CAMERA_PTR\t0x089CBBE4\tptr\t1\tthe Camera\n"
                "GAME_STATE_PTR\t0x089CC438\tptr\t1\tthe GameState\n")


class GenRecordsTest(unittest.TestCase):
    def folder(self, files):
        d = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, d, ignore_errors=True)
        with open(os.path.join(d, "modules.tsv"), "w") as f:
            f.write(MODULES)
        paths = []
        for name, text in files.items():
            p = os.path.join(d, name)
            with open(p, "w") as f:
                f.write(text)
            paths.append(p)
        return d, paths

    def load(self, files):
        _, paths = self.folder(files)
        return gen_records.load(paths, ["eboot", "ovl"])

    def refuses(self, pattern, files):
        with self.assertRaises(gen_records.TableError) as e:
            self.load(files)
        self.assertRegex(str(e.exception), pattern)

    def uses(self, d, paths, sources, batches=(), cache=None):
        """Writes the sources below d and runs the per-source mode over them (and the batch lines
        "header<TAB>source..."); returns the run's exit code."""
        names = []
        for rel, text in sources.items():
            p = os.path.join(d, rel)
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "w") as f:
                f.write(text)
            if not rel.endswith(".h"):
                names.append(p)
        lines = names + ["\t".join([header] + [os.path.join(d, m) for m in members]) for header, members in batches]
        with open(os.path.join(d, "uses.list"), "w") as f:
            f.write("\n".join(lines) + "\n")
        return self.run_uses(d, paths, cache)

    def run_uses(self, d, paths, cache=None):
        return gen_records.main(["--modules", os.path.join(d, "modules.tsv"), "--out", d, "--uses",
                                 os.path.join(d, "uses.list"), "--uses-root", d,
                                 "--stamp", os.path.join(d, "records.stamp"),
                                 "--depfile", os.path.join(d, "records.d")]
                                + (["--cache", cache] if cache else []) + paths)

    def read(self, d, rel):
        with open(os.path.join(d, rel)) as f:
            return f.read()

    def test_a_source_gets_the_constants_it_and_its_game_headers_name(self):
        d, paths = self.folder({"eboot.tsv": GOOD_RECORDS, "eboot_globals.tsv": GOOD_GLOBALS})
        self.assertEqual(self.uses(d, paths, {
            "game/a/hit.cpp": '#include "game/a/steps.h"\n// GAME_ACTOR_VTABLE in a comment is not a use\n'
                              'u32 hp = GAME_ACTOR_HIT_POINTS; u32 g = GAME_STATE_PTR; const char* s = "WORK_AREA_FLAGS";\n',
            "game/a/steps.h": "#define STEP(x) (GAME_ACTOR_RIDER_MARK + GAME_ACTOR_PINNED)\n",
            "game/a/other.cpp": "u32 f = WORK_AREA_FLAGS;\n",
            "game/a/t1.cpp": "u32 a = GAME_ACTOR_SCORES;\n",
            "game/a/t2.cpp": "u32 b = CAMERA_PTR;\n",
        }, batches=[("kit_uses/batches/game/a/t_0.cpp.h", ["game/a/t1.cpp", "game/a/t2.cpp"])]), 0)
        hit = self.read(d, "kit_records/game/a/hit.cpp.h")
        self.assertIn('#pragma once\n\n#include "host/core/types.h"\n', hit)
        self.assertIn("inline constexpr u32 GAME_ACTOR_HIT_POINTS = 740;  // GameActor field, s16: hit points\n", hit)
        self.assertIn("GAME_ACTOR_RIDER_MARK = 0x480;  // GameActor field, u8: the ride classes' own use of the "
                      "byte (shares the offset with GAME_ACTOR_LINK_FLAG)\n", hit)
        self.assertIn("inline constexpr u32 GAME_ACTOR_PINNED = 0x1;  // GameActor constant: in FLAGS", hit)
        self.assertIn("inline constexpr u32 GAME_STATE_PTR = 0x089CC438;  // eboot global, ptr: the GameState\n", hit)
        for unnamed in ("GAME_ACTOR_VTABLE", "GAME_ACTOR_SCORES", "WORK_AREA_FLAGS", "CAMERA_PTR"):
            self.assertNotIn(unnamed, hit)
        self.assertEqual(self.read(d, "kit_records/game/a/other.cpp.h").count("inline constexpr"), 1)
        batch = self.read(d, "kit_records/batches/game/a/t_0.cpp.h")
        self.assertIn("GAME_ACTOR_SCORES = 1364", batch)
        self.assertIn("CAMERA_PTR = 0x089CBBE4", batch)
        deps = self.read(d, "records.d")
        self.assertTrue(deps.startswith(os.path.join(d, "records.stamp") + ": "))
        self.assertIn(os.path.realpath(os.path.join(d, "game/a/steps.h")), deps)

    def test_the_cache_rereads_only_what_changed_and_misses_no_change(self):
        d, paths = self.folder({"eboot.tsv": GOOD_RECORDS, "eboot_globals.tsv": GOOD_GLOBALS})
        cache = os.path.join(d, "records.cache")
        self.assertEqual(self.uses(d, paths, {
            "game/a/hit.cpp": '#include "game/a/steps.h"\n#include "game/a/later.h"\nu32 hp = GAME_ACTOR_HIT_POINTS;\n',
            "game/a/steps.h": "#define STEP 0\n",
            "game/a/other.cpp": "u32 f = WORK_AREA_FLAGS;\n",
        }, cache=cache), 0)
        hit, other = "kit_records/game/a/hit.cpp.h", "kit_records/game/a/other.cpp.h"
        first = self.read(d, hit)
        scanned = []
        real_scan = gen_records.gen_symbols.scan_source

        def counting(path, *rest):
            scanned.append(os.path.relpath(path, d))
            return real_scan(path, *rest)

        def run():
            scanned.clear()
            with mock.patch.object(gen_records.gen_symbols, "scan_source", counting):
                self.assertEqual(self.run_uses(d, paths, cache), 0)
            return sorted(scanned)

        def edit(rel, text):
            with open(os.path.join(d, rel), "w") as f:
                f.write(text)

        # Nothing changed: nothing is read, the outputs and the depfile's list stay.
        self.assertEqual(run(), [])
        self.assertEqual(self.read(d, hit), first)
        self.assertIn(os.path.realpath(os.path.join(d, "game/a/steps.h")), self.read(d, "records.d"))
        # An included header's edit, an include that now resolves, a deleted output.
        edit("game/a/steps.h", "#define STEP GAME_ACTOR_SCORES\n")
        self.assertEqual(run(), ["game/a/hit.cpp"])
        self.assertIn("GAME_ACTOR_SCORES = 1364", self.read(d, hit))
        edit("game/a/later.h", "u32 g = GAME_STATE_PTR;\n")
        self.assertEqual(run(), ["game/a/hit.cpp"])
        self.assertIn("GAME_STATE_PTR = 0x089CC438", self.read(d, hit))
        os.remove(os.path.join(d, other))
        self.assertEqual(run(), ["game/a/other.cpp"])
        self.assertIn("WORK_AREA_FLAGS", self.read(d, other))
        # A table edit, or a cache that cannot be read, starts afresh.
        with open(paths[0], "a") as f:
            f.write("WorkArea\tLANGUAGE\t0xF7A580\tu32\t1\t-\tlanguage index\n")
        self.assertEqual(run(), ["game/a/hit.cpp", "game/a/other.cpp"])
        with open(cache, "wb") as f:
            f.write(b"not a cache")
        self.assertEqual(run(), ["game/a/hit.cpp", "game/a/other.cpp"])
        self.assertEqual(run(), [])

    def test_the_record_headers_forward_to_the_sources_own_header(self):
        d, paths = self.folder({"eboot.tsv": GOOD_RECORDS, "eboot_globals.tsv": GOOD_GLOBALS})
        self.assertEqual(gen_records.main(["--modules", os.path.join(d, "modules.tsv"), "--out", d,
                                           "--root", d] + paths), 0)
        actor = self.read(d, "game_records/eboot/game_actor.h")
        self.assertTrue(actor.startswith("// Generated by tools/gen_records.py from eboot.tsv. Do not edit.\n"))
        self.assertIn("#include KIT_RECORDS_HEADER\n", actor)
        self.assertNotIn("inline constexpr", actor)
        self.assertIn("#include KIT_RECORDS_HEADER\n", self.read(d, "game_records/eboot/globals.h"))

    def test_a_row_added_rewrites_only_the_headers_of_sources_that_name_it(self):
        d, paths = self.folder({"eboot.tsv": GOOD_RECORDS})
        sources = {"game/a/uses_new.cpp": "u32 l = WORK_AREA_LANGUAGE;\n",
                   "game/a/uses_old.cpp": "u32 f = WORK_AREA_FLAGS;\n"}
        self.uses(d, paths, sources)
        gen_records.main(["--modules", os.path.join(d, "modules.tsv"), "--out", d] + paths)
        stamped = ["kit_records/game/a/uses_new.cpp.h", "kit_records/game/a/uses_old.cpp.h",
                   "game_records/eboot/work_area.h", "game_records/eboot/game_actor.h"]
        for rel in stamped:
            os.utime(os.path.join(d, rel), (1000, 1000))
        with open(paths[0], "a") as f:
            f.write("WorkArea\tLANGUAGE\t0xF7A580\tu32\t1\t-\tlanguage index\n")
        self.uses(d, paths, sources)
        gen_records.main(["--modules", os.path.join(d, "modules.tsv"), "--out", d] + paths)
        mtimes = [os.stat(os.path.join(d, rel)).st_mtime for rel in stamped]
        self.assertNotEqual(mtimes[0], 1000)
        self.assertEqual(mtimes[1:], [1000, 1000, 1000])
        self.assertIn("WORK_AREA_LANGUAGE = 0xF7A580", self.read(d, stamped[0]))

    def test_the_per_source_mode_needs_its_root_and_refuses_bad_tables(self):
        d, paths = self.folder({"eboot.tsv": GOOD_RECORDS})
        with contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(gen_records.main(["--modules", os.path.join(d, "modules.tsv"), "--out", d,
                                               "--uses", os.path.join(d, "none.list")] + paths), 1)
            self.assertEqual(gen_records.main(["--modules", os.path.join(d, "modules.tsv"), "--out", d,
                                               "--uses", os.path.join(d, "none.list"), "--uses-root", d] + paths), 1)

    def test_lists_the_headers_it_would_write(self):
        d, paths = self.folder({"eboot.tsv": GOOD_RECORDS, "eboot_globals.tsv": GOOD_GLOBALS})
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = gen_records.main(["--modules", os.path.join(d, "modules.tsv"), "--out", d, "--list"] + paths)
        self.assertEqual(code, 0)
        self.assertEqual(out.getvalue().split(), ["game_records/eboot/game_actor.h", "game_records/eboot/globals.h",
                                                  "game_records/eboot/work_area.h"])
        self.assertFalse(os.path.exists(os.path.join(d, "game_records")))  # listed, not written

    def test_refuses_malformed_rows(self):
        cases = [
            ("eboot.tsv:1: empty table", ""),
            ("eboot.tsv:2: 6 columns", RECORDS_HEADER + "GameActor\tHP\t740\ts16\t1\t-\n"),
            ("eboot.tsv:1: header", "record\tfield\n"),
            ("eboot.tsv:2: a cell is empty", RECORDS_HEADER + "GameActor\tHP\t740\ts16\t1\t\thp\n"),
            ("not a CamelCase", RECORDS_HEADER + "game_actor\tHP\t740\ts16\t1\t-\thp\n"),
            ("not UPPER_SNAKE", RECORDS_HEADER + ACTOR + "GameActor\thp\t740\ts16\t1\t-\thp\n"),
            ("repeats the record's prefix", RECORDS_HEADER + ACTOR + "GameActor\tGAME_ACTOR_HP\t740\ts16\t1\t-\thp\n"),
            ("offset '74o'", RECORDS_HEADER + ACTOR + "GameActor\tHP\t74o\ts16\t1\t-\thp\n"),
            ("count '0'", RECORDS_HEADER + ACTOR + "GameActor\tHP\t740\ts16\t0\t-\thp\n"),
            ("does not fit 32 bits", RECORDS_HEADER + ACTOR + "GameActor\tHP\t0x100000000\tvalue\t-\t-\thp\n"),
            ("a 'value' row has '-'", RECORDS_HEADER + ACTOR + "GameActor\tPINNED\t1\tvalue\t1\t-\tbit\n"),
            ("out of order", RECORDS_HEADER + ACTOR + "GameActor\tB\t8\tu32\t1\t-\tb\nGameActor\tA\t4\tu32\t1\t-\ta\n"),
            ("out of order", RECORDS_HEADER + ACTOR + "GameActor\tZ\t1\tvalue\t-\t-\tz\nGameActor\tA\t4\tu32\t1\t-\ta\n"),
            ("must stand together", RECORDS_HEADER + ACTOR + "GameActor\tA\t4\tu32\t1\t-\ta\n"
             "WorkArea\t-\t-\trecord\t-\t-\tw\nWorkArea\tB\t4\tu32\t1\t-\tb\nGameActor\tC\t8\tu32\t1\t-\tc\n"),
            ("comes first", RECORDS_HEADER + ACTOR + "GameActor\tA\t4\tu32\t1\t-\ta\nGameActor\t-\t-\trecord\t-\t-\tx\n"),
            ("eboot.tsv:2: record GameActor has no 'record' row", RECORDS_HEADER + "GameActor\tA\t4\tu32\t1\t-\ta\n"),
            ("eboot.tsv:4: record WorkArea has no 'record' row",
             RECORDS_HEADER + ACTOR + "GameActor\tA\t4\tu32\t1\t-\ta\nWorkArea\tB\t4\tu32\t1\t-\tb\n"),
        ]
        for pattern, records in cases:
            with self.subTest(pattern=pattern):
                self.refuses(pattern, {"eboot.tsv": records})

    def test_refuses_two_names_for_one_field_unless_one_is_a_declared_alias(self):
        two = RECORDS_HEADER + ACTOR + "GameActor\tHIT_POINTS\t740\ts16\t1\t-\thp\nGameActor\tHEALTH\t740\ts16\t1\t-\thp\n"
        self.refuses(r"eboot.tsv:4: GAME_ACTOR_HEALTH and GAME_ACTOR_HIT_POINTS \(line 3\) name one field, "
                     r"GameActor \+740", {"eboot.tsv": two})
        wrong = (RECORDS_HEADER + ACTOR + "GameActor\tHIT_POINTS\t740\ts16\t1\t-\thp\n"
                 "GameActor\tHEALTH\t742\ts16\t1\tHIT_POINTS\thp\n")
        self.refuses(r"eboot.tsv:4: GAME_ACTOR_HEALTH is declared an alias of GAME_ACTOR_HIT_POINTS, which is "
                     r"not a field of GameActor at \+742", {"eboot.tsv": wrong})
        # the same offset in two records is two fields
        self.load({"eboot.tsv": RECORDS_HEADER + ACTOR + "GameActor\tHP\t740\ts16\t1\t-\thp\n"
                   "PlayerCharacter\t-\t-\trecord\t-\t-\tpc\nPlayerCharacter\tHP\t740\ts16\t1\t-\thp\n"})

    def test_refuses_one_name_twice_and_one_address_twice(self):
        self.refuses(r"eboot_globals.tsv:2: 'GAME_ACTOR_HIT_POINTS' is already defined at .*eboot.tsv:3",
                     {"eboot.tsv": RECORDS_HEADER + ACTOR + "GameActor\tHIT_POINTS\t740\ts16\t1\t-\thp\n",
                      "eboot_globals.tsv": GLOBALS_HEADER + "GAME_ACTOR_HIT_POINTS\t0x089CC438\tptr\t1\tx\n"})
        self.refuses(r"ovl_globals.tsv:2: address 0x089CC438 is already named GAME_STATE_PTR",
                     {"eboot_globals.tsv": GOOD_GLOBALS,
                      "ovl_globals.tsv": GLOBALS_HEADER + "STATE_WORD\t0x089CC438\tptr\t1\tx\n"})
        self.refuses(r"ovl.tsv:2: record GameActor belongs to",
                     {"eboot.tsv": GOOD_RECORDS, "ovl.tsv": RECORDS_HEADER + "GameActor\tX\t8\tu32\t1\t-\tx\n"})
        self.refuses("out of order: globals go by address",
                     {"eboot_globals.tsv": GLOBALS_HEADER + "B\t0x089CC438\tptr\t1\tb\nA\t0x089CBBE4\tptr\t1\ta\n"})
        self.refuses("not 0x and eight hex digits",
                     {"eboot_globals.tsv": GLOBALS_HEADER + "B\t0x89CC438\tptr\t1\tb\n"})
        self.refuses("'nowhere' is not a module", {"nowhere.tsv": GOOD_RECORDS})
        self.refuses(r"eboot.tsv:4: 'GAME_ACTOR_PINNED' is already defined at .*eboot.tsv:3",
                     {"eboot.tsv": RECORDS_HEADER + ACTOR + "GameActor\tPINNED\t0x1\tvalue\t-\t-\ta\n"
                      "GameActor\tPINNED\t0x2\tvalue\t-\t-\tb\n"})

    def test_overlays_of_one_slot_may_each_name_an_address_the_other_names(self):
        d, paths = self.folder({
            "ovl_globals.tsv": GLOBALS_HEADER + "OVL_TABLE\t0x09B00000\tu32\t1\tx\n",
            "ovl2_globals.tsv": GLOBALS_HEADER + "OVL2_TABLE\t0x09B00000\tu32\t1\ty\n",
            "eboot_globals.tsv": GLOBALS_HEADER + "MAIN_WORD\t0x089CC438\tu32\t1\tz\n",
            "sub_globals.tsv": GLOBALS_HEADER + "SUB_WORD\t0x089CC438\tu32\t1\tw\n"})
        with open(os.path.join(d, "modules.tsv"), "a") as f:
            f.write("ovl2\tovl2.ovl\t0x09A5F200\tunknown\nsub\tsub.ovl\t0x09c19000\tunknown\n")
        modules = gen_records.read_modules(os.path.join(d, "modules.tsv"))
        both = [p for p in paths if "ovl" in os.path.basename(p)]
        tables = gen_records.load(both, modules)
        self.assertEqual({m: [r[1] for r in rows] for m, rows in tables.globals.items()},
                         {"ovl": ["OVL_TABLE"], "ovl2": ["OVL2_TABLE"]})
        # The main executable is in memory with every overlay: its words stay one name each.
        with self.assertRaisesRegex(gen_records.TableError, "already named MAIN_WORD"):
            gen_records.load([p for p in paths if "eboot" in p or "sub_" in p], modules)

    def test_refuses_a_table_given_twice(self):
        d, paths = self.folder({"eboot.tsv": GOOD_RECORDS})
        with self.assertRaisesRegex(gen_records.TableError, "the table of module eboot is given twice"):
            gen_records.load(paths + paths, ["eboot"])
        d, paths = self.folder({"eboot.tsv": GOOD_RECORDS, "eboot_globals.tsv": GOOD_GLOBALS})
        tables = gen_records.load(paths, ["eboot"])  # a records table and a globals table of one module
        self.assertEqual(tables.inputs["eboot"], paths)


if __name__ == "__main__":
    unittest.main()
