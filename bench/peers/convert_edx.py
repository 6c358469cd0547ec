#!/usr/bin/env python3
"""Peer of `vantrel convert --to edx FILE... -d OUT` for the benchmarks: reads
each .FIG file (a header line of fields separated by '~' ended by a byte 3, then
360 horizontal and 360 vertical relative field values, eight a line) and writes
the EDX file of its horizontal component under the input's name with the ending
.pat, the straightforward way (open, write, close). Names outside ASCII become
"?" here; the benchmark's files have none."""
import os
import sys


def main():
    out = sys.argv[sys.argv.index("-d") + 1]
    failed = False
    for path in sys.argv[1:sys.argv.index("-d")]:
        try:
            with open(path, "rb") as f:
                data = f.read()
            end = data.index(b"\x03")
            header = bytes(c for c in data[:end] if c > 30).decode("cp1252").split("~")
            items = data[end + 1:].replace(b"\r\n", b",").replace(b"\n", b",").split(b",")
            values = [float(x) for x in items[1:361]]
            name = header[4].strip(" ").encode("ascii", "replace").decode("ascii")
            name = name.replace("'", " ")[:20]
            text = ["'%s',2.15,1" % name]
            text += ["%d, %.4f" % (a, v) for a, v in enumerate(values)]
            text += ["999", "0, 0"]
            stem = os.path.splitext(os.path.basename(path))[0]
            with open(os.path.join(out, stem + ".pat"), "wb") as f:
                f.write(("\r\n".join(text) + "\r\n").encode("ascii"))
        except (OSError, ValueError, IndexError) as e:
            print(f"convert_edx.py: {path}: {e}", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
