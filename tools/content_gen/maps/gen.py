#!/usr/bin/env python3
"""Writes the level maps, the hero, enemy and boss templates, their animation
controllers, projectiles, effects and props into content/.

    python3 tools/content_gen/maps/gen.py [--out DIR]

Deterministic: the same sources always give the same files.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import enemies  # noqa: E402
import hero  # noqa: E402
import maps  # noqa: E402
import props  # noqa: E402
from jsonkit import SOFT_DOT, soft_dot_png, write  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "..", "content")))
    args = ap.parse_args()
    written = []

    def w(out, rel, data):
        written.append(write(out, rel, data))

    for module in (props, hero, enemies, effects, maps):
        module.write_all(args.out, w)
    dot = os.path.join(args.out, SOFT_DOT + ".png")
    with open(dot, "wb") as f:
        f.write(soft_dot_png())
    written.append(dot)
    print("wrote %d files under %s" % (len(written), args.out))


if __name__ == "__main__":
    main()
