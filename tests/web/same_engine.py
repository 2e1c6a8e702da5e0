"""The page's engine gives the command line's outputs, byte for byte.

    same_engine.py COLSTR WORKDIR [--count N] [--seed S] [DECK...]

Runs N random realistic decks (tools/reference/gen.py: investigations and
designs of tied, spiral and round columns, odd spellings, input errors and
run-time failures; seeds S .. S+N-1) and every DECK given through the
command line (COLSTR --diagram --plot --results) and through the page's
engine under node (web/engine-run.js, build/web/engine.js), and compares
the report, the results CSV, the curves CSV and every drawing byte for
byte, and how the run ended.  Decks that differ are kept in WORKDIR.
"""
import argparse
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'reference'))
import gen  # noqa: E402

ENV = dict(os.environ, SOURCE_DATE_EPOCH='1215000000', TZ='UTC')


def native(colstr, deck, out, name):
    plots = os.path.join(out, name + '-plots')
    os.makedirs(plots, exist_ok=True)
    p = subprocess.run([colstr, '--overwrite',
                        '--diagram', os.path.join(out, name + '-curves.csv'),
                        '--plot', plots,
                        '--results', os.path.join(out, name + '-results.csv'),
                        deck, os.path.join(out, name + '.out')],
                       env=ENV, stdin=subprocess.DEVNULL, capture_output=True, timeout=300)
    return p.returncode


def files(d, name):
    out = {}
    for suffix in ('.out', '-results.csv', '-curves.csv'):
        path = os.path.join(d, name + suffix)
        if os.path.exists(path):
            out[suffix] = open(path, 'rb').read()
    plots = os.path.join(d, name + '-plots')
    if os.path.isdir(plots):
        for f in sorted(os.listdir(plots)):
            out['-plots/' + f] = open(os.path.join(plots, f), 'rb').read()
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('colstr')
    ap.add_argument('work')
    ap.add_argument('--count', type=int, default=0)
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('decks', nargs='*')
    a = ap.parse_intermixed_args()

    shutil.rmtree(a.work, ignore_errors=True)
    decks_dir = os.path.join(a.work, 'decks')
    cli_dir = os.path.join(a.work, 'cli')
    web_dir = os.path.join(a.work, 'web')
    for d in (decks_dir, cli_dir, web_dir):
        os.makedirs(d)
    decks = []
    for seed in range(a.seed, a.seed + a.count):
        text, kinds = gen.make_deck(seed)
        path = os.path.join(decks_dir, 'random%d.dat' % seed)
        with open(path, 'wb') as f:
            f.write(text.encode('latin-1'))
        decks.append(path)
    for d in a.decks:
        name = os.path.basename(os.path.dirname(d)) + '_' + os.path.basename(d)
        path = os.path.join(decks_dir, name)
        shutil.copyfile(d, path)
        decks.append(path)

    status = {}
    for path in decks:
        name = os.path.splitext(os.path.basename(path))[0]
        status[name] = native(a.colstr, path, cli_dir, name)
    subprocess.run(['node', os.path.join(ROOT, 'web', 'engine-run.js'), web_dir] + decks,
                   check=True, timeout=3000)

    differ = []
    outputs = 0
    for path in decks:
        name = os.path.splitext(os.path.basename(path))[0]
        with open(os.path.join(web_dir, name + '.status')) as f:
            web_status = int(f.read())
        cli, web = files(cli_dir, name), files(web_dir, name)
        # The command line writes its other outputs only for a run that ends
        # normally; the page shows what the run gave in any case.
        if status[name] != 0:
            web = {k: v for k, v in web.items() if k == '.out'}
            cli = {k: v for k, v in cli.items() if k == '.out'}
        why = None
        if (status[name] != 0) != (web_status != 0):
            why = 'exit status %d from the command line, %d from the engine' % (status[name], web_status)
        elif sorted(cli) != sorted(web):
            why = 'outputs %s from the command line, %s from the engine' % (sorted(cli), sorted(web))
        else:
            for k in cli:
                if cli[k] != web[k]:
                    why = name + k + ' differs'
                    break
        outputs += len(cli)
        if why:
            differ.append((name, why))
    for name, why in differ[:20]:
        print('DIFFERENT %s: %s' % (name, why))
    print('%d decks (%d random from seed %d), %d outputs compared, %d decks differ'
          % (len(decks), a.count, a.seed, outputs, len(differ)))
    if differ:
        sys.exit(1)
    shutil.rmtree(a.work)


if __name__ == '__main__':
    main()
