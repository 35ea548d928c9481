"""The game between runs: genes, prices, settlement multipliers, achievements,
video offers, the sign-in calendar and the level chest.

Owns Table_Talent, Table_Store, Table_Account, Table_Achievement, Table_Ads,
Table_Daily, Table_Award1 and Table_Award2. Never touches in-run combat numbers.
"""
from .hero import weapon_name_id

# ---- genes -------------------------------------------------------------------------
# Attack and health genes are the lasting power a returning player builds; the others
# (gold, diamonds, experience, movement) are conveniences.
# Value index tiers are fixed by the shop (colours and sounds): 0-12, 13-20, 21-25,
# 26-30, so every gene rolls over 31 values with the top tiers rarer.
TIER_WEIGHTS = [6.0] * 13 + [3.0] * 8 + [1.5] * 5 + [0.5] * 5

# id: (key, zh name, en name, quality, type, low, high)
TALENTS = [
    (1, "swift_feet", "疾风", "Swift Feet", 1, 1, 0.01, 0.06),
    (2, "eagle_eye", "鹰眼", "Eagle Eye", 1, 2, 0.01, 0.06),
    (3, "iron_body", "铁骨", "Iron Body", 1, 3, 0.03, 0.12),
    (4, "diamond_sense", "钻石嗅觉", "Diamond Sense", 1, 4, 0.02, 0.10),
    (5, "sharpshooter", "神射", "Sharpshooter", 1, 5, 0.03, 0.12),
    (6, "hot_blood", "热血", "Hot Blood", 1, 6, 0.03, 0.10),
    (7, "gold_finder", "淘金", "Gold Finder", 1, 7, 0.03, 0.12),
    (8, "heavy_hand", "重击", "Heavy Hand", 1, 8, 0.05, 0.20),
    (9, "keen_eye", "敏锐", "Keen Eye", 1, 9, 0.005, 0.03),
    (10, "focus", "专注", "Focus", 1, 10, 0.03, 0.12),
    (11, "quick_learner", "学徒", "Quick Learner", 1, 11, 0.03, 0.10),
    (12, "thick_skin", "厚皮", "Thick Skin", 1, 3, 0.03, 0.12),
    (13, "berserker", "狂战基因", "Berserker Gene", 2, 5, 0.08, 0.20),
    (14, "titan", "泰坦基因", "Titan Gene", 2, 3, 0.09, 0.24),
    (15, "hunter", "猎手基因", "Hunter Gene", 2, 9, 0.02, 0.05),
    (16, "sprinter", "疾跑基因", "Sprinter Gene", 2, 1, 0.04, 0.10),
    (17, "mystic", "秘能基因", "Mystic Gene", 2, 10, 0.08, 0.20),
    (18, "scholar", "学者基因", "Scholar Gene", 2, 11, 0.06, 0.15),
    (19, "fortune", "财运基因", "Fortune Gene", 2, 7, 0.08, 0.20),
    (20, "fury", "怒火基因", "Fury Gene", 2, 6, 0.08, 0.20),
    (21, "warlord", "战神基因", "Warlord Gene", 3, 5, 0.15, 0.35),
    (22, "colossus", "巨像基因", "Colossus Gene", 3, 3, 0.18, 0.45),
    (23, "assassin", "刺客基因", "Assassin Gene", 3, 9, 0.04, 0.08),
    (24, "treasure", "宝藏基因", "Treasure Gene", 3, 4, 0.10, 0.25),
    (25, "midas", "点金基因", "Midas Gene", 3, 7, 0.15, 0.35),
    (26, "apocalypse", "末日基因", "Apocalypse Gene", 4, 5, 0.30, 0.60),
    (27, "immortal", "不朽基因", "Immortal Gene", 4, 3, 0.35, 0.70),
    (28, "deadeye", "死神之眼", "Deadeye Gene", 4, 9, 0.06, 0.12),
    (29, "far_sight", "千里眼", "Far Sight Gene", 4, 2, 0.08, 0.20),
    (30, "fate_card", "命运之牌", "Fate Card Gene", 4, 12, 0, 0),
]
QUALITY_WEIGHT = {1: 10, 2: 5, 3: 2.5, 4: 1}

# Value descriptions: "%" is replaced by the rolled value and a percent sign.
TALENT_TYPE_TEXT = {
    1: ("移动速度 +%", "Move speed +%"),
    2: ("攻击范围 +%", "Attack range +%"),
    3: ("生命值 +%", "Health +%"),
    4: ("结算钻石 +%", "Diamonds from results +%"),
    5: ("攻击力 +%", "Attack +%"),
    6: ("怒气获取 +%", "Rage gain +%"),
    7: ("结算金币 +%", "Gold from results +%"),
    8: ("击退 +%", "Knock-back +%"),
    9: ("暴击率 +%", "Critical chance +%"),
    10: ("技能充能 +%", "Skill charge +%"),
    11: ("经验获取 +%", "Experience +%"),
    12: ("强化选卡时多出现一张卡牌", "One more card in every upgrade draft"),
}


def talent_name_id(tid):
    return 1100 + tid


def talent_desc_id(ttype):
    return 1140 + ttype


def _cumulative_bounds():
    total = sum(TIER_WEIGHTS)
    run, out = 0.0, []
    for w in TIER_WEIGHTS:
        run += w
        out.append(round(run / total, 5))
    out[-1] = 1.0
    return out


def talent_rows():
    rows = []
    bounds = _cumulative_bounds()
    for tid, key, _zh, _en, quality, ttype, lo, hi in TALENTS:
        if ttype == 12:
            prob, inc = [1.0], [1.0]
        else:
            prob = bounds
            inc = [round(1 + lo + (hi - lo) * i / 30, 4) for i in range(31)]
        rows.append({"Id": tid, "Name": key, "Describe": TALENT_TYPE_TEXT[ttype][1],
                     "NameID": talent_name_id(tid), "Quality": quality, "Type": ttype,
                     "Probability": QUALITY_WEIGHT[quality], "DescribeID": talent_desc_id(ttype),
                     "IncreaseProb": prob, "Increase": inc})
    return rows


# ---- prices ------------------------------------------------------------------------
SLOT_PRICES = [(500, 0), (1200, 0), (2500, 0), (4500, 40), (7000, 80), (10000, 120),
               (14000, 180), (18000, 240)]
VALUE_REROLL_PRICE = (300, 0)
REFRESH_PRICES = [(500, 0), (600, 5), (700, 10), (800, 15), (1000, 20), (1200, 30), (1500, 40),
                  (1800, 50), (2000, 60)]
WEAPON_PRICES = {19: ("shotgun", 2000, 0), 20: ("laser", 5000, 50), 21: ("flamethrower", 8000, 90),
                 22: ("grenade", 11000, 130), 23: ("katana", 15000, 200)}


def store_rows():
    rows = []
    for i, (g, d) in enumerate(SLOT_PRICES):
        rows.append({"Id": i + 1, "Name": f"gene_slot_{i + 1}", "Scoins": g, "Gcoins": d})
    rows.append({"Id": 9, "Name": "gene_value_reroll", "Scoins": VALUE_REROLL_PRICE[0],
                 "Gcoins": VALUE_REROLL_PRICE[1]})
    for locked, (g, d) in enumerate(REFRESH_PRICES):
        rows.append({"Id": 10 + locked, "Name": f"gene_refresh_locked_{locked}", "Scoins": g,
                     "Gcoins": d})
    for sid, (key, g, d) in sorted(WEAPON_PRICES.items()):
        rows.append({"Id": sid, "Name": "weapon_" + key, "Scoins": g, "Gcoins": d})
    return rows


# ---- settlement --------------------------------------------------------------------
# Each kind in ascending threshold: the last row strictly below the count wins.
ACCOUNT = [
    (1, "streak_10", 1, 10, 1.1), (2, "streak_20", 1, 20, 1.2), (3, "streak_40", 1, 40, 1.35),
    (4, "streak_80", 1, 80, 1.5),
    (5, "unhurt_30", 2, 30, 1.1), (6, "unhurt_60", 2, 60, 1.2), (7, "unhurt_120", 2, 120, 1.35),
    (8, "unhurt_240", 2, 240, 1.5),
]

# ---- achievements ------------------------------------------------------------------
KILLS, LEVELS = 1, 2
# (grade, kind, enemy id, target, icon, zh title, en title, zh text, en text)
ACHIEVEMENTS = [
    (1, KILLS, 0, 50, "ach_kill_any", "初次猎杀", "First Blood", "累计击杀50个敌人", "Kill 50 enemies"),
    (1, KILLS, 0, 500, "ach_kill_any", "清道夫", "Street Sweeper", "累计击杀500个敌人", "Kill 500 enemies"),
    (2, KILLS, 0, 3000, "ach_kill_any", "屠戮者", "Slayer", "累计击杀3000个敌人", "Kill 3,000 enemies"),
    (3, KILLS, 0, 10000, "ach_kill_any", "僵尸克星", "Zombie Bane", "累计击杀10000个敌人", "Kill 10,000 enemies"),
    (3, KILLS, 0, 30000, "ach_kill_any", "末日传说", "Apocalypse Legend", "累计击杀30000个敌人", "Kill 30,000 enemies"),
    (1, KILLS, 1, 300, "ach_kill_walker", "行尸猎人", "Walker Hunter", "击杀300个行尸", "Kill 300 Walkers"),
    (1, KILLS, 2, 200, "ach_kill_runner", "追不上我", "Outrun Them", "击杀200个疾跑者", "Kill 200 Runners"),
    (2, KILLS, 6, 100, "ach_kill_brute", "力压蛮汉", "Brute Breaker", "击杀100个蛮汉", "Kill 100 Brutes"),
    (2, KILLS, 18, 100, "ach_kill_exploder", "拆弹专家", "Bomb Squad", "击杀100个自爆者", "Kill 100 Exploders"),
    (2, KILLS, 11, 50, "ach_kill_butcher", "屠夫终结者", "Butcher's End", "击杀50个屠夫", "Kill 50 Butchers"),
    (2, KILLS, 19, 100, "ach_kill_healer", "断其后援", "No More Medics", "击杀100个治疗者", "Kill 100 Healers"),
    (3, KILLS, 14, 50, "ach_kill_tank", "坦克杀手", "Tank Buster", "击杀50个重装巨尸", "Kill 50 Tanks"),
    (3, KILLS, 21, 100, "ach_kill_splitter", "稳如磐石", "Solid Ground", "击杀100个裂地者", "Kill 100 Splitters"),
    (1, LEVELS, 0, 5, "ach_level", "初出茅庐", "First Steps", "到达第5关", "Reach level 5"),
    (1, LEVELS, 0, 10, "ach_level", "穿越市集", "Through the Market", "到达第10关", "Reach level 10"),
    (2, LEVELS, 0, 15, "ach_level", "工厂幸存者", "Yard Survivor", "到达第15关", "Reach level 15"),
    (2, LEVELS, 0, 20, "ach_level", "雨夜行者", "Rain Walker", "到达第20关", "Reach level 20"),
    (3, LEVELS, 0, 25, "ach_level", "霓虹之王", "King of Neon", "到达第25关", "Reach level 25"),
    (3, LEVELS, 0, 30, "ach_boss", "最后的街区", "The Last Street", "击败最终首领", "Defeat the final boss"),
]


def achievement_rows():
    rows = []
    for i, (grade, kind, enemy, target, icon, *_t) in enumerate(ACHIEVEMENTS, start=1):
        rows.append({"Id": i, "Name": icon, "IconName": icon, "AchLevel": grade, "Type": kind,
                     "MonsterType": enemy, "quantity": target, "LangugageID1": 1200 + i,
                     "LanguageID2": 1240 + i})
    return rows


# ---- video offers ------------------------------------------------------------------
# Row 3 must be the half-price refresh and row 4 the half-price value re-roll: the shop
# tests affordability by these ids. Names are storage keys of the daily counts.
ADS = [
    (1, "ad_gold_daily", 1, 500, 5, "ad_icon_gold", "ad_bg_gold", 0,
     "金币补给", "Gold Supply", "观看视频获得500金币", "Watch a video for 500 gold"),
    (2, "ad_diamond_daily", 2, 20, 3, "ad_icon_diamond", "ad_bg_diamond", 1,
     "钻石补给", "Diamond Supply", "观看视频获得20钻石", "Watch a video for 20 diamonds"),
    (3, "ad_half_refresh", 6, 0, 1, "ad_icon_half_refresh", "ad_bg_vip", 4,
     "今日刷新半价", "Half-price Refresh", "今天全部刷新基因只需半价", "Refresh All costs half price today"),
    (4, "ad_half_value", 7, 0, 1, "ad_icon_half_value", "ad_bg_vip", 4,
     "今日重随半价", "Half-price Re-roll", "今天重随基因数值只需半价", "Value re-rolls cost half price today"),
    (5, "ad_buff_attack", 9, 10, 1, "ad_icon_attack", "ad_bg_buff", 2,
     "今日攻击 +10%", "Attack +10% Today", "今天的每一局攻击力提高10%", "Every run today starts with 10% more attack"),
    (6, "ad_buff_crit", 10, 5, 1, "ad_icon_crit", "ad_bg_buff", 3,
     "今日暴击 +5%", "Critical +5% Today", "今天的每一局暴击率提高5%", "Every run today starts with 5% more critical chance"),
    (7, "ad_buff_health", 11, 15, 1, "ad_icon_health", "ad_bg_buff", 2,
     "今日生命 +15%", "Health +15% Today", "今天的每一局生命值提高15%", "Every run today starts with 15% more health"),
    (8, "ad_gold_big", 1, 2000, 1, "ad_icon_gold_big", "ad_bg_gold", 0,
     "金币大礼包", "Gold Chest", "每天一次，观看视频获得2000金币", "Once a day: watch a video for 2,000 gold"),
]


def ads_rows():
    return [{"Id": i, "Name": n, "Taype": t, "Quantity": q, "LimitTimes": lim,
             "LanguageID": 1300 + i, "LanguageID2": 1310 + i, "IconName": icon, "BGName": bg,
             "EfcID": fx} for i, n, t, q, lim, icon, bg, fx, *_ in ADS]


# ---- sign-in -----------------------------------------------------------------------
GOLD, DIAMONDS, GENE_SLOT, WEAPON_7, WEAPON_8 = 1, 2, 3, 4, 5
SLOT7_TEXT, SLOT8_TEXT = 1401, 1402
# Gene-slot days must be 3 and 6 (slot 7, slot 8); the weapon on day 7 shows no reward
# text, so the grand prize sits there.
DAILY = [
    (1, "day1_gold", GOLD, 1000, GOLD, 1000, 301),
    (2, "day2_diamonds", DIAMONDS, 30, DIAMONDS, 30, 302),
    (3, "day3_gene_slot7", GENE_SLOT, 1, GOLD, 1500, SLOT7_TEXT),
    (4, "day4_gatling", WEAPON_8, 1, DIAMONDS, 30, weapon_name_id(8)),
    (5, "day5_gold", GOLD, 3000, GOLD, 3000, 301),
    (6, "day6_gene_slot8", GENE_SLOT, 1, DIAMONDS, 50, SLOT8_TEXT),
    (7, "day7_violet_thunder", WEAPON_7, 1, DIAMONDS, 100, weapon_name_id(7)),
]

# ---- level chest -------------------------------------------------------------------
AWARD1 = [(1, "plain chest: 2 items", 0.65, 2), (2, "silver chest: 3 items", 0.27, 3),
          (3, "golden chest: 5 items", 0.08, 5)]
AWARD2 = [(1, "small gold pack", 0.40, 1, 20), (2, "gold pack", 0.22, 1, 50),
          (3, "large gold pack", 0.08, 1, 150), (4, "small diamond pack", 0.18, 2, 2),
          (5, "diamond pack", 0.09, 2, 5), (6, "large diamond pack", 0.03, 2, 15)]


# ---- shop texts (ids 2000-2199) ---------------------------------------------------
SHOP_TEXTS = {
    2000: ("下一局出战", "Next Run"),
    2001: ("还没有基因。去基因页开启第一个基因槽吧！", "No genes yet. Open your first gene slot on the Genes page!"),
    2002: ("免费领取", "Free Top-up"),
    2003: ("操作", "Controls"),
    2004: ("鼠标左键", "Left mouse button"),
}


def add_texts(texts):
    for tid, (zh, en) in SHOP_TEXTS.items():
        texts.add(tid, zh, en)
    for tid, _key, zh, en, *_ in TALENTS:
        texts.add(talent_name_id(tid), zh, en)
    for ttype, (zh, en) in TALENT_TYPE_TEXT.items():
        texts.add(talent_desc_id(ttype), zh, en)
    for i, (*_, zt, et, zd, ed) in enumerate(ACHIEVEMENTS, start=1):
        texts.add(1200 + i, zt, et)
        texts.add(1240 + i, zd, ed)
    for i, *_rest in ADS:
        zt, et, zd, ed = _rest[-4:]
        texts.add(1300 + i, zt, et)
        texts.add(1310 + i, zd, ed)
    texts.add(SLOT7_TEXT, "第7个基因槽", "Gene slot 7")
    texts.add(SLOT8_TEXT, "第8个基因槽", "Gene slot 8")


def tables():
    return {
        "Talent": talent_rows(),
        "Store": store_rows(),
        "Account": [{"Id": i, "Name": n, "Type": t, "Quantity": q, "Multiple": m}
                    for i, n, t, q, m in ACCOUNT],
        "Achievement": achievement_rows(),
        "Ads": ads_rows(),
        "Daily": [{"Id": i, "Name": n, "Taype": t, "Quantity": q, "Taype2": t2,
                   "Quantity2": q2, "LanguageID1": lid} for i, n, t, q, t2, q2, lid in DAILY],
        "Award1": [{"Id": i, "Des": d, "Probability": p, "ItemNum": n} for i, d, p, n in AWARD1],
        "Award2": [{"Id": i, "Des": d, "Probability": p, "Type": t, "Quantity": q}
                   for i, d, p, t, q in AWARD2],
    }
