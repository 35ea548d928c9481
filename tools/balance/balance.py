#!/usr/bin/python3
"""Balance report: plays N seeded careers of R autoplayed runs each, headless and
a few at a time, without and with videos, and writes a Markdown report with PNG
plots (level reached per run, time per level, gold earned and spent, deaths per
map) into the output folder. Each career is one fresh profile that spends its
gold and diamonds in the shop between runs, as a returning player would.

    tools/balance/install-deps.sh        # python3-matplotlib, once
    python3 tools/balance/balance.py --careers 20 --runs 10 --out balance-report

The game binary defaults to build/app/laststreet; --jobs caps how many games run
at once (3 by default). The raw career records land in OUT/careers/*.json.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MAPS = 7
LEVELS = 30


def play_career(game, seed, runs, videos, shop, seconds, out_dir, content=None, reuse=False):
    """One career in its own data folder; returns its list of run records."""
    name = f"{'videos' if videos else 'plain'}{'' if shop else '-noshop'}-{seed}"
    record = os.path.join(out_dir, "careers", name + ".json")
    if reuse and os.path.exists(record):
        with open(record, encoding="utf-8") as f:
            return json.load(f)["runs"][:runs]
    with tempfile.TemporaryDirectory(prefix="ls-balance-") as data:
        dump = os.path.join(data, "end.json")
        cmd = [game, "--headless", "--seed", str(seed), "--autoplay-runs", str(runs),
               "--seconds", str(seconds), "--data-dir", data, "--dump", dump]
        if videos:
            cmd.append("--autoplay-videos")
        if not shop:
            cmd.append("--autoplay-no-shop")
        if content:
            cmd += ["--content", content]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        proc = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if proc.returncode != 0 or not os.path.exists(dump):
            tail = "\n".join(proc.stderr.strip().splitlines()[-5:])
            raise RuntimeError(f"career {name} failed with exit code {proc.returncode}:\n{tail}")
        with open(dump, encoding="utf-8") as f:
            snap = json.load(f)
    career = snap.get("autoplay", {}).get("career", [])
    stall = snap.get("autoplay", {}).get("stall", "")
    os.makedirs(os.path.dirname(record), exist_ok=True)
    with open(record, "w", encoding="utf-8") as f:
        json.dump({"seed": seed, "videos": videos, "stall": stall, "runs": career}, f, indent=1)
    print(f"  {name}: {len(career)} runs, best level {max((r['bestLevel'] for r in career), default=0)}"
          + (f", stuck: {stall[:80]}" if stall else ""), flush=True)
    return career


def median(xs):
    return statistics.median(xs) if xs else None


def summarise(careers, runs):
    """Per-run-index and per-level figures over a set of careers."""
    by_run = []
    for i in range(runs):
        rs = [c[i] for c in careers if len(c) > i]
        by_run.append({
            "level": median([r["bestLevel"] for r in rs]),
            "best": max((r["bestLevel"] for r in rs), default=0),
            "gold": median([r["goldEarned"] for r in rs]),
            "spent": median([r["goldSpent"] for r in rs]),
            "diamonds": median([r["diamondsEarned"] for r in rs]),
            "reached": sum(r["finalBossReached"] for r in rs),
            "beaten": sum(r["finalBossBeaten"] for r in rs),
            "givenUp": sum(r.get("givenUp", False) for r in rs),
            "count": len(rs),
        })
    level_times = {lv: [] for lv in range(1, LEVELS + 1)}
    level_clock = {lv: [] for lv in range(1, LEVELS + 1)}
    level_damage = {lv: [] for lv in range(1, LEVELS + 1)}
    deaths = [0] * MAPS
    visits = [0] * MAPS   # runs that played on the map
    for c in careers:
        for r in c:
            damage = r.get("levelDamage", [])
            # Fight seconds: drafts, chests and videos stop the fight, not the game clock,
            # so only these compare a player who watches videos with one who does not.
            play = r.get("levelPlaySeconds") or r["levelSeconds"]
            for k, (lv, s) in enumerate(zip(r["levelsCleared"], play)):
                if 1 <= lv <= LEVELS:
                    level_times[lv].append(s)
                    level_clock[lv].append(r["levelSeconds"][k])
                    if k < len(damage):
                        level_damage[lv].append(damage[k])
            for m in r["deathMaps"]:
                if 0 <= m < MAPS:
                    deaths[m] += 1
            for m in range(map_of(r["bestLevel"]) + 1):
                visits[m] += 1
    per_map = []
    for m in range(MAPS):
        lvs = [lv for lv in range(1, LEVELS + 1) if map_of(lv) == m]
        times = [t for lv in lvs for t in level_times[lv]]
        clock = [t for lv in lvs for t in level_clock[lv]]
        dmg = [d for lv in lvs for d in level_damage[lv]]
        per_map.append({"time": median(times), "clock": median(clock), "damage": median(dmg), "deaths": deaths[m], "visits": visits[m],
                        "perRun": deaths[m] / visits[m] if visits[m] else None})
    summary = {"byRun": by_run, "perMap": per_map}
    return summary, {lv: median(ts) for lv, ts in level_times.items()}, \
        {lv: len(ts) for lv, ts in level_times.items()}, deaths


def map_of(level):
    """Map index (0..6) of a level number (1..30): five a map, 26-29 the sixth, 30 the arena."""
    if level >= LEVELS:
        return MAPS - 1
    return min(MAPS - 2, (max(1, level) - 1) // 5)


def plots(out, results, runs):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    def save(fig, name):
        fig.tight_layout()
        fig.savefig(os.path.join(out, name), dpi=110)
        plt.close(fig)

    xs = list(range(1, runs + 1))
    fig, ax = plt.subplots(figsize=(7, 4))
    for label, (summary, _, _, _) in results.items():
        by_run = summary["byRun"]
        ax.plot(xs, [r["level"] or 0 for r in by_run], marker="o", label=f"{label}: median")
        ax.plot(xs, [r["best"] for r in by_run], linestyle="--", label=f"{label}: best")
    ax.set_xlabel("run of the career")
    ax.set_ylabel("level reached")
    ax.set_ylim(0, LEVELS + 1)
    ax.legend()
    save(fig, "level_per_run.png")

    fig, ax = plt.subplots(figsize=(7, 4))
    for label, (_, times, _, _) in results.items():
        lv = [k for k, v in times.items() if v is not None]
        ax.plot(lv, [times[k] for k in lv], marker=".", label=label)
    ax.set_xlabel("level")
    ax.set_ylabel("median clear time (fight s)")
    ax.legend()
    save(fig, "time_per_level.png")

    fig, ax = plt.subplots(figsize=(7, 4))
    for label, (summary, _, _, _) in results.items():
        by_run = summary["byRun"]
        ax.plot(xs, [r["gold"] or 0 for r in by_run], marker="o", label=f"{label}: earned")
        ax.plot(xs, [r["spent"] or 0 for r in by_run], linestyle="--", label=f"{label}: spent")
    ax.set_xlabel("run of the career")
    ax.set_ylabel("gold (median)")
    ax.legend()
    save(fig, "gold_per_run.png")

    fig, ax = plt.subplots(figsize=(7, 4))
    width = 0.8 / max(1, len(results))
    for k, (label, (_, _, _, deaths)) in enumerate(results.items()):
        ax.bar([m + k * width for m in range(MAPS)], deaths, width=width, label=label)
    ax.set_xticks([m + width * (len(results) - 1) / 2 for m in range(MAPS)])
    ax.set_xticklabels([f"map {m + 1}" for m in range(MAPS)])
    ax.set_ylabel("deaths (all careers)")
    ax.legend()
    save(fig, "deaths_per_map.png")


def fmt(v, digits=0):
    return "-" if v is None else f"{v:.{digits}f}"


def report(out, args, results):
    lines = [f"# Balance report: {args.careers} careers of {args.runs} runs", "",
             f"Seeds {args.seed} to {args.seed + args.careers - 1}; each career is a fresh profile that "
             "spends in the shop between runs (unless it never spends). Clear times are the seconds the "
             "fight ran (drafts, chests and videos left out); the game clock column keeps them in.", "",
             "![level per run](level_per_run.png) ![time per level](time_per_level.png)", "",
             "![gold per run](gold_per_run.png) ![deaths per map](deaths_per_map.png)", ""]
    for label, (summary, times, counts, deaths) in results.items():
        by_run = summary["byRun"]
        lines += [f"## {label}", "", "| map | median level clear time (fight) | (game clock) "
                  "| median damage taken a level | deaths | runs on the map | deaths a run |",
                  "|---|---|---|---|---|---|---|"]
        for m, pm in enumerate(summary["perMap"]):
            lines.append(f"| {m + 1} | {fmt(pm['time'], 1)} | {fmt(pm['clock'], 1)} | {fmt(pm['damage'])} "
                         f"| {pm['deaths']} | {pm['visits']} | {fmt(pm['perRun'], 2)} |")
        lines += ["", "| run | median level | best level | median gold earned | median gold spent "
                  "| median diamonds | final boss reached | beaten | given up |", "|---|---|---|---|---|---|---|---|---|"]
        for i, r in enumerate(by_run):
            lines.append(f"| {i + 1} | {fmt(r['level'])} | {r['best']} | {fmt(r['gold'])} | {fmt(r['spent'])} "
                         f"| {fmt(r['diamonds'])} | {r['reached']}/{r['count']} | {r['beaten']}/{r['count']} "
                         f"| {r['givenUp']} |")
        lines += ["", "| level | clears | median clear time | ratio to the level before |", "|---|---|---|---|"]
        prev = None
        worst = 0.0
        for lv in range(1, LEVELS + 1):
            t = times[lv]
            ratio = t / prev if t is not None and prev else None
            if ratio:
                worst = max(worst, ratio)
            lines.append(f"| {lv} | {counts[lv]} | {fmt(t, 1)} | {fmt(ratio, 2)} |")
            if t is not None:
                prev = t
        passed = [lv for lv in range(1, LEVELS + 1) if counts[lv] > 0]
        lines += ["", f"Deaths per map: " + ", ".join(f"map {m + 1}: {d}" for m, d in enumerate(deaths)),
                  f"Levels cleared by some run: {len(passed)} of {LEVELS - 1} before the final boss; "
                  f"largest step in median clear time: {worst:.2f} times the level before.", ""]
    for plain, video in (("spends, without videos", "spends, with videos"),
                         ("never spends, without videos", "never spends, with videos")):
        if plain in results and video in results:
            ra, rb = results[plain][0]["byRun"], results[video][0]["byRun"]
            faster = sum(1 for x, y in zip(ra, rb) if (y["level"] or 0) >= (x["level"] or 0))
            beaten = sum(1 for x, y in zip(ra, rb) if y["beaten"] >= x["beaten"])
            lines += [f"{video}: the median level is at least that of \"{plain}\" in {faster} of {len(ra)} runs; "
                      f"as many careers or more beat the final boss in {beaten} of {len(ra)} runs.", ""]
    with open(os.path.join(out, "report.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--careers", type=int, default=20)
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--seed", type=int, default=1, help="seed of the first career; the others follow")
    ap.add_argument("--jobs", type=int, default=3, help="games at once")
    ap.add_argument("--seconds", type=float, default=200000, help="game-time cap of one career")
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "app", "laststreet"))
    ap.add_argument("--out", default="balance-report")
    ap.add_argument("--content", help="content folder to play (e.g. a table variant); default: the game's own")
    ap.add_argument("--no-videos", action="store_true", help="only the careers that decline videos")
    ap.add_argument("--shop-only", action="store_true", help="leave out the careers that never spend")
    ap.add_argument("--reuse", action="store_true",
                    help="read careers already recorded in OUT/careers instead of playing them again")
    args = ap.parse_args()
    if not os.path.exists(args.game):
        sys.exit(f"no game binary at {args.game}: build first")
    os.makedirs(args.out, exist_ok=True)
    if not args.reuse:
        shutil.rmtree(os.path.join(args.out, "careers"), ignore_errors=True)
    modes = [("spends, without videos", False, True)] + ([] if args.no_videos else [("spends, with videos", True, True)])
    if not args.shop_only:
        modes += [("never spends, without videos", False, False)]
        modes += [] if args.no_videos else [("never spends, with videos", True, False)]
    jobs = [(label, videos, shop, args.seed + i) for label, videos, shop in modes for i in range(args.careers)]
    print(f"{len(jobs)} careers of {args.runs} runs, {args.jobs} at a time", flush=True)
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [(label, pool.submit(play_career, args.game, seed, args.runs, videos, shop, args.seconds, args.out,
                                           args.content, args.reuse))
                   for label, videos, shop, seed in jobs]
        careers = {label: [] for label, _, _ in modes}
        for label, fut in futures:
            careers[label].append(fut.result())
    results = {label: summarise(cs, args.runs) for label, cs in careers.items()}
    plots(args.out, results, args.runs)
    report(args.out, args, results)
    print(f"report: {os.path.join(args.out, 'report.md')}")


if __name__ == "__main__":
    main()
