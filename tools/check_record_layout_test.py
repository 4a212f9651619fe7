#!/usr/bin/env python3
"""Tests of check_record_layout.py: a row past its record's SIZE, a block smaller than the record
it is allocated for and a field used only through another record's pointer are each found, with
their file and line; what is as it should be passes."""

import contextlib
import glob
import io
import os
import re
import shutil
import tempfile
import unittest

import check_record_layout

MODULES = "module\tfile\tload_address\thash\neboot\tEBOOT.BIN\t0x08804000\tunknown\n"
HEADER = "record\tfield\toffset\ttype\tcount\talias\tmeaning\n"
# A manager whose word +0 leads to the stage object, an actor class with its class table, and a
# record that sits behind the same pointer as another (two views of one object).
RECORDS = (HEADER +
           "AreaManager\t-\t-\trecord\t-\t-\tthe area manager behind AREA_MANAGER_PTR\n"
           "AreaManager\tAREA_OBJECT\t0\tu32\t1\t-\tthe bound AreaObject, 0 when none\n"
           "AreaManager\tZONE\t8\tu32\t1\t-\tzone\n"
           "AreaManager\tMODEL\t64\tunknown\t1\t-\ta model\n"
           "AreaObject\t-\t-\trecord\t-\t-\tthe stage object, word +0 of the manager\n"
           "AreaObject\tFLAGS\t4\tu32\t1\t-\tflags\n"
           "ResidentActorC\t-\t-\trecord\t-\t-\tthe class whose virtual table is 0x089BCA4C\n"
           "ResidentActorC\tLOW_HEALTH\t2009\tu8\t1\t-\tflag\n"
           "ResidentActorC\tTOTAL_WAY\t2048\tf32\t1\t-\tway\n"
           "ResidentActorC\tSIZE\t2064\tvalue\t-\t-\tbytes\n"
           "ResidentActorT\t-\t-\trecord\t-\t-\tanother class\n"
           "ResidentActorT\tSTART_YAW\t2052\tu32\t1\t-\tyaw\n"
           "ResidentActorT\tSIZE\t2080\tvalue\t-\t-\tbytes\n"
           "ResidentActorT\tVTABLE\t0x089BC560\tvalue\t-\t-\tthe class table\n"
           "NetMonitor\t-\t-\trecord\t-\t-\tthe monitor behind NET_LAYER_PTR\n"
           "NetMonitor\tEVENT\t0\tu32\t1\t-\tevent\n"
           "NetRequest\t-\t-\trecord\t-\t-\tthe request record; its address is in NET_LAYER_PTR\n"
           "NetRequest\tLINK\t13\tu8\t1\t-\tlink\n")
# Class tables named by globals: by the record's stem, and in the meaning.
GLOBALS = ("name\taddress\ttype\tcount\tmeaning\n"
           "RESIDENT_ACTOR_C_VTABLE\t0x089BC074\tu32\t1\tnamed in code\n"
           "KIND_TWO_CLASS_TABLE\t0x089BC464\tu32\t1\tthe class table of the ResidentActorT\n"
           "AREA_MANAGER_PTR\t0x09A4F060\tu32\t1\tword +0: the stage object\n"
           "NET_LAYER_PTR\t0x09A4F070\tu32\t1\tthe monitor\n"
           "SHELF_PTR\t0x09A4F080\tu32\t1\tthe shelf\n")
OWN_USES = """
KIT_BODY(own) {
  reg(R_S0) = psp_load_u32(AREA_MANAGER_PTR);
  psp_store_u32(reg(R_S0) + AREA_MANAGER_ZONE, 0);
  psp_store_u32(psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)) + AREA_OBJECT_FLAGS, 1);
  psp_store_u8(psp_load_u32(NET_LAYER_PTR) + NET_REQUEST_LINK, 0);
}
"""
# Functions at guest addresses: two modules share 0x09D1B828, as overlays loaded in turn do.
SYMBOLS = ("module\taddress\tname\taliases\tkind\tcheck\n"
           "eboot\t0x09d1b828\tbuild_c\t\tfunction\t\n"
           "eboot\t0x09d1b900\tbuild_c_by_address\t\tfunction\t\n"
           "eboot\t0x09d1ba00\tbuild_t\t\tfunction\t\n"
           "eboot\t0x09d1ba00\tbuild_c_too\t\tfunction\t\n")
# Constructors in a source of their own: one writes ResidentActorC's fields through the block it
# is given (copied to s0), one stores ResidentActorT's class table, one writes fields of two
# records that neither names.
CONSTRUCTORS = """
KIT_BODY(build_c) {
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, clear_words);
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_C_LOW_HEALTH, 0);
}
KIT_BODY(build_c_by_address) {
  psp_store_u8(kit::reg(R_A0) + RESIDENT_ACTOR_C_LOW_HEALTH, 0);
}
KIT_BODY(build_c_too) {
  psp_store_u8(kit::reg(R_A0) + RESIDENT_ACTOR_C_LOW_HEALTH, 0);
}
KIT_BODY(build_t) {
  psp_store_u32(reg(R_A0), RESIDENT_ACTOR_T_VTABLE);
}
KIT_BODY(build_mixed) {
  psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_C_LOW_HEALTH, 0);
  psp_store_u32(reg(R_A0) + NET_MONITOR_EVENT, 0);
}
KIT_BODY(not_the_block) {
  KIT_CALL_NOADDR(1, clear_words);
  psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_C_LOW_HEALTH, 0);
}
KIT_BODY(overwritten) {
  reg(R_S0) = reg(R_A0);
  reg(R_S0) = psp_load_u32(reg(R_S0));
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_C_LOW_HEALTH, 0);
}
"""
# The process scheduler's form: short register names, the size set by a helper from its
# argument, placement, then the kind's constructor on the placed block.
SCHEDULER = """
void allocation_args(u32 size) {
  a0() = s0() + 16;
  a1() = size;
  a2() = 16;
}
#define PROCESS_CASE(SIZE, CONSTRUCT, N)  \\
  allocation_args(SIZE);                  \\
  KIT_CALL_NOADDR(N##1, heap_alloc);      \\
  a0() = SIZE;                            \\
  a1() = v0();                            \\
  KIT_CALL_NOADDR(N##2, placement_new);   \\
  a0() = v0();                            \\
  KIT_CALL_NOADDR(N##3, CONSTRUCT)

KIT_BODY(process_start) {
  PROCESS_CASE(%s, build_c, 1);
  PROCESS_CASE(%s, build_t, 2);
}
"""
# The factory's case macro, as the actor creation writes it.
FACTORY = """
#define CASE(N, SIZE, VTABLE)                   \\
  reg(R_A0) = psp_load_u32(HEAP_PTR);           \\
  reg(R_A1) = SIZE;                             \\
  reg(R_A2) = 16;                               \\
  KIT_CALL_NOADDR(N##1, eboot::heap_alloc);     \\
  reg(R_S0) = reg(R_V0);                        \\
  psp_store_u32(reg(R_S0), VTABLE)

KIT_BODY(new_by_kind) {
  CASE(1, %s, 0x089bca4c);
  CASE(2, 0x800, 0x089bbe7c);
  CASE(3, %s, RESIDENT_ACTOR_T_VTABLE);
}
"""


class CheckRecordLayoutTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.write("game/modules.tsv", MODULES)
        self.records = RECORDS
        self.globals = GLOBALS
        self.sources = {}

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def run_check(self, cache=None):
        tables = [self.write("game/records/eboot.tsv", self.records),
                  self.write("game/records/eboot_globals.tsv", self.globals)]
        listed = [self.write(name, text) for name, text in self.sources.items()]
        self.write("sources.list", "\n".join(listed) + "\n")
        stamp = os.path.join(self.root, "checked")
        if os.path.exists(stamp):
            os.remove(stamp)
        args = ["--modules", os.path.join(self.root, "game/modules.tsv"), "--root", self.root,
                "--sources", os.path.join(self.root, "sources.list"), "--stamp", stamp,
                "--symbols", self.write("game/symbols.tsv", SYMBOLS)] + tables
        if cache:
            args += ["--cache", cache]
        import contextlib
        import io
        err, self.summary = io.StringIO(), io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(self.summary):
            code = check_record_layout.main(args)
        self.assertEqual(code == 0, os.path.exists(stamp))
        return code, err.getvalue().splitlines()

    def test_the_records_and_code_as_they_should_be_pass(self):
        self.sources = {"game/a/own.cpp": OWN_USES, "game/a/factory.cpp": FACTORY % ("0x810", "0x820")}
        self.assertEqual(self.run_check(), (0, []))

    def test_a_row_past_size_is_found_unless_it_says_why(self):
        self.records = RECORDS.replace("ResidentActorC\tSIZE\t2064", "ResidentActorC\tSIZE\t1952")
        code, lines = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual([l.split(": ", 1)[0] for l in lines],
                         [f"game/records/eboot.tsv:{n}" for n in (9, 10)])
        self.assertIn("RESIDENT_ACTOR_C_TOTAL_WAY (+2048, f32 x 1) ends at +2052, past RESIDENT_ACTOR_C_SIZE 1952",
                      lines[1])
        # A field that ends exactly at SIZE is inside.
        self.records = RECORDS.replace("ResidentActorC\tSIZE\t2064", "ResidentActorC\tSIZE\t2052")
        self.assertEqual(self.run_check(), (0, []))
        # A reason of fewer than three words says nothing.
        # Nor does a trailing array denied, as the reason or beside it.
        for why in ("way (past SIZE: x)", "way (past SIZE: in TOTAL)", "way; past SIZE:; a b",
                    "way (past SIZE: (not a trailing array))", "way (not a trailing array)",
                    "way, no trailing array"):
            self.records = (RECORDS.replace("ResidentActorC\tSIZE\t2064", "ResidentActorC\tSIZE\t2048")
                            .replace("\tf32\t1\t-\tway\n", f"\tf32\t1\t-\t{why}\n")
                            .replace("\tLOW_HEALTH\t2009", "\tLOW_HEALTH\t2000"))
            code, lines = self.run_check()
            self.assertEqual([l.split(": ", 1)[0] for l in lines], ["game/records/eboot.tsv:10"], why)
        # A row that says why it lies past, or is the head of a trailing array, is left.
        for why in ("way (past SIZE: the guest's block ends before it)", "first element of a trailing array",
                    "way (past SIZE: kept in the next block, not a trailing array)", "way (past SIZE: kept beyond it)"):
            self.records = (RECORDS.replace("ResidentActorC\tSIZE\t2064", "ResidentActorC\tSIZE\t2048")
                            .replace("\tf32\t1\t-\tway\n", f"\tf32\t1\t-\t{why}\n")
                            .replace("\tLOW_HEALTH\t2009", "\tLOW_HEALTH\t2000"))
            self.assertEqual(self.run_check(), (0, []), why)
        # The width of a record-typed row is that record's SIZE.
        self.records = RECORDS + ("Holder\t-\t-\trecord\t-\t-\tholds two actors\n"
                                  "Holder\tACTORS\t16\tResidentActorT\t2\t-\tthe actors\n"
                                  "Holder\tSIZE\t4160\tvalue\t-\t-\tbytes\n")
        code, lines = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("HOLDER_ACTORS (+16, ResidentActorT x 2) ends at +4176, past HOLDER_SIZE 4160", lines[0])

    def test_a_size_row_spelled_bytes_is_the_records_size(self):
        # A class whose SIZE names a field (the actor's size vector) gives its bytes as BYTES; the
        # rows past it and a smaller block built by its base constructor are found as for SIZE.
        records = (RECORDS.replace("ResidentActorC\tLOW_HEALTH", "ResidentActorC\tSIZE\t544\tf32\t3\t-\tsize vector\n"
                                   "ResidentActorC\tLOW_HEALTH")
                   .replace("ResidentActorC\tSIZE\t2064\tvalue", "ResidentActorC\tBYTES\t%d\tvalue"))
        self.sources = {"game/a/ctors.cpp": CONSTRUCTORS, "game/a/scheduler.cpp": SCHEDULER % ("0x7A0", "0x820")}
        cases = [
            (1952, ["game/records/eboot.tsv:10: RESIDENT_ACTOR_C_LOW_HEALTH (+2009, u8 x 1) ends at +2010, past "
                    "RESIDENT_ACTOR_C_BYTES 1952",
                    "game/records/eboot.tsv:11: RESIDENT_ACTOR_C_TOTAL_WAY (+2048, f32 x 1) ends at +2052, past "
                    "RESIDENT_ACTOR_C_BYTES 1952"]),
            (2064, ["game/a/scheduler.cpp:17: a block of 1952 bytes for ResidentActorC (its constructor build_c "
                    "writes ResidentActorC's fields), whose SIZE is 2064"]),
        ]
        for size, found in cases:
            self.records = records % size
            code, lines = self.run_check()
            self.assertEqual(code, 1, size)
            self.assertEqual([l[:len(f)] for l, f in zip(lines, found)], found, size)
            self.assertEqual(len(lines), len(found), lines)
        # Rows that say why they lie past the base's bytes leave the block of exactly its size.
        self.records = (records % 1952).replace("\tflag\n", "\tflag (past SIZE: kept in a class block)\n").replace(
            "\tway\n", "\tway (past SIZE: kept in a class block)\n")
        self.assertEqual(self.run_check(), (0, []))

    def test_a_block_smaller_than_its_record_is_found(self):
        cases = [
            (("0x7A0", "0x820"), 11, "a block of 1952 bytes for ResidentActorC (class table 0x089BCA4C), whose "
                                     "SIZE is 2064"),
            (("0x810", "0x800"), 13, "a block of 2048 bytes for ResidentActorT (class table 0x089BC560), whose "
                                     "SIZE is 2080"),
        ]
        for sizes, line, message in cases:
            self.sources = {"game/a/factory.cpp": FACTORY % sizes}
            code, lines = self.run_check()
            self.assertEqual(code, 1, sizes)
            self.assertEqual(lines, [f"game/a/factory.cpp:{line}: {message}: the class's fields would lie past it"])
        # Outside a macro, with a local constant as the size, and a size named for the record.
        self.sources = {"game/a/plain.cpp": (
            "constexpr u32 BLOCK = 0x7A0;\n"
            "KIT_BODY(make) {\n"
            "  reg(R_A1) = BLOCK;\n"
            "  KIT_CALL_NOADDR(1, heap_alloc);\n"
            "  psp_store_u32(reg(R_V0), 0x089BCA4C);\n"
            "}\n"
            "KIT_BODY(make_named) {\n"
            "  reg(R_A1) = RESIDENT_ACTOR_C_SIZE;\n"
            "  KIT_CALL_NOADDR(1, heap_alloc);\n"
            "}\n")}
        code, lines = self.run_check()
        self.assertEqual(lines, ["game/a/plain.cpp:4: a block of 1952 bytes for ResidentActorC (class table "
                                 "0x089BCA4C), whose SIZE is 2064: the class's fields would lie past it"])
        # A record without a SIZE row needs a block that reaches its last field.
        self.records = RECORDS + ("ResidentActorY\t-\t-\trecord\t-\t-\tthe class (vtable 0x089bbe7c)\n"
                                  "ResidentActorY\tCOUNTDOWN\t2054\ts8\t4\t-\tcountdowns\n")
        self.sources = {"game/a/factory.cpp": FACTORY % ("0x810", "0x820")}
        code, lines = self.run_check()
        self.assertEqual(lines, ["game/a/factory.cpp:12: a block of 2048 bytes for ResidentActorY (class table "
                                 "0x089BBE7C), whose fields reach +2058: they would lie past it (give the record a "
                                 "SIZE row and the block that size)"])
        # A record whose meaning names the global that holds its class table.
        self.records = RECORDS + ("ActorClass01\t-\t-\trecord\t-\t-\ta class; its virtual table is "
                                  "ACTOR_CLASS_01_TABLE, stored by its destructor\n"
                                  "ActorClass01\tSIZE\t2064\tvalue\t-\t-\tbytes\n")
        self.globals = GLOBALS.replace("RESIDENT_ACTOR_C_VTABLE", "ACTOR_CLASS_01_TABLE\t0x089BBE7C\tu32\t1\ta table\n"
                                       "RESIDENT_ACTOR_C_VTABLE")
        code, lines = self.run_check()
        self.assertEqual(lines, ["game/a/factory.cpp:12: a block of 2048 bytes for ActorClass01 (class table "
                                 "0x089BBE7C), whose SIZE is 2064: the class's fields would lie past it"])
        self.records, self.globals = RECORDS, GLOBALS
        # A block that reaches exactly to the last field's end is large enough.
        self.sources = {"game/a/plain.cpp": ("KIT_BODY(make) {\n  reg(R_A1) = 2058;\n  KIT_CALL_NOADDR(1, heap_alloc);\n"
                                             "  psp_store_u32(reg(R_V0), 0x089BBE7C);\n}\n")}
        self.assertEqual(self.run_check(), (0, []))
        self.records = RECORDS
        # A class table known only from a global (named for the record, or naming it), and an
        # allocation in a macro within a macro whose class table follows the outer macro's use.
        self.sources = {"game/a/nested.cpp": (
            "#define MAKE_(SIZE) reg(R_A1) = (SIZE); KIT_CALL_NOADDR(1, heap_alloc)\n"
            "#define MAKE(SIZE) MAKE_(SIZE)\n"
            "#define TABLE(VTABLE) psp_store_u32(reg(R_V0), VTABLE)\n"
            "KIT_BODY(by_stem) {\n"
            "  MAKE(0x7A0);\n"
            "  TABLE(0x089BC074);\n"
            "}\n"
            "KIT_BODY(by_meaning) {\n"
            "  MAKE(0x800);\n"
            "  TABLE(0x089BC464);\n"
            "}\n"
            "KIT_BODY(large_enough) {\n"
            "  MAKE(0x820);\n"
            "  TABLE(0x089BC464);\n"
            "}\n")}
        code, lines = self.run_check()
        self.assertEqual(lines, [
            "game/a/nested.cpp:5: a block of 1952 bytes for ResidentActorC (class table 0x089BC074), whose SIZE is "
            "2064: the class's fields would lie past it",
            "game/a/nested.cpp:9: a block of 2048 bytes for ResidentActorT (class table 0x089BC464), whose SIZE is "
            "2080: the class's fields would lie past it"])
        # A test's allocations are its own.
        self.sources = {"game/a/factory_test.cpp": FACTORY % ("0x7A0", "0x800")}
        self.assertEqual(self.run_check(), (0, []))

    def test_a_block_is_checked_against_the_class_table_stored_last(self):
        # The base's table is stored first and the subclass's over it: the block is the
        # subclass's, and too small for it even where it would hold the base.
        built = ("KIT_BODY(make) {\n"
                 "  reg(R_A1) = %s;\n"
                 "  KIT_CALL_NOADDR(1, heap_alloc);\n"
                 "  psp_store_u32(reg(R_V0), 0x089BCA4C);\n"
                 "  psp_store_u32(reg(R_V0), RESIDENT_ACTOR_T_VTABLE);\n"
                 "}\n")
        self.sources = {"game/a/derived.cpp": built % "0x810"}
        code, lines = self.run_check()
        self.assertEqual(lines, ["game/a/derived.cpp:3: a block of 2064 bytes for ResidentActorT (class table "
                                 "0x089BC560), whose SIZE is 2080: the class's fields would lie past it"])
        self.sources = {"game/a/derived.cpp": built % "0x820"}
        self.assertEqual(self.run_check(), (0, []))
        self.assertIn("game/a/derived.cpp:3: 2080 bytes for ResidentActorT (class table 0x089BC560)",
                      self.summary.getvalue())

    def test_the_summary_says_why_a_block_is_not_tied_to_a_class(self):
        self.sources = {"game/a/factory.cpp": FACTORY % ("0x810", "0x820"), "game/a/other.cpp": (
            "KIT_BODY(untabled) {\n"
            "  reg(R_A1) = 64;\n"
            "  KIT_CALL_NOADDR(1, heap_alloc);\n"
            "}\n"
            "KIT_BODY(counted) {\n"
            "  reg(R_A1) = psp_load_u32(reg(R_S0)) * 8;\n"
            "  KIT_CALL_NOADDR(1, heap_alloc);\n"
            "}\n")}
        self.assertEqual(self.run_check(), (0, []))
        self.assertEqual(self.summary.getvalue().splitlines(), [
            "2 of 4 blocks of a constant size tied to a class, 1 of a size computed at run time",
            "",
            "not tied:",
            "  game/a/factory.cpp:12: 2048 bytes not tied to a class: no record's class table is among the guest "
            "addresses its building code names (0x089BBE7C) and its size names no record",
            "  game/a/other.cpp:3: 64 bytes not tied to a class: its building code names no class table and its "
            "size names no record",
            "  game/a/other.cpp:7: a size computed at run time: psp_load_u32(reg(R_S0)) * 8",
            "",
            "tied:",
            "  game/a/factory.cpp:11: 2064 bytes for ResidentActorC (class table 0x089BCA4C)",
            "  game/a/factory.cpp:13: 2080 bytes for ResidentActorT (class table 0x089BC560)"])
        # Written to a file when asked, with one line of counts on standard output.
        out = os.path.join(self.root, "blocks.txt")
        import contextlib
        import io
        said = io.StringIO()
        with contextlib.redirect_stdout(said), contextlib.redirect_stderr(io.StringIO()):
            check_record_layout.main(["--modules", os.path.join(self.root, "game/modules.tsv"), "--root", self.root,
                                      "--sources", os.path.join(self.root, "sources.list"), "--summary", out,
                                      os.path.join(self.root, "game/records/eboot.tsv"),
                                      os.path.join(self.root, "game/records/eboot_globals.tsv")])
        with open(out) as f:
            self.assertEqual(f.read(), self.summary.getvalue())
        self.assertEqual(said.getvalue(), "2 of 4 blocks of a constant size tied to a class, 1 of a size computed at "
                                          f"run time (the blocks not tied, with why: {out})\n")

    def test_a_field_used_only_through_another_records_pointer_is_found(self):
        uses = {
            "word": "  psp_store_u32(psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)) + AREA_MANAGER_MODEL, 0);\n",
            "register": ("  reg(R_S2) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);\n"
                         "  reg(R_A0) = kit::add(reg(R_S2), AREA_MANAGER_MODEL);\n"),
            "kit::reg": ("  kit::reg(R_V1) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));\n"
                         "  psp_store_u32(kit::reg(R_V1) + AREA_MANAGER_MODEL, 0);\n"),
            "kit::reg read as reg": ("  kit::reg(R_V1) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));\n"
                                     "  psp_store_u32(reg(R_V1) + AREA_MANAGER_MODEL, 0);\n"),
            "local": ("  const u32 object = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));\n"
                      "  psp_store_u32(object + AREA_MANAGER_MODEL, 0);\n"),
            "helper": "  psp_store_u32(area_object() + AREA_MANAGER_MODEL, 0);\n",
            "helper with an argument": ("  psp_store_u32(object_of(psp_load_u32(AREA_MANAGER_PTR)) + AREA_MANAGER_MODEL,"
                                        " 0);\n"),
            "macro": "  STORE_MODEL(psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)));\n",
        }
        for how, body in uses.items():
            self.sources = {"game/a/own.cpp": OWN_USES,
                            "game/a/misfiled.cpp": ("u32 area_object() { return psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)); }\n"
                                                    "u32 object_of(u32 manager) { return psp_load_u32(manager); }\n"
                                                    "#define STORE_MODEL(B) psp_store_u32((B) + AREA_MANAGER_MODEL, 0)\n"
                                                    "KIT_BODY(misfiled) {\n" + body + "}\n")}
            code, lines = self.run_check()
            self.assertEqual(code, 1, how)
            self.assertEqual(len(lines), 1, how)
            self.assertRegex(lines[0], r"^game/records/eboot.tsv:5: AREA_MANAGER_MODEL \(\+64\) is used only through "
                             r"AreaObject pointers \(game/a/misfiled.cpp:\d\): it is a field of AreaObject, "
                             r"not of AreaManager$", how)
        # One use through its own record's pointer keeps it where it is.
        self.sources["game/a/other.cpp"] = "KIT_BODY(o) {\n  psp_store_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_MODEL, 0);\n}\n"
        self.assertEqual(self.run_check(), (0, []))
        # A register does not keep its record across a call (a caller-saved one), nor into the
        # next function.
        self.sources = {"game/a/calls.cpp": (
            "KIT_BODY(a) {\n"
            "  reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));\n"
            "  KIT_CALL_NOADDR(1, something);\n"
            "  psp_store_u32(reg(R_A0) + AREA_MANAGER_MODEL, 0);\n"
            "  reg(R_S1) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));\n"
            "}\n"
            "KIT_BODY(b) {\n"
            "  psp_store_u32(reg(R_S1) + AREA_MANAGER_MODEL, 0);\n"
            "}\n")}
        self.assertEqual(self.run_check(), (0, []))

    def test_every_base_form_is_tied_to_its_record(self):
        # A shelf behind a global, its items (an array of records), a word table walked by items,
        # the bin its pointer field names, and an area class whose placement record is read
        # through its base's PLACEMENT field.
        records = RECORDS + (
            "Shelf\t-\t-\trecord\t-\t-\tthe shelf behind SHELF_PTR\n"
            "Shelf\tHEAD\t0\tu32\t1\t-\tthe first word\n"
            "Shelf\tBIN\t8\tu32\t1\t-\tthe WasteBin it stands on\n"
            "Shelf\tITEMS\t16\tItem\t4\t-\tthe items\n"
            "Shelf\tWORDS\t64\tu8\t48\t-\tfour more items, untyped\n"
            "Item\t-\t-\trecord\t-\t-\tone item\n"
            "Item\tCOUNT\t0\tu16\t1\t-\tcount\n"
            "Item\tBIN\t4\tu32\t1\t-\tthe WasteBin it came from\n"
            "Item\tSIZE\t12\tvalue\t-\t-\tbytes\n"
            "WasteBin\t-\t-\trecord\t-\t-\ta bin\n"
            "WasteBin\tLID\t4\tu32\t1\t-\tlid\n"
            "Piece\t-\t-\trecord\t-\t-\tthe base of the piece classes\n"
            "Piece\tPLACEMENT\t52\tu32\t1\t-\tthe class's placement record\n"
            "PieceA\t-\t-\trecord\t-\t-\ta Piece class\n"
            "PieceA\tTIMER\t60\tu16\t1\t-\ttimer\n"
            "PieceAPlacement\t-\t-\trecord\t-\t-\tthe placement of a PieceA, read through its Piece PLACEMENT\n"
            "PieceAPlacement\tSPEED\t0\tu16\t1\t-\tspeed\n"
            "Rack\t-\t-\trecord\t-\t-\ta rack of items, untyped\n"
            "Rack\tSLOTS\t0\tu8\t48\t-\tfour items\n")
        shelf = "  reg(R_S0) = psp_load_u32(SHELF_PTR);\n"
        # each form: the body with {F} for the field, the right field, the wrong one and the
        # record the wrong one is then used through
        forms = {
            "index walk of a record array": (shelf + "  psp_store_u16(reg(R_S0) + SHELF_ITEMS + i * ITEM_SIZE + {F}, 0);\n",
                                             "ITEM_COUNT", "WASTE_BIN_LID", "Item"),
            "index walk of a word table": (shelf + "  psp_store_u16(kit::add(reg(R_S0) + SHELF_WORDS, kit::mul(i, ITEM_SIZE)) + {F}, 0);\n",
                                           "ITEM_COUNT", "WASTE_BIN_LID", "Item"),
            "index before the array": (shelf + "  psp_store_u16(reg(R_S0) + ITEM_SIZE * i + SHELF_ITEMS + {F}, 0);\n",
                                       "ITEM_COUNT", "WASTE_BIN_LID", "Item"),
            "stepped register": (shelf + "  reg(R_S1) = reg(R_S0) + SHELF_WORDS;\n"
                                 "  for (; i < 4; reg(R_S1) = kit::add(reg(R_S1), ITEM_SIZE)) {\n"
                                 "    psp_store_u16(reg(R_S1) + {F}, 0);\n  }\n", "ITEM_COUNT", "WASTE_BIN_LID", "Item"),
            "register stepped by a number": (shelf + "  reg(R_S1) = reg(R_S0) + SHELF_ITEMS;\n  reg(R_S1) = reg(R_S1) + 12;\n"
                                             "  psp_store_u16(reg(R_S1) + {F}, 0);\n", "ITEM_COUNT", "WASTE_BIN_LID", "Item"),
            "stepped local": (shelf + "  u32 p = 0;\n  p += ITEM_SIZE;\n  psp_store_u16(p + {F}, 0);\n",
                              "ITEM_COUNT", "WASTE_BIN_LID", "Item"),
            "index walk of a word table at +0": ("  psp_store_u16(reg(R_A0) + RACK_SLOTS + i * ITEM_SIZE + {F}, 0);\n",
                                                 "ITEM_COUNT", "WASTE_BIN_LID", "Item"),
            "pointer field of a walked element": ("  psp_store_u32(psp_load_u32(reg(R_A0) + RACK_SLOTS + i * ITEM_SIZE + ITEM_BIN) + {F}, 0);\n",
                                                  "WASTE_BIN_LID", "ITEM_COUNT", "WasteBin"),
            "pointer field at a number past the base": (shelf + "  psp_store_u32(psp_load_u32(reg(R_S0) + SHELF_ITEMS + 4) + {F}, 0);\n",
                                                        "WASTE_BIN_LID", "ITEM_COUNT", "WasteBin"),
            "index register on an element": (shelf + "  reg(R_S1) = reg(R_S0) + SHELF_ITEMS;\n"
                                             "  psp_store_u16(reg(R_S1) + i + {F}, 0);\n", "ITEM_COUNT", "WASTE_BIN_LID", "Item"),
            "qualified base": (shelf + "  psp_store_u16(kit::add(kit::reg(R_S0), SHELF_ITEMS) + {F}, 0);\n",
                               "ITEM_COUNT", "WASTE_BIN_LID", "Item"),
            "pointer field of an unfollowed base": ("  psp_store_u32(psp_load_u32(reg(R_A0) + SHELF_BIN) + {F}, 0);\n",
                                                    "WASTE_BIN_LID", "ITEM_COUNT", "WasteBin"),
            "placement read through the base's field": ("  psp_store_u16(word(kit::reg(R_A0) + PIECE_PLACEMENT) + {F}, 0);\n",
                                                        "PIECE_APLACEMENT_SPEED", "PIECE_A_TIMER", "PieceAPlacement"),
        }
        self.records = records
        for how, (body, right, wrong, through) in forms.items():
            self.sources = {"game/a/walk.cpp": "KIT_BODY(walk) {\n  u32 i = 1;\n" + body.replace("{F}", right) + "}\n"}
            self.assertEqual(self.run_check(), (0, []), how)
            self.sources = {"game/a/walk.cpp": "KIT_BODY(walk) {\n  u32 i = 1;\n" + body.replace("{F}", wrong) + "}\n"}
            code, lines = self.run_check()
            self.assertEqual(code, 1, how)
            self.assertEqual(len(lines), 1, (how, lines))
            self.assertRegex(lines[0], rf"^game/records/eboot.tsv:\d+: {wrong} \(\+\d+\) is used only through {through} "
                             rf"pointers \(game/a/walk.cpp:\d+\)", how)
        # A record plus another's elements is neither, and a field address is no record's start,
        # nor is it one further on (a number or another field added to it).
        self.sources = {"game/a/walk.cpp": ("KIT_BODY(walk) {\n" + shelf +
                                            "  psp_store_u32(reg(R_S0) + ITEM_SIZE * 2 + WASTE_BIN_LID, 0);\n"
                                            "  psp_store_u32(reg(R_S0) + SHELF_BIN + WASTE_BIN_LID, 0);\n"
                                            "  psp_store_u32(reg(R_A0) + RACK_SLOTS + WASTE_BIN_LID, 0);\n"
                                            "  psp_store_u16(psp_load_u32(reg(R_A0) + SHELF_HEAD + 8) + ITEM_COUNT, 0);\n"
                                            "  psp_store_u16(psp_load_u32(reg(R_A0) + SHELF_HEAD + SHELF_BIN) + ITEM_COUNT, 0);\n}\n")}
        self.assertEqual(self.run_check(), (0, []))

    def test_a_placement_field_on_the_object_of_a_known_class_is_found(self):
        # The object's class is known from the other field used on its base: its placement's
        # field is read through the PLACEMENT word, not on the object.
        self.records = RECORDS + (
            "PieceBase\t-\t-\trecord\t-\t-\tthe base of the piece classes\n"
            "PieceBase\tPLACEMENT\t52\tu32\t1\t-\tthe class's placement record\n"
            "PieceKindOne\t-\t-\trecord\t-\t-\ta PieceBase class\n"
            "PieceKindOne\tTIMER\t60\tu16\t1\t-\ttimer\n"
            "PieceKindTwo\t-\t-\trecord\t-\t-\tanother PieceBase class\n"
            "PieceKindTwo\tSPIN\t56\tu16\t1\t-\tspin\n"
            "PieceKindOnePlacement\t-\t-\trecord\t-\t-\tthe placement of a PieceKindOne, one of the PieceBase classes, read through its PieceBase PLACEMENT\n"
            "PieceKindOnePlacement\tSPEED\t0\tu16\t1\t-\tspeed\n")
        timer = "  psp_store_u16(kit::reg(R_A0) + PIECE_KIND_ONE_TIMER, 0);\n"
        misused = "  psp_store_u16(reg(R_A0) + PIECE_KIND_ONE_PLACEMENT_SPEED, 0);\n"
        self.sources = {"game/a/piece.cpp": "KIT_BODY(piece) {\n" + timer + misused + "}\n"}
        code, lines = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 1, lines)
        self.assertRegex(lines[0], r"^game/records/eboot.tsv:\d+: PIECE_KIND_ONE_PLACEMENT_SPEED \(\+0\) is used only through "
                         r"PieceKindOne pointers \(game/a/piece.cpp:3\)")
        # read through the word; no class known (none, two, or the base set again or passed to
        # a call between); another function's base
        for how, body in {
                "through the word": timer + "  psp_store_u16(word(reg(R_A0) + PIECE_BASE_PLACEMENT) + PIECE_KIND_ONE_PLACEMENT_SPEED, 0);\n",
                "no class": misused,
                "two classes": timer + "  psp_store_u16(reg(R_A0) + PIECE_KIND_TWO_SPIN, 0);\n" + misused,
                "set again": timer + "  reg(R_A0) = psp_load_u32(reg(R_S1));\n" + misused,
                "a call between": timer + "  KIT_CALL_NOADDR(1, f);\n" + misused,
                "another function": timer + "}\nKIT_BODY(other) {\n" + misused}.items():
            self.sources = {"game/a/piece.cpp": "KIT_BODY(piece) {\n" + body + "}\n"}
            self.assertEqual(self.run_check(), (0, []), how)

    def test_a_sum_splits_into_its_terms_and_nothing_else_does(self):
        cases = [("a + B", ["a", "B"]), ("a+B", ["a", "B"]), ("f(x - 1) + kit::reg(R_S0)", ["f(x - 1)", "kit::reg(R_S0)"]),
                 ("a - B", None), ("a + b < 4", None), ("c ? a : b", None)]
        for text, terms in cases:
            with self.subTest(text=text):
                self.assertEqual(check_record_layout.plus_terms(text), terms)

    def test_a_block_is_checked_against_the_class_its_constructor_builds(self):
        # Through the size helper and the short registers, by name: the constructor that writes
        # the record's fields through the block, and the one that stores its class table.
        self.sources = {"game/a/ctors.cpp": CONSTRUCTORS, "game/a/scheduler.cpp": SCHEDULER % ("0x7A0", "0x800")}
        code, lines = self.run_check()
        self.assertEqual(lines, [
            "game/a/scheduler.cpp:17: a block of 1952 bytes for ResidentActorC (its constructor build_c writes "
            "ResidentActorC's fields), whose SIZE is 2064: the class's fields would lie past it",
            "game/a/scheduler.cpp:18: a block of 2048 bytes for ResidentActorT (its constructor build_t stores class "
            "table 0x089BC560), whose SIZE is 2080: the class's fields would lie past it"])
        self.sources["game/a/scheduler.cpp"] = SCHEDULER % ("0x810", "0x820")
        self.assertEqual(self.run_check(), (0, []))
        self.assertIn("game/a/scheduler.cpp:17: 2064 bytes for ResidentActorC (its constructor build_c writes "
                      "ResidentActorC's fields)", self.summary.getvalue())
        # By guest address, through the symbol table; where two modules' functions share the
        # address, the one class they build, and none when they build two.
        made = ("KIT_BODY(make_%d) {\n"
                "  kit::reg(R_A1) = %s;\n"
                "  KIT_CALL_NOADDR(1, heap_alloc);\n"
                "  kit::reg(R_S1) = kit::reg(R_V0);\n"
                "  kit::reg(R_A0) = kit::reg(R_S1);\n"
                "  KIT_CALL_TO_NOADDR(2, (%s));\n"
                "}\n")
        self.sources = {"game/a/ctors.cpp": CONSTRUCTORS, "game/a/by_address.cpp": (
            made % (1, "0x7A0", "0x09D1B900") + made % (2, "0x7A0", "0x09D1B828") + made % (3, "0x7A0", "0x09D1BA00"))}
        code, lines = self.run_check()
        self.assertEqual(lines, [
            "game/a/by_address.cpp:3: a block of 1952 bytes for ResidentActorC (its constructor "
            "build_c_by_address at 0x09d1b900 writes ResidentActorC's fields), whose SIZE is 2064: the class's fields would lie past it",
            "game/a/by_address.cpp:10: a block of 1952 bytes for ResidentActorC (its constructor "
            "build_c at 0x09d1b828 writes ResidentActorC's fields), whose SIZE is 2064: the class's fields would lie past it"])
        self.assertIn("game/a/by_address.cpp:17: 1952 bytes not tied to a class: no record's class table is among "
                      "the guest addresses its building code names (0x09D1BA00) and its size names no record; nor does a constructor called on it (the functions at "
                      "0x09d1ba00 build ResidentActorC, ResidentActorT)", self.summary.getvalue())
        # A function that is not given the block (a0 not the block), one that writes two
        # records' fields, and one that writes through a0 only after a call lost it, tie nothing.
        calls = ("KIT_BODY(make_%d) {\n"
                 "  reg(R_A1) = 0x7A0;\n"
                 "  KIT_CALL_NOADDR(1, heap_alloc);\n"
                 "  reg(R_S1) = reg(R_V0);\n"
                 "  %s\n"
                 "  KIT_CALL_NOADDR(2, %s);\n"
                 "}\n")
        self.sources = {"game/a/ctors.cpp": CONSTRUCTORS, "game/a/untied.cpp": (
            calls % (1, "reg(R_A0) = reg(R_S0);", "build_c") + calls % (2, "reg(R_A0) = reg(R_S1);", "build_mixed")
            + calls % (3, "reg(R_A0) = reg(R_S1);", "not_the_block")
            + calls % (4, "reg(R_A0) = reg(R_S1); reg(R_A0) = 0;", "build_c")
            + calls % (5, "reg(R_A0) = reg(R_S1);", "overwritten"))}
        self.assertEqual(self.run_check(), (0, []))
        summary = self.summary.getvalue()
        self.assertIn("game/a/untied.cpp:3: 1952 bytes not tied to a class: its building code names no class table "
                      "and its size names no record\n", summary)
        self.assertIn("game/a/untied.cpp:10: 1952 bytes not tied to a class: its building code names no class table "
                      "and its size names no record; nor does a constructor called on it (build_mixed writes the "
                      "fields of NetMonitor, ResidentActorC)", summary)
        self.assertIn("game/a/untied.cpp:17: 1952 bytes not tied to a class: its building code names no class table "
                      "and its size names no record; nor does a constructor called on it (not_the_block build no "
                      "known record)", summary)
        self.assertIn("game/a/untied.cpp:24: 1952 bytes not tied to a class: its building code names no class table "
                      "and its size names no record\n", summary)
        self.assertIn("game/a/untied.cpp:31: 1952 bytes not tied to a class: its building code names no class table "
                      "and its size names no record; nor does a constructor called on it (overwritten build no "
                      "known record)", summary)
        # A constructor's record without a SIZE row holds the block to where its fields end.
        self.records = RECORDS.replace("ResidentActorC\tSIZE\t2064\tvalue\t-\t-\tbytes\n", "")
        self.sources = {"game/a/ctors.cpp": CONSTRUCTORS, "game/a/scheduler.cpp": SCHEDULER % ("0x7A0", "0x820")}
        code, lines = self.run_check()
        self.assertEqual(lines, [
            "game/a/scheduler.cpp:17: a block of 1952 bytes for ResidentActorC (its constructor build_c writes "
            "ResidentActorC's fields), whose fields reach +2052: they would lie past it (give the record a SIZE row "
            "and the block that size)"])
        self.sources["game/a/scheduler.cpp"] = SCHEDULER % ("2052", "0x820")
        self.assertEqual(self.run_check(), (0, []))

    def test_a_block_of_a_known_class_is_held_to_the_base_its_constructor_builds_too(self):
        # A part class built by the base's constructor and its own class table (named by a global
        # whose stem ends the class's prefix): the block holds the class's fields and, as the
        # class names its base, the base's; a class that does not name the base is held to its
        # own, as the base's rows may be fields of other classes built on it.
        self.records = RECORDS + (
            "PartBase\t-\t-\trecord\t-\t-\tthe base of the parts\n"
            "PartBase\tFLAGS\t4\tu32\t1\t-\tflags\n"
            "PartBase\tPLACEMENT\t52\tu32\t1\t-\tplacement\n"
            "AreaPeriodicStrike\t-\t-\trecord\t-\t-\ta PartBase that strikes now and then\n"
            "AreaPeriodicStrike\tPERIOD\t76\tu32\t1\t-\tperiod\n"
            "AreaBareStrike\t-\t-\trecord\t-\t-\ta PartBase with no field of its own\n"
            "AreaBareStrike\tVTABLE\t0x089BE330\tvalue\t-\t-\tits class table\n"
            "AreaLoneStrike\t-\t-\trecord\t-\t-\ta part whose base is not named\n"
            "AreaLoneStrike\tMARK\t20\tu8\t1\t-\tmark\n"
            "AreaLoneStrike\tVTABLE\t0x089BE350\tvalue\t-\t-\tits class table\n")
        self.globals = GLOBALS.replace("AREA_MANAGER_PTR", "PERIODIC_STRIKE_VTABLE\t0x089BE310\tu32\t1\tnamed in code\n"
                                       "AREA_MANAGER_PTR")
        made = ("KIT_BODY(make_%d) {\n"
                "  reg(R_A1) = %d;\n"
                "  KIT_CALL_NOADDR(1, heap_alloc);\n"
                "  reg(R_A0) = reg(R_V0);\n"
                "  KIT_CALL_NOADDR(2, build_base);\n"
                "  psp_store_u32(reg(R_V0), %s);\n"
                "}\n")
        base = "KIT_BODY(build_base) {\n  psp_store_u32(reg(R_A0) + PART_BASE_PLACEMENT, 0);\n}\n"
        cases = [
            (48, "PERIODIC_STRIKE_VTABLE", ["AreaPeriodicStrike (class table 0x089BE310), whose fields reach +80",
                                            "PartBase (its constructor build_base writes PartBase's fields), whose "
                                            "fields reach +56"]),
            (64, "PERIODIC_STRIKE_VTABLE", ["AreaPeriodicStrike (class table 0x089BE310), whose fields reach +80"]),
            (80, "PERIODIC_STRIKE_VTABLE", []),
            (48, "0x089BE330", ["PartBase (its constructor build_base writes PartBase's fields), whose fields "
                                "reach +56"]),
            (48, "0x089BE350", []),
            (16, "0x089BE350", ["AreaLoneStrike (class table 0x089BE350), whose fields reach +21"]),
        ]
        for size, table, found in cases:
            with self.subTest(size=size, table=table):
                self.sources = {"game/a/base.cpp": base, "game/a/make.cpp": made % (1, size, table)}
                code, lines = self.run_check()
                self.assertEqual(lines, [f"game/a/make.cpp:3: a block of {size} bytes for {f}: they would lie "
                                         "past it (give the record a SIZE row and the block that size)"
                                         for f in found])

    def test_a_block_is_tied_to_the_record_whose_fields_its_building_code_writes(self):
        # The managed-object factory's form: the base's constructor, then a class table that a
        # global names without naming a record, then a field of the class's record stored through
        # the object: the block is that record's (it names the base) and held to its SIZE. A
        # field stored through another register ties nothing; a constructor that builds a class
        # naming the written record stays the block's class, the written record held too.
        self.records = RECORDS + (
            "ManagedObject\t-\t-\trecord\t-\t-\tthe managed object\n"
            "ManagedObject\tID\t32\tu32\t1\t-\tid\n"
            "ManagedObject\tSIZE\t96\tvalue\t-\t-\tbytes\n"
            "ManagedClass34\t-\t-\trecord\t-\t-\tthe class 0x34, a ManagedObject of 752 bytes\n"
            "ManagedClass34\tBYTE_736\t736\tu8\t1\t-\tcleared\n"
            "ManagedClass34\tSIZE\t752\tvalue\t-\t-\tbytes\n"
            "PuffEmitter\t-\t-\trecord\t-\t-\ta ManagedClass34 that emits puffs\n"
            "PuffEmitter\tRATE\t760\tu8\t1\t-\trate\n"
            "PuffEmitter\tSIZE\t768\tvalue\t-\t-\tbytes\n")
        self.globals = GLOBALS.replace("AREA_MANAGER_PTR", "GROUND_PUFF_VTABLE\t0x089BDAF4\tu32\t1\tnamed in code\n"
                                       "AREA_MANAGER_PTR")
        ctors = ("KIT_BODY(managed_object_construct) {\n  psp_store_u32(kit::reg(R_A0) + MANAGED_OBJECT_ID, 0);\n}\n"
                 "KIT_BODY(puff_emitter_construct) {\n  psp_store_u8(kit::reg(R_A0) + PUFF_EMITTER_RATE, 0);\n}\n")
        made = ("KIT_BODY(new_34) {\n"
                "  kit::reg(R_A1) = %d;\n"
                "  KIT_CALL_NOADDR(1, eboot::heap_alloc);\n"
                "  kit::reg(R_A0) = kit::reg(R_V0);\n"
                "  KIT_CALL_NOADDR(2, %s);\n"
                "  psp_store_u32(kit::reg(R_V0), GROUND_PUFF_VTABLE);\n"
                "  psp_store_u8(kit::reg(%s) + MANAGED_CLASS34_BYTE_736, 0);\n"
                "}\n")
        cases = [
            (96, "managed_object_construct", "R_V0",
             ["a block of 96 bytes for ManagedClass34 (its building code writes ManagedClass34's fields), whose "
              "SIZE is 752"]),
            (752, "managed_object_construct", "R_V0", []),
            (96, "managed_object_construct", "R_S3", []),
            (752, "puff_emitter_construct", "R_V0",
             ["a block of 752 bytes for PuffEmitter (its constructor puff_emitter_construct writes PuffEmitter's "
              "fields), whose SIZE is 768"]),
            (96, "puff_emitter_construct", "R_V0",
             ["a block of 96 bytes for ManagedClass34 (its building code writes ManagedClass34's fields), whose "
              "SIZE is 752",
              "a block of 96 bytes for PuffEmitter (its constructor puff_emitter_construct writes PuffEmitter's "
              "fields), whose SIZE is 768"]),
        ]
        for size, constructor, register, found in cases:
            with self.subTest(size=size, constructor=constructor, register=register):
                self.sources = {"game/a/ctors.cpp": ctors, "game/a/make.cpp": made % (size, constructor, register)}
                code, lines = self.run_check()
                self.assertEqual(lines, [f"game/a/make.cpp:3: {f}: the class's fields would lie past it" for f in found])
        # The block of the right size is tied to the written record, the base's constructor's
        # class notwithstanding.
        self.sources = {"game/a/ctors.cpp": ctors, "game/a/make.cpp": made % (752, "managed_object_construct", "R_V0")}
        self.assertEqual(self.run_check(), (0, []))
        self.assertIn("game/a/make.cpp:3: 752 bytes for ManagedClass34 (its building code writes ManagedClass34's "
                      "fields)\n", self.summary.getvalue())

    def test_the_games_own_blocks_cut_short_are_refused(self):
        # The repository's tables and sources, each seeded with a block cut short: every class
        # the actor creation by kind makes is held to its own record, not to GameActor's 1,936
        # bytes alone, and the managed class 0x34 to its 752.
        top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
        tables = sorted(glob.glob(os.path.join(top, "game/records/*.tsv")))
        case = re.compile(r"(NEW_BY_KIND_CASE\(\d+, 0x[0-9a-f]+, )[^,]+(, )")
        seeds = [("game/game_task/task_core/actor_kinds.cpp", lambda t: case.subn(r"\g<1>0x790\2", t)),
                 ("game/game_sub/object_factories/class_factories.cpp",
                  lambda t: (t.replace("FACTORY_MAKE(new_managed_class34, 752)", "FACTORY_MAKE(new_managed_class34, 96)"),
                             t.count("FACTORY_MAKE(new_managed_class34, 752)")))]
        for name, seed in seeds:
            with self.subTest(source=name):
                with open(os.path.join(top, name), encoding="utf-8") as f:
                    text, cut = seed(f.read())
                self.assertGreater(cut, 0)
                source = self.write(name, text)
                self.write("sources.list", source + "\n")
                args = ["--modules", os.path.join(top, "game/modules.tsv"), "--root", self.root,
                        "--sources", os.path.join(self.root, "sources.list"),
                        "--symbols", os.path.join(top, "game/symbols.tsv"), "--summary",
                        os.path.join(self.root, "blocks")] + tables
                err = io.StringIO()
                with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
                    self.assertEqual(check_record_layout.main(args), 1)
                refused = [l for l in err.getvalue().splitlines() if l.startswith(name + ":")]
                self.assertEqual(len(refused), cut, err.getvalue())
                self.assertFalse(any("for GameActor " in l for l in refused), refused)

    def test_a_block_keeps_its_line_after_a_macro_use_whose_arguments_span_lines(self):
        # A use's line breaks stand once after its expansion, however often its body names the
        # argument that holds them.
        self.sources = {"game/a/lines.cpp": (
            "#define TWICE(X) h(X); h(X)\n"
            "KIT_BODY(make) {\n"
            "  TWICE(a +\n"
            "        b +\n"
            "        c);\n"
            "  reg(R_A1) = 0x7A0;\n"
            "  KIT_CALL_NOADDR(1, heap_alloc);\n"
            "  psp_store_u32(reg(R_V0), 0x089BCA4C);\n"
            "}\n")}
        code, lines = self.run_check()
        self.assertEqual([l.split(": ", 1)[0] for l in lines], ["game/a/lines.cpp:7"])

    def test_a_constructor_written_through_a_header_macro_ties_its_block(self):
        # The initialiser's opening steps in a macro of a header the source includes (through
        # another header): the fields it writes through the block tie it. The kit's own macros
        # stay as they stand.
        self.write("game/a/leaf.h", '#include "game/a/leaf_open.h"\n')
        self.write("game/a/leaf_open.h",
                   "#define LEAF_OPEN(FLAG)                               \\\n"
                   "  kit::reg(R_S0) = kit::reg(R_A0);                    \\\n"
                   "  psp_store_u8(kit::reg(R_S0) + RESIDENT_ACTOR_C_LOW_HEALTH, (FLAG))\n")
        self.write("game/kit/kit_forms.h", "#define KIT_OPEN(X) psp_store_u32(kit::reg(R_A0) + NET_MONITOR_EVENT, X)\n")
        leaf = ('#include "game/a/leaf.h"\n#include "game/kit/kit_forms.h"\n'
                "KIT_BODY(build_leaf) {\n  KIT_OPEN(0);\n  LEAF_OPEN(0);\n}\n"
                "KIT_BODY(build_kit) {\n  KIT_OPEN(0);\n}\n")
        made = ("KIT_BODY(make_%d) {\n"
                "  reg(R_A1) = %s;\n"
                "  KIT_CALL_NOADDR(1, heap_alloc);\n"
                "  reg(R_A0) = reg(R_V0);\n"
                "  KIT_CALL_NOADDR(2, %s);\n"
                "}\n")
        self.sources = {"game/a/leaf.cpp": leaf, "game/a/make.cpp": made % (1, "0x7A0", "build_leaf")}
        code, lines = self.run_check()
        self.assertEqual(lines, [
            "game/a/make.cpp:3: a block of 1952 bytes for ResidentActorC (its constructor build_leaf writes "
            "ResidentActorC's fields), whose SIZE is 2064: the class's fields would lie past it"])
        self.sources["game/a/make.cpp"] = made % (1, "0x810", "build_leaf") + made % (2, "0x7A0", "build_kit")
        self.assertEqual(self.run_check(), (0, []))
        self.assertIn("game/a/make.cpp:3: 2064 bytes for ResidentActorC (its constructor build_leaf", self.summary.getvalue())
        self.assertIn("game/a/make.cpp:9: 1952 bytes not tied to a class: its building code names no class table and "
                      "its size names no record; nor does a constructor called on it (build_kit build no known record)",
                      self.summary.getvalue())

    def test_an_allocation_in_a_header_macro_is_checked_and_its_constructor_named_by_a_constant(self):
        # The factory's allocation in a macro of an included header, its constructor called by a
        # guest address the source names by a constant (read through the symbol table).
        self.write("game/a/factory_steps.h",
                   "#define ALLOCATE(BLOCK, SIZE)          \\\n"
                   "  kit::reg(R_A1) = (SIZE);             \\\n"
                   "  KIT_CALL_NOADDR(2, eboot::heap_alloc); \\\n"
                   "  kit::reg(BLOCK) = kit::reg(R_V0)\n")
        factory = ('#include "game/a/factory_steps.h"\n'
                   "constexpr u32 BUILD_C = 0x09D1B900;\n"
                   "KIT_BODY(spawn) {\n"
                   "  ALLOCATE(R_S5, %s);\n"
                   "  kit::reg(R_A0) = kit::reg(R_S5);\n"
                   "  KIT_CALL_TO_NOADDR(3, BUILD_C);\n"
                   "}\n")
        self.sources = {"game/a/ctors.cpp": CONSTRUCTORS, "game/a/factory.cpp": factory % "0x7A0"}
        code, lines = self.run_check()
        self.assertEqual(lines, [
            "game/a/factory.cpp:4: a block of 1952 bytes for ResidentActorC (its constructor build_c_by_address at "
            "0x09d1b900 writes ResidentActorC's fields), whose SIZE is 2064: the class's fields would lie past it"])
        self.sources["game/a/factory.cpp"] = factory % "0x810"
        self.assertEqual(self.run_check(), (0, []))
        self.assertIn("game/a/factory.cpp:4: 2064 bytes for ResidentActorC", self.summary.getvalue())

    def test_every_allocator_of_a_constant_size_ties_its_block(self):
        # Each allocator with the register that holds its size; the other argument registers
        # are not the size.
        made = ("KIT_BODY(make) {\n"
                "  reg(R_A0) = %s;\n"
                "  reg(R_A1) = %s;\n"
                "  KIT_CALL_NOADDR(1, %s);\n"
                "  psp_store_u32(reg(R_V0), 0x089bca4c);\n"
                "}\n")
        for allocator, size_in in (("heap_alloc", 1), ("eboot::malloc_reent", 1), ("malloc", 0),
                                   ("gelib_mem_alloc_class0", 0), ("gelib_mem_alloc_class1", 0),
                                   ("dl_pool_alloc_zeroed", 0)):
            with self.subTest(allocator=allocator):
                sizes = ("0x7A0", "0x900") if size_in == 0 else ("0x900", "0x7A0")
                self.sources = {"game/a/alloc.cpp": made % (*sizes, allocator)}
                code, lines = self.run_check()
                self.assertEqual(lines, [
                    "game/a/alloc.cpp:4: a block of 1952 bytes for ResidentActorC (class table 0x089BCA4C), "
                    "whose SIZE is 2064: the class's fields would lie past it"])
                self.sources = {"game/a/alloc.cpp": made % (*reversed(sizes), allocator)}
                self.assertEqual(self.run_check(), (0, []))
                self.assertIn("game/a/alloc.cpp:4: 2304 bytes for ResidentActorC", self.summary.getvalue())
        # The size set by a helper from its argument, in the allocator's own register.
        helper = ("void size_args(u32 size) {\n  a0() = size;\n  a1() = 0x900;\n}\n"
                  "KIT_BODY(make) {\n  size_args(%s);\n  KIT_CALL_NOADDR(1, gelib_mem_alloc_class0);\n"
                  "  psp_store_u32(reg(R_V0), 0x089bca4c);\n}\n")
        self.sources = {"game/a/alloc.cpp": helper % "0x7A0"}
        self.assertEqual(self.run_check()[1], [
            "game/a/alloc.cpp:7: a block of 1952 bytes for ResidentActorC (class table 0x089BCA4C), "
            "whose SIZE is 2064: the class's fields would lie past it"])
        self.sources = {"game/a/alloc.cpp": "KIT_BODY(make) {\n  reg(R_A1) = 0x7A0;\n  KIT_CALL_NOADDR(1, malloc);\n}\n"}
        self.assertEqual(self.run_check(), (0, []))
        self.assertIn("game/a/alloc.cpp:3: a size computed at run time: no a0 set in the function before the call to "
                      "malloc", self.summary.getvalue())
        # A function whose name only ends like an allocator's allocates nothing.
        self.sources = {"game/a/alloc.cpp": made % ("0x7A0", "0x7A0", "not_malloc")}
        self.assertEqual(self.run_check(), (0, []))
        self.assertIn("0 of 0 blocks", self.summary.getvalue())

    def test_the_cache_keeps_each_sources_result(self):
        cache = os.path.join(self.root, "layout.cache")
        self.sources = {"game/a/factory.cpp": FACTORY % ("0x7A0", "0x820")}
        first = self.run_check(cache)
        self.assertEqual(first[0], 1)
        self.assertEqual(self.run_check(cache), first)
        self.sources = {"game/a/factory.cpp": FACTORY % ("0x810", "0x820") + "\n"}
        self.assertEqual(self.run_check(cache), (0, []))


if __name__ == "__main__":
    unittest.main()
