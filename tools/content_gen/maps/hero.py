"""The hero ("prefab/player") and the final boss ("prefab/player_Boss").

The controller turns the hero to the aim yaw plus 30 degrees, so the model
inside is turned back by 30 to face where he shoots.
"""
import clips
import fxkit
from bodies import model
from jsonkit import glowmesh, mesh, node, part

HERO_BODY = {
    "hip": 0.84, "leg": 0.8, "legW": 0.18, "width": 0.52, "depth": 0.3, "torso": 0.52,
    "head": 0.44, "arm": 0.6, "armW": 0.15, "skin": "#f4c7a1", "shirt": "#ff6a1f",
    "sleeve": "#ff7d2e", "pants": "#34466e", "shoes": "#2a2522", "hands": "#3a3330", "shadow": 1.0,
    "selfGlow": 0.22,
}

GUN_DARK, GUN_MID = "#34383e", "#5a6068"


def muzzle_node(z, color="#ffd27a"):
    return node("bfx", pos=[0, 0.02, z], comps=[fxkit.muzzle(color)])


def drone():
    """The eighth gun's companion drone: it leaves the gun when the gun is first
    drawn, hovers over the hero and fires a rifle shot every 1.5 s."""
    rotors = [part("rotor%d" % i, [x, 0.07, z], "cylinder", [0.24, 0.02, 0.24], "#9aa3b5")
              for i, (x, z) in enumerate(((-0.22, -0.22), (0.22, -0.22), (-0.22, 0.22), (0.22, 0.22)))]
    return node("drone", pos=[0, 1.9, 0], comps=[{"type": "DroneAI", "hight": 2.4, "firedelay": 1.5}], children=[
        part("hull", [0, 0, 0], "box", [0.34, 0.12, 0.34], "#3a3f4d"),
        part("eye", [0, -0.04, 0.18], "sphere", [0.09] * 3, "#ffe27a", glow=[0.9, 0.7, 0.2])] + rotors)


def gun_models(sword_glow=(0.3, 0.6, 1.0)):
    """W_0 ... W_7 in combat-id order, each pointing along +z."""
    rifle = node("W_0", children=[
        part("body", [0, 0, 0.1], "box", [0.13, 0.17, 0.66], GUN_DARK),
        part("stripe", [0, 0.09, 0.1], "box", [0.06, 0.02, 0.5], "#ff9a2e", glow=[0.3, 0.15, 0.03]),
        part("barrel", [0, 0.02, 0.5], "cylinder", [0.05, 0.3, 0.05], GUN_MID, rot=[90, 0, 0]),
        part("stock", [0, -0.03, -0.25], "box", [0.09, 0.16, 0.22], "#7a4a2a"),
        part("mag", [0, -0.12, 0.12], "box", [0.07, 0.16, 0.09], GUN_MID),
        muzzle_node(0.68)])
    shotgun = node("W_1", children=[
        part("body", [0, 0, 0.05], "box", [0.13, 0.14, 0.55], "#5b3a22"),
        part("barrelL", [-0.03, 0.04, 0.45], "cylinder", [0.06, 0.42, 0.06], GUN_DARK, rot=[90, 0, 0]),
        part("barrelR", [0.03, 0.04, 0.45], "cylinder", [0.06, 0.42, 0.06], GUN_DARK, rot=[90, 0, 0]),
        muzzle_node(0.7, "#ffb347")])
    laser = node("W_2", children=[
        part("body", [0, 0, 0.1], "box", [0.12, 0.16, 0.6], "#dfe6ee"),
        part("coil", [0, 0.02, 0.45], "cylinder", [0.1, 0.22, 0.1], "#3fd0ff", rot=[90, 0, 0], glow=[0.1, 0.6, 0.9]),
        muzzle_node(0.62, "#7fe8ff")])
    flamer = node("W_3", children=[
        part("tank", [0, -0.02, -0.1], "cylinder", [0.2, 0.42, 0.2], "#c0392b", rot=[90, 0, 0]),
        part("nozzle", [0, 0.03, 0.38], "cylinder", [0.07, 0.46, 0.07], GUN_DARK, rot=[90, 0, 0]),
        part("pilot", [0, 0.03, 0.62], "sphere", [0.06] * 3, "#ffb347", glow=[0.9, 0.5, 0.1]),
        node("bullet3", pos=[0, 0.03, 0.66], children=[node("flame", comps=[fxkit.flame(False)])]),
        node("bullet4", pos=[0, 0.03, 0.66], children=[node("flame", comps=[fxkit.flame(True)])]),
        muzzle_node(0.66, "#ff8a3d")])
    grenade = node("W_4", children=[
        part("body", [0, 0, 0.05], "box", [0.12, 0.14, 0.5], "#4d5a3a"),
        part("drum", [0, -0.02, 0.05], "cylinder", [0.24, 0.16, 0.24], GUN_DARK, rot=[90, 0, 0]),
        part("tube", [0, 0.04, 0.42], "cylinder", [0.11, 0.3, 0.11], GUN_MID, rot=[90, 0, 0]),
        muzzle_node(0.6, "#ffcf6a")])
    sword = node("W_5", pos=[0.16, -0.1, 0.1], rot=[-35, 0, 0],
                 comps=[{"type": "PlayerAniControl"}],
                 children=[part("grip", [0, 0, 0], "cylinder", [0.05, 0.22, 0.05], "#222222"),
                           part("guard", [0, 0.12, 0], "box", [0.2, 0.03, 0.06], "#d4a53a"),
                           part("blade", [0, 0.62, 0], "box", [0.04, 0.95, 0.09], "#e8f4ff",
                                glow=list(sword_glow))])
    ball = node("W_6", children=[
        part("body", [0, 0, 0.05], "box", [0.13, 0.15, 0.5], "#3b2a55"),
        part("orb", [0, 0.03, 0.42], "sphere", [0.2] * 3, "#c77dff", glow=[0.6, 0.2, 0.9]),
        muzzle_node(0.55, "#d9a0ff")])
    gatling = node("W_7", children=[
        part("body", [0, 0, -0.05], "box", [0.16, 0.16, 0.36], GUN_DARK),
        part("barrels", [0, 0.01, 0.35], "cylinder", [0.17, 0.5, 0.17], GUN_MID, rot=[90, 0, 0]),
        part("band", [0, 0.01, 0.5], "cylinder", [0.19, 0.05, 0.19], "#e0b23a", rot=[90, 0, 0]),
        muzzle_node(0.64, "#ffe27a"), drone()])
    models = [rifle, shotgun, laser, flamer, grenade, sword, ball, gatling]
    # The controller shows the equipped one; the rest start hidden.
    for m in models[1:]:
        m["active"] = False
    return models


def strike_anchor(name, color):
    return node(name, children=[node("slash", comps=[fxkit.burst(
        color, count=22, speed=(3, 6), size=(0.2, 0.35), life=(0.15, 0.3), cone=70,
        direction=(0, 0, 1), space="local", grow=0.1)])])


def hero_template():
    weapon = node("weapon", pos=[0.2, 0.32, 0.3], children=[node("none")] + gun_models())
    bulletpos = node("bulletpos", pos=[0.2, 0.36, 1.0], children=[node("muzzle")])
    hand = node("weapon2", pos=[0, -0.6, 0],
                children=[strike_anchor("fx_weapon6_1_%d" % i, "#bfe6ff") for i in range(1, 5)] +
                         [strike_anchor("fx_weapon6_2_%d" % i, "#ff5c5c") for i in range(1, 5)])
    scarf = part("scarf", [0, 0.5, 0], "box", [0.46, 0.09, 0.32], "#ffe066")
    pack = part("pack", [0, 0.28, -0.2], "box", [0.36, 0.36, 0.14], "#7d5a3c")
    hair = part("hair", [0, 0.36, -0.03], "sphere", [0.46, 0.26, 0.46], "#3a2516")
    band = part("band", [0, 0.33, 0], "box", [0.46, 0.06, 0.46], "#ff3b30")
    anim = model("anim/hero", HERO_BODY, yaw=-30,
                 chest_extra=[scarf, pack, weapon, bulletpos], head_extra=[hair, band], arm_r_extra=[hand])
    fx = [
        # The controller moves this very object between layers 0 and 8, so the
        # dust must sit on it, not on a child.
        node("walksmoke", layer=8, comps=[fxkit.dust()]),
        node("checkammo", pos=[0, 2.25, 0], comps=[{"type": "Animator", "controller": "anim/checkammo"}],
             children=[node("ring", scale=[0, 0, 0], comps=[glowmesh("cylinder", [0.5, 0.04, 0.5], "#ffd23f")])]),
        node("breakoutfx", active=False, comps=[fxkit.ring("#ff3b2f", 0.6, rate=50, life=(0.5, 0.8))]),
        node("fx_levelup", comps=[fxkit.burst("#ffd84a", count=40, speed=(1, 3), life=(0.6, 1.0),
                                              direction=(0, 1, 0), cone=35, radius=0.5, gravity=-0.2)]),
        node("fx_hpup", comps=[fxkit.burst("#5dff8a", count=24, speed=(0.8, 2), life=(0.6, 0.9),
                                           direction=(0, 1, 0), cone=25, radius=0.4)]),
        node("tranrote"),
    ]
    return node("player", comps=[
        {"type": "playcontarl"},
        {"type": "CharacterController", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}],
        children=[anim] + fx)


BOSS_BODY = dict(HERO_BODY, **{"selfGlow": 0.08, "shirt": "#1d1f27", "sleeve": "#262a35", "pants": "#15161c",
                               "skin": "#b9a293", "width": 0.6, "torso": 0.6, "arm": 0.68,
                               "hip": 0.9, "leg": 0.86, "shadow": 1.3})


def boss_weapons():
    """Children by boss weapon id: 1 gun, 2 spread gun, 3 laser, 6 sword, 7 ball laser."""
    def gun(name, body, glow, barrel=0.3, width=0.11):
        return node(name, children=[
            part("body", [0, 0, 0.1], "box", [width, 0.16, 0.62], "#2a2d33"),
            part("glow", [0, 0.1, 0.1], "box", [width * 0.6, 0.03, 0.5], body, glow=glow),
            part("barrel", [0, 0.02, 0.5], "cylinder", [width * 0.6, barrel, width * 0.6], "#4b5058", rot=[90, 0, 0]),
            muzzle_node(0.7, body)])
    sword = node("W6", pos=[0.16, -0.1, 0.1], rot=[-35, 0, 0], children=[
        part("grip", [0, 0, 0], "cylinder", [0.06, 0.24, 0.06], "#111111"),
        part("blade", [0, 0.75, 0], "box", [0.06, 1.2, 0.12], "#ffd6d6", glow=[1.0, 0.2, 0.15]),
        node("bfx", pos=[0, 0.8, 0], comps=[fxkit.muzzle("#ff6b5b")])])
    kids = [node("W0"), gun("W1", "#ffb02e", [0.9, 0.5, 0.1], 0.3, 0.14), gun("W2", "#ff6b2e", [0.9, 0.3, 0.1], 0.22, 0.16),
            gun("W3", "#59d7ff", [0.1, 0.6, 1.0]),
            node("W4", children=[muzzle_node(0.5)]), node("W5", children=[muzzle_node(0.5)]),
            sword, gun("W7", "#c77dff", [0.6, 0.2, 1.0])]
    # Phase one holds the gun; the boss shows each weapon as its phase starts.
    for k in kids[2:]:
        k["active"] = False
    return kids


def boss_template():
    weapon = node("weapon", pos=[0.1, 0.36, 0.34], children=boss_weapons())
    bulletpos = node("bulletpos", pos=[0.1, 0.4, 1.1])
    # The boss's slash is centred on the parent of "weapon2": the chest.
    hand = node("weapon2", pos=[0, 0.3, 0.3])
    horns = [part("hornL", [-0.16, 0.45, 0], "cone", [0.1, 0.3, 0.1], "#e8e0d0", rot=[0, 0, 20]),
             part("hornR", [0.16, 0.45, 0], "cone", [0.1, 0.3, 0.1], "#e8e0d0", rot=[0, 0, -20])]
    visor = part("visor", [0, 0.26, 0.2], "box", [0.36, 0.07, 0.08], "#ff2a2a", glow=[1.0, 0.1, 0.1])
    cape = part("cape", [0, 0.1, -0.2], "box", [0.62, 0.9, 0.05], "#7a0f16", rot=[12, 0, 0])
    pads = [part("padL", [-0.36, 0.56, 0], "box", [0.26, 0.14, 0.34], "#3a3f4d"),
            part("padR", [0.36, 0.56, 0], "box", [0.26, 0.14, 0.34], "#3a3f4d")]
    anim = model("anim/boss", BOSS_BODY, chest_extra=[weapon, bulletpos, cape, hand] + pads,
                 head_extra=horns + [visor])
    slash = node("fx_weapon6_2_4", children=[node("slash", comps=[fxkit.burst(
        "#ff4d3d", count=40, speed=(4, 8), size=(0.3, 0.5), life=(0.2, 0.35), cone=80,
        direction=(0, 0, 1), space="local", grow=0.1)])])
    fx = [
        node("blood", pos=[0, 2.3, 0]),
        node("breakoutfx", active=False, comps=[fxkit.ring("#ff2a2a", 0.8, rate=60)]),
        node("PlayerBossAtk3Fx", pos=[0, 1.3, 0.9], children=[node("charge", comps=[fxkit.stream(
            "#6fe3ff", rate=50, speed=(-1.5, -0.8), size=(0.12, 0.2), life=(0.3, 0.5), cone=180,
            radius=0.6, grow=0.2, play=False, space="local")])]),
        slash,
    ]
    return node("player_Boss", comps=[
        {"type": "CharacterController", "center": [0, 1.0, 0], "radius": 0.5, "height": 2.0}],
        children=[anim] + fx)


def write_all(out, write):
    write(out, "prefab/player.json", hero_template())
    write(out, "prefab/player_Boss.json", boss_template())
    write(out, "anim/hero.json", clips.hero_controller())
    write(out, "anim/boss.json", clips.boss_controller())
    write(out, "anim/checkammo.json", clips.reload_ring_controller())
