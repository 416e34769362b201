"""Writes every generated file: the content document and tables, sprites and sheets, sounds, prefabs,
windows, stages, the main scene and the desktop icon, each by its own generator.

    python3 tools/generate_all.py           regenerate everything in place, in dependency order
    python3 tools/generate_all.py --check   run every generator into one temporary tree and compare it
                                            byte for byte with assets/ and dist/icons; list files that
                                            differ, are missing, or sit there without a generator (other
                                            than the hand-made ones below); exit 1 on any
"""
import concurrent.futures
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

ROOT = os.path.dirname(HERE)

# The generators in the order a fresh tree needs them: later ones read what earlier ones wrote
# (the sheets' JSON, appconfig.txt, the window prefabs that UI.json lists, the stage sheet).
# Each takes --out (the folder that stands for assets/) and --check.
GENERATORS = [
    "gen_content.py",
    "generate_all.py --part sprites",
    "generate_all.py --part sounds",
    "gen_fx_prefabs.py",
    "gen_combat_prefabs.py",
    "gen_airplanes_prefabs.py",
    "gen_ui_menus.py",
    "gen_ui_overlay.py",
    "gen_ui_result.py",
    "gen_ui_rewards.py",
    "gen_ui_shop.py",
    "gen_ui_story.py",
    "gen_ui_replays.py",
    "gen_ui_two_players.py",
    "gen_ui_network.py",
    "gen_ui_tutorial.py",
    "gen_ui_upgrade_actions.py",
    "gen_ui_upgrades.py",
    "gen_ui_airplane_pictures.py",
    "gen_ui.py",
    "gen_stages.py",
]
ICON = "gen_icon.py"  # writes dist/icons instead of assets/

# Committed files in the generated folders that are written by hand.
HAND_MADE = {"assets/README.md", "assets/scenes/Boot.json"}


def sprites(out):
    import gen_airplanes
    import gen_effects
    import gen_stage
    import gen_ui
    import gen_units
    import palette
    from pixlib import write_json
    folder = os.path.join(out, "sprites")
    write_json(os.path.join(folder, "palette.json"), palette.as_json())
    gen_airplanes.build(folder)
    gen_units.build(folder)
    enemy_pictures = dict(gen_units.build_figures.first)
    for name, img in gen_units.build_vehicles.sheet.images().items():
        if not name.endswith(("_wrecked", "_gun", "_head", "_base")) and not name.startswith("train_wagon"):
            enemy_pictures[name] = gen_units.build_vehicles.whole.get(name, img)
    gen_stage.build(folder)
    gen_effects.build(folder)
    gen_ui.build(folder, enemy_pictures)


def sounds(out, names=None):
    import gen_sounds
    return gen_sounds.build(os.path.join(out, "sounds"), names)


def run_part(argv):
    """`--part sprites|sounds [--names A B ...] [--out DIR] [--check]`: one share of the pictures and sounds."""
    import gencheck
    part = argv[argv.index("--part") + 1]
    names = None
    if "--names" in argv:
        names = argv[argv.index("--names") + 1:]
        argv = argv[:argv.index("--names")]
    rest = [a for a in argv if a not in ("--part", part)]
    sys.argv = [sys.argv[0]] + rest
    job = sprites if part == "sprites" else (lambda out: sounds(out, names))
    return gencheck.run(job, "The %s share of generate_all.py." % part, os.path.join(ROOT, "assets"),
                        "generate_all_%s_" % part)


def command(step, *args):
    words = step.split()
    return [sys.executable, os.path.join(HERE, words[0])] + words[1:] + list(args)


def sound_shares(count):
    """The sound names in `count` shares, so that their synthesis runs side by side (each sound has
    its own seed, so a share writes the same bytes as the whole)."""
    import gen_sounds
    names = list(gen_sounds.catalogue())
    return [names[i::count] for i in range(count)]


def listing(root):
    out = set()
    for d, _, files in os.walk(root):
        for f in files:
            out.add(os.path.relpath(os.path.join(d, f), root))
    return out


def shipped(folder):
    """The files under `folder` (relative to the repository) that the tree holds: committed or new,
    leaving out what git ignores; every file there when the tree is no git checkout."""
    try:
        text = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others", "--exclude-standard",
                               folder], check=True, capture_output=True).stdout
        files = {p for p in text.decode().split("\0") if p}
    except (OSError, subprocess.CalledProcessError):
        files = {os.path.join(folder, f) for f in listing(os.path.join(ROOT, folder))}
    return {f for f in files if os.path.isfile(os.path.join(ROOT, f))}


def check():
    start = time.time()
    tmp = tempfile.mkdtemp(prefix="generate_all_")
    try:
        assets, icons = os.path.join(tmp, "assets"), os.path.join(tmp, "dist", "icons")
        steps = [command(s, "--out", assets) for s in GENERATORS if not s.endswith("--part sounds")]
        steps += [command("generate_all.py --part sounds", "--out", assets, "--names", *share)
                  for share in sound_shares(4) if share]
        steps.append(command(ICON, "--out", icons))
        failed = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
            runs = list(pool.map(lambda c: (c, subprocess.run(c, capture_output=True, text=True)), steps))
        for c, r in runs:
            if r.returncode != 0:
                name = " ".join([os.path.basename(c[1])] + c[2:c.index("--out")])
                failed.append("%s failed:\n%s%s" % (name, r.stdout, r.stderr))
        bad = []
        fresh = {"assets/" + f for f in listing(assets)} | {"dist/icons/" + f for f in listing(icons)}
        tree = (shipped("assets") | shipped("dist/icons")) - HAND_MADE
        for rel in sorted(fresh - tree):
            bad.append("missing from the tree: " + rel)
        for rel in sorted(tree - fresh):
            bad.append("no generator writes: " + rel)
        for rel in sorted(fresh & tree):
            if not filecmp.cmp(os.path.join(tmp, rel), os.path.join(ROOT, rel), shallow=False):
                bad.append("differs from a fresh run: " + rel)
        for line in failed + bad:
            print(line)
        seconds = time.time() - start
        if failed or bad:
            print("generate_all --check: %d generators failed, %d files differ (%.1f s)" % (len(failed), len(bad), seconds))
            return 1
        print("generate_all --check: %d generated files match (%.1f s)" % (len(fresh), seconds))
        return 0
    finally:
        shutil.rmtree(tmp)


def generate():
    for step in GENERATORS + [ICON]:
        r = subprocess.run(command(step), capture_output=True, text=True)
        if r.returncode != 0:
            sys.stdout.write(r.stdout)
            sys.stderr.write(r.stderr)
            print("generate_all: %s failed" % step)
            return 1
    print("generate_all: %d generators wrote assets/ and dist/icons" % (len(GENERATORS) + 1))
    return 0


def main():
    if "--part" in sys.argv[1:]:
        return run_part(sys.argv[1:])
    if "--check" in sys.argv[1:]:
        return check()
    return generate()


if __name__ == "__main__":
    sys.exit(main())
