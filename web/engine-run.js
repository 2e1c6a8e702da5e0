// Runs decks through the page's engine (build/web/engine.js, the very file
// the page puts in its worker) under node, and writes what the page would
// give for each: the report, the results CSV, the curves CSV and the
// drawings, named as the command line names them.
//
//   node web/engine-run.js [--epoch SECONDS] OUTDIR DECK...
//
// For DECK NAME.dat: OUTDIR/NAME.out, OUTDIR/NAME-results.csv,
// OUTDIR/NAME-curves.csv (when the run gives curves) and
// OUTDIR/NAME-plots/P-x.svg.  Each deck is run as the page runs it: once for
// the report, the errors, the fields and the results, and once more for the
// curves and drawings; the two reports must be the same.  The clock is
// SECONDS (default 1215000000) in UTC, as the deck tests fix the program's.
'use strict';
const fs = require('fs');
const path = require('path');

const MONTHS = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];

function clock(epoch) {
  const d = new Date(epoch * 1000);
  const two = (n) => String(n).padStart(2, '0');
  return {
    date: `${two(d.getUTCDate())}-${MONTHS[d.getUTCMonth()]}-${two(d.getUTCFullYear() % 100)}`,
    time: `${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`,
  };
}

// A string of the engine (one character per byte) back into its bytes.
function bytesOf(text) {
  const out = Buffer.alloc(text.length);
  for (let k = 0; k < text.length; ++k) out[k] = text.charCodeAt(k);
  return out;
}

// The page's options as the glue reads them: "name=value" lines.
function optionText(options) {
  return Object.entries(options).map(([k, v]) => `${k}=${v}\n`).join('');
}

function run(M, deck, options) {
  const d = M._malloc(deck.length + 1);
  M.HEAPU8.set(deck, d);
  const text = optionText(options);
  const po = M._malloc(text.length + 1);
  for (let k = 0; k < text.length; ++k) M.HEAPU8[po + k] = text.charCodeAt(k) & 0x7f;
  M.HEAPU8[po + text.length] = 0;
  const answer = M.UTF8ToString(M._colstr_run(d, deck.length, po));
  M._free(d); M._free(po);
  const a = JSON.parse(answer);
  if (a.error) throw new Error(a.error);
  return a;
}

async function main() {
  const args = process.argv.slice(2);
  let epoch = 1215000000;
  if (args[0] === '--epoch') { args.shift(); epoch = Number(args.shift()); }
  if (args.length < 2) {
    process.stderr.write('usage: engine-run.js [--epoch SECONDS] OUTDIR DECK...\n');
    process.exit(2);
  }
  const [outdir, ...decks] = args;
  const engine = process.env.COLSTR_WEB_ENGINE ||
    path.resolve(__dirname, '..', 'build', 'web', 'engine.js');
  const M = await require(engine)();
  const { date, time } = clock(epoch);
  fs.mkdirSync(outdir, { recursive: true });
  for (const deckPath of decks) {
    const name = path.basename(deckPath).replace(/\.[^.]*$/, '');
    const deck = fs.readFileSync(deckPath);
    const first = run(M, deck, { date, time, drawing: 0 });
    const second = run(M, deck, { date, time, drawing: 1 });
    if (first.report !== second.report)
      throw new Error(`${deckPath}: the drawing run gave another report`);
    if (first.results !== second.results)
      throw new Error(`${deckPath}: the drawing run gave other results`);
    fs.writeFileSync(path.join(outdir, `${name}.out`), bytesOf(first.report));
    if (first.results) fs.writeFileSync(path.join(outdir, `${name}-results.csv`), bytesOf(first.results));
    if (second.curves) fs.writeFileSync(path.join(outdir, `${name}-curves.csv`), bytesOf(second.curves));
    const plots = path.join(outdir, `${name}-plots`);
    fs.mkdirSync(plots, { recursive: true });
    for (const d of second.drawings) fs.writeFileSync(path.join(plots, d.name), bytesOf(d.svg));
    // The records the page's results table shows are the results file's rows.
    const rows = first.problems.reduce((n, p) => n + p.cases.length, 0);
    const csvRows = first.results ? first.results.split('\n').length - 2 : 0;
    if (rows !== csvRows)
      throw new Error(`${deckPath}: ${rows} result records, ${csvRows} rows in the results file`);
    fs.writeFileSync(path.join(outdir, `${name}.status`), `${first.status}\n`);
  }
}

main().catch((e) => { process.stderr.write(`engine-run: ${e.message || e}\n`); process.exit(1); });
