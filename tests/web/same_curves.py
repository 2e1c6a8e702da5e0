"""Compares the page's curves CSV with the command line's.

    same_curves.py CLI.csv WEB.csv

Every row and every text cell must be the same; a number may differ from
the command line's in its last bits only (4 ulps of single precision).  The
browser's C library computes atanf differently from glibc in the last bit
for some arguments, which moves a few states of round sections by an ulp;
the reports and the drawings are the same byte for byte.  The rows that
differ are counted in the output.
"""
import struct
import sys


def ulps(a, b):
    """Distance of two single-precision values in units in the last place."""
    def key(x):
        i = struct.unpack("<i", struct.pack("<f", x))[0]
        return i if i >= 0 else -(i & 0x7FFFFFFF)
    return abs(key(a) - key(b))


def main():
    cli = open(sys.argv[1]).read().splitlines()
    web = open(sys.argv[2]).read().splitlines()
    if len(cli) != len(web):
        sys.exit(f"same_curves: {len(cli)} rows from the command line, {len(web)} from the page")
    differ = 0
    for n, (a, b) in enumerate(zip(cli, web), 1):
        if a == b:
            continue
        ca, cb = a.split(","), b.split(",")
        ok = len(ca) == len(cb)
        for x, y in zip(ca, cb):
            if x == y:
                continue
            try:
                ok = ok and ulps(float(x), float(y)) <= 4
            except ValueError:
                ok = False
        if not ok:
            sys.exit(f"same_curves: line {n} differs:\n  {a}\n  {b}")
        differ += 1
    print(f"curves: {len(cli)} rows, {differ} differing in the last bits")


if __name__ == "__main__":
    main()
