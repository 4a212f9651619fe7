#!/usr/bin/env python3
"""Builds the synthetic boot image and runs skql_host on it (the ISO, --seconds N), then checks
the end-of-run report: the run ended on its time limit with exit code 0, the game kept its frame
pace, the overlays the image carries were switched in, the built-in mods were installed (each one
on or off, or left out with its own line where the image's code is not what it patches), and no
dispatch missed, no guest access was bad, no firmware call was unknown (but those of the NIDs a
scene's `unhandled_nids` names: firmware functions that have no handler in this system, which its
road calls) and no stack pointer came back unbalanced.

    python3 tools/boot_image_run.py --host build/release/skql_host --out DIR [--seconds 10] [--min-fps 25]
                                    [--scene NAME]

A scene's run takes the scene's press script and time, and must end with the game's words of its
expect.tsv as they are written there (read back through SKQL_PEEK). Each run leaves the functions
it entered in DIR/entered.txt (SKQL_ENTERED_LIST); --union DIR ... prints how many distinct ones
the runs of those folders entered together.

    python3 tools/boot_image_run.py --union DIR [DIR ...]
"""

import argparse
import os
import re
import subprocess
import sys

import boot_image

WATCHDOG_EXIT = 3
# The host's built-in mods (host/mods/mods.cpp), each of which prints one line at start-up.
BUILTIN_MODS = 3
# How a run can end, as the host prints it; only the first is a pass.
END_REASONS = ("time limit reached", "the game asked to exit", "window closed", "no guest thread is running any more",
               "stopped by SIGINT", "stopped by SIGTERM")


def report_number(log, label):
    m = re.search(r"^" + re.escape(label) + r"\s+(\d+)", log, re.M)
    return int(m.group(1)) if m else None


def end_reason(log):
    for reason in END_REASONS:
        if re.search(r"^" + re.escape(reason) + r"$", log, re.M):
            return reason
    return None


def mods_faults(log):
    """What the mods' start-up lines say went wrong: their range taken, a mod not built in, or
    fewer mods accounted for than the host has."""
    bad = []
    if re.search(r"^mods: 0x[0-9A-F]{8}-0x[0-9A-F]{8} is not free: built-in mods off$", log, re.M):
        bad.append("the built-in mods' range is not free: built-in mods off")
        return bad
    for title in re.findall(r"^mods: (.+): its code is not recompiled \(run setup\), left out$", log, re.M):
        bad.append(f"mod {title} is not built in")
    installed = re.findall(r"^mods: (.+) (?:on|off)$", log, re.M)
    left_out = re.findall(r"^mods: (.+): the game's code is not as expected, left out$", log, re.M)
    if len(installed) + len(left_out) + len(bad) < BUILTIN_MODS:
        bad.append(f"{len(installed)} mods installed and {len(left_out)} left out, of {BUILTIN_MODS}")
    return bad


PEEK_LINE = re.compile(r"^peek (\S+?)(?: = 0x[0-9A-F]{8})?: ([0-9A-F]{8}|-{8})", re.M)


def peeked(log):
    """The first word of each peek line, by the peek as it was asked (None: not readable)."""
    out = {}
    for m in PEEK_LINE.finditer(log):
        out[m.group(1)] = None if m.group(2).startswith("-") else int(m.group(2), 16)
    for m in re.finditer(r"^peek (\S+): 0x[0-9A-F]{8} is no guest address$", log, re.M):
        out[m.group(1)] = None
    return out


UNIMPLEMENTED_LINE = re.compile(r"^  unimplemented (0x[0-9A-F]{8}|\(NIDs past the first \d+\))  (\d+) calls$", re.M)


def unimplemented_nids(settings):
    """The NIDs a scene's `unhandled_nids` names (hexadecimal, blank-separated), as numbers."""
    out = set()
    for word in settings.get("unhandled_nids", "").split():
        if not re.fullmatch(r"0x[0-9A-Fa-f]{8}", word):
            raise boot_image.TableError(f"unhandled_nids: {word} is no NID (0x and eight hexadecimal digits)")
        out.add(int(word, 16))
    return out


def unimplemented_faults(log, allowed_nids):
    """The report's unimplemented firmware calls as faults: any at all when the scene names no NID,
    else each NID it does not name, and calls the report does not list by NID."""
    total = report_number(log, "unimplemented fw")
    if total is None or total == 0 or not allowed_nids:
        return [] if total == 0 else [f"unimplemented fw: {total}"]
    bad, listed = [], 0
    for nid, calls in UNIMPLEMENTED_LINE.findall(log):
        listed += int(calls)
        if not nid.startswith("0x"):
            bad.append(f"unimplemented fw: {calls} calls of NIDs the report does not name")
        elif int(nid, 16) not in allowed_nids:
            bad.append(f"unimplemented fw: {nid} ({calls} calls), which the scene does not name")
    if listed != total:
        bad.append(f"unimplemented fw: {total} calls, {listed} of them listed by NID")
    return bad


def check_expectations(log, wanted):
    bad = []
    words = peeked(log)
    for e in wanted:
        if e.peek not in words:
            bad.append(f"{e.row['word']}: not read back")
        elif words[e.peek] is None:
            bad.append(f"{e.row['word']}: not readable (a pointer on the way is not a guest address)")
        else:
            fault = e.check(words[e.peek])
            if fault:
                bad.append(fault)
    return bad


def check(log, returncode, overlays, min_frames, wanted=(), allowed_nids=()):
    """The failures the run's exit code and output show, as lines. `allowed_nids`: the firmware
    functions without a handler that the scene's road is known to call (its `unhandled_nids`)."""
    bad = []
    if returncode == WATCHDOG_EXIT:
        bad.append(f"the watchdog ended skql_host (exit {WATCHDOG_EXIT})")
    elif returncode != 0:
        bad.append(f"skql_host ended with {returncode}")
    reason = end_reason(log)
    if reason != END_REASONS[0]:
        bad.append(f"the run did not end on its time limit: {reason or 'no end reason printed'}")
    if "=== report ===" not in log:
        bad.append("no end-of-run report")
    n = report_number(log, "dispatch misses")
    if n != 0:
        bad.append(f"dispatch misses: {n}")
    bad += unimplemented_faults(log, allowed_nids)
    m = re.search(r"^\s*bad guest accesses\s+(\d+)", log, re.M)
    if m or "bad read" in log or "bad write" in log:
        bad.append("bad guest accesses: " + (m.group(1) if m else "some"))
    for a in re.findall(r"sp UNBALANCED in 0x([0-9A-Fa-f]{8})", log):
        bad.append(f"sp UNBALANCED in 0x{a}")
    for a in re.findall(r"piece of a routine held as a function: 0x([0-9A-Fa-f]{8})", log):
        bad.append(f"piece of a routine held as a function: 0x{a}")
    frames = report_number(log, "game frames") or 0
    if frames < min_frames:
        bad.append(f"{frames} game frames, fewer than {min_frames}")
    bad += mods_faults(log)
    for name in overlays:
        if not re.search(r"overlay slot \d: " + re.escape(name) + r" \([0-9A-F]{8}\) loaded, recompiled code switched in",
                         log):
            bad.append(f"overlay {name} was not switched in")
    bad += check_expectations(log, wanted)
    return bad


def carried_overlays(repo, folders, settings):
    """The names of the overlays the run must switch in: every overlay member of the archive but
    those the scene's `unloaded` setting names (a road that leaves its base's, such as a quest in
    another area, never reads the stage overlay of the base's area)."""
    rows = [r for r in boot_image.read_tables(folders, "archive.tsv") if r["kind"] == "overlay"]
    unloaded = settings.get("unloaded", "").split()
    listed = {r["content"] for r in rows}
    for module in unloaded:
        if module not in listed:
            raise boot_image.TableError(f"unloaded: {module} is no overlay member of the archive")
    return [boot_image.overlay_title(repo, r["content"]) for r in rows if r["content"] not in unloaded]


ENTERED_FILE = "entered.txt"


# How a run names the module it switched into a slot (the image's hash in capitals).
SWITCHED_IN = re.compile(r"^skql: overlay slot \d+: (\S+) \(([0-9A-F]{8})\) loaded, recompiled code switched in$", re.M)


def entered_union(dirs):
    """The distinct functions the runs left in the folders' entered.txt, each as "module address",
    and the folders without one. A line names its module by the hash of the image it ran in; one
    module's image differs between scenes that place different words in it, so the hashes are
    taken back to the module the run's log says was switched in (the main executable's, 0, and
    any hash the log does not name stay as they are)."""
    union, missing = set(), []
    for d in dirs:
        try:
            with open(os.path.join(d, ENTERED_FILE), encoding="ascii") as f:
                lines = [line.split() for line in f if line.strip()]
        except OSError:
            missing.append(d)
            continue
        try:
            with open(os.path.join(d, "run.log"), encoding="utf-8", errors="replace") as f:
                modules = {h.lower(): name for name, h in SWITCHED_IN.findall(f.read())}
        except OSError:
            modules = {}
        union.update(f"{modules.get(h, h)} {address}" for h, address in lines)
    return union, missing


def main(argv=None):
    p = argparse.ArgumentParser()
    p.add_argument("--union", nargs="+", metavar="DIR", help="count the functions the runs in these folders entered")
    p.add_argument("--host")
    p.add_argument("--out")
    p.add_argument("--seconds", type=int, default=10)
    p.add_argument("--min-fps", type=int, default=25, help="game frames a second the run must average")
    p.add_argument("--scene", help="run this scene of tools/boot_image/scenes")
    a = p.parse_args(argv)
    if a.union:
        union, missing = entered_union(a.union)
        for d in missing:
            print(f"boot_image_run: {d}: no {ENTERED_FILE} (that run did not end with a report)", file=sys.stderr)
        print(f"boot_image_run: {len(union)} distinct functions entered by the runs of {len(a.union) - len(missing)} folders")
        return 1 if missing else 0
    if not a.host or not a.out:
        p.error("--host and --out are needed for a run")
    a.host = os.path.abspath(a.host)
    repo = boot_image.Repo()
    try:
        folders = boot_image.scene_folders(a.scene)
        wanted = boot_image.expectations(repo, folders)
        settings = boot_image.scene_settings(folders[-1]) if a.scene else {}
        overlays = carried_overlays(repo, folders, settings)
        allowed_nids = unimplemented_nids(settings)
    except boot_image.TableError as e:
        print(f"boot_image_run: {e}", file=sys.stderr)
        return 1
    if "net" in settings:
        print(f"boot_image_run: scene {a.scene} is one host of a two-player pair (net {settings['net'].split()[0]}): "
              "run it with boot_image_duo.py", file=sys.stderr)
        return 1
    if "seconds" in settings:
        a.seconds = int(settings["seconds"])
    if boot_image.main(["--out", a.out, "--iso"] + (["--scene", a.scene] if a.scene else [])) != 0:
        return 1
    entered = os.path.join(os.path.abspath(a.out), ENTERED_FILE)
    if os.path.exists(entered):
        os.remove(entered)
    env = dict(os.environ, SKQL_RENDER="null", SKQL_NO_GAMEPAD="1", SKQL_ENTERED_LIST=entered)
    if wanted:
        env["SKQL_PEEK"] = " ".join(dict.fromkeys(e.peek_arg for e in wanted))
    command = [a.host, "EBOOT.BIN", "root", "--iso", "disc.iso", "--seconds", str(a.seconds)]
    if settings.get("press"):
        command += ["--press", settings["press"]]
    try:
        r = subprocess.run(command,
                           cwd=a.out, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=a.seconds + 30)
    except subprocess.TimeoutExpired:
        print("boot_image_run: skql_host did not end", file=sys.stderr)
        return 1
    log = r.stdout.decode("utf-8", "replace")
    with open(os.path.join(a.out, "run.log"), "w", encoding="utf-8") as f:
        f.write(log)
    bad = check(log, r.returncode, overlays, a.min_fps * a.seconds, wanted, allowed_nids)
    frames = report_number(log, "game frames")
    entries = re.search(r"\((\d+) function entries total\)", log)
    distinct = report_number(log, "functions entered")
    print(f"boot_image_run: {a.scene or 'the boot image'}: {frames} game frames in {a.seconds} s, "
          f"{distinct if distinct is not None else '?'} distinct functions entered "
          f"({entries.group(1) if entries else '?'} entries), ended: {end_reason(log) or '?'} (exit {r.returncode}); "
          f"overlays {', '.join(overlays)}")
    for line in bad:
        print(f"boot_image_run: FAIL {line}")
    if bad:
        print(f"boot_image_run: the run's output is in {os.path.join(a.out, 'run.log')}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
