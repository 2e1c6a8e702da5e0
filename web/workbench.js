// The workbench page: the deck editor, the runs in a worker, and the panes
// that show what a run gives back.  Every text of the engine is a string of
// bytes (one character per byte, codes 0-255); bytesOf turns it back into
// the exact bytes for a download.
'use strict';

const $ = (id) => document.getElementById(id);
const ed = $('deck'), backdrop = $('backdrop'), ruler = $('ruler');
const MONTHS = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];
const options = new URLSearchParams(location.hash.slice(1));

let deckName = 'deck.dat';
let fileBytes = null;    // the bytes of the deck as opened, kept until it is edited
let eol = '\n';          // the deck's line end (the editor holds LF; an edited deck keeps CR LF)
let pastedWhole = false; // the input under way pastes a whole deck over the old one
let last = null;         // the answer shown
let cards = new Map();   // line -> the card read there ({line, kind, fields}), of the answer shown
let marks = new Map();   // line -> the underlines of the answer shown: [{from, to, cls}]
let worker = null, ready = false, busy = false, dirty = false;
let sent = 0;            // id of the last run asked for
let changedAt = 0;       // performance.now() of the latest change of the deck
const askedAt = new Map();   // run id -> the change it answers
let pointer = null;      // {line, col} under the mouse pointer, if any
let problem = null;      // problem whose drawings are shown
let drawingUrls = [];
const timings = [];

// ---- bytes and text ----

// The deck's text as the editor holds it: one character per byte, so that a
// column of the editor is a column of the card.
function textOf(bytes) {
  let s = '';
  for (let k = 0; k < bytes.length; k += 8192)
    s += String.fromCharCode.apply(null, bytes.subarray(k, k + 8192));
  return s;
}

// Characters 0-255 are bytes; anything else typed goes in as UTF-8.
function bytesOf(text) {
  const out = new Uint8Array(text.length);
  for (let k = 0; k < text.length; ++k) {
    const c = text.charCodeAt(k);
    if (c > 255) return bytesWide(text);
    out[k] = c;
  }
  return out;
}

function bytesWide(text) {
  const out = [];
  const utf8 = new TextEncoder();
  for (const ch of text) {
    const c = ch.codePointAt(0);
    if (c < 256) out.push(c);
    else out.push(...utf8.encode(ch));
  }
  return Uint8Array.from(out);
}

function deckBytes() {
  if (fileBytes) return fileBytes;
  return bytesOf(eol === '\n' ? ed.value : ed.value.replace(/\n/g, eol));
}

function stem() { return deckName.replace(/\.[^.]*$/, '') || 'deck'; }

function save(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// The page's clock, or the fixed one of #epoch=SECONDS (for the tests),
// shown as local time.
function clock() {
  const e = options.get('epoch');
  const d = e !== null && /^-?\d+$/.test(e) ? new Date(Number(e) * 1000) : new Date();
  const two = (n) => String(n).padStart(2, '0');
  return {
    date: `${two(d.getDate())}-${MONTHS[d.getMonth()]}-${two(d.getFullYear() % 100)}`,
    time: `${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`,
  };
}

function status(text, failed) {
  $('status').textContent = text;
  $('status').classList.toggle('failed', !!failed);
}

// ---- the runs ----

function makeWorker() {
  const url = URL.createObjectURL(new Blob([$('engine-text').textContent],
                                           { type: 'text/javascript' }));
  const w = new Worker(url);
  w.onmessage = (e) => answered(e.data);
  w.onerror = (e) => { status('the engine could not start: ' + (e.message || e), true); };
  return w;
}

// Asks for a run of the deck as it is now; typing never waits: a change made
// while a run is going is run when the answer comes.
function changed(at) {
  changedAt = at || performance.now();
  dirty = true;
  document.body.dataset.idle = 'no';
  if (ready && !busy) send(false);
}

// Each change is run twice.  First for what typing waits to see: the report,
// the errors and the fields.  Then, once that is on the screen and typing has
// paused, for the curves and the drawings, which cost the engine several
// times as much and follow.
function send(drawing) {
  if (!drawing) {
    dirty = false;
    askedAt.set(++sent, changedAt);
  }
  busy = true;
  status(drawing ? 'report updated; drawing…' : 'running…');
  worker.postMessage({ id: sent, deck: deckBytes(), options: runOptions(drawing) });
}

// The options of a run, as the engine reads them (web/page_run.h): the
// page's clock, and whether it is the drawing run.  A new option of the
// page (a control of its own) is one more entry here.
function runOptions(drawing) {
  const { date, time } = clock();
  return { date, time, code: $('code').value, drawing: drawing ? 1 : 0 };
}

const DRAWING_PAUSE_MS = 250;
let drawn = null;  // the answer of the latest drawing run: the curves and the drawings

function answered(message) {
  let a = message;
  if (message.answer !== undefined) {
    a = JSON.parse(message.answer);
    if (a.error) a = { id: message.id, error: a.error };
    else Object.assign(a, { id: message.id, drawing: message.drawing, runMs: message.runMs });
  }
  if (a.ready) {
    ready = true;
    status('ready');
    if (dirty) send(false);
    return;
  }
  busy = false;
  if (a.error) {
    // An engine that aborted is not used again.
    status('the engine failed: ' + a.error, true);
    worker.terminate();
    ready = false;
    worker = makeWorker();
    return;
  }
  if (a.drawing) {
    if (dirty) { send(false); return; }  // the deck changed: its report first
    drawn = a;
    showDrawings(a.drawings);
    $('dl-curves').disabled = !a.curves || a.curves.indexOf('\n') === a.curves.length - 1;
    status(`${a.status ? 'run ended with a failure; ' : ''}report updated in ` +
           `${last.shownMs.toFixed(0)} ms (engine ${last.runMs.toFixed(0)} ms), drawings in ` +
           `${a.runMs.toFixed(0)} ms more`, a.status !== 0);
    document.body.dataset.shownDeck = deckName;
    document.body.dataset.idle = 'yes';
    return;
  }
  last = a;
  drawn = null;
  $('dl-curves').disabled = true;
  const from = askedAt.get(a.id);
  askedAt.delete(a.id);
  const came = performance.now();
  show(a);
  const shown = performance.now();
  // The time is taken when the updated report has been painted; the
  // drawings follow.
  requestAnimationFrame(() => setTimeout(() => {
    const ms = performance.now() - from;
    a.shownMs = ms;
    timings.push({ deck: deckName, ms, runMs: a.runMs, answerMs: came - from, showMs: shown - came });
    // Typing on goes on seeing reports: the drawing run, which a change
    // made meanwhile would have to wait for, starts when typing pauses.
    setTimeout(() => { if (last === a && !dirty && !busy) send(true); }, DRAWING_PAUSE_MS);
  }));
  if (dirty) send(false);
}

// ---- showing a run ----

function show(a) {
  cards = new Map((a.cards || []).map((c) => [c.line, c]));
  showReport(a.report);
  showDiagnostics(a);
  showResults(a);
  $('dl-report').disabled = false;
  $('dl-results').disabled = !a.results;
  paintDeck();
  showField();
}

// Replaces the nodes between a common head and a common tail of two lists:
// old[k] and next[k] are the same when same(old[k], next[k]).  make(item)
// gives a node; set(node, item) updates one in place.  Returns the nodes.
function patchList(parent, nodes, old, next, make, before) {
  let a = 0;
  while (a < old.length && a < next.length && old[a] === next[a]) ++a;
  let b = 0;
  while (b < old.length - a && b < next.length - a &&
         old[old.length - 1 - b] === next[next.length - 1 - b]) ++b;
  const middleOld = old.length - a - b, middleNew = next.length - a - b;
  // Lines that changed in place keep their nodes; the rest are added or removed.
  const kept = Math.min(middleOld, middleNew);
  const out = nodes.slice(0, a);
  for (let k = 0; k < kept; ++k) {
    const n = nodes[a + k];
    if (old[a + k] !== next[a + k]) make.set(n, next[a + k]);
    out.push(n);
  }
  const anchor = nodes[a + middleOld] || before || null;
  for (let k = kept; k < middleNew; ++k) {
    const n = make.node(next[a + k]);
    parent.insertBefore(n, anchor);
    out.push(n);
  }
  for (let k = kept; k < middleOld; ++k) nodes[a + k].remove();
  return out.concat(nodes.slice(a + middleOld));
}

// The report as its pages, each a list of lines, as a printer gives them:
// CR LF ends a line, FF starts a page (the CR before it returns the carriage).
function reportPages(report) {
  return report.replace(/\r\n/g, '\n').replace(/\r\f/g, '\f').replace(/\r/g, '\n')
    .split('\f').map((p) => p.split('\n'));
}

// The report pane holds one element per page and one text node per line:
// a new run changes only the lines that differ (the time in each page's
// header, the values that moved), and pages out of view are not laid out.
const shownPages = [];   // [{el, pre, lines, nodes}]
let shownReport = null;  // the report on the screen, to leave it be when a run gives the same

const lineNodes = {
  node: (text) => document.createTextNode(text + '\n'),
  set: (n, text) => { n.nodeValue = text + '\n'; },
};

function makePage(k) {
  const el = document.createElement('section');
  el.className = 'report-page';
  el.setAttribute('aria-label', `page ${k + 1}`);
  if (k > 0) {
    const br = document.createElement('div');
    br.className = 'page-break';
    br.setAttribute('aria-hidden', 'true');
    const label = document.createElement('span');
    label.textContent = `page ${k + 1}`;
    br.append(label);
    el.append(br);
  }
  const pre = document.createElement('pre');
  el.append(pre);
  return { el, pre, lines: [], nodes: [] };
}

function showReport(report) {
  if (report === shownReport) return;
  shownReport = report;
  const pane = $('report');
  const pages = reportPages(report);
  pages.forEach((lines, k) => {
    if (!shownPages[k]) {
      shownPages[k] = makePage(k);
      pane.append(shownPages[k].el);
    }
    const p = shownPages[k];
    p.nodes = patchList(p.pre, p.nodes, p.lines, lines, lineNodes);
    p.lines = lines;
  });
  while (shownPages.length > pages.length) shownPages.pop().el.remove();
  $('print-report').disabled = !report;
}

// Errors and warnings placed on the deck, in deck order.  A run-time
// failure that ended the run is among them; should its message name no place
// the core knows, it is listed at the line where the run ended.
function diagnosticsOf(a) {
  const list = (a.diagnostics || []).slice();
  const ended = /^colstr: (run ended: .*)$/m.exec(a.messages || '');
  if (a.status && ended && !list.some((d) => d.severity === 'error' && d.line === a.failed_line))
    list.push({ severity: 'error', line: a.failed_line || 0, first: 0, last: 0, message: ended[1] });
  return list;
}

// The end-of-run line: "3 problems solved, 0 refused".
function endOfRun(a) {
  const lines = (a.messages || '').trimEnd().split('\n');
  const tail = lines[lines.length - 1] || '';
  return tail.startsWith('colstr: ') ? tail.slice(8) : '';
}

let shownDiagnostics = null;

function showDiagnostics(a) {
  const list = diagnosticsOf(a);
  $('run-summary').textContent = endOfRun(a);
  // The underlines: a diagnostic without columns marks its whole line.
  marks = new Map();
  const lines = ed.value.split('\n');
  for (const d of list) {
    if (d.line < 1) continue;
    const cls = d.severity === 'warning' ? 'warn' : 'err';
    const from = d.first > 0 ? d.first : 1;
    const to = d.first > 0 ? d.last : Math.max((lines[d.line - 1] || '').length, 1);
    if (!marks.has(d.line)) marks.set(d.line, []);
    marks.get(d.line).push({ from, to, cls });
  }
  // The list is made again only when it says something else.
  const said = JSON.stringify(list);
  if (said === shownDiagnostics) return;
  shownDiagnostics = said;
  const ul = $('diagnostics');
  ul.textContent = '';
  if (!list.length) {
    const li = document.createElement('li');
    li.className = 'none';
    li.textContent = 'none';
    ul.append(li);
  }
  for (const d of list) {
    const li = document.createElement('li');
    li.className = d.severity === 'warning' ? 'warning' : 'error';
    const b = document.createElement('button');
    b.type = 'button';
    const where = d.line ? `line ${d.line}` + (d.first ? `, columns ${d.first}-${d.last}` : '') : '';
    b.textContent = (where ? where + ': ' : '') + d.message;
    if (d.line) b.addEventListener('click', () => goTo(d.line, d.first || 1));
    else b.disabled = true;
    li.append(b);
    ul.append(li);
  }
}

function goTo(line, col) {
  const lines = ed.value.split('\n');
  let pos = 0;
  for (let k = 0; k < line - 1 && k < lines.length; ++k) pos += lines[k].length + 1;
  pos += Math.min(Math.max(col - 1, 0), (lines[line - 1] || '').length);
  ed.focus();
  ed.setSelectionRange(pos, pos);
  // A textarea does not always scroll to a caret set by a script.
  const h = cellSize().h;
  if ((line - 1) * h < ed.scrollTop || line * h > ed.scrollTop + ed.clientHeight)
    ed.scrollTop = Math.max(0, (line - 1) * h - ed.clientHeight / 2);
  caretMoved();
}

let shownDrawings = null;  // the drawings on the screen, to keep them when a run gives the same

function showDrawings(drawings) {
  const byProblem = new Map();
  for (const d of drawings) {
    const p = (/^(\d+)-/.exec(d.name) || [0, '?'])[1];
    if (!byProblem.has(p)) byProblem.set(p, []);
    byProblem.get(p).push(d);
  }
  const sel = $('problem');
  sel.textContent = '';
  for (const [p, list] of byProblem) {
    const o = document.createElement('option');
    o.value = p;
    o.textContent = `${p} (${list.length} drawing${list.length > 1 ? 's' : ''})`;
    sel.append(o);
  }
  if (!byProblem.has(problem)) problem = byProblem.size ? byProblem.keys().next().value : null;
  sel.value = problem || '';
  const now = problem ? byProblem.get(problem) : [];
  if (shownDrawings && shownDrawings.length === now.length &&
      shownDrawings.every((d, k) => d.name === now[k].name && d.svg === now[k].svg)) return;
  shownDrawings = now;
  for (const u of drawingUrls) URL.revokeObjectURL(u);
  drawingUrls = [];
  const pane = $('drawings');
  pane.textContent = '';
  if (!problem) {
    pane.innerHTML = '<p class="none">No drawings: no problem of the deck was solved.</p>';
    return;
  }
  for (const d of byProblem.get(problem)) {
    // An <img> shows the SVG without running anything in it.
    const bytes = bytesOf(d.svg);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
    drawingUrls.push(url);
    const fig = document.createElement('figure');
    const img = document.createElement('img');
    img.src = url;
    img.alt = `interaction drawing ${d.name}`;
    // Its size before it is decoded, from the drawing's viewBox: a lazy image
    // that grows as it comes into view would move the buttons below it
    // under the user's pointer.
    const box = /viewBox="0 0 ([\d.]+) ([\d.]+)"/.exec(d.svg.slice(0, 600));
    if (box) { img.width = Math.round(+box[1]); img.height = Math.round(+box[2]); }
    img.loading = 'lazy';
    img.decoding = 'async';
    const cap = document.createElement('figcaption');
    const name = document.createElement('span');
    name.textContent = d.name;
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = `Download ${d.name}`;
    b.addEventListener('click', () => save(`${stem()}-${d.name}`, bytes, 'image/svg+xml'));
    cap.append(name, b);
    fig.append(img, cap);
    pane.append(fig);
  }
}

// The results table: a row group per problem with its title once, a row
// per case with its loads, its strength, the ratio and the verdict, marked
// in words and colour.  The full results file is the download.
const VERDICTS = {
  OK: ['ok', '✓ OK'],
  OK_WITHIN_1PCT: ['ok', '✓ OK within 1 %'],
  NG: ['fail', '✗ NG'],
  OVER_PMAX: ['fail', '✗ OVER PMAX'],
  NOT_CONVERGED: ['fail', '⚠ NOT CONVERGED'],
  NO_DESIGN: ['fail', '✗ NO DESIGN'],
  CONTROL_POINTS: ['info', 'control points'],
};
const failed = (c) => VERDICTS[c.status] && VERDICTS[c.status][0] === 'fail';
const AXES = { X: 'x', Y: 'y', Z: 'diagonal', B: 'biaxial' };

// A value of a record as the report prints it: 1 decimal for forces and
// moments, 3 for a ratio; "NaN", "Inf" as they come.
function fmt(v, decimals) {
  if (v === undefined) return '';
  return typeof v === 'number' ? v.toFixed(decimals) : v;
}

// The cells of a case's row: [text, class] each.
function caseCells(c) {
  const cells = [[c.number > 0 ? String(c.number) : '—', 'case'], [AXES[c.axis] || c.axis, 'text']];
  cells.push([fmt(c.AP, 1)], [fmt(c.AMX, 1)], [fmt(c.AMY, 1)]);
  if (c.PZ !== undefined) {
    cells.push([`PZ ${fmt(c.PZ, 1)} · PB ${fmt(c.PB, 1)} · MB ${fmt(c.MB, 1)} · MZ ${fmt(c.MZ, 1)}`,
      'text', 3]);
  } else if (c.UP !== undefined) {
    cells.push([fmt(c.UP, 1)], [fmt(c.UMX, 1)], [fmt(c.UMY, 1)]);
  } else {
    cells.push([''], [fmt(c.MX_AT_AP, 1)], [fmt(c.MY_AT_AP, 1)]);
  }
  cells.push([fmt(c.RATIO, 3)]);
  const [cls, word] = VERDICTS[c.status] || ['info', c.status];
  cells.push([word, `verdict ${cls}`], [c.note, 'text note']);
  return cells;
}

function problemHeading(p) {
  let t = `problem ${p.ordinal} · line ${p.line} · ${p.member} ${p.mode.toLowerCase()}`;
  if (p.designed) {
    t += ` · ${p.bars} #${p.bar_size} bars`;
    if (p.face_bars !== undefined) t += ` (${p.face_bars} a face, ${p.side_bars} a side)`;
  }
  if (p.AST !== undefined) t += ` · AST ${fmt(p.AST, 2)} in²`;
  if (p.PMAX !== undefined) t += ` · PMAX ${fmt(p.PMAX, 1)} kip`;
  return t;
}

const resultGroups = new Map();  // problem ordinal -> {body, head, said, rows: Map(case index -> {tr, said})}
let resultsTable = null;

function makeResultsTable() {
  const table = document.createElement('table');
  const head = table.createTHead().insertRow();
  const cols = [['Case', 1], ['Axis', 1], ['Load P', 1], ['Load Mx', 1], ['Load My', 1],
    ['Strength P', 1], ['Strength Mx', 1], ['Strength My', 1], ['Ratio', 1], ['Verdict', 1], ['Note', 1]];
  for (const [name] of cols) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    head.append(th);
  }
  const cap = table.createCaption();
  cap.textContent = 'Loads and strengths in kip and kip-ft; ratio of strength to load';
  return table;
}

function fillRow(tr, cells) {
  tr.textContent = '';
  for (const [text, cls, span] of cells) {
    const td = tr.insertCell();
    td.textContent = text;
    if (cls) td.className = cls;
    if (span) td.colSpan = span;
  }
}

function showResults(a) {
  const pane = $('results');
  const problems = a.problems || [];
  $('failures-first').disabled = !problems.length;
  if (!problems.length) {
    if (resultsTable || !pane.firstChild) {
      resultsTable = null;
      resultGroups.clear();
      pane.innerHTML = '<p class="none">No results for this run.</p>';
      pane.removeAttribute('tabindex');  // nothing to scroll: no stop for Tab
    }
    return;
  }
  if (!resultsTable) {
    pane.textContent = '';
    resultsTable = makeResultsTable();
    pane.append(resultsTable);
    pane.tabIndex = 0;
  }
  const firstFailures = $('failures-first').checked;
  const order = problems.slice();
  if (firstFailures) order.sort((p, q) => q.cases.some(failed) - p.cases.some(failed));
  const seen = new Set();
  let at = resultsTable.tHead;
  for (const p of order) {
    seen.add(p.ordinal);
    let g = resultGroups.get(p.ordinal);
    if (!g) {
      g = { body: document.createElement('tbody'), said: null, rows: new Map() };
      const tr = g.body.insertRow();
      tr.className = 'problem';
      g.head = document.createElement('th');
      g.head.scope = 'rowgroup';
      g.head.colSpan = 11;
      tr.append(g.head);
      g.title = document.createElement('span');
      g.title.className = 'title';
      resultGroups.set(p.ordinal, g);
    }
    const heading = problemHeading(p);
    if (g.said !== heading + p.title) {
      g.said = heading + p.title;
      g.title.textContent = p.title.trim() || `Problem ${p.ordinal}`;
      g.head.textContent = '';
      g.head.append(g.title, document.createElement('br'), heading);
    }
    // Rows by case, each made again only when its record changed.
    const cases = p.cases.map((c, k) => [k, c]);
    if (firstFailures) cases.sort(([, c], [, d]) => failed(d) - failed(c));
    let row = g.body.rows[0];
    for (const [k, c] of cases) {
      const said = JSON.stringify(c);
      let r = g.rows.get(k);
      if (!r) {
        r = { tr: document.createElement('tr'), said: null };
        g.rows.set(k, r);
      }
      if (r.said !== said) {
        r.said = said;
        fillRow(r.tr, caseCells(c));
        r.tr.className = failed(c) ? 'failed' : '';
      }
      if (row.nextSibling !== r.tr) row.after(r.tr);
      row = r.tr;
    }
    for (const [k, r] of g.rows) {
      if (k >= p.cases.length) {
        r.tr.remove();
        g.rows.delete(k);
      }
    }
    if (at.nextSibling !== g.body) at.after(g.body);
    at = g.body;
  }
  for (const [ord, g] of resultGroups) {
    if (!seen.has(ord)) {
      g.body.remove();
      resultGroups.delete(ord);
    }
  }
}

// ---- the editor ----

function makeRuler() {
  let tens = '', ones = '';
  for (let c = 1; c <= 80; ++c) {
    tens += c % 10 === 0 ? String(c / 10 % 10) : ' ';
    ones += String(c % 10);
  }
  ruler.textContent = tens + '\n' + ones;
}

function caretPos() {
  const pos = ed.selectionStart;
  const before = ed.value.slice(0, pos);
  const nl = before.lastIndexOf('\n');
  return { line: before.split('\n').length, col: pos - nl };
}

function fieldAt(line, col) {
  const c = cards.get(line);
  if (!c) return { kind: null, field: null };
  return { kind: c.kind, field: c.fields.find((f) => f.first <= col && col <= f.last) || null };
}

function escapeHtml(s) {
  return s.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
}

// One line of the backdrop: its text (transparent) with the field or column
// under the caret or pointer and the underlines of the errors and warnings.
function lineHtml(text, m) {
  if (!m) return escapeHtml(text);
  const end = Math.max(text.length, ...m.map((x) => x.to));
  const padded = text.padEnd(end, ' ');
  const cuts = new Set([0, padded.length]);
  for (const x of m) { cuts.add(x.from - 1); cuts.add(x.to); }
  const sorted = [...cuts].sort((p, q) => p - q);
  let html = '';
  for (let i = 0; i + 1 < sorted.length; ++i) {
    const [p, q] = [sorted[i], sorted[i + 1]];
    const cls = m.filter((x) => x.from - 1 <= p && q <= x.to).map((x) => x.cls);
    const piece = escapeHtml(padded.slice(p, q));
    html += cls.length ? `<span class="${cls.join(' ')}">${piece}</span>` : piece;
  }
  return html;
}

// The backdrop holds one element per line: a keystroke or a caret move
// paints again only the lines whose marks or text changed.
let backdropHtml = [], backdropNodes = [];
const backdropLines = {
  node: (html) => {
    const span = document.createElement('span');
    span.innerHTML = html + '\n';
    return span;
  },
  set: (span, html) => { span.innerHTML = html + '\n'; },
};

function paintDeck() {
  const lines = ed.value.split('\n');
  let here = null;
  const at = pointer || (document.activeElement === ed ? caretPos() : null);
  if (at) {
    const { field } = fieldAt(at.line, at.col);
    if (field) here = { line: at.line, from: field.first, to: field.last, cls: 'field' };
    else if (at.col <= 80) here = { line: at.line, from: at.col, to: at.col, cls: 'cell' };
  }
  const html = lines.map((text, k) => {
    let m = marks.get(k + 1);
    if (here && here.line === k + 1) m = (m || []).concat([here]);
    return lineHtml(text, m);
  });
  if (!backdropEnd.parentNode) backdrop.append(backdropEnd);
  backdropNodes = patchList(backdrop, backdropNodes, backdropHtml, html, backdropLines, backdropEnd);
  backdropHtml = html;
  syncScroll();
}
// A blank after the last line, which keeps its height when it is empty.
const backdropEnd = document.createTextNode(' ');

// The place under the caret or pointer: its line and column, the card, and
// the field there -- its name, columns, the characters on the card, the
// value read with its unit, and what it means -- with any error or warning
// at that place.
function showField() {
  const info = $('field-info');
  const at = pointer || caretPos();
  const { kind, field } = fieldAt(at.line, at.col);
  const card = kind ? `${kind} card` : (ed.value.split('\n')[at.line - 1] || '').startsWith('*')
    ? 'title card' : 'card';
  info.textContent = '';
  const where = document.createElement('strong');
  where.textContent = `line ${at.line}, column ${at.col}`;
  info.append(where, ` · ${card}`);
  if (at.col > 80) info.append(' · beyond column 80: not read');
  if (field) {
    const name = document.createElement('strong');
    name.textContent = field.name;
    const cols = document.createElement('span');
    cols.className = 'cols';
    cols.textContent = `columns ${field.first}-${field.last} "${field.raw}"`;
    info.append(document.createElement('br'), name, ' · ', cols,
      ` · read ${field.value}${field.unit ? ' ' + field.unit : ''}`);
    if (field.meaning) {
      const m = document.createElement('span');
      m.className = 'meaning';
      m.textContent = field.meaning;
      info.append(document.createElement('br'), m);
    }
  }
  for (const d of last ? diagnosticsOf(last) : []) {
    if (d.line !== at.line || (d.first && (at.col < d.first || at.col > d.last))) continue;
    const p = document.createElement('span');
    p.className = d.severity === 'warning' ? 'warning' : 'error';
    p.textContent = `${d.severity}: ${d.message}`;
    info.append(document.createElement('br'), p);
  }
}

function syncScroll() {
  backdrop.scrollTop = ed.scrollTop;
  backdrop.scrollLeft = ed.scrollLeft;
  ruler.scrollLeft = ed.scrollLeft;
}

// The field shown is under the caret or the pointer, whichever moved last.
function caretMoved() { pointer = null; paintDeck(); showField(); }

function pointerMoved(at) { pointer = at; paintDeck(); showField(); }

// Character cell size of the editor's font, for the field under the pointer.
function cellSize() {
  const probe = document.createElement('span');
  probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font:inherit';
  probe.textContent = 'x'.repeat(100) + '\nx';
  backdrop.append(probe);
  const r = probe.getBoundingClientRect();
  probe.remove();
  return { w: r.width / 100, h: r.height / 2 };
}

function pointerAt(e) {
  const cell = cellSize();
  const r = ed.getBoundingClientRect();
  const cs = getComputedStyle(ed);
  const x = e.clientX - r.left - parseFloat(cs.paddingLeft) + ed.scrollLeft;
  const y = e.clientY - r.top - parseFloat(cs.paddingTop) + ed.scrollTop;
  const line = Math.floor(y / cell.h) + 1, col = Math.floor(x / cell.w) + 1;
  return line >= 1 && col >= 1 && line <= ed.value.split('\n').length ? { line, col } : null;
}

// The line end of a deck's text: CR LF if its first line ends so.
function lineEndOf(text) {
  const nl = text.indexOf('\n');
  return nl > 0 && text[nl - 1] === '\r' ? '\r\n' : '\n';
}

function loadDeck(name, bytes, example) {
  deckName = name;
  fileBytes = bytes;
  const text = textOf(bytes);
  eol = lineEndOf(text);
  ed.value = text;
  $('deck-name').textContent = name;
  $('examples').value = example || '';
  ed.setSelectionRange(0, 0);
  ed.scrollTop = 0;
  changed();
  caretMoved();
}

// ---- wiring ----

function start() {
  makeRuler();
  for (const name of Object.keys(EXAMPLES)) {
    const o = document.createElement('option');
    o.value = name;
    o.textContent = `${name}.dat`;
    $('examples').append(o);
  }
  // A paste over the whole deck (or into an empty editor) is a new deck: its
  // downloads get a neutral name, and the Examples menu no longer names it.
  ed.addEventListener('beforeinput', (e) => {
    const whole = ed.value === '' || (ed.selectionStart === 0 && ed.selectionEnd === ed.value.length);
    pastedWhole = whole && (e.inputType === 'insertFromPaste' || e.inputType === 'insertFromDrop');
    if (pastedWhole) eol = lineEndOf((e.dataTransfer && e.dataTransfer.getData('text/plain')) || e.data || '');
  });
  ed.addEventListener('input', (e) => {
    fileBytes = null;
    if (pastedWhole) {
      pastedWhole = false;
      deckName = 'deck.dat';
      $('deck-name').textContent = '(pasted deck)';
      $('examples').value = '';
    }
    // The time is counted from the keystroke's event, as the browser got it.
    changed(e.timeStamp);
    caretMoved();
  });
  for (const ev of ['keyup', 'click', 'focus', 'select']) ed.addEventListener(ev, caretMoved);
  ed.addEventListener('blur', paintDeck);
  ed.addEventListener('scroll', syncScroll);
  ed.addEventListener('mousemove', (e) => pointerMoved(pointerAt(e)));
  ed.addEventListener('mouseleave', () => pointerMoved(null));
  $('open-file').addEventListener('change', async (e) => {
    const f = e.target.files[0];
    if (f) loadDeck(f.name, new Uint8Array(await f.arrayBuffer()));
    e.target.value = '';
  });
  // Another design code: the same deck computed again (as colstr --code).
  $('code').addEventListener('change', () => changed());
  $('examples').addEventListener('change', (e) => {
    if (e.target.value) loadDeck(`${e.target.value}.dat`, bytesOf(EXAMPLES[e.target.value]), e.target.value);
  });
  $('save-deck').addEventListener('click', () => save(deckName, deckBytes(), 'text/plain'));
  $('dl-report').addEventListener('click', () =>
    last && save(`${stem()}.out`, bytesOf(last.report), 'application/octet-stream'));
  $('dl-results').addEventListener('click', () =>
    last && save(`${stem()}-results.csv`, bytesOf(last.results), 'text/csv'));
  $('dl-curves').addEventListener('click', () =>
    drawn && save(`${stem()}-curves.csv`, bytesOf(drawn.curves), 'text/csv'));
  $('print-report').addEventListener('click', () => window.print());
  $('failures-first').addEventListener('change', () => last && showResults(last));
  $('problem').addEventListener('change', (e) => {
    problem = e.target.value;
    if (drawn) showDrawings(drawn.drawings);
  });
  document.addEventListener('keydown', (e) => {
    const key = e.key.toLowerCase();
    if ((e.ctrlKey || e.metaKey) && key === 's') { e.preventDefault(); $('save-deck').click(); }
    else if ((e.ctrlKey || e.metaKey) && key === 'o') { e.preventDefault(); $('open-file').click(); }
    else if (e.altKey && ['1', '2', '3', '4'].includes(key)) {
      e.preventDefault();
      ({ 1: ed, 2: $('report'), 3: $('drawings'), 4: $('results') })[key].focus();
    }
  });
  ed.placeholder = 'Open a deck (Ctrl+O) or choose an example, or type the cards here.';
  showField();
  window.colstrWorkbench = { timings, last: () => last };
  worker = makeWorker();
  const ex = options.get('example');
  if (ex && EXAMPLES[ex] !== undefined) {
    loadDeck(`${ex}.dat`, bytesOf(EXAMPLES[ex]), ex);
  }
}

start();
