#!/usr/bin/env python3
"""Tests of check_records.py: the definitions it refuses (with file and line) and those it leaves."""

import contextlib
import io
import os
import shutil
import tempfile
import unittest

import check_records

MODULES = "module\tfile\tload_address\thash\neboot\tEBOOT.BIN\t0x08804000\tunknown\n"
RECORDS = ("record\tfield\toffset\ttype\tcount\talias\tmeaning\n"
           "GameActor\t-\t-\trecord\t-\t-\tthe actor\n"
           "GameActor\tHIT_POINTS\t740\ts16\t1\t-\thit points\n"
           "ManagedObject\t-\t-\trecord\t-\t-\tthe managed object\n"
           "ManagedObject\tBYTE_42\t42\tu8\t1\t-\tclass-defined\n")
GLOBALS = "name\taddress\ttype\tcount\tmeaning\nGAME_STATE_PTR\t0x089CC438\tptr\t1\tthe GameState\n"


class CheckRecordsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.write("modules.tsv", MODULES)
        self.tables = [self.write("eboot.tsv", RECORDS), self.write("eboot_globals.tsv", GLOBALS)]

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def run_check(self, sources, cache=None, extra=()):
        listed = self.write("sources.list", "\n".join(sources) + "\n")
        stamp = os.path.join(self.root, "checked")
        if os.path.exists(stamp):
            os.remove(stamp)
        args = ["--modules", os.path.join(self.root, "modules.tsv"), "--root", self.root,
                "--sources", listed, "--stamp", stamp] + (["--cache", cache] if cache else []) + list(extra) + self.tables
        code = check_records.main(args)
        return code, os.path.exists(stamp)

    def problems(self, text, name="game/a/unit.cpp"):
        checker = check_records.Checker(check_records.gen_records.load(self.tables, ["eboot"]))
        return checker.check_text(name, text)

    def test_an_address_of_an_overlay_is_another_word_in_the_overlay_that_shares_its_slot(self):
        modules = check_records.gen_records.ModuleList(["eboot", "ovl", "ovl2"])
        modules.slots = {"eboot": "0x08804000", "ovl": "0x09a5f200", "ovl2": "0x09a5f200"}
        table = self.write("game/records/ovl_globals.tsv",
                           "name\taddress\ttype\tcount\tmeaning\nOVL_TABLE\t0x09B00000\tu32\t1\tx\n")
        checker = check_records.Checker(check_records.gen_records.load(self.tables + [table], modules),
                                        self.root)
        text = "constexpr u32 TABLE = 0x09B00000;"
        self.assertEqual(checker.check_text(os.path.join(self.root, "game/ovl2/a/unit.cpp"), text), [])
        for source in ("game/ovl/a/unit.cpp", "game/stages/a/unit.cpp"):
            found = checker.check_text(os.path.join(self.root, source), text)
            self.assertEqual(len(found), 1, source)
            self.assertIn("0x09B00000 is the global OVL_TABLE", found[0])

    def test_the_code_of_an_overlay_is_not_the_word_another_overlay_of_its_slot_holds_there(self):
        modules = check_records.gen_records.ModuleList(["eboot", "res", "ovl", "ovl2", "other"])
        modules.slots = {"eboot": "0x08804000", "res": "0x09a00000", "ovl": "0x09d1a180",
                         "ovl2": "0x09d1a180", "other": "0x09f00000"}
        table = self.write("game/records/ovl_globals.tsv",
                           "name\taddress\ttype\tcount\tmeaning\nOVL_CASES\t0x09D2EF20\tu32\t19\tx\n")
        loaded = check_records.gen_records.load(self.tables + [table], modules)
        text = "constexpr u32 CONSTRUCT = 0x09D2EF20;"
        for code, left in (({0x09D2EF20: {"ovl2"}}, True),     # ovl2's routine: not ovl's word
                           ({0x09D2EF20: {"ovl"}}, False),     # ovl's own code: the row still names it
                           ({0x09D2EF20: {"other"}}, False),   # an overlay of another slot
                           ({0x09D2EF20}, False)):             # code of no known module
            with self.subTest(code=code):
                checker = check_records.Checker(loaded, self.root, code=code)
                found = checker.check_text(os.path.join(self.root, "game/res/a/unit.cpp"), text)
                self.assertEqual(found == [], left, found)
                if not left:
                    self.assertIn("0x09D2EF20 is the global OVL_CASES", found[0])
        symbols = self.write("symbols.tsv", "module\taddress\tname\taliases\tkind\tcheck\n"
                             "ovl2\t0x09d2ef20\tovl2_construct\t\tfunction\t\n"
                             "ovl\t0x09d2ef20\tovl_inner\t\tinner\t\n")
        self.assertEqual(check_records.read_code(symbols), {0x09D2EF20: {"ovl", "ovl2"}})

    def test_refuses_record_constants_and_global_addresses_with_file_and_line(self):
        cases = [
            ("constexpr u32 GAME_ACTOR_HP = 740;", "unit.cpp:1: GAME_ACTOR_HP: a constant of record GameActor"),
            ("\n\nstatic constexpr u32 MANAGED_OBJECT_BYTE_42 = 42;", "unit.cpp:3: MANAGED_OBJECT_BYTE_42"),
            ("constexpr u32 A = 1, GAME_ACTOR_X = 2;", "unit.cpp:1: GAME_ACTOR_X"),
            ("constexpr u32 A = 1,\n    GAME_ACTOR_X = 2;", "unit.cpp:2: GAME_ACTOR_X"),
            ("const u32 GAME_ACTOR_FLAGS{4};", "unit.cpp:1: GAME_ACTOR_FLAGS"),
            ("#define GAME_ACTOR_FOO 4", "unit.cpp:1: GAME_ACTOR_FOO"),
            ("\n\n#define GAME_ACTOR_FOO 4", "unit.cpp:3: GAME_ACTOR_FOO"),
            ("constexpr u32 A = kit::mul(2, 3), B{(1, 2)}, GAME_ACTOR_X = 2;", "unit.cpp:1: GAME_ACTOR_X"),
            ("constexpr u32 A = 1,GAME_ACTOR_X = 2;", "unit.cpp:1: GAME_ACTOR_X"),
            ("constexpr u32 STATE = 0x089CC438;", "unit.cpp:1: STATE: 0x089CC438 is the global GAME_STATE_PTR"),
            ("constexpr u32 STATE = 0x089cc438u;", "0x089cc438 is the global GAME_STATE_PTR"),
            ("constexpr u32 STATE = GAME_STATE_PTR;", "STATE: a second name for the global GAME_STATE_PTR"),
            ("#define STATE_WORD 0x089CC438", "unit.cpp:1: STATE_WORD: 0x089CC438 is the global"),
            ("constexpr u32 GAME_STATE_PTR = 0x089CC438;", "from game_records/eboot/globals.h"),  # a copy
        ]
        for text, pattern in cases:
            with self.subTest(text=text):
                found = self.problems(text)
                self.assertEqual(len(found), 1, found)
                self.assertIn(pattern, found[0])

    def test_a_data_address_no_table_names_is_refused_in_a_modules_own_sources(self):
        modules = check_records.gen_records.ModuleList(["eboot", "ovl"])
        modules.slots = {"eboot": "0x08804000", "ovl": "0x09a5f200"}
        table = self.write("game/records/ovl_globals.tsv", "name\taddress\ttype\tcount\tmeaning\n")
        checker = check_records.Checker(check_records.gen_records.load(self.tables + [table], modules),
                                        self.root, code={0x09A60010})
        cases = [
            ("game/ovl/a/unit.cpp", "\nconstexpr u32 STEPS = 0x09B05500;", "unit.cpp:2: STEPS: 0x09B05500 is a guest data word"),
            ("game/ovl/a/unit.cpp", "constexpr u32 A = 1, CASES = 0x09b0f258;", "game/records/ovl_globals.tsv"),
            ("game/eboot/a/unit.cpp", "#define TABLE_WORD 0x089CC440", "TABLE_WORD: 0x089CC440 is a guest data word"),
        ]
        for source, text, pattern in cases:
            with self.subTest(text=text):
                found = checker.check_text(os.path.join(self.root, source), text)
                self.assertEqual(len(found), 1, found)
                self.assertIn(pattern, found[0])
        left = [
            ("game/ovl/a/unit_test.cpp", "constexpr u32 SCRATCH = 0x09B05500;"),  # a test's own scratch word
            ("game/ovl/a/x_test_fixture.h", "constexpr u32 SCRATCH = 0x09B05500;"),
            ("game/ovl/a/unit.cpp", "constexpr u32 ENTRY = 0x09A60010;"),  # a code address
            ("game/ovl/a/unit.cpp", "constexpr u32 BASE = 0x09B00000;"),  # a region bound
            ("game/ovl/a/unit.cpp", "constexpr u32 HOOK_SITE = 0x09B05504;"),  # a patch site in code
            ("game/ovl/a/unit.cpp", "constexpr u32 OUTSIDE = 0x0A780000, LOW = 0x08000010;"),  # not guest RAM
            ("game/stages/a/unit.cpp", "constexpr u32 WORD = 0x09D63100;"),  # a folder without a table
        ]
        for source, text in left:
            with self.subTest(text=text):
                self.assertEqual(checker.check_text(os.path.join(self.root, source), text), [])

    def test_leaves_uses_other_records_and_subclass_layouts(self):
        text = "\n".join([
            "// constexpr u32 GAME_ACTOR_HP = 740; in a comment",
            'const char* s = "constexpr u32 GAME_ACTOR_HP = 740;";',
            "constexpr u32 ACTOR_KIND_PARAMS_FLAGS = 92;",   # another record's prefix
            "constexpr u32 VARIANT = MANAGED_OBJECT_BYTE_42;",  # a subclass's name for a class-defined byte
            "constexpr u32 HP_ADDRESS = GAME_STATE_PTR + 4;",
            "constexpr u32 TABLE = 0x089CC43C;",
            "u32 hp = psp_load_u16(actor + GAME_ACTOR_HIT_POINTS);",
            "const u32 state = GAME_STATE_PTR;",  # a local variable, not a constant's name
            "constexpr u32 f(u32 GAME_ACTOR_X) { return GAME_ACTOR_X; }",
            "#define GAME_ACTOR_ACTION_END_FLAG(N) N",  # a macro with arguments is code, not a constant
            "#define GAME_ACTOR_STEP2(N) \\\n  N",
        ])
        self.assertEqual(self.problems(text), [])

    def test_follows_game_includes_and_reports_the_header(self):
        self.write("game/a/fields.h", "#pragma once\n\nconstexpr u32 GAME_ACTOR_HEALTH = 740;\n")
        self.write("game/a/other.h", "#pragma once\n")
        unit = self.write("game/a/unit.cpp", '#include "game/a/other.h"\n#include "game/a/fields.h"\n'
                          '#include "kit_gen/eboot.h"\n')
        code, stamped = self.run_check([unit])
        self.assertEqual(code, 1)
        self.assertFalse(stamped)
        clean = self.write("game/a/clean.cpp", '#include "game/a/other.h"\n')
        self.assertEqual(self.run_check([clean]), (0, True))

    def test_a_cached_run_still_refuses_and_sees_the_fix(self):
        unit = self.write("game/a/unit.cpp", '#include "game/a/unit.h"\n')
        self.write("game/a/unit.h", "constexpr u32 GAME_ACTOR_HP = 740;\n")
        cache = os.path.join(self.root, "checked.cache")
        for _ in range(2):
            with contextlib.redirect_stderr(io.StringIO()) as err:
                self.assertEqual(self.run_check([unit], cache), (1, False))
            self.assertIn("unit.h:1: GAME_ACTOR_HP", err.getvalue())
        self.write("game/a/unit.h", "constexpr u32 HP = GAME_ACTOR_HIT_POINTS;\n")
        self.assertEqual(self.run_check([unit], cache), (0, True))

    def offsets(self, files, sources):
        """Problems of a run over the written files."""
        for name, text in files.items():
            self.write(name, text)
        listed = self.write("sources.list", "\n".join(os.path.join(self.root, s) for s in sources) + "\n")
        args = ["--modules", os.path.join(self.root, "modules.tsv"), "--root", self.root, "--sources", listed]
        with contextlib.redirect_stderr(io.StringIO()) as err:
            code = check_records.main(args + self.tables)
        lines = [line for line in err.getvalue().split("\n") if line]
        self.assertEqual(code, 1 if lines else 0, lines)
        return lines

    def test_refuses_a_local_offset_used_in_a_guest_access_where_it_is_defined(self):
        found = self.offsets({
            "game/a/unit.cpp": "\n".join([
                "",
                "constexpr u32 SPEED = 0x2C, LIMIT = 9, SCALE = 3, SPOT = 6;",
                "#define TURN 0x30",
                "void f(u32 actor) {",
                "  psp_store_u32(actor + GAME_ACTOR_HIT_POINTS, LIMIT);",  # a value stored
                "  const float v = psp_load_float(actor + SPEED);",
                "  const u32 w = psp_load_u16(actor + (TURN)) * SCALE;",  # SCALE is past the address
                "  psp_store_u8(actor + kit::mul(2, 3) + SPOT, 0);",
                "}"]),
        }, ["game/a/unit.cpp"])
        self.assertEqual(len(found), 3, found)
        self.assertIn("unit.cpp:2: SPEED: a local offset, used in the address of a guest access here", found[0])
        self.assertIn("unit.cpp:2: SPOT: a local offset", found[1])
        self.assertIn("unit.cpp:3: TURN: a local offset", found[2])

    def test_a_headers_offset_is_reported_at_the_header_with_the_first_use(self):
        found = self.offsets({
            "game/a/layout.h": "#pragma once\n\nconstexpr u32 ENTRY_TIMER = 12;\n",
            "game/a/via.h": '#pragma once\n#include "game/a/layout.h"\n',
            "game/a/unit.cpp": '\n#include "game/a/via.h"\nu32 f(u32 e) { return psp_load_u16(e + ENTRY_TIMER); }\n',
            # Its own constant of the same name is what this file's access uses.
            "game/a/other.cpp": '#include "game/a/layout.h"\nconstexpr u32 ENTRY_TIMER = 0;\n'
                                'u32 g(u32 sp) { return psp_load_u16(sp + ENTRY_TIMER); }\n',
            # A file that does not include the header does not resolve the name to it.
            "game/b/apart.cpp": "u32 h(u32 e) { return psp_load_u8(e + ENTRY_TIMER); }\n",
        }, ["game/a/unit.cpp", "game/a/other.cpp", "game/b/apart.cpp"])
        self.assertEqual(len(found), 1, found)
        self.assertIn("layout.h:3: ENTRY_TIMER: a local offset, used in the address of a guest access "
                      "at game/a/unit.cpp:3", found[0])

    def test_leaves_frame_slots_names_made_of_names_addresses_and_tests(self):
        text = "\n".join([
            "constexpr u32 OUT = 24, FRAME_RESULT = 28, STEP = GAME_ACTOR_HIT_POINTS + OTHER;",
            "constexpr u32 WORD = 0x09B05500, LOWEST = 0x08800000;",
            "void f(u32 sp, u32 actor, u32 reply_frame, u32 stack_buf) {",
            "  psp_load_u32(sp + OUT); psp_load_u32(kit::reg(R_SP) + OUT);",
            "  psp_load_u32(guest_regs.r[R_SP] + OUT); psp_load_u32(reply_frame + OUT);",
            "  psp_store_u8(stack_buf + OUT, 1); psp_load_u32(actor + FRAME_RESULT);",
            "  psp_load_u32(actor + STEP); psp_load_u32(WORD); psp_load_u8(LOWEST + 1);",
            "  psp_load_u32(reg(R_FP) + OUT); psp_store_u32(FRAME_WORD(OUT + 4), 0); psp_load_u8(fp + OUT);",
            "}"])
        self.assertEqual(self.offsets({"game/a/unit.cpp": text}, ["game/a/unit.cpp"]), [])
        scratch = "constexpr u32 CELL = 8;\nvoid t(u32 base) { psp_load_u32(base + CELL); }\n"
        self.assertEqual(self.offsets({"game/a/unit_test.cpp": scratch, "game/a/b_fixture.h": scratch},
                                      ["game/a/unit_test.cpp"]), [])
        # A constant upper-case name is no frame: FRAME_ is judged where the constant is defined.
        found = self.offsets({"game/a/unit.cpp": "constexpr u32 X = 4;\n"
                                                 "void f(u32 o) { psp_load_u32(o + X + STACK_SIZE); }\n"},
                             ["game/a/unit.cpp"])
        self.assertEqual(len(found), 1, found)

    def test_an_offset_in_a_header_is_refused_where_an_includer_uses_it(self):
        files = {"game/a/layout.h": "constexpr u32 D = 12;\n",
                 "game/a/user.cpp": '#include "game/a/layout.h"\nvoid g(u32 o) { psp_load_u32(o + D); }\n',
                 "game/b/other.cpp": '#include "game/a/layout.h"\n'}
        found = self.offsets(files, ["game/a/user.cpp", "game/b/other.cpp"])
        self.assertEqual(len(found), 1, found)
        self.assertIn("layout.h:1: D: a local offset, used in the address of a guest access at game/a/user.cpp:2",
                      found[0])
        # Without the user among the sources nothing in the header is an access.
        self.assertEqual(self.offsets(files, ["game/b/other.cpp"]), [])

    def test_lists_the_offsets_it_finds_as_rows_of_the_list(self):
        self.write("game/a/unit.cpp", "constexpr u32 A = 4;\nvoid f(u32 o) { psp_load_u32(o + A); }\n")
        listed = self.write("sources.list", os.path.join(self.root, "game/a/unit.cpp") + "\n")
        args = ["--modules", os.path.join(self.root, "modules.tsv"), "--root", self.root, "--sources", listed,
                "--list-offsets"] + self.tables
        with contextlib.redirect_stdout(io.StringIO()) as out:
            self.assertEqual(check_records.main(args), 0)
        self.assertEqual(out.getvalue(), "file\tconstant\ngame/a/unit.cpp\tA\n")

    def test_a_raw_record_offset_fails_the_run_with_its_row_unless_its_folder_is_reported_only(self):
        text = ("void f(u32 a) {\n  u32 h = psp_load_u16(a + GAME_ACTOR_HIT_POINTS);\n"
                "  psp_store_u16(a + 740, h);\n  psp_store_u8(a + GAME_ACTOR_HIT_POINTS + 2, 0);\n}\n")
        source = self.write("game/eboot/a/unit.cpp", text)
        self.write("game/eboot/a/unit_test.cpp", text)  # a test's literals are its own
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            code, stamped = self.run_check([source, os.path.join(self.root, "game/eboot/a/unit_test.cpp")])
        self.assertEqual((code, stamped), (1, False))
        lines = err.getvalue().splitlines()
        self.assertEqual(len(lines), 2, lines)
        self.assertIn("unit.cpp:3: a + 740: a raw offset on a record's base (GameActor)", lines[0])
        self.assertIn("GAME_ACTOR_HIT_POINTS is at +740", lines[0])
        self.assertIn("unit.cpp:4: GAME_ACTOR_HIT_POINTS + 2 reaches past the field (2 bytes)", lines[1])
        with contextlib.redirect_stderr(io.StringIO()) as err:
            self.assertEqual(self.run_check([source], extra=["--raw-report", "game/eboot"]), (0, True))
        self.assertIn("2 raw record offsets left in folders reported only (game/eboot 2;", err.getvalue())
        with contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(self.run_check([source], extra=["--raw-report", "game/ebo"])[0], 1)

    def test_a_raw_offset_on_a_pointer_global_is_read_against_the_record_behind_it(self):
        # The record named for the global (SCREEN_FADE_PTR: ScreenFade), one whose meaning names
        # it, one its own meaning names: a row of that record at the offset explains it; one of
        # another record at the same offset does not, nor any row where no record is known.
        records = RECORDS + ("ScreenFade\t-\t-\trecord\t-\t-\tthe fade\n"
                             "ScreenFade\tLEVEL\t41\tu8\t1\t-\tlevel\n"
                             "DlPageUi\t-\t-\trecord\t-\t-\tthe page state behind PAGE_UI_PTR\n"
                             "DlPageUi\tSLOTS_FULL\t41\tu8\t1\t-\tfull\n")
        globals_ = GLOBALS + ("SCREEN_FADE_PTR\t0x089CC440\tu32\t1\tguest word\n"
                              "PAGE_UI_PTR\t0x089CC444\tu32\t1\tguest word\n"
                              "HELD_ACTOR_PTR\t0x089CC448\tu32\t1\tguest word: the GameActor held\n"
                              "STAGE_PTR\t0x089CC44C\tu32\t1\tguest word: the stage\n"
                              "FADE_COPY_PTR\t0x089CC450\tScreenFade\t1\ta ScreenFade kept in place\n")
        self.tables = [self.write("eboot.tsv", records), self.write("eboot_globals.tsv", globals_)]
        tables = check_records.gen_records.load(self.tables, ["eboot"])
        self.assertEqual(check_records.pointer_globals(tables), {
            "GAME_STATE_PTR": set(), "SCREEN_FADE_PTR": {"ScreenFade"}, "PAGE_UI_PTR": {"DlPageUi"},
            "HELD_ACTOR_PTR": {"GameActor"}, "STAGE_PTR": set()})
        checker = check_records.Checker(tables)
        cases = [
            ("psp_load_u32(SCREEN_FADE_PTR) + 41);  // SCREEN_FADE_LEVEL", []),
            ("psp_load_u32(SCREEN_FADE_PTR) + 41);  // DL_PAGE_UI_SLOTS_FULL", [2]),
            ("psp_load_u32(PAGE_UI_PTR) + 41);  // DL_PAGE_UI_SLOTS_FULL", []),
            ("psp_load_u32(PAGE_UI_PTR) + 41);  // SCREEN_FADE_LEVEL", [2]),
            ("psp_load_u32(HELD_ACTOR_PTR) + 740);  // GAME_ACTOR_HIT_POINTS", []),
            ("psp_load_u32(STAGE_PTR) + 41);  // SCREEN_FADE_LEVEL", [2]),
            ("psp_load_u32(STAGE_PTR) + 41);  // raw: the stage's own byte", []),
        ]
        for line, found in cases:
            with self.subTest(line=line):
                text = "void f() {\n  h(" + line + "\n}\n"
                self.assertEqual([n for n, _ in checker.raw_offsets("game/eboot/a/unit.cpp", text)], found)

    def test_a_last_field_of_unknown_width_reaches_to_the_records_size_row(self):
        # SIZE, or BYTES where SIZE names a field (the actor's size vector): GameActor's last
        # field (a block) reaches to its bytes, so a use inside it passes and one at the end does
        # not.
        for spelling in ("SIZE", "BYTES"):
            records = (RECORDS.replace("GameActor\tHIT_POINTS", "GameActor\tSIZE_VECTOR\t544\tf32\t3\t-\tsize\n"
                                       "GameActor\tHIT_POINTS")
                       .replace("\thit points\n", "\thit points\nGameActor\tTAIL\t1920\tunknown\t1\t-\ta block\n"
                                f"GameActor\t{spelling}\t1936\tvalue\t-\t-\tbytes\n"))
            self.tables[0] = self.write("eboot.tsv", records)
            source = self.write("game/eboot/a/unit.cpp", "void f(u32 a) {\n  psp_store_u8(a + GAME_ACTOR_TAIL + 15, 0);\n"
                                "  psp_store_u8(a + GAME_ACTOR_TAIL + 16, 0);\n}\n")
            with contextlib.redirect_stderr(io.StringIO()) as err:
                self.assertEqual(self.run_check([source]), (1, False), spelling)
            lines = err.getvalue().splitlines()
            self.assertEqual(len(lines), 1, (spelling, lines))
            self.assertIn("unit.cpp:3: GAME_ACTOR_TAIL + 16 reaches past the field (16 bytes)", lines[0], spelling)

    def test_a_bad_table_or_list_fails_the_run(self):
        self.tables.append(self.write("game_task.tsv", RECORDS))  # no such module
        self.assertEqual(self.run_check([]), (1, False))
        self.tables.pop()
        args = ["--modules", os.path.join(self.root, "modules.tsv"), "--root", self.root,
                "--sources", os.path.join(self.root, "missing.list")] + self.tables
        self.assertEqual(check_records.main(args), 1)
        with contextlib.redirect_stderr(io.StringIO()) as err:
            self.assertEqual(self.run_check([os.path.join(self.root, "game/a/gone.cpp")]), (1, False))
        self.assertIn("gone.cpp: cannot read", err.getvalue())

    def test_the_stamp_depends_on_every_file_read(self):
        self.write("game/a/other.h", "#pragma once\n")
        unit = self.write("game/a/unit.cpp", '#include "game/a/other.h"\n')
        depfile = os.path.join(self.root, "checked.d")
        listed = self.write("sources.list", unit + "\n")
        args = ["--modules", os.path.join(self.root, "modules.tsv"), "--root", self.root, "--sources", listed,
                "--stamp", os.path.join(self.root, "checked"), "--depfile", depfile] + self.tables
        self.assertEqual(check_records.main(args), 0)
        with open(depfile) as f:
            deps = f.read()
        self.assertIn(os.path.join(self.root, "game/a/other.h"), deps)
        self.assertIn(unit, deps)


if __name__ == "__main__":
    unittest.main()
