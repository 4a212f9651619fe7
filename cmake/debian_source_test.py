"""The Debian source fetch (cmake/debian_source.cmake) run by cmake -P: an unpacked copy is reused
without asking the archive, and a package the archive does not give stops with one line that
names it. The archive is a refused loopback port: nothing leaves the machine."""

import os
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REFUSED_ARCHIVE = "http://127.0.0.1:9/debian"


def fetch(sources_dir, package, version):
    """Runs the fetch of one package in script mode; (exit code, stdout, stderr)."""
    with tempfile.NamedTemporaryFile("w", suffix=".cmake", delete=False) as f:
        f.write("cmake_minimum_required(VERSION 3.25)\n"
                f"include({HERE}/debian_source.cmake)\n"
                f"skql_debian_source({package} {version} tree)\n"
                'message(STATUS "tree: ${tree}")\n')
        script = f.name
    try:
        p = subprocess.run(["cmake", f"-DSKQL_DEBIAN_SOURCES_DIR={sources_dir}",
                            f"-DSKQL_DEBIAN_ARCHIVE_URL={REFUSED_ARCHIVE}", "-P", script],
                           capture_output=True, text=True, timeout=120)
        return p.returncode, p.stdout, p.stderr
    finally:
        os.unlink(script)


class DebianSource(unittest.TestCase):
    def test_an_unpacked_copy_is_reused_without_the_archive(self):
        with tempfile.TemporaryDirectory() as d:
            tree = os.path.join(d, "rcheevos_11.6.0-1")
            os.makedirs(tree)
            open(os.path.join(tree, ".skql-unpacked"), "w").close()
            rc, out, err = fetch(d, "rcheevos", "11.6.0-1")
            self.assertEqual(rc, 0, err)
            self.assertIn("tree: " + tree, out)
            self.assertFalse(os.path.exists(os.path.join(d, "apt")))  # apt never ran

    def test_a_tree_left_half_unpacked_is_not_taken_for_a_copy(self):
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "rcheevos_11.6.0-1", "src"))  # no mark: an interrupted unpack
            rc, _, err = fetch(d, "rcheevos", "11.6.0-1")
            self.assertNotEqual(rc, 0)
            self.assertIn("Debian source package rcheevos 11.6.0-1: not fetched from", err)

    def test_a_package_that_cannot_be_had_stops_with_one_line_naming_it(self):
        with tempfile.TemporaryDirectory() as d:
            rc, _, err = fetch(d, "rcheevos", "9.9.9-9")
            self.assertNotEqual(rc, 0)
            lines = [l for l in err.splitlines() if "rcheevos 9.9.9-9" in l]
            self.assertEqual(len(lines), 1, err)
            log = os.path.join(d, "rcheevos_9.9.9-9.log")
            self.assertIn(log, lines[0])
            self.assertTrue(os.path.exists(log))
            # The private list names the archive; nothing was unpacked.
            with open(os.path.join(d, "apt", "etc", "sources.list"), encoding="utf-8") as f:
                listed = f.read()
            self.assertIn("deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " + REFUSED_ARCHIVE, listed)
            self.assertEqual([n for n in os.listdir(d) if n.startswith("rcheevos_9") and not n.endswith(".log")], [])


if __name__ == "__main__":
    unittest.main()
