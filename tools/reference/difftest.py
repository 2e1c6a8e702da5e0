#!/usr/bin/env python3
"""Differential test: colstr against the independent Python reference.

    python3 tools/reference/difftest.py --count N --seed S [--jobs J] [--colstr PATH]

Generates N decks (seeds S .. S+N-1), runs both programs on each, compares
the report bytes and the exit status, and prints a summary.  Differing decks
are saved under build/reference-diffs/ (deck, both reports) and the first few are
shown with their first differing line.
"""
import argparse
import collections
import multiprocessing as mp
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import gen      # noqa: E402
import colref   # noqa: E402

ENV = dict(os.environ, SOURCE_DATE_EPOCH='1215000000', TZ='UTC')


FEATURES = [('NOT CONVERGED', b'NOT CONVERGED'), ('STRAIGHT-LINE', b'STRAIGHT-LINE'),
            ('NaN', b'NaN'), ('Inf', b'Inf'),
            ('asterisks', b'****'), ('INPUT ERROR', b'INPUT ERROR'),
            ('control points', b'CONTROL POINTS'), ('biaxial table', b'BIAXIAL INT'),
            ('uniaxial table', b'UNIAXIAL INT'), ('load table', b'COMPUTED  STRENGTH'),
            ('row table', b'ROW 1'), ('negative zero', b'-0.'),
            ('design line', b'USE-'), ('not reinforceable', b'CAN NOT BE REINFORCED')]


def run_colstr(colstr, deck_text, tmpdir, tag):
    dpath = os.path.join(tmpdir, 'deck%s.dat' % tag)
    rpath = os.path.join(tmpdir, 'rep%s.out' % tag)
    with open(dpath, 'wb') as f:
        f.write(deck_text.encode('latin-1'))
    if os.path.exists(rpath):
        os.unlink(rpath)
    try:
        p = subprocess.run([colstr, '--overwrite', dpath, rpath], env=ENV,
                           stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=300)
        rc = p.returncode
        err = p.stderr.decode('latin-1', 'replace')
    except subprocess.TimeoutExpired:
        rc = 'timeout'
        err = ''
    try:
        with open(rpath, 'rb') as f:
            out = f.read()
    except FileNotFoundError:
        out = b''
    return rc, out, err


def first_diff(a, b):
    la = a.split(b'\n')
    lb = b.split(b'\n')
    for i in range(max(len(la), len(lb))):
        x = la[i] if i < len(la) else None
        y = lb[i] if i < len(lb) else None
        if x != y:
            return i + 1, x, y
    return None


def work(args):
    seed, colstr, tmpdir, variant = args
    colref.VARIANT.clear()
    colref.VARIANT.update(variant)
    try:
        text, kinds = gen.make_deck(seed)
    except Exception as e:
        return dict(seed=seed, kinds=['generator-error'], rc=None, st='generr', same=True,
                    out=b'', ref=b'', text='', err=str(e), tc=0, tr=0)
    colref.PATHS.clear()
    t0 = time.time()
    rc, out, err = run_colstr(colstr, text, tmpdir, str(os.getpid()))
    t1 = time.time()
    try:
        if text is None:
            raise RuntimeError('generator failed')
        st, ref = colref.run_bytes(text.encode('latin-1'))
    except Exception as e:   # a crash of the reference is a finding too
        import traceback
        st, ref = 'crash', traceback.format_exc().encode()
    t2 = time.time()
    if getattr(colref.S, 'total_stalls', 0):
        kinds.add('path:search stalled, bisection')
    if getattr(colref.S, 'total_fcpm_cap', 0):
        kinds.add('path:FCPM halving cap')
    if getattr(colref.S, 'total_fbbuc_cap', 0):
        kinds.add('path:FBBUC iteration cap')
    for k in ('noise_accept_findm', 'noise_accept_finde', 'fbbuc_flag_stop',
              'design_cp_notconv', 'design_case_notconv', 'design_straight_judged',
              'design_straight_passed', 'design_best_above_asmax', 'design_best_equals_asmax'):
        if colref.PATHS.get(k):
            kinds.add('path:' + k)
    same = (st == 3) or (out == ref and rc == st)
    if same and st == 1:
        # the console message of a run-time failure must name the same failure
        msg = getattr(colref, 'LAST_FAILURE', '')
        if msg and msg not in err:
            same = False
            kinds.add('failure-message')
    for key, pat in FEATURES:
        if pat in ref:
            kinds.add('out:' + key)
    return dict(seed=seed, kinds=sorted(kinds), rc=rc, st=st, same=same,
                out=out, ref=ref, text=text, err=err, tc=t1 - t0, tr=t2 - t1,
                stalls=0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--count', type=int, default=200)
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--jobs', type=int, default=2)
    ap.add_argument('--colstr', default=os.path.join(ROOT, 'build', 'release', 'colstr'))
    ap.add_argument('--show', type=int, default=5)
    ap.add_argument('--outdir', default=os.path.join(ROOT, 'build', 'reference-diffs'))
    ap.add_argument('--variant', action='append', default=[],
                    help='key=value switch of an alternative reading in colref (for investigation)')
    a = ap.parse_args()
    os.makedirs(a.outdir, exist_ok=True)
    variant = dict(kv.split('=', 1) for kv in a.variant)
    tmpdir = tempfile.mkdtemp(prefix='difftest')
    seeds = range(a.seed, a.seed + a.count)
    kinds_all = collections.Counter()
    kinds_ok = collections.Counter()
    ndiff = 0
    nsame = 0
    nscope = 0
    ngenerr = 0
    shown = 0
    tc = tr = 0.0
    t0 = time.time()
    with mp.Pool(a.jobs) as pool:
        for r in pool.imap_unordered(work, [(s, a.colstr, tmpdir, variant) for s in seeds],
                                     chunksize=4):
            tc += r['tc']
            tr += r['tr']
            if r['st'] == 3:
                nscope += 1
                continue
            if r['st'] == 'generr':
                ngenerr += 1
                continue
            for k in r['kinds']:
                kinds_all[k] += 1
            if r['same']:
                nsame += 1
                for k in r['kinds']:
                    kinds_ok[k] += 1
                continue
            ndiff += 1
            base = os.path.join(a.outdir, 'seed%d' % r['seed'])
            with open(base + '.dat', 'w', newline='') as f:
                f.write(r['text'])
            with open(base + '.colstr.out', 'wb') as f:
                f.write(r['out'])
            with open(base + '.ref.out', 'wb') as f:
                f.write(r['ref'])
            if shown < a.show:
                shown += 1
                print('=== seed %d differs (colstr rc %s, ref status %s); kinds: %s'
                      % (r['seed'], r['rc'], r['st'], ' '.join(r['kinds'])))
                fd = first_diff(r['out'], r['ref'])
                if fd:
                    ln, x, y = fd
                    print('  first difference at line %d' % ln)
                    print('  colstr: %r' % x)
                    print('  ref   : %r' % y)
                if r['err']:
                    print('  colstr stderr: %s' % r['err'].strip().replace('\n', ' | '))
                print('  saved: %s.{dat,colstr.out,ref.out}' % base)
            sys.stdout.flush()
    print()
    print('decks: %d   identical: %d   different: %d   out of scope: %d   generator errors: %d   (%.0f s; colstr %.0f s, ref %.0f s)'
          % (a.count, nsame, ndiff, nscope, ngenerr, time.time() - t0, tc, tr))
    print('per kind (identical / run):')
    for k in sorted(kinds_all):
        print('  %-22s %6d / %d' % (k, kinds_ok[k], kinds_all[k]))
    sys.exit(1 if ndiff else 0)


if __name__ == '__main__':
    main()
