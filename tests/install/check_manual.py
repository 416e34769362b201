"""The manual page describes exactly what the program offers: every option `skyrend --help` lists
and every step the scenario script reader accepts (read from its source), and nothing more.

    python3 check_manual.py SKYREND_BINARY SOURCE_DIR
"""
import re
import subprocess
import sys


def manual_entries(man, section):
    """The lines of one .SH section, grouped per .TP entry (the entry's first line is its tag)."""
    m = re.search(r"^\.SH " + section + r"\n(.*?)(?=^\.SH |\Z)", man, re.S | re.M)
    if not m:
        return []
    return [e.strip("\n").split("\n") for e in re.split(r"^\.TP\n", m.group(1), flags=re.M)[1:]]


def unescape(text):
    return text.replace("\\-", "-")


def main():
    binary, source = sys.argv[1], sys.argv[2]
    man = open(f"{source}/dist/skyrend.6", encoding="utf-8").read()
    help_text = subprocess.run([binary, "--help"], capture_output=True, text=True, check=True).stdout
    faults = []

    help_options = set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", help_text.split("\nkeys")[0]))
    help_options = {o for o in help_options if o.startswith("--") or o == "-h"}
    man_options = set()
    for entry in manual_entries(man, "OPTIONS"):
        man_options |= set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", unescape(entry[0])))
    for o in sorted(help_options - man_options):
        faults.append(f"the manual's OPTIONS has no entry for {o} (skyrend --help lists it)")
    for o in sorted(man_options - help_options):
        faults.append(f"the manual's OPTIONS describes {o}, which skyrend --help does not list")

    # The reader's own comparisons name the steps it accepts.
    reader = open(f"{source}/src/app/Script.cpp", encoding="utf-8").read()
    steps = set(re.findall(r'\bstep == "([a-z][a-z-]*)"', reader))
    if not steps:
        faults.append("no script steps found in src/app/Script.cpp (the check reads `step == \"NAME\"`)")
    script_entry = next((e for e in manual_entries(man, "OPTIONS") if "\\-\\-script" in e[0]), None)
    man_steps = set()
    if script_entry is None:
        faults.append("the manual has no entry for --script")
    else:
        # The steps are bold items, each its name first, listed before the comment sign:
        # .RB ( "wait S" ,   .BR "click NAME" ,   .BR quit ;
        for line in script_entry[1:]:
            if "starts a comment" in line:
                break
            m = re.match(r'\.(?:B|BR|RB +\S+) +"?([a-z][a-z\\-]*)', line)
            if m:
                man_steps.add(unescape(m.group(1)))
    help_steps = set(re.findall(r"^ {24}([a-z][a-z-]*)(?: |$)", help_text, re.M))
    for s in sorted(steps - man_steps):
        faults.append(f"the manual's --script entry does not name the step '{s}'")
    for s in sorted(man_steps - steps):
        faults.append(f"the manual's --script entry names a step '{s}' that scripts do not accept")
    for s in sorted(steps - help_steps):
        faults.append(f"skyrend --help does not describe the script step '{s}'")

    for f in faults:
        print("check_manual:", f, file=sys.stderr)
    if not faults:
        print(f"check_manual: {len(help_options)} options and {len(steps)} script steps, in --help and the manual")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
