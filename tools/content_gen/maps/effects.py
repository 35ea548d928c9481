"""Projectiles, enemy attacks and the effect templates the pools load."""
import math

import clips
import fxkit
from jsonkit import glowmesh, node, part, soft_disc

# ---- player projectiles ("bullet" + weapon id) ----------------------------


def tracer(name, color, length=0.7, width=0.09, trail=None):
    kids = []
    if trail:
        kids.append(node("trail", comps=[fxkit.stream(trail, rate=60, speed=(0.1, 0.3), size=(0.1, 0.16),
                                                      life=(0.12, 0.2), cone=10, direction=(0, 0, -1), grow=0.2)]))
    return node(name, comps=[glowmesh("box", [width, width, length], color)], children=kids)


def player_bullets():
    laser_beam = node("beam", comps=[fxkit.stream("#7fe8ff", rate=90, speed=(0, 0), size=(0.3, 0.4),
                                                  life=(0.1, 0.15), cone=0, direction=(0, 0, 1), grow=1.0,
                                                  space="local")],
                      children=[node("fx", comps=[glowmesh("box", [0.18, 0.18, 1.0], "#bff4ff")])])
    laser = node("bullet2", children=[laser_beam, node("startpos0"), node("startpos1", pos=[0, 0, 0.5]),
                                      node("endpos0", pos=[0, 0, 10]), node("endpos1", pos=[0, 0, 10.5])])
    ball = node("bullet6", comps=[glowmesh("sphere", [0.55] * 3, "#c77dff")],
                children=[node("glow", comps=[fxkit.stream("#e0b0ff", rate=50, speed=(0.2, 0.6), size=(0.2, 0.4),
                                                           life=(0.2, 0.35), cone=180, grow=0.1)])])
    shell = node("bullet4", comps=[{"type": "MeshRenderer", "mesh": "sphere", "size": [0.26] * 3,
                                    "tint": "#4d5a3a"}],
                 children=[node("smoke", comps=[fxkit.stream("#8a8a80", rate=40, speed=(0.1, 0.3),
                                                             size=(0.15, 0.25), life=(0.3, 0.5), cone=30,
                                                             direction=(0, 0, -1), blend="alpha", grow=2.5)])])
    return {
        "bullet0": tracer("bullet0", "#ffe08a"),
        "bullet1": tracer("bullet1", "#ffb347", length=0.35, width=0.1),
        "bullet2": laser,
        "bullet3": tracer("bullet3", "#ff7a2e", length=0.3),
        "bullet4": shell,
        "bullet6": ball,
        "bullet7": tracer("bullet7", "#fff07a", length=0.9, width=0.07),
    }


# ---- enemy attacks ("enemy/atke" + pool index) ------------------------------

RANGED = {3: ("#9dff3a", 0.35), 6: ("#8a8070", 0.4), 9: ("#efe6cf", 0.25), 12: ("#ffd36a", 0.12),
          15: ("#c8ff4a", 0.5)}
MELEE_COLOURS = ["#c8ffd0", "#fff3a0", "#d8ffb0", None, "#cfe3ff", "#ff9a8a", None, "#ffe0c0", "#ffd24a", None,
                 "#ff6a6a", "#d9a8ff", None, "#a8c8ff", "#ff7ae0", None, "#7af5ff", "#ffb04a", "#7aff9a",
                 "#ff5a3a", "#ffa04a"]


def enemy_attack(j):
    if j in RANGED:
        color, size = RANGED[j]
        glob = node("atke%d" % j, comps=[fxkit.stream(color, rate=40, speed=(0.1, 0.4), size=(size * 0.6, size),
                                                      life=(0.15, 0.3), cone=20, direction=(0, 0, -1), grow=0.3)],
                    children=[node("ball", pos=[0, 1.2, 0], comps=[glowmesh("sphere", [size] * 3, color)])])
        # The trail stream is on the root and the ball rides at chest height.
        glob["components"][0]["space"] = "world"
        return glob
    color = MELEE_COLOURS[j] or "#ffffff"
    return node("atke%d" % j, children=[node("swipe", pos=[0, 1.0, 0.8], comps=[fxkit.burst(
        color, count=14, speed=(2, 4), size=(0.15, 0.28), life=(0.12, 0.25), cone=60, direction=(0, 0, 1),
        space="local", grow=0.2, play=True)])])


def boss_bullets():
    def shot(name, color, size=0.3):
        return node(name, comps=[glowmesh("sphere", [size, size, size * 2.2], color)],
                    children=[node("trail", comps=[fxkit.stream(color, rate=50, speed=(0.1, 0.2), size=(size * 0.6,
                                                                size * 0.9), life=(0.15, 0.25), cone=8,
                                                                direction=(0, 0, -1), grow=0.2)])])
    laser = node("enemyBossBullets2", children=[node("beam", pos=[0, 1.2, 0], comps=[
        glowmesh("box", [0.5, 0.5, 40], "#ff4a3a")], children=[
        node("core", comps=[glowmesh("box", [0.2, 0.2, 40], "#ffd0c0")])])])
    laser["children"][0]["components"][0]["offset"] = [0, 0, 20]
    laser["children"][0]["children"][0]["components"][0]["offset"] = [0, 0, 20]
    ball = node("enemyBossBullets6", children=[node("orb", pos=[0, 1.2, 0], comps=[
        fxkit.stream("#d05aff", rate=60, speed=(0.2, 0.5), size=(0.4, 0.7), life=(0.25, 0.4), cone=180, grow=0.2)],
        children=[node("core", comps=[glowmesh("sphere", [0.8] * 3, "#e9a0ff")])])])
    return {"enemyBossBullets0": shot("enemyBossBullets0", "#ff6a3a"),
            "enemyBossBullets1": shot("enemyBossBullets1", "#ffb02e", 0.26),
            "enemyBossBullets2": laser,
            "enemyBossBullets3": shot("enemyBossBullets3", "#59d7ff"),
            "enemyBossBullets4": shot("enemyBossBullets4", "#ffd24a"),
            "enemyBossBullets6": ball}


def ground_marker(name, color, radius, first_child="mark", extra=()):
    return node(name, children=[node(first_child, comps=[fxkit.ring(color, radius, rate=40, play=False,
                                                                    life=(0.6, 1.0), rise=(0.05, 0.2))],
                                     children=[node("disc", pos=[0, 0.03, 0], comps=[
                                         soft_disc(radius * 2.6, color, 0.6)])])] +
                list(extra))


def boss_one_offs():
    arrows = ground_marker("PlayerBossAtk1", "#ff5a3a", 2.5, extra=[node("jiantou_di", pos=[0, 12, 0])])
    spread = node("PlayerBossAtk2", children=[
        node("glow", comps=[fxkit.stream("#ffb02e", rate=30, speed=(0, 0), size=(3, 3), life=(0.5, 0.6), cone=0,
                                         grow=1.0, space="local")]),
        node("di", comps=[fxkit.stream("#ff6a2e", rate=20, speed=(0, 0), size=(2, 2), life=(0.5, 0.6), cone=0,
                                       grow=1.2, space="local")])])
    line = node("PlayerBossAtk3", children=[node("line", pos=[0, 0.05, 20], comps=[
        glowmesh("box", [0.6, 0.02, 40], "#ff2a2a")])])
    sword = node("PlayerBossAtk6", children=[node("fan", comps=[fxkit.ring("#ff3a3a", 0.5, rate=60, play=False)],
                                                  children=[node("plate", pos=[0, 0.03, 0.5], comps=[
                                                      glowmesh("box", [1, 0.01, 1], "#ff3a2a")])])])
    return {"PlayerBossAtk1": arrows, "PlayerBossAtk2": spread, "PlayerBossAtk3": line, "PlayerBossAtk6": sword,
            "enemyBossBullets_skill4": node("enemyBossBullets_skill4", children=[node("flare", comps=[
                fxkit.burst("#ffd24a", count=30, speed=(3, 6), direction=(0, 1, 0), cone=20, play=True)])]),
            "enemyBossBullets_skill4_1": ground_marker("enemyBossBullets_skill4_1", "#ff3a2a", 1.5),
            "enemyBossBullets_skill4_2": node("enemyBossBullets_skill4_2", children=[node("blast", comps=[
                fxkit.burst("#ffb04a", count=50, speed=(3, 7), size=(0.4, 0.8), life=(0.3, 0.6), mid="#ff3a1a",
                            play=False, grow=1.5)])])}


# ---- effects under fx/ ------------------------------------------------------

def on_self(name, comp, children=()):
    return node(name, comps=[comp], children=list(children))


def on_child(name, comp, child="fx"):
    return node(name, children=[node(child, comps=[comp])])


def circle_warning(name, color):
    return node(name, children=[
        circle_edge(color),
        node("disc", pos=[0, 0.04, 0], comps=[soft_disc(2.3, color, 0.45)]),
        node("fill", pos=[0, 0.05, 0], comps=[glowmesh("cylinder", [2, 0.01, 2], "#7a1a08")])])


def circle_edge(color, segments=20, thickness=0.07):
    edge = []
    for k in range(segments):
        a = 2 * math.pi * k / segments
        edge.append(node("e%d" % k, pos=[math.sin(a), 0.06, math.cos(a)], rot=[0, math.degrees(a), 0],
                         comps=[glowmesh("box", [2 * math.pi / segments * 1.08, 0.02, thickness], color)]))
    return node("edge", children=edge)


def heal_ring(name, color):
    return node(name, children=[
        circle_edge(color),
        node("disc", pos=[0, 0.04, 0], comps=[soft_disc(2.3, color, 0.35)]),
        node("sparks", comps=[fxkit.stream(color, rate=40, speed=(0.8, 1.6), size=(0.25, 0.4), life=(0.5, 0.9),
                                           cone=25, direction=(0, 1, 0), radius=0.8, grow=0.3, space="world")])])


def strip_warning(name, color):
    side = [0.06, 0.02, 1]
    return node(name, children=[
        node("left", pos=[-0.5, 0.06, 0.5], comps=[glowmesh("box", side, color)]),
        node("right", pos=[0.5, 0.06, 0.5], comps=[glowmesh("box", side, color)]),
        node("end", pos=[0, 0.06, 1], comps=[glowmesh("box", [1.06, 0.02, 0.06], color)]),
        node("floor", pos=[0, 0.04, 0.5], comps=[glowmesh("box", [1, 0.01, 1], "#3a0c04")]),
        # Grows from the caster's feet: scaled about its own origin.
        node("fill", pos=[0, 0.05, 0], comps=[glowmesh("box", [1, 0.01, 1], "#8a2208", offset=[0, 0, 0.5])])])


def effects():
    F = {}
    hit = {0: "#ffe08a", 1: "#ffb347", 2: "#7fe8ff", 3: "#ff7a2e", 4: "#ffcf6a", 6: "#d9a0ff", 7: "#fff07a"}
    for i, c in hit.items():
        F["bulletfx%d" % i] = on_self("bulletfx%d" % i, fxkit.burst(c, count=12 if i != 4 else 40,
                                                                    speed=(2, 5) if i != 4 else (3, 8),
                                                                    size=(0.1, 0.2) if i != 4 else (0.3, 0.6)))
    F["wallfx0"] = on_self("wallfx0", fxkit.burst("#d8d0c0", count=10, speed=(1.5, 3.5), size=(0.08, 0.16),
                                                  gravity=0.6))
    F["wallfx1"] = on_self("wallfx1", fxkit.burst("#a0a0a0", count=10, speed=(1, 2.5), size=(0.1, 0.2)))
    F["wallfx2"] = on_self("wallfx2", fxkit.burst("#d9a0ff", count=24, speed=(2, 5), size=(0.15, 0.3)))
    for k, c in enumerate(["#ff3a2f", "#ff8a2f", "#ffd23f", "#ff3aa0"]):
        F["fx_angry%d" % k] = on_self("fx_angry%d" % k, fxkit.stream(c, rate=20, speed=(0.3, 0.8), size=(0.2, 0.35),
                                                                  life=(0.4, 0.7), cone=60, direction=(0, 1, 0),
                                                                  grow=0.2))
    F["diefx0"] = on_self("diefx0", fxkit.burst("#7ac850", count=30, speed=(1.5, 4), size=(0.3, 0.5),
                                                life=(0.3, 0.6), gravity=0.8, blend="alpha", mid="#3a6a2a"))
    F["diefx1"] = on_self("diefx1", fxkit.burst("#c83a2a", count=30, speed=(1.5, 4), size=(0.3, 0.5),
                                                life=(0.3, 0.6), gravity=0.8, blend="alpha", mid="#6a1a1a"))
    F["skillstatus1"] = on_self("skillstatus1", fxkit.stream("#7ad8ff", rate=20, speed=(0.2, 0.5), size=(0.15, 0.3),
                                                              life=(0.4, 0.7), cone=90, direction=(0, 1, 0),
                                                              radius=0.3, play=True, grow=0.3))
    F["skillstatus2"] = node("skillstatus2", comps=[fxkit.ring("#ffe24a", 0.35, rate=24, size=(0.12, 0.2),
                                                               rise=(0.0, 0.1))])
    F["fx_Rogue_dead"] = on_child("fx_Rogue_dead", fxkit.burst("#ff9a3a", count=60, speed=(3, 7), size=(0.3, 0.7),
                                                               life=(0.3, 0.7), mid="#ff3a1a", grow=1.5))
    for k, c in enumerate(["#ff4a3a", "#ffb02e", "#4ad8ff", "#c77dff"]):
        F["BOSSloop%d" % k] = node("BOSSloop%d" % k, comps=[fxkit.ring(c, 1.0, rate=36, rise=(0.1, 0.4))],
                                   children=[node("disc", pos=[0, 0.03, 0], comps=[soft_disc(3.4, c, 0.6)])])
    F["skill0"] = node("skill0", children=[
        node("nova", comps=[fxkit.burst("#a8e6ff", count=80, speed=(5, 9), size=(0.3, 0.6), life=(0.4, 0.7),
                                        direction=(0, 0.15, 0), cone=90, play=False)]),
        node("bingci", comps=[{"type": "Animator", "controller": "anim/bingci"}],
             children=[node("spikes", children=[part("ice%d" % i, [x, 0.6, z], "cone", [0.6, 1.4, 0.6], "#bfe9ff",
                                                     glow=[0.2, 0.4, 0.6])
                                                for i, (x, z) in enumerate([(3.2, 0), (-3.2, 0), (0, 3.2),
                                                                            (0, -3.2)])])])])
    F["skill1"] = on_child("skill1", fxkit.burst("#ff7a2a", count=90, speed=(4, 8), size=(0.4, 0.8), life=(0.4, 0.8),
                                                 mid="#ff2a0a", grow=1.4))
    F["skill2"] = on_child("skill2", fxkit.burst("#d0e0ff", count=60, speed=(6, 12), size=(0.15, 0.3),
                                                 life=(0.2, 0.4), direction=(0, 1, 0), cone=30, radius=3))
    F["skill3"] = on_child("skill3", fxkit.burst("#ffffff", count=100, speed=(8, 12), size=(0.3, 0.5),
                                                 life=(0.3, 0.5), direction=(0, 0.05, 0), cone=90, mid="#ffd24a"))
    F["playbufftext"] = node("playbufftext", comps=[{"type": "Animator", "controller": "anim/playbufftext"}],
                             children=[node("bufftext", pos=[0, 2.2, 0], scale=[0, 0, 0], comps=[
                                 {"type": "MeshRenderer", "mesh": "quad", "size": [1.6, 0.6, 1], "blend": "alpha",
                                  "color": [1, 0.85, 0.3, 1], "castShadows": False}])])
    rules = {
        "fx_Alert": fxkit.burst("#ff3a2a", count=8, speed=(0.5, 1), size=(0.3, 0.4), life=(0.4, 0.6),
                                direction=(0, 1, 0), cone=10, play=True),
        "fx_e18_boom_alert": None,
        "fx_e18_boom": fxkit.burst("#ffb04a", count=70, speed=(4, 8), size=(0.4, 0.9), life=(0.3, 0.6),
                                   mid="#ff3a0a", play=True, grow=1.5),
        "fx_e19_addHp": None,
        "fx_e20_death": fxkit.burst("#ff3a1a", count=40, speed=(2, 5), size=(0.3, 0.5), play=True),
        "fx_e20_angry": None,
        "fx_e21_alert": None,
        "fx_e21_splitGround": None,
        "fx_tyrants": fxkit.ring("#ff2a2a", 0.6, rate=40),
    }
    for name, comp in rules.items():
        if comp is not None:
            F[name] = on_self(name, comp)
    # Ground warnings are one unit across (the circle's radius is 1, the strip runs
    # from the caster 1 forward and is 1 wide): the rules stretch them over the
    # shape they announce. The "fill" grows to the rim over the wind-up, so the
    # moment it is full is the moment it strikes.
    F["fx_e18_boom_alert"] = circle_warning("fx_e18_boom_alert", "#ff6a1a")
    F["fx_e21_alert"] = strip_warning("fx_e21_alert", "#ff4a1a")
    # The healing pulse and the healing field: a green ring over the ground it heals,
    # stretched like the warnings, with sparks rising from its middle.
    F["fx_e19_addHp"] = heal_ring("fx_e19_addHp", "#5dff8a")
    # An enraged enemy burns: a red pool under its feet and flames licking up its body.
    F["fx_e20_angry"] = node("fx_e20_angry", comps=[
        fxkit.stream("#ff4a1a", rate=40, speed=(1.0, 2.2), size=(0.3, 0.5), life=(0.35, 0.7), cone=20,
                     direction=(0, 1, 0), radius=0.45, grow=0.2, mid="#ff1a0a")],
        children=[node("glow", pos=[0, 0.05, 0], comps=[soft_disc(2.0, "#ff2a0a", 0.9)])])
    F["fx_e21_splitGround"] = node("fx_e21_splitGround", children=[
        node("dust", pos=[0, 0, 3.5], comps=[fxkit.burst("#8a7060", count=40, speed=(1, 3), size=(0.5, 0.9),
                                                         life=(0.5, 0.9), direction=(0, 1, 0), cone=30, radius=1.5,
                                                         blend="alpha", grow=2, play=False)]),
        node("lava", pos=[0, 0, 3.5], comps=[fxkit.burst("#ff7a1a", count=30, speed=(2, 5), size=(0.2, 0.4),
                                                         direction=(0, 1, 0), cone=20, radius=1.2, play=False)]),
        node("crack", pos=[0, 0.04, 3.5], comps=[glowmesh("box", [0.5, 0.01, 7], "#ff5a0a")])])
    return F


# Hand-tuned elsewhere (the weapon and skill code's own effect files): this
# generator must not write over them.
TUNED_ELSEWHERE = {"bullet2", "bullet4", "bullet6", "fx/bulletfx4", "fx/wallfx0", "fx/wallfx1", "fx/wallfx2",
                   "fx/skill0", "fx/skill1", "fx/skill2", "fx/skill3",
                   "fx/fx_angry0", "fx/fx_angry1", "fx/fx_angry2", "fx/fx_angry3",
                   "enemy/PlayerBossAtk1", "enemy/PlayerBossAtk6", "enemy/enemyBossBullets_skill4_1"}


def write_all(out, write):
    def keep(path):
        return path[:-len(".json")] not in TUNED_ELSEWHERE

    for name, tpl in player_bullets().items():
        if keep(name + ".json"):
            write(out, name + ".json", tpl)
    for j in range(21):
        write(out, "enemy/atke%d.json" % j, enemy_attack(j))
    for name, tpl in boss_bullets().items():
        write(out, "enemy/%s.json" % name, tpl)
    for name, tpl in boss_one_offs().items():
        if keep("enemy/%s.json" % name):
            write(out, "enemy/%s.json" % name, tpl)
    write(out, "enemy/blood.json", node("blood"))
    for name, tpl in effects().items():
        if keep("fx/%s.json" % name):
            write(out, "fx/%s.json" % name, tpl)
    write(out, "anim/bingci.json", clips.spin_controller("bingci", "spikes"))
    write(out, "anim/playbufftext.json", clips.popup_controller("bufftext"))
