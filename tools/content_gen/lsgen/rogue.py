"""Roguelike upgrade cards dealt at every level-up.

Owns Table_RougueLike and its texts (names 1501+, descriptions 1551+).
Never changes the stat formulas; a card only names its operation and amount.
English card texts avoid the letter d altogether: in descriptions every "d" is the
amount's placeholder, and keeping names clean too spares us a second rule.
"""

ALL = [1, 2, 3, 4, 5, 6, 7, 8]
NO_SWORD = [1, 2, 3, 4, 5, 7, 8]       # the katana never refills
SPLIT_OK = [1, 2, 3, 5, 7, 8]          # not the katana, not the flame cone
PIERCE_OK = [1, 2, 8]                  # plain bullets only; beams and blasts ignore it

UNLOCK_CARD, LOCKED_CARD = 31, 32
UNLOCK_KEY = "rogue_extra_slot"        # persistent flag of the unlocked fourth slot

# id, key, Taype, q, LimitTime, Weights, weapons, preconditions, LevelLimit,
# zh name, en name, zh description, en description
CARDS = [
    (1, "power_up", 1, 10, 99, 100, ALL, [0], 0,
     "强攻", "Power Up", "攻击力 +d%", "Attack +d%"),
    (2, "quick_trigger", 3, 8, 6, 60, ALL, [0], 0,
     "速射", "Quick Trigger", "攻击间隔 -d%", "Time between shots -d%"),
    (3, "weak_spot", 4, 5, 6, 60, ALL, [0], 0,
     "弱点洞察", "Weak Spot", "暴击率 +d%", "Critical chance +d%"),
    (4, "lethal_blow", 7, 20, 5, 50, ALL, [0], 0,
     "致命一击", "Lethal Blow", "暴击伤害 +d%", "Critical hits +d% stronger"),
    # Cards 5 and 6 act through their ids when a refill completes.
    (5, "refill_fury", 12, 25, 1, 30, NO_SWORD, [0], 0,
     "换弹狂热", "Refill Fury", "每次换弹后5秒内，攻击力 +d%", "After each refill, attack +d% for 5 s"),
    (6, "refill_sprint", 13, 25, 1, 30, NO_SWORD, [0], 0,
     "换弹疾行", "Refill Sprint", "每次换弹后5秒内，移动速度 +d%",
     "After each refill, movement +d% for 5 s"),
    (7, "nimble_fingers", 5, 12, 5, 40, NO_SWORD, [0], 0,
     "快速换弹", "Nimble Fingers", "换弹时间 -d%", "Refill time -d%"),
    (8, "big_magazine", 6, 25, 5, 40, NO_SWORD, [0], 0,
     "扩容弹匣", "Big Magazine", "弹匣容量 +d%", "Magazine size +d%"),
    (9, "long_reach", 8, 8, 5, 40, ALL, [0], 0,
     "远射", "Long Reach", "攻击范围 +d%", "Attack range +d%"),
    (10, "vitality", 9, 10, 10, 60, ALL, [0], 0,
     "强健体魄", "Vitality", "最大生命 +d%", "Max health +d%"),
    (11, "light_steps", 10, 6, 5, 40, ALL, [0], 0,
     "轻装", "Light Steps", "移动速度 +d%", "Movement +d%"),
    # Rage gain adds whole steps only, so anything under 100 would change nothing.
    (12, "seething_rage", 11, 100, 1, 20, ALL, [0], 0,
     "怒火中烧", "Seething Rage", "怒气获取 +d%", "Rage gain +d%"),
    (13, "growing_might", 2, 1, 3, 30, ALL, [0], 0,
     "成长之力", "Growing Might", "此后每次升级，攻击力额外 +d（每层叠加）",
     "Every later level-up grants +d attack per stack"),
    (14, "corpse_blast", 14, 40, 5, 30, ALL, [0], 0,
     "尸爆", "Corpse Blast", "敌人死亡时爆炸，对周围敌人造成d点伤害（每层叠加）",
     "Slain foes burst, hitting those close by for d per stack"),
    (15, "split_shot", 15, 1, 2, 25, SPLIT_OK, [0], 0,
     "分裂弹", "Split Shot", "每次射击多发射2发，但单发威力降低",
     "Each shot fires 2 more, but each one hits softer"),
    (16, "regeneration", 16, 0.5, 5, 30, ALL, [0], 0,
     "再生", "Regeneration", "每秒恢复最大生命的d%（每层叠加）",
     "Regain d% of max health every 1 s, per stack"),
    (17, "life_steal", 17, 1, 5, 30, ALL, [0], 0,
     "吸血", "Life Steal", "造成伤害的d%转化为生命（每层叠加）",
     "Turn d% of every hit into health, per stack"),
    (18, "piercing_bullets", 18, 1, 3, 30, PIERCE_OK, [0], 0,
     "穿透弹", "Piercing Bullets", "子弹可以多穿透1个敌人", "Bullets pierce 1 more enemy"),
    (19, "executioner", 19, 1, 5, 20, ALL, [0], 0,
     "斩杀", "Executioner", "命中时有d%几率直接击杀（每层叠加）",
     "Each hit has a d% chance to slay outright, per stack"),
    (20, "evasion", 20, 3, 5, 30, ALL, [0], 0,
     "闪避", "Evasion", "受到攻击时有d%几率闪避（每层叠加）",
     "d% chance that a hit misses you, per stack"),
    (21, "ripper", 21, 1, 3, 20, ALL, [0], 0,
     "撕裂", "Ripper", "命中额外造成敌人当前生命d%的伤害（每层叠加）",
     "Hits also take d% of the foe's remaining health, per stack"),
    (22, "burst_fire", 22, 1, 2, 25, ALL, [0], 0,
     "连发", "Burst Fire", "每次扣动扳机多攻击一轮，但每轮威力降低",
     "Each trigger pull fires one more volley, but volleys hit softer"),
    (23, "venom", 23, 20, 5, 30, ALL, [0], 0,
     "剧毒", "Venom", "命中使敌人中毒，每秒受到攻击力d%的伤害（每层叠加）",
     "Hits poison foes for d% of your attack every 1 s, per stack"),
    (24, "frost_touch", 24, 10, 5, 30, ALL, [0], 0,
     "冰霜弹", "Frost Touch", "命中使敌人减速d%，持续3秒（每层叠加）",
     "Hits slow foes by d% for 3 s, per stack"),
    (25, "concussion", 25, 3, 5, 25, ALL, [0], 0,
     "震荡", "Concussion", "命中时有d%几率眩晕敌人1.5秒（每层叠加）",
     "Hits have a d% chance to stun for 1.5 s, per stack"),
    (26, "back_to_the_wall", 26, 30, 3, 20, ALL, [0], 0,
     "绝境暴击", "Back to the Wall", "生命低于30%时，暴击伤害 +d%（每层叠加）",
     "Below 30% health, critical hits +d% stronger, per stack"),
    (27, "pain_into_power", 27, 0.5, 3, 20, ALL, [0], 0,
     "背水一战", "Pain Into Power", "每损失1%生命，攻击力 +d%（每层叠加）",
     "Attack +d% for every 1% of health lost, per stack"),
    (28, "fight_or_flight", 28, 0.3, 3, 20, ALL, [0], 0,
     "肾上腺素", "Fight or Flight", "每损失1%生命，攻击间隔 -d%（每层叠加）",
     "Time between shots -d% for every 1% of health lost, per stack"),
    (29, "iron_will", 29, 15, 3, 20, ALL, [0], 0,
     "钢铁意志", "Iron Will", "生命低于30%时，受到的伤害 -d%（每层单独生效）",
     "Below 30% health, take d% less harm; every stack counts"),
    (30, "fast_learner", 30, 10, 3, 30, ALL, [0], 0,
     "求知", "Fast Learner", "经验获取 +d%（每层叠加）", "Experience +d% per stack"),
    # Reserved slots: never dealt at random (weight 0), placed by the draft itself.
    (UNLOCK_CARD, "extra_slot", 13, 0, 1, 0, ALL, [0], 0,
     "解锁卡槽", "Extra Slot", "观看视频，永久解锁第4个卡槽",
     "Watch a short clip: every future pick shows a 4th choice"),
    (LOCKED_CARD, "slot_closed", 13, 0, 1, 0, ALL, [0], 0,
     "未解锁", "Not Open Yet", "解锁后可在这里多选一张卡", "Open it to get one more choice here"),
    # Second tier, offered once the basic card is stacked.
    (33, "overwhelming_force", 1, 25, 5, 30, ALL, [1], 3,
     "毁灭之力", "Overwhelming Force", "攻击力 +d%", "Attack +d%"),
    (34, "killer_instinct", 4, 8, 3, 25, ALL, [3, 4], 3,
     "致命专注", "Killer Instinct", "暴击率 +d%", "Critical chance +d%"),
    (35, "bullet_storm", 3, 12, 3, 25, ALL, [2], 3,
     "弹幕", "Bullet Storm", "攻击间隔 -d%", "Time between shots -d%"),
    (36, "unbreakable", 9, 20, 3, 25, ALL, [10], 3,
     "不屈", "Unbreakable", "最大生命 +d%", "Max health +d%"),
    (37, "killing_blow", 7, 40, 3, 20, ALL, [4], 3,
     "处决", "Killing Blow", "暴击伤害 +d%", "Critical hits +d% stronger"),
    (38, "gale_runner", 10, 10, 2, 25, ALL, [11], 2,
     "疾风步", "Gale Runner", "移动速度 +d%", "Movement +d%"),
    (39, "ammo_cache", 6, 50, 2, 20, NO_SWORD, [8], 2,
     "弹药库", "Ammo Cache", "弹匣容量 +d%", "Magazine size +d%"),
    (40, "lightning_refill", 5, 20, 2, 20, NO_SWORD, [7], 2,
     "闪电换弹", "Lightning Refill", "换弹时间 -d%", "Refill time -d%"),
]


def _frame(cid, weight):
    if cid == UNLOCK_CARD:
        return "rogue_frame_unlock"
    if cid == LOCKED_CARD:
        return "rogue_frame_locked"
    if cid > LOCKED_CARD:
        return "rogue_frame_3"
    return "rogue_frame_1" if weight >= 40 else "rogue_frame_2"


def name_id(cid):
    return 1500 + cid


def desc_id(cid):
    return 1550 + cid


def rows():
    out = []
    for cid, key, taype, q, limit, weight, weapons, pre, lvl, *_ in CARDS:
        out.append({
            "Id": cid, "Name": UNLOCK_KEY if cid == UNLOCK_CARD else key, "Weights": weight,
            "WeaponTaype": weapons, "Preconditions": pre, "LevelLimit": lvl, "Taype": taype,
            "QuantityTaype": 1, "Quantity": q, "LimitTime": limit, "LanguageID1": name_id(cid),
            "LanguageID2": desc_id(cid), "LanguageID3": desc_id(cid), "IconID": "rogue_" + key,
            "BGIconID": _frame(cid, weight),
        })
    return out


def add_texts(texts):
    for cid, *_rest in CARDS:
        zn, en, zd, ed = _rest[-4:]
        texts.add(name_id(cid), zn, en)
        texts.add(desc_id(cid), zd, ed)


def tables():
    return {"RougueLike": rows()}
