#!/usr/bin/env python3
"""Tests of gen_symbols.py: the tables it refuses, and its output's stability."""

import os
import shutil
import tempfile
import unittest

import gen_symbols

SYMBOLS_HEADER = "module\taddress\tname\taliases\tkind\tcheck\n"
MODULES = "module\tfile\tload_address\thash\neboot\tEBOOT.BIN\t0x08804000\tunknown\novl\tovl.ovl\t0x09a5f200\t0x0000abcd\n"
IMPORTS_HEADER = "nid\tname\tlibrary\tstub_address\tregistered\n"
GOOD_SYMBOLS = (SYMBOLS_HEADER + "eboot\t0x08804000\tf\t\tfunction\t\n"
                "eboot\t0x08804008\tpsp_func_08804008\t\tinner\t\n"
                "eboot\t0x08805000\tsceA\t\tstub\t\n")
GOOD_IMPORTS = IMPORTS_HEADER + "0x00000001\tsceA\tLib\t0x08805000\tyes\n0x00000002\t\t\t\tno\n"


class GenSymbolsTest(unittest.TestCase):
    def tables(self, symbols=GOOD_SYMBOLS, modules=MODULES, imports=GOOD_IMPORTS):
        d = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, d, ignore_errors=True)
        paths = []
        for name, text in (("symbols.tsv", symbols), ("modules.tsv", modules), ("imports.tsv", imports)):
            p = os.path.join(d, name)
            with open(p, "w") as f:
                f.write(text)
            paths.append(p)
        return d, paths

    def refuses(self, pattern, **tables):
        _, paths = self.tables(**tables)
        with self.assertRaises(gen_symbols.TableError) as e:
            gen_symbols.load_tables(*paths)
        self.assertRegex(str(e.exception), pattern)

    def test_accepts_good_tables_and_owns_inner_entries(self):
        _, paths = self.tables()
        modules, imports, stubs = gen_symbols.load_tables(*paths)
        eboot = modules["eboot"].symbols
        self.assertEqual(eboot[1][4], 0x08804000)  # owner of the inner entry
        self.assertEqual(stubs[0x08805000], 1)
        self.assertEqual(imports[1][1], "import_00000002")

    def test_refuses_malformed_and_duplicate_rows(self):
        cases = [
            ("symbols.tsv:2: 5 columns", SYMBOLS_HEADER + "eboot\t0x08804000\tf\t\tfunction\n"),
            ("not 0x and eight hex digits", SYMBOLS_HEADER + "eboot\t0x8804000\tf\t\tfunction\t\n"),
            ("not a multiple of 4", SYMBOLS_HEADER + "eboot\t0x08804002\tf\t\tfunction\t\n"),
            ("kind 'func'", SYMBOLS_HEADER + "eboot\t0x08804000\tf\t\tfunc\t\n"),
            ("already on line 2", SYMBOLS_HEADER + "eboot\t0x08804000\tf\t\tfunction\t\neboot\t0x08804000\tg\t\tfunction\t\n"),
            ("name 'f' of module eboot already", SYMBOLS_HEADER + "eboot\t0x08804000\tf\t\tfunction\t\neboot\t0x08804004\tf\t\tfunction\t\n"),
            ("unknown module 'nowhere'", SYMBOLS_HEADER + "nowhere\t0x08804000\tf\t\tfunction\t\n"),
            ("reserved", SYMBOLS_HEADER + "eboot\t0x08804000\tdelete\t\tfunction\t\n"),
            ("does not match its address", SYMBOLS_HEADER + "eboot\t0x08804000\tpsp_func_08804004\t\tfunction\t\n"),
            ("not a C\\+\\+ identifier", SYMBOLS_HEADER + "eboot\t0x08804000\tf-1\t\tfunction\t\n"),
        ]
        for pattern, symbols in cases:
            with self.subTest(pattern=pattern):
                self.refuses(pattern, symbols=symbols, imports=IMPORTS_HEADER)

    def test_refuses_imports_that_name_nothing(self):
        self.refuses("no 'stub' row", imports=IMPORTS_HEADER + "0x00000001\tsceA\tLib\t0x08805004\tyes\n")
        self.refuses("stub of no import", imports=IMPORTS_HEADER)
        self.refuses("NID 0x00000001 already", imports=GOOD_IMPORTS + "0x00000001\tsceB\tLib\t\tyes\n")

    def test_rewrites_only_changed_files(self):
        d, paths = self.tables()
        out = os.path.join(d, "out")
        args = ["--symbols", paths[0], "--modules", paths[1], "--imports", paths[2], "--out", out]
        self.assertEqual(gen_symbols.main(args), 0)
        header = os.path.join(out, "kit_gen", "eboot.h")
        os.utime(header, (1, 1))
        self.assertEqual(gen_symbols.main(args), 0)
        self.assertEqual(os.stat(header).st_mtime, 1)
        listed = gen_symbols.main(args + ["--list"])
        self.assertEqual(listed, 0)

    def generate(self, d, paths, *extra):
        out = os.path.join(d, "out")
        args = ["--symbols", paths[0], "--modules", paths[1], "--imports", paths[2], "--out", out]
        self.assertEqual(gen_symbols.main(args + list(extra)), 0)
        return out

    def test_an_added_row_rewrites_only_its_windows_entries(self):
        far = "eboot\t0x08900000\tg\t\tfunction\t\n"
        d, paths = self.tables(symbols=GOOD_SYMBOLS + far)
        out = self.generate(d, paths, "--per-source")
        kit_gen = os.path.join(out, "kit_gen")
        before = {f: os.stat(os.path.join(kit_gen, f)).st_mtime_ns for f in os.listdir(kit_gen)}
        self.assertIn("eboot_entries_08800000.cpp", before)
        self.assertIn("eboot_entries_08900000.cpp", before)
        for f in before:
            os.utime(os.path.join(kit_gen, f), ns=(1, 1))
        with open(paths[0], "a") as f:
            f.write("eboot\t0x08900010\tpsp_func_08900010\t\tinner\t\n")
        self.generate(d, paths, "--per-source")
        changed = sorted(f for f in before if os.stat(os.path.join(kit_gen, f)).st_mtime_ns != 1)
        self.assertEqual(changed, ["eboot_entries_08900000.cpp"])

    def test_per_source_headers_hold_only_what_the_source_names(self):
        symbols = GOOD_SYMBOLS + ("eboot\t0x08804100\th\th_alias\tfunction\t\n"
                                  "eboot\t0x08804200\tunused\t\tfunction\t\n"
                                  "ovl\t0x09a5f200\tfar\t\tfunction\t\n")
        d, paths = self.tables(symbols=symbols)
        source = os.path.join(d, "game", "part.cpp")
        os.makedirs(os.path.dirname(source))
        with open(os.path.join(d, "game", "part.h"), "w") as f:
            f.write("// unused in a comment\nconstexpr int X = 1;  // uses ovl::far below\nusing T = ovl::far;\n")
        with open(source, "w") as f:
            f.write('#include "game/part.h"\nKIT_ENTRIES(f, inner(0x08804008));\nKIT_BODY(f) {\n'
                    '  KIT_BEGIN(f);\n  KIT_CALL_NOADDR(1, h_alias);\n  KIT_IMPORT_NOADDR(2, sceA);\n'
                    '  const char* s = "unused";\n}\n')
        listing = os.path.join(d, "sources.list")
        with open(listing, "w") as f:
            f.write(source + "\n")
        out = self.generate(d, paths, "--uses", listing, "--uses-root", d)
        with open(os.path.join(out, "kit_uses", "game", "part.cpp.h")) as f:
            text = f.read()
        self.assertIn("using f = psp_func_08804000;", text)
        self.assertIn("using h_alias = psp_func_08804100;", text)
        self.assertNotIn("using h =", text)  # a name the source does not use
        self.assertIn("using far = psp_func_09A5F200;", text)  # named by the included header
        self.assertNotIn("unused", text.split("\n", 1)[1])     # named only in a comment and a string
        # The body's inner-entry table, not the callee's; the import with its stub's tag.
        self.assertIn("kit_inner<psp_func_08804000> { static constexpr u32 count = 1u; "
                      "static constexpr u32 list[] = {0x08804008u}; }", text)
        self.assertNotIn("kit_inner<psp_func_08804100>", text)
        self.assertIn("KIT_TAG_FUNCTION(psp_func_08805000, 0x08805000u)", text)
        self.assertIn("struct sceA { static constexpr u32 nid = 0x00000001u; static constexpr bool has_stub = true; "
                      "using stub = ::game::eboot::psp_func_08805000; };", text)
        self.assertNotIn("import_00000002", text)

    def test_per_source_module_headers_only_forward(self):
        d, paths = self.tables()
        out = self.generate(d, paths, "--per-source")
        with open(os.path.join(out, "kit_gen", "eboot.h")) as f:
            text = f.read()
        self.assertIn("#include KIT_USES_HEADER", text)
        self.assertNotIn("psp_func_", text)
        with open(os.path.join(out, "kit_gen", "modules.h")) as f:
            self.assertIn("namespace game::ovl { inline constexpr int KIT_MODULE_ID = 1;", f.read())


if __name__ == "__main__":
    unittest.main()
