"""The command line every asset generator shares: write into assets/ (or --out), or with --check
generate into a temporary folder and list the shipped files that differ (exit 1 when any do)."""
import argparse
import filecmp
import json
import os
import shutil
import tempfile


def run(generate, description, default_out, prefix):
    ap = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=default_out)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    if not args.check:
        generate(args.out)
        return 0
    tmp = tempfile.mkdtemp(prefix=prefix)
    try:
        generate(tmp)
        bad = []
        for dirpath, _, files in os.walk(tmp):
            for name in files:
                fresh = os.path.join(dirpath, name)
                rel = os.path.relpath(fresh, tmp)
                shipped = os.path.join(args.out, rel)
                if not os.path.exists(shipped) or not filecmp.cmp(fresh, shipped, shallow=False):
                    bad.append(rel)
        for rel in bad:
            print("differs: " + os.path.join(args.out, rel))
        return 1 if bad else 0
    finally:
        shutil.rmtree(tmp)


def run_folder(build, folder, argv):
    """The command line of a sheet or sound generator that writes one folder: `[DIR]` writes into DIR
    (by default `folder`, where its files ship); `--check` writes into a temporary folder and lists
    the files of `folder` that differ from it (exit 1 when any do)."""
    if "--check" not in argv:
        build(argv[0] if argv else folder)
        return 0
    tmp = tempfile.mkdtemp(prefix="gencheck_")
    try:
        build(tmp)
        bad = []
        for dirpath, _, files in os.walk(tmp):
            for name in sorted(files):
                rel = os.path.relpath(os.path.join(dirpath, name), tmp)
                shipped = os.path.join(folder, rel)
                if not os.path.exists(shipped) or not filecmp.cmp(os.path.join(dirpath, name), shipped, shallow=False):
                    bad.append(rel)
        for rel in bad:
            print("differs: " + os.path.join(folder, rel))
        return 1 if bad else 0
    finally:
        shutil.rmtree(tmp)


def dump(doc):
    """Indented JSON, with every value that fits on one short line written on one line."""
    def fmt(v, indent):
        flat = json.dumps(v, separators=(", ", ": "))
        if len(flat) + indent <= 110 or not isinstance(v, (dict, list)) or not v:
            return flat
        pad = " " * (indent + 1)
        if isinstance(v, list):
            return "[\n" + ",\n".join(pad + fmt(x, indent + 1) for x in v) + "\n" + " " * indent + "]"
        return "{\n" + ",\n".join(pad + json.dumps(k) + ": " + fmt(x, indent + 1) for k, x in v.items()) + \
            "\n" + " " * indent + "}"
    return fmt(doc, 0) + "\n"


def write_windows(out, windows):
    """Writes each (template name, document) as assets' prefabs/ui/windows/<name>.json under out."""
    folder = os.path.join(out, "prefabs", "ui", "windows")
    os.makedirs(folder, exist_ok=True)
    for name, doc in windows:
        with open(os.path.join(folder, name + ".json"), "w") as f:
            f.write(dump(doc))
