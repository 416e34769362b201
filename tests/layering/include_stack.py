#!/usr/bin/env python3
"""Checks every #include under src/ against the stack of folders in docs/architecture.md.

A file may include its own folder and folders on lower levels of its table; an include of a higher
level, or of another folder on the same level, is printed as `file:line: from -> to` and the run
fails. Inside the engine the second table orders its subfolders the same way.

    include_stack.py [--doc docs/architecture.md] [--src src]
"""
import argparse
import os
import re
import sys

ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*`([^`]+)`\s*\|")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".ipp")


def read_stack(doc):
    """{folder: level} for the game's folders and {"engine/<sub>": level} inside the engine."""
    game, engine = {}, {}
    with open(doc, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            m = ROW.match(line)
            if not m:
                continue
            level, name = int(m.group(1)), m.group(2)
            # `engine/` is the engine's own files, `engine/<sub>` its folders.
            table = engine if name.startswith("engine/") else game
            if name != "engine/":
                name = name.rstrip("/")
            if name in table:
                raise SystemExit(f"{doc}:{n}: `{name}` is listed twice")
            table[name] = level
    if not game:
        raise SystemExit(f"{doc}: no stack table (rows like | 1 | `engine` | ...)")
    return game, engine


def unit_of(parts, engine):
    """The game folder and, inside the engine, the engine folder of a path split on '/'."""
    top = parts[0]
    if top != "engine" or not engine:
        return top, None
    sub = "engine/" + parts[1] if len(parts) > 2 else "engine/"
    return top, sub


def check(src, game, engine):
    bad = []
    for dirpath, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/").split("/")
            shown = os.path.relpath(path)
            if len(rel) < 2 or rel[0] not in game:
                bad.append(f"{shown}:1: {rel[0] if len(rel) > 1 else 'src'} is no folder of the stack")
                continue
            top, sub = unit_of(rel, engine)
            if sub is not None and sub not in engine:
                bad.append(f"{shown}:1: {sub} is no folder of the engine's stack")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(2).split("/")
                    if target[0] not in game:
                        if m.group(1) == '"':
                            bad.append(f"{shown}:{n}: {top} -> {m.group(2)} (not under a folder of the stack)")
                        continue  # a system or library header
                    dst_top, dst_sub = unit_of(target, engine)
                    if dst_top != top:
                        if game[dst_top] >= game[top]:
                            bad.append(f"{shown}:{n}: {top} -> {dst_top}")
                    elif sub is not None and dst_sub != sub:
                        if dst_sub not in engine:
                            bad.append(f"{shown}:{n}: {sub} -> {dst_sub} (no folder of the engine's stack)")
                        elif engine[dst_sub] >= engine[sub]:
                            bad.append(f"{shown}:{n}: {sub} -> {dst_sub}")
    return bad


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--doc", default=os.path.join(root, "docs", "architecture.md"))
    p.add_argument("--src", default=os.path.join(root, "src"))
    a = p.parse_args(argv)
    game, engine = read_stack(a.doc)
    bad = check(a.src, game, engine)
    for b in bad:
        print(b)
    print(f"includes against the stack: {len(bad)}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
