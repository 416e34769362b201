#!/usr/bin/env python3
"""The instance_reads checker's own cases, over a small tree of its own."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import instance_reads  # noqa: E402

CASES = [
    # (folder, line, flagged)
    ("mission", "SceneController* sc = SceneController::instance.get();", True),
    ("airplane", "if (UIController::instance) ui();", True),
    ("progression", "GameOverlayWindowCtrl::instance->Show();", True),
    ("mission", "engine::Ref<SceneController> SceneController::instance;", False),  # its definition
    ("mission", "// SceneController::instance in a comment", False),
    ("mission", "if (LocalStore::instance) store();", False),  # not a screen-level field
    ("hud", "SceneController* sc = SceneController::instance.get();", False),  # a screen
    ("app", "run->Tick(SceneController::instance.get());", False),
]


def main():
    failures = 0
    for folder, line, flagged in CASES:
        with tempfile.TemporaryDirectory() as src:
            os.makedirs(os.path.join(src, folder))
            with open(os.path.join(src, folder, "a.cpp"), "w", encoding="utf-8") as f:
                f.write("#include <x>\n" + line + "\n")
            found = instance_reads.reads(src)
            if bool(found) != flagged or (found and not found[0].endswith(f"a.cpp:2: {line.strip()}")):
                print(f"{folder}: {line!r}: expected {'a read' if flagged else 'nothing'}, got {found}")
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
