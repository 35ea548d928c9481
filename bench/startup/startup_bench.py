#!/usr/bin/env python3
"""Boot CPU and peak memory of the game, for one or more builds side by side.

    python3 bench/startup/startup_bench.py [--runs N] [--seconds S] LABEL=GAME [LABEL=GAME ...]

GAME is a laststreet binary (build/app/laststreet). Each round runs every
build once, in turn, so a busy machine slows them alike; the figures are the
minimum and median over the rounds.

- boot: CPU (user + system) of a headless start on a fresh data folder until
  the main menu is shown and takes taps, then quit (a first start, with the
  defaults it writes), and the same again on the profile it left (a return).
- memory: peak resident memory of an offscreen autoplayed run of S game
  seconds (default 60), minus that of bench_bare_context (the same offscreen
  window and GL context and one drawn frame, nothing else) when it is built
  next to the game (build/bench/startup/bench_bare_context).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

MENU_SCRIPT = """waitfor panels contains InitPanel 10
quit
"""


def run(cmd, env=None):
    """CPU seconds (user + system) and peak resident MB of one child process."""
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{' '.join(cmd)} exited with {code}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def bare_context_for(game):
    build = os.path.dirname(os.path.dirname(os.path.abspath(game)))
    path = os.path.join(build, "bench", "startup", "bench_bare_context")
    return path if os.access(path, os.X_OK) else None


def summary(values, unit):
    return f"min {min(values):8.1f} {unit}   median {statistics.median(values):8.1f} {unit}"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("builds", nargs="+", help="LABEL=path/to/laststreet")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--no-memory", action="store_true", help="boot figures only")
    args = ap.parse_args()

    builds = []
    for b in args.builds:
        label, _, path = b.partition("=")
        if not path:
            label, path = os.path.basename(os.path.dirname(os.path.dirname(b))) or b, b
        builds.append((label, path))

    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    work = tempfile.mkdtemp(prefix="ls-startup-")
    script = os.path.join(work, "menu.txt")
    with open(script, "w") as f:
        f.write(MENU_SCRIPT)

    first = {label: [] for label, _ in builds}
    again = {label: [] for label, _ in builds}
    peak = {label: [] for label, _ in builds}
    bare = {label: [] for label, _ in builds}
    try:
        for r in range(args.runs):
            for label, game in builds:
                data = os.path.join(work, f"data-{r}-{label}")
                boot = [game, "--headless", "--script", script, "--data-dir", data]
                first[label].append(run(boot, env)[0] * 1000)
                again[label].append(run(boot, env)[0] * 1000)
                if args.no_memory:
                    continue
                play = [game, "--offscreen", "--autoplay", "--seed", "7", "--seconds", str(args.seconds),
                        "--data-dir", os.path.join(work, f"play-{r}-{label}")]
                peak[label].append(run(play, env)[1])
                if bare_context := bare_context_for(game):
                    bare[label].append(run([bare_context], env)[1])
        for label, _ in builds:
            print(f"{label}:")
            print(f"  boot to the menu, first start   {summary(first[label], 'ms')}")
            print(f"  boot to the menu, return        {summary(again[label], 'ms')}")
            if peak[label]:
                print(f"  peak memory, {args.seconds:g} s offscreen run {summary(peak[label], 'MB')}")
            if bare[label]:
                print(f"  peak memory, bare GL context    {summary(bare[label], 'MB')}")
                above = [p - b for p, b in zip(peak[label], bare[label])]
                print(f"  game above the bare context     {summary(above, 'MB')}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
