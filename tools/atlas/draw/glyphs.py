"""Reusable pictures on the 128 grid (coins, gems, weapons, heads, ...).
Each returns SVG body text; callers place and scale them with group()."""
import math

from style import (INK, PAL, circle, flat, group, line, path, poly, rrect, star_points, text, toned)


def coin(cx=64, cy=64, r=46):
    b, s, l = PAL["gold"]
    return (toned(circle(cx, cy, r), "gold", split=cy + r * 0.2)
            + flat(circle(cx, cy, r * 0.68), s, stroke=3)
            + flat(poly(*star_points(cx, cy, r * 0.42, r * 0.18)), l, stroke=0)
            + line(f"M{cx - r * 0.5},{cy - r * 0.72} A{r * 0.86},{r * 0.86} 0 0 1 {cx + r * 0.35},{cy - r * 0.8}",
                   "#ffffff", 4))


def diamond(cx=64, cy=64, s=1.0):
    def p(x, y):
        return (round(cx + x * s, 2), round(cy + y * s, 2))
    outer = poly(p(-44, -16), p(-22, -38), p(22, -38), p(44, -16), p(0, 42))
    b, sh, l = PAL["blue"]
    return (flat(outer, b, stroke=0)
            + flat(poly(p(-44, -16), p(44, -16), p(0, 42)), sh, stroke=0)
            + flat(poly(p(-22, -38), p(0, -16), p(22, -38)), l, stroke=0)
            + flat(poly(p(-16, -16), p(16, -16), p(0, 42)), "#3c92ea", stroke=0)
            + line(f"M{p(-44, -16)[0]},{p(-44, -16)[1]} L{p(44, -16)[0]},{p(44, -16)[1]}", INK, 3)
            + line(f"M{p(-22, -38)[0]},{p(-22, -38)[1]} L{p(-16, -16)[0]},{p(-16, -16)[1]} L{p(0, 42)[0]},{p(0, 42)[1]} "
                   f"L{p(16, -16)[0]},{p(16, -16)[1]} L{p(22, -38)[0]},{p(22, -38)[1]}", INK, 2)
            + flat(outer, "none"))


def coin_pile(n):
    spots = [(64, 70, 40), (42, 82, 30), (86, 82, 30), (64, 46, 30), (30, 58, 24), (98, 58, 24)]
    out = ""
    for cx, cy, r in reversed(spots[:n]):
        out += coin(cx, cy, r)
    return out


def gem_pile(n):
    spots = [(64, 66, 0.9), (38, 84, 0.6), (90, 84, 0.6), (64, 36, 0.55), (24, 58, 0.45), (104, 58, 0.45)]
    out = ""
    for cx, cy, s in reversed(spots[:n]):
        out += diamond(cx, cy, s)
    return out


def bag(colour="brown"):
    body = path("M30,62 Q24,112 64,114 Q104,112 98,62 Q90,44 64,44 Q38,44 30,62 Z")
    return (toned(body, colour, split=88)
            + toned(path("M46,44 L40,24 L56,32 L64,20 L72,32 L88,24 L82,44 Z"), colour, split=40)
            + line("M44,46 Q64,54 84,46", INK, 4))


def chest(grade=1, open_lid=False):
    wood = {1: "brown", 2: "blue", 3: "purple"}[grade]
    trim = {1: "steel", 2: "silver", 3: "gold"}[grade]
    out = toned(rrect(18, 56, 92, 56, 8), wood, split=90)
    out += toned(path("M18,60 L18,46 Q18,26 64,26 Q110,26 110,46 L110,60 Z"), wood, split=48)
    for x in (30, 90):
        out += toned(rrect(x - 5, 28, 10, 84, 2), trim, split=80, light=False, stroke=3)
    out += toned(rrect(52, 52, 24, 26, 5), trim, split=68, stroke=3)
    out += flat(circle(64, 64, 4), INK, stroke=0)
    if grade == 3:
        for x, y in ((20, 20), (108, 18), (112, 70)):
            out += flat(poly(*star_points(x, y, 9, 3.5, 4)), "#fff7b0", stroke=2)
    return out


def heart(cx=64, cy=66, s=1.0, colour="red"):
    d = (f"M{cx},{cy + 38 * s} C{cx - 60 * s},{cy - 4 * s} {cx - 36 * s},{cy - 52 * s} {cx},{cy - 22 * s} "
         f"C{cx + 36 * s},{cy - 52 * s} {cx + 60 * s},{cy - 4 * s} {cx},{cy + 38 * s} Z")
    return toned(path(d), colour, split=cy + 6 * s)


def skull(cx=64, cy=60, s=1.0, colour="white"):
    def t(x, y):
        return f"{cx + x * s},{cy + y * s}"
    head = path(f"M{t(-34, 8)} Q{t(-36, -38)} {t(0, -40)} Q{t(36, -38)} {t(34, 8)} L{t(22, 18)} L{t(22, 36)} "
                f"L{t(-22, 36)} L{t(-22, 18)} Z")
    return (toned(head, colour, split=cy + 12 * s)
            + flat(circle(cx - 15 * s, cy - 2 * s, 10 * s), INK, stroke=0)
            + flat(circle(cx + 15 * s, cy - 2 * s, 10 * s), INK, stroke=0)
            + flat(poly((cx, cy + 8 * s), (cx - 6 * s, cy + 18 * s), (cx + 6 * s, cy + 18 * s)), INK, stroke=0)
            + line(f"M{t(-10, 26)} L{t(-10, 36)} M{t(0, 26)} L{t(0, 36)} M{t(10, 26)} L{t(10, 36)}", INK, 3))


def padlock(locked=True):
    shackle = ("M40,58 L40,40 Q40,16 64,16 Q88,16 88,40 L88,58" if locked
               else "M40,58 L40,40 Q40,16 64,16 Q86,16 88,34")
    body_colour = "gold" if locked else "green"
    return (line(shackle, INK, 16) + line(shackle, PAL["steel"][0], 9)
            + toned(rrect(26, 54, 76, 60, 12), body_colour, split=88)
            + flat(path("M64,72 a8,8 0 1 1 0.1,0 Z M60,78 L68,78 L70,98 L58,98 Z"), INK, stroke=0))


def dna(colour_a="teal", colour_b="pink"):
    out = ""
    a, b = PAL[colour_a][0], PAL[colour_b][0]
    pts_a, pts_b = [], []
    for i in range(0, 13):
        y = 14 + i * 8.3
        x = 64 + 26 * math.sin(i * 0.55)
        pts_a.append((x, y))
        pts_b.append((128 - x, y))
    for i in range(1, 12, 2):
        out += line(f"M{pts_a[i][0]:.1f},{pts_a[i][1]:.1f} L{pts_b[i][0]:.1f},{pts_b[i][1]:.1f}", INK, 8)
        out += line(f"M{pts_a[i][0]:.1f},{pts_a[i][1]:.1f} L{pts_b[i][0]:.1f},{pts_b[i][1]:.1f}", "#e8edf3", 4)
    for pts, c in ((pts_a, a), (pts_b, b)):
        d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts)
        out += line(d, INK, 14) + line(d, c, 8)
    return out


def play_triangle(cx=64, cy=64, s=1.0, fill="#ffffff"):
    return flat(poly((cx - 16 * s, cy - 22 * s), (cx + 22 * s, cy), (cx - 16 * s, cy + 22 * s)), fill, stroke=4)


def gear(cx=64, cy=64, r=40, colour="steel"):
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = r if i % 2 == 0 else r * 0.78
        for da in (-6, 6):
            aa = a + math.radians(da)
            pts.append((round(cx + rr * math.cos(aa), 2), round(cy + rr * math.sin(aa), 2)))
    return toned(poly(*pts), colour, split=cy + 8) + flat(circle(cx, cy, r * 0.32), PAL["dark"][0], stroke=4)


def bolt(cx=64, cy=64, s=1.0, colour="gold"):
    def p(x, y):
        return (cx + x * s, cy + y * s)
    return toned(poly(p(8, -44), p(-26, 6), p(-2, 6), p(-10, 44), p(26, -8), p(2, -8), p(14, -44)), colour,
                 split=cy + 4 * s)


def flame(cx=64, cy=64, s=1.0):
    def t(x, y):
        return f"{cx + x * s},{cy + y * s}"
    outer = path(f"M{t(0, 44)} Q{t(-40, 40)} {t(-34, 4)} Q{t(-30, -18)} {t(-12, -30)} Q{t(-14, -10)} {t(0, -6)} "
                 f"Q{t(-4, -30)} {t(12, -46)} Q{t(14, -22)} {t(28, -8)} Q{t(42, 8)} {t(34, 26)} Q{t(26, 44)} {t(0, 44)} Z")
    inner = path(f"M{t(0, 40)} Q{t(-20, 38)} {t(-18, 18)} Q{t(-16, 4)} {t(-4, -4)} Q{t(0, 10)} {t(10, 6)} "
                 f"Q{t(22, 20)} {t(14, 32)} Q{t(8, 40)} {t(0, 40)} Z")
    return toned(outer, "orange", split=cy + 10 * s) + flat(inner, PAL["gold"][0], stroke=0)


def snowflake(cx=64, cy=64, r=42):
    out = ""
    for i in range(6):
        a = math.radians(i * 60)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        out += line(f"M{cx},{cy} L{x:.1f},{y:.1f}", INK, 12)
    for i in range(6):
        a = math.radians(i * 60)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        bx, by = cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a)
        out += line(f"M{cx},{cy} L{x:.1f},{y:.1f}", PAL["blue"][2], 6)
        for da in (-50, 50):
            ex = bx + 14 * math.cos(a + math.radians(da))
            ey = by + 14 * math.sin(a + math.radians(da))
            out += line(f"M{bx:.1f},{by:.1f} L{ex:.1f},{ey:.1f}", INK, 9) + line(
                f"M{bx:.1f},{by:.1f} L{ex:.1f},{ey:.1f}", PAL["blue"][2], 4)
    return out + flat(circle(cx, cy, 10), PAL["blue"][0], stroke=4)


def arrow_up(cx=64, cy=64, s=1.0, colour="green"):
    def p(x, y):
        return (cx + x * s, cy + y * s)
    return toned(poly(p(0, -44), p(38, 0), p(14, 0), p(14, 42), p(-14, 42), p(-14, 0), p(-38, 0)), colour,
                 split=cy + 6 * s)


def shield(cx=64, cy=64, s=1.0, colour="blue"):
    def t(x, y):
        return f"{cx + x * s},{cy + y * s}"
    return toned(path(f"M{t(0, -44)} L{t(38, -30)} Q{t(40, 16)} {t(0, 46)} Q{t(-40, 16)} {t(-38, -30)} Z"), colour,
                 split=cy + 4 * s)


def boot(colour="brown"):
    return (toned(path("M40,18 L72,18 L74,70 Q104,72 110,92 L110,106 L26,106 L26,92 L40,82 Z"), colour, split=86)
            + line("M14,48 L32,48 M8,64 L30,64 M16,80 L30,80", PAL["white"][0], 6))


def crosshair(colour="#ff4f4f"):
    return (flat(circle(64, 64, 38), "none", stroke=12) + flat(circle(64, 64, 38), "none", stroke=0)
            + f'<circle cx="64" cy="64" r="38" fill="none" stroke="{colour}" stroke-width="6"/>'
            + line("M64,10 L64,40 M64,88 L64,118 M10,64 L40,64 M88,64 L118,64", INK, 12)
            + line("M64,12 L64,40 M64,88 L64,116 M12,64 L40,64 M88,64 L116,64", colour, 6)
            + flat(circle(64, 64, 7), colour, stroke=3))


def bullet(cx=64, cy=64, s=1.0):
    def t(x, y):
        return f"{cx + x * s},{cy + y * s}"
    return (toned(path(f"M{t(-12, -10)} Q{t(-12, -44)} {t(0, -48)} Q{t(12, -44)} {t(12, -10)} Z"), "bronze",
                  split=cy - 20 * s)
            + toned(rrect(cx - 13 * s, cy - 12 * s, 26 * s, 56 * s, 3 * s), "gold", split=cy + 18 * s))


def medal(grade):
    colour = {1: "bronze", 2: "silver", 3: "gold"}[grade]
    return (toned(poly((40, 6), (60, 6), (70, 46), (50, 50)), "red", split=30, light=False)
            + toned(poly((88, 6), (68, 6), (58, 46), (78, 50)), "blue", split=30, light=False)
            + toned(circle(64, 80, 38), colour, split=90)
            + flat(poly(*star_points(64, 80, 22, 9)), PAL[colour][2], stroke=3))


# ---- weapons, drawn pointing right on a 128 x 128 grid -----------------------

def weapon(kind):
    steel, dark, wood = "steel", "dark", "brown"
    if kind == "rifle":
        return (toned(path("M8,60 L30,56 L40,50 L96,50 L96,62 L40,64 L34,78 L16,84 L10,76 Z"), wood, split=66)
                + toned(rrect(36, 46, 66, 16, 3), dark, split=56)
                + toned(rrect(100, 50, 22, 7, 2), steel, split=54, stroke=3)
                + toned(path("M58,60 L72,60 L68,88 L56,86 Z"), dark, split=76)
                + toned(path("M76,60 L84,60 L84,72 L76,72 Z"), dark, split=68, stroke=3)
                + toned(rrect(50, 38, 26, 8, 2), dark, split=44, stroke=3))
    if kind == "shotgun":
        return (toned(path("M6,62 L32,54 L44,54 L44,70 L30,72 L14,84 L8,78 Z"), wood, split=68)
                + toned(rrect(42, 50, 80, 10, 3), steel, split=56)
                + toned(rrect(42, 60, 70, 9, 3), dark, split=65)
                + toned(rrect(62, 66, 30, 10, 4), wood, split=72, stroke=3)
                + toned(path("M48,68 L58,68 L56,84 L48,82 Z"), dark, split=76, stroke=3))
    if kind == "laser":
        return (toned(path("M14,58 L40,50 L92,50 L102,56 L92,66 L40,66 L34,84 L18,86 Z"), "blue", split=62)
                + toned(rrect(90, 52, 28, 10, 4), "teal", split=58, stroke=3)
                + flat(circle(118, 57, 6), PAL["teal"][2], stroke=3)
                + toned(rrect(48, 42, 30, 8, 3), dark, split=46, stroke=3)
                + line("M50,58 L86,58", PAL["teal"][2], 4))
    if kind == "flamethrower":
        return (toned(rrect(10, 44, 30, 40, 10), "red", split=70)
                + toned(path("M38,54 L92,54 L100,50 L100,72 L92,68 L38,68 Z"), steel, split=62)
                + toned(path("M52,66 L64,66 L62,88 L52,86 Z"), dark, split=78, stroke=3)
                + group(flame(0, 0, 0.42), "translate(112,60) rotate(90)"))
    if kind == "grenade":
        return (toned(path("M10,60 L34,54 L34,76 L14,84 Z"), wood, split=70)
                + toned(rrect(32, 48, 62, 28, 10), "green", split=64)
                + toned(rrect(90, 44, 30, 36, 6), dark, split=64)
                + flat(circle(105, 62, 9), "#111318", stroke=3)
                + toned(path("M54,74 L66,74 L64,92 L54,90 Z"), dark, split=84, stroke=3))
    if kind == "katana":
        return group(toned(path("M62,4 Q74,30 70,88 L60,88 Q64,34 56,10 Z"), "silver", split=50)
                     + line("M62,16 Q68,40 65,84", "#ffffff", 2)
                     + toned(circle(64, 92, 12), "gold", split=94, stroke=3)
                     + toned(rrect(59, 100, 10, 24, 3), "red", split=110, stroke=3)
                     + line("M59,106 L69,110 M59,114 L69,118", INK, 2), "rotate(45 64 64)")
    if kind == "balllaser":
        return (toned(path("M10,62 L34,54 L34,76 L16,84 Z"), dark, split=70)
                + toned(rrect(32, 48, 56, 26, 8), "purple", split=62)
                + toned(path("M86,46 L104,52 L104,70 L86,76 Z"), steel, split=62, stroke=3)
                + toned(circle(112, 61, 12), ("#ff7af0", "#c43ab8", "#ffe0fb"), split=64)
                + flat(circle(108, 57, 4), "#ffffff", stroke=0)
                + toned(path("M50,72 L62,72 L60,90 L50,88 Z"), dark, split=82, stroke=3))
    if kind == "gatling":
        return (toned(path("M8,62 L30,54 L30,78 L12,84 Z"), dark, split=70)
                + toned(rrect(28, 46, 44, 32, 6), "orange", split=64)
                + toned(rrect(70, 44, 50, 8, 3), steel, split=48, stroke=3)
                + toned(rrect(70, 54, 50, 8, 3), steel, split=58, stroke=3)
                + toned(rrect(70, 64, 50, 8, 3), steel, split=68, stroke=3)
                + toned(rrect(84, 40, 10, 36, 3), dark, split=60, stroke=3)
                + toned(path("M40,76 L52,76 L50,94 L40,92 Z"), dark, split=86, stroke=3)
                + toned(rrect(36, 36, 26, 10, 3), "teal", split=42, stroke=3))
    raise KeyError(kind)


WEAPONS = ["rifle", "shotgun", "laser", "flamethrower", "grenade", "katana", "balllaser", "gatling"]


# ---- zombie portraits -------------------------------------------------------

def zombie_head(i):
    """Portrait i (1-based): skin, accent and features vary so each enemy
    kind reads apart at a glance."""
    skins = ["zombie", ("#a3a58a", "#74765f", "#d3d5bb"), ("#7fa39a", "#557a71", "#c0ddd6"),
             ("#b39a7c", "#7f6a52", "#e0cbb0"), ("#8e9a6a", "#626c45", "#c7d1a2"), ("#9c8bb0", "#6c5d80", "#d5c8e4"),
             ("#7b8f6a", "#566647", "#b3c6a1")]
    accents = ["red", "orange", "purple", "teal", "gold", "blue", "pink"]
    skin = skins[(i - 1) % len(skins)]
    accent = PAL[accents[(i * 3) % len(accents)]][0]
    wide = (i % 3) * 6
    tall = ((i // 3) % 3) * 5
    out = toned(path(f"M{30 - wide},{64} Q{28 - wide},{20 - tall} 64,{18 - tall} Q{100 + wide},{20 - tall} "
                     f"{98 + wide},{64} Q{100 + wide},{104} 64,{112} Q{28 - wide},{104} {30 - wide},{64} Z"),
                skin, split=76)
    # eyes: one glowing, one dead on odd kinds
    out += flat(circle(48, 58, 10), "#ffffff", stroke=3) + flat(circle(48, 58, 4), accent, stroke=0)
    if i % 2:
        out += line("M72,50 L88,64 M88,50 L72,64", INK, 5)
    else:
        out += flat(circle(80, 58, 10), "#ffffff", stroke=3) + flat(circle(80, 58, 4), accent, stroke=0)
    teeth = " ".join(f"M{x},{86} L{x},{96}" for x in range(50, 80, 7))
    out += flat(rrect(44, 82, 40, 16, 6), "#3b1d22", stroke=3) + line(teeth, "#e8e2c8", 3)
    if i % 4 == 0:
        out += line("M40,30 L56,40 L46,46", "#7a2a2a", 4)          # scar
    if i % 5 == 0:
        out += toned(rrect(26 - wide, 16 - tall, 76 + 2 * wide, 18, 8), "dark", split=26, stroke=3)  # cap
    if i % 6 == 3:
        out += flat(circle(96 + wide, 40, 10), accent, stroke=3)  # glowing sac
    if i >= 15:
        out += flat(poly(*star_points(64, 10 - tall / 2, 12, 5)), PAL["gold"][0], stroke=3)  # elite crown
    return out
