"""The run: 29 wave levels over six maps, then the final boss on the seventh.

Owns Table_LevelMG, Table_Basic and Table_Something. Never changes enemy kinds
(enemies.py) or rewards outside a run (meta.py).
"""
from .enemies import ENEMY_ROWS, boss_size

FINAL_LEVEL = 30          # 1-based number of the final boss level
MAP_END_LEVELS = (5, 10, 15, 20, 25)

# Per level: (mix A, boss A), (mix B, boss B), boss count. Mixes are weights by enemy id.
PLAN = {
    1: (({1: 8, 2: 2}, 1), ({1: 7, 3: 3}, 1), 1),
    2: (({1: 6, 2: 3, 3: 1}, 2), ({1: 6, 3: 3, 2: 1}, 3), 1),
    3: (({1: 5, 2: 2, 3: 2, 4: 1}, 4), ({1: 5, 2: 3, 4: 2}, 2), 1),
    4: (({1: 4, 2: 3, 3: 1, 4: 2}, 3), ({1: 4, 2: 2, 3: 2, 4: 2}, 4), 1),
    5: (({1: 4, 2: 2, 4: 2, 5: 2}, 5), ({1: 3, 2: 3, 3: 1, 4: 1, 5: 2}, 5), 2),
    6: (({1: 3, 2: 2, 4: 2, 5: 1, 8: 2}, 8), ({1: 3, 3: 2, 4: 2, 5: 1, 8: 2}, 4), 1),
    7: (({1: 3, 2: 2, 4: 2, 5: 2, 8: 1}, 4), ({1: 2, 2: 2, 4: 2, 5: 2, 8: 2}, 5), 1),
    8: (({1: 2, 2: 2, 4: 2, 5: 2, 7: 1, 8: 1}, 7), ({1: 2, 3: 2, 4: 1, 5: 2, 7: 2, 8: 1}, 8), 1),
    9: (({1: 2, 2: 2, 5: 2, 6: 1, 7: 1, 8: 2}, 6), ({1: 2, 2: 1, 4: 2, 5: 2, 6: 1, 7: 2}, 7), 1),
    10: (({1: 2, 2: 2, 4: 1, 5: 2, 6: 2, 7: 1}, 6), ({2: 2, 4: 2, 5: 2, 6: 2, 8: 2}, 6), 2),
    11: (({1: 2, 2: 2, 4: 1, 5: 2, 6: 1, 8: 1, 9: 1}, 9),
         ({1: 2, 4: 2, 5: 2, 6: 2, 7: 1, 9: 1}, 6), 1),
    12: (({1: 2, 2: 2, 5: 1, 6: 1, 7: 1, 8: 1, 9: 1, 18: 1}, 18),
         ({2: 2, 4: 2, 5: 2, 6: 1, 9: 1, 18: 2}, 9), 1),
    13: (({2: 2, 4: 1, 5: 2, 6: 1, 7: 2, 9: 1, 18: 1}, 7),
         ({1: 2, 2: 2, 6: 2, 8: 2, 9: 1, 18: 1}, 18), 1),
    14: (({2: 2, 4: 1, 5: 1, 6: 2, 8: 1, 9: 1, 10: 1, 18: 1}, 10),
         ({1: 1, 2: 2, 5: 2, 6: 1, 9: 2, 10: 1, 18: 1}, 9), 1),
    15: (({2: 2, 5: 1, 6: 2, 8: 1, 9: 2, 10: 1, 18: 1}, 9),
         ({2: 2, 4: 1, 6: 2, 7: 1, 9: 1, 10: 2, 18: 1}, 10), 2),
    16: (({2: 2, 4: 1, 6: 2, 8: 2, 9: 1, 10: 1, 11: 1, 12: 1}, 11),
         ({2: 2, 6: 2, 8: 1, 9: 2, 10: 1, 12: 2}, 12), 1),
    17: (({2: 2, 6: 2, 8: 1, 9: 1, 10: 1, 11: 1, 12: 2, 18: 1}, 12),
         ({2: 1, 4: 2, 6: 1, 9: 2, 10: 1, 11: 1, 12: 1, 18: 1}, 11), 1),
    18: (({2: 2, 6: 1, 8: 1, 9: 1, 10: 1, 11: 1, 12: 2, 18: 1, 19: 1}, 19),
         ({4: 1, 6: 2, 9: 1, 10: 2, 11: 1, 12: 1, 18: 1, 19: 1}, 18), 1),
    19: (({2: 1, 6: 2, 9: 1, 10: 1, 11: 2, 12: 1, 18: 1, 19: 1}, 18),
         ({2: 2, 8: 1, 9: 2, 10: 1, 11: 1, 12: 1, 19: 1}, 19), 1),
    20: (({2: 2, 6: 1, 9: 1, 10: 1, 11: 2, 12: 1, 18: 1, 19: 1}, 11),
         ({6: 2, 9: 2, 10: 1, 11: 1, 12: 2, 18: 1, 19: 1}, 11), 2),
    21: (({2: 2, 5: 1, 6: 1, 10: 1, 12: 1, 13: 2, 15: 1, 17: 1}, 13),
         ({2: 1, 6: 2, 11: 1, 12: 1, 13: 2, 17: 2}, 17), 1),
    22: (({2: 1, 6: 1, 10: 1, 11: 1, 12: 1, 13: 2, 15: 2, 17: 1}, 15),
         ({5: 1, 6: 1, 12: 2, 13: 2, 15: 1, 17: 1, 19: 1}, 13), 1),
    23: (({2: 1, 6: 1, 11: 1, 12: 1, 13: 2, 15: 1, 17: 2, 19: 1, 20: 1}, 17),
         ({6: 1, 10: 1, 12: 1, 13: 2, 15: 1, 17: 1, 19: 1, 20: 2}, 20), 1),
    24: (({6: 1, 11: 1, 12: 1, 13: 2, 15: 1, 17: 2, 19: 1, 20: 1}, 20),
         ({2: 1, 6: 2, 10: 1, 13: 2, 15: 1, 17: 1, 19: 1, 20: 1}, 15), 1),
    25: (({6: 1, 11: 2, 13: 2, 15: 1, 17: 2, 19: 1, 20: 1}, 14),
         ({6: 2, 11: 1, 12: 1, 13: 2, 17: 1, 19: 1, 20: 2}, 14), 1),
    26: (({6: 1, 9: 1, 11: 1, 13: 2, 14: 1, 16: 2, 17: 1, 18: 1}, 16),
         ({9: 1, 11: 1, 13: 2, 16: 2, 17: 2, 18: 1, 19: 1}, 16), 1),
    27: (({6: 1, 11: 1, 13: 1, 14: 1, 16: 1, 17: 2, 18: 1, 19: 1, 21: 1}, 21),
         ({9: 1, 11: 1, 13: 2, 16: 1, 17: 1, 18: 1, 20: 1, 21: 2}, 21), 1),
    28: (({11: 1, 13: 1, 14: 1, 16: 1, 17: 2, 18: 1, 19: 1, 20: 1, 21: 1}, 19),
         ({6: 1, 13: 2, 14: 1, 16: 1, 17: 1, 18: 1, 19: 1, 20: 1, 21: 1}, 20), 1),
    29: (({11: 1, 13: 1, 14: 1, 16: 1, 17: 2, 18: 1, 19: 1, 20: 1, 21: 2}, 14),
         ({13: 1, 14: 2, 16: 1, 17: 1, 18: 1, 19: 1, 20: 1, 21: 2}, 14), 2),
}

SOMETHING = {
    "id": 1, "WhichLevel": 4, "EHpIncre": 1.135, "EAtkIncre": 1.08, "ESpeedIncre": 1.012,
    "ESpeedMax": 2, "RepeatLevel": FINAL_LEVEL, "StoreTime": 0.3,
    "SuccessLevel": FINAL_LEVEL, "SuccessGold": 0, "EndBossLevel": FINAL_LEVEL,
    "EndBOSSgold": 2000, "EndBOSSdia": 100, "BossDeadCard": 0.02, "BossKillCard": 0.2,
}


def map_of(level):
    if level >= FINAL_LEVEL:
        return 7
    return min(6, (level - 1) // 5 + 1)


def enemy_count(level):
    return 16 + round(38 * (level - 1) / 28)


def batch_size(level):
    if level <= 3:
        return 2
    if level <= 9:
        return 3
    if level <= 17:
        return 4
    if level <= 24:
        return 5
    return 6


def spawn_interval(level):
    if level == 1:
        return 2.5
    return round(2.4 - 0.3 * (level - 1) / 28, 2)


def boss_base_health(level):
    """Wave boss health before the level's health factor."""
    return 480 * (1 + 0.42 * (level - 1))


def _cumulative(mix):
    ids = sorted(mix)
    total = sum(mix.values())
    run, out = 0, []
    for i in ids:
        run += mix[i]
        out.append(round(run / total, 4))
    out[-1] = 1.0
    return ids, out


def _boss_shape(boss_id, level, count):
    hp = ENEMY_ROWS[boss_id - 1]["Hp"]
    share = 1.0 if count == 1 else 0.6
    multi = max(1.5, round(boss_base_health(level) * share / hp, 1))
    size = boss_size(hp)
    return multi, size


def basic_rows():
    rows = []
    for level in range(1, FINAL_LEVEL):
        variant_a, variant_b, count = PLAN[level]
        for mix, boss in (variant_a, variant_b):
            ids, scale = _cumulative(mix)
            multi, size = _boss_shape(boss, level, count)
            t = spawn_interval(level)
            rows.append({
                "Id": len(rows) + 1, "Level": level, "Enemy": ids, "EnemyScale": scale,
                "EnemyTime": t, "EnemyCount": enemy_count(level), "Boss": boss,
                "BossCount": count, "Multi": multi, "Size": size, "BossEnemy": [boss],
                "BossEnemyScale": [1.0], "BossEnemyTime": t, "BossEnemyCount": 0,
                "AtkRange": False, "Map": map_of(level), "CountEnemy": [batch_size(level)],
                "RCoinsBasic": 1 + (level - 1) // 6, "RCoinsHigh": level // 6,
            })
    return rows


def level_rows():
    rows = []
    for level in range(1, FINAL_LEVEL + 1):
        # The final level never draws a wave; its range only has to stay valid for the
        # debug level jump, which reads this row.
        first = 2 * min(level, FINAL_LEVEL - 1) - 1
        rows.append({
            "LevelNum": level, "LevelRandom": [first, first + 1],
            "Transition": "True" if level in MAP_END_LEVELS else "False",
            "Map": map_of(level), "MapPoint": 0,
        })
    return rows


def tables():
    return {"LevelMG": level_rows(), "Basic": basic_rows(), "Something": [SOMETHING]}
