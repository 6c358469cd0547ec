#!/usr/bin/env python3
"""Peer of `vantrel export edx h FILE... -d OUT` for the benchmarks: reads each
.FIG file, normalises its horizontal field to a maximum of 1 and writes the same
EDX text under the same name, the straightforward way (open, write, close)."""
import os
import sys


def main():
    out = sys.argv[sys.argv.index("-d") + 1]
    failed = False
    for path in sys.argv[1:sys.argv.index("-d")]:
        try:
            with open(path, "rb") as f:
                lines = f.read().decode("cp1252").split("\r\n")
            header = lines[0].split("~")
            values = [float(x) for line in lines[1:46] for x in line.split(",") if x.strip()][:360]
            peak = max(values)
            name = (header[1].strip() + header[2].strip()).replace("'", "_")
            text = ["'%s h  ',1.00,1" % name]
            text += ["%3d     %.3f" % (a, v / peak) for a, v in enumerate(values)]
            with open(os.path.join(out, name + "h.pat"), "wb") as f:
                f.write(("\r\n".join(text) + "\r\n").encode("cp1252"))
        except (OSError, ValueError, IndexError) as e:
            print(f"export_edx.py: {path}: {e}", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
