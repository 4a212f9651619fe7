#!/usr/bin/env python3
"""Tests of check_env_docs.py: a variable a program reads without a row, a row nobody reads and a
README copy of the help that drifted are each reported; tests' variables and families pass."""

import os
import shutil
import stat
import tempfile
import unittest

import check_env_docs

TABLE = '''constexpr env_row ENVIRONMENT[] = {
    {ENV_HOST, "SKQL_A", "a"},
    {ENV_DEVELOPER, "SKQL_TRACE_<CHANNEL>", "traces"},
};
'''


class EnvDocs(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        files = {"app/options.cpp": TABLE, **files}
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return root

    def test_every_read_variable_needs_its_row(self):
        root = self.tree({
            "host/a.cpp": 'env_get("SKQL_A"); env_get(std::string("SKQL_TRACE_") + c);\n',
            "launcher/b.cpp": '\n  getenv("SKQL_B");\n',
            "host/a_test.cpp": 'getenv("SKQL_ONLY_A_TEST");\n',
            "launcher/fake_host.cpp": 'getenv("SKQL_FAKE");\n',
        })
        self.assertEqual(check_env_docs.faults(root),
                         ["launcher/b.cpp:2: SKQL_B is read but app/options.cpp's ENVIRONMENT has no row for it"])

    def test_rows_nobody_reads_are_reported(self):
        root = self.tree({"host/a.cpp": 'env_get("SKQL_A");\n'})
        self.assertEqual(check_env_docs.faults(root),
                         ["app/options.cpp: the row SKQL_TRACE_<CHANNEL> names a family no source reads (SKQL_TRACE_...)"])

    def test_readme_copy_of_the_help_must_match(self):
        program_text = "#!/bin/sh\necho \"usage: $0 X\"\necho\necho 'environment:'\necho '  SKQL_A  a'\n"
        readme_good = "# t\n\n    usage: build/release/skql_host X\n\n    environment:\n      SKQL_A  a\n\nmore\n"
        readme_bad = readme_good.replace("SKQL_A  a", "SKQL_A  b")
        for readme, expected in ((readme_good, []), (readme_bad, [
                "README.md: the help's copy differs from `--help` at its line 4: "
                "README has '  SKQL_A  b', --help prints '  SKQL_A  a'"])):
            with self.subTest(expected=expected):
                root = self.tree({"host/a.cpp": '"SKQL_A" "SKQL_TRACE_"', "README.md": readme, "prog": program_text})
                prog = os.path.join(root, "prog")
                os.chmod(prog, os.stat(prog).st_mode | stat.S_IXUSR)
                self.assertEqual(check_env_docs.faults(root, prog), expected)

    def test_the_repository_passes(self):
        repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        self.assertEqual(check_env_docs.faults(repo), [])


if __name__ == "__main__":
    unittest.main()
