// Takes the README's picture of the workbench: the page with an example
// deck loaded (index.html#example=NAME), once its report and drawings are
// shown, with the caret in a field of line 4, in headless chromium.  Prints the drawing area's box in the
// picture's pixels as JSON, for the test that checks it is not blank.
//
//   node web/screenshot.js EXAMPLE OUT.png
//
// The picture is taken through the DevTools protocol (playwright-core):
// "chromium --headless --screenshot" shoots at the page's load event, before
// the worker has given back the first run.
'use strict';
const path = require('path');
const { chromium } = require('playwright-core');

const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--hide-scrollbars', '--font-render-hinting=none'];

async function main() {
  const [example, out] = process.argv.slice(2);
  if (!out) throw new Error('usage: screenshot.js EXAMPLE OUT.png');
  const page_file = process.env.COLSTR_WEB_PAGE ||
    path.resolve(__dirname, '..', 'build', 'web', 'index.html');
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS,
  });
  try {
    // A laptop screen at normal zoom.
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
    await page.goto(`file://${page_file}#example=${example}&epoch=1215000000`);
    await page.waitForFunction(() => document.body.dataset.idle === 'yes', null, { timeout: 60000 });
    // The first drawing of the selected problem has been decoded.
    await page.waitForFunction(() => {
      const img = document.querySelector('#drawings img');
      return img && img.complete && img.naturalWidth > 0;
    }, null, { timeout: 30000 });
    // The caret on the yield stress of the first material card (line 4,
    // column 20), as a user would put it there: the field is named below the editor.
    await page.focus('#deck');
    await page.keyboard.press('Control+Home');
    for (let k = 0; k < 3; ++k) await page.keyboard.press('ArrowDown');
    for (let k = 0; k < 19; ++k) await page.keyboard.press('ArrowRight');
    await page.screenshot({ path: out });
    const box = await page.locator('#drawings').boundingBox();
    const view = page.viewportSize();
    // Only the part of the drawing area that is on the screen.
    const x = Math.max(0, Math.round(box.x)), y = Math.max(0, Math.round(box.y));
    console.log(JSON.stringify({
      x, y,
      w: Math.min(view.width, Math.round(box.x + box.width)) - x,
      h: Math.min(view.height, Math.round(box.y + box.height)) - y,
    }));
  } finally {
    await browser.close();
  }
}

main().catch((e) => { process.stderr.write(`screenshot: ${e.message || e}\n`); process.exit(1); });
