"""Writes every generated asset: sprites and sheets to assets/sprites, sounds to assets/sounds.

    python3 tools/generate_all.py           regenerate everything in place
    python3 tools/generate_all.py --check   regenerate into a temporary folder and compare byte for
                                            byte with the committed assets; exit 1 on any difference
"""
import filecmp
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_airplanes  # noqa: E402
import gen_effects  # noqa: E402
import gen_sounds  # noqa: E402
import gen_stage  # noqa: E402
import gen_ui  # noqa: E402
import gen_units  # noqa: E402
import palette  # noqa: E402
from pixlib import write_json  # noqa: E402

ROOT = os.path.dirname(HERE)
GENERATED = ("sprites", "sounds")  # the folders of assets/ these tools write into


def generate(assets):
    sprites = os.path.join(assets, "sprites")
    sounds = os.path.join(assets, "sounds")
    write_json(os.path.join(sprites, "palette.json"), palette.as_json())
    gen_airplanes.build(sprites)
    gen_units.build(sprites)
    enemy_pictures = dict(gen_units.build_figures.first)
    for name, img in gen_units.build_vehicles.sheet.images().items():
        if not name.endswith(("_wrecked", "_gun", "_head", "_base")) and not name.startswith("train_wagon"):
            enemy_pictures[name] = gen_units.build_vehicles.whole.get(name, img)
    gen_stage.build(sprites)
    gen_effects.build(sprites)
    gen_ui.build(sprites, enemy_pictures)
    return gen_sounds.build(sounds)


def listing(root):
    out = set()
    for d, _, files in os.walk(root):
        for f in files:
            out.add(os.path.relpath(os.path.join(d, f), root))
    return out


def check():
    assets = os.path.join(ROOT, "assets")
    with tempfile.TemporaryDirectory() as tmp:
        generate(tmp)
        bad = []
        for sub in GENERATED:
            new, old = os.path.join(tmp, sub), os.path.join(assets, sub)
            a, b = listing(new), listing(old) if os.path.isdir(old) else set()
            bad += ["missing from assets/%s: %s" % (sub, f) for f in sorted(a - b)]
            for f in sorted(b - a):  # hand-made files may live beside the generated ones
                print("note: not produced by the tools: assets/%s/%s" % (sub, f))
            for f in sorted(a & b):
                if not filecmp.cmp(os.path.join(new, f), os.path.join(old, f), shallow=False):
                    bad.append("differs from a fresh run: assets/%s/%s" % (sub, f))
    for line in bad:
        print(line)
    print("generate_all --check: %d files differ" % len(bad) if bad else "generate_all --check: assets match")
    return 1 if bad else 0


def main():
    if "--check" in sys.argv[1:]:
        sys.exit(check())
    made = generate(os.path.join(ROOT, "assets"))
    print("wrote sprites and %d sounds to %s" % (len(made), os.path.join(ROOT, "assets")))


if __name__ == "__main__":
    main()
