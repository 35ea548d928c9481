#!/usr/bin/env python3
"""Writes content/config/Table_*.json from the design data in lsgen/.

Owns every table file except Table_Sound.json, which the audio side writes.
The committed JSON is what the game loads; run this after changing lsgen/ and commit
both. Never reads the game's code.

    python3 tools/content_gen/gen_tables.py [--out content/config]
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from lsgen import enemies, guide, hero, journey_texts, levels, meta, meta_texts, rogue, ui_texts  # noqa: E402
from lsgen.common import Texts, write_table  # noqa: E402
from lsgen.schema import FOREIGN_TABLES, TABLE_KEYS  # noqa: E402


def build():
    tables = {}
    for module in (hero, enemies, levels, meta, rogue, guide):
        for name, rows in module.tables().items():
            if name in tables:
                raise ValueError(f"Table_{name} built twice")
            tables[name] = rows
    texts = Texts()
    ui_texts.add_all(texts)
    journey_texts.add_all(texts)
    for module in (hero, meta, rogue, guide, meta_texts):
        module.add_texts(texts)
    tables["Language"] = texts.language_rows()
    return tables


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "content", "config"))
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    os.makedirs(out, exist_ok=True)
    tables = build()
    expected = {name for name, _ in TABLE_KEYS} - FOREIGN_TABLES
    missing = expected - set(tables)
    if missing:
        raise SystemExit(f"no rows built for {sorted(missing)}")
    for name, _key in TABLE_KEYS:
        if name in FOREIGN_TABLES:
            continue
        write_table(out, name, tables[name])
    print(f"wrote {len(expected)} tables to {out}")


if __name__ == "__main__":
    main()
