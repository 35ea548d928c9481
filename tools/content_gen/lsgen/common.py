"""Shared helpers of the table generator: the text registry and the JSON writer.

Owns the id space of the Language table while generating (a text id is given once).
Never decides game numbers.
"""
import json
import os

from .schema import coerce


class Texts:
    """Collects Language rows; a second use of an id with different words is a bug."""

    def __init__(self):
        self.rows = {}

    def add(self, tid, zh, en):
        if tid in self.rows and self.rows[tid] != (zh, en):
            raise ValueError(f"text id {tid} given twice: {self.rows[tid]} vs {(zh, en)}")
        if not zh or not en:
            raise ValueError(f"text id {tid} has an empty cell")
        self.rows[tid] = (zh, en)
        return tid

    def language_rows(self):
        return [{"Id": k, "Chinese": v[0], "English": v[1]} for k, v in sorted(self.rows.items())]


def write_table(out_dir, table, rows):
    """Writes config/Table_<name>.json with one row per line, so diffs stay readable."""
    fixed = [coerce(table, r) for r in rows]
    lines = [json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in fixed]
    body = "{\"ls\": [\n" + ",\n".join(lines) + ("\n" if lines else "") + "]}\n"
    path = os.path.join(out_dir, f"Table_{table}.json")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(body)
    return path


def fmt_list(values):
    """Encoded list cell of the effect tables: items joined by ';', empty list is 'None'."""
    if not values:
        return "None"
    return ";".join(_num(v) for v in values)


def fmt_offsets(triples):
    if not triples:
        return "None"
    return ";".join("|".join(_num(c) for c in t) for t in triples)


def _num(v):
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    return str(v)
