// The workbench page as a user meets it, in headless chromium at 1400 x 900
// with scrollbars: each check names what it shows.
//
//   node tests/web/page_checks.js WORKDIR
//
//   layout      the report's widest lines and the page labels at the breaks
//               are on the screen, not cut by the pane
//   tab stops   the results box is no Tab stop while it has no table
//   results     the table of records: the title once per problem, every
//               verdict in words with its mark, failures first on request
//   in place    a changed load value changes lines of the report, rows of
//               the table and lines of the editor's backdrop: the other
//               nodes stay (pages, rows, lines)
//   CR LF       an edited CR LF deck is saved with CR LF
//   paste       a deck pasted over the old one gets neutral download names
//               and the Examples menu no longer names the old example
//   print       printing gives a sheet for each page of the report (A4 and
//               Letter), the lines unbroken, by the "Print report" button
'use strict';
const fs = require('fs');
const path = require('path');
const root = path.resolve(__dirname, '..', '..');
const { chromium } = require(path.join(root, 'web', 'node_modules', 'playwright-core'));

const PAGE = process.env.COLSTR_WEB_PAGE || path.join(root, 'build', 'web', 'index.html');
const work = process.argv[2];
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) ++failures;
}

async function open(browser, hash) {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1400, height: 900 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  page.on('pageerror', (e) => check(false, `no script error (${e})`));
  await page.goto(`file://${PAGE}#epoch=1215000000${hash || ''}`);
  await page.waitForFunction(() => document.getElementById('status').textContent !== 'loading the engine…');
  if (hash) await idle(page);
  return page;
}

const idle = (page) => page.waitForFunction(() => document.body.dataset.idle === 'yes', null, { timeout: 60000 });

async function openDeck(page, file) {
  await page.setInputFiles('#open-file', file);
  await page.waitForFunction((n) => document.body.dataset.shownDeck === n && document.body.dataset.idle === 'yes',
    path.basename(file), { timeout: 60000 });
}

// Types digit over column col of line (the caret selects it first).
async function typeOver(page, line, col, digit) {
  const n = await page.evaluate(() => window.colstrWorkbench.timings.length);
  await page.evaluate(({ line, col }) => {
    const ed = document.getElementById('deck');
    const lines = ed.value.split('\n');
    let pos = col - 1;
    for (let i = 0; i < line - 1; ++i) pos += lines[i].length + 1;
    ed.focus();
    ed.setSelectionRange(pos, pos + 1);
  }, { line, col });
  await page.keyboard.press(digit);
  await page.waitForFunction((b) => window.colstrWorkbench.timings.length > b, n, { timeout: 60000 });
  await idle(page);
}

async function download(page, selector) {
  const [d] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  const file = path.join(work, `dl-${Date.now()}`);
  await d.saveAs(file);
  return { name: d.suggestedFilename(), bytes: fs.readFileSync(file) };
}

async function layout(browser) {
  for (const deck of ['examples/tied.dat', 'tests/decks/biaxial_contour.dat']) {
    const page = await open(browser);
    await openDeck(page, path.join(root, deck));
    const r = await page.evaluate(async () => {
      const pane = document.getElementById('report');
      const out = { widest: 0, width: 0, labels: [] };
      for (const p of pane.querySelectorAll('.report-page')) {
        p.scrollIntoView();
        await new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));
        // The right edge of the page's text against the pane's visible edge.
        const pre = p.querySelector('pre');
        const range = document.createRange();
        range.selectNodeContents(pre);
        const box = pane.getBoundingClientRect();
        out.widest = Math.max(out.widest, range.getBoundingClientRect().right - box.left - pane.clientLeft);
        out.width = pane.clientWidth;
        const label = p.querySelector('.page-break span');
        if (!label) continue;
        pane.scrollTop = Math.max(0, pane.scrollTop - 40);
        await new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));
        const a = label.getBoundingClientRect(), b = pane.getBoundingClientRect();
        const seen = document.elementFromPoint(a.left + a.width / 2, a.top + a.height / 2);
        out.labels.push(a.height > 0 && a.left >= b.left && a.right <= b.right && a.top >= b.top &&
                        a.bottom <= b.bottom && seen === label);
      }
      return out;
    });
    check(r.widest <= r.width, `layout: ${deck}: the widest report line (${r.widest.toFixed(0)} px) fits the pane (${r.width} px)`);
    check(r.labels.length > 0 && r.labels.every(Boolean),
      `layout: ${deck}: every page label at a break is whole on the screen (${r.labels.length})`);
    await page.context().close();
  }
}

async function tabStops(browser) {
  const page = await open(browser);
  const stops = [];
  for (let k = 0; k < 30; ++k) {
    await page.keyboard.press('Tab');
    stops.push(await page.evaluate(() => document.activeElement.id || document.activeElement.tagName));
  }
  check(!stops.includes('results'), 'tab stops: no stop on the empty results box');
  await openDeck(page, path.join(root, 'examples', 'tied.dat'));
  check(await page.evaluate(() => document.getElementById('results').tabIndex === 0),
    'tab stops: the results box with its table is a stop');
  await page.context().close();
}

async function results(browser) {
  const page = await open(browser);
  await openDeck(page, path.join(root, 'tests', 'decks', 'verdicts.dat'));
  const t = () => page.evaluate(() => {
    const groups = [...document.querySelectorAll('#results tbody')];
    return groups.map((g) => ({
      title: g.querySelector('tr.problem .title').textContent,
      rows: [...g.querySelectorAll('tr:not(.problem)')].map((r) => ({
        verdict: r.querySelector('.verdict').textContent, failed: r.classList.contains('failed') })),
    }));
  });
  const before = await t();
  const problems = await page.evaluate(() => window.colstrWorkbench.last().problems);
  check(before.length === problems.length && before.every((g, k) => g.title === problems[k].title.trim()),
    'results: a row group per problem, its title once');
  const verdicts = new Set(before.flatMap((g) => g.rows.map((r) => r.verdict)));
  for (const v of ['✓ OK', '✗ NG', '✗ OVER PMAX', '✓ OK within 1 %', 'control points'])
    check(verdicts.has(v), `results: the verdict "${v}" is shown`);
  check(before.every((g) => g.rows.every((r) => r.failed === /^[✗⚠]/.test(r.verdict))),
    'results: every failing row is marked');
  await page.check('#failures-first');
  const after = await t();
  const firstFailing = (gs) => gs.findIndex((g) => !g.rows.some((r) => r.failed));
  const lastFailing = (gs) => gs.length - 1 - [...gs].reverse().findIndex((g) => g.rows.some((r) => r.failed));
  check(firstFailing(after) > lastFailing(after) || firstFailing(after) < 0,
    'results: failures first puts the problems with failures first');
  check(after.every((g) => g.rows.findIndex((r) => !r.failed) >= g.rows.filter((r) => r.failed).length ||
                          g.rows.every((r) => r.failed)),
    'results: failures first puts the failing cases first in each problem');
  await page.context().close();
}

async function inPlace(browser) {
  const page = await open(browser, '&example=tied');
  // Mark every node; after a load value changes, the marks must still be there.
  await page.evaluate(() => {
    for (const e of document.querySelectorAll('.report-page, #results tr, #backdrop > span')) e.dataset.kept = '1';
    window.textNodes = [...document.querySelectorAll('#report pre')].flatMap((p) => [...p.childNodes]);
  });
  // Line 12 is a load card: " 04    500  200 ...": the AP of case 1 ends in column 10.
  await typeOver(page, 12, 10, '1');
  const r = await page.evaluate(() => {
    const now = [...document.querySelectorAll('#report pre')].flatMap((p) => [...p.childNodes]);
    const changed = now.filter((n, k) => n !== window.textNodes[k]).length;
    const kept = (sel) => [...document.querySelectorAll(sel)].every((e) => e.dataset.kept === '1');
    return { changed, lines: now.length, pages: kept('.report-page'), rows: kept('#results tr'),
             backdrop: kept('#backdrop > span'), text: document.getElementById('report').textContent };
  });
  check(r.text.includes(' 501.'), 'in place: the report shows the new load');
  check(r.pages, 'in place: every page of the report keeps its element');
  check(r.changed === 0, `in place: every line keeps its text node (${r.lines} lines)`);
  check(r.rows, 'in place: every row of the results table keeps its element');
  check(r.backdrop, "in place: every line of the editor's backdrop keeps its element");
  await page.context().close();
}

async function crlf(browser) {
  const page = await open(browser);
  const text = fs.readFileSync(path.join(root, 'examples', 'tied.dat'), 'latin1').replace(/\n/g, '\r\n');
  const file = path.join(work, 'tied_crlf.dat');
  fs.writeFileSync(file, text, 'latin1');
  await openDeck(page, file);
  await typeOver(page, 12, 10, '1');
  const saved = await download(page, '#save-deck');
  const s = saved.bytes.toString('latin1');
  check(s === text.replace('\n 04    500', '\n 04    501') && s !== text,
    'CR LF: the edited deck is saved with CR LF, nothing else changed');
  await page.context().close();
}

async function paste(browser) {
  const page = await open(browser, '&example=tied');
  // A CR LF deck: it is saved as it was pasted.
  const deck = fs.readFileSync(path.join(root, 'examples', 'round.dat'), 'latin1').replace(/\n/g, '\r\n');
  await page.evaluate((t) => navigator.clipboard.writeText(t), deck);
  await page.focus('#deck');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+V');
  await idle(page);
  check(await page.evaluate(() => document.getElementById('deck').value) === deck.replace(/\r\n/g, '\n'),
    'paste: the deck is in the editor');
  check(await page.evaluate(() => document.getElementById('examples').value) === '',
    'paste: the Examples menu no longer names tied');
  const report = await download(page, '#dl-report');
  check(report.name === 'deck.out', `paste: the report downloads as deck.out (${report.name})`);
  const saved = await download(page, '#save-deck');
  check(saved.name === 'deck.dat' && saved.bytes.toString('latin1') === deck,
    `paste: the pasted CR LF deck is saved as deck.dat with CR LF (${saved.name})`);
  await page.context().close();
}

async function print(browser) {
  const page = await open(browser, '&example=tied');
  const pages = await page.evaluate(() => window.colstrWorkbench.last().report.split('\f').length);
  for (const format of ['A4', 'Letter']) {
    const pdf = await page.pdf({ format });
    const sheets = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
    check(sheets === pages, `print: ${format}: ${sheets} sheets for the report's ${pages} pages`);
  }
  await page.emulateMedia({ media: 'print' });
  const fits = await page.evaluate(() => [...document.querySelectorAll('#report pre')]
    .every((p) => p.scrollWidth <= p.clientWidth && getComputedStyle(p).whiteSpace === 'pre'));
  check(fits, 'print: every line of every page fits the sheet unbroken');
  await page.emulateMedia({ media: 'screen' });
  await page.evaluate(() => { window.print = () => { window.printed = true; }; });
  await page.click('#print-report');
  check(await page.evaluate(() => window.printed === true), 'print: the "Print report" button prints');
  await page.context().close();
}

async function main() {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
  try {
    for (const c of [layout, tabStops, results, inPlace, crlf, paste, print]) await c(browser);
  } finally {
    await browser.close();
  }
  if (failures) {
    console.log(`${failures} checks failed`);
    process.exit(1);
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
