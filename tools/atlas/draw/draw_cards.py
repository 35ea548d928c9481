"""Weapon-shop cards, one stats card and one description card per weapon
and language, with names and texts taken from the shipped tables so the art
says what the game says. Rerun after the weapon texts change."""
import json
import math
import os

from style import INK, PAL, glow, group, rrect, text, toned
import glyphs as G

KIND = {"weapon_rifle": "rifle", "weapon_shotgun": "shotgun", "weapon_laser": "laser",
        "weapon_flamethrower": "flamethrower", "weapon_grenade": "grenade", "weapon_katana": "katana",
        "weapon_balllaser": "balllaser", "weapon_gatling": "gatling"}
LABELS = {"zh": ["伤害", "射速", "射程", "弹匣"], "en": ["DAMAGE", "FIRE RATE", "RANGE", "MAGAZINE"]}
W, H = 400, 240


def load(root):
    cfg = os.path.join(root, "content", "config")
    weapons = json.load(open(os.path.join(cfg, "Table_Weapon.json"), encoding="utf-8"))["ls"]
    lang = {r["Id"]: r for r in json.load(open(os.path.join(cfg, "Table_Language.json"), encoding="utf-8"))["ls"]}
    return weapons, lang


def ratings(weapons):
    """1..5 per axis, relative to the other weapons (log scale where the
    spread is wide)."""
    axes = {"atk": [math.log(w["Atk"]) for w in weapons], "rate": [math.log(1 / w["FSpeed"]) for w in weapons],
            "range": [w["Range"] for w in weapons], "ammo": [math.log(w["Ammo"]) for w in weapons]}
    out = []
    for i in range(len(weapons)):
        r = []
        for vals in axes.values():
            lo, hi = min(vals), max(vals)
            r.append(1 + round(4 * (vals[i] - lo) / (hi - lo)) if hi > lo else 3)
        out.append(r)
    return out


def frame(colour):
    b, sh, l = PAL[colour]
    return (f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="22" fill="#1c212c" fill-opacity="0.95" '
            f'stroke="{INK}" stroke-width="6"/><rect x="10" y="10" width="{W - 20}" height="{H - 20}" rx="16" '
            f'fill="none" stroke="{b}" stroke-width="3"/>')


def wrap(s, lang, width):
    if lang == "zh":
        return [s[i:i + width] for i in range(0, len(s), width)]
    lines, cur = [], ""
    for word in s.split():
        if cur and len(cur) + 1 + len(word) > width:
            lines.append(cur)
            cur = word
        else:
            cur = (cur + " " + word).strip()
    return lines + ([cur] if cur else [])


def stats_card(name, rating, lang, infinite):
    body = frame("orange") + text(W // 2, 46, name, 30 if lang == "zh" else 26, fill=PAL["gold"][0], ow=4)
    for row, (label, value) in enumerate(zip(LABELS[lang], rating)):
        y = 76 + row * 38
        body += text(24, y + 22, label, 22 if lang == "zh" else 17, anchor="start", ow=3)
        for k in range(5):
            on = k < value
            body += toned(rrect(170 + k * 42, y + 4, 36, 22, 6), "orange" if on else "dark", split=y + 16,
                          stroke=3, light=on)
        if row == 3 and infinite:
            body += text(376, y + 24, "∞", 30, fill=PAL["gold"][0], anchor="end", ow=3)
    return body


def info_card(name, desc, kind, lang):
    body = frame("blue") + glow(78, 120, 80, PAL["blue"][2], 0.5) + group(G.weapon(kind), "translate(14,56) scale(1.0)")
    body += text(270, 52, name, 28 if lang == "zh" else 22, fill=PAL["gold"][0], ow=4)
    lines = wrap(desc, lang, 10 if lang == "zh" else 20)
    size = 21 if lang == "zh" else 16
    for i, ln in enumerate(lines[:6]):
        body += text(150, 92 + i * (size + 8), ln, size, anchor="start", ow=2, weight="normal")
    return body


def draw_all(sheet, root):
    try:
        weapons, lang = load(root)
    except (OSError, ValueError, KeyError) as e:
        print(f"weapon cards skipped: {e}")
        return
    for w, rating in zip(weapons, ratings(weapons)):
        kind = KIND.get(w["WeaponID"])
        ids = w["LanguageID"]
        if isinstance(ids, str):
            ids = [int(x) for x in ids.split(";") if x and x != "None"]
        if not kind or len(ids) < 2:
            print(f"weapon {w['Id']}: no picture or texts for its cards")
            continue
        for code, col in (("zh", "Chinese"), ("en", "English")):
            name, desc = lang[ids[0]][col], lang[ids[1]][col]
            suffix = "CN" if code == "zh" else "EN"
            sheet.add(w["Licon" + suffix], W, H, stats_card(name, rating, code, w["Id"] == 6))
            sheet.add(w["Ricon" + suffix], W, H, info_card(name, desc, kind, code))
