"""Reusable prop templates ("props/<name>"): each obstacle carries its own box
collider on its root, tagged as an obstacle, so a map only places them."""
from jsonkit import OBSTACLE, SOFT_DOT, box_collider, glowmesh, mesh, node, part, soft_disc

TIRE = "#1c1c1e"


def obstacle(name, size, parts, center_y=None, extra=None):
    c = [box_collider(size, [0, size[1] / 2 if center_y is None else center_y, 0])]
    return node(name, tag=OBSTACLE, comps=c, children=parts + (extra or []))


def car(name, paint, length=4.2, width=1.9, cabin="#2b3440", stripe=None, roof_sign=None):
    h = 0.75
    wheels = [part("wheel%d" % i, [x * (width / 2 - 0.05), 0.34, z * (length / 2 - 0.75)], "cylinder",
                   [0.66, 0.26, 0.66], TIRE, rot=[0, 0, 90]) for i, (x, z) in
              enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    parts = [part("body", [0, 0.3 + h / 2, 0], "box", [width, h, length], paint),
             part("cabin", [0, 0.3 + h + 0.3, -0.2], "box", [width * 0.86, 0.6, length * 0.5], cabin),
             part("lights", [0, 0.75, length / 2 + 0.01], "box", [width * 0.8, 0.12, 0.04], "#fff3c4",
                  glow=[0.5, 0.45, 0.3]),
             part("tail", [0, 0.75, -length / 2 - 0.01], "box", [width * 0.8, 0.12, 0.04], "#b3261e",
                  glow=[0.4, 0.05, 0.03])] + wheels
    if stripe:
        parts.append(part("stripe", [0, 0.3 + h + 0.01, 0], "box", [0.3, 0.02, length * 0.98], stripe))
    if roof_sign:
        parts.append(part("sign", [0, 1.72, -0.2], "box", [0.6, 0.2, 0.25], roof_sign, glow=[0.6, 0.5, 0.1]))
    return obstacle(name, [width, 1.7, length], parts)


def van(name, paint):
    parts = [part("body", [0, 1.2, -0.3], "box", [2.1, 1.9, 4.0], paint),
             part("nose", [0, 0.8, 2.1], "box", [2.1, 1.0, 1.0], paint),
             part("glass", [0, 1.55, 1.62], "box", [1.9, 0.6, 0.05], "#2b3440")] + \
        [part("wheel%d" % i, [x * 1.0, 0.36, z], "cylinder", [0.72, 0.28, 0.72], TIRE, rot=[0, 0, 90])
         for i, (x, z) in enumerate([(-1, -1.6), (1, -1.6), (-1, 1.6), (1, 1.6)])]
    return obstacle(name, [2.1, 2.2, 5.2], parts, center_y=1.1)


def fence(name, length=4.0, color="#7b5f43", height=1.1):
    posts = [part("post%d" % i, [-length / 2 + i * length / 4, height / 2, 0], "box", [0.12, height, 0.12], color)
             for i in range(5)]
    rails = [part("rail%d" % i, [0, y, 0], "box", [length, 0.1, 0.06], color) for i, y in
             enumerate([height * 0.35, height * 0.8])]
    return obstacle(name, [length, height, 0.35], posts + rails)


def barrier(name, length=3.0, color="#c9c2b3", stripe="#b8412c"):
    parts = [part("block", [0, 0.45, 0], "box", [length, 0.9, 0.55], color),
             part("stripe", [0, 0.62, 0], "box", [length + 0.01, 0.14, 0.56], stripe)]
    return obstacle(name, [length, 0.9, 0.6], parts)


def bin_(name="bin"):
    parts = [part("can", [0, 0.5, 0], "cylinder", [0.7, 1.0, 0.7], "#3e5a46"),
             part("lid", [0, 1.04, 0], "cylinder", [0.76, 0.08, 0.76], "#2f4536")]
    return obstacle(name, [0.75, 1.1, 0.75], parts)


def dumpster(name="dumpster"):
    parts = [part("box", [0, 0.65, 0], "box", [2.4, 1.3, 1.3], "#2f5d4a"),
             part("lid", [0, 1.34, -0.05], "box", [2.45, 0.08, 1.3], "#24493a")]
    return obstacle(name, [2.4, 1.4, 1.3], parts)


def barrel(name, color="#3d6da3", burning=False):
    parts = [part("drum", [0, 0.5, 0], "cylinder", [0.7, 1.0, 0.7], color),
             part("hoop", [0, 0.7, 0], "cylinder", [0.72, 0.06, 0.72], "#2a2a2a")]
    extra = []
    if burning:
        extra = [node("fire", pos=[0, 1.05, 0], comps=[
            {"type": "ParticleSystem", "duration": 1, "loop": True, "startLifetime": [0.5, 0.8],
             "startSpeed": [0.8, 1.6], "startSize": [0.3, 0.5], "startColor": "#ffcf5a", "space": "world",
             "texture": SOFT_DOT,
             "maxParticles": 40, "rateOverTime": 34, "direction": [0, 1, 0], "coneAngle": 14, "radius": 0.22,
             "sizeOverLife": [[0, 1], [1, 0.2]],
             "colorOverLife": [{"t": 0, "color": [1, 0.85, 0.4, 1]}, {"t": 0.5, "color": [1, 0.35, 0.08, 0.8]},
                               {"t": 1, "color": [0.5, 0.05, 0.0, 0]}]},
            glowmesh("sphere", [0.5, 0.3, 0.5], "#ff7a1f")]),
            node("light", pos=[0, 0.05, 0], comps=[soft_disc(5, "#ff7a1f", 0.35)])]
    return obstacle(name, [0.72, 1.0, 0.72], parts, extra=extra)


def crate(name="crate", size=1.1, color="#8a6a42"):
    parts = [part("box", [0, size / 2, 0], "box", [size] * 3, color),
             part("band", [0, size / 2, 0], "box", [size + 0.02, 0.12, size + 0.02], "#5e4529")]
    return obstacle(name, [size] * 3, parts)


def crate_stack(name="crates"):
    parts = [part("a", [-0.6, 0.55, 0], "box", [1.1] * 3, "#8a6a42"),
             part("b", [0.6, 0.55, 0.1], "box", [1.1] * 3, "#7c5e39"),
             part("c", [0, 1.6, 0.05], "box", [1.0] * 3, "#937248")]
    return obstacle(name, [2.3, 2.1, 1.2], parts)


def tree(name, leaves="#3f6b3a", trunk="#5a4030", height=4.2, round_top=True):
    parts = [part("trunk", [0, 1.0, 0], "cylinder", [0.36, 2.0, 0.36], trunk)]
    if round_top:
        parts += [part("crown", [0, height - 1.2, 0], "sphere", [2.6, 2.2, 2.6], leaves),
                  part("crown2", [0.5, height - 0.5, 0.3], "sphere", [1.6, 1.4, 1.6], leaves)]
    else:
        parts += [part("cone1", [0, height - 1.6, 0], "cone", [2.6, 2.4, 2.6], leaves),
                  part("cone2", [0, height - 0.5, 0], "cone", [1.8, 1.8, 1.8], leaves)]
    return obstacle(name, [0.8, 2.5, 0.8], parts)


def lamp(name, head="#ffd27a", pool=None, height=4.2, pole="#3a3d42"):
    parts = [part("pole", [0, height / 2, 0], "cylinder", [0.16, height, 0.16], pole),
             part("arm", [0, height - 0.05, 0.45], "box", [0.1, 0.1, 0.9], pole),
             node("bulb", pos=[0, height - 0.2, 0.85], comps=[glowmesh("sphere", [0.45, 0.3, 0.45], head)])]
    if pool:
        # Two faint discs of light on the ground, the inner one brighter.
        for i, (d, k) in enumerate(((6.0, 0.5), (3.2, 0.8))):
            parts.append(node("pool%d" % i, pos=[0, 0.14 + 0.005 * i, 0.85], comps=[soft_disc(d * 1.3, pool, k * 1.6)]))
    return obstacle(name, [0.35, height, 0.35], parts)


def bench(name="bench", color="#6b4f35"):
    parts = [part("seat", [0, 0.45, 0], "box", [2.0, 0.1, 0.5], color),
             part("back", [0, 0.8, -0.22], "box", [2.0, 0.45, 0.08], color),
             part("legL", [-0.85, 0.22, 0], "box", [0.1, 0.45, 0.45], "#2f2f2f"),
             part("legR", [0.85, 0.22, 0], "box", [0.1, 0.45, 0.45], "#2f2f2f")]
    return obstacle(name, [2.0, 1.0, 0.6], parts)


def container(name, color):
    parts = [part("box", [0, 1.3, 0], "box", [2.5, 2.6, 6.0], color)] + \
        [part("rib%d" % i, [1.26, 1.3, -2.5 + i * 1.0], "box", [0.04, 2.5, 0.12], "#2a2a2a")
         for i in range(6)] + \
        [part("door", [0, 1.3, -3.01], "box", [2.3, 2.4, 0.04], "#3a3a3a")]
    return obstacle(name, [2.5, 2.6, 6.0], parts)


def hedge(name="hedge", length=4.0):
    return obstacle(name, [length, 1.2, 1.0], [part("bush", [0, 0.6, 0], "box", [length, 1.2, 1.0], "#2f5330")])


def bollard(name="bollard"):
    return obstacle(name, [0.5, 0.7, 0.5], [part("post", [0, 0.35, 0], "cylinder", [0.45, 0.7, 0.45], "#2d2f33"),
                                            part("cap", [0, 0.72, 0], "sphere", [0.5, 0.25, 0.5], "#2d2f33")])


def stall(name, awning):
    parts = [part("counter", [0, 0.5, 0.6], "box", [3.0, 1.0, 0.8], "#7a5a3a"),
             part("postL", [-1.45, 1.3, -0.8], "box", [0.1, 2.6, 0.1], "#4a3a2a"),
             part("postR", [1.45, 1.3, -0.8], "box", [0.1, 2.6, 0.1], "#4a3a2a"),
             part("awning", [0, 2.5, 0.2], "box", [3.3, 0.12, 2.4], awning, rot=[-12, 0, 0]),
             part("fruitA", [-0.8, 1.1, 0.6], "box", [0.8, 0.2, 0.6], "#d9822b"),
             part("fruitB", [0.1, 1.1, 0.6], "box", [0.8, 0.2, 0.6], "#b33a3a"),
             part("fruitC", [0.95, 1.1, 0.6], "box", [0.7, 0.2, 0.6], "#8fb33a")]
    return obstacle(name, [3.1, 2.6, 2.0], parts, center_y=1.3)


def pallet_forklift(name="forklift"):
    parts = [part("body", [0, 0.8, 0], "box", [1.3, 1.0, 2.0], "#d9a31f"),
             part("cage", [0, 1.9, -0.2], "box", [1.2, 1.2, 1.2], "#2e2e2e"),
             part("mast", [0, 1.4, 1.1], "box", [1.0, 2.6, 0.15], "#333333"),
             part("forks", [0, 0.15, 1.6], "box", [0.9, 0.08, 1.0], "#444444")] + \
        [part("wheel%d" % i, [x * 0.62, 0.3, z], "cylinder", [0.6, 0.22, 0.6], TIRE, rot=[0, 0, 90])
         for i, (x, z) in enumerate([(-1, -0.6), (1, -0.6), (-1, 0.6), (1, 0.6)])]
    return obstacle(name, [1.4, 2.6, 2.6], parts, center_y=1.3)


def pipe_rack(name="pipes", length=6.0):
    parts = [part("p%d" % i, [0, 0.45 + i * 0.55, 0], "cylinder", [0.5, length, 0.5], c, rot=[0, 0, 90])
             for i, c in enumerate(["#5d6a72", "#8a5a3a", "#5d6a72"])] + \
        [part("standL", [-length / 2 + 0.3, 0.9, 0], "box", [0.15, 1.8, 0.8], "#3a3f44"),
         part("standR", [length / 2 - 0.3, 0.9, 0], "box", [0.15, 1.8, 0.8], "#3a3f44")]
    return obstacle(name, [length, 1.8, 0.8], parts)


def boat(name, hull="#7a2e2a"):
    parts = [part("hull", [0, 0.6, 0], "box", [2.6, 1.2, 6.5], hull),
             part("bow", [0, 0.6, 3.6], "box", [1.84, 1.2, 1.84], hull, rot=[0, 45, 0]),
             part("cabin", [0, 1.7, -1.0], "box", [1.8, 1.2, 2.0], "#d8d2c4"),
             part("window", [0, 1.9, 0.01], "box", [1.6, 0.3, 0.02], "#2b3440")]
    return obstacle(name, [2.6, 2.4, 8.0], parts, center_y=1.2)


def sandbags(name="sandbags", length=3.0):
    bags = [part("bag%d" % i, [-length / 2 + 0.35 + i * 0.6, 0.25, 0], "capsule",
                 [0.62, 0.5, 0.4], "#8a7a58", rot=[0, 0, 90]) for i in range(int(length / 0.6))]
    top = [part("top%d" % i, [-length / 2 + 0.65 + i * 0.6, 0.7, 0], "capsule", [0.62, 0.5, 0.4], "#7d6e4f",
                rot=[0, 0, 90]) for i in range(int(length / 0.6) - 1)]
    return obstacle(name, [length, 1.0, 0.8], bags + top)


def hydrant(name="hydrant"):
    return obstacle(name, [0.5, 0.9, 0.5], [part("body", [0, 0.4, 0], "cylinder", [0.35, 0.8, 0.35], "#b8322a"),
                                            part("cap", [0, 0.85, 0], "sphere", [0.4, 0.3, 0.4], "#b8322a")])


def all_props():
    P = {
        "car_red": car("car_red", "#9e2f2a"), "car_blue": car("car_blue", "#2f5a8a"),
        "car_white": car("car_white", "#b9bcbf"), "car_green": car("car_green", "#4d6a3e"),
        "car_police": car("car_police", "#d9dadb", stripe="#1f3f7a", roof_sign="#3a6cff"),
        "car_taxi": car("car_taxi", "#d9a81f", roof_sign="#ffe27a"),
        "car_wreck": car("car_wreck", "#4a3f38", cabin="#1a1a1a"),
        "van_white": van("van_white", "#c9c9c2"), "van_brown": van("van_brown", "#6b4f35"),
        "fence_wood": fence("fence_wood"), "fence_white": fence("fence_white", color="#bdb8ad"),
        "fence_metal": fence("fence_metal", color="#55606a", height=1.6),
        "barrier": barrier("barrier"), "barrier_red": barrier("barrier_red", color="#8a2a22", stripe="#d9d2c4"),
        "bin": bin_(), "dumpster": dumpster(),
        "barrel_blue": barrel("barrel_blue"), "barrel_red": barrel("barrel_red", "#9e3a2a"),
        "barrel_fire": barrel("barrel_fire", "#4a3a30", burning=True),
        "crate": crate(), "crates": crate_stack(),
        "tree_round": tree("tree_round"), "tree_pine": tree("tree_pine", "#2c4f35", height=5.0, round_top=False),
        "tree_autumn": tree("tree_autumn", "#a0562a"), "tree_dark": tree("tree_dark", "#24402c"),
        "lamp_warm": lamp("lamp_warm", "#ffe2a0"), "lamp_sodium": lamp("lamp_sodium", "#ff9a2e", pool="#7a4410"),
        "lamp_cold": lamp("lamp_cold", "#bfe3ff", pool="#24425a"), "lamp_red": lamp("lamp_red", "#ff3a2a", pool="#6a140c"),
        "bench": bench(), "hedge": hedge(),
        "container_red": container("container_red", "#8a3a2e"),
        "container_blue": container("container_blue", "#2e5a7a"),
        "container_green": container("container_green", "#3e6a4a"),
        "container_orange": container("container_orange", "#b0642a"),
        "bollard": bollard(), "forklift": pallet_forklift(), "pipes": pipe_rack(),
        "boat": boat("boat"), "boat_blue": boat("boat_blue", "#2e4a7a"),
        "sandbags": sandbags(), "hydrant": hydrant(),
        "stall_red": stall("stall_red", "#c23b32"), "stall_blue": stall("stall_blue", "#3264a8"),
        "stall_green": stall("stall_green", "#3f8a4a"), "stall_yellow": stall("stall_yellow", "#d9a62b"),
    }
    return P


def write_all(out, write):
    for name, tpl in all_props().items():
        write(out, "props/%s.json" % name, tpl)
