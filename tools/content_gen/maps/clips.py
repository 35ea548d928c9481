"""Animation controllers for the part-built characters.

Clips only turn pivots (shoulders, hips, waist, neck) whose rest rotation is
zero, plus a small bob of the body root, so one clip family fits every body
size. Paths are from the object that carries the Animator ("anim").
"""

BODY = "Object12"
POSE = BODY + "/pose"
LEG_L, LEG_R = POSE + "/legL", POSE + "/legR"
SPINE = POSE + "/spine"
CHEST = SPINE + "/chest"
HEAD = CHEST + "/head"
ARM_L, ARM_R = CHEST + "/armL", CHEST + "/armR"


def rot(path, *keys):
    return {"path": path, "property": "rotation", "keys": [list(k) for k in keys]}


def pos(path, *keys):
    return {"path": path, "property": "position", "keys": [list(k) for k in keys]}


def scl(path, *keys):
    return {"path": path, "property": "scale", "keys": [list(k) for k in keys]}


def clip(channels, length, loop, events=None):
    c = {"loop": loop, "length": length, "channels": channels}
    if events:
        c["events"] = events
    return c


def swing(path, t, amp, base=(0, 0, 0), axis=0):
    """A looping two-way swing about one axis: out, back, the other way, back."""
    keys = []
    for f, s in [(0, 0), (0.25, 1), (0.5, 0), (0.75, -1), (1.0, 0)]:
        v = list(base)
        v[axis] += amp * s
        keys.append([round(f * t, 4)] + [round(x, 2) for x in v])
    return rot(path, *keys)


def bob(t, height, rest=(0, 0, 0)):
    x, y, z = rest
    return pos(BODY, [0, x, y, z], [t / 4, x, y + height, z], [t / 2, x, y, z],
               [3 * t / 4, x, y + height, z], [t, x, y, z])


def when(param, op, value=None):
    c = {"param": param, "op": op}
    if value is not None:
        c["value"] = value
    return c


def tr(src, dst, conds=None, exit_time=None, duration=0.1, to_self=False):
    t = {"from": src, "to": dst, "duration": duration}
    if conds:
        t["conditions"] = conds
    if exit_time is not None:
        t["exitTime"] = exit_time
    if to_self:
        t["toSelf"] = True
    return t


# ---- hero ----------------------------------------------------------------

AIM_R = (-82, -4, 0)
AIM_L = (-74, 32, 0)


def hero_controller():
    aim = [rot(ARM_R, [0, *AIM_R]), rot(ARM_L, [0, *AIM_L])]
    sword_r, sword_l = (-35, 0, 8), (10, 0, -12)
    strikes = {
        "strike1": [rot(SPINE, [0, 0, -35, 0], [0.12, 0, 40, 0], [0.25, 0, 20, 0]),
                    rot(ARM_R, [0, -95, -60, 0], [0.12, -95, 50, 0], [0.25, -70, 40, 0])],
        "strike2": [rot(SPINE, [0, 0, 40, 0], [0.12, 0, -35, 0], [0.25, 0, -15, 0]),
                    rot(ARM_R, [0, -95, 50, 0], [0.12, -95, -60, 0], [0.25, -70, -40, 0])],
        "strike3": [rot(SPINE, [0, -12, 0, 0], [0.12, 18, 0, 0], [0.25, 10, 0, 0]),
                    rot(ARM_R, [0, -170, 0, 0], [0.12, -40, 0, 0], [0.25, -30, 0, 0])],
    }
    clips = {
        "idle": clip(aim + [rot(SPINE, [0, 0, 0, 0], [0.8, 2, 0, 0], [1.6, 0, 0, 0]),
                            rot(LEG_L, [0, 0, 0, 0]), rot(LEG_R, [0, 0, 0, 0]),
                            rot(BODY, [0, 0, 0, 0]), pos(BODY, [0, 0, 0, 0])], 1.6, True),
        "walk": clip(aim + [swing(LEG_L, 0.6, 32), swing(LEG_R, 0.6, -32), bob(0.6, 0.05),
                            rot(SPINE, [0, 6, 0, 0])], 0.6, True),
        "shoot": clip([rot(ARM_R, [0, *AIM_R], [0.05, -92, -4, 0], [0.15, *AIM_R]),
                       rot(ARM_L, [0, *AIM_L]),
                       rot(SPINE, [0, 0, 0, 0], [0.05, -6, 0, 0], [0.15, 0, 0, 0])], 0.15, False),
        "dead": clip([rot(BODY, [0, 0, 0, 0], [0.7, -86, 0, 0]),
                      rot(ARM_R, [0, -20, 0, 0], [0.7, -160, 0, 30]),
                      rot(ARM_L, [0, -20, 0, 0], [0.7, -160, 0, -30]),
                      rot(LEG_L, [0, 0, 0, 0]), rot(LEG_R, [0, 0, 0, 0])], 0.7, False),
        "roar": clip([rot(ARM_R, [0, 0, 0, 0], [0.3, -150, 0, 25], [1.25, -150, 0, 25]),
                      rot(ARM_L, [0, 0, 0, 0], [0.3, -150, 0, -25], [1.25, -150, 0, -25]),
                      rot(SPINE, [0, 0, 0, 0], [0.3, -14, 0, 0], [1.0, -14, 0, 0], [1.25, 0, 0, 0]),
                      rot(HEAD, [0, 0, 0, 0], [0.3, -20, 0, 0], [1.25, -20, 0, 0]),
                      pos(BODY, [0, 0, 0, 0], [0.2, 0, 0.15, 0], [0.4, 0, 0, 0])], 1.25, False),
        "swordIdle": clip([rot(ARM_R, [0, *sword_r]), rot(ARM_L, [0, *sword_l]),
                           rot(SPINE, [0, 0, 10, 0]), rot(LEG_L, [0, 0, 0, 0]), rot(LEG_R, [0, 0, 0, 0])],
                          1.0, True),
        "swordRun": clip([swing(LEG_L, 0.5, 38), swing(LEG_R, 0.5, -38), swing(ARM_L, 0.5, -30),
                          rot(ARM_R, [0, *sword_r]), rot(SPINE, [0, 12, 10, 0]), bob(0.5, 0.06)], 0.5, True),
    }
    for name, chans in strikes.items():
        clips[name] = clip(chans, 0.25, False)
    clips["aimHold"] = clip(aim, 1.0, True)
    clips["shootWalk"] = clip([rot(ARM_R, [0, *AIM_R], [0.05, -92, -4, 0], [0.15, *AIM_R]),
                               rot(ARM_L, [0, *AIM_L]), rot(SPINE, [0, 6, 0, 0], [0.05, 0, 0, 0], [0.15, 6, 0, 0])],
                              0.15, True)
    clips["swordCarry"] = clip([rot(ARM_R, [0, *sword_r]), rot(ARM_L, [0, *sword_l])], 1.0, True)

    not_strike = [when("Atk", "!=", 21), when("Atk", "!=", 22), when("Atk", "!=", 23)]
    base_states = ["idle", "walk", "shoot", "dead", "roar", "swordIdle", "swordRun",
                   "strike1", "strike2", "strike3"]
    base_tr = [
        tr("any", "dead", [when("Run", "==", 3)], duration=0.05),
        tr("any", "roar", [when("Run", "==", 100)], duration=0.05),
        tr("any", "strike1", [when("Atk", "==", 21)], duration=0.03),
        tr("any", "strike2", [when("Atk", "==", 22)], duration=0.03),
        tr("any", "strike3", [when("Atk", "==", 23)], duration=0.03),
        tr("any", "shoot", [when("Run", "==", 10)], duration=0.02, to_self=True),
        tr("any", "walk", [when("Run", "==", 1)], duration=0.12),
        tr("any", "swordRun", [when("Run", "==", 29)] + not_strike, duration=0.12),
        tr("any", "swordIdle", [when("Run", "==", 20)] + not_strike, duration=0.12),
    ]
    for s in ["walk", "swordIdle", "swordRun", "roar", "dead", "strike1", "strike2", "strike3"]:
        base_tr.append(tr(s, "idle", [when("Run", "==", 0)], duration=0.15))
    base_tr.append(tr("shoot", "idle", [when("Run", "==", 0)], exit_time=1, duration=0.08))
    layers = [
        {"name": "Base", "default": "idle",
         "states": [{"name": s, "clip": s} for s in base_states], "transitions": base_tr},
        {"name": "Atk", "weight": 0, "default": "aim",
         "states": [{"name": "aim", "clip": "aimHold"}, {"name": "shootWalk", "clip": "shootWalk"}],
         "transitions": [tr("aim", "shootWalk", [when("Atk", "==", 1)]),
                         tr("shootWalk", "aim", [when("Atk", "!=", 1)])]},
        {"name": "Weapon5", "weight": 0, "default": "carry",
         "states": [{"name": "carry", "clip": "swordCarry"}, {"name": "slash1", "clip": "strike1"},
                    {"name": "slash2", "clip": "strike2"}, {"name": "slash3", "clip": "strike3"}],
         "transitions": [tr("any", "slash1", [when("Atk", "==", 21)], duration=0.03),
                         tr("any", "slash2", [when("Atk", "==", 22)], duration=0.03),
                         tr("any", "slash3", [when("Atk", "==", 23)], duration=0.03),
                         tr("slash1", "carry", exit_time=1), tr("slash2", "carry", exit_time=1),
                         tr("slash3", "carry", exit_time=1)]},
    ]
    return {"parameters": [{"name": "Run", "type": "int"}, {"name": "Atk", "type": "int"}],
            "clips": clips, "layers": layers}


# ---- final boss: the hero's moves plus bombardment and the phase roar -----

def boss_controller():
    c = hero_controller()
    c["clips"]["bombard"] = clip([rot(ARM_R, [0, -170, 0, 10]), rot(ARM_L, [0, -170, 0, -10]),
                                  rot(SPINE, [0, -10, 0, 0], [0.5, -4, 0, 0], [1, -10, 0, 0])], 1.0, True)
    base = c["layers"][0]
    base["states"].append({"name": "bombard", "clip": "bombard"})
    base["transitions"].insert(2, tr("any", "bombard", [when("Run", "==", 99)], duration=0.1))
    base["transitions"].append(tr("bombard", "idle", [when("Run", "==", 0)], duration=0.15))
    # The boss fires with "Atk" 1 while standing too, so the aiming layer plays the shot.
    return c


# ---- enemies ---------------------------------------------------------------

def enemy_controller(style):
    """style: dict with walk period, leg and arm swing, lean sway, attack kind."""
    t = style["period"]
    legs, arms = style["legs"], style["arms"]
    reach = style.get("reach", -70)
    run = [swing(LEG_L, t, legs), swing(LEG_R, t, -legs), bob(t, style.get("bob", 0.04))]
    if style.get("pump"):
        run += [swing(ARM_L, t, -arms, base=(-20, 0, 0)), swing(ARM_R, t, arms, base=(-20, 0, 0))]
    else:
        run += [swing(ARM_L, t, arms, base=(reach, 0, -6)), swing(ARM_R, t, -arms, base=(reach, 0, 6))]
    run.append(swing(SPINE, t * 2, style.get("sway", 5), axis=2))
    idle = [rot(ARM_L, [0, reach * 0.5, 0, -6], [1.2, reach * 0.55, 0, -8], [2.4, reach * 0.5, 0, -6]),
            rot(ARM_R, [0, reach * 0.5, 0, 6], [1.2, reach * 0.45, 0, 8], [2.4, reach * 0.5, 0, 6]),
            rot(HEAD, [0, 0, 0, 8], [1.2, 6, 0, -6], [2.4, 0, 0, 8]),
            rot(LEG_L, [0, 0, 0, 0]), rot(LEG_R, [0, 0, 0, 0]), rot(SPINE, [0, 0, 0, 0])]
    kind = style["attack"]
    if kind == "slam":
        atk = [rot(ARM_L, [0, -60, 0, 0], [0.25, -175, 0, -10], [0.45, -40, 0, 0], [0.7, -50, 0, 0]),
               rot(ARM_R, [0, -60, 0, 0], [0.25, -175, 0, 10], [0.45, -40, 0, 0], [0.7, -50, 0, 0]),
               rot(SPINE, [0, 0, 0, 0], [0.25, -12, 0, 0], [0.45, 28, 0, 0], [0.7, 8, 0, 0])]
        length = 0.7
    elif kind == "spit":
        atk = [rot(SPINE, [0, 0, 0, 0], [0.2, -15, 0, 0], [0.35, 25, 0, 0], [0.6, 0, 0, 0]),
               rot(HEAD, [0, 0, 0, 0], [0.2, -25, 0, 0], [0.35, 20, 0, 0], [0.6, 0, 0, 0])]
        length = 0.6
    elif kind == "throw":
        atk = [rot(ARM_R, [0, -40, 0, 0], [0.25, -200, 0, 0], [0.4, -60, 0, 0], [0.6, -40, 0, 0]),
               rot(SPINE, [0, 0, 0, 0], [0.25, -10, -25, 0], [0.4, 15, 20, 0], [0.6, 0, 0, 0])]
        length = 0.6
    elif kind == "shoot":
        atk = [rot(ARM_R, [0, *AIM_R], [0.06, -95, -4, 0], [0.2, *AIM_R], [0.5, *AIM_R]),
               rot(ARM_L, [0, *AIM_L]), rot(SPINE, [0, 0, 0, 0], [0.06, -6, 0, 0], [0.2, 0, 0, 0])]
        length = 0.5
    elif kind == "bite":
        atk = [rot(SPINE, [0, 0, 0, 0], [0.15, -10, 0, 0], [0.3, 20, 0, 0], [0.5, 0, 0, 0]),
               rot(HEAD, [0, 0, 0, 0], [0.15, -30, 0, 0], [0.3, 25, 0, 0], [0.5, 0, 0, 0])]
        length = 0.5
    else:  # claw: both arms rake down and across
        atk = [rot(ARM_L, [0, -90, 0, 0], [0.2, -150, 25, 0], [0.4, -40, -20, 0], [0.6, -70, 0, 0]),
               rot(ARM_R, [0, -90, 0, 0], [0.2, -150, -25, 0], [0.4, -40, 20, 0], [0.6, -70, 0, 0]),
               rot(SPINE, [0, 0, 0, 0], [0.2, -8, 0, 0], [0.4, 22, 0, 0], [0.6, 0, 0, 0])]
        length = 0.6
    wait = [rot(ARM_L, [0, -60, 0, 0], [0.3, -160, 0, -20]), rot(ARM_R, [0, -60, 0, 0], [0.3, -160, 0, 20]),
            rot(SPINE, [0, 0, 0, 0], [0.3, -15, 0, 0]), rot(HEAD, [0, 0, 0, 0], [0.3, -20, 0, 0])]
    extra = []
    if style.get("pulse"):
        p = style["pulse"]
        extra = [scl(p, [0, 1, 1, 1], [0.25, 1.18, 1.18, 1.18], [0.5, 1, 1, 1])]
        run += [scl(p, [0, 1, 1, 1], [t / 2, 1.15, 1.15, 1.15], [t, 1, 1, 1])]
    clips = {"idle": clip(idle + extra, 2.4, True), "run": clip(run, t, True),
             "Atk": clip(atk, length, False), "Wait": clip(wait, 0.6, True)}
    run_on, run_off = [when("run", "true")], [when("run", "false")]
    layers = [{"name": "Base", "default": "idle",
               "states": [{"name": "idle", "clip": "idle"}, {"name": "run", "clip": "run"},
                          {"name": "Atk", "clip": "Atk", "speed": style.get("atkSpeed", 1)},
                          {"name": "Wait", "clip": "Wait"}],
               "transitions": [tr("idle", "run", run_on, duration=0.15), tr("run", "idle", run_off, duration=0.2),
                               tr("Atk", "run", run_on, exit_time=1, duration=0.12),
                               tr("Atk", "idle", run_off, exit_time=1, duration=0.15),
                               tr("Wait", "run", run_on, duration=0.15)]}]
    return {"parameters": [{"name": "run", "type": "bool"}], "clips": clips, "layers": layers}


def reload_ring_controller():
    ring = "ring"
    return {"parameters": [],
            "clips": {"hidden": clip([scl(ring, [0, 0, 0, 0])], 1.0, True),
                      "fire": clip([scl(ring, [0, 0.2, 1, 0.2], [0.95, 1, 1, 1], [1.0, 0, 0, 0]),
                                    rot(ring, [0, 0, 0, 0], [1.0, 0, 360, 0])], 1.0, False)},
            "layers": [{"name": "Base", "default": "hidden",
                        "states": [{"name": "hidden", "clip": "hidden"}, {"name": "fire", "clip": "fire"}],
                        "transitions": [tr("fire", "hidden", exit_time=1, duration=0)]}]}


def popup_controller(target, rise=1.2):
    return {"parameters": [],
            "clips": {"hidden": clip([scl(target, [0, 0, 0, 0])], 1.0, True),
                      "fire": clip([scl(target, [0, 0.3, 0.3, 0.3], [0.15, 1.2, 1.2, 1.2], [0.3, 1, 1, 1],
                                        [1.1, 1, 1, 1], [1.3, 0, 0, 0]),
                                    pos(target, [0, 0, 2.2, 0], [1.3, 0, 2.2 + rise, 0])], 1.3, False)},
            "layers": [{"name": "Base", "default": "hidden",
                        "states": [{"name": "hidden", "clip": "hidden"}, {"name": "fire", "clip": "fire"}],
                        "transitions": [tr("fire", "hidden", exit_time=1, duration=0)]}]}


def spin_controller(state, target):
    return {"parameters": [],
            "clips": {state: clip([rot(target, [0, 0, 0, 0], [1, 0, 360, 0]),
                                   scl(target, [0, 0.2, 0.2, 0.2], [0.2, 1, 1, 1], [1, 1, 1, 1])], 1.0, True)},
            "layers": [{"name": "Base", "default": state, "states": [{"name": state, "clip": state}]}]}
