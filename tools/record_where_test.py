#!/usr/bin/env python3
"""Tests of record_where.py: each spelling finds the row and the uses, and only those."""

import contextlib
import io
import os
import shutil
import tempfile
import unittest

import record_where

MODULES = "module\tfile\tload_address\thash\neboot\tEBOOT.BIN\t0x08804000\tunknown\novl\tovl.ovl\t0x09a5f200\tunknown\n"
RECORDS = ("record\tfield\toffset\ttype\tcount\talias\tmeaning\n"
           "GameActor\t-\t-\trecord\t-\t-\tthe actor\n"
           "GameActor\tHIT_POINTS\t740\ts16\t1\t-\thit points\n"
           "GameActor\tHIT_POINTS_MAX\t1054\ts16\t1\t-\tmaximum hit points\n"
           "GameActor\tLINK_FLAG\t0x480\ts8\t1\t-\traised for the player standing on it\n"
           "GameActor\tRIDER_MARK\t0x480\tu8\t1\tLINK_FLAG\tthe ride classes' own use of the byte\n"
           "GameActor\tSCORES\t1364\ts32\t4\t-\tper player slot\n"
           "GameActor\tSIZE\t2048\tvalue\t-\t-\tbytes\n")
GLOBALS = "name\taddress\ttype\tcount\tmeaning\nGAME_STATE_PTR\t0x089CC438\tptr\t1\tthe GameState\n"
OVL_RECORDS = ("record\tfield\toffset\ttype\tcount\talias\tmeaning\n"
               "TaskRow\t-\t-\trecord\t-\t-\tone row of the task's table\n"
               "TaskRow\tHIT_POINTS\t8\tu16\t1\t-\tthe row's own hit points\n")
SOURCES = {
    # line 2: the field and its longer neighbour on one line; line 3: twice on one line
    "game/eboot/a.cpp": ("// eboot a\n"
                         "u32 x = psp_load_u16(p + GAME_ACTOR_HIT_POINTS) + psp_load_u16(p + GAME_ACTOR_HIT_POINTS_MAX);\n"
                         "psp_store_u16(q + GAME_ACTOR_HIT_POINTS, psp_load_u16(p + GAME_ACTOR_HIT_POINTS));\n"
                         "psp_load_u32(GAME_STATE_PTR);\n"),
    "game/eboot/a.h": "// only the longer one\nconstexpr u32 M = GAME_ACTOR_HIT_POINTS_MAX;\n",
    "game/ovl/b.cpp": "\n\nu16 h = psp_load_u16(r + TASK_ROW_HIT_POINTS);  // not GameActor's: XGAME_ACTOR_HIT_POINTS\n"
                      "u32 s = GAME_ACTOR_SCORES + 4 * i;  // GAME_ACTOR_HIT_POINTS in a comment is a use too\n",
    "game/ovl/notes.txt": "GAME_ACTOR_HIT_POINTS\n",          # not a source
    "host/io/c.cpp": "u32 y = GAME_ACTOR_HIT_POINTS;\n",       # not a game source
}


class RecordWhereTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        files = {"game/modules.tsv": MODULES, "game/records/eboot.tsv": RECORDS,
                 "game/records/eboot_globals.tsv": GLOBALS, "game/records/ovl.tsv": OVL_RECORDS, **SOURCES}
        for rel, text in files.items():
            self.write(rel, text)

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def run_tool(self, *names):
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            code = record_where.main(["--root", self.root, *names])
        return code, out.getvalue(), err.getvalue()

    def test_both_spellings_give_the_row_then_every_use(self):
        expected = ("game/records/eboot.tsv:3: GAME_ACTOR_HIT_POINTS: GameActor field HIT_POINTS +740 (0x2E4), s16: "
                    "hit points\n"
                    "game/eboot/a.cpp:2: u32 x = psp_load_u16(p + GAME_ACTOR_HIT_POINTS) + psp_load_u16(p + "
                    "GAME_ACTOR_HIT_POINTS_MAX);\n"
                    "game/eboot/a.cpp:3: psp_store_u16(q + GAME_ACTOR_HIT_POINTS, psp_load_u16(p + "
                    "GAME_ACTOR_HIT_POINTS));\n"
                    "game/ovl/b.cpp:4: u32 s = GAME_ACTOR_SCORES + 4 * i;  // GAME_ACTOR_HIT_POINTS in a comment is "
                    "a use too\n"
                    "3 uses in 2 files\n")
        for spelling in ("GameActor.HIT_POINTS", "GAME_ACTOR_HIT_POINTS"):
            with self.subTest(spelling=spelling):
                self.assertEqual(self.run_tool(spelling), (0, expected, ""))

    def test_each_kind_of_row_is_described_from_its_table(self):
        cases = [
            ("GAME_STATE_PTR", "game/records/eboot_globals.tsv:2: GAME_STATE_PTR: eboot global at 0x089CC438, ptr: "
                               "the GameState\ngame/eboot/a.cpp:4: psp_load_u32(GAME_STATE_PTR);\n1 use in 1 file\n"),
            ("GameActor.SIZE", "game/records/eboot.tsv:8: GAME_ACTOR_SIZE: GameActor constant SIZE = 2048: bytes\n"
                               "0 uses in 0 files\n"),
            ("GameActor.RIDER_MARK", "game/records/eboot.tsv:6: GAME_ACTOR_RIDER_MARK: GameActor field RIDER_MARK "
                                     "+1152 (0x480), u8: the ride classes' own use of the byte (shares the offset "
                                     "with GAME_ACTOR_LINK_FLAG)\n0 uses in 0 files\n"),
            ("TaskRow.HIT_POINTS", "game/records/ovl.tsv:3: TASK_ROW_HIT_POINTS: TaskRow field HIT_POINTS +8 (0x8), "
                                   "u16: the row's own hit points\ngame/ovl/b.cpp:3: u16 h = psp_load_u16(r + "
                                   "TASK_ROW_HIT_POINTS);  // not GameActor's: XGAME_ACTOR_HIT_POINTS\n"
                                   "1 use in 1 file\n"),
        ]
        for name, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(self.run_tool(name), (0, expected, ""))

    def test_a_record_lists_its_rows_with_their_uses(self):
        code, out, _ = self.run_tool("GameActor")
        self.assertEqual(code, 0)
        self.assertEqual(out.splitlines(), [
            "game/records/eboot.tsv:2: record GameActor of eboot: the actor",
            "game/records/eboot.tsv:3: GAME_ACTOR_HIT_POINTS: GameActor field HIT_POINTS +740 (0x2E4), s16: hit "
            "points; 3 uses",
            "game/records/eboot.tsv:4: GAME_ACTOR_HIT_POINTS_MAX: GameActor field HIT_POINTS_MAX +1054 (0x41E), s16: "
            "maximum hit points; 2 uses",
            "game/records/eboot.tsv:5: GAME_ACTOR_LINK_FLAG: GameActor field LINK_FLAG +1152 (0x480), s8: raised for "
            "the player standing on it; 0 uses",
            "game/records/eboot.tsv:6: GAME_ACTOR_RIDER_MARK: GameActor field RIDER_MARK +1152 (0x480), u8: the ride "
            "classes' own use of the byte (shares the offset with GAME_ACTOR_LINK_FLAG); 0 uses",
            "game/records/eboot.tsv:7: GAME_ACTOR_SCORES: GameActor field SCORES +1364 (0x554), s32 x 4: per player "
            "slot; 1 use",
            "game/records/eboot.tsv:8: GAME_ACTOR_SIZE: GameActor constant SIZE = 2048: bytes; 0 uses",
        ])

    def test_several_names_answer_in_turn(self):
        code, out, _ = self.run_tool("GameActor.SIZE", "GAME_STATE_PTR")
        self.assertEqual(code, 0)
        self.assertEqual(out, "game/records/eboot.tsv:8: GAME_ACTOR_SIZE: GameActor constant SIZE = 2048: bytes\n"
                              "0 uses in 0 files\n\n"
                              "game/records/eboot_globals.tsv:2: GAME_STATE_PTR: eboot global at 0x089CC438, ptr: "
                              "the GameState\ngame/eboot/a.cpp:4: psp_load_u32(GAME_STATE_PTR);\n1 use in 1 file\n")

    def test_unknown_names_are_refused_and_nothing_is_printed(self):
        cases = [
            ("GameActor.NOPE", "GameActor.NOPE is no record, field, constant or global of game/records"),
            ("Nope.HIT_POINTS", "no record Nope in game/records"),
            ("GAME_ACTOR_NOPE", "GAME_ACTOR_NOPE is no record, field, constant or global of game/records"),
            ("HIT_POINTS", "HIT_POINTS is no record"),
        ]
        for name, message in cases:
            with self.subTest(name=name):
                code, out, err = self.run_tool("GAME_STATE_PTR", name)
                self.assertEqual((code, out), (1, ""))
                self.assertIn(message, err)

    def test_a_table_the_build_refuses_is_refused_with_its_row(self):
        self.write("game/records/eboot.tsv", RECORDS + "GameActor\tHIT_POINTS\t2\tu8\t1\t-\tagain\n")
        code, out, err = self.run_tool("GameActor.HIT_POINTS")
        self.assertEqual((code, out), (1, ""))
        self.assertRegex(err, r"eboot\.tsv:9: .*out of order|eboot\.tsv:9: .*already defined")


if __name__ == "__main__":
    unittest.main()
