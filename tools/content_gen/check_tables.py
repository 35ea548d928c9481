#!/usr/bin/env python3
"""Checks the shipped tables for the faults that break the game's code paths.

A quick design-time guard for content authors; the game's own checker
(tools/content_check) is the authority at build time. Prints one line per fault,
naming file, row and fault, and exits 1 when there is any. Never rewrites a file.

    python3 tools/content_gen/check_tables.py [content/config]
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from lsgen.guide import HIGHLIGHT_PATHS  # noqa: E402
from lsgen.schema import FOREIGN_TABLES, SCHEMAS, TABLE_KEYS  # noqa: E402
from lsgen.ui_texts import CODE_TEXT_IDS  # noqa: E402
from lsgen.journey_texts import JOURNEY_TEXT_IDS  # noqa: E402

RESERVED_KEYS = {"userdata", "settingdata", "LocalDataInfo", "adcount", "isopened",
                 "playerpower", "免费重随日期", "免费重随数值", "免费重随能力", "当日重随数值vip",
                 "当日重随能力vip", "kor294", "jum317", "bradmox152", "4wolvar", "pimcorub",
                 "dravintupek"}
KNOWN_EVENTS = {"PauseGame", "ResumeGame", "EnemyShallMove", "EnemyShallNotMove", "SpawnEnemy",
                "DontSpawnEnemy", "ChooseFiringMode"}


class Report:
    def __init__(self):
        self.faults = []

    def fault(self, table, row, text):
        where = f"Table_{table}.json" + (f" row {row}" if row is not None else "")
        self.faults.append(f"{where}: {text}")


def load(config_dir, rep):
    tables = {}
    for name, key in TABLE_KEYS:
        path = os.path.join(config_dir, f"Table_{name}.json")
        if not os.path.exists(path):
            if name not in FOREIGN_TABLES:
                rep.fault(name, None, "file missing")
            continue
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (ValueError, UnicodeDecodeError) as e:
            rep.fault(name, None, f"not valid UTF-8 JSON: {e}")
            continue
        if not isinstance(doc, dict) or set(doc) != {"ls"} or not isinstance(doc["ls"], list):
            rep.fault(name, None, 'must be one object whose only member is "ls", an array')
            continue
        rows = doc["ls"]
        check_layout(name, key, rows, rep)
        tables[name] = rows
    return tables


def _type_ok(kind, v):
    num = (int, float)
    if kind == "int":
        return isinstance(v, int) and not isinstance(v, bool) and -2**31 <= v < 2**31
    if kind == "dbl":
        return isinstance(v, num) and not isinstance(v, bool)
    if kind == "str":
        return isinstance(v, str)
    if kind == "bool":
        return isinstance(v, bool)
    inner = "int" if kind == "[int]" else "dbl"
    return isinstance(v, list) and all(_type_ok(inner, x) for x in v)


def check_layout(name, key, rows, rep):
    layout = dict(SCHEMAS[name])
    seen = set()
    for i, row in enumerate(rows):
        rid = row.get(key, f"#{i + 1}") if isinstance(row, dict) else f"#{i + 1}"
        if not isinstance(row, dict):
            rep.fault(name, rid, "row is not an object")
            continue
        for m in row:
            if m not in layout:
                rep.fault(name, rid, f"unknown member {m!r}")
        for m, kind in layout.items():
            if m not in row:
                rep.fault(name, rid, f"missing member {m!r}")
            elif not _type_ok(kind, row[m]):
                rep.fault(name, rid, f"member {m!r} is not of type {kind}: {row[m]!r}")
        k = row.get(key)
        if k in seen:
            rep.fault(name, rid, f"duplicate key {k!r}")
        seen.add(k)


def contiguous(name, rows, key, rep, exact=None, at_least=None, at_most=None):
    for i, r in enumerate(rows):
        if r.get(key) != i + 1:
            rep.fault(name, r.get(key), f"{key} must be {i + 1} (ids 1..N in file order)")
            break
    n = len(rows)
    if exact is not None and n != exact:
        rep.fault(name, None, f"needs exactly {exact} rows, has {n}")
    if at_least is not None and n < at_least:
        rep.fault(name, None, f"needs at least {at_least} rows, has {n}")
    if at_most is not None and n > at_most:
        rep.fault(name, None, f"allows at most {at_most} rows, has {n}")


def cell_list(cell):
    out = []
    for item in cell.split(";"):
        if item.strip() == "None":
            break
        out.append(item.strip())
    return out


def check_levels(t, rep):
    s = t["Something"]
    if not s or s[0]["id"] != 1:
        rep.fault("Something", None, "first row must have id 1")
        return
    s = s[0]
    lm, basic = t["LevelMG"], t["Basic"]
    contiguous("LevelMG", lm, "LevelNum", rep)
    end, repeat = s["EndBossLevel"], s["RepeatLevel"]
    if end > repeat:
        rep.fault("Something", 1, "EndBossLevel must not exceed RepeatLevel")
    if repeat > len(lm):
        rep.fault("Something", 1, "RepeatLevel exceeds the LevelMG rows")
    if len(lm) < end:
        rep.fault("LevelMG", None, f"needs a row for every level up to {end}")
    if s["StoreTime"] <= 0:
        rep.fault("Something", 1, "StoreTime must be above 0")
    if lm and lm[0]["Map"] != 1:
        rep.fault("LevelMG", 1, "level 1 must be on map 1")
    for i, r in enumerate(lm):
        a, b = (r["LevelRandom"] + [0, 0])[:2]
        if len(r["LevelRandom"]) != 2 or not 1 <= a <= b <= len(basic):
            rep.fault("LevelMG", r["LevelNum"], f"LevelRandom {r['LevelRandom']} outside Basic")
        if r["LevelNum"] >= end:
            continue
        if r["Transition"] == "True":
            nxt = lm[i + 1] if i + 1 < len(lm) else None
            if nxt and nxt["LevelNum"] < end and nxt["Map"] != r["Map"] + 1:
                rep.fault("LevelMG", r["LevelNum"], "the level after a map change must be on the next map")
        elif i + 1 < len(lm) and lm[i + 1]["LevelNum"] < end and lm[i + 1]["Map"] != r["Map"]:
            rep.fault("LevelMG", r["LevelNum"], 'map changes without Transition "True"')
    if len(lm) >= end and lm[end - 1]["Map"] != 7:
        rep.fault("LevelMG", end, "the final boss level should name map 7")
    n_enemy = len(t["Enemy"])
    for r in basic:
        rid = r["Id"]
        if not r["Enemy"] or len(r["Enemy"]) != len(r["EnemyScale"]):
            rep.fault("Basic", rid, "Enemy and EnemyScale must be parallel and not empty")
        if any(not 1 <= e <= n_enemy for e in r["Enemy"] + [r["Boss"]]):
            rep.fault("Basic", rid, "names an enemy id without a row")
        sc = r["EnemyScale"]
        if sc and (any(b < a for a, b in zip(sc, sc[1:])) or abs(sc[-1] - 1) > 1e-9):
            rep.fault("Basic", rid, "EnemyScale must ascend and end at 1")
        if not r["CountEnemy"] or r["CountEnemy"][0] < 1:
            rep.fault("Basic", rid, "CountEnemy[0] must be at least 1")
        if r["BossCount"] < 1 or r["EnemyTime"] <= 0 or r["EnemyCount"] < 1:
            rep.fault("Basic", rid, "BossCount, EnemyTime and EnemyCount must be positive")
        if r["Multi"] <= 0 or r["Size"] <= 0:
            rep.fault("Basic", rid, "Multi and Size must be positive")


def check_hero(t, rep, text_ids):
    if len(t["Player"]) < 4:
        rep.fault("Player", None, "needs at least 4 rows (read by position)")
    else:
        p = t["Player"]
        if p[0]["IniData"] <= 0 or p[1]["IniData"] <= 0 or p[2]["IniData"] < 1:
            rep.fault("Player", None, "move speed, health and first level-up must be positive")
        if p[2]["ExpK"] < 1 or p[3]["Max"] < 1:
            rep.fault("Player", None, "ExpK must be at least 1 and the rage maximum positive")
    if not t["Killmod"]:
        rep.fault("Killmod", None, "needs a row")
    elif t["Killmod"][0]["BehitReduce"] > 0:
        rep.fault("Killmod", 1, "a positive BehitReduce can push rage past the maximum without starting it")
    w = t["Weapon"]
    contiguous("Weapon", w, "Id", rep, exact=8)
    store_ids = {r["Id"] for r in t["Store"]}
    for r in w:
        rid = r["Id"]
        if r["FSpeed"] <= 0 or r["Ammo"] < 1 or r["Change"] <= 0:
            rep.fault("Weapon", rid, "FSpeed, Ammo and Change must be positive")
        if rid != 6 and r["Speed"] <= 0:
            rep.fault("Weapon", rid, "projectile Speed must be positive")
        if not 0 <= r["PCritical"] <= 1:
            rep.fault("Weapon", rid, "PCritical must lie in 0..1")
        if len(r["AtkFloat"]) != 2 or r["AtkFloat"][0] >= r["AtkFloat"][1]:
            rep.fault("Weapon", rid, "AtkFloat must be [low, high) with low < high")
        if r["GetType"] == 2 and r["ADtimes"] == 0:
            rep.fault("Weapon", rid, "a sign-in weapon needs ADtimes != 0 or its buy button sells it")
        if r["StoreID"] and (r["StoreID"] not in store_ids or r["StoreID"] <= 18):
            rep.fault("Weapon", rid, "StoreID must name a Store row above 18")
        if not r["LanguageID"] or r["LanguageID"][0] not in text_ids:
            rep.fault("Weapon", rid, "LanguageID[0] must name a Language row")
    if len(w) >= 6:
        s = w[5]
        for m in ("SwordAngel", "SwordRange", "AtkSeg", "AtkMut", "AtkMaxTimde"):
            if len(s[m]) < 4:
                rep.fault("Weapon", 6, f"sword {m} needs 4 entries")
    for r in (w[3], w[4]) if len(w) >= 5 else ():
        if r["Angel"] <= 0:
            rep.fault("Weapon", r["Id"], "Angel (cone or blast radius) must be positive")
    sk = t["Skill"]
    contiguous("Skill", sk, "Id", rep, at_least=4)
    for r in sk:
        if r["Pneed"] < 1 or not r["Limit"] or r["Limit"][0] <= 0 or r["InterTime"] <= 0:
            rep.fault("Skill", r["Id"], "Pneed, Limit[0] and InterTime must be positive")
        if r["status"] not in (0, 1, 2):
            rep.fault("Skill", r["Id"], "status must be 0, 1 or 2")


def check_enemies(t, rep):
    e = t["Enemy"]
    contiguous("Enemy", e, "Id", rep, at_most=21)
    rules = {r["Id"]: r for r in t["EffectCfg"]}
    for r in e:
        rid = r["Id"]
        if r["AtkSpeed"] <= 0 or r["AtkTrackSpeed"] <= 0 or r["AtkRange"] <= 0:
            rep.fault("Enemy", rid, "AtkSpeed, AtkTrackSpeed and AtkRange must be positive")
        if r["MSpeed"] <= 1:
            rep.fault("Enemy", rid, "MSpeed should be above 1 (a random -1..1 is added)")
        if not 0 <= r["Reduce"] <= 1 or not 0 <= r["Tenacity"] <= 1:
            rep.fault("Enemy", rid, "Reduce and Tenacity must lie in 0..1")
        if len(r["Skill"]) != len(r["SPower"]) or any(not 1 <= s <= 4 for s in r["Skill"]):
            rep.fault("Enemy", rid, "Skill must be skill ids 1..4 parallel to SPower")
        if not 0 <= r["BossRim"] <= 4:
            rep.fault("Enemy", rid, "BossRim must be 0..4")
        for m in ("IDSkill", "IDBossSkill"):
            if r[m] and r[m] not in rules:
                rep.fault("Enemy", rid, f"{m} {r[m]} names no EffectCfg row")
    buffs = {b["Id"] for b in t["EffectBuffCfg"]}
    for r in t["EffectCfg"]:
        check_rule(r, buffs, rep)
    for b in t["EffectBuffCfg"]:
        mods, vals = cell_list(b["PropertyModifier"]), cell_list(b["ModifierValue"])
        if len(mods) != len(vals):
            rep.fault("EffectBuffCfg", b["Id"], "PropertyModifier and ModifierValue differ in length")
        if "8" in mods or "7" in mods:
            rep.fault("EffectBuffCfg", b["Id"], "a buff must use undoable kinds (not 7 or 8)")
        if not -1 <= b["EffectBuffFx"] <= 8:
            rep.fault("EffectBuffCfg", b["Id"], "EffectBuffFx must be -1..8")
        if b["ModifierDur"] <= 0 and b["ModifierDur"] != -1:
            rep.fault("EffectBuffCfg", b["Id"], "ModifierDur must be positive or -1")
    boss = [r for r in t["BOSSAI"] if r["id"] == 1]
    if not boss:
        rep.fault("BOSSAI", None, "needs the row with id 1")
    else:
        b = boss[0]
        for m in ("Hp1", "Hp2", "Hp3", "Hp4", "hp5", "ammSpeed1", "ammSpeed2", "ammSpeed4",
                  "ammSpeed5", "firetime1", "firequantity", "Rangelspeed", "Langelspeed",
                  "bombtime", "firetime2"):
            if b[m] <= 0:
                rep.fault("BOSSAI", 1, f"{m} must be positive")
        if b["weaponID6"] != 6:
            rep.fault("BOSSAI", 1, "weaponID6 must be the sword (6)")


def check_rule(r, buffs, rep):
    rid = r["Id"]
    trig, vals = cell_list(r["Triggers"]), cell_list(r["TriggerValues"])
    if len(trig) != len(vals):
        rep.fault("EffectCfg", rid, "Triggers and TriggerValues differ in length")
    if any(not re.fullmatch(r"-?\d+", v) for v in trig + vals):
        rep.fault("EffectCfg", rid, "Triggers and TriggerValues must be integers")
    if "3" in trig and len(trig) != 1:
        rep.fault("EffectCfg", rid, "a death rule must carry the death trigger alone")
    pairs = [("SelfPropertyModifier", "SelfModifierValue"),
             ("TargetPropertyModifier", "TargetModifierValue"),
             ("AlertFx", "AlertFxOffset"), ("EffectFx", "EffectFxOffset"),
             ("EffectFx", "EffectFxDur")]
    for a, b in pairs:
        if len(cell_list(r[a])) != len(cell_list(r[b])):
            rep.fault("EffectCfg", rid, f"{a} and {b} differ in length")
    for m in ("AlertFx", "EffectFx"):
        if any(not 0 <= int(x) <= 8 for x in cell_list(r[m])):
            rep.fault("EffectCfg", rid, f"{m} indices must be 0..8")
    for bid in cell_list(r["AddEffectBuff"]):
        if int(bid) not in buffs:
            rep.fault("EffectCfg", rid, f"AddEffectBuff {bid} names no EffectBuffCfg row")
    data = cell_list(r["SelectorData"])
    needs_shape = r["Target"] in (2, 3) or r["EffectType"] == 3
    if needs_shape and (r["RangeSelector"] == 0 or
                        len(data) < (1 if r["RangeSelector"] == 2 else 2)):
        rep.fault("EffectCfg", rid, "this target needs a shape with enough SelectorData")
    if r["RangeSelector"] not in (0, 1, 2, 3, 4):
        rep.fault("EffectCfg", rid, "RangeSelector must be 0..4")
    if r["EffectType"] == 3 and (r["EffectDur"] <= 0 or r["EffectSpan"] <= 0):
        rep.fault("EffectCfg", rid, "a summon needs EffectDur and EffectSpan above 0")
    if "2" in cell_list(r["SelfPropertyModifier"]) or "5" in cell_list(r["SelfPropertyModifier"]):
        rep.fault("EffectCfg", rid, "a self attack-time change outlives the enemy in its pool; use a buff")


def check_rogue(t, rep, texts):
    rows = t["RougueLike"]
    contiguous("RougueLike", rows, "Id", rep, at_least=32)
    by_id = {r["Id"]: r for r in rows}
    ammo = {w["Id"]: w["Ammo"] for w in t["Weapon"]}
    for rid in (31, 32):
        if rid in by_id and by_id[rid]["Weights"] != 0:
            rep.fault("RougueLike", rid, "reserved card must have Weights 0")
    if 31 in by_id and (not by_id[31]["Name"] or by_id[31]["Name"] in RESERVED_KEYS):
        rep.fault("RougueLike", 31, "Name must be a storage key of its own")
    for r in rows:
        rid = r["Id"]
        if r["LimitTime"] < 1:
            rep.fault("RougueLike", rid, "LimitTime must be at least 1")
        pre = r["Preconditions"]
        if not pre or (pre[0] != 0 and any(p not in by_id for p in pre)):
            rep.fault("RougueLike", rid, "Preconditions must be [0] or existing ids")
        if r["Taype"] == 11 and r["Quantity"] < 100 and r["Weights"]:
            rep.fault("RougueLike", rid, "rage gain under 100 changes nothing")
        if r["Taype"] == 6 and r["Weights"]:
            for w in r["WeaponTaype"]:
                if ammo.get(int(w), 0) * r["Quantity"] < 100:
                    rep.fault("RougueLike", rid, f"magazine +{r['Quantity']}% adds nothing to weapon {int(w)}")
        if r["Taype"] in (5, 6, 15, 18, 12, 13) and 6 in r["WeaponTaype"] and r["Weights"]:
            rep.fault("RougueLike", rid, "refill, magazine, split and pierce cards do nothing for the katana")
        for m in ("LanguageID1", "LanguageID2"):
            if r[m] not in texts:
                rep.fault("RougueLike", rid, f"{m} {r[m]} names no Language row")
        if r["LanguageID2"] in texts:
            en = texts[r["LanguageID2"]][1]
            if "D" in en:
                rep.fault("RougueLike", rid, "English description holds a 'D'")
    for w in range(1, 9):
        if not any(w in r["WeaponTaype"] and r["Weights"] >= 1 and r["Preconditions"][:1] == [0]
                   and r["LimitTime"] >= 50 for r in rows):
            rep.fault("RougueLike", None, f"weapon {w} has no card that is always eligible")


def check_meta(t, rep, texts):
    tal = t["Talent"]
    contiguous("Talent", tal, "Id", rep)
    if sum(1 for r in tal if r["Type"] == 12) > 1:
        rep.fault("Talent", None, "hold only one Type 12 talent")
    for r in tal:
        rid = r["Id"]
        if not 1 <= r["Quality"] <= 4 or not 1 <= r["Type"] <= 12 or r["Probability"] <= 0:
            rep.fault("Talent", rid, "Quality 1..4, Type 1..12 and a positive Probability")
        p, inc = r["IncreaseProb"], r["Increase"]
        if not p or len(p) != len(inc) or any(b < a for a, b in zip(p, p[1:])):
            rep.fault("Talent", rid, "IncreaseProb must ascend and match Increase in length")
        if len(inc) > 31:
            rep.fault("Talent", rid, "value lists longer than 31 leave the display's tiers")
        if r["NameID"] not in texts or r["DescribeID"] not in texts:
            rep.fault("Talent", rid, "NameID and DescribeID must name Language rows")
        elif r["Type"] != 12 and "%" not in texts[r["DescribeID"]][0] + texts[r["DescribeID"]][1]:
            rep.fault("Talent", rid, "DescribeID text needs the % placeholder")
    store = {r["Id"] for r in t["Store"]}
    for sid in range(1, 19):
        if sid not in store:
            rep.fault("Store", sid, "gene actions need Store rows 1..18")
    acc = t["Account"]
    contiguous("Account", acc, "Id", rep)
    for kind in (1, 2):
        qs = [r["Quantity"] for r in acc if r["Type"] == kind]
        if qs != sorted(qs):
            rep.fault("Account", None, f"Type {kind} rows must ascend in Quantity")
    ach = t["Achievement"]
    contiguous("Achievement", ach, "Id", rep)
    for r in ach:
        if r["Type"] == 2 and r["MonsterType"] != 0:
            rep.fault("Achievement", r["Id"], "level tasks must have MonsterType 0")
        if r["Type"] not in (1, 2) or not 1 <= r["AchLevel"] <= 3 or r["quantity"] < 1:
            rep.fault("Achievement", r["Id"], "Type 1..2, AchLevel 1..3, positive quantity")
        if r["Type"] == 1 and not 0 <= r["MonsterType"] <= len(t["Enemy"]):
            rep.fault("Achievement", r["Id"], "MonsterType names no enemy")
        if r["LangugageID1"] not in texts or r["LanguageID2"] not in texts:
            rep.fault("Achievement", r["Id"], "title and description must be Language rows")
    ads = t["Ads"]
    contiguous("Ads", ads, "Id", rep, at_least=4)
    kinds = [r["Taype"] for r in ads]
    if len(ads) >= 4 and (ads[2]["Taype"] != 6 or ads[3]["Taype"] != 7):
        rep.fault("Ads", None, "row 3 must be Taype 6 and row 4 Taype 7")
    for k in (6, 7, 9, 10, 11):
        if kinds.count(k) != 1:
            rep.fault("Ads", None, f"needs exactly one Taype {k} row")
    for k in (1, 2):
        if k not in kinds:
            rep.fault("Ads", None, f"needs a Taype {k} row for the currency offer")
    names = [r["Name"] for r in ads]
    for r in ads:
        if names.count(r["Name"]) > 1 or r["Name"] in RESERVED_KEYS or not r["Name"]:
            rep.fault("Ads", r["Id"], "Name must be a unique storage key")
        if r["EfcID"] > 4:
            rep.fault("Ads", r["Id"], "EfcID must be 0..4 or negative")
        if r["LanguageID"] not in texts or r["LanguageID2"] not in texts:
            rep.fault("Ads", r["Id"], "texts must be Language rows")
    daily = t["Daily"]
    contiguous("Daily", daily, "Id", rep, exact=7)
    for r in daily:
        if r["Taype"] == 3 and r["Id"] not in (3, 6):
            rep.fault("Daily", r["Id"], "a gene-slot reward works only on days 3 and 6")
        if r["Taype2"] not in (1, 2):
            rep.fault("Daily", r["Id"], "Taype2 should be gold (1) or diamonds (2)")
        if r["LanguageID1"] not in texts:
            rep.fault("Daily", r["Id"], "LanguageID1 must be a Language row")
    for name, n, most in (("Award1", 3, 5), ("Award2", 6, None)):
        rows = t[name]
        contiguous(name, rows, "Id", rep, exact=n)
        if abs(sum(r["Probability"] for r in rows) - 1) > 1e-6:
            rep.fault(name, None, "Probability fractions must sum to 1")
        for r in rows:
            if most and not 1 <= r["ItemNum"] <= most:
                rep.fault(name, r["Id"], "ItemNum must be 1..5")
            if name == "Award2" and r["Type"] != (1 if r["Id"] <= 3 else 2):
                rep.fault(name, r["Id"], "rows 1-3 are gold packs, 4-6 diamond packs")


def check_guide(t, rep, texts):
    steps = {r["id"]: r for r in t["OperationGuide"]}
    if 1 not in steps:
        rep.fault("OperationGuide", None, "the tutorial starts at step 1")
        return
    seen, todo = set(), [1]
    while todo:
        sid = todo.pop()
        if sid in seen or sid == -1:
            continue
        seen.add(sid)
        if sid not in steps:
            rep.fault("OperationGuide", sid, "step reached but missing")
            continue
        r = steps[sid]
        events = [e for e in (r["beforeEvent"] + ";" + r["afterEvent"]).split(";") if e]
        for e in events:
            if e not in KNOWN_EVENTS:
                rep.fault("OperationGuide", sid, f"event {e!r} reaches no listener")
        nxt = [r["nextStep"]]
        if "ChooseFiringMode" in events:
            nxt = [sid + 1, sid + 2]
            if sid in (6, 7, 8, 9):
                rep.fault("OperationGuide", sid, "keep the choice outside the hard-wired steps 6-9")
            for b, want in ((sid + 1, 8), (sid + 2, 9)):
                if b in steps and steps[b]["nextStep"] != want:
                    rep.fault("OperationGuide", b, f"this branch must lead to step {want}")
        todo.extend(nxt)
        if r["maskType"] != 0 and r["highLightNodeName"] not in HIGHLIGHT_PATHS:
            rep.fault("OperationGuide", sid, "hole over an element the templates do not promise")
        if r["desId"] != -1 and r["desId"] not in texts or r["tipId"] not in texts:
            rep.fault("OperationGuide", sid, "dialogue and tip must be Language rows")
        if sid in (6, 7, 8, 9) and r["maskClickForward"]:
            rep.fault("OperationGuide", sid, "action steps advance by their own trigger")


def check_language(t, rep):
    rows = t["Language"]
    texts = {r["Id"]: (r["Chinese"], r["English"]) for r in rows}
    for r in rows:
        if not r["Chinese"] or not r["English"]:
            rep.fault("Language", r["Id"], "both cells must be filled")
    for tid in CODE_TEXT_IDS + JOURNEY_TEXT_IDS:
        if tid not in texts:
            rep.fault("Language", tid, "id used by the code has no row")
    if 413 in texts and any(c.count("%s") != 1 for c in texts[413]):
        rep.fault("Language", 413, 'needs exactly one "%s" in each language')
    if 227 in texts and any(not re.fullmatch(r"[a-z0-9_]+", c) for c in texts[227]):
        rep.fault("Language", 227, "must hold sprite names")
    for tid in (72, 73, 74, 76, 77, 79, 80, 308):
        if tid in texts and any("%" not in c for c in texts[tid]):
            rep.fault("Language", tid, 'summary row needs the "%" placeholder')
    for r in t.get("RougueLike", []):
        en = texts.get(r["LanguageID2"], ("", ""))[1]
        if "d" in en and r["Weights"] == 0 and r["Quantity"] == 0:
            rep.fault("Language", r["LanguageID2"], "reserved card text holds a 'd'")
    return texts


def check_rogue_letters(t, rep, texts):
    for r in t["RougueLike"]:
        en = texts.get(r["LanguageID2"], ("", ""))[1]
        words = re.findall(r"[A-Za-z]*d[A-Za-z]*", en)
        bad = [w for w in words if w != "d"]
        if bad:
            rep.fault("RougueLike", r["Id"], f"English description uses 'd' outside the placeholder: {bad}")


def main():
    config = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "content", "config")
    rep = Report()
    t = load(os.path.normpath(config), rep)
    if rep.faults:
        print("\n".join(rep.faults))
        return 1
    texts = check_language(t, rep)
    check_levels(t, rep)
    check_hero(t, rep, texts)
    check_enemies(t, rep)
    check_rogue(t, rep, texts)
    check_rogue_letters(t, rep, texts)
    check_meta(t, rep, texts)
    check_guide(t, rep, texts)
    if "Sound" in t and len(t["Sound"]) != 152:
        rep.fault("Sound", None, f"has {len(t['Sound'])} rows; the code addresses 152")
    print("\n".join(rep.faults) if rep.faults else f"{len(t)} tables clean")
    return 1 if rep.faults else 0


if __name__ == "__main__":
    sys.exit(main())
