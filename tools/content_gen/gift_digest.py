#!/usr/bin/env python3
"""Prints the digest to put in content/settings/giftcodes.json for a new gift code:
sha256 of the file's salt followed by the code exactly as a player types it.
The codes themselves are never stored in the repository's content.
Run from the repository root: python3 tools/content_gen/gift_digest.py CODE"""
import hashlib
import json
import os
import sys

PATH = os.path.join("content", "settings", "giftcodes.json")


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(PATH, encoding="utf-8") as f:
        salt = json.load(f)["salt"]
    print(hashlib.sha256((salt + sys.argv[1]).encode("utf-8")).hexdigest())


if __name__ == "__main__":
    main()
