"""Particle presets shared by the characters, projectiles and effect templates."""
from jsonkit import particles


def fade(color, mid=None, end_alpha=0.0):
    c = color if isinstance(color, list) else hexrgb(color)
    keys = [{"t": 0, "color": c + [1]}]
    if mid:
        keys.append({"t": 0.45, "color": (mid if isinstance(mid, list) else hexrgb(mid)) + [0.8]})
    keys.append({"t": 1, "color": c[:3] + [end_alpha] if not mid else
                 (mid if isinstance(mid, list) else hexrgb(mid)) + [end_alpha]})
    return keys


def hexrgb(h):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)]


def burst(color, count=16, speed=(2, 5), size=(0.15, 0.3), life=(0.25, 0.45), cone=180,
          direction=(0, 1, 0), gravity=0.0, mid=None, play=False, grow=None, space="world",
          blend="additive", radius=0.0, duration=0.5):
    p = particles(duration=duration, loop=False, playOnAwake=play, startLifetime=list(life),
                  startSpeed=list(speed), startSize=list(size), startColor=color, gravity=gravity,
                  space=space, maxParticles=max(count * 2, 8), bursts=[{"time": 0, "count": count}],
                  direction=list(direction), coneAngle=cone, radius=radius, colorOverLife=fade(color, mid),
                  sizeOverLife=[[0, 1], [1, grow if grow is not None else 0.3]], blend=blend)
    return p


def stream(color, rate=30, speed=(1, 2), size=(0.2, 0.35), life=(0.4, 0.7), cone=15,
           direction=(0, 0, 1), gravity=0.0, mid=None, play=True, grow=1.8, space="world",
           blend="additive", radius=0.0, max_particles=None):
    n = max_particles or int(rate * life[1] * 1.3) + 8
    return particles(duration=1, loop=True, playOnAwake=play, startLifetime=list(life),
                     startSpeed=list(speed), startSize=list(size), startColor=color, gravity=gravity,
                     space=space, maxParticles=n, rateOverTime=rate, direction=list(direction),
                     coneAngle=cone, radius=radius, colorOverLife=fade(color, mid),
                     sizeOverLife=[[0, 0.6], [1, grow]], blend=blend)


def muzzle(color="#ffd27a"):
    return burst(color, count=7, speed=(1.5, 4), size=(0.22, 0.4), life=(0.05, 0.1), cone=18,
                 direction=(0, 0, 1), space="local", grow=0.2)


def flame(rage=False):
    return stream("#ffe08a" if not rage else "#a8e6ff", rate=70, speed=(6, 8), size=(0.18, 0.3),
                  life=(0.35, 0.45), cone=9, mid="#ff5a1f" if not rage else "#4f7dff", grow=4.5,
                  play=False, space="world")


def dust():
    return stream("#9c948a", rate=14, speed=(0.3, 0.7), size=(0.25, 0.4), life=(0.45, 0.7), cone=60,
                  direction=(0, 1, -0.4), grow=2.2, blend="alpha", space="world")


def ring(color, radius, rate=40, play=True, life=(0.6, 0.9), size=(0.25, 0.35), rise=(0.3, 0.8)):
    return stream(color, rate=rate, speed=list(rise), size=list(size), life=list(life), cone=4,
                  direction=(0, 1, 0), radius=radius, grow=0.4, play=play, space="local")
