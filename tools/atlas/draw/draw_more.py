"""Second half of the icon set: upgrade cards, genes, achievements, HUD,
boss portraits, logos, guide pictures, shop tabs and offers."""
from style import (INK, PAL, circle, flat, glow, group, line, path, poly, rrect, star_points, text, toned)
import glyphs as G



def icon(s, name, body):
    s.add(name, 128, 128, body)


def scaled(body, sc, cx=64, cy=64):
    return group(body, f"translate({cx * (1 - sc)},{cy * (1 - sc)}) scale({sc})")


def badge(body, colour):
    """A round coloured plate behind a small picture, for card art."""
    return toned(circle(64, 64, 56), colour, split=74) + scaled(body, 0.72)


def hand(cx=64, cy=64, sc=1.0, rot=0):
    d = ("M52,20 Q52,10 60,10 Q68,10 68,20 L68,56 L74,56 Q82,50 88,58 L94,60 Q102,58 104,68 L104,92 "
         "Q104,116 80,118 L62,118 Q44,116 38,98 L28,74 Q26,64 36,64 Q42,64 46,72 L52,80 Z")
    return group(toned(path(d), ("#ffd9b8", "#e0a57c", "#fff1e4"), split=88),
                 f"translate({cx - 64 * sc},{cy - 64 * sc}) scale({sc}) rotate({rot} 64 64)")


def cards(s):
    W = "#ffffff"
    art = {
        "rogue_power_up": badge(G.weapon("katana") + G.arrow_up(100, 30, 0.4), "red"),
        "rogue_growing_might": badge(G.arrow_up() + text(64, 78, "Lv", 30), "red"),
        "rogue_quick_trigger": badge(G.bullet(40, 64) + G.bullet(64, 64) + G.bullet(88, 64), "orange"),
        "rogue_weak_spot": badge(G.crosshair("#ff4f4f"), "gold"),
        "rogue_nimble_fingers": badge(G.bullet(56, 64) + line("M88,30 A30,30 0 1 1 96,76", INK, 10)
                             + line("M88,30 A30,30 0 1 1 96,76", PAL["green"][0], 5), "teal"),
        "rogue_big_magazine": badge(toned(rrect(40, 20, 48, 90, 8), "dark", split=70) + G.bullet(64, 60, 0.6), "steel"),
        "rogue_lethal_blow": badge(G.crosshair("#ffc83d") + G.arrow_up(100, 28, 0.35, "red"), "red"),
        "rogue_long_reach": badge(f'<circle cx="64" cy="64" r="40" fill="none" stroke="{INK}" stroke-width="10" '
                            f'stroke-dasharray="16 10"/>' + flat(circle(64, 64, 10), PAL["teal"][0]), "teal"),
        "rogue_vitality": badge(G.heart(), "green"),
        "rogue_light_steps": badge(G.boot("orange"), "blue"),
        "rogue_seething_rage": badge(G.flame(), "red"),
        "rogue_refill_fury": badge(G.bullet(50, 64) + G.weapon("katana"), "orange"),
        "rogue_refill_sprint": badge(G.bullet(46, 64) + G.boot("teal"), "blue"),
        "rogue_corpse_blast": badge(flat(poly(*star_points(64, 64, 50, 24, 10)), PAL["orange"][0])
                              + flat(poly(*star_points(64, 64, 28, 14, 8)), PAL["gold"][0]), "red"),
        "rogue_split_shot": badge(line("M20,64 L60,64 L104,26 M60,64 L108,64 M60,64 L104,102", INK, 14)
                            + line("M20,64 L60,64 L104,26 M60,64 L108,64 M60,64 L104,102", PAL["gold"][0], 7), "orange"),
        "rogue_regeneration": badge(G.heart() + flat(path("M58,44 L70,44 L70,58 L84,58 L84,70 L70,70 L70,84 L58,84 L58,70 "
                                                  "L44,70 L44,58 L58,58 Z"), W, stroke=3), "green"),
        "rogue_life_steal": badge(G.heart(colour="purple") + flat(path("M64,30 Q80,54 64,62 Q48,54 64,30 Z"), PAL["red"][0]),
                                "red"),
        "rogue_piercing_bullets": badge(line("M14,64 L114,64", INK, 12) + line("M14,64 L114,64", PAL["gold"][0], 6)
                             + toned(rrect(44, 30, 12, 68, 4), "zombie", split=70, stroke=3)
                             + toned(rrect(72, 30, 12, 68, 4), "zombie", split=70, stroke=3), "blue"),
        "rogue_executioner": badge(G.skull(colour="white"), "purple"),
        "rogue_evasion": badge(G.boot("teal") + line("M14,30 L40,30", W, 6), "teal"),
        "rogue_ripper": badge(text(64, 86, "%", 76, fill=PAL["red"][0]), "purple"),
        "rogue_burst_fire": badge(G.bullet(34, 64, 0.8) + G.bullet(64, 64, 0.8) + G.bullet(94, 64, 0.8), "red"),
        "rogue_venom": badge(flat(path("M64,20 Q96,64 92,82 Q88,108 64,108 Q40,108 36,82 Q32,64 64,20 Z"),
                                  PAL["green"][0]) + G.skull(64, 78, 0.45, "white"), "purple"),
        "rogue_frost_touch": badge(G.snowflake(), "blue"),
        "rogue_concussion": badge(G.bolt() + flat(poly(*star_points(28, 30, 12, 5)), PAL["gold"][2]), "purple"),
        "rogue_back_to_the_wall": badge(G.crosshair("#ff4f4f") + G.heart(96, 96, 0.35), "red"),
        "rogue_pain_into_power": badge(G.flame() + G.heart(96, 96, 0.35), "orange"),
        "rogue_fight_or_flight": badge(G.bullet(52, 64) + G.bullet(76, 64) + G.heart(98, 98, 0.3), "orange"),
        "rogue_iron_will": badge(G.shield() + G.heart(64, 64, 0.35), "steel"),
        "rogue_fast_learner": badge(text(64, 82, "EXP", 38, fill=PAL["gold"][0]), "green"),
        "rogue_extra_slot": badge(G.padlock(False) + G.play_triangle(98, 98, 0.5), "green"),
        "rogue_slot_closed": badge(G.padlock(True), "grey"),
    }
    elite = {"rogue_overwhelming_force": "rogue_power_up", "rogue_killer_instinct": "rogue_weak_spot",
             "rogue_bullet_storm": "rogue_quick_trigger", "rogue_unbreakable": "rogue_vitality",
             "rogue_killing_blow": "rogue_lethal_blow", "rogue_gale_runner": "rogue_light_steps",
             "rogue_ammo_cache": "rogue_big_magazine", "rogue_lightning_refill": "rogue_nimble_fingers"}
    ring = (f'<circle cx="64" cy="64" r="58" fill="none" stroke="{INK}" stroke-width="10"/>'
            f'<circle cx="64" cy="64" r="58" fill="none" stroke="{PAL["gold"][0]}" stroke-width="5"/>'
            + flat(poly(*star_points(104, 22, 18, 8)), PAL["gold"][0], stroke=3))
    for name, base in elite.items():
        art[name] = art[base] + ring
    for name, body in art.items():
        icon(s, name, body)
    for i, colour in enumerate(("white", "blue", "gold", "green", "grey")):
        b, sh, l = PAL[colour]
        body = (f'<rect x="4" y="4" width="248" height="312" rx="22" fill="#1c212c" stroke="{INK}" stroke-width="6"/>'
                f'<rect x="10" y="10" width="236" height="300" rx="17" fill="none" stroke="{b}" stroke-width="8"/>'
                f'<rect x="20" y="20" width="216" height="280" rx="12" fill="none" stroke="{l}" stroke-width="2"/>'
                f'<rect x="10" y="10" width="236" height="60" rx="17" fill="{sh}" opacity="0.55"/>')
        name = ["rogue_frame_1", "rogue_frame_2", "rogue_frame_3", "rogue_frame_unlock", "rogue_frame_locked"][i]
        s.add(name, 256, 320, body, border=(40, 80, 40, 40))


def genes(s):
    pics = {
        "gene_speed": G.boot("teal"), "gene_range": scaled(G.crosshair("#3ed6c6"), 0.95),
        "gene_hp": G.heart(), "gene_diamond": G.diamond(), "gene_attack": G.weapon("katana"),
        "gene_rage": G.flame(), "gene_gold": G.coin(), "gene_knockback": G.shield(colour="orange"),
        "gene_crit": G.crosshair("#ffc83d"), "gene_skill": G.bolt(), "gene_exp": text(64, 82, "EXP", 40, fill=PAL["gold"][0]),
        "gene_card": toned(rrect(36, 20, 56, 84, 8), "purple", split=70) + G.arrow_up(96, 96, 0.35),
    }
    for name, body in pics.items():
        icon(s, name, body)
    quality = ["#cddaff", "#12a1ff", "#db31ff", "#fc011a"]
    for q, c in enumerate(quality, start=1):
        body = (f'<rect x="3" y="3" width="186" height="218" rx="20" fill="#1c212c" fill-opacity="0.92" stroke="{INK}" '
                f'stroke-width="6"/><rect x="9" y="9" width="174" height="206" rx="15" fill="none" stroke="{c}" '
                f'stroke-width="6"/>' + glow(96, 90, 80, c, 0.45))
        s.add(f"property{q}", 192, 224, body, border=(36, 36, 36, 36))
    icon(s, "propertylock1", G.padlock(False))
    icon(s, "propertylock2", G.padlock(True))


def achievements(s):
    for g, colour in ((1, "bronze"), (2, "silver"), (3, "gold")):
        b, sh, l = PAL[colour]
        icon(s, f"img_achv_lv{g}_1", toned(circle(64, 64, 58), colour, split=74)
             + f'<circle cx="64" cy="64" r="48" fill="#1c212c" stroke="{INK}" stroke-width="4"/>')
        s.add(f"img_achv_lv{g}_2", 640, 128,
              f'<rect x="3" y="3" width="634" height="122" rx="20" fill="#1c212c" fill-opacity="0.9" stroke="{INK}" '
              f'stroke-width="6"/><rect x="9" y="9" width="622" height="110" rx="15" fill="none" stroke="{b}" '
              f'stroke-width="4"/><rect x="9" y="9" width="140" height="110" rx="15" fill="{sh}" opacity="0.5"/>',
              border=(40, 36, 40, 36))
        icon(s, f"medal_{g}", G.medal(g))
    pics = {
        "ach_kill_any": G.skull(), "ach_kill_many": G.skull(44, 56, 0.7) + G.skull(84, 56, 0.7) + G.skull(64, 80, 0.75),
        "ach_boss": G.skull(colour="purple") + flat(poly(*star_points(64, 16, 14, 6)), PAL["gold"][0]),
        "ach_level": toned(poly((24, 112), (24, 16), (96, 36), (32, 56), (32, 112)), "red", split=60),
        "ach_map": toned(rrect(14, 24, 100, 80, 8), "green", split=70) + line("M24,86 Q50,40 70,70 T104,40", INK, 6)
        + flat(circle(104, 40, 8), PAL["red"][0]),
        "ach_kill_runner": G.boot("red"), "ach_kill_brute": G.shield(colour="brown"),
        "ach_kill_spitter": flat(path("M64,20 Q96,64 92,82 Q88,108 64,108 Q40,108 36,82 Q32,64 64,20 Z"), PAL["green"][0]),
        "ach_kill_exploder": flat(poly(*star_points(64, 64, 54, 26, 10)), PAL["orange"][0]),
        "ach_survivor": G.heart(colour="gold"),
    }
    pics["ach_kill_walker"] = G.zombie_head(1)
    pics["ach_kill_tank"] = G.zombie_head(5) + G.shield(96, 92, 0.4, "steel")
    pics["ach_kill_healer"] = G.zombie_head(3) + flat(path("M86,70 L98,70 L98,82 L110,82 L110,94 L98,94 L98,106 "
                                                             "L86,106 L86,94 L74,94 L74,82 L86,82 Z"), PAL["green"][0])
    pics["ach_kill_splitter"] = scaled(G.zombie_head(7), 0.62, 30, 40) + scaled(G.zombie_head(7), 0.62, 98, 88)
    pics["ach_kill_butcher"] = (G.zombie_head(11) + group(toned(rrect(70, 60, 40, 30, 4), "steel", split=78, stroke=3)
                                                           + toned(rrect(100, 86, 10, 28, 3), "brown", split=100, stroke=3),
                                                           "rotate(-20 90 86)"))
    for name, body in pics.items():
        icon(s, name, body)


def hud(s):
    icon(s, "img_lv1_1", toned(poly((30, 116), (30, 12), (104, 34), (38, 56), (38, 116)), "green", split=60))
    icon(s, "img_lv2_1", toned(poly((30, 116), (30, 12), (104, 34), (38, 56), (38, 116)), "orange", split=60)
         + G.skull(62, 34, 0.32))
    icon(s, "img_lv3_1", toned(path("M18,96 L14,36 L42,60 L64,22 L86,60 L114,36 L110,96 Z"), "gold", split=80)
         + flat(circle(64, 70, 9), PAL["red"][0]) + toned(rrect(18, 94, 92, 14, 4), "gold", split=102, stroke=3))
    icon(s, "hud_target", line("M10,34 L10,10 L34,10 M94,10 L118,10 L118,34 M118,94 L118,118 L94,118 M34,118 L10,118 "
                               "L10,94", INK, 14)
         + line("M10,34 L10,10 L34,10 M94,10 L118,10 L118,34 M118,94 L118,118 L94,118 M34,118 L10,118 L10,94",
                PAL["red"][0], 7) + flat(circle(64, 64, 8), PAL["red"][0], stroke=3))
    stripes = "".join(f'<polygon points="{x},8 {x + 28},8 {x - 12},120 {x - 40},120" fill="{PAL["gold"][0]}"/>'
                      for x in range(0, 840, 72))
    s.add("hud_warning", 768, 128,
          f'<clipPath id="w"><rect x="4" y="4" width="760" height="120" rx="16"/></clipPath>'
          f'<rect x="4" y="4" width="760" height="120" rx="16" fill="#2a0c10"/>'
          f'<g clip-path="url(#w)">{stripes}<rect x="120" y="0" width="528" height="128" fill="#2a0c10"/></g>'
          f'<rect x="4" y="4" width="760" height="120" rx="16" fill="none" stroke="{INK}" stroke-width="6"/>'
          + group(G.skull(colour="red"), "translate(126,16) scale(0.75)")
          + text(384, 92, "BOSS", 80, fill=PAL["red"][0], outline="#ffffff", ow=6, spacing=8)
          + group(G.skull(colour="red"), "translate(546,16) scale(0.75)"))
    s.add("hud_hurt", 128, 128, '<radialGradient id="h" r="0.75"><stop offset="0.55" stop-color="#ff0000" '
          'stop-opacity="0"/><stop offset="1" stop-color="#c00000" stop-opacity="0.8"/></radialGradient>'
          '<rect width="128" height="128" fill="url(#h)"/>', border=(48, 48, 48, 48))
    s.add("hud_boss_frame", 160, 160, f'<rect x="4" y="4" width="152" height="152" rx="24" fill="#2a0c10" stroke="{INK}" '
          f'stroke-width="6"/><rect x="12" y="12" width="136" height="136" rx="18" fill="none" stroke="{PAL["red"][0]}" '
          f'stroke-width="5"/>')
    s.add("hud_rage_glow", 256, 48, '<linearGradient id="r"><stop offset="0" stop-color="#ff8a2a" stop-opacity="0"/>'
          '<stop offset="0.5" stop-color="#ffe27a" stop-opacity="0.9"/><stop offset="1" stop-color="#ff8a2a" '
          'stop-opacity="0"/></linearGradient><rect width="256" height="48" rx="24" fill="url(#r)"/>')
    s.add("hud_banner", 768, 112, f'<polygon points="40,4 728,4 764,56 728,108 40,108 4,56" fill="#1c212c" '
          f'fill-opacity="0.9" stroke="{INK}" stroke-width="6"/><polygon points="48,12 720,12 752,56 720,100 48,100 16,56" '
          f'fill="none" stroke="{PAL["gold"][0]}" stroke-width="3"/>', border=(64, 40, 64, 40))
    for i in range(1, 22):
        icon(s, f"E_{i:02d}", G.zombie_head(i))
    s.add("img_LevelUp_zh", 320, 112, text(160, 82, "升级！", 72, fill=PAL["gold"][0], ow=8))
    s.add("img_LevelUp_en", 320, 112, text(160, 78, "LEVEL UP!", 56, fill=PAL["gold"][0], ow=8))
    icon(s, "hero_portrait", toned(path("M20,128 Q22,84 64,82 Q106,84 108,128 Z"), "orange", split=108)
         + toned(circle(64, 52, 30), ("#ffd9b8", "#e0a57c", "#fff1e4"), split=60)
         + toned(path("M34,44 Q36,16 64,18 Q94,16 94,44 Q80,32 64,34 Q48,32 34,44 Z"), "brown", split=36)
         + flat(circle(54, 54, 4), INK, stroke=0) + flat(circle(74, 54, 4), INK, stroke=0)
         + line("M56,68 Q64,72 72,68", INK, 3))


def logos(s):
    sky = "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{240 - y}" fill="#262a33"/>'
                  for x, y, w in ((20, 90, 60), (84, 60, 46), (134, 110, 70), (420, 70, 56), (480, 100, 60),
                                  (544, 50, 48), (596, 120, 40)))
    moon = f'<circle cx="560" cy="40" r="26" fill="#ffe9a8" opacity="0.85"/>'
    for name, title, sub, size in (("logo_zh", "末日街区", "LAST STREET", 124), ("logo_en", "LAST STREET", "末日街区", 104)):
        s.add(name, 640, 240, moon + sky
              + text(320, 150, title, size, fill=PAL["orange"][0], ow=14, spacing=4)
              + f'<clipPath id="t"><rect x="0" y="112" width="640" height="60"/></clipPath>'
              + f'<g clip-path="url(#t)">{text(320, 150, title, size, fill=PAL["red"][1], outline="none", ow=0, spacing=4)}</g>'
              + text(320, 214, sub, 40, fill="#ffffff", ow=6, spacing=10))


def guides(s):
    s.add("img_yindao1_0", 64, 64, '<rect width="64" height="64" fill="#07090d" fill-opacity="0.7"/>',
          border=(16, 16, 16, 16))
    ring = (f'<circle cx="96" cy="96" r="70" fill="none" stroke="{INK}" stroke-width="14"/>'
            f'<circle cx="96" cy="96" r="70" fill="none" stroke="{PAL["gold"][0]}" stroke-width="7" '
            f'stroke-dasharray="22 12"/>')
    for i, rot in zip(range(1, 6), (-30, 20, 0, 30, 180)):
        s.add(f"img_yindao1_{i}", 192, 192, ring + hand(130, 136, 0.7, rot))
    for name, kind, colour in (("img_yindao2", "katana", "silver"), ("img_yindao3", "balllaser", "purple")):
        s.add(name, 640, 360, f'<rect x="4" y="4" width="632" height="352" rx="28" fill="#1c212c" fill-opacity="0.94" '
              f'stroke="{INK}" stroke-width="6"/><rect x="12" y="12" width="616" height="336" rx="22" fill="none" '
              f'stroke="{PAL[colour][0]}" stroke-width="4"/>' + glow(320, 180, 170, PAL[colour][2], 0.6)
              + group(G.weapon(kind), "translate(160,20) scale(2.5)"))
    half = text(160, 64, "50%", 44, fill=PAL["gold"][0], ow=7)
    s.add("img_ad_vip50", 256, 96, toned(rrect(2, 2, 252, 92, 28), "green", split=54, canvas=96)
          + G.play_triangle(52, 48, 0.8) + half)
    s.add("img_ad_vip50_2", 256, 96, toned(rrect(2, 2, 252, 92, 28), "purple", split=54, canvas=96)
          + G.play_triangle(52, 48, 0.8) + half)
    s.add("btn_2nd_vip50_2", 320, 160, toned(rrect(34, 34, 252, 92, 28), "green", split=88, canvas=160)
          + G.play_triangle(84, 80, 0.8) + group(half, "translate(32,16)")
          + f'<rect x="8" y="8" width="304" height="144" rx="40" fill="none" stroke="{PAL["gold"][0]}" stroke-width="6" '
            f'stroke-dasharray="20 12"/>')
    s.add("btn_2nd_vip50_3", 320, 160, toned(rrect(34, 34, 252, 92, 28), "purple", split=88, canvas=160)
          + G.play_triangle(84, 80, 0.8) + group(half, "translate(32,16)")
          + f'<rect x="8" y="8" width="304" height="144" rx="40" fill="none" stroke="{PAL["gold"][0]}" stroke-width="6" '
            f'stroke-dasharray="20 12"/>')
    stick = (f'<circle cx="96" cy="96" r="80" fill="#10131a" fill-opacity="0.4" stroke="#e8edf3" stroke-width="5"/>'
             f'<circle cx="96" cy="96" r="34" fill="#e8edf3" fill-opacity="0.9" stroke="{INK}" stroke-width="5"/>')
    s.add("btn_move0", 192, 192, stick)
    s.add("btn_move1", 192, 192, hand(110, 120, 0.9, -20))
    pad = (f'<circle cx="96" cy="96" r="80" fill="#d9581a" fill-opacity="0.5" stroke="#ffc48a" stroke-width="5"/>'
           + group(G.crosshair("#ffffff"), "translate(48,48) scale(0.75)"))
    s.add("btn_atk0", 192, 192, pad)
    s.add("btn_atk2", 192, 192, hand(110, 120, 0.9, 10))


def shop(s):
    pics = {"playerinfo": G.dna(), "weaponinfo": G.weapon("rifle"),
            "allinfo": G.play_triangle(64, 64, 1.3), "partnerinfo": G.gear(colour="teal")}
    for name, pic in pics.items():
        for state, colour in ((1, "orange"), (2, "dark")):
            s.add(f"{name}{state}", 240, 96, toned(rrect(2, 2, 236, 92, 24), colour, split=54, canvas=96)
                  + f'<rect x="8" y="8" width="224" height="80" rx="18" fill="none" stroke="{PAL[colour][2]}" '
                    f'stroke-width="2"/>' + group(pic, "translate(16,12) scale(0.56)"))
    offers = {"ad_icon_gold": G.coin_pile(3), "ad_icon_diamond": G.gem_pile(3),
              "ad_icon_half_refresh": scaled(G.dna(), 0.8) + text(92, 112, "50%", 30, fill=PAL["gold"][0]),
              "ad_icon_half_value": scaled(G.dna("gold", "orange"), 0.8) + text(92, 112, "50%", 30, fill=PAL["gold"][0]),
              "ad_icon_attack": G.weapon("katana") + G.arrow_up(100, 30, 0.4, "red"),
              "ad_icon_crit": G.crosshair("#ffc83d"), "ad_icon_health": G.heart(),
              "ad_icon_gold_big": G.bag("brown") + scaled(G.coin(), 0.5, 64, 84) + G.coin(100, 30, 16) + G.coin(26, 40, 14)}
    for name, body in offers.items():
        icon(s, name, glow(64, 64, 64, "#ffffff", 0.35) + body)
    for name, colour in (("ad_bg_diamond", "blue"), ("ad_bg_vip", "purple"), ("ad_bg_gold", "orange"),
                         ("ad_bg_buff", "green")):
        b, sh, l = PAL[colour]
        s.add(name, 256, 320, f'<rect x="4" y="4" width="248" height="312" rx="24" fill="{sh}" stroke="{INK}" '
              f'stroke-width="6"/><rect x="12" y="12" width="232" height="296" rx="18" fill="{b}" opacity="0.5"/>'
              + glow(128, 120, 110, l, 0.7), border=(40, 40, 40, 40))


def draw_all(s):
    cards(s)
    genes(s)
    achievements(s)
    hud(s)
    logos(s)
    guides(s)
    shop(s)
