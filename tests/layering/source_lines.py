"""What the line checkers of src/ share: the command line and the report."""
import argparse


def run(scan, advice):
    """Runs `scan(src)` over --src (default src), prints each `file:line: text` it finds and
    `advice` after them; 1 when it found any, else 0."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", default="src")
    args = parser.parse_args()
    found = scan(args.src)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} {advice}")
        return 1
    return 0
