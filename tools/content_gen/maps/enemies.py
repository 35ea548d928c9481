"""One template per enemy row ("enemy/e" + pool index) and its animation.

Bodies are desaturated greens, greys and browns; each kind gets one accent
colour and its own size or posture so it reads from the run camera.
"""
import clips
from bodies import model
from jsonkit import blob_shadow, node, part

ZSKIN, ZSKIN2, ZSKIN3 = "#9fb08a", "#a7a58c", "#8e9f93"
RAGS, RAGS2, RAGS3 = "#6b5d4c", "#5c6460", "#6a5a62"
PANTS, PANTS2 = "#4a4a52", "#4f473d"

BASE = {"hip": 0.82, "leg": 0.78, "width": 0.5, "depth": 0.28, "torso": 0.52, "head": 0.4,
        "arm": 0.62, "skin": ZSKIN, "shirt": RAGS, "pants": PANTS, "shoes": "#2f2a26"}

WALK = {"period": 1.1, "legs": 22, "arms": 8, "sway": 6, "attack": "claw"}
RUN = {"period": 0.45, "legs": 42, "arms": 40, "sway": 3, "attack": "claw", "pump": True, "bob": 0.07}
HEAVY = {"period": 1.3, "legs": 18, "arms": 6, "sway": 8, "attack": "slam", "bob": 0.06}


def kind(name, style, radius=0.4, height=1.8, blood=2.1, **b):
    return {"name": name, "style": style, "radius": radius, "height": height, "blood": blood,
            "body": dict(BASE, **{k: v for k, v in b.items() if k not in ("extras", "scale")}),
            "extras": b.get("extras", {}), "scale": b.get("scale")}


def glowing(name, pos, shape, size, color, glow):
    return part(name, pos, shape, size, color, glow=glow)


def kinds():
    K = []
    # 0 walker: the plain shambler, a dull red shirt.
    K.append(kind("walker", WALK, shirt="#7a4a44", lean=10))
    # 1 runner: thin, leaning hard forward, a yellow hoodie.
    K.append(kind("runner", dict(RUN), shirt="#c9a227", sleeve="#b8941f", width=0.42, torso=0.48,
                  lean=28, skin=ZSKIN2, extras={"head_extra": [part("hood", [0, 0.24, -0.06], "sphere",
                                                                     [0.44, 0.4, 0.44], "#b8941f")]}))
    # 2 crawler: body flat to the ground, dragging itself on its arms.
    K.append(kind("crawler", dict(WALK, period=0.8, legs=10, arms=30, reach=-150, attack="bite"),
                  radius=0.35, blood=1.0, hip=0.32, pitch=72, lean=0, skin="#8a9a78", shirt="#4e5a4a",
                  shadow=1.2))
    # 3 spitter: a glowing acid sac on the back and throat.
    K.append(kind("spitter", dict(WALK, attack="spit"), shirt="#55604a", skin="#a3b58a", lean=12,
                  extras={"chest_extra": [glowing("sac", [0, 0.32, -0.24], "sphere", [0.42, 0.46, 0.36],
                                                  "#9dff3a", [0.35, 0.9, 0.1])],
                          "head_extra": [glowing("throat", [0, 0.06, 0.14], "sphere", [0.2] * 3,
                                                 "#b8ff5a", [0.3, 0.8, 0.1])]}))
    # 4 riot walker: helmet, armour and a riot shield.
    K.append(kind("riot_walker", WALK, shirt="#2f3a4f", sleeve="#2a3346", pants="#262b36", width=0.56,
                  extras={"head_extra": [part("helmet", [0, 0.26, 0], "sphere", [0.46, 0.34, 0.46], "#1f2633"),
                                         part("visor", [0, 0.2, 0.16], "box", [0.34, 0.1, 0.12], "#8fb8d8")],
                          "arm_l_extra": [part("shield", [0.05, -0.35, 0.2], "box", [0.08, 0.85, 0.6], "#8fa3b8",
                                               rot=[0, 90, 0])],
                          "chest_extra": [part("stripe", [0, 0.3, 0.15], "box", [0.58, 0.06, 0.02], "#f2f2f2")]}))
    # 5 brute: wide, huge arms, a red vest.
    K.append(kind("brute", HEAVY, radius=0.55, height=2.2, blood=2.6, width=0.8, depth=0.42, torso=0.62,
                  arm=0.72, armW=0.24, legW=0.24, head=0.38, shirt="#8c2f2a", skin=ZSKIN3, lean=14, shadow=1.4))
    # 6 thrower: long arms, a sack of rocks slung on the back, orange accent.
    K.append(kind("thrower", dict(WALK, attack="throw"), arm=0.74, shirt="#a8632a", skin=ZSKIN2,
                  extras={"chest_extra": [part("sack", [0.1, 0.3, -0.22], "sphere", [0.38, 0.42, 0.3], "#7b6a52")],
                          "arm_r_extra": [part("rock", [0, -0.78, 0.04], "sphere", [0.22] * 3, "#77736b")]}))
    # 7 hound: a four-legged dog.
    K.append({"name": "hound", "dog": True, "radius": 0.4, "height": 1.0, "blood": 1.2})
    # 8 firefighter: bright yellow coat with reflective bands, helmet.
    K.append(kind("firefighter", HEAVY, radius=0.5, blood=2.3, width=0.6, depth=0.34, shirt="#c7a21b",
                  sleeve="#b8951a", pants="#3b3524",
                  extras={"head_extra": [part("helmet", [0, 0.3, -0.02], "sphere", [0.5, 0.3, 0.56], "#d93a1e")],
                          "chest_extra": [part("band", [0, 0.18, 0], "box", [0.62, 0.06, 0.36], "#e7f2ec",
                                               glow=[0.15, 0.2, 0.18]),
                                          part("tank", [0, 0.3, -0.24], "cylinder", [0.22, 0.46, 0.22], "#8d8d8d")]}))
    # 9 spiker: bone spikes along the back.
    spikes = [part("spike%d" % i, [0, 0.12 + 0.14 * i, -0.17], "cone", [0.1, 0.32, 0.1], "#efe6cf", rot=[-60, 0, 0])
              for i in range(4)]
    K.append(kind("spiker", dict(WALK, attack="throw"), shirt="#5a4f46", skin="#b0a98f", lean=16,
                  extras={"chest_extra": spikes}))
    # 10 butcher: big, bloody apron and a cleaver.
    K.append(kind("butcher", dict(HEAVY, atkSpeed=0.8), radius=0.55, height=2.1, blood=2.5, width=0.72,
                  depth=0.44, torso=0.6, armW=0.2, legW=0.22, shirt="#d8d2c4", skin="#b29a8a", shadow=1.3,
                  extras={"chest_extra": [part("stain", [0.05, 0.22, 0.23], "box", [0.4, 0.3, 0.02], "#9e1b1b")],
                          "arm_r_extra": [part("cleaver", [0, -0.75, 0.2], "box", [0.05, 0.3, 0.42], "#c9ccd1")]}))
    # 11 leaper: long crouched legs, purple accent.
    K.append(kind("leaper", dict(RUN, period=0.6, attack="claw"), hip=0.7, leg=0.68, lean=30, shirt="#5e3a78",
                  skin=ZSKIN2, width=0.44, pitch=8))
    # 12 soldier: camouflage, helmet and a rifle.
    K.append(kind("soldier", dict(WALK, attack="shoot", arms=4, reach=-80), shirt="#56613f", sleeve="#4b5537",
                  pants="#3f4631",
                  extras={"head_extra": [part("helmet", [0, 0.28, 0], "sphere", [0.46, 0.3, 0.48], "#3d4630")],
                          "chest_extra": [part("rifle", [0.1, 0.34, 0.36], "box", [0.08, 0.12, 0.8], "#2d2f2f")]}))
    # 13 tank: the giant, steel plates.
    K.append(kind("tank", dict(HEAVY, period=1.5, atkSpeed=0.8), radius=0.7, height=2.8, blood=3.3,
                  width=0.95, depth=0.55, torso=0.78, arm=0.9, armW=0.32, legW=0.32, hip=1.0, leg=0.96,
                  head=0.42, shirt="#4f5866", skin="#8b9689", lean=12, shadow=1.8,
                  extras={"chest_extra": [part("plate", [0, 0.5, 0.28], "box", [0.8, 0.5, 0.06], "#7b8fa8"),
                                          part("padL", [-0.55, 0.72, 0], "box", [0.34, 0.2, 0.5], "#7b8fa8"),
                                          part("padR", [0.55, 0.72, 0], "box", [0.34, 0.2, 0.5], "#7b8fa8")]}))
    # 14 screamer: thin, a glowing open mouth.
    K.append(kind("screamer", dict(WALK, attack="spit"), width=0.42, shirt="#7a3060", skin="#b6b39f",
                  extras={"head_extra": [glowing("mouth", [0, 0.12, 0.17], "sphere", [0.18, 0.22, 0.1],
                                                 "#ff5fd2", [0.8, 0.2, 0.6])]}))
    # 15 bloater: a swollen belly with glowing boils.
    K.append(kind("bloater", dict(HEAVY, attack="spit"), radius=0.6, blood=2.3, width=0.7, shirt="#6d6a3c",
                  skin="#a8ad7a", shadow=1.4,
                  extras={"chest_extra": [part("belly", [0, 0.22, 0.14], "sphere", [0.9, 0.8, 0.8], "#a8ad7a"),
                                          glowing("boil1", [0.22, 0.34, 0.5], "sphere", [0.16] * 3, "#d8ff4a",
                                                  [0.5, 0.7, 0.05]),
                                          glowing("boil2", [-0.2, 0.14, 0.5], "sphere", [0.12] * 3, "#d8ff4a",
                                                  [0.5, 0.7, 0.05])]}))
    # 16 stalker: dark, hunched, long claws and cyan eyes.
    claws = lambda s: [part("claw", [0, -0.7, 0.1], "cone", [0.12, 0.3, 0.12], "#e0f7ff", rot=[150, 0, 0])]
    K.append(kind("stalker", dict(RUN, period=0.5, attack="claw"), shirt="#2b2f36", skin="#6f7a78", lean=35,
                  arm=0.72, extras={"head_extra": [glowing("eyes", [0, 0.22, 0.18], "box", [0.26, 0.05, 0.04],
                                                           "#62f5ff", [0.2, 0.9, 1.0])],
                                    "arm_l_extra": claws(1), "arm_r_extra": claws(-1)}))
    # 17 exploder: an orange belly bomb that pulses as it runs.
    K.append(kind("exploder", dict(RUN, period=0.55, pulse=clips.CHEST + "/bomb"), shirt="#5b4a3a",
                  skin=ZSKIN2, lean=15,
                  extras={"chest_extra": [glowing("bomb", [0, 0.24, 0.18], "sphere", [0.5, 0.5, 0.42], "#ff8a1f",
                                                  [1.0, 0.45, 0.05])]}))
    # 18 healer: a white coat with a green cross.
    K.append(kind("healer", WALK, shirt="#e3e6e2", sleeve="#d3d6d2", pants="#5b6b64", skin=ZSKIN3,
                  extras={"chest_extra": [glowing("crossV", [0, 0.3, 0.15], "box", [0.08, 0.26, 0.02], "#3dff7a",
                                                  [0.1, 0.9, 0.3]),
                                          glowing("crossH", [0, 0.3, 0.15], "box", [0.26, 0.08, 0.02], "#3dff7a",
                                                  [0.1, 0.9, 0.3])]}))
    # 19 enrager: glowing red veins, fists clenched.
    K.append(kind("enrager", dict(RUN, period=0.6), shirt="#5a2a22", skin="#b08a7a", lean=18,
                  extras={"chest_extra": [glowing("veins", [0, 0.28, 0.15], "box", [0.34, 0.3, 0.02], "#ff3a1a",
                                                  [0.9, 0.15, 0.05])],
                          "head_extra": [glowing("eyes", [0, 0.22, 0.18], "box", [0.24, 0.05, 0.04], "#ff3a1a",
                                                 [1.0, 0.2, 0.05])]}))
    # 20 splitter: rocky fists and lava cracks.
    K.append(kind("splitter", HEAVY, radius=0.55, height=2.2, blood=2.6, width=0.74, depth=0.42, armW=0.22,
                  shirt="#6b5a48", skin="#9a8f7c", shadow=1.4,
                  extras={"chest_extra": [glowing("crack", [0, 0.3, 0.22], "box", [0.06, 0.4, 0.02], "#ff7a1a",
                                                  [1.0, 0.4, 0.05])],
                          "arm_l_extra": [part("fist", [0, -0.7, 0], "box", [0.34, 0.34, 0.34], "#7d7264")],
                          "arm_r_extra": [part("fist", [0, -0.7, 0], "box", [0.34, 0.34, 0.34], "#7d7264")]}))
    return K


DOG = {"legFL": [-0.16, 0.55, 0.32], "legFR": [0.16, 0.55, 0.32], "legBL": [-0.16, 0.55, -0.32],
       "legBR": [0.16, 0.55, -0.32]}


def dog_model():
    body = "#6e6458"
    legs = [part(n, p, "box", [0.12, 0.52, 0.12], "#5a5248", offset=[0, -0.26, 0]) for n, p in DOG.items()]
    head = part("head", [0, 0.75, 0.48], "box", [0.26, 0.24, 0.36], "#7a7064", offset=[0, 0, 0.1],
                children=[part("jaw", [0, -0.1, 0.22], "box", [0.2, 0.07, 0.24], "#a33c3c"),
                          part("earL", [-0.09, 0.15, 0], "cone", [0.07, 0.14, 0.07], body),
                          part("earR", [0.09, 0.15, 0], "cone", [0.07, 0.14, 0.07], body)])
    torso = node("pose", comps=[{"type": "MeshRenderer", "mesh": "box", "size": [0.4, 0.32, 0.9], "tint": body,
                                 "offset": [0, 0.62, 0]}],
                 children=legs + [head, part("tail", [0, 0.7, -0.45], "box", [0.06, 0.06, 0.3], body, rot=[-30, 0, 0]),
                                  part("spine", [0, 0.8, 0], "box", [0.1, 0.05, 0.7], "#b23a3a")])
    shadow = node("shadow", scale=[1, 1, 1.25], comps=[blob_shadow(1.0)])
    return node("anim", scale=[1.35, 1.35, 1.35], comps=[{"type": "Animator", "controller": "anim/e7"}],
                children=[shadow, node("Object12", children=[torso])])


def dog_controller():
    P = "Object12/pose/"
    run = [clips.swing(P + "legFL", 0.4, 45), clips.swing(P + "legBR", 0.4, 45),
           clips.swing(P + "legFR", 0.4, -45), clips.swing(P + "legBL", 0.4, -45), clips.bob(0.4, 0.08)]
    idle = [clips.rot(P + "head", [0, 0, 0, 0], [1, 8, 10, 0], [2, 0, 0, 0])] + \
        [clips.rot(P + n, [0, 0, 0, 0]) for n in DOG]
    atk = [clips.rot(P + "head", [0, 0, 0, 0], [0.15, -25, 0, 0], [0.3, 20, 0, 0], [0.5, 0, 0, 0]),
           clips.pos("Object12", [0, 0, 0, 0], [0.15, 0, 0.1, -0.1], [0.3, 0, 0.05, 0.35], [0.5, 0, 0, 0])]
    wait = [clips.rot(P + "head", [0, 0, 0, 0], [0.3, -20, 0, 0])]
    run_on, run_off = [clips.when("run", "true")], [clips.when("run", "false")]
    return {"parameters": [{"name": "run", "type": "bool"}],
            "clips": {"idle": clips.clip(idle, 2, True), "run": clips.clip(run, 0.4, True),
                      "Atk": clips.clip(atk, 0.5, False), "Wait": clips.clip(wait, 0.6, True)},
            "layers": [{"name": "Base", "default": "idle",
                        "states": [{"name": "idle", "clip": "idle"}, {"name": "run", "clip": "run"},
                                   {"name": "Atk", "clip": "Atk"}, {"name": "Wait", "clip": "Wait"}],
                        "transitions": [clips.tr("idle", "run", run_on), clips.tr("run", "idle", run_off),
                                        clips.tr("Atk", "run", run_on, exit_time=1),
                                        clips.tr("Atk", "idle", run_off, exit_time=1),
                                        clips.tr("Wait", "run", run_on)]}]}


def enemy_template(j, k):
    if k.get("dog"):
        anim = dog_model()
    else:
        anim = model("anim/e%d" % j, k["body"], scale=k["scale"], **k["extras"])
    return node("e%d" % j, tag="enemy", comps=[
        {"type": "CharacterController", "center": [0, k["height"] / 2, 0], "radius": k["radius"],
         "height": k["height"]}],
        children=[anim, node("blood", pos=[0, k["blood"], 0])])


def write_all(out, write):
    for j, k in enumerate(kinds()):
        write(out, "enemy/e%d.json" % j, enemy_template(j, k))
        ctrl = dog_controller() if k.get("dog") else clips.enemy_controller(k["style"])
        write(out, "anim/e%d.json" % j, ctrl)
