"""The seven level maps, one mood each. Layout rules shared by all: the hero
starts at the origin on open ground, the south edge stays low (the camera sits
behind the hero), props keep lanes of at least two metres between them, and
spawn points run along all four edges."""
import props as P
from town import Town, motes, rain
from jsonkit import glowmesh, inst, mesh, node, part, soft_disc


def sizes():
    out = {}
    for name, tpl in P.all_props().items():
        for c in tpl.get("components", []):
            if c["type"] == "BoxCollider":
                out[name] = c["size"]
    return out


S = sizes()


def quadrants(H, inner=8.0, outer=3.5):
    a, b = inner, H - outer
    return [(a, b, a, b), (-b, -a, a, b), (a, b, -b, -a), (-b, -a, -b, -a)]


def parked(town, palette, x_lane, zs, yaw=0):
    for i, z in enumerate(zs):
        town.prop(palette[i % len(palette)], S[palette[i % len(palette)]], x_lane, z, yaw, gap=1.0)


def lamps_along(town, path, xs, zs, yaw=0):
    for x in xs:
        for z in zs:
            town.prop(path, S[path], x, z, yaw, gap=0.5, into=town.lights)


# ---- 0: sunny residential street -------------------------------------------

def main_00():
    t = {"ground": "#3c5234", "road": "#3a3c40", "walk": "#57544e", "line": "#8c8a70",
         "buildings": ["#a8977e", "#8c9db0", "#a08a6c", "#9aa58a", "#b09a86"],
         "roofs": ["#8a4b3a", "#5a4a44", "#6b3a30"], "windows": ["#3f5566", "#8fb2c8"], "trim": "#c2b9a8",
         "heights": (5, 9), "wall": ("#7a6a58", "#8d7e6a"),
         "light": {"dir": [0.45, -0.8, 0.4], "color": "#fff4e0", "intensity": 1.05, "ambient": "#6c7584"},
         "fog": ["#a9c4dc", 40, 110]}
    m = Town("Main_00", t, half=34, seed=100)
    m.ground_and_streets()
    m.perimeter()
    H = m.H
    # Houses with front yards in each quadrant, fenced on the street side.
    for (x0, x1, z0, z1) in quadrants(H):
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        m.building(cx, cz, 7, 6, 4.2, 0, m.rng.choice(t["buildings"]), m.rng.choice(t["roofs"]), t["windows"],
                   None, stem="house", trim=t["trim"])
        fz = cz + 5.5 if cz > 0 else cz - 4.5
        for k, fx in enumerate((cx - 5, cx + 5)):
            m.prop("fence_white", S["fence_white"], fx, fz, 0, gap=0.8)
        m.prop("tree_round", S["tree_round"], cx + (6.5 if cx > 0 else -6.5), cz + 2, 0, gap=1.0)
    parked(m, ["car_red", "car_blue", "car_white", "car_green"], 6.8, [-27, -19, 17, 25])
    parked(m, ["car_white", "van_white", "car_red"], -6.8, [-24, 20, 28])
    lamps_along(m, "lamp_warm", [5.6, -5.6], [-14, 14])
    for (x0, x1, z0, z1) in quadrants(H):
        m.scatter(["bin", "hydrant", "bench", "tree_round", "tree_round", "fence_wood", "hedge", "car_blue"], S, 13,
                  (x0, x1, z0, z1))
    # A crashed car at the junction edge: the street has gone wrong.
    m.prop("car_wreck", S["car_wreck"], 10, -6.8, 75, gap=1.0)
    m.prop("barrier", S["barrier"], -10.5, 6.8, 0, gap=1.0)
    m.spawn_ring(16)
    return m.scene()


def main_01():
    t = {"ground": "#3a2f36", "road": "#3b3238", "walk": "#584650", "line": "#a07a4a",
         "buildings": ["#8a5a4a", "#7a5a6a", "#9a6a4a", "#6a4a5a"], "roofs": ["#4a2a3a", "#5a3a2a"],
         "windows": ["#3a2a3a", "#ffb86a"], "lit": 0.45, "windowGlow": [0.8, 0.45, 0.15], "trim": "#c98a4a",
         "heights": (5, 10), "wall": ("#5a4048", "#6a4c54"),
         "light": {"dir": [-0.8, -0.45, 0.35], "color": "#ffb070", "intensity": 1.0, "ambient": "#5a4a78"},
         "fog": ["#c8734a", 28, 95]}
    m = Town("Main_01", t, half=34, seed=201)
    m.ground_and_streets(avenue=(True, False), width=10)
    m.perimeter()
    H = m.H
    # Rows of market stalls on both sides of the market street.
    stalls = ["stall_red", "stall_blue", "stall_green", "stall_yellow"]
    for i, z in enumerate(range(-26, 30, 8)):
        if abs(z) < 6:
            continue
        m.prop(stalls[i % 4], S[stalls[i % 4]], -9.5, z, 90, gap=1.2)
        m.prop(stalls[(i + 2) % 4], S[stalls[(i + 2) % 4]], 9.5, z, 270, gap=1.2)
    # Strings of lanterns over the street.
    for z in range(-24, 28, 8):
        for k in range(7):
            x = -6 + k * 2
            m.decor.append(node(m.uid("lantern"), pos=[x, 3.6 - 0.25 * (1 - ((k - 3) / 3) ** 2), z],
                                comps=[glowmesh("sphere", [0.35, 0.45, 0.35], ["#ff6a3a", "#ffc24a", "#ff3a6a"][k % 3])]))
    for (x0, x1, z0, z1) in quadrants(H, inner=14):
        for k in range(2):
            x = x0 + 3 + k * (x1 - x0 - 6)
            m.prop(stalls[k + (1 if x0 > 0 else 0)], S[stalls[0]], x, (z0 + z1) / 2, 90 if x0 > 0 else 270, gap=2.0)
        m.scatter(["crates", "crate", "barrel_red", "bin", "van_brown", "car_red", "dumpster", "stall_yellow"], S, 12,
                  (x0, x1, z0, z1))
    lamps_along(m, "lamp_warm", [6.5, -6.5], [-20, 0.5, 20])
    m.spawn_ring(16)
    return m.scene()


def main_02():
    t = {"ground": "#23292d", "road": "#1d2226", "walk": "#3a4246", "line": "#6a6a3a",
         "buildings": ["#3e4a52", "#4a4e52", "#36444a", "#52504a"], "roofs": ["#2a3034", "#343a3e"],
         "windows": ["#1e262c", "#ffb04a"], "lit": 0.25, "windowGlow": [0.9, 0.55, 0.15],
         "heights": (7, 13), "wall": ("#3a4044", "#4a5054"), "trim": "#8a6a2a",
         "light": {"dir": [0.3, -0.75, 0.6], "color": "#8fb8d8", "intensity": 0.55, "ambient": "#24414e",
                   "shadowStrength": 0.5},
         "fog": ["#0f1c24", 22, 80]}
    m = Town("Main_02", t, half=35, seed=302)
    m.ground_and_streets(width=9)
    m.perimeter()
    H = m.H
    cont = ["container_red", "container_blue", "container_green", "container_orange"]
    # Container stacks in rows with wide aisles.
    for (x0, x1, z0, z1) in quadrants(H, inner=10):
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        for k in range(2):
            m.prop(cont[(k + int(cx)) % 4], S[cont[0]], cx - 3 + k * 6, cz, 0, gap=2.5)
        m.scatter(["barrel_blue", "barrel_red", "crates", "forklift", "pipes", "barrel_fire", "container_blue"], S, 11,
                  (x0, x1, z0, z1), gap=2.2)
    lamps_along(m, "lamp_sodium", [6.2, -6.2], [-22, -8, 8, 22])
    lamps_along(m, "lamp_sodium", [-20, 20], [6.2], yaw=270)
    m.spawn_ring(16)
    return m.scene()


def main_03():
    t = {"ground": "#1f2b22", "road": "#2a2e2c", "walk": "#3f4740", "line": "#4a5048",
         "buildings": ["#3a4440", "#46403a", "#3a3e46"], "roofs": ["#262a2a", "#2e2a26"],
         "windows": ["#1a2024", "#d8c48a"], "lit": 0.3, "windowGlow": [0.55, 0.45, 0.2],
         "heights": (6, 10), "wall": ("#34403a", "#3e4a44"),
         "light": {"dir": [-0.3, -0.85, 0.4], "color": "#9fb0c0", "intensity": 0.6, "ambient": "#2c3a44",
                   "shadowStrength": 0.35},
         "fog": ["#2a3540", 18, 70]}
    m = Town("Main_03", t, half=34, seed=403)
    m.ground_and_streets(avenue=(False, False))
    # Winding gravel paths instead of streets.
    for (x, z, w, d) in ((0, 0, 5, 60), (0, 0, 60, 5), (0, 0, 14, 14)):
        m.streets.append(node(m.uid("path"), pos=[x, 0, z], comps=[mesh("box", [w, 0.04, d], "#3a3a34")]))
    m.perimeter()
    H = m.H
    # A pond with a low rim in one quadrant; hedges and trees elsewhere.
    m.claim(17, 17, 5.5, 4.5)
    m.blocks.append(node("pond", pos=[17, 0, 17], tag="障碍", comps=[
        mesh("box", [11, 0.3, 9], "#2a2e2a", offset=[0, 0.15, 0]),
        {"type": "BoxCollider", "center": [0, 0.4, 0], "size": [11, 0.8, 9]}],
        children=[part("water", [0, 0.32, 0], "box", [10, 0.02, 8], "#10222a")]))
    for (x0, x1, z0, z1) in quadrants(H, inner=7):
        m.scatter(["tree_round", "tree_dark", "tree_pine", "hedge", "bench", "tree_dark"], S, 12, (x0, x1, z0, z1),
                  gap=2.0, yaws=(0, 90))
    lamps_along(m, "lamp_cold", [3.8, -3.8], [-20, 12])
    m.spawn_ring(16)
    return m.scene(extra_camera_children=[rain()])


def main_04():
    t = {"ground": "#25232d", "road": "#1f1d26", "walk": "#3a3542", "line": "#5a5060",
         "buildings": ["#2a2834", "#302c3a", "#26283a", "#34303c"], "roofs": ["#1e1c26", "#24222c"],
         "windows": ["#1a1a24", "#9fd8ff"], "lit": 0.35, "windowGlow": [0.3, 0.55, 0.8],
         "heights": (12, 22), "wall": ("#2a2830", "#3a3640"),
         "light": {"dir": [0.25, -0.8, 0.55], "color": "#a898d0", "intensity": 0.6, "ambient": "#342e58",
                   "shadowStrength": 0.45},
         "fog": ["#1a1430", 25, 85]}
    m = Town("Main_04", t, half=34, seed=504)
    m.ground_and_streets(width=10)
    m.perimeter()
    H = m.H
    neon = [("#ff2fb0", [0.9, 0.1, 0.6]), ("#2ff0ff", [0.1, 0.8, 0.9]), ("#ffe02f", [0.9, 0.8, 0.1]),
            ("#7a5cff", [0.4, 0.3, 1.0])]
    # Neon signs on the inner faces of the north and side rows.
    def spill(x, z, color):
        # Coloured light the sign throws on the pavement in front of it.
        m.decor.append(node(m.uid("spill"), pos=[x, 0.05, z], comps=[soft_disc(7, color, 0.35)]))
    for i, x in enumerate(range(-28, 30, 7)):
        c, g = neon[i % 4]
        m.sign(x, 2.6 + (i % 3) * 0.8, H - 0.1, 0, 3.5, 0.8, c, g)
        spill(x, H - 2.2, c)
    for i, z in enumerate(range(-24, 30, 9)):
        c, g = neon[(i + 1) % 4]
        m.sign(H - 0.1, 2.8 + (i % 2) * 1.2, z, 90, 3.0, 0.7, c, g)
        spill(H - 2.2, z, c)
        c, g = neon[(i + 3) % 4]
        m.sign(-H + 0.1, 2.6 + (i % 2) * 1.2, z, 90, 3.0, 0.7, c, g)
        spill(-H + 2.2, z, c)
    # Street level: taxis, police, barriers of an abandoned checkpoint.
    parked(m, ["car_taxi", "car_police", "car_white", "car_taxi"], 7.5, [-26, -16, 14, 24])
    parked(m, ["car_blue", "car_taxi", "van_white"], -7.5, [-22, 18, 27])
    for x in (-12, -9, 9, 12):
        m.prop("barrier_red", S["barrier_red"], x, -10, 0, gap=0.6)
    for (x0, x1, z0, z1) in quadrants(H, inner=12):
        m.scatter(["bin", "dumpster", "car_wreck", "crates", "bollard", "hydrant", "car_taxi", "bench"], S, 12,
                  (x0, x1, z0, z1))
    lamps_along(m, "lamp_cold", [6.4, -6.4], [-26, -14, 14, 26])
    lamps_along(m, "lamp_cold", [-26, -14, 14, 26], [6.4], yaw=270)
    m.spawn_ring(16)
    return m.scene()


def main_05():
    t = {"ground": "#3a3e40", "road": "#4a4238", "walk": "#55504a", "line": "#6a6252",
         "buildings": ["#6a6e70", "#5a5e62", "#72706a"], "roofs": ["#4a4e52", "#52504a"],
         "windows": ["#3a4248", "#d8d0b0"], "lit": 0.15, "windowGlow": [0.4, 0.38, 0.3],
         "heights": (6, 11), "wall": ("#5a5a56", "#6a6a64"),
         "light": {"dir": [0.2, -0.7, 0.7], "color": "#d8dde0", "intensity": 0.75, "ambient": "#5e666c",
                   "shadowStrength": 0.3},
         "fog": ["#8c969c", 12, 55]}
    m = Town("Main_05", t, half=34, seed=605)
    m.ground_and_streets(avenue=(False, True), width=8)
    H = m.H
    # The east side is the harbour basin: a stone quay with bollards and
    # moored boats beyond it, held in by the same invisible ring as walls.
    m.perimeter(open_sides=("e",))
    m.ground.append(node("water", pos=[H + 30, 0, 0], comps=[mesh("box", [58, 0.06, 2 * H + 60], "#1e3a44",
                                                                  glow=[0.02, 0.05, 0.06], offset=[0, 0.0, 0])]))
    m.claim(H + 0.5, 0, 0.6, H + 8)
    m.blocks.append(node("quay", pos=[H + 0.5, 0, 0], tag="障碍", comps=[
        mesh("box", [1.2, 0.7, 2 * H + 16], "#6a6660", offset=[0, 0.35, 0]),
        {"type": "BoxCollider", "center": [0, 0.35, 0], "size": [1.2, 0.7, 2 * H + 16]}]))
    for z in range(-H + 2, H, 6):
        m.decor.append(inst("props/bollard", pos=[H + 0.5, 0.7, z], name=m.uid("quay_bollard")))
    for (z, path, yaw) in ((-20, "boat", 0), (-2, "boat_blue", 180), (17, "boat", 10)):
        m.decor.append(inst("props/" + path, pos=[H + 5.5, -0.4, z], rot=[0, yaw, 0], name=m.uid("moored")))
    # Wooden piers running out from the quay.
    for z in (-11, 8):
        m.streets.append(node(m.uid("pier"), pos=[H + 6, 0.1, z], comps=[mesh("box", [10, 0.12, 3], "#5a4a3a")]))
    cont = ["container_red", "container_blue", "container_green", "container_orange"]
    for (x0, x1, z0, z1) in quadrants(H, inner=9):
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        m.prop(cont[int(abs(cx + cz)) % 4], S[cont[0]], cx, cz, 90, gap=2.5)
        m.scatter(["crates", "crate", "bollard", "barrel_blue", "forklift", "pipes", "crate"], S, 12,
                  (x0, x1, z0, z1), gap=2.2)
    for x in range(-28, 30, 8):
        m.prop("bollard", S["bollard"], x, 6.4, 0, gap=0.5)
    lamps_along(m, "lamp_warm", [-14, 14], [-6.4], yaw=0)
    m.spawn_ring(16)
    return m.scene(extra_camera_children=[motes([0.85, 0.9, 0.92, 1], rate=24, size=(1.2, 2.2), life=(4, 6),
                                                blend="alpha", alpha=0.18)])


def main_06():
    t = {"ground": "#2a1616", "road": "#241414", "walk": "#3a2220", "line": "#5a2a22",
         "buildings": ["#3a2422", "#42282a", "#34201e"], "roofs": ["#241414", "#2a1818"],
         "windows": ["#1a0e0e", "#ff5a3a"], "lit": 0.3, "windowGlow": [0.9, 0.2, 0.1],
         "heights": (8, 14), "wall": ("#3a2020", "#4a2828"),
         "light": {"dir": [-0.4, -0.7, 0.5], "color": "#ff8a70", "intensity": 0.85, "ambient": "#3e2424",
                   "shadowStrength": 0.55},
         "fog": ["#2a0a0a", 25, 85], "keepClear": [(20, 20, 6)]}
    m = Town("Main_06", t, half=36, seed=706)
    m.ground_and_streets(avenue=(False, False))
    # The arena floor: a cracked ring with a glowing seam around the centre.
    m.streets.append(node("arena", comps=[mesh("cylinder", [44, 0.05, 44], "#3a1e1c")]))
    m.streets.append(node("seam", pos=[0, 0.04, 0], comps=[mesh("cylinder", [29.0, 0.02, 29.0], "#4a2414",
                                                                 glow=[0.16, 0.05, 0.01])]))
    m.streets.append(node("core", pos=[0, 0.06, 0], comps=[mesh("cylinder", [28.6, 0.02, 28.6], "#3a1e1c")]))
    m.perimeter(south_height=(1.8, 2.4))
    H = m.H
    # Barricades in a broken ring, burning barrels and sandbags. The diagonal
    # from the boss's entrance at (20, 20) to the hero's start stays open: the
    # boss walks straight at the hero and must not be caught behind cover.
    import math
    t.setdefault("keepClear", []).extend([(d, d, 3.5) for d in (5, 10, 15, 20, 25)])
    for k in range(12):
        if k == 1:
            continue  # the piece on the boss's lane
        a = math.radians(k * 30 + 15)
        x, z = 26 * math.cos(a), 26 * math.sin(a)
        m.prop("sandbags" if k % 2 else "barrier_red", S["sandbags"] if k % 2 else S["barrier_red"], x, z,
               90 - k * 30 - 15, gap=1.0)
    for k in range(8):
        if k == 1:
            continue  # on the boss's lane
        a = math.radians(k * 45)
        m.prop("barrel_fire", S["barrel_fire"], 17 * math.cos(a), 17 * math.sin(a), 0, gap=1.0)
    for (x0, x1, z0, z1) in quadrants(H, inner=28, outer=3):
        m.scatter(["car_wreck", "crates", "barrel_red", "barrel_fire", "sandbags"], S, 5, (x0, x1, z0, z1))
    lamps_along(m, "lamp_red", [-30, 30], [-30, 30])
    m.spawn_ring(16, inset=5.5)
    return m.scene(extra_camera_children=[motes([1.0, 0.45, 0.15, 1], rate=40, rise=(0.6, 1.4),
                                                size=(0.06, 0.12), life=(2, 4), alpha=0.9)])


ALL = [main_00, main_01, main_02, main_03, main_04, main_05, main_06]


def write_all(out, write):
    for i, fn in enumerate(ALL):
        write(out, "scenes/Main_%02d.json" % i, fn())
