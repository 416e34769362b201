#!/usr/bin/env bash
# campaign_sim_seconds: wall time of the whole campaign simulation (skyrend --campaign-sim), from
# a fresh save to the end of both campaigns or the mission it stops on. Its table goes to stderr.
set -euo pipefail
build="${BUILD_DIR:-build}"
table=$(mktemp)
trap 'rm -f "$table"' EXIT
start=$(date +%s.%N)
"$build/skyrend" --campaign-sim "$table" >/dev/null 2>&1 || true
end=$(date +%s.%N)
cat "$table" >&2
python3 -c "import sys; print(f'campaign_sim_seconds: {float(sys.argv[2]) - float(sys.argv[1]):.1f}')" "$start" "$end"
