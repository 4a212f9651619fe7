#!/usr/bin/env python3
"""Refuses an include of game code that breaks the module order.

The main executable sits below the overlays: its code includes no overlay header. An overlay
includes the main executable's headers and those of the overlays loaded beside it: game_task and
its resident sub-overlay game_sub are in memory together, and the stage overlays and the built-in
mods run beside them.
A module's headers are its folder (game/<module>/...) and its generated record headers
(game_records/<module>/...); the kit and the generated symbol headers (kit_gen/...) sit below
every module. Comments and string literals are ignored. Exit status 1 lists every offence as
file:line: message.

  check_game_layers.py --root DIR --sources LIST [--stamp F] [--cache F]
"""

import argparse
import os
import re
import sys

import check_game_sources
import check_records
import scan_cache

# Who may include whom. The stage overlays (game/stages, one folder for all of them) are loaded
# by game_task (with game_sub) or by lobby_task, the built-in mods beside game_task and game_sub;
# lobby_task runs with game_sub loaded and calls its lobby services; a monster overlay (emNN) is
# loaded by game_task into the monster slot and runs beside game_task and game_sub; the front-end
# task overlays run in the task slot beside the front-end sub-overlay demo_sub, but for the arcade
# task, which runs beside game_sub; any other overlay folder sees the main executable and itself.
ALLOWED = {
    "eboot": {"eboot"},
    "game_task": {"eboot", "game_task", "game_sub"},
    "game_sub": {"eboot", "game_sub", "game_task"},
    "stages": {"eboot", "game_task", "game_sub", "lobby_task", "stages"},
    "mods": {"eboot", "game_task", "game_sub", "mods"},
    "lobby_task": {"eboot", "lobby_task", "game_sub"},
    "arcade_task": {"eboot", "arcade_task", "game_sub"},
}

FRONT_END_TASKS = {"demo", "edit_task", "gallery", "install", "option", "cont", "movie",
                   "show_select"}


MONSTER = re.compile(r"em[0-9]{2}$")


def allowed(module):
    if MONSTER.match(module):
        return {"eboot", "game_task", "game_sub", module}
    if module in FRONT_END_TASKS:
        return {"eboot", "demo_sub", module}
    return ALLOWED.get(module, {"eboot", module})
INCLUDE = re.compile(r'^\s*#\s*include\s*"((?:game|game_records)/([a-z0-9_]+)/[^"]*)"', re.M)


def module_of_include(root, folder):
    if root == "game":
        return None if folder in ("kit", "records") else folder
    return "mods" if folder.startswith("mod_") else folder


def check_text(path, module, text):
    problems = []
    stripped = check_game_sources.strip(text)
    for m in INCLUDE.finditer(stripped):
        target = module_of_include(m.group(1).split("/")[0], m.group(2))
        if target is None or target in allowed(module):
            continue
        line = stripped.count("\n", 0, m.start(1)) + 1
        below = ", ".join(sorted(allowed(module)))
        problems.append(f"{path}:{line}: {module} code includes {m.group(1)} of module {target}; "
                        f"it may include only {below} (docs/architecture.md, the module order)")
    return problems


def run(root, sources, kept=None):
    def check(path, text):
        module = check_records.module_of_path(root, path)
        return [] if module is None else check_text(path, module, text)

    problems = []
    for _, found, included in check_records.checked(sources, root, check, kept):
        problems += included if found is None else found
    return problems


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--root", required=True, help="the repository top, where game/... includes resolve")
    p.add_argument("--sources", required=True, help="file listing the game sources, one a line")
    p.add_argument("--stamp")
    p.add_argument("--cache", help="a file keeping each file's result for the next run")
    args = p.parse_args(argv)
    try:
        with open(args.sources, encoding="utf-8") as f:
            sources = [s for s in f.read().split("\n") if s]
    except OSError as e:
        print(e, file=sys.stderr)
        return 1
    inputs = scan_cache.tools("check_game_layers.py", "check_records.py", "check_game_sources.py")
    kept = scan_cache.ScanCache(args.cache, inputs) if args.cache else None
    problems = run(args.root, sources, kept)
    if kept is not None:
        kept.save()
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write(f"{len(sources)} sources checked\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
