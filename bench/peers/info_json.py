#!/usr/bin/env python3
"""Peer of `vantrel info --json FILE...` for the benchmarks: reads each .FIG
file (a header line of fields separated by '~', then 360 horizontal and 360
vertical relative field values, eight a line), works out the dB values, the
statistics and the plot scale, and prints one JSON object a line."""
import json
import math
import sys


def stats(field):
    peak = max(field)
    low = min(field)
    rms = math.sqrt(sum(v * v for v in field) / len(field))
    return {"maximum": peak, "maximumAzimuth": field.index(peak), "minimum": low,
            "minimumAzimuth": field.index(low), "rms": rms}


def db_text(v):
    return "%.2f" % (20 * math.log10(v)) if v > 0 else "-99.99"


def describe(path):
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    header = lines[0].split("~")
    values = [float(x) for line in lines[1:91] for x in line.split(",") if x.strip()]
    h, v = values[:360], values[360:720]
    sh, sv = stats(h), stats(v)
    return {"file": path, "kind": "FIG", "notes": [], "header": header,
            "horizontal": h, "vertical": v,
            "horizontalDb": [db_text(x) for x in h], "verticalDb": [db_text(x) for x in v],
            "statistics": {"horizontal": sh, "vertical": sv},
            "plotScale": 1.0 / max(sh["maximum"], sv["maximum"], 1e-9),
            "comments": header[-1] if header else ""}


def main():
    failed = False
    out = sys.stdout
    for path in sys.argv[1:]:
        try:
            out.write(json.dumps(describe(path), sort_keys=True, separators=(",", ":")) + "\n")
        except (OSError, ValueError, IndexError) as e:
            print(f"info_json.py: {path}: {e}", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
