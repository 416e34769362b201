#!/usr/bin/env python3
"""The include checker on small trees: what it lets through and what it reports."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_stack  # noqa: E402

DOC = """\
| Level | Folder | Holds |
|------:|--------|-------|
| 1 | `engine` | x |
| 2 | `mission` | x |
| 3 | `hud` | x |
| 3 | `menus` | x |
| 4 | `app` | x |

| 1 | `engine/time` | x |
| 2 | `engine/core` | x |
| 3 | `engine/` | x |
"""


class IncludeStackTest(unittest.TestCase):
    def run_tree(self, files):
        with tempfile.TemporaryDirectory() as root:
            doc = os.path.join(root, "architecture.md")
            with open(doc, "w") as f:
                f.write(DOC)
            src = os.path.join(root, "src")
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
                with open(os.path.join(src, path), "w") as f:
                    f.write(text)
            out = io.StringIO()
            cwd = os.getcwd()
            os.chdir(root)
            try:
                with contextlib.redirect_stdout(out):
                    rc = include_stack.main(["--doc", doc, "--src", src])
            finally:
                os.chdir(cwd)
            return rc, out.getvalue()

    def test_cases(self):
        cases = [
            # (file, its text, the line printed or None when it passes)
            ("mission/A.cpp", '#include "engine/core/X.h"\n#include "mission/B.h"\n#include <vector>\n', None),
            ("app/main.cpp", '#include "hud/H.h"\n#include "menus/M.h"\n', None),
            ("mission/A.cpp", '// up\n#include "hud/H.h"\n', "src/mission/A.cpp:2: mission -> hud"),
            ("hud/H.cpp", '#include "menus/M.h"\n', "src/hud/H.cpp:1: hud -> menus"),
            ("mission/A.cpp", '#  include <menus/M.h>\n', "src/mission/A.cpp:1: mission -> menus"),
            ("mission/A.cpp", '#include "Local.h"\n', "src/mission/A.cpp:1: mission -> Local.h (not under a folder of the stack)"),
            ("extra/E.cpp", "", "src/extra/E.cpp:1: extra is no folder of the stack"),
            ("Loose.cpp", "", "src/Loose.cpp:1: src is no folder of the stack"),
            ("engine/core/C.cpp", '#include "engine/time/T.h"\n', None),
            ("engine/time/T.cpp", '#include "engine/core/Engine.h"\n', "src/engine/time/T.cpp:1: engine/time -> engine/core"),
            ("engine/All.cpp", '#include "engine/core/C.h"\n', None),
            ("engine/core/C.cpp", '#include "engine/render/R.h"\n',
             "src/engine/core/C.cpp:1: engine/core -> engine/render (no folder of the engine's stack)"),
            ("engine/render/R.cpp", "", "src/engine/render/R.cpp:1: engine/render is no folder of the engine's stack"),
            ("engine/core/C.cpp", '#include "mission/A.h"\n', "src/engine/core/C.cpp:1: engine -> mission"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                rc, out = self.run_tree({path: text})
                if expected is None:
                    self.assertEqual(rc, 0, out)
                else:
                    self.assertEqual(rc, 1, out)
                    self.assertIn(expected + "\n", out)

    def test_every_bad_line_is_reported(self):
        rc, out = self.run_tree({
            "mission/A.cpp": '#include "hud/H.h"\n#include "menus/M.h"\n#include "app/X.h"\n',
        })
        self.assertEqual(rc, 1)
        self.assertIn("includes against the stack: 3", out)


if __name__ == "__main__":
    unittest.main()
