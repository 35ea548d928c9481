"""Shared drawing vocabulary for the game's icons: palette, outline, two-tone
shading, text. Every family module builds SVG text from these so the whole
set keeps one look. Writes nothing itself."""
import os

INK = "#1c1e26"          # the dark outline every shape carries
STROKE = 4               # outline width on the 128 grid
FONT = "WenQuanYi Micro Hei"

# base, shade, light for each colour family
PAL = {
    "gold":   ("#ffc83d", "#e0901c", "#fff0a8"),
    "blue":   ("#4fb4ff", "#2373d6", "#c8ecff"),
    "orange": ("#ff8a2a", "#d9581a", "#ffc48a"),
    "green":  ("#4fd36b", "#24994a", "#c2f5c9"),
    "grey":   ("#9aa1ad", "#6b7280", "#d6dae0"),
    "dark":   ("#3a3f4b", "#262a33", "#5b6272"),
    "red":    ("#ff4f4f", "#c42a35", "#ffb3b3"),
    "purple": ("#b063ff", "#7a35d1", "#e4c7ff"),
    "white":  ("#f4f6fa", "#c9cfda", "#ffffff"),
    "steel":  ("#b9c2cf", "#7f8a9b", "#e8edf3"),
    "brown":  ("#a86a3d", "#7a4527", "#d9a577"),
    "teal":   ("#3ed6c6", "#1f9990", "#b8fff6"),
    "zombie": ("#8fb07a", "#5f7d52", "#c4dcb2"),
    "bronze": ("#e49a5a", "#a8622f", "#ffd0a3"),
    "silver": ("#cfd8e6", "#8e9bb0", "#ffffff"),
    "pink":   ("#ff7ab8", "#d1478a", "#ffd0e6"),
}

_uid = [0]


def uid(prefix="c"):
    _uid[0] += 1
    return f"{prefix}{_uid[0]}"


def doc(w, h, body, title=""):
    # ids are never reset: pictures built ahead of time are reused in
    # several files, and a clash would clip one shape by another's outline.
    t = f"<title>{title}</title>" if title else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{t}\n{body}\n</svg>\n')


def toned(shape, colour, split=None, light=True, stroke=STROKE, canvas=128):
    """A flat shape in two tones: base on top, shade below `split`, an
    optional soft light streak, and the dark outline over everything."""
    base, shade, lite = PAL[colour] if isinstance(colour, str) else colour
    cid = uid()
    split = canvas * 0.58 if split is None else split
    parts = [f'<clipPath id="{cid}">{shape}</clipPath>',
             f'<g fill="{base}">{shape}</g>',
             f'<g clip-path="url(#{cid})"><rect x="-1000" y="{split}" width="3000" height="3000" fill="{shade}"/>']
    if light:
        parts.append(f'<rect x="-1000" y="-1000" width="3000" height="{1000 + split * 0.3}" '
                     f'fill="{lite}" opacity="0.45"/>')
    parts.append('</g>')
    if stroke:
        parts.append(f'<g fill="none" stroke="{INK}" stroke-width="{stroke}" stroke-linejoin="round" '
                     f'stroke-linecap="round">{shape}</g>')
    return "".join(parts)


def flat(shape, fill, stroke=STROKE, opacity=1.0):
    s = f' stroke="{INK}" stroke-width="{stroke}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    o = f' opacity="{opacity}"' if opacity != 1.0 else ""
    return f'<g fill="{fill}"{s}{o}>{shape}</g>'


def line(d, colour=INK, width=STROKE):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def text(x, y, s, size, fill="#ffffff", outline=INK, weight="bold", anchor="middle", ow=None, spacing=0):
    ow = max(2, size // 8) if ow is None else ow
    ls = f' letter-spacing="{spacing}"' if spacing else ""
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}" stroke="{outline}" stroke-width="{ow}" '
            f'stroke-linejoin="round" paint-order="stroke"{ls}>{s}</text>')


def rrect(x, y, w, h, r):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}"/>'


def circle(cx, cy, r):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}"/>'


def poly(*pts):
    return '<polygon points="' + " ".join(f"{x},{y}" for x, y in pts) + '"/>'


def path(d):
    return f'<path d="{d}"/>'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return pts


def glow(cx, cy, r, colour, opacity=0.55):
    gid = uid("g")
    return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="{colour}" stop-opacity="{opacity}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid})"/>')


def group(body, transform):
    return f'<g transform="{transform}">{body}</g>'


class Sheet:
    """Collects icons and writes them as content/icons/<name>.svg."""

    def __init__(self, out_dir):
        self.out_dir = out_dir
        self.names = []
        self.borders = {}

    def add(self, name, w, h, body, border=None, title=""):
        if name in self.names:
            raise SystemExit(f"icon {name} drawn twice")
        self.names.append(name)
        with open(os.path.join(self.out_dir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(doc(w, h, body, title))
        if border:
            self.borders[name] = list(border)
