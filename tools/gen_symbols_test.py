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

    def test_one_header_serves_a_batch_of_sources(self):
        symbols = GOOD_SYMBOLS + "eboot\t0x08804100\th\t\tfunction\t\neboot\t0x08804200\tunused\t\tfunction\t\n"
        d, paths = self.tables(symbols=symbols)
        members = []
        for name, text in (("a_test.cpp", "u32 x = f::address;\n"), ("b_test.cpp", "u32 y = h::address;\n")):
            members.append(os.path.join(d, "game", name))
            os.makedirs(os.path.dirname(members[-1]), exist_ok=True)
            with open(members[-1], "w") as f:
                f.write(text)
        listing = os.path.join(d, "sources.list")
        with open(listing, "w") as f:
            f.write(members[0] + "\n" + "kit_uses/batches/one.cpp.h\t" + "\t".join(members) + "\n")
        out = self.generate(d, paths, "--uses", listing, "--uses-root", d)
        with open(os.path.join(out, "kit_uses", "batches", "one.cpp.h")) as f:
            text = f.read()
        self.assertIn("using f = psp_func_08804000;", text)  # from the first member
        self.assertIn("using h = psp_func_08804100;", text)  # from the second
        self.assertNotIn("using unused", text)
        with open(os.path.join(out, "kit_uses", "game", "a_test.cpp.h")) as f:
            self.assertNotIn("using h =", f.read())  # a member's own header is still its own

    def test_per_source_module_headers_only_forward(self):
        d, paths = self.tables()
        out = self.generate(d, paths, "--per-source")
        with open(os.path.join(out, "kit_gen", "eboot.h")) as f:
            text = f.read()
        self.assertIn("#include KIT_USES_HEADER", text)
        self.assertNotIn("psp_func_", text)
        with open(os.path.join(out, "kit_gen", "modules.h")) as f:
            self.assertIn("namespace game::ovl { inline constexpr int KIT_MODULE_ID = 1;", f.read())

    # Two overlays with the same code at 0x09a5f200 (a function with one resume entry) and 0x09a5f300.
    SHARED_MODULES = MODULES + "ovl2\tovl2.ovl\t0x09a5f200\t0x0000abce\novl3\tovl3.ovl\t0x09a5f200\t0x0000abcf\n"
    SHARED_SYMBOLS = GOOD_SYMBOLS + "".join(
        f"{m}\t0x09a5f200\tmethod\t\tfunction\t\n{m}\t0x09a5f218\tpsp_func_09A5F218\t\tinner\t\n"
        f"{m}\t0x09a5f300\town\t\tfunction\t\n" for m in ("ovl", "ovl2", "ovl3"))
    SHARED_HEADER = "host\taddress\tmodules\n"

    def shared(self, table, symbols=None):
        d, paths = self.tables(symbols=symbols or self.SHARED_SYMBOLS, modules=self.SHARED_MODULES)
        p = os.path.join(d, "shared_bodies.tsv")
        with open(p, "w") as f:
            f.write(self.SHARED_HEADER + table)
        return d, paths, p

    def test_shared_table_gives_the_hosts_rows_with_their_inner_entries(self):
        d, paths, table = self.shared("ovl\t0x09a5f200\tovl2,ovl3\n")
        modules, _, _ = gen_symbols.load_tables(*paths)
        served = gen_symbols.load_shared(table, modules)
        self.assertEqual(served, {("ovl2", 0x09a5f200): "ovl", ("ovl2", 0x09a5f218): "ovl",
                                  ("ovl3", 0x09a5f200): "ovl", ("ovl3", 0x09a5f218): "ovl"})

    def test_an_inner_entry_of_a_shared_function_follows_its_hosts_own_host(self):
        # ovl serves its function to ovl2; ovl's resume entry is ovl3's: ovl2 takes it from ovl3.
        d, paths, table = self.shared("ovl\t0x09a5f200\tovl2\novl3\t0x09a5f218\tovl\n")
        modules, _, _ = gen_symbols.load_tables(*paths)
        served = gen_symbols.load_shared(table, modules)
        self.assertEqual(served, {("ovl2", 0x09a5f200): "ovl", ("ovl2", 0x09a5f218): "ovl3",
                                  ("ovl", 0x09a5f218): "ovl3"})
        out = self.generate(d, paths, "--shared", table)
        with open(os.path.join(out, "kit_gen", "ovl2_entries_09A40000.cpp")) as f:
            text = f.read()
        self.assertIn("{0x09A5F200u, &::game::ovl::psp_func_09A5F200::fn}", text)
        self.assertIn("{0x09A5F218u, &::game::ovl3::psp_func_09A5F218::fn}", text)

    def test_shared_table_refuses_rows_that_name_nothing_or_twice(self):
        other_inner = self.SHARED_SYMBOLS.replace("ovl3\t0x09a5f218\tpsp_func_09A5F218\t\tinner\t\n",
                                                  "ovl3\t0x09a5f21c\tpsp_func_09A5F21C\t\tinner\t\n")
        cases = [
            ("unknown host module 'nowhere'", "nowhere\t0x09a5f200\tovl2\n", None),
            ("host ovl has no row at 0x09a5f204", "ovl\t0x09a5f204\tovl2\n", None),
            ("shared with no module", "ovl\t0x09a5f200\t\n", None),
            ("unknown module 'ovl9'", "ovl\t0x09a5f200\tovl9\n", None),
            ("the host is listed", "ovl\t0x09a5f200\tovl,ovl2\n", None),
            ("ovl2 0x09a5f200: listed twice", "ovl\t0x09a5f200\tovl2,ovl2\n", None),
            ("eboot has no row at 0x09a5f200", "ovl\t0x09a5f200\teboot\n", None),
            ("kind differs", "ovl\t0x09a5f218\teboot\n",
             self.SHARED_SYMBOLS + "eboot\t0x09a5f218\tx\t\tfunction\t\n"),
            ("ovl3 0x09a5f200: its inner entries differ", "ovl\t0x09a5f200\tovl3\n", other_inner),
            ("ovl2 0x09a5f200: already served by the row on line 2",
             "ovl\t0x09a5f200\tovl2\novl3\t0x09a5f200\tovl2\n", None),
            ("ovl2 0x09a5f218: already served", "ovl\t0x09a5f200\tovl2\novl\t0x09a5f218\tovl2\n", None),
            ("host ovl2 0x09a5f200 is itself served by ovl", "ovl\t0x09a5f200\tovl2\novl2\t0x09a5f200\tovl3\n", None),
        ]
        for pattern, table, symbols in cases:
            with self.subTest(pattern=pattern):
                d, paths, p = self.shared(table, symbols)
                modules, _, _ = gen_symbols.load_tables(*paths)
                with self.assertRaises(gen_symbols.TableError) as e:
                    gen_symbols.load_shared(p, modules)
                self.assertRegex(str(e.exception), pattern)

    def test_a_served_row_registers_the_hosts_entry_and_keeps_only_a_weak_alias(self):
        d, paths, table = self.shared("ovl\t0x09a5f200\tovl2\n")
        out = self.generate(d, paths, "--shared", table)
        with open(os.path.join(out, "kit_gen", "ovl2_entries_09A40000.cpp")) as f:
            text = f.read()
        self.assertIn("{0x09A5F200u, &::game::ovl::psp_func_09A5F200::fn}", text)
        self.assertIn("{0x09A5F218u, &::game::ovl::psp_func_09A5F218::fn}", text)
        self.assertIn("{0x09A5F300u, &psp_func_09A5F300::fn}", text)  # its own
        self.assertIn('KIT_GEN_SERVED("_ZN4game4ovl217psp_func_09A5F2004bodyEj")', text)
        self.assertNotIn("KIT_GEN_FUNCTION(psp_func_09A5F200", text)
        self.assertNotIn("KIT_GEN_INNER(psp_func_09A5F218", text)
        self.assertIn("KIT_GEN_FUNCTION(psp_func_09A5F300", text)
        with open(os.path.join(out, "kit_gen", "ovl_entries_09A40000.cpp")) as f:
            host = f.read()
        self.assertIn("KIT_GEN_FUNCTION(psp_func_09A5F200", host)
        self.assertNotIn("KIT_GEN_SERVED", host)

    def test_the_source_of_a_host_body_links_it_as_each_served_modules(self):
        d, paths, table = self.shared("ovl\t0x09a5f200\tovl2,ovl3\n")
        os.makedirs(os.path.join(d, "game"))
        with open(os.path.join(d, "game", "forms.h"), "w") as f:
            f.write("#define LEAF_FORM(F, V) KIT_BODY(F) { KIT_ENTER(F); }\n"
                    "#define CONSTANT_FORM(F) LEAF_FORM(F, 1)\n"
                    "#define OTHER(X, F) KIT_BODY(F) {}\n")
        sources = {"host.cpp": 'namespace game::ovl {\nKIT_BODY(method) {}\n}\n',
                   "form.cpp": '#include "game/forms.h"\nnamespace game::ovl {\nCONSTANT_FORM(method)\n}\n',
                   "elsewhere.cpp": 'namespace game::ovl2 {\nKIT_BODY(method) {}\n}\n',
                   "caller.cpp": 'namespace game::ovl {\nKIT_BODY(own) { KIT_CALL(0x09a5f310, method); }\n}\n'}
        listing = os.path.join(d, "sources.list")
        with open(listing, "w") as f:
            for name, text in sources.items():
                with open(os.path.join(d, "game", name), "w") as g:
                    g.write(text)
                f.write(os.path.join(d, "game", name) + "\n")
        out = self.generate(d, paths, "--shared", table, "--uses", listing, "--uses-root", d)
        alias = ('asm(".globl _ZN4game4ovl317psp_func_09A5F2004bodyEj\\n'
                 '.set _ZN4game4ovl317psp_func_09A5F2004bodyEj, _ZN4game3ovl17psp_func_09A5F2004bodyEj\\n");')
        for name, expected in (("host.cpp", True), ("form.cpp", True), ("elsewhere.cpp", False), ("caller.cpp", False)):
            with self.subTest(source=name):
                with open(os.path.join(out, "kit_uses", "game", name + ".h")) as f:
                    text = f.read()
                self.assertEqual(alias in text, expected)
                self.assertEqual("_ZN4game4ovl217psp_func_09A5F2004bodyEj" in text, expected)


if __name__ == "__main__":
    unittest.main()
