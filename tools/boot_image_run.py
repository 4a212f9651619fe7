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
expect.tsv as they are written there (read back through SKQL_PEEK). The press script's waits
(@NAME, the rows of that name in the scene's wait.tsv or its bases') are written out as the
host's waits on those words. A run takes the reads its seconds give at the game's full pace (30
a second) and ends at the first read from there on at which its words all hold: the script gets a
last wait on them and an END at the read they hold at (which holds the game there). A bound
("<", ">"), which a wait does not test, is checked at that read. Its time
limit is twice the scene's seconds, so that a loaded machine, which takes longer for those reads,
still reaches them (--full-time runs it to its seconds and checks the words then).
A scene's saved.tsv (offset, type, value, source: offsets from the main save image's start)
names words the main save the run wrote must hold, read from the file under the run's memory
stick unscrambled with the EBOOT's inverse table and the image's save keystream.
Each run leaves the functions it entered in DIR/entered.txt (SKQL_ENTERED_LIST); --union DIR ...
prints how many distinct ones the runs of those folders entered together. A scene's `entered`
(module:name, comma-separated) names functions its run must have entered: what its road does
that leaves no word behind (a sound request of a silent bank, say). A scene's `clock` (a local
date-time, YYYY-MM-DDTHH:MM:SS) starts its run's guest clock there (SKQL_CLOCK_START) in place of
the wall clock: the game seeds its random draws from the second it starts at, so a road whose
words hang on a draw takes the same one every run. A run fails on any line of the runtime's that
the game's code or data at a place is another version's ("... (another version of the game, or a
patched one?)"): the images are made to be read there. A scene whose road means to meet one names
what the line names (a routine, a table) in its `refused` (blank-separated).

    python3 tools/boot_image_run.py --host build/release/skql_host --out DIR --weak [SCENE ...] [--jobs N]

--weak runs each scene (all, without names) cut back: with its base's presses, or, for a scene
that presses as its base does (its road is its data), on its base's image. It lists the scenes
whose words still hold, words that do not show their own road (exit 1 when there is one).

    python3 tools/boot_image_run.py --union DIR [DIR ...]
"""

import argparse
import concurrent.futures
import datetime
import os
import re
import subprocess
import sys
import time

import boot_image

WATCHDOG_EXIT = 3
# The host's built-in mods (host/mods/mods.cpp), each of which prints one line at start-up.
BUILTIN_MODS = 3
# How a run can end, as the host prints it; the first is a pass, and so is the second for a run
# whose press script ends it once its words hold.
END_REASONS = ("time limit reached", "the input script ended the run", "the game asked to exit", "window closed",
               "no guest thread is running any more", "stopped by SIGINT", "stopped by SIGTERM",
               "stopped by SIGHUP")
# The game reads the controller 30 times a second at its full pace: a scene of S seconds has
# 30 S - 1 reads (its frames), however long a loaded machine takes for them.
READS_PER_SECOND = 30
# The host's limits on one wait (host/shell/ctrl.h): words, and steps of one word.
WAIT_MAX_WORDS = 48
WORD_MAX_STEPS = 24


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


CLOCK_FORM = re.compile(r"\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}")


def clock_start(settings):
    """A scene's `clock`, the local date-time its run's guest clock starts at (None: the wall
    clock's). A value the host would refuse is refused here, where a run would go on without it."""
    value = settings.get("clock")
    if value is None:
        return None
    try:
        if not CLOCK_FORM.fullmatch(value) or datetime.datetime.strptime(value, "%Y-%m-%dT%H:%M:%S").year < 1970:
            raise ValueError
    except ValueError:
        raise boot_image.TableError(f"clock: {value!r} is not a local date-time YYYY-MM-DDTHH:MM:SS from 1970 on") from None
    return value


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


# A line of the runtime's saying the game's code or data is not what it reads there: what it
# names (a routine or a table) is the first word of the line.
REFUSAL_LINE = re.compile(r"^skql: (\w+)[ :].*\(another version of the game, or a patched (?:one|or encrypted EBOOT)\?\).*$",
                          re.M)


def refused_names(settings):
    """What a scene's `refused` names (blank-separated): the routines and tables its road is meant
    to find other than the runtime reads them."""
    return set(settings.get("refused", "").split())


def refusal_faults(log, refused=()):
    """The runtime's lines that the image's code or data is another version's, as faults: the
    scenes' images are made to be read as the game's, so each such line is one but of what the
    scene's `refused` names."""
    return [f"{m.group(1)} is read as another version of the game's: {m.group(0)[len('skql: '):]}"
            for m in REFUSAL_LINE.finditer(log) if m.group(1) not in refused]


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


def check(log, returncode, overlays, min_frames, wanted=(), allowed_nids=(), script_end=False, refused=()):
    """The failures the run's exit code and output show, as lines. `allowed_nids`: the firmware
    functions without a handler that the scene's road is known to call (its `unhandled_nids`);
    `script_end`: the press script ends the run once its words hold, which passes as well as the
    time limit; `refused`: what the runtime may say is another version's (the scene's `refused`)."""
    bad = []
    if returncode == WATCHDOG_EXIT:
        bad.append(f"the watchdog ended skql_host (exit {WATCHDOG_EXIT})")
    elif returncode != 0:
        bad.append(f"skql_host ended with {returncode}")
    reason = end_reason(log)
    if reason not in END_REASONS[:2 if script_end else 1]:
        bad.append(f"the run did not end on its time limit{' or its words' if script_end else ''}: "
                   f"{reason or 'no end reason printed'}")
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
    bad += refusal_faults(log, refused)
    for name in overlays:
        if not re.search(r"overlay slot \d: " + re.escape(name) + r" \([0-9A-F]{8}\) loaded, recompiled code switched in",
                         log):
            bad.append(f"overlay {name} was not switched in")
    bad += check_expectations(log, wanted)
    return bad


SAVED_WIDTHS = {"u8": 1, "u16": 2, "u32": 4}


def bad_access_excerpt(log, accesses=8):
    """The lines of the host's report of its first bad guest access (its registers) and of the
    first `accesses` bad accesses, in the order the log has them."""
    out, regs, n = [], 0, 0
    for l in log.splitlines():
        if l.startswith("--- first bad access:"):
            out.append(l)
            regs = 8
        elif regs:
            out.append(l)
            regs -= 1
        elif l.startswith("tarrow: bad ") and n < accesses:
            out.append(l)
            n += 1
    return out


def saved_faults(repo, plain, rows):
    """The rows of saved.tsv that the written main save (its unscrambled image, None: not
    written) does not hold, as lines."""
    if plain is None:
        return ["saved.tsv: the run wrote no main save"]
    bad = []
    for r in rows:
        width = SAVED_WIDTHS.get(r["type"])
        if width is None:
            raise boot_image.TableError(f"{r['_where']}: type {r['type']!r} is none of {', '.join(SAVED_WIDTHS)}")
        offset, want = repo.number(r["offset"]), repo.number(r["value"])
        if offset + width > len(plain):
            bad.append(f"saved {r['offset']}: past the save's {len(plain)} bytes")
            continue
        got = int.from_bytes(plain[offset:offset + width], "little")
        if got != want & ((1 << 8 * width) - 1):
            bad.append(f"saved {r['offset']} is {got:#x}, not {want:#x} ({r['source']})")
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
# Left in a run's folder by a test that could not run it here (its one line says why): the union
# names the folder as skipped rather than as a run that ended without a report.
SKIPPED_FILE = "skipped.txt"


# How a run names the module it switched into a slot (the image's hash in capitals).
SWITCHED_IN = re.compile(r"^skql: overlay slot \d+: (\S+) \(([0-9A-F]{8})\) loaded, recompiled code switched in$", re.M)


def entered_union(dirs):
    """The distinct functions the runs left in the folders' entered.txt, each as "module address",
    and the folders without one. A line names its module by the hash of the image it ran in; one
    module's image differs between scenes that place different words in it, so the hashes are
    taken back to the module the run's log says was switched in (the main executable's, 0, and
    any hash the log does not name stay as they are). The folders a test skipped (skipped_runs) are
    left out."""
    union, missing = set(), []
    skipped = {d for d, _ in skipped_runs(dirs)}
    for d in dirs:
        if d in skipped:
            continue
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


def entered_faults(repo, log, path, wanted):
    """The functions of a scene's `entered` (module:name, separated by commas) that its run did
    not enter, as lines: a function only the scene's road reaches shows that road was taken, where
    it leaves no word behind."""
    names = [w.strip() for w in wanted.split(",") if w.strip()]
    if not names:
        return []
    modules = {h.lower(): name for name, h in SWITCHED_IN.findall(log)}
    try:
        with open(path, encoding="ascii") as f:
            entered = {("eboot" if int(h, 16) == 0 else modules.get(h.lower(), h.lower()), int(address, 16))
                       for h, address in (line.split() for line in f if line.strip())}
    except OSError:
        return [f"no {ENTERED_FILE} to find {', '.join(names)} in"]
    bad = []
    for name in names:
        module, _, function = name.rpartition(":")
        module = module or "eboot"
        if (module, repo.symbol(module, function)) not in entered:
            bad.append(f"{name}: not entered")
    return bad


def skipped_runs(dirs):
    """The folders a test marked as not run here, each with the reason it gave."""
    out = []
    for d in dirs:
        try:
            with open(os.path.join(d, SKIPPED_FILE), encoding="utf-8", errors="replace") as f:
                out.append((d, f.read().strip()))
        except OSError:
            pass
    return out


# A run that ends on its words may take this many times its scene's seconds: a machine half as
# fast (a loaded one, a sanitizer build) still reaches them, and a fast one ends early anyway.
BUSY_MARGIN = 2


class Run:
    """One run of skql_host on a built image: the scene whose image it is (None: the boot image),
    the press script (None: the scene's own), the words it must end with and its time limit."""

    def __init__(self, repo, scene, press=None, image_scene=None, full_time=False, seconds=None, margin=BUSY_MARGIN):
        self.scene = scene
        self.image_scene = image_scene if image_scene is not None else scene
        image_folders = boot_image.scene_folders(self.image_scene)
        folders = boot_image.scene_folders(scene)
        self.wanted = boot_image.expectations(repo, folders)
        self.repo, self.image_folders = repo, image_folders
        self.saved = boot_image.read_tables(folders[-1:], "saved.tsv") if scene else []
        self.settings = boot_image.scene_settings(folders[-1]) if scene else {}
        image_settings = boot_image.scene_settings(image_folders[-1]) if self.image_scene else {}
        self.overlays = carried_overlays(repo, image_folders, image_settings)
        self.allowed_nids = unimplemented_nids(self.settings)
        self.refused = refused_names(self.settings)
        self.clock = clock_start(self.settings)
        self.seconds = int(self.settings.get("seconds", seconds or 10))
        raw = self.settings.get("press", "") if press is None else press
        self.press = boot_image.press_script(repo, image_folders, raw)
        # A scene with words runs the reads its seconds give at the game's full pace and ends at
        # the first read from there on at which its words all hold (the END read holds the game,
        # so the report reads them as that read found them): a loaded machine takes longer for
        # those reads and the time limit leaves it that margin.
        # Its bounds are read there too: a run judged at whatever read the wall clock's limit
        # found would hang on the host's pace. A scene of bounds alone, or of more words than a
        # wait takes, runs to its seconds.
        words = list(dict.fromkeys(c for c in (e.condition() for e in self.wanted) if c is not None))
        self.script_end = (bool(words) and not full_time and len(words) <= WAIT_MAX_WORDS
                           and all(w.split("&")[0].count(">") < WORD_MAX_STEPS for w in words))
        if self.script_end:
            self.press = f"{self.press} {READS_PER_SECOND * self.seconds - 1}@{'+'.join(words)} 0:END".strip()
            self.limit = margin * self.seconds
        else:
            self.limit = self.seconds

    def host_environment(self, base, entered):
        """The host's environment for this scene's run over `base`: its clock, its peeks and the
        file its entered functions go to."""
        env = dict(base, SKQL_RENDER="null", SKQL_NO_GAMEPAD="1", SKQL_ENTERED_LIST=entered)
        if self.clock:
            env["SKQL_CLOCK_START"] = self.clock
        if self.wanted:
            env["SKQL_PEEK"] = " ".join(dict.fromkeys(e.peek_arg for e in self.wanted))
        return env

    def go(self, host, out, min_fps):
        """Builds the image into `out` and runs it: (the faults as lines, the summary line)."""
        build = ["--out", out, "--iso"] + (["--scene", self.image_scene] if self.image_scene else [])
        if boot_image.main(build) != 0:
            return ["the image was not built"], f"{self.scene}: no image"
        entered = os.path.join(os.path.abspath(out), ENTERED_FILE)
        if os.path.exists(entered):
            os.remove(entered)
        env = self.host_environment(os.environ, entered)
        command = [host, "EBOOT.BIN", "root", "--iso", "disc.iso", "--seconds", str(self.limit)]
        if self.press:
            command += ["--press", self.press]
        started = time.monotonic()
        try:
            r = subprocess.run(command, cwd=out, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               timeout=self.limit + 30)
        except subprocess.TimeoutExpired:
            return ["skql_host did not end"], f"{self.scene}: skql_host did not end"
        elapsed = time.monotonic() - started
        log = r.stdout.decode("utf-8", "replace")
        with open(os.path.join(out, "run.log"), "w", encoding="utf-8") as f:
            f.write(log)
        # The frame pace over the scene's own seconds (or less, when the run ended sooner): a
        # loaded machine may take up to the limit for the reads, a stalled game does not make them.
        bad = check(log, r.returncode, self.overlays, int(min_fps * min(elapsed, self.seconds)), self.wanted,
                    self.allowed_nids, self.script_end, self.refused)
        bad += entered_faults(self.repo, log, entered, self.settings.get("entered", ""))
        if self.saved:
            image = boot_image.build_eboot(self.repo, self.image_folders)[0]
            bad += saved_faults(self.repo, boot_image.written_main_save(self.repo, image, os.path.join(out, "root")),
                                self.saved)
        frames = report_number(log, "game frames")
        entries = re.search(r"\((\d+) function entries total\)", log)
        distinct = report_number(log, "functions entered")
        line = (f"{self.scene or 'the boot image'}: {frames} game frames in {elapsed:.1f} s (limit {self.limit} s), "
                f"{distinct if distinct is not None else '?'} distinct functions entered "
                f"({entries.group(1) if entries else '?'} entries), ended: {end_reason(log) or '?'} (exit {r.returncode}); "
                f"overlays {', '.join(self.overlays)}")
        return bad, line


def same_presses(a, b):
    return " ".join(a.replace(",", " ").split()) == " ".join(b.replace(",", " ").split())


def cut_back(repo, scene):
    """The run that tells whether a scene's words show its own road: its image with its base's
    presses, or, for a scene that presses as its base does (its road is its data), its base's
    image and presses. None for a scene that builds on the image itself, or one host of a
    two-player pair."""
    settings = boot_image.scene_settings(boot_image.scene_folders(scene)[-1])
    base = settings.get("base", "")
    if not base:
        return None, "builds on the boot image itself"
    if "net" in settings:
        # One host alone cannot show the pair's road: the base of a pair has no words of its own,
        # and a host's words need its peer.
        return None, f"is one host of a two-player pair (net {settings['net'].split()[0]}): boot_image_duo.py runs it"
    own = boot_image.scene_settings(boot_image.scene_folders(scene)[-1]).get("press", "")
    base_press = boot_image.scene_settings(boot_image.scene_folders(base)[-1]).get("press", "")
    if same_presses(own, base_press):
        return (Run(repo, scene, press=base_press, image_scene=base, margin=1),
                f"the image of {base} (its presses are {base}'s)")
    return Run(repo, scene, press=base_press, margin=1), f"the presses of {base}"


def weak_scenes(host, out, scenes, jobs, min_fps):
    """Runs each scene cut back (cut_back) and prints the scenes whose words still hold: their
    words do not show their road. 1 when any does."""
    repo = boot_image.Repo()
    runs = []
    for scene in scenes:
        run, how = cut_back(repo, scene)
        if run is None:
            print(f"boot_image_run: {scene}: not cut back: it {how}")
        else:
            runs.append((scene, run, how))

    def one(item):
        scene, run, how = item
        bad, line = run.go(host, os.path.join(out, scene), min_fps)
        return scene, run, how, bad, line

    weak = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for scene, run, how, bad, line in pool.map(one, runs):
            words = [b for b in bad if any(b.startswith(e.row["word"] + " ") or b.startswith(e.row["word"] + ":")
                                           for e in run.wanted)]
            if not bad:
                weak.append(scene)
                print(f"boot_image_run: WEAK {scene}: its words hold with {how} ({line})")
            else:
                print(f"boot_image_run: {scene}: cut back to {how}: {len(words)} of its words do not hold"
                      + (f", and {len(bad) - len(words)} other faults" if len(bad) > len(words) else ""))
    print(f"boot_image_run: {len(weak)} of {len(runs)} scenes cut back still pass" + (": " + " ".join(weak) if weak else ""))
    return 1 if weak else 0


def main(argv=None):
    p = argparse.ArgumentParser()
    p.add_argument("--union", nargs="+", metavar="DIR", help="count the functions the runs in these folders entered")
    p.add_argument("--host")
    p.add_argument("--out")
    p.add_argument("--seconds", type=int, default=10)
    p.add_argument("--min-fps", type=int, default=25, help="game frames a second the run must average")
    p.add_argument("--scene", help="run this scene of tools/boot_image/scenes")
    p.add_argument("--full-time", action="store_true",
                   help="run a scene to its time limit (by default it ends once its words hold)")
    p.add_argument("--weak", nargs="*", metavar="SCENE",
                   help="run these scenes (none named: all) cut back to their base's presses, each in "
                        "OUT/SCENE, and list those whose words still hold")
    p.add_argument("--jobs", type=int, default=4, help="runs at once for --weak")
    a = p.parse_args(argv)
    if a.union:
        union, missing = entered_union(a.union)
        skipped = skipped_runs(a.union)
        for d in missing:
            print(f"boot_image_run: {d}: no {ENTERED_FILE} (that run did not end with a report)", file=sys.stderr)
        for d, why in skipped:
            print(f"boot_image_run: {d}: skipped, not counted ({why})")
        print(f"boot_image_run: {len(union)} distinct functions entered by the runs of "
              f"{len(a.union) - len(missing) - len(skipped)} folders")
        return 1 if missing else 0
    if not a.host or not a.out:
        p.error("--host and --out are needed for a run")
    a.host = os.path.abspath(a.host)
    try:
        if a.weak is not None:
            return weak_scenes(a.host, a.out, a.weak or boot_image.scene_names(), a.jobs, a.min_fps)
        run = Run(boot_image.Repo(), a.scene, full_time=a.full_time, seconds=a.seconds)
    except boot_image.TableError as e:
        print(f"boot_image_run: {e}", file=sys.stderr)
        return 1
    if "net" in run.settings:
        print(f"boot_image_run: scene {a.scene} is one host of a two-player pair (net {run.settings['net'].split()[0]}): "
              "run it with boot_image_duo.py", file=sys.stderr)
        return 1
    bad, line = run.go(a.host, a.out, a.min_fps)
    print(f"boot_image_run: {line}")
    for fault in bad:
        print(f"boot_image_run: FAIL {fault}")
    if not bad:
        boot_image.remove_image(a.out)
        return 0
    log_path = os.path.join(a.out, "run.log")
    if any(f.startswith("bad guest accesses") for f in bad):
        # CI keeps only the test's output: the first access's registers and the next few
        # accesses name the cause where the run's own log is gone.
        with open(log_path, errors="replace") as f:
            for l in bad_access_excerpt(f.read()):
                print(f"boot_image_run:   {l}")
    print(f"boot_image_run: the run's output is in {log_path}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
