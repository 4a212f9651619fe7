#!/usr/bin/env python3
"""Builds the I/O tests' disc: a root folder with disc/ holding a small game-like tree, the same
tree as two ISO 9660 images made by xorriso (one with ";1" version suffixes and Rock Ridge, one
plain without suffixes), and, when libcdio's iso-info is installed, a manifest of every entry's
extent sector and size as that independent reader sees them.

usage: make_test_disc.py OUT_DIR XORRISO [ISO_INFO]
"""
import os
import re
import shutil
import subprocess
import sys


def content(name, size):
    # A per-file byte stream (32-bit LCG seeded from the name), so a misplaced extent shows.
    seed = 2166136261
    for ch in name.encode():
        seed = ((seed ^ ch) * 16777619) & 0xFFFFFFFF
    out = bytearray(size)
    x = seed
    for i in range(size):
        x = (x * 1103515245 + 12345) & 0xFFFFFFFF
        out[i] = x >> 24
    return bytes(out)


def tree_files():
    files = {
        "PSP_GAME/SYSDIR/EBOOT.BIN": 10000,
        "PSP_GAME/USRDIR/DATA/BIG.BIN": 4 * 1024 * 1024 + 777,
        "PSP_GAME/USRDIR/EDGE/ZERO.BIN": 0,
        "PSP_GAME/USRDIR/EDGE/ONE.BIN": 1,
        "PSP_GAME/USRDIR/EDGE/S2047.BIN": 2047,
        "PSP_GAME/USRDIR/EDGE/S2048.BIN": 2048,
        "PSP_GAME/USRDIR/EDGE/S2049.BIN": 2049,
        "PSP_GAME/USRDIR/EDGE/S4096.BIN": 4096,
        "A/B/C/D/E/F/DEEP.TXT": 300,
        "README": 64,
        "docs/lower_name.txt": 100,
    }
    # Enough records that the directory runs on into further sectors.
    for i in range(120):
        files["MANY/F%03d.DAT" % i] = i * 7
    return files


def main():
    out, xorriso = sys.argv[1], sys.argv[2]
    iso_info = sys.argv[3] if len(sys.argv) > 3 else ""
    disc = os.path.join(out, "root", "disc")
    shutil.rmtree(os.path.join(out, "root"), ignore_errors=True)
    for rel, size in tree_files().items():
        path = os.path.join(disc, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content(rel, size))
    # name: (xorriso options, iso-info options). libcdio cannot walk an image with Rock Ridge
    # while told to ignore it, so the versioned image is listed with its Rock Ridge names.
    images = {
        "versioned.iso": ([], []),
        "plain.iso": (["-rockridge", "off", "-compliance", "omit_version"], ["--no-rock-ridge"]),
    }
    for name, (extra, info_options) in images.items():
        iso = os.path.join(out, name)
        if os.path.exists(iso):
            os.remove(iso)
        subprocess.run([xorriso, "-abort_on", "FAILURE", "-outdev", iso] + extra + ["-map", disc, "/", "-commit"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        manifest = os.path.join(out, name + ".manifest")
        if os.path.exists(manifest):
            os.remove(manifest)
        if iso_info:
            write_manifest(iso_info, info_options, iso, manifest)
    with open(os.path.join(out, "stamp"), "w") as f:
        f.write("ok\n")


ENTRY = re.compile(r"^\s+(\S+).*\[LSN\s+(\d+)\]\s+(\d+)\s+\S+\s+\d+\s+\d+\s+[\d:]+\s+(.*)$")


def write_manifest(iso_info, options, iso, manifest):
    listing = subprocess.run([iso_info] + options + ["-l", iso], check=True, capture_output=True,
                             text=True).stdout
    rows = []
    folder = None
    for line in listing.splitlines():
        if line.startswith("/") and line.endswith(":"):
            folder = line[:-1]
            continue
        m = ENTRY.match(line)
        if folder is None or not m:
            continue
        kind, lsn, size, name = m.group(1), m.group(2), m.group(3), m.group(4)
        if name in (".", ".."):
            continue
        # A plain ISO name keeps the dot of an empty extension ("README."); games ask for "README".
        if name.endswith("."):
            name = name[:-1]
        rows.append("%s%s\t%s\t%s\t%s\n" % (folder, name, lsn, size, "d" if kind.startswith("d") else "-"))
    with open(manifest, "w") as f:
        f.writelines(rows)


if __name__ == "__main__":
    main()
