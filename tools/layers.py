"""(library) The game's layer numbers, read from the one table the code compiles,
src/data/GameLayers.h: OBJECT (object layers by name) and DRAW (drawing orders by name)."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "src", "data", "GameLayers.h")


def _read(table_name):
    with open(TABLE) as f:
        lines = f.read().split("\n")
    start = next((i for i, line in enumerate(lines) if re.search(r"\b%s\[\] = \{" % table_name, line)), None)
    if start is None:
        raise SystemExit("%s: no list %s" % (TABLE, table_name))
    out = {}
    for n in range(start + 1, len(lines)):
        line = lines[n].split("//")[0].strip()
        if line == "};":
            return out
        m = re.fullmatch(r'\{"(\w+)", (-?\d+)\},', line)
        if not m:
            raise SystemExit('%s:%d: expected {"Name", number}, in %s, found: %s' % (TABLE, n + 1, table_name, lines[n]))
        if m.group(1) in out:
            raise SystemExit("%s:%d: %s is listed twice in %s" % (TABLE, n + 1, m.group(1), table_name))
        out[m.group(1)] = int(m.group(2))
    raise SystemExit("%s: %s has no end" % (TABLE, table_name))


OBJECT = _read("kObjectLayers")
DRAW = _read("kDrawOrders")
