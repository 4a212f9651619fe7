#!/usr/bin/env python3
"""Tests of check_host_layers.py: a wrong-way include fails, the layers' own order passes, and
the repository's host tree passes as it stands."""

import os
import shutil
import tempfile
import unittest

import check_host_layers

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class HostLayers(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return root

    def test_wrong_way_includes_are_refused(self):
        cases = [
            ("host/core/a.cpp", '#include "host/kernel/threads.h"\n', "core includes host/kernel/threads.h (kernel sits above it)"),
            ("host/kernel/a.h", '#include "host/audio/channel_ring.h"\n', "kernel includes host/audio/channel_ring.h (audio sits beside it)"),
            ("host/platform/a.cpp", '#include "host/core/types.h"\n', "platform includes host/core/types.h (core sits above it)"),
            ("host/graphics/a.cpp", '#include "host/shell/window.h"\n', "graphics includes host/shell/window.h (shell sits above it)"),
            ("host/shell/a.cpp", '#include "app/startup.h"\n', "shell includes app/startup.h (app sits above it)"),
            ("host/net/a.h", '#include "app/fixture/peer.h"\n', "net includes app/fixture/peer.h (app sits above it)"),
            ("host/io/a.cpp", '  #  include "game/kit/modules.h"\n', "io includes game/kit/modules.h (game sits above it)"),
            ("host/shell/a.cpp", '#include "kit_gen/imports.h"\n', "shell includes kit_gen/imports.h (game sits above it)"),
            ("host/core/a.cpp", '#include "game_records/eboot/globals.h"\n', "core includes game_records/eboot/globals.h (game sits above it)"),
            ("host/kernel/a.cpp", '#include "game/kit/kit.h"\n', "kernel includes game/kit/kit.h (game sits above it)"),
            ("game/eboot/a.cpp", '#include "app/startup_keys.h"\n', "game includes app/startup_keys.h (app sits above it)"),
            ("game/kit/a.h", '#include "app/fixture/x.h"\n', "game includes app/fixture/x.h (app sits above it)"),
        ]
        for path, text, message in cases:
            with self.subTest(path=path):
                problems = check_host_layers.check_tree(self.tree({path: text}))
                self.assertEqual(problems, [f"{path}:1: {message}"])

    def test_downward_includes_tests_and_startup_pass(self):
        root = self.tree({
            "host/core/a.cpp": '#include "host/core/b.h"\n#include "host/platform/file.h"\n#include <vector>\n',
            "host/shell/a.cpp": '#include "host/kernel/threads.h"\n#include "host/graphics/display.h"\n',
            "app/startup.cpp": '#include "game/kit/modules.h"\n#include "host/shell/ctrl.h"\n',
            "app/fixture/m.cpp": '#include "game/kit/kit.h"\n#include "app/startup.h"\n',
            "host/kernel/a_test.cpp": '#include "host/audio/sas.h"\n',
            "host/core/a_bench.cpp": '#include "host/kernel/threads.h"\n',
            "game/eboot/a.cpp": '#include "host/core/types.h"\n#include "host/shell/ctrl.h"\n#include "game/kit/kit.h"\n',
            "game/eboot/a_test.cpp": '#include "app/startup_keys.h"\n',
        })
        self.assertEqual(check_host_layers.check_tree(root), [])

    def test_the_line_of_each_offence_is_named(self):
        # The file opens with a line break, so line 1 is empty and the offence is on line 5.
        root = self.tree({"host/io/a.cpp": '\n// one\n#include "host/core/types.h"\n\n#include "host/net/hub.h"\n'})
        self.assertEqual(check_host_layers.check_tree(root),
                         ["host/io/a.cpp:5: io includes host/net/hub.h (net sits beside it)"])

    def test_a_circle_between_the_sources_of_a_folder_is_refused(self):
        shared = {"host/mods/shared.h": "void a_run();\nint b_root();\nint c_step(int n);\n"}
        one_way = {"host/mods/a.cpp": 'void a_run() {\n  b_root();\n}\n',
                   "host/mods/b.cpp": 'int b_root() { return 1; }\n'}
        cases = [
            ("two files that need each other through one header",
             {"host/mods/b.cpp": 'int b_root() {\n  a_run();\n  return 1;\n}\n'},
             ["host/mods: circle a.cpp -> b.cpp -> a.cpp (each needs a function the next defines)"]),
            ("a way round three files",
             {"host/mods/b.cpp": 'int b_root() { return c_step(2); }\n',
              "host/mods/c.cpp": 'int c_step(int n) {\n  if (n) a_run();\n  return n;\n}\n'},
             ["host/mods: circle a.cpp -> b.cpp -> c.cpp -> a.cpp (each needs a function the next defines)"]),
            ("one way only", {}, []),
            ("a mention in a comment or a text, a member and a helper of its own are not needs",
             {"host/mods/b.cpp": ('// a_run() calls this\nstruct t { void a_run() {} };\n'
                                  'int b_root() {\n  t x;\n  x.a_run();\n  std::puts("a_run()");\n  return 1;\n}\n'),
              "host/mods/c.cpp": 'static void a_run() {}\nint c_step(int n) { return n; }\n'},
             []),
            ("files of two folders are not one circle",
             {"host/audio/b.cpp": 'int b_root() {\n  a_run();\n  return 1;\n}\n',
              "host/mods/b.cpp": None},
             []),
            ("tests may lean on anything",
             {"host/mods/b_test.cpp": 'void t() { a_run(); }\n'}, []),
        ]
        for label, change, expected in cases:
            with self.subTest(label):
                files = {**shared, **one_way, **change}
                root = self.tree({path: text for path, text in files.items() if text is not None})
                self.assertEqual(check_host_layers.folder_circles(root), expected)

    def test_the_app_folder_is_checked_like_the_host_folders(self):
        # The program's top lives beside host/; its sources may lean on each other one way only too.
        root = self.tree({"app/a.h": "void a_go();\nvoid b_go();\n", "app/a.cpp": "void a_go() { b_go(); }\n",
                          "app/b.cpp": "void b_go() { a_go(); }\n"})
        self.assertEqual(check_host_layers.folder_circles(root),
                         ["app: circle a.cpp -> b.cpp -> a.cpp (each needs a function the next defines)"])

    def test_an_uncut_circle_passes_only_with_the_same_files(self):
        files = {"host/net/x.h": "void x_send();\nvoid y_take();\nvoid z_log();\n",
                 "host/net/x.cpp": 'void x_send() { y_take(); }\n',
                 "host/net/y.cpp": 'void y_take() { x_send(); }\n'}
        uncut = {("host/net", frozenset({"x.cpp", "y.cpp"}))}
        self.assertEqual(check_host_layers.folder_circles(self.tree(files), uncut), [])
        files["host/net/z.cpp"] = 'void z_log() { x_send(); }\n'
        files["host/net/y.cpp"] = 'void y_take() {\n  x_send();\n  z_log();\n}\n'
        self.assertEqual(check_host_layers.folder_circles(self.tree(files), uncut),
                         ["host/net: circle x.cpp -> y.cpp -> x.cpp (each needs a function the next defines)"])
        root = self.tree({"host/core/a.h": "void a_go();\nvoid b_go();\n", "host/core/a.cpp": "void a_go() { b_go(); }\n",
                          "host/core/b.cpp": "void b_go() { a_go(); }\n"})
        stamp = os.path.join(root, "stamp")
        self.assertEqual(check_host_layers.main(["--root", root, "--stamp", stamp]), 1)
        self.assertFalse(os.path.exists(stamp))

    def test_the_repository_passes(self):
        self.assertEqual(check_host_layers.check_tree(REPO), [])
        self.assertEqual(check_host_layers.folder_circles(REPO), [])

    def test_a_refusal_fails_the_command_and_writes_no_stamp(self):
        root = self.tree({"host/core/a.cpp": '#include "host/io/iso9660.h"\n'})
        stamp = os.path.join(root, "stamp")
        self.assertEqual(check_host_layers.main(["--root", root, "--stamp", stamp]), 1)
        self.assertFalse(os.path.exists(stamp))
        os.remove(os.path.join(root, "host/core/a.cpp"))
        self.assertEqual(check_host_layers.main(["--root", root, "--stamp", stamp]), 0)
        self.assertTrue(os.path.exists(stamp))


if __name__ == "__main__":
    unittest.main()
