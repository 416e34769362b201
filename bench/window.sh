#!/usr/bin/env bash
# The game in a window under Xvfb, as a player runs it, beside the peer game of the genre (Debian's
# sopwith, when installed) in the same screen:
#   window_mission_fps_median, window_mission_frame_p99_ms, window_mission_cpu_percent:
#     30 s of mission 1 flown by the test pilot (--mission 1 --autopilot) in a 1280x720 window;
#     the frame figures come from the game's own frame log (paced frames, waits included);
#   window_mission_present_p99_ms: the 99th percentile of the intervals between two pictures sent
#     to the window in that run (what the player sees);
#   window_peer_cpu_percent: 30 s of the peer's single-player game, fullscreen in the same 1280x720
#     screen; window_mission_cpu_vs_peer: the mission's CPU over the peer's;
#   window_1080_mission_cpu_percent, window_1080_peer_cpu_percent, window_1080_mission_cpu_vs_peer:
#     the same, both fullscreen in a 1920x1080 screen;
#   window_coop_split_cpu_percent, window_coop_split_fps_median: 30 s of mission 1 with two seats
#     on a split screen (bench/coop_split.txt: the second seat climbs away, the first stays on the
#     runway), 1280x720; window_solo_climb_cpu_percent: the same climb by one seat in one view
#     (bench/solo_climb.txt); window_coop_split_cpu_vs_one_view: the split screen's CPU over that;
#   window_versus_cpu_percent, window_versus_fps_median: 30 s of a versus match of two computer
#     pilots (normal against hard), 1280x720, split or shared as the two fly; window_versus_cpu_vs_mission:
#     its CPU over the one-view mission's;
#   window_menu_cpu_percent: 30 s idle at the main menu of a save past the flight school;
#   window_rss_mb: the larger resident size of the game's 1280x720 runs at their end;
#   start_to_menu_s: from starting the program to the first frame in which the main menu takes input;
#   splash_longest_frame_ms: the longest frame before that one.
# CPU is the process's own CPU time (user + system, all threads) over the wall time measured, so
# 100 is one core. WINDOW_SECONDS shortens the measured spans (default 30). The machine's load
# (other processes) moves every CPU figure; the ratios to the peer, measured minutes apart, less.
set -euo pipefail
build="${BUILD_DIR:-build}"
export WINDOW_SCRIPTS="$(cd "$(dirname "$0")" && pwd)"
for tool in xvfb-run Xvfb xauth; do
  if ! command -v "$tool" >/dev/null; then
    echo "window: skipped ($tool is missing; scripts/install-deps --tools installs Xvfb and xauth)"
    exit 0
  fi
done
if [ ! -x "$build/skyrend" ]; then
  echo "window: skipped (no $build/skyrend)"
  exit 0
fi
peer=$(command -v sopwith || echo /usr/games/sopwith)
[ -x "$peer" ] || peer=""
# WINDOW_DISPLAY=N runs the server as display :N (on a shared machine); otherwise any free one.
server="-a"
[ -z "${WINDOW_DISPLAY:-}" ] || server="-n $WINDOW_DISPLAY"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
measure() {  # SCREEN PREFIX FULLSCREEN RUN_MENU
  xvfb-run $server -s "-screen 0 $1x24" python3 - "$build/skyrend" "$work/${2:-720}" "${WINDOW_SECONDS:-30}" "$2" "$3" "$4" "$peer" <<'PY'
import os, signal, sqlite3, subprocess, sys, time

game, work, span, prefix, fullscreen, with_menu, peer = sys.argv[1:8]
span, fullscreen, with_menu = float(span), fullscreen == "1", with_menu == "1"
os.makedirs(work)
tick = os.sysconf("SC_CLK_TCK")
# The game draws into Xvfb's display: no video driver chosen from outside (bench/run picks the
# dummy one for its own benchmarks).
env = {k: v for k, v in os.environ.items() if k != "SDL_VIDEODRIVER"}
env["SDL_AUDIODRIVER"] = "dummy"

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime, stime

def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0

def read_log(path):
    frames, presents, menu = [], [], None
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "frame":
                frames.append((float(parts[1]), float(parts[2])))
            elif len(parts) == 2 and parts[0] == "present":
                presents.append(float(parts[1]))
            elif len(parts) == 2 and parts[0] == "menu":
                menu = float(parts[1])
    return frames, presents, menu

def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()

def measure(proc):
    c0, t0 = cpu_seconds(proc.pid), time.time()
    time.sleep(span)
    c1, t1 = cpu_seconds(proc.pid), time.time()
    return 100 * (c1 - c0) / (t1 - t0), rss_mb(proc.pid), t0, t1

def run(name, args, settle, menu_first, store=()):
    """Starts the game, waits for its main menu (or only for its first frame), lets `settle`
    seconds pass, then measures. `store`: more stored flags set to 1."""
    data = os.path.join(work, name)
    os.makedirs(data)
    db = sqlite3.connect(os.path.join(data, "store.db"))
    db.execute("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
    for key in ("tutorial_finished",) + tuple(store):
        db.execute("INSERT OR REPLACE INTO kv VALUES (?, 1, 1)", (key,))
    if fullscreen:
        db.execute("INSERT OR REPLACE INTO kv VALUES ('fullscreen', 1, 1)")
    db.commit()
    db.close()
    log = os.path.join(data, "frames.log")
    started = time.time()
    proc = subprocess.Popen([game, "--data-dir", data, "--frame-log", log] + args, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ready = False
    while not ready and time.time() - started < 60 and proc.poll() is None:
        time.sleep(0.05)
        if os.path.exists(log):
            frames, _, menu = read_log(log)
            ready = menu is not None if menu_first else bool(frames)
    if not ready:
        proc.kill()
        proc.wait()
        what = "the main menu never took input" if menu_first else "no frame was drawn"
        print(f"window: {name}: {what} (exit {proc.returncode})", file=sys.stderr)
        return None
    time.sleep(settle)
    cpu, rss, t0, t1 = measure(proc)
    stop(proc)
    frames, presents, menu = read_log(log)
    inside = [ms for (t, ms) in frames if t0 <= t <= t1]
    shown = [t for t in presents if t0 <= t <= t1]
    gaps = [(b - a) * 1000 for a, b in zip(shown, shown[1:])]
    splash = [ms for (t, ms) in frames if menu is not None and t <= menu]
    return {"cpu": cpu, "rss": rss, "frames": inside, "presents": gaps,
            "start": menu - started if menu is not None else 0.0, "splash": max(splash) if splash else 0.0}

def run_peer():
    """The peer's single-player game, fullscreen in the same screen, from 3 s after its start."""
    if not peer:
        return None
    home = os.path.join(work, "peer")
    os.makedirs(home)
    proc = subprocess.Popen([peer, "-s", "-q", "-f"], env=dict(env, HOME=home), cwd=home,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(3)
    if proc.poll() is not None:
        print(f"window: the peer ended at once (exit {proc.returncode})", file=sys.stderr)
        return None
    cpu, _, _, _ = measure(proc)
    stop(proc)
    return cpu

def quantile(values, q):
    s = sorted(values)
    return s[min(len(s) - 1, int(q * len(s)))] if s else 0.0

name = lambda figure: f"window_{prefix}_{figure}" if prefix else f"window_{figure}"
# The mission flies about 6 s after the start (splash, loading window) and lasts about 50 s.
mission = run("mission", ["--mission", "1", "--autopilot"], 7.0, False)
split = solo = versus = None
if not prefix:
    hints = ("shoot_button_introduced", "launch_missile_button_introduced", "booster_button_introduced")
    scripts = os.environ["WINDOW_SCRIPTS"]
    split = run("split", ["--players", "2", "--mode", "coop", "--mission", "1", "--script",
                          os.path.join(scripts, "coop_split.txt")], 7.0, False, hints)
    versus = run("versus", ["--players", "2", "--mode", "versus", "--seat1", "normal", "--seat2", "hard"], 7.0, False)
    solo = run("solo", ["--mission", "1", "--script", os.path.join(scripts, "solo_climb.txt")], 7.0, False, hints)
menu = run("menu", [], 2.0, True) if with_menu else None
peer_cpu = run_peer()
if mission:
    if not prefix:
        median = quantile(mission["frames"], 0.5)
        print(f"window_mission_fps_median: {1000 / median if median > 0 else 0:.1f}")
        print(f"window_mission_frame_p99_ms: {quantile(mission['frames'], 0.99):.1f}")
        print(f"window_mission_present_p99_ms: {quantile(mission['presents'], 0.99):.1f}")
    print(f"{name('mission_cpu_percent')}: {mission['cpu']:.1f}")
def two_seats(figure, run, reference, reference_name):
    """A two-seat run's CPU and median frame rate, and its CPU over a one-view run's."""
    if not run:
        return
    median = quantile(run["frames"], 0.5)
    print(f"window_{figure}_cpu_percent: {run['cpu']:.1f}")
    print(f"window_{figure}_fps_median: {1000 / median if median > 0 else 0:.1f}")
    if reference and reference["cpu"] > 0:
        print(f"window_{figure}_cpu_vs_{reference_name}: {run['cpu'] / reference['cpu']:.2f}")

two_seats("versus", versus, mission, "mission")
if solo:
    print(f"window_solo_climb_cpu_percent: {solo['cpu']:.1f}")
two_seats("coop_split", split, solo, "one_view")
if peer_cpu is not None:
    print(f"{name('peer_cpu_percent')}: {peer_cpu:.1f}")
    if mission and peer_cpu > 0:
        print(f"{name('mission_cpu_vs_peer')}: {mission['cpu'] / peer_cpu:.2f}")
if menu:
    print(f"window_menu_cpu_percent: {menu['cpu']:.1f}")
    print(f"start_to_menu_s: {menu['start']:.2f}")
    print(f"splash_longest_frame_ms: {menu['splash']:.0f}")
runs = [r for r in (mission, versus, split, solo, menu) if r]
if runs and not prefix:
    print(f"window_rss_mb: {max(r['rss'] for r in runs):.0f}")
PY
}
measure 1280x720 "" 0 1
# A display number just given up takes a moment to be free again.
[ -n "${WINDOW_SKIP_1080:-}" ] || { sleep 2; measure 1920x1080 1080 1 0; }
