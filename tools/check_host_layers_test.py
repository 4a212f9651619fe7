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
            ("host/shell/a.cpp", '#include "host/app/startup.h"\n', "shell includes host/app/startup.h (app sits above it)"),
            ("host/shell/a.h", '#include "host/options.h"\n', "shell includes host/options.h (app sits above it)"),
            ("host/net/a.h", '#include "host/testdata/peer.h"\n', "net includes host/testdata/peer.h (app sits above it)"),
            ("host/io/a.cpp", '  #  include "game/kit/modules.h"\n', "io includes game/kit/modules.h (game sits above it)"),
            ("host/shell/a.cpp", '#include "kit_gen/imports.h"\n', "shell includes kit_gen/imports.h (game sits above it)"),
            ("host/core/a.cpp", '#include "game_records/eboot/globals.h"\n', "core includes game_records/eboot/globals.h (game sits above it)"),
            ("game/eboot/a.cpp", '#include "host/app/startup_keys.h"\n', "game includes host/app/startup_keys.h (app sits above it)"),
            ("game/kit/a.h", '#include "host/app/fixture/x.h"\n', "game includes host/app/fixture/x.h (app sits above it)"),
        ]
        for path, text, message in cases:
            with self.subTest(path=path):
                problems = check_host_layers.check_tree(self.tree({path: text}))
                self.assertEqual(problems, [f"{path}:1: {message}"])

    def test_downward_includes_tests_and_startup_pass(self):
        root = self.tree({
            "host/core/a.cpp": '#include "host/core/b.h"\n#include "host/platform/file.h"\n#include <vector>\n',
            "host/shell/a.cpp": '#include "host/kernel/threads.h"\n#include "host/graphics/display.h"\n',
            "host/app/startup.cpp": '#include "game/kit/modules.h"\n#include "host/shell/ctrl.h"\n',
            "host/app/fixture/m.cpp": '#include "game/kit/kit.h"\n#include "host/app/startup.h"\n',
            "host/kernel/a_test.cpp": '#include "host/audio/sas.h"\n',
            "host/core/a_bench.cpp": '#include "host/kernel/threads.h"\n',
            "game/eboot/a.cpp": '#include "host/core/types.h"\n#include "host/shell/ctrl.h"\n#include "game/kit/kit.h"\n',
            "game/eboot/a_test.cpp": '#include "host/app/startup_keys.h"\n',
        })
        self.assertEqual(check_host_layers.check_tree(root), [])

    def test_the_line_of_each_offence_is_named(self):
        # The file opens with a line break, so line 1 is empty and the offence is on line 5.
        root = self.tree({"host/io/a.cpp": '\n// one\n#include "host/core/types.h"\n\n#include "host/net/hub.h"\n'})
        self.assertEqual(check_host_layers.check_tree(root),
                         ["host/io/a.cpp:5: io includes host/net/hub.h (net sits beside it)"])

    def test_the_repository_passes(self):
        self.assertEqual(check_host_layers.check_tree(REPO), [])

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
