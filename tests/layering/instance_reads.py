#!/usr/bin/env python3
"""Below the screens, code reaches the mission through the context it was handed.

Fails, printing `file:line: text`, on any read of `SceneController::instance`,
`UIController::instance` or a window's `...Window...Ctrl::instance` in a folder below the screens
(engine, data, foundation, services, progression, mission, airplane). The line that defines a
class's own `instance` is not a read. Only the screens (hud, menus, tutorial), the window framework
and app use those fields.

    instance_reads.py [--src src]
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import source_lines  # noqa: E402

BELOW_SCREENS = ("engine", "data", "foundation", "services", "progression", "mission", "airplane")
READ = re.compile(r"\b(SceneController|UIController|\w*Window\w*Ctrl)::instance\b")
DEFINITION = re.compile(r"^\s*engine::Ref<(\w+)>\s+(\w+)::instance\s*;")


def reads(src):
    found = []
    for folder in BELOW_SCREENS:
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    for n, line in enumerate(f, 1):
                        code = line.split("//", 1)[0]
                        if DEFINITION.match(code):
                            continue
                        if READ.search(code):
                            found.append(f"{path}:{n}: {line.strip()}")
    return found


def main():
    return source_lines.run(reads, "read(s) of a screen-level instance below the screens: use the mission context")


if __name__ == "__main__":
    sys.exit(main())
