#!/usr/bin/env bash
# Remakes vantrel.ico (the program's and the installer's icon) from packaging/vantrel.svg:
#
#   packaging/windows/make-icon.sh
#
# Needs rsvg-convert (Debian's librsvg2-bin) and python3. The sizes up to 64 pixels are stored
# as uncompressed 32-bit bitmaps, which every reader of icons takes (makensis included); the
# 256-pixel one as PNG, as Windows expects at that size.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sizes=(16 24 32 48 64 256)
for s in "${sizes[@]}"; do
  rsvg-convert -w "$s" -h "$s" "$here/../vantrel.svg" -o "$tmp/$s.png"
done
python3 - "$here/vantrel.ico" "$tmp" "${sizes[@]}" <<'PY'
import struct, sys, zlib

out, folder, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]


def rgba_rows(png):
    # rsvg-convert writes 8-bit RGBA, not interlaced: undo the row filters.
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    pos, data = 8, b""
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), "expected 8-bit RGBA"
        elif kind == b"IDAT":
            data += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(data), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def bitmap(png):
    width, height, rows = rgba_rows(png)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(px for i in range(0, len(r), 4) for px in (r[i + 2], r[i + 1], r[i], r[i + 3]))
                      for r in reversed(rows))
    mask_stride = ((width + 31) // 32) * 4  # all zero: the alpha channel decides
    return header + pixels + b"\0" * mask_stride * height


images = []
for s in sizes:
    with open(f"{folder}/{s}.png", "rb") as f:
        png = f.read()
    images.append((s, png if s >= 256 else bitmap(png)))
offset = 6 + 16 * len(images)
directory, blobs = b"", b""
for s, blob in images:
    directory += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(blob), offset + len(blobs))
    blobs += blob
with open(out, "wb") as f:
    f.write(struct.pack("<HHH", 0, 1, len(images)) + directory + blobs)
PY
echo "written $here/vantrel.ico"
