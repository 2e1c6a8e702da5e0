#!/usr/bin/env python3
"""Random realistic decks read clean, however their numbers are spelled.

Usage: realistic_decks.py COLSTR SOURCE_DIR [COUNT [FIRST_SEED]]

For every seed the reference's generator (tools/reference/gen.py,
make_deck(seed, clean=True)) makes a correct deck -- investigations and
designs of every member type, bar option and load option -- and spells its
numbers two ways: spaced (each number apart from its neighbours: right- or
left-justified, implied decimals, a blank inside) and packed (every real
with its own decimal point, filling its field, side by side with the next).
Each spelling must draw no diagnostic, from colstr --check (exit status 0)
nor from a run; the two spellings hold the same values, so their reports
must be the same bytes; and the report must be the one the independent
reference (tools/reference/colref.py) computes.
"""
import os
import subprocess
import sys
import tempfile

ENV = dict(os.environ, SOURCE_DATE_EPOCH='1215000000', TZ='UTC')


def run(colstr, deck, work, tag):
    """colstr --check and a run of the deck: (faults, report bytes)."""
    dpath = os.path.join(work, tag + '.dat')
    rpath = os.path.join(work, tag + '.out')
    with open(dpath, 'wb') as f:
        f.write(deck.encode('latin-1'))
    faults = []
    c = subprocess.run([colstr, '--check', '--quiet', dpath], env=ENV, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=120)
    if c.returncode != 0:
        faults.append('colstr --check exits with %d:\n%s' % (c.returncode, c.stdout.decode('latin-1')))
    p = subprocess.run([colstr, '--overwrite', dpath, rpath], env=ENV, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=300)
    err = p.stderr.decode('latin-1')
    if p.returncode != 0 or ': warning: ' in err or ': error: ' in err:
        faults.append('the run exits with %d:\n%s' % (p.returncode, err))
    with open(rpath, 'rb') as f:
        return faults, f.read()


def main():
    colstr, src = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 150
    first = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    sys.path.insert(0, os.path.join(src, 'tools', 'reference'))
    import gen      # noqa: E402
    import colref   # noqa: E402
    failed = 0
    kinds = set()
    with tempfile.TemporaryDirectory() as work:
        for seed in range(first, first + count):
            found = []
            reports = {}
            for spelling in ('spaced', 'packed'):
                deck, k = gen.make_deck(seed, clean=True, packed=spelling == 'packed')
                kinds |= k
                faults, reports[spelling] = run(colstr, deck, work, spelling)
                found += ['%s: %s' % (spelling, f) for f in faults]
            if reports['spaced'] != reports['packed']:
                found.append('the spaced and the packed spelling give different reports')
            status, ref = colref.run_bytes(gen.make_deck(seed, clean=True)[0].encode('latin-1'))
            if status != 3 and ref != reports['spaced']:
                found.append('the report differs from the reference (status %s)' % status)
            if found:
                failed += 1
                print('seed %d:' % seed)
                for f in found:
                    print('    ' + f.replace('\n', '\n    '))
    covered = sorted(k for k in kinds if k.startswith(('type', 'dtype', 'kbar', 'd_tied_kbar', 'load')))
    print('%d seeds, %d failed; kinds: %s' % (count, failed, ' '.join(covered)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
