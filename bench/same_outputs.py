#!/usr/bin/env python3
"""Every output of two builds of colstr, compared byte for byte.

Usage: python3 bench/same_outputs.py BEFORE AFTER [--count N] [--seed S]
           [--jobs J] [--code CODE] [--decks DIR]

Runs both programs (BEFORE, e.g. a build of the last landed commit; AFTER,
the build being changed) on N decks of the reference's seeded generator
(investigations and designs, odd decks among them) and on every *.dat under
the source's examples/, tests/decks/ and bench/, each with --diagram --plot
--results, and compares the exit status, the report, the curve file, the
results file and every drawing.  A change made for speed must leave all of
them as they were; the first decks that differ are named and saved under
build/same-outputs/.  --code passes --code CODE to both.  Exits 1 when any
deck differs.
"""
import argparse
import glob
import multiprocessing as mp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE, 'tools', 'reference'))
import gen  # noqa: E402


def outputs(colstr, deck_text, work, code):
    """Runs colstr on the deck in a folder of its own; returns the exit
    status and a dict of file name -> bytes of everything it wrote."""
    os.makedirs(work)
    deck = os.path.join(work, 'deck.dat')
    with open(deck, 'wb') as f:
        f.write(deck_text)
    args = [colstr, '--overwrite', '--diagram', 'curves.csv', '--plot', 'plots',
            '--results', 'results.csv']
    if code:
        args += ['--code', code]
    args += ['deck.dat', 'report.out']
    env = dict(os.environ, SOURCE_DATE_EPOCH='1215000000', TZ='UTC')
    try:
        r = subprocess.run(args, cwd=work, env=env, capture_output=True, timeout=120)
        status = r.returncode
        stderr = r.stderr
    except subprocess.TimeoutExpired:
        status, stderr = 'timeout', b''
    files = {'(status)': str(status).encode(), '(stderr)': stderr}
    for root, _, names in os.walk(work):
        for name in names:
            path = os.path.join(root, name)
            rel = os.path.relpath(path, work)
            if rel != 'deck.dat':
                with open(path, 'rb') as f:
                    files[rel] = f.read()
    return files


def compare(job):
    label, text, before, after, tmp, code = job
    base = os.path.join(tmp, label.replace('/', '_'))
    a = outputs(before, text, base + '.a', code)
    b = outputs(after, text, base + '.b', code)
    shutil.rmtree(base + '.a')
    shutil.rmtree(base + '.b')
    differ = sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))
    return label, text, differ, len(a)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('before')
    ap.add_argument('after')
    ap.add_argument('--count', type=int, default=500)
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--jobs', type=int, default=2)
    ap.add_argument('--code', default='')
    ap.add_argument('--outdir', default=os.path.join(SOURCE, 'build', 'same-outputs'))
    opt = ap.parse_args()
    before, after = os.path.abspath(opt.before), os.path.abspath(opt.after)

    decks = []
    for pattern in ('examples/*.dat', 'tests/decks/*.dat', 'bench/*.dat'):
        for path in sorted(glob.glob(os.path.join(SOURCE, pattern))):
            with open(path, 'rb') as f:
                decks.append((os.path.relpath(path, SOURCE), f.read()))
    for seed in range(opt.seed, opt.seed + opt.count):
        text, _ = gen.make_deck(seed)
        if text is not None:
            decks.append(('seed-%d' % seed, text.encode('latin-1')))

    with tempfile.TemporaryDirectory() as tmp:
        jobs = [(label, text, before, after, tmp, opt.code) for label, text in decks]
        with mp.Pool(opt.jobs) as pool:
            results = pool.map(compare, jobs, chunksize=4)
    bad = [(label, text, differ) for label, text, differ, _ in results if differ]
    files = sum(n for *_, n in results)
    print('%d decks, %d outputs compared%s: %d decks differ' %
          (len(results), files, ' (--code %s)' % opt.code if opt.code else '', len(bad)))
    if bad:
        os.makedirs(opt.outdir, exist_ok=True)
        for label, text, differ in bad[:10]:
            print('  %s: %s' % (label, ', '.join(differ[:6])))
            with open(os.path.join(opt.outdir, label.replace('/', '_')), 'wb') as f:
                f.write(text)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
