#!/usr/bin/env python3
"""How close colstr's biaxial load contour comes to an exact biaxial analysis.

    python3 tools/exact/biaxial_accuracy.py --count N --seed S [--jobs J] [--colstr PATH]
    python3 tools/exact/biaxial_accuracy.py --self-test [--colstr PATH]

Makes N random column sections (rectangles with bars on the faces or on a
circle, circles with bars on a circle; symmetric and not; 1 to 6 % steel),
gives their bars to colstr one by one (bar cards, so both sides analyse the
very same bars) and runs it twice per section in one deck: the biaxial
strength at ten axial loads from 0.05 to 0.98 PMAX (MX0, MY0 and the
load-contour exponent, from --results in full precision), and the strength
on the line of three loads with moments about both axes.  fibre.py then
computes the same strengths exactly -- the neutral axis at whatever angle
puts the moment vector on the load's direction, colstr's own material laws
and reduction rule, strips in double precision -- and the script prints how
far colstr's answers lie from the exact ones:

- at a given axial load, the moment strength of the load contour in seven
  directions (the normalised angle of the moments 0, 15, ..., 90 degrees)
  against the exact moment strength in the same direction; the two ends
  (0 and 90 degrees) are the one-axis strengths, which for bars that are not
  symmetric differ from the exact ones because the one-axis analysis takes
  the neutral axis parallel to the axis whatever the moment about the other;
- on a load line, colstr's UP/AP against the exact ratio of the distances
  from the origin.

A positive difference means colstr's strength is the greater (on the unsafe
side).  --self-test checks the exact analysis itself against colstr's
control points of a few sections (they must agree to the precision of
colstr's single-precision arithmetic) and exits non-zero when they do not.
"""
import argparse
import csv
import math
import multiprocessing as mp
import os
import random
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import fibre  # noqa: E402

BARS = {6: (0.75, 0.44), 7: (0.875, 0.60), 8: (1.0, 0.79), 9: (1.128, 1.00),
        10: (1.27, 1.27), 11: (1.41, 1.56)}
LEVELS = (0.05, 0.15, 0.3, 0.45, 0.6, 0.75, 0.85, 0.9, 0.95, 0.98)
NEAR_PMAX = 0.9          # loads from this fraction of PMAX up are reported apart
ANGLES = (0, 15, 30, 45, 60, 75, 90)
ENV = dict(os.environ, SOURCE_DATE_EPOCH='1215000000', TZ='UTC')

# ---------------------------------------------------------------- sections


def typed(v, decimals=3):
    return round(v, decimals)


def circle_bars(n, rho, areas):
    """n bars on a circle of radius rho, bar 1 on +y, the others clockwise."""
    return [(areas[i], typed(rho * math.sin(2 * math.pi * i / n)),
             typed(rho * math.cos(2 * math.pi * i / n))) for i in range(n)]


def face_bars(b, t, cover, d, n_face, k_side, area_top, area_bottom, area_side):
    """Bars on the four faces: n_face on each face of width b (corners
    included), k_side between the corners on each face of depth t."""
    hx, hy = b / 2 - cover - d / 2, t / 2 - cover - d / 2
    bars = []
    for i in range(n_face):
        x = -hx + 2 * hx * i / (n_face - 1)
        bars.append((area_top, typed(x), typed(hy)))
        bars.append((area_bottom, typed(x), typed(-hy)))
    for j in range(k_side):
        y = -hy + 2 * hy * (j + 1) / (k_side + 1)
        bars.append((area_side, typed(hx), typed(y)))
        bars.append((area_side, typed(-hx), typed(y)))
    return bars


def make_section(rng):
    """A random section: member, dimensions, materials, bars."""
    member = rng.choice('TTTSRR')
    fc = rng.choice([3.0, 4.0, 4.0, 5.0, 6.0, 8.0])
    fy = rng.choice([40.0, 60.0, 60.0, 60.0, 75.0])
    ratio = rng.uniform(0.01, 0.06)
    size = rng.choice(sorted(BARS))
    d, a = BARS[size]
    cover = rng.choice([1.5, 2.0, 2.5])
    symmetric = rng.random() < 0.5
    if member == 'R':
        b = t = float(rng.randrange(16, 62, 2))
        ag = math.pi * b * b / 4
    else:
        b = float(rng.randrange(12, 50, 2))
        t = float(min(48, max(12, round(b * rng.uniform(0.5, 2.0) / 2) * 2)))
        ag = b * t
    if member in 'RS':
        rho = min(b, t) / 2 - cover - d / 2
        n = max(4, min(int(2 * math.pi * rho / (2.5 * d)), round(ratio * ag / a)))
        if symmetric:
            n += n % 2
            areas = [a] * n
        elif rng.random() < 0.5 or n % 2 == 0:
            # heavier bars on one side of the circle
            big = BARS[min(11, size + 2)][1]
            areas = [big if math.cos(2 * math.pi * i / n) > 0.3 else a for i in range(n)]
        else:
            areas = [a] * n
        bars = circle_bars(n, rho, areas)
    else:
        total = max(4, round(ratio * ag / a))
        n_face = max(2, min(int((b - 2 * cover) / (2.5 * d)) + 1, round(total * b / (2 * (b + t))) + 1))
        k_side = max(0, min(int((t - 2 * cover) / (2.5 * d)) - 1, (total - 2 * n_face) // 2))
        if symmetric:
            bars = face_bars(b, t, cover, d, n_face, k_side, a, a, a)
        else:
            kind = rng.choice(['heavier face', 'one side of a face', 'fewer side bars'])
            if kind == 'heavier face':
                bars = face_bars(b, t, cover, d, n_face, k_side, BARS[min(11, size + 2)][1], a, a)
            elif kind == 'one side of a face':
                bars = face_bars(b, t, cover, d, n_face, k_side, a, a, a)
                bars = [bar for bar in bars if not (bar[2] < 0 and bar[1] < 0 and abs(bar[1]) < b / 2 - cover - d)]
            else:
                bars = face_bars(b, t, cover, d, n_face, k_side + 1, a, a, a)
                bars = [bar for bar in bars if not (bar[1] < 0 and abs(bar[2]) < t / 2 - cover - d)] + \
                       [bar for bar in bars if bar[1] < 0 and abs(bar[2]) < t / 2 - cover - d][:1]
    ast = sum(a for a, _, _ in bars)
    centred = all(abs(sum(bar[k] * bar[0] for bar in bars)) <= 0.01 * ast for k in (1, 2))
    return dict(member=member, b=b, t=t, fc=fc, fy=fy, bars=bars, ag=ag,
                symmetric=symmetric_bars(bars), centred=centred)


def symmetric_bars(bars):
    """Symmetric about both axes, bar by bar (the program's own test, in
    plain Python)."""
    for about_x in (True, False):
        left = list(bars)
        for a, x, y in bars:
            mx, my = (x, -y) if about_x else (-x, y)
            hit = next((k for k, (a2, x2, y2) in enumerate(left)
                        if abs(x2 - mx) <= 0.01 and abs(y2 - my) <= 0.01 and abs(a2 - a) <= 0.005 * a), None)
            if hit is None:
                return False
            left.pop(hit)
    return True


def materials(sec):
    fcc = 0.85 * sec['fc']
    ec = 57.619 * math.sqrt(1000 * sec['fc'])
    law = fibre.ParabolaPlateau(fcc, ec, 29000.0, sec['fy'], 0.003)
    phic = 0.70 if sec['member'] == 'T' else 0.75
    ag = sec['ag']
    phi = fibre.AxialLoadPhi(phic, 0.90, fcc, ag)
    shape = fibre.Circle(sec['b']) if sec['member'] == 'R' else fibre.Rectangle(sec['b'], sec['t'])
    ast = sum(a for a, _, _ in sec['bars'])
    pmax = phic * (fcc * (ag - ast) + sec['fy'] * ast)
    return shape, law, phi, pmax

# ---------------------------------------------------------------- the deck


def load_text(v):
    """v as a load card's F5.0 field holds it."""
    s = '%.1f' % v if v < 999.95 else '%.0f.' % v if v < 9999.5 else '%.0f' % v
    return s.rjust(5)


def problem_cards(num, sec, rng, pmax):
    """Two problems: the biaxial strength at the axial loads of LEVELS, and
    three loads with moments about both axes.  Returns the cards and the
    loads of the second problem."""
    lines = []
    bars = sec['bars']
    material = '%6.1f%6.1f%6.1f%6.1f' % (sec['b'], sec['t'], sec['fc'], sec['fy'])
    reinf = ['3%2d' % len(bars)]
    for k in range(0, len(bars), 4):
        reinf.append(''.join('%6.3f%7.3f%7.3f' % bar for bar in bars[k:k + 4]))
    levels = [float(load_text(f * pmax)) for f in LEVELS]
    lines += ['*B%04d SECTION %d: BIAXIAL STRENGTH AT GIVEN AXIAL LOADS' % (2 * num - 1, num),
              'I ' + sec['member'], material] + reinf + \
             ['1 1', '%3d' % len(levels) + '  ' + ''.join(load_text(p) for p in levels)]
    loads = []
    h = max(sec['b'], sec['t'])
    for _ in range(3):
        ap = float(load_text(rng.uniform(0.1, 0.6) * pmax))
        e = rng.uniform(0.05, 0.6) * h / 12
        th = math.radians(rng.uniform(10, 80))
        amx, amy = (float(load_text(max(1.0, ap * e * f))) for f in (math.cos(th), math.sin(th)))
        loads.append((ap, amx, amy))
    lines += ['*B%04d SECTION %d: THREE LOADS WITH MOMENTS ABOUT BOTH AXES' % (2 * num, num),
              'I ' + sec['member'], material] + reinf + \
             ['3 111', ' 03  ' + ''.join(load_text(v) for load in loads for v in load)]
    return lines, levels, loads


def run_colstr(colstr, deck, work):
    dpath, rpath, cpath = (os.path.join(work, n) for n in ('sections.dat', 'sections.out', 'results.csv'))
    with open(dpath, 'w') as f:
        f.write('\n'.join(deck) + '\n')
    p = subprocess.run([colstr, '--overwrite', '--results', cpath, dpath, rpath], env=ENV,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=3600)
    if p.returncode != 0:
        sys.exit('colstr failed (%d): %s' % (p.returncode, p.stderr.decode()[-2000:]))
    with open(cpath, newline='') as f:
        rows = list(csv.DictReader(f))
    by_problem = {}
    for r in rows:
        by_problem.setdefault(int(r['PROBLEM']), []).append(r)
    return by_problem

# ---------------------------------------------------------------- comparison


def contour(mx0, my0, beta, alpha, amx, amy):
    """colstr's moment strength on the load contour at the ray of (amx, amy)."""
    a, b = amx / mx0, amy / my0
    if amy <= 0:
        return mx0, 0.0
    if amx <= 0:
        return 0.0, my0
    if a > b:
        umx = mx0 / (1 + (b / a) ** alpha) ** (1 / alpha)
        return umx, umx * amy / amx
    if a < b:
        umy = my0 / (1 + (a / b) ** alpha) ** (1 / alpha)
        return umy * amx / amy, umy
    return beta * mx0, beta * my0


def f(text):
    return float(text) if text not in ('', None) else float('nan')


def exact_ratio(shape, bars, law, phi, pmax, ap, amx, amy):
    """The exact strength on the line from the origin through the load, as
    the ratio of its distance from the origin to the load's."""
    m = math.hypot(amx, amy)
    guess = [None]

    def h(lam):
        # The exact moment strength at lam * ap in the load's direction,
        # less the load's moment scaled to that axial load.
        if lam * ap >= pmax:
            return -lam * m
        r = fibre.moment_strength(shape, bars, law, phi, lam * ap, amx, amy, guess[0])
        if r is None:
            return -lam * m
        guess[0] = r[2]
        return math.hypot(r[0], r[1]) - lam * m

    lo, hi = 1e-6, pmax / ap
    return fibre.illinois(h, lo, h(lo), hi, h(hi), 1e-9, 1e-7 * m)


def measure(job):
    """The exact strengths of one section and colstr's beside them."""
    sec, levels, loads, rows_levels, rows_loads = job
    shape, law, phi, pmax = materials(sec)
    bars = sec['bars']
    out = []
    for p, r in zip(levels, rows_levels):
        mx0, my0 = f(r['MX_AT_AP_KIPFT']), f(r['MY_AT_AP_KIPFT'])
        beta, alpha = f(r['BETA']), f(r['BETAEXP'])
        if r['STATUS'] != 'OK' or not (0 < beta < 1) or not (mx0 > 0 and my0 > 0):
            out.append(dict(kind='contour', level=p / pmax, skipped=True))
            continue
        guess = None
        for ang in ANGLES:
            th = math.radians(ang)
            amx, amy = mx0 * math.cos(th), my0 * math.sin(th)
            amx, amy = (0.0 if abs(v) < 1e-9 * (mx0 + my0) else v for v in (amx, amy))
            um = contour(mx0, my0, beta, alpha, amx, amy)
            ex = fibre.moment_strength(shape, bars, law, phi, p, amx, amy, guess)
            if ex is None:
                out.append(dict(kind='contour', level=p / pmax, skipped=True))
                continue
            guess = ex[2]
            out.append(dict(kind='contour', level=p / pmax, angle=ang, skipped=False,
                            diff=math.hypot(*um) / math.hypot(ex[0], ex[1]) - 1,
                            what='P %.1f, moments %.1f %.1f: colstr %.1f %.1f, exact %.1f %.1f'
                                 % (p, amx, amy, um[0], um[1], ex[0], ex[1])))
    for (ap, amx, amy), r in zip(loads, rows_loads):
        ratio = f(r['RATIO'])
        if r['STATUS'] not in ('OK', 'NG') or r['NOTE']:
            out.append(dict(kind='line', skipped=True))
            continue
        ex = exact_ratio(shape, bars, law, phi, pmax, ap, amx, amy)
        out.append(dict(kind='line', skipped=False, diff=ratio / ex - 1,
                        what='load %g %g %g: colstr UP/AP %.4f, exact %.4f' % (ap, amx, amy, ratio, ex)))
    aspect = max(sec['b'], sec['t']) / min(sec['b'], sec['t'])
    for r in out:
        r['section'] = '%s %gx%g fc %g fy %g bars %s' % (sec['member'], sec['b'], sec['t'], sec['fc'],
                                                      sec['fy'], sec['bars'])
    return sec['member'], (sec['symmetric'], sec['centred']), aspect, out

# ---------------------------------------------------------------- self-test


def self_test(colstr, work):
    """The exact analysis against colstr's control points (whole section
    compressed, balanced state, pure bending) about x, y and the diagonal of
    sections from the generator."""
    rng = random.Random(7)
    deck, secs = [], []
    for k in range(12):
        sec = make_section(rng)
        secs.append(sec)
        material = '%6.1f%6.1f%6.1f%6.1f' % (sec['b'], sec['t'], sec['fc'], sec['fy'])
        deck += ['*B%04d' % (k + 1), 'I ' + sec['member'], material, '3%2d' % len(sec['bars'])]
        for i in range(0, len(sec['bars']), 4):
            deck.append(''.join('%6.3f%7.3f%7.3f' % bar for bar in sec['bars'][i:i + 4]))
        deck.append('0')
    rows = run_colstr(colstr, deck, work)
    worst = 0.0
    for k, sec in enumerate(secs, 1):
        shape, law, phi, pmax = materials(sec)
        b, t = sec['b'], sec['t']
        diag = math.hypot(b, t)
        axes = {'X': math.pi / 2, 'Y': 0.0,
                'Z': math.pi / 4 if sec['member'] == 'R' else math.atan2(b / diag, t / diag)}
        phic = 0.70 if sec['member'] == 'T' else 0.75
        eps0, epsy = law.eps0, sec['fy'] / 29000.0
        for r in rows[k]:
            ang = axes[r['AXIS']]
            u = fibre.direction(ang)
            s_min, s_max = shape.extent(u)
            far = min(u[0] * x + u[1] * y for _, x, y in sec['bars'])
            d = s_max - far
            cb = d / (1 + epsy / 0.003)
            cpz = max((s_max - s_min) / (1 - eps0 / 0.003), d / (1 - epsy / 0.003))
            const = lambda pn: phic
            pz = fibre.factored_forces(shape, sec['bars'], law, const, ang, cpz)[0]
            # One-axis bending takes the moment about its own axis only.
            def moment(state):
                mx, my = state[1], state[2]
                if r['AXIS'] == 'X':
                    return mx
                if r['AXIS'] == 'Y':
                    return my
                return math.copysign(math.hypot(mx, my), -1 if mx < -1e-9 or my < -1e-9 else 1)
            balanced = fibre.factored_forces(shape, sec['bars'], law, const, ang, cb)
            pb, mb = balanced[0], moment(balanced)
            # (name, exact, colstr, scale, tolerance): the pure-bending point
            # is found by colstr within 0.05 kips of zero axial force.
            checks = [('PZ', pz, f(r['PZ_KIP']), pmax, 1e-5), ('PB', pb, f(r['PB_KIP']), pmax, 1e-5),
                      ('MB', mb, f(r['MB_KIPFT']), abs(mb) + 1, 1e-5)]
            if pb > 0:
                mz = moment(fibre.depth_for_load(shape, sec['bars'], law, phi, ang, 0.0))
                checks.append(('MZ', mz, f(r['MZ_KIPFT']), abs(mz) + 1, 1e-3))
            for name, mine, theirs, scale, tol in checks:
                err = abs(mine - theirs) / scale
                worst = max(worst, err / tol * 1e-5)
                if err > tol:
                    print('section %d axis %s %s: exact %.4f, colstr %.4f' % (k, r['AXIS'], name, mine, theirs))
    print('self-test: the exact analysis and colstr\'s control points agree '
          '(the worst at %.2f of its tolerance)' % (worst / 1e-5))
    return worst <= 1e-5

# ---------------------------------------------------------------- main


def summary(name, values):
    """Count, least, median, greatest, and the bound that 95 % of the
    differences stay within."""
    if not values:
        return '%-46s none' % name
    v = sorted(values)
    within = sorted(abs(x) for x in v)[max(0, math.ceil(0.95 * len(v)) - 1)]
    return '%-46s %5d  %+7.2f %%  %+6.2f %%  %+7.2f %%   %5.2f %%' % (
        name, len(v), 100 * v[0], 100 * statistics.median(v), 100 * v[-1], 100 * within)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--count', type=int, default=60)
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--jobs', type=int, default=1)
    ap.add_argument('--colstr', default=os.path.join(ROOT, 'build', 'release', 'colstr'))
    ap.add_argument('--self-test', action='store_true')
    ap.add_argument('--worst', type=int, default=0, help='show the sections of the N largest differences')
    a = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        if a.self_test:
            return 0 if self_test(a.colstr, work) else 1
        rng = random.Random(a.seed)
        deck, jobs = [], []
        for k in range(1, a.count + 1):
            sec = make_section(rng)
            _, _, _, pmax = materials(sec)
            lines, levels, loads = problem_cards(k, sec, rng, pmax)
            deck += lines
            jobs.append([sec, levels, loads])
        rows = run_colstr(a.colstr, deck, work)
        for k, job in enumerate(jobs, 1):
            job += [rows[2 * k - 1], rows[2 * k]]
    with mp.Pool(a.jobs) as pool:
        results = pool.map(measure, jobs, chunksize=1)
    # s: (symmetric about both axes, the centre of the bars' area on both axes)
    classes = [('rectangles, bars symmetric about both axes', lambda m, s, r: m != 'R' and s[0]),
               ('  of them sides within 1.25 of each other', lambda m, s, r: m != 'R' and s[0] and r <= 1.25),
               ('  of them one side 1.5 times the other or more',
                lambda m, s, r: m != 'R' and s[0] and r >= 1.5),
               ('rectangles, bars not symmetric', lambda m, s, r: m != 'R' and not s[0]),
               ('  of them centred on both axes', lambda m, s, r: m != 'R' and not s[0] and s[1]),
               ('  of them centred off an axis', lambda m, s, r: m != 'R' and not s[1]),
               ('circles, bars symmetric about both axes', lambda m, s, r: m == 'R' and s[0]),
               ('circles, bars not symmetric', lambda m, s, r: m == 'R' and not s[0]),
               ('  of them centred on both axes', lambda m, s, r: m == 'R' and not s[0] and s[1]),
               ('  of them centred off an axis', lambda m, s, r: m == 'R' and not s[1])]
    print('%d sections (seed %d): colstr against the exact biaxial analysis' % (a.count, a.seed))
    print('%-46s %5s  %9s  %8s  %9s  %s' % ('', 'cases', 'least', 'median', 'most', '95 % within'))
    for title, pick, test in (
            ('load contour, 15-75 degrees, up to %.2f PMAX' % (NEAR_PMAX - 0.05),
             lambda r: r['kind'] == 'contour' and 0 < r['angle'] < 90 and r['level'] < NEAR_PMAX, None),
            ('one-axis ends (0 and 90 degrees), up to %.2f PMAX' % (NEAR_PMAX - 0.05),
             lambda r: r['kind'] == 'contour' and r['angle'] in (0, 90) and r['level'] < NEAR_PMAX, None),
            ('load contour, 15-75 degrees, %.2f to 0.98 PMAX' % NEAR_PMAX,
             lambda r: r['kind'] == 'contour' and 0 < r['angle'] < 90 and r['level'] >= NEAR_PMAX, None),
            ('UP/AP on the load line', lambda r: r['kind'] == 'line', None)):
        print(title)
        for name, cls in classes:
            vals = [r['diff'] for m, s, asp, out in results if cls(m, s, asp) for r in out
                    if not r['skipped'] and pick(r)]
            print('  ' + summary(name, vals))
        everything = [r['diff'] for _, _, _, out in results for r in out if not r['skipped'] and pick(r)]
        print('  ' + summary('all', everything))
    if a.worst:
        cases = sorted((r for _, _, _, out in results for r in out if not r['skipped']),
                       key=lambda r: -abs(r['diff']))
        for r in cases[:a.worst]:
            print('%+.2f %%  %s  (%s)' % (100 * r['diff'], r['what'], r['section']))
    skipped = sum(1 for _, _, _, out in results for r in out if r['skipped'])
    print('left out: %d (BETA outside 0 to 1, or a load at or above the strength)' % skipped)
    return 0


if __name__ == '__main__':
    sys.exit(main())
