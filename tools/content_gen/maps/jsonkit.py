"""Small builders for object-tree JSON: nodes, mesh parts, colliders, particles.

Every coloured surface uses the same white material and carries its colour as a
per-object tint (and light as glow), so the renderer draws all boxes of a map in
one instanced batch, all cylinders in another, and so on.
"""
import json
import os

OBSTACLE = "障碍"


def r3(v):
    return [round(float(x), 3) for x in v]


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None,
         layer=None, active=None, **extra):
    n = {"name": name}
    if tag is not None:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    if pos is not None:
        n["position"] = r3(pos)
    if rot is not None:
        n["rotation"] = r3(rot)
    if scale is not None:
        n["scale"] = r3(scale) if isinstance(scale, (list, tuple)) else r3([scale] * 3)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    n.update(extra)
    return n


def inst(path, pos=None, rot=None, name=None, **extra):
    n = {"instance": path}
    if name:
        n["name"] = name
    if pos is not None:
        n["position"] = r3(pos)
    if rot is not None:
        n["rotation"] = r3(rot)
    n.update(extra)
    return n


def mesh(shape, size, tint, offset=None, glow=None, shadows=True, **extra):
    c = {"type": "MeshRenderer", "mesh": shape, "size": r3(size), "tint": tint}
    if offset is not None and any(offset):
        c["offset"] = r3(offset)
    if glow is not None:
        c["glow"] = r3(glow)
    if not shadows:
        c["castShadows"] = False
    c.update(extra)
    return c


def glowmesh(shape, size, color, offset=None, alpha=None):
    """An unlit additive shape: lamp globes, neon strips, muzzle flashes."""
    c = {"type": "MeshRenderer", "mesh": shape, "size": r3(size), "blend": "additive",
         "tint": color, "fog": False}
    if offset is not None and any(offset):
        c["offset"] = r3(offset)
    return c


def soft_disc(diameter, tint, strength=1.0, blend="additive", y=0.0, alpha=1.0):
    """A round patch on the ground that fades out at its rim: light pools,
    glows and contact shadows."""
    return {"type": "MeshRenderer", "mesh": "plane", "size": r3([diameter, 1, diameter]), "texture": "fx/soft",
            "blend": blend, "tint": tint, "color": [strength, strength, strength, alpha],
            "offset": [0, y, 0] if y else [0, 0, 0], "receiveShadows": False, "castShadows": False}


def blob_shadow(diameter):
    return soft_disc(diameter * 1.15, "#000000", 1.0, blend="alpha", y=0.03, alpha=0.7)


def box_collider(size, center):
    return {"type": "BoxCollider", "center": r3(center), "size": r3(size)}


def solid(name, pos, size, tint, rot=None, shape="box", children=None, glow=None, y0=True):
    """A static obstacle standing on the ground: mesh and matching box collider."""
    centre = [0, size[1] / 2, 0] if y0 else [0, 0, 0]
    comps = [mesh(shape, size, tint, offset=centre, glow=glow), box_collider(size, centre)]
    return node(name, pos=pos, rot=rot, comps=comps, children=children, tag=OBSTACLE)


def part(name, pos, shape, size, tint, offset=None, children=None, rot=None, glow=None):
    comps = [mesh(shape, size, tint, offset=offset, glow=glow)] if shape else None
    return node(name, pos=pos, rot=rot, comps=comps, children=children)


SOFT_DOT = "fx/soft"


def particles(**settings):
    c = {"type": "ParticleSystem", "texture": SOFT_DOT}
    c.update(settings)
    return c


def soft_dot_png(size=64):
    """A white dot fading to clear at its rim: the sprite every particle uses."""
    import struct
    import zlib
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
            r = min(1.0, (dx * dx + dy * dy) ** 0.5)
            a = int(255 * (1 - r) ** 1.6)
            row += bytes([255, 255, 255, a])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def hex_glow(color, k):
    h = color.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255 * k, 3) for i in (0, 2, 4)]


def write(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, ensure_ascii=False, indent=1, separators=(",", ": ")) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path
