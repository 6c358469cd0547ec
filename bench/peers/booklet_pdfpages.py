#!/usr/bin/env python3
"""Peer of `vantrel render --paper FILE... -o BOOK.pdf` for the benchmarks: reads
each .FIG/.PAT file and draws a comparable letter page with matplotlib's
PdfPages, the straightforward way: a title and header lines, a polar plot with
20 rings, a spoke and label every 10 degrees, the vertical component dashed in
black and the horizontal in red, the statistics of each and the comments."""
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.backends.backend_pdf import PdfPages  # noqa: E402


def read_pattern(path):
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    if path.lower().endswith(".pat"):
        values = [float(x) for line in lines for x in line.split(",") if x.strip()][:360]
        return [""] * 14, values, [1e-9] * 360
    header = lines[0].split("~")
    horizontal = [float(x) for line in lines[1:46] for x in line.split(",") if x.strip()][:360]
    vertical = [float(x) for line in lines[47:92] for x in line.split(",") if x.strip()][:360]
    return header + [""] * (14 - len(header)), horizontal, vertical


def statistics(values):
    rms = math.sqrt(sum(v * v for v in values) / len(values))
    top = max(range(360), key=lambda a: values[a])
    low = min(range(360), key=lambda a: values[a])
    return rms, values[top], top, values[low], low


def page(pdf, path):
    header, horizontal, vertical = read_pattern(path)
    fig = plt.figure(figsize=(8.5, 11))
    fig.text(0.5, 0.95, "Horizontal Plane Relative Field Pattern", ha="center", fontsize=18,
             style="italic", weight="bold", color="maroon")
    fig.text(0.08, 0.91, "City: " + header[0], color="navy", weight="bold")
    fig.text(0.08, 0.89, "Call: " + header[1], color="navy", weight="bold")
    fig.text(0.75, 0.91, "Figure No: " + header[2], color="navy", weight="bold")
    fig.text(0.75, 0.89, "Date: " + header[7], color="navy", weight="bold")
    ax = fig.add_axes([0.1, 0.3, 0.8, 0.56], projection="polar")
    ax.set_theta_zero_location("N")
    ax.set_theta_direction(-1)
    ax.set_rlim(0, 1)
    ax.set_rticks([r / 20 for r in range(1, 21)])
    ax.set_yticklabels(["%.2f" % (r / 20) if r % 4 == 0 else "" for r in range(1, 21)], fontsize=6)
    ax.set_thetagrids(range(0, 360, 10), ["%d°" % d for d in range(0, 360, 10)], fontsize=7)
    ax.grid(color="navy", linewidth=0.5)
    angles = [math.radians(a) for a in range(361)]
    ax.plot(angles, vertical + vertical[:1], color="black", linestyle="--", linewidth=1)
    ax.plot(angles, horizontal + horizontal[:1], color="red", linewidth=1)
    labels = ["Frequency: %s MHz" % header[3], "Antenna: " + header[4],
              "Orientation: %s° True" % header[6], "Mounting: " + header[8], "Tower: " + header[5]]
    for i, text in enumerate(labels):
        fig.text(0.08, 0.24 - i * 0.018, text, color="navy", fontsize=9, weight="bold")
    for x, name, colour, values in ((0.45, "VERTICAL", "black", vertical),
                                    (0.7, "HORIZONTAL", "red", horizontal)):
        rms, top, at, low, low_at = statistics(values)
        fig.text(x, 0.24, name, color=colour, fontsize=11)
        fig.text(x, 0.22, "RMS: %.3f" % rms, color=colour, fontsize=9)
        fig.text(x, 0.202, "Maximum: %.3f @ %d°" % (top, at), color=colour, fontsize=9)
        fig.text(x, 0.184, "Minimum: %.3f @ %d°" % (low, low_at), color=colour, fontsize=9)
    fig.text(0.08, 0.14, "Comments: " + header[13], color="navy", fontsize=9, wrap=True)
    pdf.savefig(fig)
    plt.close(fig)


def main():
    out = sys.argv[sys.argv.index("-o") + 1]
    files = sys.argv[1:sys.argv.index("-o")]
    with PdfPages(out) as pdf:
        for path in files:
            page(pdf, path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
