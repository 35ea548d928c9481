#!/usr/bin/env python3
"""Draws every game icon as SVG into content/icons/ and writes the nine-slice
side table content/icons/borders.json. The SVGs are the committed source the
atlas build reads; rerun this after changing a picture here:
    python3 tools/atlas/draw/draw_icons.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from style import (INK, PAL, Sheet, circle, flat, glow, group, line, path, poly, rrect, star_points, text,  # noqa
                   toned)
import glyphs as G  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
OUT = os.path.join(ROOT, "content", "icons")


def icon(sheet, name, body, title=""):
    sheet.add(name, 128, 128, body, title=title)


def scaled(body, s, cx=64, cy=64):
    return group(body, f"translate({cx * (1 - s)},{cy * (1 - s)}) scale({s})")


# ---- UI skin ------------------------------------------------------------------

def button_body(colour, w=256, h=96, r=28):
    base, shade, lite = PAL[colour]
    return (toned(rrect(2, 2, w - 4, h - 4, r), colour, split=h * 0.56, canvas=h)
            + f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="{r - 6}" fill="none" '
              f'stroke="{lite}" stroke-width="2" opacity="0.8"/>')


def panel_body(w, h, r, fill, opacity, edge="#a9b8cf"):
    return (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r}" fill="{fill}" fill-opacity="{opacity}" '
            f'stroke="{INK}" stroke-width="4"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{r - 4}" fill="none" stroke="{edge}" '
            f'stroke-width="2" stroke-opacity="0.85"/>')


def ui_skin(s):
    for name, colour in (("btn_orange", "orange"), ("btn_green", "green"), ("btn_grey", "grey"),
                         ("btn_blue", "blue"), ("btn_red", "red"), ("btn_2nd_4", "orange"), ("btn_2nd_5", "grey")):
        s.add(name, 256, 96, button_body(colour), border=(36, 36, 36, 36))
    s.add("btn_video", 256, 96, button_body("green") + G.play_triangle(44, 48, 0.8), border=(80, 36, 36, 36))
    s.add("btn_video_grey", 256, 96, button_body("grey") + G.play_triangle(44, 48, 0.8), border=(80, 36, 36, 36))
    s.add("panel_frame", 128, 128, panel_body(128, 128, 24, "#1c212c", 0.88), border=(32, 32, 32, 32))
    s.add("panel_inner", 128, 128, panel_body(128, 128, 18, "#2d3444", 0.92, "#6f7f99"), border=(28, 28, 28, 28))
    s.add("panel_light", 128, 128, panel_body(128, 128, 18, "#e9edf3", 1.0, "#ffffff"), border=(28, 28, 28, 28))
    s.add("panel_title", 256, 72, panel_body(256, 72, 20, "#d9581a", 1.0, "#ffc48a"), border=(32, 30, 32, 30))
    s.add("dim_mask", 16, 16, '<rect width="16" height="16" fill="#0b0d12" fill-opacity="0.72"/>', border=(4, 4, 4, 4))
    s.add("white", 16, 16, '<rect width="16" height="16" fill="#ffffff"/>', border=(4, 4, 4, 4))
    s.add("frame_select", 128, 128,
          f'<rect x="4" y="4" width="120" height="120" rx="20" fill="none" stroke="{INK}" stroke-width="10"/>'
          f'<rect x="4" y="4" width="120" height="120" rx="20" fill="none" stroke="{PAL["gold"][0]}" stroke-width="5"/>',
          border=(28, 28, 28, 28))
    # bars: a dark trough with rounded ends, and fills for horizontal fill
    s.add("bar_bg", 256, 32, f'<rect x="2" y="2" width="252" height="28" rx="14" fill="#161a22" fill-opacity="0.85" '
                             f'stroke="{INK}" stroke-width="4"/>', border=(16, 14, 16, 14))
    for name, colour in (("bar_hp", "red"), ("bar_exp", "blue"), ("bar_rage", "orange"), ("bar_boss", "purple"),
                         ("bar_green", "green"), ("bar_gold", "gold")):
        s.add(name, 256, 24, toned(rrect(0, 0, 256, 24, 10), colour, split=14, stroke=0, canvas=24)
              + '<rect x="8" y="4" width="240" height="4" rx="2" fill="#ffffff" opacity="0.4"/>', border=(12, 10, 12, 10))
    # joystick, fire pad, skill slot
    s.add("joy_ring", 256, 256, f'<circle cx="128" cy="128" r="120" fill="#10131a" fill-opacity="0.35" stroke="{INK}" '
          f'stroke-opacity="0.6" stroke-width="6"/><circle cx="128" cy="128" r="112" fill="none" stroke="#e8edf3" '
          f'stroke-opacity="0.6" stroke-width="4"/>'
          + "".join(group(flat(poly((128, 20), (114, 38), (142, 38)), "#e8edf3", stroke=0, opacity=0.6),
                          f"rotate({a} 128 128)") for a in (0, 90, 180, 270)))
    s.add("joy_knob", 128, 128, f'<circle cx="64" cy="64" r="56" fill="#e8edf3" fill-opacity="0.85" stroke="{INK}" '
          f'stroke-width="5"/><circle cx="64" cy="64" r="40" fill="#ffffff" fill-opacity="0.6"/>'
          f'<circle cx="64" cy="76" r="40" fill="#9aa1ad" fill-opacity="0.35"/>')
    s.add("joy_dir", 64, 64, flat(poly((32, 4), (58, 40), (32, 30), (6, 40)), PAL["orange"][0], stroke=4))
    s.add("btn_fire", 192, 192, f'<circle cx="96" cy="96" r="88" fill="#d9581a" fill-opacity="0.55" stroke="{INK}" '
          f'stroke-opacity="0.7" stroke-width="6"/><circle cx="96" cy="96" r="80" fill="none" stroke="#ffc48a" '
          f'stroke-width="4"/>' + group(G.crosshair("#ffffff"), "translate(38.4,38.4) scale(0.9)"))
    s.add("btn_aim", 192, 192, f'<circle cx="96" cy="96" r="88" fill="#2373d6" fill-opacity="0.45" stroke="{INK}" '
          f'stroke-opacity="0.7" stroke-width="6"/><circle cx="96" cy="96" r="80" fill="none" stroke="#c8ecff" '
          f'stroke-width="4" stroke-dasharray="14 10"/>')
    s.add("btn_aim_knob", 96, 96, f'<circle cx="48" cy="48" r="40" fill="#4fb4ff" stroke="{INK}" stroke-width="5"/>'
          f'<circle cx="48" cy="48" r="12" fill="#ffffff"/>')
    s.add("btn_skill_bg", 128, 128, f'<circle cx="64" cy="64" r="58" fill="#1c212c" fill-opacity="0.8" stroke="{INK}" '
          f'stroke-width="5"/><circle cx="64" cy="64" r="52" fill="none" stroke="#a9b8cf" stroke-width="3"/>')
    s.add("skill_mask", 128, 128, '<circle cx="64" cy="64" r="56" fill="#000000" fill-opacity="0.6"/>')
    # toggles and sliders
    s.add("toggle_bg", 128, 64, f'<rect x="2" y="2" width="124" height="60" rx="30" fill="#3a3f4b" stroke="{INK}" '
          f'stroke-width="4"/>')
    s.add("toggle_on", 128, 64, f'<rect x="2" y="2" width="124" height="60" rx="30" fill="{PAL["green"][0]}" '
          f'stroke="{INK}" stroke-width="4"/><circle cx="94" cy="32" r="22" fill="#ffffff" stroke="{INK}" '
          f'stroke-width="4"/>')
    s.add("toggle_off", 128, 64, f'<rect x="2" y="2" width="124" height="60" rx="30" fill="{PAL["grey"][1]}" '
          f'stroke="{INK}" stroke-width="4"/><circle cx="34" cy="32" r="22" fill="#d6dae0" stroke="{INK}" '
          f'stroke-width="4"/>')
    s.add("toggle_knob", 64, 64, f'<circle cx="32" cy="32" r="26" fill="#ffffff" stroke="{INK}" stroke-width="4"/>')
    s.add("checkbox_off", 64, 64, f'<rect x="4" y="4" width="56" height="56" rx="12" fill="#2d3444" stroke="{INK}" '
          f'stroke-width="4"/><rect x="9" y="9" width="46" height="46" rx="8" fill="none" stroke="#a9b8cf" stroke-width="2"/>')
    s.add("checkbox_on", 64, 64, f'<rect x="4" y="4" width="56" height="56" rx="12" fill="#2d3444" stroke="{INK}" '
          f'stroke-width="4"/>' + line("M16,34 L28,46 L50,18", INK, 12) + line("M16,34 L28,46 L50,18", PAL["green"][0], 6))
    s.add("slider_bg", 256, 24, f'<rect x="2" y="2" width="252" height="20" rx="10" fill="#161a22" stroke="{INK}" '
          f'stroke-width="4"/>', border=(12, 10, 12, 10))
    s.add("slider_fill", 256, 24, toned(rrect(0, 2, 256, 20, 10), "orange", split=14, stroke=0, canvas=24),
          border=(12, 10, 12, 10))
    s.add("slider_handle", 64, 64, f'<circle cx="32" cy="32" r="24" fill="#ffffff" stroke="{INK}" stroke-width="5"/>'
          f'<circle cx="32" cy="32" r="9" fill="{PAL["orange"][0]}"/>')
    s.add("badge_red", 40, 40, f'<circle cx="20" cy="20" r="16" fill="{PAL["red"][0]}" stroke="{INK}" stroke-width="4"/>'
          f'<circle cx="15" cy="14" r="4" fill="#ffffff" opacity="0.7"/>')
    s.add("badge_new", 96, 48, toned(rrect(2, 2, 92, 44, 14), "red", split=28, canvas=48) + text(48, 33, "NEW", 24))
    s.add("badge_hot", 96, 48, toned(rrect(2, 2, 92, 44, 14), "orange", split=28, canvas=48) + text(48, 33, "HOT", 24))
    s.add("img_check", 64, 64, line("M12,34 L26,48 L52,16", INK, 14) + line("M12,34 L26,48 L52,16", PAL["green"][0], 7))
    s.add("scroll_hint", 64, 64, flat(poly((10, 20), (32, 44), (54, 20), (54, 30), (32, 54), (10, 30)), "#ffffff",
                                      stroke=4, opacity=0.9))


def ui_icons(s):
    W = "#ffffff"
    icon(s, "icon_close", toned(circle(64, 64, 52), "red", split=70)
         + line("M44,44 L84,84 M84,44 L44,84", INK, 18) + line("M44,44 L84,84 M84,44 L44,84", W, 9))
    icon(s, "icon_back", toned(circle(64, 64, 52), "orange", split=70)
         + flat(path("M30,64 L62,36 L62,52 L96,52 L96,76 L62,76 L62,92 Z"), W, stroke=4))
    icon(s, "icon_settings", G.gear(64, 64, 50))
    icon(s, "icon_pause", toned(circle(64, 64, 52), "dark", split=70)
         + flat(rrect(42, 38, 16, 52, 4), W) + flat(rrect(70, 38, 16, 52, 4), W))
    icon(s, "icon_play", toned(circle(64, 64, 52), "green", split=70) + G.play_triangle(68, 64, 1.1))
    icon(s, "icon_video", toned(rrect(14, 30, 76, 68, 12), "green", split=70)
         + toned(poly((88, 52), (116, 36), (116, 92), (88, 76)), "green", split=70) + G.play_triangle(50, 64, 0.75))
    icon(s, "icon_help", toned(circle(64, 64, 52), "blue", split=70) + text(64, 88, "?", 72))
    icon(s, "icon_info", toned(circle(64, 64, 52), "blue", split=70) + text(64, 88, "i", 72))
    icon(s, "icon_sound", toned(path("M24,48 L46,48 L72,24 L72,104 L46,80 L24,80 Z"), "white", split=72)
         + line("M86,46 Q98,64 86,82 M98,34 Q118,64 98,94", INK, 10) + line("M86,46 Q98,64 86,82 M98,34 Q118,64 98,94", W, 5))
    icon(s, "icon_music", line("M48,92 L48,26 L98,16 L98,82", INK, 12) + line("M48,92 L48,26 L98,16 L98,82", W, 6)
         + toned(circle(38, 94, 16), "white", split=98) + toned(circle(88, 84, 16), "white", split=88))
    icon(s, "icon_lock", G.padlock(True))
    icon(s, "icon_unlock", G.padlock(False))
    icon(s, "icon_star", toned(poly(*star_points(64, 66, 56, 24)), "gold", split=76))
    icon(s, "icon_star_grey", toned(poly(*star_points(64, 66, 56, 24)), "grey", split=76))
    icon(s, "icon_heart", G.heart())
    icon(s, "icon_skull", G.skull())
    icon(s, "icon_ammo", G.bullet(46, 64, 0.9) + G.bullet(82, 64, 0.9))
    icon(s, "icon_infinite", line("M64,64 C40,30 14,40 14,64 C14,88 40,98 64,64 C88,30 114,40 114,64 C114,88 88,98 64,64",
                                  INK, 18)
         + line("M64,64 C40,30 14,40 14,64 C14,88 40,98 64,64 C88,30 114,40 114,64 C114,88 88,98 64,64", PAL["gold"][0], 9))
    icon(s, "icon_refresh", line("M96,48 A36,36 0 1 0 100,76", INK, 18) + line("M96,48 A36,36 0 1 0 100,76", PAL["green"][0], 10)
         + flat(poly((108, 20), (112, 60), (76, 50)), PAL["green"][0], stroke=4))
    icon(s, "icon_gift", toned(rrect(20, 56, 88, 56, 6), "red", split=86) + toned(rrect(14, 40, 100, 20, 5), "red", split=52)
         + toned(rrect(56, 40, 16, 72, 2), "gold", split=86, light=False, stroke=3)
         + line("M64,40 Q40,10 34,34 Q40,42 64,40 Q88,10 94,34 Q88,42 64,40", INK, 5))
    icon(s, "icon_task", toned(rrect(24, 16, 80, 100, 10), "white", split=80)
         + toned(rrect(44, 8, 40, 18, 5), "steel", split=18, stroke=3)
         + line("M40,50 L88,50 M40,70 L88,70 M40,90 L72,90", PAL["grey"][1], 6))
    icon(s, "icon_calendar", toned(rrect(16, 24, 96, 88, 10), "white", split=84) + toned(rrect(16, 24, 96, 26, 8), "red", split=44)
         + text(64, 100, "7", 48, fill=PAL["red"][0], outline="#ffffff", ow=2))
    icon(s, "icon_save", toned(path("M20,16 L96,16 L112,32 L112,112 L20,112 Z"), "blue", split=80)
         + toned(rrect(38, 16, 48, 30, 3), "white", split=36, stroke=3) + toned(rrect(36, 66, 56, 46, 4), "white", split=96, stroke=3))
    icon(s, "icon_exit", toned(rrect(22, 16, 56, 96, 6), "brown", split=80) + flat(circle(66, 66, 5), INK, stroke=0)
         + flat(path("M70,52 L96,52 L96,38 L120,64 L96,90 L96,76 L70,76 Z"), PAL["red"][0]))
    icon(s, "icon_shop", toned(path("M18,40 L110,40 L100,108 L28,108 Z"), "orange", split=80)
         + line("M44,40 Q44,14 64,14 Q84,14 84,40", INK, 8) + flat(poly(*star_points(64, 74, 20, 8)), PAL["gold"][0]))
    icon(s, "icon_privacy", G.shield(colour="teal") + line("M46,64 L60,78 L84,50", INK, 8))
    icon(s, "icon_age", toned(rrect(16, 22, 96, 84, 16), "green", split=80) + text(64, 84, "12+", 40))
    icon(s, "icon_kill", G.skull(colour="white") + line("M20,108 L108,20", PAL["red"][0], 0))
    icon(s, "icon_dodge", G.boot("teal"))
    icon(s, "icon_plus", toned(circle(64, 64, 52), "green", split=70) + flat(path("M54,30 L74,30 L74,54 L98,54 L98,74 L74,74 "
                                                                            "L74,98 L54,98 L54,74 L30,74 L30,54 L54,54 Z"), "#ffffff"))


# ---- currencies, rewards, chests ----------------------------------------------

def currencies(s):
    icon(s, "img_2nd_coin1", G.coin(), "gold")
    icon(s, "img_2nd_coin2", G.diamond(), "diamond")
    icon(s, "icon_gold", G.coin())
    icon(s, "icon_diamond", G.diamond())
    icon(s, "img_ad_gd1", glow(64, 64, 64, "#ffe27a") + G.coin_pile(4))
    icon(s, "img_ad_dm1", glow(64, 64, 64, "#8fd4ff") + G.gem_pile(4))
    for i, n in ((1, 2), (2, 4), (3, 6)):
        icon(s, f"img_AwardGold{i}", glow(64, 64, 64, "#ffe27a", 0.25 + 0.15 * i) + (G.bag("brown") + scaled(G.coin(), 0.5, 64, 84)
                                                                                  if i == 3 else G.coin_pile(n)))
        icon(s, f"img_AwardDiam{i}", glow(64, 64, 64, "#8fd4ff", 0.25 + 0.15 * i) + (G.bag("purple") + scaled(G.diamond(), 0.45, 64, 84)
                                                                                  if i == 3 else G.gem_pile(n)))
    for g in (1, 2, 3):
        icon(s, f"chest_{g}", G.chest(g))
        icon(s, f"chest_{g}_glow", glow(64, 64, 64, ["#ffffff", "#8fd4ff", "#ffe27a"][g - 1], 0.8) + G.chest(g))


# ---- weapons ------------------------------------------------------------------

def weapons(s):
    backs = ["steel", "brown", "blue", "red", "green", "silver", "purple", "orange"]
    for i, kind in enumerate(G.WEAPONS, start=1):
        icon(s, f"weapon_{kind}", G.weapon(kind))
        s.add(f"img_pelomesh_wpon{i}", 256, 256,
              glow(128, 128, 128, PAL[backs[i - 1]][2], 0.9)
              + flat(poly(*star_points(128, 128, 124, 84, 12)), PAL[backs[i - 1]][0], stroke=0, opacity=0.35)
              + group(G.weapon(kind), "translate(0,0) scale(2)"))
    icon(s, "wep2", glow(64, 64, 64, "#ffe27a", 0.7) + G.weapon("shotgun"))


# ---- sign-in days -------------------------------------------------------------

def sign_in(s):
    icon(s, "img_d_stuff2", glow(64, 64, 64, "#ffe27a") + G.coin_pile(3))           # gold
    icon(s, "img_d_stuff3", glow(64, 64, 64, "#8fd4ff") + G.gem_pile(3))            # diamonds
    icon(s, "img_d_stuff4", glow(64, 64, 64, "#b8fff6") + scaled(G.dna(), 0.92))   # gene slot
    icon(s, "img_d_stuff", glow(64, 64, 64, "#ffb8f5") + G.weapon("balllaser"))    # weapon 7
    icon(s, "img_d_stuff5", glow(64, 64, 64, "#ffd0a3") + G.weapon("gatling"))     # weapon 8


# ---- skills -------------------------------------------------------------------

def skills(s):
    icon(s, "skill_0", toned(circle(64, 64, 56), "blue", split=72) + scaled(G.snowflake(), 0.85))
    icon(s, "skill_1", toned(circle(64, 64, 56), "purple", split=72) + G.bolt())
    icon(s, "skill_2", toned(circle(64, 64, 56), "red", split=72) + scaled(G.flame(), 0.9))
    icon(s, "skill_3", toned(circle(64, 64, 56), "orange", split=72) + scaled(G.skull(colour="gold"), 0.8))


if __name__ == "__main__":
    import draw_cards
    import draw_more
    s = Sheet(OUT)
    for f in os.listdir(OUT):
        if f.endswith(".svg"):
            os.remove(os.path.join(OUT, f))
    ui_skin(s)
    ui_icons(s)
    currencies(s)
    weapons(s)
    sign_in(s)
    skills(s)
    draw_more.draw_all(s)
    draw_cards.draw_all(s, ROOT)
    with open(os.path.join(OUT, "borders.json"), "w", encoding="utf-8") as f:
        json.dump(dict(sorted(s.borders.items())), f, indent=1)
        f.write("\n")
    with open(os.path.join(OUT, "NAMES.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(sorted(s.names)) + "\n")
    print(f"{len(s.names)} icons written to {OUT}")
