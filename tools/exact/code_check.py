"""colstr --code aci318-19 against a fibre integration of the same rules.

Random sections of every member type (round, spiral, tied; concrete
strengths across the whole range of the block's depth factor, several steel
grades, bars on bar cards) are run through colstr with --code aci318-19,
--diagram and --results.  fibre.py then integrates the rectangular stress
block in strips, with the bars at their centres and the reduction factor by
the net tensile strain, written apart from colstr's closed forms, and checks:

- every point of every curve (X, Y and across the diagonal): the nominal
  force and moments at the curve's depth, and its reduction factor;
- the control points: PZ = 0.65 or 0.75 P0, the balanced state at the net
  tensile strain equal to the yield strain, pure bending (the depth where
  the factored force is zero, searched here by the fibre forces; the
  balanced state when that carries no compression);
- PMAX = 0.80 (tied) or 0.85 (spiral, round) times PZ.

    python3 tools/exact/code_check.py COLSTR [--seed S] [--count N]

Exit status 0 when every value agrees within the tolerances below, 1 with
the disagreements listed.
"""
import argparse
import csv
import math
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fibre  # noqa: E402

AREA = {3: 0.11, 4: 0.2, 5: 0.31, 6: 0.44, 7: 0.6, 8: 0.79, 9: 1.0, 10: 1.27, 11: 1.56}
DIA = {3: 0.375, 4: 0.5, 5: 0.625, 6: 0.75, 7: 0.875, 8: 1.0, 9: 1.128, 10: 1.27, 11: 1.41}
ES, ECU = 29000.0, 0.003


def beta1(fc):
    return min(0.85, max(0.65, 0.85 - 0.05 * (fc - 4.0)))


def random_section(rng):
    member = rng.choice('RST')
    fc = rng.choice([3.0, 4.0, 5.0, 6.5, 8.0, 10.0, rng.uniform(3.0, 10.0)])
    fy = rng.choice([40.0, 60.0, 75.0, 80.0])
    size = rng.choice(sorted(AREA))
    cover = rng.uniform(1.5, 3.0)
    if member == 'T':
        b, t = rng.uniform(12, 36), rng.uniform(12, 36)
        # Bars on the faces: n along B (corners included), m between them along T.
        n, m = rng.randint(2, 5), rng.randint(0, 3)
        xo, yo = b / 2 - cover - DIA[size] / 2, t / 2 - cover - DIA[size] / 2
        bars = []
        for j in range(n):
            x = xo - 2 * xo * j / (n - 1)
            bars += [(AREA[size], x, yo), (AREA[size], x, -yo)]
        for k in range(1, m + 1):
            y = yo - 2 * yo * k / (m + 1)
            bars += [(AREA[size], xo, y), (AREA[size], -xo, y)]
    else:
        if member == 'R':
            b = t = rng.uniform(14, 48)
        else:
            b, t = rng.uniform(14, 36), rng.uniform(14, 36)
        rho = min(b, t) / 2 - cover - DIA[size] / 2
        n = rng.randint(6, 16)
        turn = rng.uniform(0, 2 * math.pi / n)
        bars = [(AREA[size], rho * math.sin(turn + 2 * math.pi * i / n),
                 rho * math.cos(turn + 2 * math.pi * i / n)) for i in range(n)]
    # The bars as the cards give them: three decimals.
    bars = [(a, round(x, 3), round(y, 3)) for a, x, y in bars]
    return dict(member=member, b=round(b, 2), t=round(t, 2), fc=round(fc, 3), fy=fy, bars=bars)


def deck_of(sections):
    lines = []
    for k, s in enumerate(sections, 1):
        lines.append(f'*B{k:04d} RANDOM {s["member"]} SECTION')
        lines.append(f'I {s["member"]}')
        lines.append(f'{s["b"]:6.2f}{s["t"]:6.2f}{s["fc"]:6.3f}{s["fy"]:6.2f}')
        lines.append(f'3{len(s["bars"]):2d}')
        cards = [s['bars'][i:i + 4] for i in range(0, len(s['bars']), 4)]
        for card in cards:
            lines.append(''.join(f'{a:6.3f}{x:7.3f}{y:7.3f}' for a, x, y in card))
        lines.append('0 0')  # control points, about x, about y and across the diagonal
    return '\n'.join(lines) + '\n'


def geometry(s):
    """The fibre section and the compression direction of each axis."""
    if s['member'] == 'R':
        shape = fibre.Circle(s['b'])
        z = math.pi / 4
    else:
        shape = fibre.Rectangle(s['b'], s['t'])
        z = math.atan2(s['b'], s['t'])  # toward the corner (+B/2, +T/2), across the diagonal
    return shape, {'X': math.pi / 2, 'Y': 0.0, 'Z': z}


def pure_bending_states(shape, bars, law, phi, a, cb, axis):
    """The moments (as ranges) of every state between no depth and the
    balanced depth cb whose factored force is zero, or of the balanced state
    when it carries no compression.  Under the block the nominal force jumps
    where the block's edge passes a bar (its displaced concrete is deducted
    from there on), so the force can vanish at more than one depth, or jump
    across zero: such a jump gives the range of the moments on its two sides."""
    def at(c):
        p, mx, my = fibre.factored_forces(shape, bars, law, phi, a, c)
        if axis == 'X':
            my = 0.0
        elif axis == 'Y':
            mx = 0.0
        return p, math.hypot(mx, my)
    if at(cb)[0] <= 0:
        m = at(cb)[1]
        return [(m, m)]
    states = []
    n = 2000
    grid = [cb * (k + 1) / n for k in range(n)]
    prev = (grid[0], at(grid[0]))
    for c in grid[1:]:
        cur = (c, at(c))
        if (prev[1][0] > 0) != (cur[1][0] > 0):
            lo, hi = prev[0], c
            for _ in range(60):
                mid = (lo + hi) / 2
                if (at(mid)[0] > 0) == (prev[1][0] > 0):
                    lo = mid
                else:
                    hi = mid
            m1, m2 = at(lo)[1], at(hi)[1]
            states.append((min(m1, m2), max(m1, m2)))
        prev = cur
    return states


def check(colstr, seed, count):
    rng = random.Random(seed)
    sections = [random_section(rng) for _ in range(count)]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        deck = os.path.join(work, 'sections.dat')
        with open(deck, 'w') as f:
            f.write(deck_of(sections))
        run = subprocess.run([colstr, '--overwrite', '--code', 'aci318-19', '--diagram',
                              os.path.join(work, 'curves.csv'), '--results',
                              os.path.join(work, 'results.csv'), deck,
                              os.path.join(work, 'sections.out')],
                             capture_output=True, text=True)
        if run.returncode != 0:
            return [f'colstr ended with status {run.returncode}: {run.stderr.strip()}'], 0
        with open(os.path.join(work, 'curves.csv')) as f:
            curves = list(csv.DictReader(f))
        with open(os.path.join(work, 'results.csv')) as f:
            results = list(csv.DictReader(f))

    checked = 0
    for k, s in enumerate(sections, 1):
        shape, angle = geometry(s)
        fcc = 0.85 * s['fc']
        law = fibre.RectangularBlock(fcc, beta1(s['fc']), ES, s['fy'], ECU)
        phic = 0.65 if s['member'] == 'T' else 0.75
        phi = fibre.NetTensileStrainPhi(phic, 0.90, s['fy'] / ES)
        bars = s['bars']
        ast = sum(a for a, _, _ in bars)
        p0 = fcc * (shape.area - ast) + s['fy'] * ast
        # Float rounding of the closed forms: a small part of the full section.
        tol_p = 2e-5 * p0 + 0.01
        extent = max(s['b'], s['t'])
        tol_m = tol_p * extent
        where = f'seed {seed} problem {k} ({s["member"]}, B {s["b"]}, T {s["t"]}, FC {s["fc"]}, FY {s["fy"]})'

        for row in (r for r in curves if int(r['PROBLEM']) == k):
            c = float(row['C'])
            # NEG rows: compression on the opposite side, moments of opposite sign.
            a = angle[row['AXIS']] + (math.pi if row['FACE'] == 'NEG' else 0.0)
            pn, mx, my = fibre.nominal_forces(shape, bars, law, a, c)
            f = phi.of_strain(fibre.net_tensile_strain(shape, bars, law, a, c))
            got = dict(PN=float(row['PN']), MXN=float(row['MXN']), MYN=float(row['MYN']),
                       PHI=float(row['PHI']))
            # The curve file's nominal moments are in kip-feet.
            want = dict(PN=pn, MXN=mx / 12, MYN=my / 12, PHI=f)
            tol = dict(PN=tol_p, MXN=tol_m / 12, MYN=tol_m / 12, PHI=2e-6)
            # About x the program takes no moment about y, and the reverse.
            keys = {'X': ('PN', 'MXN', 'PHI'), 'Y': ('PN', 'MYN', 'PHI')}.get(row['AXIS'], want)
            for key in keys:
                if abs(got[key] - want[key]) > tol[key]:
                    faults.append(f'{where} axis {row["AXIS"]} C {c}: {key} {got[key]:.6g}, '
                                  f'fibre {want[key]:.6g}')
            checked += 1

        for row in (r for r in results if int(r['PROBLEM']) == k and r['STATUS'] == 'CONTROL_POINTS'):
            a = angle[row['AXIS']]
            u = fibre.direction(a)
            dt = shape.extent(u)[1] - min(u[0] * x + u[1] * y for _, x, y in bars)
            cb = dt * ECU / (ECU + s['fy'] / ES)
            pb, mbx, mby = fibre.nominal_forces(shape, bars, law, a, cb)
            if row['AXIS'] == 'X':
                mby = 0.0
            elif row['AXIS'] == 'Y':
                mbx = 0.0
            want = dict(PZ=phic * p0, PB=phic * pb, MB=phic * math.hypot(mbx, mby) / 12,
                        PMAX=(0.80 if s['member'] == 'T' else 0.85) * phic * p0)
            got = dict(PZ=float(row['PZ_KIP']), PB=float(row['PB_KIP']), MB=float(row['MB_KIPFT']),
                       PMAX=float(row['PMAX_KIP']))
            tol = dict(PZ=tol_p, PB=tol_p, MB=tol_m / 12, PMAX=tol_p)
            for key in want:
                if abs(got[key] - want[key]) > tol[key]:
                    faults.append(f'{where} axis {row["AXIS"]}: {key} {got[key]:.6g}, '
                                  f'fibre {want[key]:.6g}')
            # Pure bending is searched to 0.05 kips of zero force.
            mz = float(row['MZ_KIPFT'])
            states = pure_bending_states(shape, bars, law, phi, a, cb, row['AXIS'])
            slack = tol_m / 12 + 0.05 * extent / 12
            if not any(lo - slack <= mz <= hi + slack for lo, hi in states):
                faults.append(f'{where} axis {row["AXIS"]}: MZ {mz:.6g}, fibre '
                              + ', '.join(f'{lo:.6g}..{hi:.6g}' for lo, hi in states))
            checked += 1
    return faults, checked


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('colstr')
    ap.add_argument('--seed', type=int, default=24)
    ap.add_argument('--count', type=int, default=40)
    args = ap.parse_args()
    faults, checked = check(args.colstr, args.seed, args.count)
    for f in faults[:40]:
        print(f)
    print(f'{checked} curve points and control points of {args.count} sections, '
          f'{len(faults)} disagreements')
    return 1 if faults or checked == 0 else 0


if __name__ == '__main__':
    sys.exit(main())
