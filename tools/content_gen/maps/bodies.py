"""Part-built low-poly bodies: a pivot at every joint so clips can swing limbs.

Layout under the model object ("anim"):
  Object12 (body root, feet on the ground) / pose (hips; static posture)
    legL, legR (hip pivots)   spine (waist pivot) / chest (static lean)
      head (neck pivot), armL, armR (shoulder pivots)
"""
from jsonkit import blob_shadow, hex_glow, mesh, node, part as plain_part


def body(b, chest_extra=(), head_extra=(), arm_r_extra=(), arm_l_extra=(), pose_extra=()):
    # A little self-light keeps characters above the ground on night maps.
    k = b.get("selfGlow", 0.1)

    def part(name, pos, shape, size, tint, **kw):
        return plain_part(name, pos, shape, size, tint, glow=hex_glow(tint, k), **kw)

    hip, leg, lw = b["hip"], b["leg"], b.get("legW", 0.17)
    w, d, th = b["width"], b.get("depth", 0.28), b["torso"]
    hs, arm, aw = b["head"], b["arm"], b.get("armW", 0.14)
    skin, shirt, pants = b["skin"], b["shirt"], b["pants"]
    shoes = b.get("shoes", "#26221f")

    def leg_node(name, x):
        return part(name, [x, -0.04, 0], "box", [lw, leg, lw * 1.05], pants, offset=[0, -leg / 2, 0],
                    children=[part("foot", [0, -leg + 0.04, 0.05], "box", [lw * 1.05, 0.09, lw * 1.6], shoes)])

    def arm_node(name, x, extra):
        hand = part("hand", [0, -arm, 0], "sphere", [aw * 1.25] * 3, b.get("hands", skin))
        sleeve = b.get("sleeve", shirt)
        return part(name, [x, th - 0.07, 0], "box", [aw, arm, aw], sleeve, offset=[0, -arm / 2, 0],
                    children=[hand] + list(extra))

    head = part("head", [0, th, 0], "sphere", [hs, hs * 1.05, hs], skin, offset=[0, hs * 0.48, 0],
                children=list(head_extra))
    chest = node("chest", rot=[b.get("lean", 0), 0, 0],
                 comps=[mesh("box", [w, th, d], shirt, offset=[0, th / 2, 0], glow=hex_glow(shirt, k))],
                 children=[head, arm_node("armL", -(w / 2 + aw / 2), arm_l_extra),
                           arm_node("armR", w / 2 + aw / 2, arm_r_extra)] + list(chest_extra))
    spine = node("spine", pos=[0, 0.08, 0], children=[chest])
    pose = node("pose", pos=[0, hip, 0], rot=[b.get("pitch", 0), 0, 0],
                comps=[mesh("box", [w * 0.9, 0.2, d * 0.95], pants, glow=hex_glow(pants, k))],
                children=[leg_node("legL", -w * 0.24), leg_node("legR", w * 0.24), spine] + list(pose_extra))
    return node("Object12", children=[pose])


def model(controller, b, yaw=0.0, scale=None, **extras):
    """The animated model object with its ground shadow."""
    shadow = node("shadow", comps=[blob_shadow(b.get("shadow", 0.9))])
    anim = node("anim", rot=[0, yaw, 0] if yaw else None, scale=scale,
                comps=[{"type": "Animator", "controller": controller}],
                children=[shadow, body(b, **extras)])
    return anim
