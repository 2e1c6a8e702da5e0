#!/usr/bin/env python3
"""Instructions of whole runs of the program, counted by callgrind.

Usage: python3 bench/instructions.py COLSTR [COLSTR_BENCH]

Runs COLSTR (the program as built, e.g. build/release/colstr) under
`valgrind --tool=callgrind` on the runs the README's performance table
lists -- an empty deck, the two worst design decks a user can ask for, the
worst with every output, and the curves of two small sections -- and prints
the table: instructions of the whole process, from the loader to the exit,
the same on any load.  With COLSTR_BENCH (build/release/bench/colstr_bench)
it also prints the design searches' trials and section evaluations.

Exits 1 when a run fails or valgrind is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)

# (what is run, deck relative to the source folder, output options)
RUNS = [
    ('an empty deck', 'tests/decks/empty.dat', []),
    ('worst round design (25 biaxial loads, 6-200 bars, sizes 5-18)', 'bench/design_round_worst.dat', []),
    ('worst tied design (25 biaxial loads, faces 2-30, sides 0-30, sizes 5-18)',
     'bench/design_tied_worst.dat', []),
    ('the same with --plot --diagram --results', 'bench/design_tied_worst.dat', ['all']),
    ('two small sections\' curves (examples/design.dat, --diagram)', 'examples/design.dat', ['diagram']),
    ('examples/tied.dat with --plot --diagram --results', 'examples/tied.dat', ['all']),
]


def instructions(colstr, deck, outputs, work):
    args = ['valgrind', '--tool=callgrind', '--callgrind-out-file=/dev/null', colstr, '--overwrite']
    if 'all' in outputs or 'diagram' in outputs:
        args += ['--diagram', os.path.join(work, 'curves.csv')]
    if 'all' in outputs:
        args += ['--plot', os.path.join(work, 'plots'), '--results', os.path.join(work, 'results.csv')]
    args += [os.path.join(SOURCE, deck), os.path.join(work, 'report.out')]
    env = dict(os.environ, SOURCE_DATE_EPOCH='1215000000', TZ='UTC')
    r = subprocess.run(args, capture_output=True, text=True, env=env, cwd=work)
    found = re.search(r'Collected : (\d+)', r.stderr)
    if r.returncode != 0 or not found:
        sys.stderr.write('instructions.py: %s failed (status %d)\n%s' % (deck, r.returncode, r.stderr[-2000:]))
        return None
    return int(found.group(1))


def main():
    if len(sys.argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    if not shutil.which('valgrind'):
        sys.stderr.write('instructions.py: valgrind is not installed\n')
        return 1
    colstr = os.path.abspath(sys.argv[1])
    ok = True
    print('| run (whole process) | instructions |')
    print('|---|---|')
    for what, deck, outputs in RUNS:
        with tempfile.TemporaryDirectory() as work:
            n = instructions(colstr, deck, outputs, work)
        ok &= n is not None
        print('| %s | %s |' % (what, '%.2f M' % (n / 1e6) if n is not None else 'failed'))
    if len(sys.argv) == 3:
        # colstr_bench prints the searches' counts before it times; no timing.
        r = subprocess.run([sys.argv[2], '--benchmark_filter=^$'], capture_output=True, text=True)
        ok &= r.returncode == 0
        print()
        for line in r.stdout.splitlines():
            if 'evaluations' in line:
                print(line)
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
