"""Enemy kinds, their effect rules and buffs, and the final boss.

Owns Table_Enemy, Table_EffectCfg, Table_EffectBuffCfg, Table_PropertyModifierCfg,
Table_BOSSAI and Table_EnemySkill. Never places enemies into levels (levels.py does).
"""
from .common import fmt_list, fmt_offsets

# Effect-object indices the rules may show (pool kind 12).
FX_ALERT, FX_BOOM_ALERT, FX_BOOM, FX_HEAL, FX_DEATH, FX_ANGRY, FX_SPLIT_ALERT, FX_SPLIT, FX_TYRANT = range(9)

# Modifier kinds.
MULT_RANGE, MULT_ATK_TIME, MULT_MOVE, ADD_RANGE, ADD_ATK_TIME, ADD_MOVE, ADD_HP, DIE = range(1, 9)

# Trigger kinds.
LOW_HP, IN_RANGE, DEATH = 1, 2, 3

# Effect-rule ids, named so enemy rows read clearly.
R_BLAST, R_BOSS_BLAST, R_HEAL, R_BOSS_HEAL_FIELD, R_FRENZY_DEATH, R_BOSS_FRENZY_DEATH, \
    R_SPLIT, R_BOSS_SPLIT, R_TYRANT_ROAR, R_SLAM, R_LUNGE, R_HOWL = range(1, 13)

ZERO = (0, 0, 0)


def _rule(rid, name, triggers, values, etype, shape, sdata, target, pre, cast, span, aft, cd,
          tmods=(), tvals=(), smods=(), svals=(), buffs=(), alert=(), alert_off=(),
          fx=(), fx_off=(), fx_dur=(), effect_dur=0, effect_span=0):
    return {
        "Id": rid, "Name": name, "Triggers": fmt_list(triggers),
        "TriggerValues": fmt_list(values), "EffectType": etype, "EffectPos": 0,
        "RangeSelector": shape, "SelectorData": fmt_list(sdata), "SelectorOffset": "None",
        "Target": target, "TargetNum": 1, "PreCastDur": pre, "CastingDur": cast,
        "CastingSpan": span, "AftCastDur": aft, "EffectDur": effect_dur,
        "EffectSpan": effect_span, "EffectCD": cd,
        "SelfPropertyModifier": fmt_list(smods), "SelfModifierValue": fmt_list(svals),
        "TargetPropertyModifier": fmt_list(tmods), "TargetModifierValue": fmt_list(tvals),
        "AddEffectBuff": fmt_list(buffs), "AlertFx": fmt_list(alert),
        "AlertFxOffset": fmt_offsets(alert_off), "EffectFx": fmt_list(fx),
        "EffectFxOffset": fmt_offsets(fx_off), "EffectFxDur": fmt_list(fx_dur),
        "PreCastMotion": "Wait", "CastMotion": "Atk",
    }


COMMON, CHANNELING, SUMMON = 1, 2, 3
T_SELF, T_RANGE_MATES, T_PLAYER, T_ALL_MATES = 1, 2, 3, 4
S_NONE, S_RECT, S_CIRCLE = 0, 1, 2
LIFT = (0, 0.1, 0)

EFFECT_RULES = [
    # Exploders burst when they die; death rules carry the death trigger alone, so the
    # rule can always fire and the body always goes down.
    _rule(R_BLAST, "e18_death_blast", [DEATH], [0], COMMON, S_CIRCLE, [2.5], T_PLAYER,
          0.8, 0.1, 1, 0, 1, tmods=[ADD_HP], tvals=[-180], alert=[FX_BOOM_ALERT],
          alert_off=[ZERO], fx=[FX_BOOM], fx_off=[LIFT], fx_dur=[1.5]),
    _rule(R_BOSS_BLAST, "e18_boss_death_blast", [DEATH], [0], COMMON, S_CIRCLE, [4], T_PLAYER,
          1.0, 0.1, 1, 0, 1, tmods=[ADD_HP], tvals=[-350], alert=[FX_BOOM_ALERT],
          alert_off=[ZERO], fx=[FX_BOOM], fx_off=[LIFT], fx_dur=[1.5]),
    _rule(R_HEAL, "e19_heal_pulse", [IN_RANGE], [14], COMMON, S_CIRCLE, [5], T_RANGE_MATES,
          0.5, 1.0, 0.5, 0.3, 6, tmods=[ADD_HP], tvals=[120], alert=[FX_ALERT],
          alert_off=[ZERO], fx=[FX_HEAL], fx_off=[LIFT], fx_dur=[1.2]),
    _rule(R_BOSS_HEAL_FIELD, "e19_boss_heal_field", [IN_RANGE], [16], SUMMON, S_CIRCLE, [4],
          T_RANGE_MATES, 0.6, 0.2, 1, 0.3, 8, tmods=[ADD_HP], tvals=[250], alert=[FX_ALERT],
          alert_off=[ZERO], fx=[FX_HEAL], fx_off=[LIFT], fx_dur=[5], effect_dur=5,
          effect_span=1),
    _rule(R_FRENZY_DEATH, "e20_death_frenzy", [DEATH], [0], COMMON, S_CIRCLE, [6],
          T_RANGE_MATES, 0.3, 0.1, 1, 0, 1, buffs=[1], fx=[FX_DEATH], fx_off=[LIFT],
          fx_dur=[1.5]),
    _rule(R_BOSS_FRENZY_DEATH, "e20_boss_death_frenzy", [DEATH], [0], COMMON, S_NONE, [],
          T_ALL_MATES, 0.3, 0.1, 1, 0, 1, buffs=[1], fx=[FX_DEATH], fx_off=[LIFT],
          fx_dur=[2]),
    _rule(R_SPLIT, "e21_ground_split", [IN_RANGE], [6], COMMON, S_RECT, [7, 2], T_PLAYER,
          1.0, 0.3, 1, 0.5, 5, tmods=[ADD_HP], tvals=[-220], alert=[FX_SPLIT_ALERT],
          alert_off=[ZERO], fx=[FX_SPLIT], fx_off=[ZERO], fx_dur=[1.5]),
    _rule(R_BOSS_SPLIT, "e21_boss_ground_split", [IN_RANGE], [9], COMMON, S_RECT, [11, 3],
          T_PLAYER, 1.2, 0.3, 1, 0.5, 4, tmods=[ADD_HP], tvals=[-320],
          alert=[FX_SPLIT_ALERT], alert_off=[ZERO], fx=[FX_SPLIT], fx_off=[ZERO],
          fx_dur=[1.5]),
    # A buff, not a self modifier: a changed attack interval would outlive the enemy in
    # its pool, while buffs are undone when the pool hands it out again.
    _rule(R_TYRANT_ROAR, "boss_tyrant_roar", [LOW_HP], [50], COMMON, S_NONE, [], T_SELF,
          0.8, 0.5, 1, 0.2, 9999, buffs=[2], alert=[FX_ALERT], alert_off=[ZERO]),
    _rule(R_SLAM, "boss_ground_slam", [IN_RANGE], [4], COMMON, S_CIRCLE, [4], T_PLAYER,
          0.9, 0.2, 1, 0.6, 6, tmods=[ADD_HP], tvals=[-250], alert=[FX_ALERT],
          alert_off=[ZERO], fx=[FX_BOOM], fx_off=[LIFT], fx_dur=[1.5]),
    _rule(R_LUNGE, "e12_lunge", [IN_RANGE], [7], COMMON, S_NONE, [], T_SELF,
          0.4, 0.1, 1, 0, 5, buffs=[3], alert=[FX_ALERT], alert_off=[ZERO]),
    _rule(R_HOWL, "e15_howl", [IN_RANGE], [10], COMMON, S_CIRCLE, [7], T_RANGE_MATES,
          0.6, 0.5, 1, 0.3, 8, buffs=[4], alert=[FX_ALERT], alert_off=[ZERO], fx=[FX_ANGRY],
          fx_off=[LIFT], fx_dur=[1.0]),
]


def _buff(bid, comp, mods, vals, dur, fx, off):
    return {"Id": bid, "CompositionType": comp, "PropertyModifier": fmt_list(mods),
            "ModifierValue": fmt_list(vals), "ModifierDur": dur, "EffectBuffFx": fx,
            "EffectBuffFxOffset": fmt_offsets([off]) if off else "None"}


# Only undoable kinds here: a buff ends by applying each modifier again negated.
EFFECT_BUFFS = [
    _buff(1, 1, [MULT_MOVE, MULT_ATK_TIME], [1.5, -1.5], 6, FX_ANGRY, ZERO),
    _buff(2, 2, [MULT_MOVE, MULT_ATK_TIME], [1.35, -1.4], -1, FX_TYRANT, ZERO),
    _buff(3, 2, [MULT_MOVE], [2.2], 1.5, -1, None),
    _buff(4, 1, [MULT_MOVE], [1.3], 4, FX_ANGRY, ZERO),
]

PROPERTY_MODIFIERS = [
    (1, "MultAtkRange: attack reach times v (v < 0 divides by |v|)"),
    (2, "MultAtkTime: attack interval times v, animation slowed alike (v < 0 divides)"),
    (3, "MultMoveSpeed: walking speed times v (v < 0 divides)"),
    (4, "AddAtkRange: attack reach plus v"),
    (5, "AddAtkTime: attack interval plus v seconds"),
    (6, "AddMoveSpeed: walking speed plus v"),
    (7, "AddHp: enemy health plus int(v), capped; on the player a heal or a hit of v"),
    (8, "Die: the enemy dies at once with its rewards; cannot be undone"),
]

MELEE, RANGED = 1, 2
# A ranged wave boss shoots from this far, whatever its kind: a little beyond the
# longest gun, inside the camera's view, so the hero always has to close in.
BOSS_REACH = 11


def boss_size(hp):
    """Scale of a wave boss by its kind's health: small kinds grow the most."""
    return 1.8 if hp < 200 else (1.6 if hp < 600 else 1.4)


def _enemy(eid, key, zh, en, atk_type, track, hp, speed, atk_speed, atk, reach, skills, power,
           exp, boss_exp, angry, rim, reduce=0.0, tenacity=0.0, knockable=True, ten_time=0.1,
           skill=0, boss_skill=0, range_grows=False):
    # The game multiplies a growing reach by the boss's scale and this number.
    range_num = round(BOSS_REACH / (reach * boss_size(hp)), 3) if range_grows else 1.0
    row = {
        "Id": eid, "Name": key, "AtkTaype": atk_type, "AtkTrackSpeed": track, "Hp": hp,
        "MSpeed": speed, "MSpeedUp": [0, 0], "Wspeed": 0, "AtkSpeed": atk_speed, "Atk": atk,
        "Coin": 0, "Reduce": reduce, "Skill": skills, "SPower": power, "AsNormal": exp,
        "AsBoss": boss_exp, "AsBossTen": 0, "AtkRangeNum": range_num, "AtkRangeOr": range_grows,
        "Prop": [], "Itemid": [], "AtkRange": reach, "TenacityOr": knockable,
        "Tenacity": tenacity, "TenacityTime": ten_time, "Angry": angry, "AngryMod": 0,
        "BossRim": rim, "IDSkill": skill, "IDBossSkill": boss_skill,
    }
    return row, (zh, en)


# Melee kinds show their swipe effect for reach / track seconds (about half a second).
ENEMIES = [
    _enemy(1, "walker", "行尸", "Walker", MELEE, 2.6, 60, 2.6, 0.8, 40, 1.3, [1, 2], [6, 4],
           2, 25, 2, 1, boss_skill=R_TYRANT_ROAR),
    _enemy(2, "runner", "疾跑者", "Runner", MELEE, 2.4, 45, 4.2, 1.0, 30, 1.2, [2, 3], [4, 3],
           2, 25, 2, 1),
    _enemy(3, "crawler", "爬行者", "Crawler", MELEE, 2.0, 35, 3.4, 1.2, 25, 1.0, [1], [5],
           1, 20, 1.5, 1),
    _enemy(4, "spitter", "喷吐者", "Spitter", RANGED, 9, 70, 2.2, 0.5, 45, 7, [1, 3], [4, 4],
           3, 35, 3, 2, tenacity=0.1, range_grows=True),
    _enemy(5, "riot_walker", "防暴行尸", "Riot Walker", MELEE, 2.8, 150, 2.3, 0.8, 50, 1.4,
           [1, 2], [6, 6], 4, 40, 3, 2, reduce=0.3, tenacity=0.6, ten_time=0, boss_skill=R_SLAM),
    _enemy(6, "brute", "蛮汉", "Brute", MELEE, 3.6, 260, 2.1, 0.6, 90, 1.8, [1, 2, 3], [6, 6, 6],
           8, 60, 5, 3, reduce=0.3, tenacity=0.75, ten_time=0, boss_skill=R_SLAM),
    _enemy(7, "thrower", "投掷者", "Thrower", RANGED, 7, 90, 2.0, 0.4, 70, 9, [3], [8],
           4, 40, 3, 2, range_grows=True),
    _enemy(8, "hound", "感染犬", "Hound", MELEE, 2.4, 55, 5.2, 1.4, 30, 1.2, [2], [5],
           2, 30, 2, 1, boss_skill=R_TYRANT_ROAR),
    _enemy(9, "firefighter", "消防员", "Firefighter", MELEE, 3.2, 300, 1.9, 0.6, 70, 1.6,
           [1, 3], [8, 6], 8, 70, 5, 3, reduce=0.5, knockable=False, ten_time=0,
           boss_skill=R_TYRANT_ROAR),
    _enemy(10, "spiker", "骨刺射手", "Spiker", RANGED, 14, 110, 2.4, 0.6, 55, 10, [3], [8],
           5, 45, 3, 2, range_grows=True),
    _enemy(11, "butcher", "屠夫", "Butcher", MELEE, 4.0, 420, 2.2, 0.5, 150, 2.0, [1, 2, 3],
           [10, 8, 8], 12, 90, 6, 3, reduce=0.4, tenacity=0.8, ten_time=0,
           boss_skill=R_TYRANT_ROAR),
    _enemy(12, "leaper", "跳跃者", "Leaper", MELEE, 2.8, 130, 3.0, 1.0, 60, 1.4, [2], [6],
           5, 45, 3, 1, tenacity=0.2, skill=R_LUNGE, boss_skill=R_LUNGE),
    _enemy(13, "soldier", "士兵行尸", "Soldier", RANGED, 16, 160, 2.4, 0.8, 50, 9, [1, 3], [6, 6],
           6, 55, 4, 2, reduce=0.2, tenacity=0.4, range_grows=True),
    _enemy(14, "tank", "重装巨尸", "Tank", MELEE, 4.8, 800, 1.7, 0.4, 220, 2.4, [1, 2, 3],
           [12, 12, 12], 20, 150, 10, 4, reduce=0.6, knockable=False, ten_time=0,
           boss_skill=R_SLAM),
    _enemy(15, "screamer", "尖啸者", "Screamer", MELEE, 2.6, 130, 2.6, 0.8, 40, 1.3, [3], [8],
           6, 55, 4, 1, skill=R_HOWL, boss_skill=R_HOWL),
    _enemy(16, "bloater", "酸液胖子", "Bloater", RANGED, 6, 280, 1.8, 0.35, 110, 8, [1, 2], [8, 8],
           9, 80, 5, 3, tenacity=0.6, range_grows=True),
    _enemy(17, "stalker", "潜行者", "Stalker", MELEE, 2.8, 180, 4.0, 1.0, 80, 1.4, [2, 3], [6, 6],
           7, 60, 4, 1, tenacity=0.3, boss_skill=R_TYRANT_ROAR),
    _enemy(18, "exploder", "自爆者", "Exploder", MELEE, 2.6, 100, 3.6, 0.8, 60, 1.3, [1], [6],
           4, 50, 3, 4, skill=R_BLAST, boss_skill=R_BOSS_BLAST),
    _enemy(19, "healer", "治疗者", "Healer", MELEE, 2.6, 170, 2.2, 0.6, 35, 1.3, [1, 2], [8, 8],
           8, 70, 4, 4, skill=R_HEAL, boss_skill=R_BOSS_HEAL_FIELD),
    _enemy(20, "enrager", "狂怒者", "Enrager", MELEE, 3.0, 200, 2.6, 0.8, 70, 1.5, [2, 3], [8, 8],
           8, 70, 5, 4, skill=R_FRENZY_DEATH, boss_skill=R_BOSS_FRENZY_DEATH),
    _enemy(21, "splitter", "裂地者", "Splitter", MELEE, 3.6, 360, 2.0, 0.5, 100, 1.8,
           [1, 2, 3], [10, 10, 10], 12, 100, 6, 4, reduce=0.4, tenacity=0.7, ten_time=0,
           skill=R_SPLIT, boss_skill=R_BOSS_SPLIT),
]

ENEMY_ROWS = [r for r, _ in ENEMIES]
ENEMY_NAMES = {r["Id"]: n for r, n in ENEMIES}

BOSS = {
    "id": 1, "BOSSlevel": 30, "name": "reaper", "tenacity": 1,
    # phase 1: rifle and arrow volleys
    "Hp1": 18000, "weaponID1": 1, "Atkspeed1": 0.6, "Atk1": 90, "speed1": 3.0, "range1": 10,
    "atkrange1": 10, "ammSpeed1": 14, "firenext1": 0, "alerttime1": 1.0, "firequantity": 12,
    "firespeed": 18, "firetime1": 5, "fireharm1": 60,
    # phase 2: spread gun
    "Hp2": 18000, "weaponID2": 2, "Atk2": 68, "Atkspeed2": 0.3, "speed2": 3.2, "range2": 8,
    "alerttime2": 0.8, "atkrange2": 8, "atktrajectory2": 7, "atkangel": 0, "ammSpeed2": 12,
    "firetime2": 4, "fireAngelChange": 2,
    # phase 3: sweeping lasers; the beam hurts on every physics step, so per-step damage is small
    "Hp3": 20000, "weaponID3": 3, "speed3": 2.5, "Atk3": 6, "range3": 12, "alerttime3": 1.5,
    "laserquantity": 3, "waittime": 0.8, "laserangel": 25, "Langel": 120, "Langelspeed": 60,
    "Rangel": 60, "Rangelspeed": 40, "dizztime": 3,
    # phase 4: bombardment, then the rifle again
    "Hp4": 20000, "weaponID4": 1, "Atkspeed4": 0.5, "Atk4": 135, "speed4": 3.0, "range4": 10,
    "atkrange4": 10, "ammSpeed4": 14, "alerttime4": 1.2, "bombtime": 0.9, "bombhurt": 0,
    "bombquantity": 0,
    # second life: ball laser with volleys and bombs (their damage is the phase damage)
    "hp5": 24000, "weaponID5": 7, "Atkspeed5": 1.6, "Atk5": 30, "speed5": 3.5, "range5": 12,
    "atkrange5": 12, "ammSpeed5": 5, "alert1time5": 0, "bombtime5": 0, "bombquantity5": 0,
    "firenext5": 0, "alert2time5": 0, "firequantity5": 0, "firespeed5": 0, "firetime5": 0,
    "fireharm5": 0,
    # phase 6: sword dash
    "hp6": 0, "weaponID6": 6, "Atkspeed6": 2, "Atk6": 180, "speed6": 4.5, "alerttime6": 1.0,
    "BossSkillRange6": 6, "BossHurtRange6": 4.5,
}


def tables():
    return {
        "Enemy": ENEMY_ROWS,
        "EffectCfg": EFFECT_RULES,
        "EffectBuffCfg": EFFECT_BUFFS,
        "PropertyModifierCfg": [{"Id": i, "Des": d} for i, d in PROPERTY_MODIFIERS],
        "BOSSAI": [BOSS],
        "EnemySkill": [],
    }
