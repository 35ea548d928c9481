"""A town map under construction: ground, streets, a closed ring of buildings,
props placed on free ground, spawn points, camera, light and fog.

Everything that blocks is registered as a ground footprint, so props never
overlap, lanes between them stay at least `gap` wide and spawn points land
on free ground.
"""
import math
import random

from jsonkit import OBSTACLE, box_collider, glowmesh, inst, mesh, node, part, r3


class Town:
    def __init__(self, name, theme, half=34, seed=1):
        self.name, self.t, self.H = name, theme, half
        self.rng = random.Random(seed)
        self.feet = []  # (cx, cz, hx, hz) of every obstacle
        self.ground, self.streets, self.blocks, self.props, self.lights, self.decor = [], [], [], [], [], []
        self.spawns = []
        self.n = 0

    # ---- bookkeeping ------------------------------------------------------

    def uid(self, stem):
        self.n += 1
        return "%s_%d" % (stem, self.n)

    def free(self, x, z, hx, hz, gap=1.6):
        for (cx, cz, ex, ez) in self.feet:
            if abs(x - cx) < hx + ex + gap and abs(z - cz) < hz + ez + gap:
                return False
        return True

    def claim(self, x, z, hx, hz):
        self.feet.append((x, z, hx, hz))

    @staticmethod
    def footprint(size, yaw):
        a = math.radians(yaw)
        c, s = abs(math.cos(a)), abs(math.sin(a))
        return (size[0] * c + size[2] * s) / 2, (size[0] * s + size[2] * c) / 2

    # ---- placing ----------------------------------------------------------

    def prop(self, path, size, x, z, yaw=0.0, gap=1.6, force=False, into=None):
        hx, hz = self.footprint(size, yaw)
        if not force and not self.free(x, z, hx, hz, gap):
            return False
        self.claim(x, z, hx, hz)
        (self.props if into is None else into).append(
            inst("props/" + path, pos=[x, 0, z], rot=[0, yaw, 0] if yaw else None, name=self.uid(path)))
        return True

    def scatter(self, palette, sizes, count, region, gap=2.0, yaws=(0, 90, 180, 270), tries=60):
        x0, x1, z0, z1 = region
        placed = 0
        for _ in range(count):
            for _ in range(tries):
                path = self.rng.choice(palette)
                yaw = self.rng.choice(yaws)
                x, z = self.rng.uniform(x0, x1), self.rng.uniform(z0, z1)
                if self.centre_clear(x, z) and self.prop(path, sizes[path], x, z, yaw, gap):
                    placed += 1
                    break
        return placed

    def centre_clear(self, x, z, r=7.0):
        if x * x + z * z < r * r:
            return False
        for (kx, kz, kr) in self.t.get("keepClear", []):
            if (x - kx) ** 2 + (z - kz) ** 2 < kr * kr:
                return False
        return True

    def building(self, x, z, w, d, h, facing, color, roof, windows, lit=None, stem="house", trim=None):
        """A block standing on the ground; `facing` is the yaw of its street side."""
        hx, hz = self.footprint([w, h, d], facing)
        self.claim(x, z, hx, hz)
        kids = [part("roof", [0, h + 0.15, 0], "box", [w + 0.3, 0.3, d + 0.3], roof)]
        if trim:
            kids.append(part("trim", [0, 0.4, d / 2 + 0.02], "box", [w, 0.8, 0.04], trim))
        rows = max(1, int((h - 1.2) / 2.6))
        cols = max(1, int(w / 2.4))
        for r in range(rows):
            for c in range(cols):
                on = lit is not None and self.rng.random() < lit
                wx = -w / 2 + (c + 0.5) * w / cols
                wy = 1.6 + r * 2.6
                if on:
                    kids.append(part("win", [wx, wy, d / 2 + 0.03], "box", [1.1, 1.2, 0.04],
                                     windows[1], glow=self.t.get("windowGlow", [0.7, 0.5, 0.2])))
                else:
                    kids.append(part("win", [wx, wy, d / 2 + 0.03], "box", [1.1, 1.2, 0.04], windows[0]))
        if h < 5 and stem == "house":
            kids.append(part("door", [0, 1.0, d / 2 + 0.03], "box", [1.0, 2.0, 0.04], "#4a3426"))
        comps = [mesh("box", [w, h, d], color, offset=[0, h / 2, 0]), box_collider([w, h, d], [0, h / 2, 0])]
        self.blocks.append(node(self.uid(stem), pos=[x, 0, z], rot=[0, facing, 0] if facing else None,
                                tag=OBSTACLE, comps=comps, children=kids))

    def sign(self, x, y, z, yaw, w, h, color, glow):
        self.decor.append(node(self.uid("sign"), pos=[x, y, z], rot=[0, yaw, 0],
                               comps=[mesh("box", [w, h, 0.12], color, glow=glow, shadows=False)]))

    # ---- the frame of every map -------------------------------------------

    def perimeter(self, south_height=(1.6, 2.6), open_sides=()):
        """A closed ring of buildings facing inward; the south side stays low so
        the camera behind the hero never looks through a wall."""
        H, t, rng = self.H, self.t, self.rng
        cols, roofs, wins = t["buildings"], t["roofs"], t["windows"]
        lit = t.get("lit")
        for side, yaw in (("n", 180), ("e", 270), ("w", 90)):
            if side in open_sides:
                continue
            pos = -H - 8.0
            while pos < H + 8.0:
                w = rng.uniform(6, 11)
                d = rng.uniform(6, 9)
                h = rng.uniform(*t.get("heights", (6, 12)))
                c = pos + w / 2
                if side == "n":
                    x, z = c, H + d / 2
                elif side == "e":
                    x, z = H + d / 2, c
                else:
                    x, z = -H - d / 2, c
                self.building(x, z, w, d, h, yaw, rng.choice(cols), rng.choice(roofs), wins, lit,
                              stem="edge_" + side, trim=t.get("trim"))
                pos += w
        # South: a low wall with posts, long enough to meet the side rows.
        wall_c, cap_c = t.get("wall", ("#5a5752", "#6e6a63"))
        x = -H - 8.0
        while x < H + 8.0:
            w = 6.0
            h = rng.uniform(*south_height)
            self.claim(x + w / 2, -H - 0.5, w / 2, 0.5)
            self.blocks.append(node(self.uid("wall_s"), pos=[x + w / 2, 0, -H - 0.5], tag=OBSTACLE,
                                    comps=[mesh("box", [w, h, 1.0], wall_c, offset=[0, h / 2, 0]),
                                           box_collider([w, h, 1.0], [0, h / 2, 0])],
                                    children=[part("cap", [0, h + 0.08, 0], "box", [w + 0.05, 0.16, 1.15], cap_c),
                                              part("post", [-w / 2, h / 2 + 0.1, 0], "box", [0.5, h + 0.2, 1.2],
                                                   cap_c)]))
            x += w
        # A tall invisible ring right behind the visible one, so nothing leaks
        # through a seam between two buildings.
        hold = []
        for name, c, s in (("north", [0, 3, H + 1.5], [2 * H + 8, 6, 1]), ("south", [0, 3, -H - 1.5], [2 * H + 8, 6, 1]),
                           ("east", [H + 1.5, 3, 0], [1, 6, 2 * H + 8]), ("west", [-H - 1.5, 3, 0], [1, 6, 2 * H + 8])):
            hold.append(node("bound_" + name, pos=[c[0], 0, c[2]], tag=OBSTACLE, comps=[box_collider(s, [0, 3, 0])]))
        self.blocks.append(node("bounds", children=hold))

    def ground_and_streets(self, avenue=(True, True), width=8.0):
        H, t = self.H, self.t
        big = 2 * H + 60
        self.ground.append(node("ground", comps=[mesh("box", [big, 0.2, big], t["ground"], offset=[0, -0.1, 0])]))
        if avenue[0]:
            self.streets.append(node("avenue_ns", comps=[mesh("box", [width, 0.04, 2 * H + 20], t["road"],
                                                              offset=[0, 0.0, 0])]))
            for sx in (-1, 1):
                self.streets.append(node(self.uid("walk"), pos=[sx * (width / 2 + 1.2), 0, 0],
                                         comps=[mesh("box", [2.4, 0.12, 2 * H + 20], t["walk"])]))
            for k in range(-H // 4, H // 4 + 1):
                if abs(k * 4) > width / 2 + 2:
                    self.streets.append(node(self.uid("line"), pos=[0, 0.03, k * 4],
                                             comps=[mesh("box", [0.18, 0.02, 1.8], t["line"], shadows=False)]))
        if avenue[1]:
            self.streets.append(node("avenue_ew", pos=[0, 0.005, 0],
                                     comps=[mesh("box", [2 * H + 20, 0.04, width], t["road"])]))
            for sz in (-1, 1):
                self.streets.append(node(self.uid("walk"), pos=[0, 0, sz * (width / 2 + 1.2)],
                                         comps=[mesh("box", [2 * H + 20, 0.12, 2.4], t["walk"])]))
            for k in range(-H // 4, H // 4 + 1):
                if abs(k * 4) > width / 2 + 2:
                    self.streets.append(node(self.uid("line"), pos=[k * 4, 0.03, 0],
                                             comps=[mesh("box", [1.8, 0.02, 0.18], t["line"], shadows=False)]))
        if avenue[0] and avenue[1]:
            # Zebra crossings at the junction.
            for i in range(-3, 4):
                for (x, z, sx, sz) in ((i * 1.0, width / 2 + 1.2, 0.5, 2.0), (i * 1.0, -width / 2 - 1.2, 0.5, 2.0),
                                       (width / 2 + 1.2, i * 1.0, 2.0, 0.5), (-width / 2 - 1.2, i * 1.0, 2.0, 0.5)):
                    self.streets.append(node(self.uid("zebra"), pos=[x, 0.035, z],
                                             comps=[mesh("box", [sx, 0.02, sz], t["line"], shadows=False)]))

    def spawn_ring(self, count=16, inset=5.0):
        """Points spread along all four edges, each nudged onto free ground."""
        H = self.H
        per = count // 4
        pts = []
        for side in range(4):
            for i in range(per):
                u = -H + inset + (i + 0.5) * (2 * (H - inset)) / per
                v = H - inset
                x, z = [(u, v), (v, -u), (-u, -v), (-v, u)][side]
                pts.append((x, z))
        out = []
        for (x, z) in pts:
            for k in range(40):
                ang = k * 2.399
                rr = 0.6 * k ** 0.5 * (1 if k else 0)
                px, pz = x + rr * math.cos(ang), z + rr * math.sin(ang)
                if self.free(px, pz, 0.6, 0.6, 0.6) and abs(px) < H - 1.5 and abs(pz) < H - 1.5:
                    out.append((px, pz))
                    break
            else:
                raise RuntimeError("%s: no free ground for a spawn point near (%.1f, %.1f)" % (self.name, x, z))
        self.spawns = out

    # ---- output -------------------------------------------------------------

    def scene(self, extra_camera_children=(), extra_map=()):
        t = self.t
        cam = node("PlayerCamera", pos=[0, 8, -8.6], rot=[42.9, 0, 0],
                   comps=[{"type": "Camera", "fov": 50, "near": 0.5, "far": 140, "main": True,
                           "clearColor": t["fog"][0], "hideLayers": [8]}],
                   children=list(extra_camera_children))
        L = t["light"]
        light = node("Sun", comps=[{"type": "DirectionalLight", "direction": L["dir"], "color": L["color"],
                                    "intensity": L["intensity"], "ambient": L["ambient"], "shadows": True,
                                    "shadowStrength": L.get("shadowStrength", 0.6), "shadowDistance": 40},
                                   {"type": "Fog", "color": t["fog"][0], "start": t["fog"][1], "end": t["fog"][2]}])
        spwan = node("spwan", children=[node("point%d" % i, pos=[x, 0, z]) for i, (x, z) in enumerate(self.spawns)])
        town = node("map_01_CountryTown", children=[
            node("ground", children=self.ground + self.streets),
            node("blocks", children=self.blocks),
            node("props", children=self.props),
            node("lights", children=self.lights),
            node("decor", children=self.decor),
            spwan] + list(extra_map))
        main = node("MainScene", children=[cam, light, town])
        return {"name": self.name, "objects": [node("SceneSatrt", comps=[{"type": "SceneSatrt"}]), main]}


def rain(rate=420):
    """Rain that follows the camera; the holder cancels the camera's pitch so
    the drops fall straight down in the world."""
    return node("rain", rot=[-42.9, 0, 0], children=[node("drops", pos=[0, 6, 8], comps=[{
        "type": "ParticleSystem", "duration": 1, "loop": True, "startLifetime": [0.7, 0.9],
        "startSpeed": [16, 19], "startSize": [0.05, 0.07], "startColor": [0.7, 0.8, 0.95, 0.55],
        "space": "world", "maxParticles": int(rate * 1.0) + 40, "rateOverTime": rate, "direction": [0.08, -1, 0.05],
        "coneAngle": 2, "radius": 18, "lengthScale": 9, "blend": "additive", "texture": "fx/soft",
        "colorOverLife": [{"t": 0, "color": [0.6, 0.7, 0.85, 0.35]}, {"t": 1, "color": [0.6, 0.7, 0.85, 0.25]}]}])])


def motes(color, rate=30, rise=(0.2, 0.6), size=(0.15, 0.3), life=(3, 5), blend="additive", alpha=0.6):
    return node("motes", rot=[-42.9, 0, 0], children=[node("air", pos=[0, 0.5, 8], comps=[{
        "type": "ParticleSystem", "duration": 1, "loop": True, "startLifetime": list(life),
        "startSpeed": list(rise), "startSize": list(size), "startColor": color, "space": "world",
        "maxParticles": int(rate * life[1]) + 20, "rateOverTime": rate, "direction": [0, 1, 0], "coneAngle": 40,
        "radius": 16, "blend": blend, "texture": "fx/soft", "sizeOverLife": [[0, 0.5], [0.5, 1], [1, 0.3]],
        "colorOverLife": [{"t": 0, "color": color[:3] + [0]}, {"t": 0.3, "color": color[:3] + [alpha]},
                          {"t": 1, "color": color[:3] + [0]}]}])])
