#!/usr/bin/env python3
"""Runs every deck a user may copy from the documentation.

Usage: doc_decks.py COLSTR SOURCE_DIR

Takes every ```deck block of docs/deck.md and README.md and every
examples/*.dat, runs colstr on it and fails when a deck does not run as a
good deck should: a card beyond 80 columns, an exit status other than 0, a
diagnostic (an error or a warning) on standard error or from colstr --check,
an INPUT ERROR or a NOT CONVERGED in the report, or fewer problems finished
than the deck has control cards (a deck whose cards are out of step reads a
load card as a control card, or swallows a problem).

One warning belongs to some good decks: a problem whose title cards call its
bars UNSYMMETRIC shows how colstr treats such bars, and must draw the
warning that they are not symmetric about an axis it analyses (and no
other); every other problem must draw none.
"""
import os
import re
import subprocess
import sys
import tempfile

FENCE = re.compile(r'^```deck[ \t]*\n(.*?)^```[ \t]*$', re.M | re.S)
CONTROL = re.compile(r'^[DI] [RST] ')
END_OF_PROBLEM = re.compile(rb'\n\n 02-JUL-08  12:00:00\r')


def deck_blocks(path):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    for n, m in enumerate(FENCE.finditer(text), 1):
        line = text.count('\n', 0, m.start()) + 2
        yield '%s, deck %d (line %d)' % (os.path.basename(path), n, line), m.group(1)


SYMMETRY = re.compile(r'^\S+:(\d+):\S+: warning: .* not symmetric about the|'
                      r'^\S+:(\d+):\S+: warning: .* symmetric about neither axis', re.M)
DIAGNOSTIC = re.compile(r'^\S+:(\d+):\S+: (?:warning|error): ', re.M)


def unsymmetric_problems(lines):
    """The line numbers of the control cards whose problems' title cards say
    UNSYMMETRIC."""
    marked, title_says = set(), False
    for k, line in enumerate(lines, 1):
        if line.startswith('*'):
            title_says = title_says or 'UNSYMMETRIC' in line
        elif CONTROL.match(line + ' '):
            if title_says:
                marked.add(k)
            title_says = False
    return marked


def problem_of(lines, line_no):
    """The line of the control card of the problem that holds line_no."""
    at = 0
    for k, line in enumerate(lines[:line_no], 1):
        if CONTROL.match(line + ' '):
            at = k
    return at


def diagnostic_faults(lines, text):
    """What is wrong with the diagnostics a run or a check printed."""
    found, warned = [], set()
    marked = unsymmetric_problems(lines)
    for m in DIAGNOSTIC.finditer(text):
        line_no = int(m.group(1))
        s = SYMMETRY.match(text, m.start())
        if s and problem_of(lines, line_no) in marked:
            warned.add(problem_of(lines, line_no))
            continue
        found.append('diagnostic: ' + text[m.start():text.find('\n', m.start())])
    for at in sorted(marked - warned):
        found.append('the problem at line %d says UNSYMMETRIC and draws no warning about it' % at)
    return found


def faults(colstr, name, deck, work):
    lines = deck.splitlines()
    found = []
    for k, line in enumerate(lines, 1):
        if len(line) > 80:
            found.append('card %d has %d columns' % (k, len(line)))
        if '\t' in line:
            found.append('card %d holds a tab' % k)
    controls = sum(1 for line in lines if CONTROL.match(line + ' '))
    if controls == 0:
        found.append('no control card')
    dpath = os.path.join(work, 'deck.dat')
    rpath = os.path.join(work, 'deck.out')
    with open(dpath, 'w', encoding='latin-1') as f:
        f.write(deck)
    env = dict(os.environ, SOURCE_DATE_EPOCH='1215000000', TZ='UTC')
    p = subprocess.run([colstr, '--overwrite', dpath, rpath], env=env,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    if p.returncode != 0:
        found.append('exit status %d: %s' % (p.returncode,
                                             p.stderr.decode('latin-1').strip()))
    found += diagnostic_faults(lines, p.stderr.decode('latin-1'))
    c = subprocess.run([colstr, '--check', dpath], env=env, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=120)
    warned = unsymmetric_problems(lines)
    if c.returncode != (3 if warned else 0):
        found.append('colstr --check exits with status %d' % c.returncode)
    found += ['--check ' + f for f in diagnostic_faults(lines, c.stdout.decode('latin-1'))]
    report = open(rpath, 'rb').read() if os.path.exists(rpath) else b''
    for bad in (b'INPUT ERROR', b'NOT CONVERGED'):
        if bad in report:
            found.append('%s in the report' % bad.decode())
    finished = len(END_OF_PROBLEM.findall(report))
    if finished != controls:
        found.append('%d control cards, %d problems finished' % (controls, finished))
    return found


def main():
    colstr, src = sys.argv[1], sys.argv[2]
    decks = []
    for doc in ('docs/deck.md', 'README.md'):
        blocks = list(deck_blocks(os.path.join(src, doc)))
        if doc == 'docs/deck.md' and not blocks:
            print('docs/deck.md: no ```deck block found')
            return 1
        decks += blocks
    exdir = os.path.join(src, 'examples')
    for name in sorted(os.listdir(exdir)):
        if name.endswith('.dat'):
            with open(os.path.join(exdir, name), encoding='latin-1') as f:
                decks.append(('examples/' + name, f.read()))
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for name, deck in decks:
            found = faults(colstr, name, deck, work)
            print('%-40s %s' % (name, 'ok' if not found else 'FAILED'))
            for fault in found:
                print('    ' + fault)
            failed += bool(found)
    print('%d decks, %d failed' % (len(decks), failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
