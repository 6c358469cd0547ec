#!/usr/bin/env python3
"""What `vantrel convert` writes in MSI, NSMA and EDX, read by another program's
loaders (crc-covlib's helper.antennas): for every example pattern and every
third-party file, the gains of each written file in the horizontal plane and the
vertical plane must be those of the input within 0.01 dB (EDX holds relative field
with 4 decimals: where that is coarser than 0.01 dB, within its precision), the
maximum gains must agree, and a downtilted beam must stay below the horizon.

Exit 0 passed, 1 failed, 77 skipped (the reason printed) where numpy, GeographicLib
or the crc-covlib tarball is missing.
"""
import argparse
import ctypes
import json
import math
import os
import subprocess
import sys
import tarfile
import tempfile

SKIP = 77
TOLERANCE_DB = 0.01
# EDX writes relative field with 4 decimals: a value is off by up to half the last place.
EDX_FIELD_STEP = 0.00005
# Below this the planes are compared only for staying low: formats floor deep nulls
# differently (EDX at 0.0001, MSI where a cut does not reach at 100 dB).
DEEPEST_COMPARED_DB = -40.0
# Files beside the patterns that are not patterns.
NOT_PATTERNS = ('.json', '.md', 'LICENSE.txt')


def skip(reason):
    print(f'skipped: {reason}')
    sys.exit(SKIP)


def load_reader(tarball, work):
    if not os.path.isfile(tarball):
        skip(f'no crc-covlib tarball at {tarball}')
    try:
        import numpy  # noqa: F401  (crc-covlib's helpers need it)
    except ImportError:
        skip('python3-numpy is not installed')
    try:
        ctypes.CDLL('libGeographicLib.so.23')
    except OSError:
        skip('libgeographiclib23 is not installed')
    with tarfile.open(tarball) as t:
        t.extractall(work)
    sys.path.insert(0, os.path.join(work, 'python-wrapper'))
    from crc_covlib.simulation import Simulation, Terminal, PatternApproximationMethod
    from crc_covlib.helper import antennas
    return Simulation, Terminal, PatternApproximationMethod, antennas


class Reader:
    """One crc-covlib simulation whose transmitter antenna takes each file in turn."""

    def __init__(self, modules):
        Simulation, self.Terminal, self.Method, self.antennas = modules
        self.sim = Simulation()
        self.tx = self.Terminal.TRANSMITTER

    def load(self, path, kind):
        loaders = {
            'msi': self.antennas.LoadMsiPlanetFile,
            'adf': self.antennas.LoadNsmaFile,
            'edx': self.antennas.LoadEdxFile,
            'ant': self.antennas.LoadRadioMobileV3File,
        }
        if kind == 'adf':
            # With an H/H and a V/V azimuth cut the loader keeps the last co-polar one
            # unless told: the horizontal component is the H/H cut.
            with open(path, encoding='latin-1') as f:
                text = f.read()
            both = 'POLARI:,H/H' in text and 'POLARI:,V/V' in text
            self.antennas.LoadNsmaFile(self.sim, self.tx, path, polari='H/H' if both else '')
            return
        loaders[kind](self.sim, self.tx, path)

    def maximum(self):
        return self.sim.GetAntennaMaximumGain(self.tx)

    def horizontal(self):
        self.sim.SetAntennaPatternApproximationMethod(self.tx, self.Method.H_PATTERN_ONLY)
        top = self.maximum()
        return [self.sim.GetAntennaGain(self.tx, a, 0) - top for a in range(360)]

    def vertical(self, azimuth):
        """Relative gain at depressions -90..90 (positive: below the horizon)."""
        self.sim.SetAntennaPatternApproximationMethod(self.tx, self.Method.V_PATTERN_ONLY)
        top = self.maximum()
        return {e: self.sim.GetAntennaGain(self.tx, azimuth, e) - top for e in range(-90, 91)}


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def db(field):
    return 20 * math.log10(field) if field > 0 else -math.inf


def tolerance(kind, reference_db):
    if kind != 'edx':
        return TOLERANCE_DB
    field = 10 ** (reference_db / 20)
    # The EDX value and the MSI/NSMA reference it is compared with are each rounded.
    return TOLERANCE_DB + 20 * math.log10(1 + EDX_FIELD_STEP / field)


def depression_place(angle, msi):
    """Where an elevation-cut angle lands in the vertical plane, as crc-covlib places
    it: (0, depression) in front, (180, depression) behind."""
    e = angle if msi else -angle  # MSI counts down from the horizon, NSMA up
    while e < 0:
        e += 360
    e %= 360
    if e <= 90:
        return [(0, e)] + ([(180, 180 - e)] if e == 90 else [])
    if e >= 270:
        return [(0, e - 360)]
    return [(180, 180 - e)]


def covered_depressions(path, kind):
    """The depressions the input's elevation cut covers at azimuths 0 and 180."""
    angles = []
    with open(path, encoding='latin-1') as f:
        lines = [line.strip() for line in f]
    i = 0
    while i < len(lines):
        word = lines[i].upper()
        if kind == 'msi' and word.startswith('VERTICAL'):
            count = int(word.split()[1])
            angles += [float(line.split()[0]) for line in lines[i + 1:i + 1 + count]]
            i += 1 + count
        elif kind == 'adf' and word.startswith('PATCUT:') and word.split(',')[1].strip() in ('EL', 'V'):
            count = next(int(line.split(',')[1]) for line in lines[i:] if line.startswith('NUPOIN:'))
            start = next(k for k in range(i, len(lines)) if lines[k].startswith('FSTLST:')) + 1
            angles += [float(line.split(',')[0]) for line in lines[start:start + count]]
            i = start + count
        else:
            i += 1
    if kind == 'ant':
        return {0: (-90, 90), 180: (-90, 90)}
    spans = {}
    for angle in angles:
        for azimuth, d in depression_place(angle, kind == 'msi'):
            low, high = spans.get(azimuth, (math.inf, -math.inf))
            spans[azimuth] = (min(low, d), max(high, d))
    return spans


def compare(name, what, kind, got, want, failures):
    worst = 0.0
    for key, reference in want.items():
        value = got[key]
        if reference < DEEPEST_COMPARED_DB:
            if value > DEEPEST_COMPARED_DB + 1:
                failures.append(f'{name} {kind}: {what} at {key}: {value:.2f} dB where the input has '
                                f'{reference:.2f} dB')
            continue
        off = abs(value - reference)
        worst = max(worst, off)
        if off > tolerance(kind, reference):
            failures.append(f'{name} {kind}: {what} at {key}: {value:.3f} dB, the input {reference:.3f} dB')
    return worst


def check_file(path, vantrel, reader, work, failures):
    name = os.path.basename(path)
    info = run([vantrel, 'info', '--json', path])
    if info.returncode != 0:
        failures.append(f'{name}: vantrel info failed: {info.stderr.strip()}')
        return
    described = json.loads(info.stdout)
    described = described[0] if isinstance(described, list) else described
    field = described['horizontal'][:360]
    top = max(field)
    horizontal = {a: db(field[a] / top) for a in range(360)}
    tilts = [c['beamTilt'] for c in described.get('elevation') or [] if c.get('beamTilt') is not None]

    # The input's own vertical plane where another loader reads the input itself.
    ending = os.path.splitext(name)[1].lower()
    own = {'.msi': 'msi', '.pln': 'msi', '.prn': 'msi', '.adf': 'adf', '.ant': 'ant'}.get(ending)
    vertical = None
    spans = covered_depressions(path, own) if own and tilts else {}
    if own:
        try:
            reader.load(path, own)
        except Exception as e:
            print(f'{name}: crc-covlib cannot read the input itself ({type(e).__name__}: {e}); '
                  'the written files are compared with each other')
        else:
            # Our reading of the input against theirs.
            worst = compare(name, 'azimuth', 'input', dict(enumerate(reader.horizontal())), horizontal,
                            failures)
            print(f'{name} as read by crc-covlib: horizontal within {worst:.4f} dB of ours')
            vertical = {}
            for azimuth, (low, high) in spans.items():
                plane = reader.vertical(azimuth)
                vertical.update({(azimuth, e): g for e, g in plane.items() if low <= e <= high})

    maxima = {}
    for kind in ('msi', 'adf', 'edx'):
        out = os.path.join(work, f'{name}.{kind}')
        converted = run([vantrel, 'convert', path, '--to', kind, '-o', out])
        if converted.returncode != 0:
            failures.append(f'{name}: convert --to {kind} failed: {converted.stderr.strip()}')
            continue
        try:
            reader.load(out, kind)
        except Exception as e:  # the reader's own failure is the finding
            failures.append(f'{name} {kind}: crc-covlib cannot load it: {type(e).__name__}: {e}')
            continue
        maxima[kind] = reader.maximum()
        worst = compare(name, 'azimuth', kind, dict(enumerate(reader.horizontal())), horizontal, failures)
        line = f'{name} {kind}: horizontal within {worst:.4f} dB'
        if spans:
            got = {}
            for azimuth in (0, 180):
                got.update({(azimuth, e): g for e, g in reader.vertical(azimuth).items()})
            if vertical is None:  # the first written file stands in for the input
                vertical = {k: v for k, v in got.items() if spans.get(k[0], (1, 0))[0] <= k[1] <= spans.get(k[0], (1, 0))[1]}
            worst = compare(name, 'azimuth, depression', kind, got, vertical, failures)
            line += f', vertical within {worst:.4f} dB'
        if tilts and tilts[0] > 0.5:
            front = reader.vertical(0)
            peak = max(front, key=front.get)
            line += f', beam {peak} deg down'
            if peak <= 0:
                failures.append(f'{name} {kind}: the beam, {tilts[0]:.1f} deg down in the input, is at '
                                f'{peak} deg (above or on the horizon)')
        print(line)
    if len(maxima) > 1 and max(maxima.values()) - min(maxima.values()) > TOLERANCE_DB:
        failures.append(f'{name}: the maximum gains differ: ' +
                        ', '.join(f'{k} {v:.2f} dBi' for k, v in maxima.items()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--vantrel', required=True)
    parser.add_argument('--examples', required=True)
    parser.add_argument('--third-party', required=True)
    parser.add_argument('--crc-covlib', required=True, help='crc-covlib-python-wrapper.tgz')
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix='vantrel-other-readers-') as work:
        reader = Reader(load_reader(args.crc_covlib, work))
        files = [os.path.join(args.examples, f) for f in sorted(os.listdir(args.examples))]
        if os.path.isdir(args.third_party):
            files += [os.path.join(args.third_party, f) for f in sorted(os.listdir(args.third_party))]
        else:
            print(f'note: no third-party files at {args.third_party}; the examples alone are checked')
        failures = []
        checked = 0
        for path in files:
            if path.endswith(NOT_PATTERNS) or not os.path.isfile(path):
                continue
            check_file(path, args.vantrel, reader, work, failures)
            checked += 1
    for f in failures:
        print('FAIL', f)
    print(f'{checked} files, {len(failures)} failures')
    return 1 if failures or checked == 0 else 0


if __name__ == '__main__':
    sys.exit(main())
