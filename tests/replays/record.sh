#!/usr/bin/env bash
# Records the golden replays again from their scripts, after a change of content, rules or the
# program version (which the replays refuse or depart from). Usage: tests/replays/record.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
skyrend="$(cd "$here/../.." && pwd)/${1:-build}/skyrend"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# name, mission, then the save it starts from as key=value (the tutorial and its hints done: their
# windows pause the game and wait for a click)
while read -r name mission save; do
  mkdir -p "$data/$name"
  python3 - "$data/$name/store.db" $save <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")
for pair in sys.argv[2:]:
    key, value = pair.split("=")
    db.execute("INSERT OR REPLACE INTO kv VALUES (?, 1, ?)", (key, int(value)))
db.commit()
PY
  "$skyrend" --headless --data-dir "$data/$name" --mission "$mission" --script "$here/$name.txt" \
    --record "$here/$name.rec" | sed "s/^/$name: /"
done <<'LIST'
first_flight 1 tutorial_finished=1 shoot_button_introduced=1 launch_missile_button_introduced=1 booster_button_introduced=1
week_two_climb 4 wins=3 coin=240 tutorial_finished=1 shoot_button_introduced=1 launch_missile_button_introduced=1 booster_button_introduced=1
LIST
