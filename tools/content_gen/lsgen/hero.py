"""The hero: base values, rage tuning, the eight weapons and the four skills.

Owns Table_Player, Table_Killmod, Table_Weapon, Table_Skill and the three tables the
game loads but never reads (Table_WeaponSet, Table_Buff, Table_Item).
Never sets prices (meta.py owns Store) nor enemy numbers.
"""

# Player rows are read by position: move speed, health, first level-up, rage maximum.
PLAYER = [
    {"Id": 1, "Name": "move_speed", "IniData": 5.0},
    {"Id": 2, "Name": "health", "IniData": 1000},
    {"Id": 3, "Name": "experience", "IniData": 15, "ExpUp": 0, "ExpK": 1.13},
    {"Id": 4, "Name": "rage", "Max": 120},
]

# Hits outside rage cost a little rage instead of adding: a bar pushed past the
# maximum without a kill would never start rage mode again.
KILLMOD = [{"Id": 1, "Name": "rage", "ModReduce": -10, "ModIncrease": 0.002,
            "BehitReduce": -1, "ZBehitReduce": -3}]

# Store rows of the weapon prices (1-18 are gene actions).
WEAPON_STORE_IDS = {2: 19, 3: 20, 4: 21, 5: 22, 6: 23}

NEVER = 99999  # video count no player reaches: sign-in weapons are not sold

WEAPON_TEXTS = {
    1: ("突击步枪", "Assault Rifle",
        "可靠的全自动步枪，射速快，换弹迅速。", "A reliable automatic rifle: fast fire, quick reloads."),
    2: ("狂澜霰弹", "Tidebreaker Shotgun",
        "一次喷出五发弹丸，近距离威力惊人，还能把敌人震退。",
        "Fires five pellets at once; brutal up close and knocks enemies back."),
    3: ("激光枪", "Laser Gun",
        "蓄能片刻后射出贯穿光束，一线上的敌人全部命中。",
        "Charges for a moment, then fires a beam that pierces every enemy in line."),
    4: ("火焰喷射器", "Flamethrower",
        "持续喷射火焰，灼烧前方扇形区域内的所有敌人。",
        "A steady stream of fire that burns everything in a cone ahead."),
    5: ("榴弹枪", "Grenade Launcher",
        "发射榴弹，命中后爆炸，伤害范围内的所有敌人。",
        "Lobs shells that explode on contact and hurt everything around."),
    6: ("武士刀", "Katana",
        "近身连斩，无需弹药；怒气中第四刀化作旋风斩。",
        "Close-range combo strikes with no ammo; in rage the fourth strike becomes a whirlwind."),
    7: ("紫电黑光", "Violet Thunder",
        "发射缓慢的能量球，持续电击沿途所有敌人。",
        "Fires a slow energy ball that keeps shocking every enemy it passes."),
    8: ("风暴加特林", "Storm Gatling",
        "超高射速的转管机枪，弹匣巨大，换弹较慢。",
        "A rotary gun with a huge magazine and a blistering fire rate, but slow to reload."),
}
WEAPON_KEYS = {1: "rifle", 2: "shotgun", 3: "laser", 4: "flamethrower", 5: "grenade",
               6: "katana", 7: "balllaser", 8: "gatling"}


def weapon_name_id(wid):
    return 1000 + wid


def _weapon(wid, fspeed, rng, atk, ammo, reload, speed, zspeed, crit, crit_mul, repel, zrepel,
            angle=0.0, atk_float=(0, 1), sword=None, get_type=1):
    key = WEAPON_KEYS[wid]
    row = {
        "Id": wid, "Name": key, "FSpeed": fspeed, "Range": rng, "Angel": angle, "Speed": speed,
        "ZSpeed": zspeed, "Atk": atk, "AtkFloat": list(atk_float), "PCritical": crit,
        "BCritical": crit_mul, "Ammo": ammo, "Change": reload, "Repel": repel, "ZRepel": zrepel,
        "StoreID": WEAPON_STORE_IDS.get(wid, 0), "LanguageID": [weapon_name_id(wid), 1010 + wid],
        "WeaponID": "weapon_" + key,
        "LiconCN": f"wcard_{key}_stats_zh", "RiconCN": f"wcard_{key}_info_zh",
        "LiconEN": f"wcard_{key}_stats_en", "RiconEN": f"wcard_{key}_info_en",
        "ADtimes": NEVER if get_type == 2 else 0, "GetType": get_type,
    }
    if sword:
        row.update(sword)
    return row


# Fire interval in seconds (smaller is faster); the laser and the ball laser add their
# wind-up (0.5 s, 0.8 s) to every shot, the shotgun fires five pellets per shot.
WEAPONS = [
    _weapon(1, 0.18, 8, 20, 30, 1.6, 28, 1.3, 0.08, 1.6, 0.3, 1.5),
    _weapon(2, 0.75, 6, 22, 8, 2.2, 22, 1.3, 0.05, 1.8, 1.2, 1.5),
    _weapon(3, 0.6, 10, 100, 12, 2.0, 1, 1, 0.10, 1.8, 0.2, 1.5),
    _weapon(4, 0.1, 4.5, 9, 60, 2.5, 10, 1, 0.05, 1.5, 0.05, 1.5, angle=50, atk_float=(0, 4)),
    _weapon(5, 1.1, 9, 85, 6, 2.4, 12, 1.3, 0.10, 1.6, 1.5, 1.3, angle=2.2),
    # Reach is truncated to whole units, so the lists use whole numbers. The fourth entry
    # is the rage whirlwind and also the final boss's slash (checks and arc).
    _weapon(6, 0.45, 4.5, 45, 1, 1.0, 1, 1, 0.15, 2.0, 1.0, 1.5, atk_float=(0, 10), sword={
        "SwordAngel": [120, 120, 160, 360], "SwordRange": [3, 3, 4, 5],
        "SwordRangeMax": [3, 3, 4, 5], "AtkSeg": [1, 1, 2, 4], "AtkMut": [1.0, 1.2, 1.6, 1.0],
        "AtkMaxTimde": [0.8, 0.8, 1.0, 1.5]}),
    _weapon(7, 1.4, 9, 9, 5, 2.5, 4.5, 1.3, 0.10, 1.5, 0.1, 1.2, get_type=2),
    _weapon(8, 0.07, 7.5, 11, 120, 3.0, 30, 1.3, 0.05, 1.5, 0.15, 1.5, get_type=2),
]

SKILL_TEXTS = {
    1: ("冰霜新星", "Frost Nova"),
    2: ("烈焰风暴", "Firestorm"),
    3: ("雷霆冲击", "Thunder Strike"),
    4: ("怒气冲击", "Rage Shockwave"),
}

# Damage per pulse is Atk x (hero level + 1). Status 1 freezes, 2 stuns.
SKILLS = [
    {"Id": 1, "Name": "frost_nova", "Atk": 30, "LoopTime": 1.0, "InterTime": 0.5, "status": 1,
     "Stun": 2.0, "Limit": [5], "Pneed": 100, "Cd": 3, "BCd": 1},
    {"Id": 2, "Name": "firestorm", "Atk": 12, "LoopTime": 4.0, "InterTime": 0.25, "status": 0,
     "Stun": 0, "Limit": [4.5], "Pneed": 150, "Cd": 5, "BCd": 1},
    {"Id": 3, "Name": "thunder_strike", "Atk": 60, "LoopTime": 0.6, "InterTime": 0.3,
     "status": 2, "Stun": 1.5, "Limit": [6.5], "Pneed": 200, "Cd": 6, "BCd": 1},
    # Fires by itself when rage starts and on revival; no enemy charges it.
    {"Id": 4, "Name": "rage_shockwave", "Atk": 40, "LoopTime": 1.2, "InterTime": 0.4,
     "status": 2, "Stun": 1.0, "Limit": [6], "Pneed": 1, "Cd": 0, "BCd": 0},
]

WEAPON_SET = [{"Id": w["Id"], "FireType": k, "Weapon": w["Id"], "Triggle": [w["FSpeed"]]}
              for w, k in zip(WEAPONS, ["auto", "spread", "beam", "stream", "shell", "melee",
                                        "orb", "auto"])]

BUFF = [{"Id": s["Id"], "Name": s["Name"], "Type": 1, "Range": 0, "BasOn": 0, "Atk": s["Atk"],
         "LoopTime": s["LoopTime"], "InterTime": s["InterTime"], "Stun": s["Stun"],
         "Shape": [2], "Limit": s["Limit"], "Pneed": s["Pneed"]} for s in SKILLS]

ITEM = [
    {"Id": 1, "Name": "exp_small", "ExExp": 5, "Data": 0},
    {"Id": 2, "Name": "exp_large", "ExExp": 20, "Data": 0},
    {"Id": 3, "Name": "health_pack", "ExExp": 0, "Data": 200},
]


def add_texts(texts):
    for wid, (zh, en, dzh, den) in WEAPON_TEXTS.items():
        texts.add(weapon_name_id(wid), zh, en)
        texts.add(1010 + wid, dzh, den)


def tables():
    return {"Player": PLAYER, "Killmod": KILLMOD, "Weapon": WEAPONS, "Skill": SKILLS,
            "WeaponSet": WEAPON_SET, "Buff": BUFF, "Item": ITEM}
