#!/usr/bin/env python3
"""Runs the independent reference on every golden deck.

Usage: reference_decks.py SOURCE_DIR

Every deck of tests/decks whose golden report is the report of the deck
itself (not a file kept because the user declined to replace it), and every
examples/*.dat with its golden report in tests/decks/examples, is run
through tools/reference/colref.py; the reference's report must equal the
golden report byte for byte.  The golden tests compare the program with the
same files, so the program and the reference agree on every one of them.
"""
import os
import sys

SOURCE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else '.')
# The clock the golden reports were written with.
os.environ['SOURCE_DATE_EPOCH'] = '1215000000'
os.environ['TZ'] = 'UTC'
sys.path.insert(0, os.path.join(SOURCE, 'tools', 'reference'))
import colref  # noqa: E402


def golden_decks():
    decks = os.path.join(SOURCE, 'tests', 'decks')
    for name in sorted(os.listdir(decks)):
        base, ext = os.path.splitext(name)
        stem = os.path.join(decks, base)
        if ext != '.dat' or not os.path.exists(stem + '.expected'):
            continue
        if os.path.exists(stem + '.existing'):
            continue  # the golden file may be the user's own, kept
        if os.path.exists(stem + '.args') and '--code' in open(stem + '.args').read():
            # The reference follows the program's own rules; a deck run under a
            # design code is checked against the fibre integration instead
            # (tools/exact/code_check.py).
            continue
        yield base, stem + '.dat', stem + '.expected'
    examples = os.path.join(SOURCE, 'examples')
    for name in sorted(os.listdir(examples)):
        base, ext = os.path.splitext(name)
        expected = os.path.join(decks, 'examples', base + '.expected')
        if ext == '.dat' and os.path.exists(expected):
            yield 'examples/' + base, os.path.join(examples, name), expected


def first_difference(a, b):
    n = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    line = a.count(b'\n', 0, n) + 1
    return 'byte %d (line %d): reference %r, golden %r' % (
        n, line, a[n:n + 40], b[n:n + 40])


def main():
    failed = checked = 0
    for what, deck, expected in golden_decks():
        with open(deck, 'rb') as f:
            data = f.read()
        with open(expected, 'rb') as f:
            golden = f.read()
        _, report = colref.run_bytes(data)
        checked += 1
        if report != golden:
            failed += 1
            print('DIFFERS %s: %s' % (what, first_difference(report, golden)))
    if checked == 0:
        print('no golden deck found under %s' % SOURCE)
        return 1
    print('%d passed, %d failed' % (checked - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
