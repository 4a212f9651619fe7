#!/usr/bin/env python3
"""Refuses host includes that point the wrong way between the runtime's layers.

  check_host_layers.py [--stamp FILE] --root DIR

Each host folder may include only its own headers and those of the layers below it:

  platform <- core <- {kernel, io, graphics, audio, net, mods} <- shell <- game <- app

(app is the folder app/ beside host/ and game/: start-up, the programs and the fixture hosts; the
areas in braces sit side by side and reach each other only through hooks the start-up connects).
The game (game/ and its generated kit_gen/ and game_records/ headers) sits above the runtime it
runs on: no host/ source includes its headers, only app does, for the start-up's view of the
game's modules, and the game's own sources, checked too, include nothing of app. Tests, benchmarks and their support
files link what they exercise and may reach across (an integration test brings up several
areas). Exit status 1 lists every offence as file:line: message.
"""

import argparse
import itertools
import os
import re
import sys

GAME_TOPS = ("game", "kit_gen", "game_records")
LEVELS = {"platform": 0, "core": 1, "kernel": 2, "io": 2, "graphics": 2, "audio": 2, "net": 2, "mods": 2,
          "shell": 3, "game": 4, "app": 5}
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
SOURCE = re.compile(r"\.(cpp|h|cc|hpp)$")
TEST_FILE = re.compile(r"(_test|_bench|_fuzz|_test_support|_for_test|_test_client|_test_image|_demo)\.(cpp|h)$")


HOST_AREAS = frozenset(LEVELS) - {"game", "app"}


def area_of(relative):
    """The layer of a path below the repository top (host/<area>/..., game/..., app/...); host/
    holds only the layers below the game, so a path of host/ outside their folders has none."""
    parts = relative.split("/")
    if parts[0] in GAME_TOPS:
        return "game"
    if parts[0] == "app":
        return "app"
    if parts[0] != "host" or len(parts) < 3:
        return None
    return parts[1] if parts[1] in HOST_AREAS else None


def check_file(root, relative):
    here = area_of(relative)
    if here is None:
        return []
    with open(os.path.join(root, relative), encoding="utf-8") as f:
        text = f.read()
    problems = []
    for m in INCLUDE.finditer(text):
        target = m.group(1)
        line = text.count("\n", 0, m.start()) + 1
        there = area_of(target)
        if there is None or there == here:
            continue
        if LEVELS[there] >= LEVELS[here]:
            way = "beside" if LEVELS[there] == LEVELS[here] else "above"
            problems.append(f"{relative}:{line}: {here} includes {target} ({there} sits {way} it)")
    return problems


def check_tree(root):
    """Every host, game and app source but tests: the game is walked too, so nothing of it reaches
    up into the app."""
    problems = []
    walks = itertools.chain(*(os.walk(os.path.join(root, top)) for top in ("host", "game", "app")))
    for folder, _, files in walks:
        for name in sorted(files):
            if SOURCE.search(name) and not TEST_FILE.search(name):
                relative = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                problems += check_file(root, relative)
    return sorted(problems)


DEFINITION = re.compile(r"^(?![ \t]|//|#|return\b|typedef\b|using\b)[^\n;{}]*?(?<![\w:.>])(\w+)\([^;]*?\)[^;{]*\{", re.M)
DECLARATION = re.compile(r"\b(\w+)\(")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


# Circles not cut yet, each as the set of its files (a file joining one, or a new circle, fails).
UNCUT_CIRCLES = frozenset()


def folder_circles(root, uncut=UNCUT_CIRCLES):
    """Circles between the sources of one host or app folder: a file leans on another when it names a
    function the other defines and a header of the folder declares. A folder's sources must lean
    on each other one way only; a header the two share hides no circle (the two files still need
    each other). One message per circle, naming a way round it."""
    problems = []
    for folder, _, files in itertools.chain(os.walk(os.path.join(root, "host")), os.walk(os.path.join(root, "app"))):
        code = {}
        declared = set()
        for name in sorted(files):
            if not SOURCE.search(name) or TEST_FILE.search(name):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = LITERAL.sub('""', COMMENT.sub("", f.read()))
            if name.endswith((".h", ".hpp")):
                declared.update(DECLARATION.findall(text))
            else:
                code[name] = text
        defined = {}
        for name, text in code.items():
            for m in DEFINITION.finditer(text):
                defined.setdefault(m.group(1), set()).add(name)
        leans = {name: set() for name in code}
        for function, owners in defined.items():
            if function not in declared or len(owners) != 1:
                continue
            owner = next(iter(owners))
            pattern = re.compile(r"(?<![\w.>:])" + re.escape(function) + r"\b")
            for name, text in code.items():
                if name != owner and pattern.search(text):
                    leans[name].add(owner)
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        for group in _groups(leans):
            if (relative, frozenset(group)) in uncut:
                continue
            way = " -> ".join(_way_round(leans, group) + [min(group)])
            problems.append(f"{relative}: circle {way} (each needs a function the next defines)")
    return sorted(problems)


def _groups(graph):
    """The strongly connected groups of more than one node (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.add(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(group)

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


def _way_round(graph, group):
    """The shortest way from the group's first node back to itself, inside the group."""
    start = min(group)
    paths, queue = {start: [start]}, [start]
    while queue:
        v = queue.pop(0)
        for w in sorted(graph[v]):
            if w == start:
                return paths[v]
            if w in group and w not in paths:
                paths[w] = paths[v] + [w]
                queue.append(w)
    return [start]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--stamp")
    args = parser.parse_args(argv)
    problems = check_tree(args.root) + folder_circles(args.root)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
