// The engine's worker: runs one deck per message.  This text follows the
// Emscripten module (ColstrEngine) in the worker's Blob.
'use strict';
const engine = ColstrEngine();

// Writes an ASCII text into the engine's memory; the caller frees it.
function asciiz(M, text) {
  const p = M._malloc(text.length + 1);
  for (let k = 0; k < text.length; ++k) M.HEAPU8[p + k] = text.charCodeAt(k) & 0x7f;
  M.HEAPU8[p + text.length] = 0;
  return p;
}

// options: {date, time, drawing, ...}, given to the engine as "name=value"
// lines (web/page_run.h): a new option of the page is one more entry.
self.onmessage = async (event) => {
  const { id, deck, options } = event.data;
  const t0 = performance.now();
  try {
    const M = await engine;
    const d = M._malloc(deck.length + 1);
    M.HEAPU8.set(deck, d);
    const po = asciiz(M, Object.entries(options).map(([k, v]) => `${k}=${v}\n`).join(''));
    const answer = M.UTF8ToString(M._colstr_run(d, deck.length, po));
    M._free(d); M._free(po);
    // The answer goes to the page as its JSON text: one string crosses
    // between the threads faster than the many small objects parsed from it.
    self.postMessage({ id, answer, drawing: !!options.drawing, runMs: performance.now() - t0 });
  } catch (e) {
    // The engine is not usable after an abort: the page makes a new worker.
    self.postMessage({ id, error: String(e && e.message || e) });
  }
};
engine.then(() => self.postMessage({ ready: true }));
