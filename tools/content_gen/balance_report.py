#!/usr/bin/env python3
"""Prints a rough per-level picture of a run from the design data: enemy count, health
to chew through, experience, level-ups, an estimated hero damage rate and kill time,
and what a full run pays. A planning aid for tuning lsgen/; the game never runs it.

The hero model is deliberately crude: the rifle's damage rate grows by a fixed share
per upgrade pick, skills and rage add a flat third on top.

    python3 tools/content_gen/balance_report.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lsgen import enemies, hero, levels, meta  # noqa: E402

PICK_GAIN = 0.11          # damage-rate share one upgrade pick is worth, on average
SKILL_AND_RAGE = 1.35     # skills and rage on top of the weapon


def main():
    kinds = {r["Id"]: r for r in enemies.ENEMY_ROWS}
    s = levels.SOMETHING
    rifle = hero.WEAPONS[0]
    base_rate = rifle["Atk"] / rifle["FSpeed"] * (1 + rifle["PCritical"] * (rifle["BCritical"] - 1))
    p = hero.PLAYER[2]
    need, ups, carried = math.trunc(p["IniData"]), 0, 0
    rows = levels.basic_rows()
    total = {"kills": 0, "time": 0.0, "dia": 0}
    print(" lvl  kills  enemy hp   boss hp    exp  ups  dps    kill s  spawn s")
    for level in range(1, levels.FINAL_LEVEL):
        row = rows[2 * (level - 1)]
        grow = max(0, level - 1 - s["WhichLevel"])
        hp_factor = (s["EHpIncre"] - 1) * grow + 1
        prev, exp_each, hp_each = 0.0, 0.0, 0.0
        for eid, c in zip(row["Enemy"], row["EnemyScale"]):
            share, prev = c - prev, c
            exp_each += share * kinds[eid]["AsNormal"]
            hp_each += share * math.trunc(kinds[eid]["Hp"] * hp_factor)
        batch = row["CountEnemy"][0]
        count = -(-row["EnemyCount"] // batch) * batch
        boss = kinds[row["Boss"]]
        boss_hp = math.trunc(boss["Hp"] * hp_factor) * row["Multi"]
        gained = count * exp_each + row["BossCount"] * boss["AsBoss"]
        carried += gained
        while carried >= need:
            carried -= need
            ups += 1
            need = math.trunc(p["ExpK"] * need)
        dps = base_rate * (1 + PICK_GAIN * ups) * SKILL_AND_RAGE
        kill_time = (count * hp_each + row["BossCount"] * boss_hp) / dps
        spawn_time = -(-row["EnemyCount"] // batch) * row["EnemyTime"]
        level_time = max(kill_time, spawn_time) + 6   # boss delay, chest, banners
        total["kills"] += count + row["BossCount"]
        total["time"] += level_time
        total["dia"] += row["RCoinsBasic"] + row["RCoinsHigh"]
        print(f"{level:4d} {count:6d} {count * hp_each:9.0f} {row['BossCount'] * boss_hp:9.0f} "
              f"{gained:6.0f} {ups:4d} {dps:6.0f} {kill_time:8.1f} {spawn_time:8.1f}")
    b = enemies.BOSS
    boss_hp = b["Hp1"] + b["Hp2"] + b["Hp3"] + b["Hp4"] + 2 * b["hp5"]
    final_dps = base_rate * (1 + PICK_GAIN * ups) * SKILL_AND_RAGE
    boss_time = boss_hp / final_dps + 6 * 2 + 20   # phase changes, fills, sweeps and dashes
    total["time"] += boss_time
    chest_gold = sum(q * pr for _i, _d, pr, t, q in meta.AWARD2 if t == 1)
    chest_dia = sum(q * pr for _i, _d, pr, t, q in meta.AWARD2 if t == 2)
    items = sum(pr * n for _i, _d, pr, n in meta.AWARD1)
    chests = levels.FINAL_LEVEL - 1
    print(f"final boss: {boss_hp} health, about {boss_time:.0f} s at {final_dps:.0f} per second")
    print(f"full run: {total['kills']} kills, about {total['time'] / 60:.0f} min of play")
    print(f"pays: {total['kills']} gold from kills (before streak and gene bonuses), "
          f"{chests * items * chest_gold:.0f} gold and {chests * items * chest_dia:.0f} diamonds "
          f"from chests, {total['dia']} diamonds from levels, {s['EndBOSSgold']} gold and "
          f"{s['EndBOSSdia']} diamonds for the boss")


if __name__ == "__main__":
    main()
