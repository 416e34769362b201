#!/usr/bin/env bash
# flight_school_landings_percent: share of scripted newcomer attempts at the flight school that end
# with the great-landing panel. An attempt does what the panels say, imprecisely: it holds the
# nose-up key CLIMB seconds at "TAKE OFF" and the throttle-down key CUT seconds at "TIME TO LAND".
# The table of attempts (climb by cut) goes to stderr; kill_share_percent is the campaign
# simulator's line, for the economy's prices.
set -euo pipefail
build="${BUILD_DIR:-build}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
climbs="0.2 0.5 1 2 3 4 6"
cuts="0.1 0.25 0.5 0.75 1 1.5 2"
landed=0 total=0
printf '%9s' 'climb/cut' >&2
for cut in $cuts; do printf '%6s' "$cut" >&2; done
printf '\n' >&2
for climb in $climbs; do
  printf '%9s' "$climb" >&2
  for cut in $cuts; do
    cat > "$work/a.txt" <<S
window GameOverlayWindow 30
window TutorialsWindow 6
expect-text WELCOME TO FLIGHT SCHOOL
key B
wait-real 0.6
key LeftShift 1.5
window TutorialsWindow 30
expect-text TAKE OFF
key UpArrow $climb
window TutorialsWindow 60
expect-text TIME TO LAND
key LeftControl $cut
window TutorialsWindow 60
expect-text STOP THE AIRPLANE
key B
key LeftControl 1
window TutorialsWindow 60
expect-text GREAT LANDING!
quit
S
    rm -rf "$work/data"
    total=$((total + 1))
    if SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/skyrend" --headless --seed 1 --data-dir "$work/data" \
        --script "$work/a.txt" >/dev/null 2>&1; then
      landed=$((landed + 1)); printf '%6s' "yes" >&2
    else
      printf '%6s' "no" >&2
    fi
  done
  printf '\n' >&2
done
python3 -c "import sys; print(f'flight_school_landings_percent: {100 * int(sys.argv[1]) / int(sys.argv[2]):.0f}')" "$landed" "$total"
"$build/skyrend" --campaign-sim "$work/campaign.txt" >/dev/null 2>&1 || true
python3 - "$work/campaign.txt" <<'PY'
import re, sys
m = re.search(r"\(([0-9.]+) %\)", open(sys.argv[1]).read())
print(f"kill_share_percent: {m.group(1) if m else 'none'}")
PY
