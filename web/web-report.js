// Drives the workbench page in Debian's chromium as a user would: opens the
// deck through the page's own open-file control, waits for the report and
// saves it with the page's "Download report" button.
//
//   node web/web-report.js [--epoch SECONDS] [--keystrokes N] [--downloads DIR] [--code NAME]
//                          DECK REPORT
//
// --code NAME chooses the design code in the page's selector (as colstr --code).
// --epoch fixes the page's clock (index.html#epoch=SECONDS, shown as local
// time: run with TZ=UTC to match the command line's SOURCE_DATE_EPOCH runs).
// --keystrokes N then types N keystrokes, each a digit over the last digit
// of the first load value (another digit, then the old one back: each
// changes the report), and prints the median time from a keystroke to the
// updated report on the screen.
// --downloads DIR also saves, with the page's buttons, the curves CSV as
// DIR/curves.csv and every drawing of every problem as DIR/NAME (3-x.svg),
// the names the command line gives them.
'use strict';
const path = require('path');
const fs = require('fs');
const { chromium } = require('playwright-core');

const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

function usage() {
  process.stderr.write('usage: web-report [--epoch SECONDS] [--keystrokes N] [--code NAME] DECK REPORT\n');
  process.exit(2);
}

async function main() {
  const args = process.argv.slice(2);
  let epoch = null, keystrokes = 0, downloads = null, code = null;
  while (args.length && args[0].startsWith('--')) {
    const opt = args.shift();
    if (opt === '--epoch') epoch = args.shift();
    else if (opt === '--keystrokes') keystrokes = Number(args.shift());
    else if (opt === '--downloads') downloads = args.shift();
    else if (opt === '--code') code = args.shift();
    else usage();
  }
  if (args.length !== 2) usage();
  const [deck, report] = args;
  const page_file = process.env.COLSTR_WEB_PAGE ||
    path.resolve(__dirname, '..', 'build', 'web', 'index.html');
  if (!fs.existsSync(page_file)) throw new Error(`no page at ${page_file} (run scripts/build-web)`);
  if (!fs.existsSync(deck)) throw new Error(`no deck ${deck}`);

  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS,
  });
  try {
    const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1400, height: 900 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    // Nothing may leave the page: any request other than file:, blob: or data: fails the run.
    page.on('request', (r) => {
      if (!/^(file|blob|data):/.test(r.url())) errors.push(`request to ${r.url()}`);
    });
    await page.goto('file://' + page_file + (epoch !== null ? `#epoch=${epoch}` : ''));
    await page.waitForFunction(() => document.getElementById('status').textContent === 'ready',
      null, { timeout: 30000 });
    // The design code is chosen before the deck comes, as a user would.
    if (code !== null) await page.selectOption('#code', code);
    const name = path.basename(deck);
    await page.setInputFiles('#open-file', deck);
    const shown = () => page.waitForFunction(
      (n) => document.body.dataset.shownDeck === n && document.body.dataset.idle === 'yes',
      name, { timeout: 60000 });
    await shown();

    if (keystrokes > 0) {
      // The last digit of the first load value on a load card: each
      // keystroke types another digit over it (the caret selects it first,
      // as a user's double click would), so each changes the report.
      const spot = await page.evaluate(() => {
        const a = window.colstrWorkbench.last();
        for (const c of a.cards || []) {
          if (c.kind !== 'load') continue;
          const text = document.getElementById('deck').value.split('\n')[c.line - 1];
          for (const f of c.fields) {
            if (!/^(AP|AMX|AMY)/.test(f.name)) continue;
            for (let col = f.last; col >= f.first; --col) {
              if (/[0-9]/.test(text[col - 1] || '')) return { line: c.line, col, digit: text[col - 1] };
            }
          }
        }
        return null;
      });
      if (!spot) throw new Error(`${name}: no load value to change`);
      const other = spot.digit === '9' ? '8' : String(Number(spot.digit) + 1);
      await page.focus('#deck');
      const times = [];
      for (let k = 0; k < keystrokes; ++k) {
        const before = await page.evaluate(() => ({
          n: window.colstrWorkbench.timings.length, report: window.colstrWorkbench.last().report }));
        await page.evaluate(({ line, col }) => {
          const ed = document.getElementById('deck');
          const lines = ed.value.split('\n');
          let pos = col - 1;
          for (let i = 0; i < line - 1; ++i) pos += lines[i].length + 1;
          ed.setSelectionRange(pos, pos + 1);
        }, spot);
        await page.keyboard.press(k % 2 ? spot.digit : other);
        await page.waitForFunction((b) => window.colstrWorkbench.timings.length > b &&
          document.body.dataset.idle === 'yes', before.n, { timeout: 60000 });
        const t = await page.evaluate(() => window.colstrWorkbench.timings.at(-1));
        const after = await page.evaluate(() => window.colstrWorkbench.last().report);
        if (after === before.report) throw new Error(`${name}: the keystroke left the report as it was`);
        times.push(t);
      }
      const med = (xs) => xs.sort((p, q) => p - q)[xs.length >> 1];
      const ms = times.map((t) => t.ms);
      console.log(`${name}: keystroke to report ${med(ms.slice()).toFixed(1)} ms ` +
                  `(min ${Math.min(...ms).toFixed(1)}, max ${Math.max(...ms).toFixed(1)}; engine ` +
                  `${med(times.map((t) => t.runMs)).toFixed(1)} ms, answer ` +
                  `${med(times.map((t) => t.answerMs)).toFixed(1)} ms, shown ` +
                  `${med(times.map((t) => t.showMs)).toFixed(1)} ms), median of ${keystrokes}, ` +
                  `line ${spot.line} column ${spot.col}`);
      if (keystrokes % 2) {  // leave the deck as it was opened
        await page.evaluate(() => { const ed = document.getElementById('deck'); ed.select(); });
        const before = await page.evaluate(() => window.colstrWorkbench.timings.length);
        await page.evaluate(({ line, col }) => {
          const ed = document.getElementById('deck');
          const lines = ed.value.split('\n');
          let pos = col - 1;
          for (let i = 0; i < line - 1; ++i) pos += lines[i].length + 1;
          ed.setSelectionRange(pos, pos + 1);
        }, spot);
        await page.keyboard.press(spot.digit);
        await page.waitForFunction((b) => window.colstrWorkbench.timings.length > b &&
          document.body.dataset.idle === 'yes', before, { timeout: 60000 });
      }
    }

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#dl-report')]);
    await download.saveAs(report);

    if (downloads) {
      fs.mkdirSync(downloads, { recursive: true });
      // Chromium drops a download that a page starts within a burst of some
      // twenty others (the anchor is clicked, no file comes): the buttons
      // are pressed at a person's pace, half a second apart at the fastest.
      let pressed = 0;
      const pace = async () => {
        const wait = pressed + 500 - Date.now();
        if (wait > 0) await page.waitForTimeout(wait);
        pressed = Date.now();
      };
      const save = async (selector, file) => {
        await pace();
        const [d] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
        await d.saveAs(path.join(downloads, file || d.suggestedFilename()));
        return d.suggestedFilename();
      };
      if (await page.isEnabled('#dl-curves')) await save('#dl-curves', 'curves.csv');
      const stem = name.replace(/\.[^.]*$/, '');
      for (const p of await page.$$eval('#problem option', (os) => os.map((o) => o.value))) {
        await page.selectOption('#problem', p);
        const buttons = page.locator('#drawings figure button');
        const n = await buttons.count();
        for (let k = 0; k < n; ++k) {
          const b = buttons.nth(k);
          const want = `${stem}-${(await b.textContent()).replace(/^Download /, '')}`;
          await pace();
          const [d] = await Promise.all([page.waitForEvent('download', { timeout: 20000 }), b.click()]);
          // A click that landed elsewhere (on a moving layout) gives another file or none.
          if (d.suggestedFilename() !== want)
            throw new Error(`the button for ${want} gave ${d.suggestedFilename()}`);
          await d.saveAs(path.join(downloads, want.slice(stem.length + 1)));
        }
      }
    }
    if (errors.length) throw new Error(errors.join('\n'));
  } finally {
    await browser.close();
  }
}

main().catch((e) => { process.stderr.write(`web-report: ${e.message || e}\n`); process.exit(1); });
