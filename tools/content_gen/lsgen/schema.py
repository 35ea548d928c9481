"""Row layouts of the 28 content tables: member names, order and JSON types.

Owns the single source of truth the generator writes rows through and the
validator checks rows against. Never holds game numbers.
Types: int, dbl, str, bool, and "[int]", "[dbl]" for JSON arrays.
"""

SCHEMAS = {
    "Basic": [
        ("Id", "int"), ("Level", "int"), ("Enemy", "[int]"), ("EnemyScale", "[dbl]"),
        ("EnemyTime", "dbl"), ("EnemyCount", "int"), ("Boss", "int"), ("BossCount", "int"),
        ("Multi", "dbl"), ("Size", "dbl"), ("BossEnemy", "[int]"), ("BossEnemyScale", "[dbl]"),
        ("BossEnemyTime", "dbl"), ("BossEnemyCount", "int"), ("AtkRange", "bool"), ("Map", "int"),
        ("CountEnemy", "[int]"), ("RCoinsBasic", "int"), ("RCoinsHigh", "int"),
    ],
    "LevelMG": [
        ("LevelNum", "int"), ("LevelRandom", "[int]"), ("Transition", "str"), ("Map", "int"),
        ("MapPoint", "int"),
    ],
    "Player": [
        ("Id", "int"), ("Name", "str"), ("IniData", "dbl"), ("ExpUp", "dbl"), ("ExpK", "dbl"),
        ("Max", "int"),
    ],
    "Weapon": [
        ("Id", "int"), ("Name", "str"), ("FSpeed", "dbl"), ("ZFSpeed", "dbl"), ("FSpeedUp", "dbl"),
        ("FSpeedMax", "dbl"), ("Range", "dbl"), ("RangeUp", "dbl"), ("RangeMax", "dbl"),
        ("ZRange", "dbl"), ("SwordAngel", "[dbl]"), ("SwordRange", "[dbl]"),
        ("SwordRangeMax", "[dbl]"), ("Angel", "dbl"), ("AtkSeg", "[int]"), ("AtkMut", "[dbl]"),
        ("AtkMaxTimde", "[dbl]"), ("Speed", "dbl"), ("ZSpeed", "dbl"), ("Atk", "int"),
        ("AtkFloat", "[int]"), ("ZAtk", "dbl"), ("PCritical", "dbl"), ("BCritical", "dbl"),
        ("AtkUp", "dbl"), ("AtkMax", "dbl"), ("Ammo", "int"), ("ZAmmo", "dbl"), ("AmmoUp", "int"),
        ("AmmoMax", "int"), ("BAmmoMax", "int"), ("Change", "dbl"), ("ZChange", "dbl"),
        ("ChangeUp", "dbl"), ("ChangeMax", "dbl"), ("Exp1", "int"), ("ExpForm", "dbl"),
        ("Repel", "dbl"), ("ZRepel", "dbl"), ("StoreID", "int"), ("LanguageID", "[int]"),
        ("StoreB", "[int]"), ("WeaponID", "str"), ("SpeedCN", "dbl"), ("SpeedEN", "dbl"),
        ("LSpeedCN", "dbl"), ("LSpeedEN", "dbl"), ("LiconCN", "str"), ("RiconCN", "str"),
        ("LiconEN", "str"), ("RiconEN", "str"), ("ADtimes", "int"), ("GetType", "int"),
    ],
    "Item": [("Id", "int"), ("Name", "str"), ("ExExp", "int"), ("Data", "int")],
    "WeaponSet": [("Id", "int"), ("FireType", "str"), ("Weapon", "int"), ("Triggle", "[dbl]")],
    "Buff": [
        ("Id", "int"), ("Name", "str"), ("Type", "int"), ("Range", "int"), ("BasOn", "int"),
        ("Atk", "dbl"), ("LoopTime", "dbl"), ("InterTime", "dbl"), ("Stun", "dbl"),
        ("Shape", "[int]"), ("Limit", "[dbl]"), ("Pneed", "int"),
    ],
    "Enemy": [
        ("Id", "int"), ("Name", "str"), ("AtkTaype", "int"), ("AtkTrackSpeed", "dbl"), ("Hp", "int"),
        ("MSpeed", "dbl"), ("MSpeedUp", "[dbl]"), ("Wspeed", "dbl"), ("AtkSpeed", "dbl"),
        ("Atk", "int"), ("Coin", "int"), ("Reduce", "dbl"), ("Skill", "[int]"), ("SPower", "[dbl]"),
        ("AsNormal", "int"), ("AsBoss", "int"), ("AsBossTen", "dbl"), ("AtkRangeNum", "dbl"),
        ("AtkRangeOr", "bool"), ("Prop", "[dbl]"), ("Itemid", "[int]"), ("AtkRange", "dbl"),
        ("TenacityOr", "bool"), ("Tenacity", "dbl"), ("TenacityTime", "dbl"), ("Angry", "dbl"),
        ("AngryMod", "int"), ("BossRim", "int"), ("IDSkill", "int"), ("IDBossSkill", "int"),
    ],
    "Skill": [
        ("Id", "int"), ("Name", "str"), ("Type", "int"), ("Range", "int"), ("BasOn", "int"),
        ("Atk", "dbl"), ("LoopTime", "dbl"), ("InterTime", "dbl"), ("status", "int"),
        ("Stun", "dbl"), ("Shape", "int"), ("Limit", "[dbl]"), ("Pneed", "int"), ("Cd", "int"),
        ("BCd", "int"),
    ],
    "Killmod": [
        ("Id", "int"), ("Name", "str"), ("ModReduce", "dbl"), ("ModIncrease", "dbl"),
        ("BehitReduce", "dbl"), ("ZBehitReduce", "dbl"),
    ],
    "Something": [
        ("id", "int"), ("WhichLevel", "int"), ("EHpIncre", "dbl"), ("EAtkIncre", "dbl"),
        ("ESpeedIncre", "dbl"), ("ESpeedMax", "int"), ("RepeatLevel", "int"), ("StoreTime", "dbl"),
        ("SuccessLevel", "int"), ("SuccessGold", "int"), ("EndBossLevel", "int"),
        ("EndBOSSgold", "int"), ("EndBOSSdia", "int"), ("BossDeadCard", "dbl"),
        ("BossKillCard", "dbl"),
    ],
    "Language": [("Id", "int"), ("Chinese", "str"), ("English", "str")],
    "Sound": [("Id", "str"), ("Name", "str"), ("IsLoop", "bool")],
    "Talent": [
        ("Id", "int"), ("Name", "str"), ("Describe", "str"), ("NameID", "int"), ("Quality", "int"),
        ("Type", "int"), ("Probability", "dbl"), ("DescribeID", "int"), ("IncreaseProb", "[dbl]"),
        ("Increase", "[dbl]"),
    ],
    "Store": [("Id", "int"), ("Name", "str"), ("Scoins", "int"), ("Gcoins", "int")],
    "Account": [
        ("Id", "int"), ("Name", "str"), ("Type", "int"), ("Quantity", "int"), ("Multiple", "dbl"),
    ],
    "Achievement": [
        ("Id", "int"), ("Name", "str"), ("IconName", "str"), ("AchLevel", "int"), ("Type", "int"),
        ("MonsterType", "int"), ("quantity", "int"), ("LangugageID1", "int"),
        ("LanguageID2", "int"),
    ],
    "Ads": [
        ("Id", "int"), ("Name", "str"), ("Taype", "int"), ("Quantity", "int"),
        ("LimitTimes", "int"), ("LanguageID", "int"), ("LanguageID2", "int"), ("IconName", "str"),
        ("BGName", "str"), ("EfcID", "int"),
    ],
    "Daily": [
        ("Id", "int"), ("Name", "str"), ("Taype", "int"), ("Quantity", "int"), ("Taype2", "int"),
        ("Quantity2", "int"), ("LanguageID1", "int"),
    ],
    "RougueLike": [
        ("Id", "int"), ("Name", "str"), ("Weights", "dbl"), ("WeaponTaype", "[dbl]"),
        ("Preconditions", "[int]"), ("LevelLimit", "int"), ("Taype", "int"),
        ("QuantityTaype", "int"), ("Quantity", "dbl"), ("LimitTime", "int"),
        ("LanguageID1", "int"), ("LanguageID2", "int"), ("LanguageID3", "int"), ("IconID", "str"),
        ("BGIconID", "str"),
    ],
    "BOSSAI": [
        ("id", "int"), ("BOSSlevel", "int"), ("name", "str"), ("tenacity", "dbl"),
        ("Hp1", "int"), ("weaponID1", "int"), ("Atkspeed1", "dbl"), ("Atk1", "int"),
        ("speed1", "dbl"), ("range1", "dbl"), ("atkrange1", "dbl"), ("ammSpeed1", "dbl"),
        ("firenext1", "dbl"), ("alerttime1", "dbl"), ("firequantity", "dbl"), ("firespeed", "dbl"),
        ("firetime1", "dbl"), ("fireharm1", "dbl"),
        ("Hp2", "int"), ("weaponID2", "int"), ("Atk2", "int"), ("Atkspeed2", "dbl"),
        ("speed2", "dbl"), ("range2", "dbl"), ("alerttime2", "dbl"), ("atkrange2", "dbl"),
        ("atktrajectory2", "dbl"), ("atkangel", "dbl"), ("ammSpeed2", "dbl"), ("firetime2", "dbl"),
        ("fireAngelChange", "dbl"),
        ("Hp3", "int"), ("weaponID3", "int"), ("speed3", "dbl"), ("Atk3", "dbl"), ("range3", "dbl"),
        ("alerttime3", "dbl"), ("laserquantity", "dbl"), ("waittime", "dbl"), ("laserangel", "dbl"),
        ("Langel", "dbl"), ("Langelspeed", "dbl"), ("Rangel", "dbl"), ("Rangelspeed", "dbl"),
        ("dizztime", "dbl"),
        ("Hp4", "int"), ("weaponID4", "int"), ("Atkspeed4", "dbl"), ("Atk4", "int"),
        ("speed4", "dbl"), ("range4", "dbl"), ("atkrange4", "dbl"), ("ammSpeed4", "dbl"),
        ("alerttime4", "dbl"), ("bombtime", "dbl"), ("bombhurt", "dbl"), ("bombquantity", "dbl"),
        ("hp5", "int"), ("weaponID5", "int"), ("Atkspeed5", "dbl"), ("Atk5", "int"),
        ("speed5", "dbl"), ("range5", "dbl"), ("atkrange5", "dbl"), ("ammSpeed5", "dbl"),
        ("alert1time5", "dbl"), ("bombtime5", "dbl"), ("bombquantity5", "dbl"),
        ("firenext5", "dbl"), ("alert2time5", "dbl"), ("firequantity5", "dbl"),
        ("firespeed5", "dbl"), ("firetime5", "dbl"), ("fireharm5", "dbl"),
        ("hp6", "int"), ("weaponID6", "int"), ("Atkspeed6", "dbl"), ("Atk6", "int"),
        ("speed6", "dbl"), ("alerttime6", "dbl"), ("BossSkillRange6", "dbl"),
        ("BossHurtRange6", "dbl"),
    ],
    "OperationGuide": [
        ("id", "int"), ("nextStep", "int"), ("desId", "int"), ("tipId", "int"), ("isPause", "bool"),
        ("hasRole", "bool"), ("maskType", "int"), ("highLightNodeName", "str"),
        ("waitTime", "dbl"), ("maskClickForward", "bool"), ("beforeEvent", "str"),
        ("afterEvent", "str"),
    ],
    "EnemySkill": [
        ("Id", "int"), ("Name", "str"), ("TriggerType", "int"), ("SkillType", "int"),
        ("AimRange", "dbl"), ("AimTime", "dbl"), ("RangeMult", "dbl"), ("RateMult", "dbl"),
        ("SpeedMult", "dbl"), ("SkillHurt", "int"), ("SkillTime", "dbl"),
    ],
    "EffectCfg": [
        ("Id", "int"), ("Name", "str"), ("Triggers", "str"), ("TriggerValues", "str"),
        ("EffectType", "int"), ("EffectPos", "int"), ("RangeSelector", "int"),
        ("SelectorData", "str"), ("SelectorOffset", "str"), ("Target", "int"),
        ("TargetNum", "int"), ("PreCastDur", "dbl"), ("CastingDur", "dbl"),
        ("CastingSpan", "dbl"), ("AftCastDur", "dbl"), ("EffectDur", "dbl"), ("EffectSpan", "dbl"),
        ("EffectCD", "dbl"), ("SelfPropertyModifier", "str"), ("SelfModifierValue", "str"),
        ("TargetPropertyModifier", "str"), ("TargetModifierValue", "str"),
        ("AddEffectBuff", "str"), ("AlertFx", "str"), ("AlertFxOffset", "str"),
        ("EffectFx", "str"), ("EffectFxOffset", "str"), ("EffectFxDur", "str"),
        ("PreCastMotion", "str"), ("CastMotion", "str"),
    ],
    "EffectBuffCfg": [
        ("Id", "int"), ("CompositionType", "int"), ("PropertyModifier", "str"),
        ("ModifierValue", "str"), ("ModifierDur", "dbl"), ("EffectBuffFx", "int"),
        ("EffectBuffFxOffset", "str"),
    ],
    "PropertyModifierCfg": [("Id", "int"), ("Des", "str")],
    "Award1": [("Id", "int"), ("Des", "str"), ("Probability", "dbl"), ("ItemNum", "int")],
    "Award2": [
        ("Id", "int"), ("Des", "str"), ("Probability", "dbl"), ("Type", "int"), ("Quantity", "int"),
    ],
}

# Load order of the game; also the key member of each table.
TABLE_KEYS = [
    ("Basic", "Id"), ("LevelMG", "LevelNum"), ("Player", "Id"), ("Weapon", "Id"), ("Item", "Id"),
    ("WeaponSet", "Id"), ("Buff", "Id"), ("Enemy", "Id"), ("Skill", "Id"), ("Killmod", "Id"),
    ("Something", "id"), ("Language", "Id"), ("Sound", "Id"), ("Talent", "Id"), ("Store", "Id"),
    ("Account", "Id"), ("Achievement", "Id"), ("Ads", "Id"), ("Daily", "Id"),
    ("RougueLike", "Id"), ("BOSSAI", "id"), ("OperationGuide", "id"), ("EnemySkill", "Id"),
    ("EffectCfg", "Id"), ("EffectBuffCfg", "Id"), ("PropertyModifierCfg", "Id"),
    ("Award1", "Id"), ("Award2", "Id"),
]

# Written by the audio side, read here only for cross-checks.
FOREIGN_TABLES = {"Sound"}


def coerce(table, row):
    """Returns the row with every member present, in layout order and of its JSON type.

    A missing member gets the type's default; an unknown member is an error so a typo
    in the generator cannot silently ship a column the game never reads."""
    layout = SCHEMAS[table]
    names = {n for n, _ in layout}
    extra = set(row) - names
    if extra:
        raise ValueError(f"Table_{table}: unknown members {sorted(extra)} in row {row}")
    out = {}
    for name, kind in layout:
        v = row.get(name)
        if kind == "int":
            v = 0 if v is None else v
            if isinstance(v, bool) or not isinstance(v, int):
                if isinstance(v, float) and v.is_integer():
                    v = int(v)
                else:
                    raise ValueError(f"Table_{table}.{name}: {v!r} is not an integer")
        elif kind == "dbl":
            v = 0 if v is None else v
            if isinstance(v, bool) or not isinstance(v, (int, float)):
                raise ValueError(f"Table_{table}.{name}: {v!r} is not a number")
            if isinstance(v, float):
                v = round(v, 6)
                if v.is_integer():
                    v = int(v)
        elif kind == "str":
            v = "" if v is None else v
            if not isinstance(v, str):
                raise ValueError(f"Table_{table}.{name}: {v!r} is not a string")
        elif kind == "bool":
            v = False if v is None else v
            if not isinstance(v, bool):
                raise ValueError(f"Table_{table}.{name}: {v!r} is not a bool")
        elif kind in ("[int]", "[dbl]"):
            v = [] if v is None else list(v)
            fixed = []
            for x in v:
                if kind == "[int]":
                    if isinstance(x, float) and x.is_integer():
                        x = int(x)
                    if isinstance(x, bool) or not isinstance(x, int):
                        raise ValueError(f"Table_{table}.{name}: {x!r} is not an integer")
                else:
                    if isinstance(x, bool) or not isinstance(x, (int, float)):
                        raise ValueError(f"Table_{table}.{name}: {x!r} is not a number")
                    if isinstance(x, float):
                        x = round(x, 6)
                        if x.is_integer():
                            x = int(x)
                fixed.append(x)
            v = fixed
        out[name] = v
    return out
