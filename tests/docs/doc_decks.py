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
    if b': warning: ' in p.stderr or b': error: ' in p.stderr:
        found.append('diagnostics: ' + p.stderr.decode('latin-1').strip())
    c = subprocess.run([colstr, '--check', dpath], env=env, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=120)
    if c.returncode != 0:
        found.append('colstr --check exits with status %d' % c.returncode)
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
