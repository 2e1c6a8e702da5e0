#!/usr/bin/env python3
"""Processor time of a whole run of colstr against /bin/true's, paired.

Usage: python3 bench/cpu_ratio.py [-n RUNS] COLSTR DECK

Runs `COLSTR --overwrite DECK REPORT` and `/bin/true` in turn, RUNS times
each (default 40, after one run of each not counted), and prints the
median, least and greatest ratio of their processor times (user + system
of the finished child, as the kernel accounts it), taken pair by pair so
that a drift in the machine's speed does not move it.  The times are a few
milliseconds: run it on a quiet machine, and quote the median.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile


def cpu_seconds(args, cwd):
    """The processor time of one run of args, from its start to its exit."""
    with open(os.devnull, 'wb') as null:
        child = subprocess.Popen(args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=null,
                                 stderr=null)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise RuntimeError('%s ended with status %d' % (args[0], child.returncode))
    return usage.ru_utime + usage.ru_stime


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('-n', type=int, default=40)
    ap.add_argument('colstr')
    ap.add_argument('deck')
    opt = ap.parse_args()
    colstr, deck = os.path.abspath(opt.colstr), os.path.abspath(opt.deck)
    with tempfile.TemporaryDirectory() as work:
        run = [colstr, '--overwrite', deck, os.path.join(work, 'report.out')]
        true = ['/bin/true']
        cpu_seconds(run, work)
        cpu_seconds(true, work)
        ratios, a, b = [], [], []
        for _ in range(opt.n):
            ta = cpu_seconds(run, work)
            tb = cpu_seconds(true, work)
            a.append(ta)
            b.append(tb)
            if tb > 0:
                ratios.append(ta / tb)
    if not ratios:
        sys.stderr.write('cpu_ratio.py: /bin/true took no measurable time\n')
        return 1
    print('colstr %.2f ms, /bin/true %.2f ms (medians); colstr / true: median %.2f, '
          'least %.2f, greatest %.2f over %d pairs' %
          (1e3 * statistics.median(a), 1e3 * statistics.median(b), statistics.median(ratios),
           min(ratios), max(ratios), len(ratios)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
