#!/usr/bin/env bash
# net_game_bytes_per_second, net_game_input_delay_frames: a co-op match of the game itself on
# loopback, both games in windows (SDL's dummy driver) so that each holds 60 frames a second as a
# player's does, flown by the test pilots for 600 frames. The bytes are what the host sends a
# second (ENet's headers, acknowledgements, pings and the unreliable runs of 32-byte records).
set -euo pipefail
build="${BUILD_DIR:-build}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
port=$(python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$build/skyrend" --verbose --frames 600 --players 2 --mode coop --mission 1 --autopilot --host "$port" \
  --data-dir "$work/host" >"$work/host.txt" 2>&1 &
host=$!
sleep 0.5
"$build/skyrend" --verbose --frames 600 --join "127.0.0.1:$port" --data-dir "$work/guest" >"$work/guest.txt" 2>&1
wait "$host"
line=$(grep -o 'network: [0-9]* bytes a second sent over [0-9]* frames, input delay [0-9]* frames' "$work/host.txt" | tail -1)
echo "net_game_bytes_per_second: $(echo "$line" | awk '{print $2}')"
echo "net_game_input_delay_frames: $(echo "$line" | awk '{print $(NF-1)}')"
